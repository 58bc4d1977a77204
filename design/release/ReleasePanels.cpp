/*
 * Builds the release's widgets in code and leaves handles to them in Release, so that its other
 * methods can fill, show and animate them later. Most texts start empty and the rating images
 * start at fill 0, because the words and figures belong to the product being released. Release is
 * not a component itself, so buttons and the slider call the studio by operation name, and the
 * studio forwards the call. The date text is the exception: its handle goes to the clock.
 */
#include "design/release/ReleasePanels.h"

#include "design/release/Release.h"
#include "platform/core/Scene.h"
#include "simulation/TimeController.h"
#include "store/TextLanguage.h"

using namespace cw;
using namespace cw::ui;

namespace {

constexpr MessageRow kMarketingNotify{.name = "MarketingNotifyPanel", .icon = "Icons/news", .tone = Tone::Accent,
                                      .textKey = "marketing_ended", .closeKey = "ok", .card = {560, 260}, .textSize = 26};

const Color kRow = Rgb(0x33476E);
// The 0.86 alpha lets the office show faintly through the cell-choice banner.
const Color kGlass = Rgb(0x17233A, 0.86f);

// Stacks the date, the title, the slider and the figures in one column, with the button row pinned
// separately to the foot of the card.
void BuildCopiesDialog(Kit& k, Component& studio, Release& release, TimeController& clock) {
  DialogNode d = k.Dialog("CopiesProducingPanel", {820, 540}, "Icons/coin", Tone::Accent);
  release.CopiesProducingPanel = d.panel.object;
  Node body = d.card.Column("CopiesBody", 10, {40, 40, 60, 0});
  // Today's date, kept by the clock: the day the batch is ordered.
  Node date = body.Row("CopiesDateGroup", 28, 8).Height(28).Align(TextAlign::MiddleRight);
  date.Child("CopiesDateIcon").Size(24, 24).Image("Icons/calendar", palette::TextMuted).Passive();
  clock.CopiesDateText = date.Literal("CopiesDateText", "", TextStyle{20, palette::TextMuted, TextAlign::MiddleRight}.Bold())
                             .Size(136, 28).Get<Text>();
  release.CopiesTitleText = body.Literal("CopiesTitleText", "", style::Title.Size(28)).Height(84).Get<Text>();
  // The range 0 to 100 is the percentage SetCopiesPercent takes. The start of 50 equals
  // sliderValue_ in Release, which is used when the scene has no slider, so keep the two in step.
  SliderNode slider = k.Slider(body, "CopiesSlider", 44, palette::PanelAlt, "ui/pill", 0, 100, 50);
  slider.Values(&studio, "OnCopiesValueChanged");
  release.CopiesSlider = slider.slider();
  release.BudjetPercentText = body.Literal("BudjetPercentText", "", style::Body.Tint(palette::TextMuted)).Height(32).Get<Text>();
  Node figures = body.Row("CopiesFigures", 60, 24);
  Node cost = figures.Child("NeededToProduceGroup").Size(330, 60).Image("ui/panel-small", palette::PanelAlt);
  // The text may shrink from size 30 to 16, so a long sum still fits the box.
  release.NeededToProduceText = cost.Literal("NeededToProduceText", "", TextStyle{30, palette::Bad}.Bold().Shrink(16)).Stretch(6).Get<Text>();
  Node copies = figures.Child("CopiesAmountGroup").Size(330, 60).Image("ui/panel-small", palette::PanelAlt);
  release.CopiesAmountText = copies.Literal("CopiesAmountText", "", TextStyle{30, palette::Good}.Bold().Shrink(16)).Stretch(6).Get<Text>();
  release.FactoryText = body.Literal("FactoryText", "", style::Body.Tint(palette::TextMuted)).Height(32).Get<Text>();
  Node buttons = d.card.Row("CopiesButtons", 56).Bottom(56, 44);
  k.Button(buttons, "AgreeCopiesButton", "produce_batch", Tone::Good, {300, 56}).Calls(&studio, "AgreeCopies");
}

// Over the office screen, clear of the cells: what to do, and why a batch was cut.
void BuildChooseCell(Kit& k, Release& release) {
  // Without an OfficeScreen the banner hangs on the canvas instead, so it still gets a parent.
  GameObject* screen = k.scene.Find("OfficeScreen", true);
  Node banner = Node::Create(k.scene, "ChooseCellPanel", screen ? screen : k.canvas.object)
                    .At({0.5f, 1}, 60, -96, 760, 112).Pivot({0.5f, 1}).Image("ui/panel", kGlass).Active(false);
  release.ChooseCellPanel = banner.object;
  // The heights add up to the banner's 112: padding 12, text 40, gap 4, note 44, padding 12. A
  // taller line needs a taller banner.
  Node column = banner.Column("ChooseCellBody", 4, {24, 24, 12, 12});
  Kit::Label(column, "ChooseCellText", "choose_cell", TextStyle{24, palette::TextLight}.Bold().Shrink(14), Case::Capitalised).Height(40);
  release.ChooseCellNote = column.Literal("ChooseCellNote", "", TextStyle{19, palette::Warning}.Shrink(12)).Height(44).Get<Text>();
}

// Builds row `i` (0 to 3) and stores its parts under that index in each of Release's row arrays.
// The images start at horizontal fill 0 and so draw nothing until the reveal raises it.
void BuildRatingRow(Node rows, Release& release, size_t i, const char* captionKey) {
  const std::string n = std::to_string(i);
  Node bg = rows.Child("RatingBG" + n).Height(92).Image("", kRow).Fill(FillMethod::Horizontal, 0);
  release.RatingBGs[i] = bg.Get<Image>();
  Node caption = Kit::Label(bg, "RatingCaption" + n, captionKey, TextStyle{18, Rgb(0xFFFFFF, 0.7f), TextAlign::UpperLeft}.Bold(), Case::Capitalised);
  caption.At({0, 1}, 18, -8, 300, 24).Pivot({0, 1});
  release.RatingCaptions[i] = caption.Get<Text>();
  release.ReviewTexts[i] = bg.Literal("ReviewText" + n, "", TextStyle{21, palette::TextLight, TextAlign::MiddleLeft}.Shrink(12))
                                .Inset(18, 250, 30, 6).Get<Text>();
  Node barBg = bg.Child("RatingProgressBarBG" + n).At({1, 0.5f}, -18, 0, 220, 44).Pivot({1, 0.5f})
                   .Image("", palette::Panel).Fill(FillMethod::Horizontal, 0);
  release.RatingProgressBarBGs[i] = barBg.Get<Image>();
  release.RatingProgressBars[i] =
      barBg.Child("RatingProgressBar" + n).Stretch(4).Image("", palette::Warning).Fill(FillMethod::Horizontal, 0).Get<Image>();
  release.RatingTexts[i] = barBg.Literal("RatingText" + n, "", TextStyle{24, palette::Text}.Bold()).Stretch().Get<Text>();
}

void BuildRatingPanel(Kit& k, Component& studio, Release& release) {
  DialogNode d = k.Dialog("RatingPanel", {1000, 640});
  release.RatingPanel = d.panel.object;
  Node card = d.card.Child("RatingCard").Stretch().Image("ui/panel", palette::PanelDark);
  release.RatingTitle = card.Literal("RatingTitle", "", TextStyle{34, palette::TextLight}.Bold().Shrink(18)).Top(60, 16).Get<Text>();
  Node rows = card.Column("RatingRows", 10, {26, 26, 86, 0});
  // The order is that of CategoryRatings and of Band's category numbers, so moving a caption would
  // put it beside another category's value.
  constexpr std::array<const char*, 4> kCaptions{"price", "technologies", "modernity", "total"};
  for (size_t i = 0; i < 4; ++i) BuildRatingRow(rows, release, i, kCaptions[i]);
  // The four rows end at 86 + 4 * 92 + 3 * 10 = 484 from the top, and this footer begins at 640 -
  // 18 - 90 = 532, which leaves 48 between them.
  Node low = card.Child("LowPanel").At({0.5f, 0}, 0, 18, 948, 90).Pivot({0.5f, 0}).Image("", palette::TitleBar).Fill(FillMethod::Horizontal, 0);
  release.LowPanel = low.Get<Image>();
  Node total = low.Child("TotalRatingGroup").At({0, 0.5f}, 26, 0, 600, 52).Pivot({0, 0.5f}).Image("", palette::Panel);
  // The total is shown twice, in the fourth row and here, so this bar has a field of its own.
  release.TotalRatingProgressBar =
      total.Child("TotalRatingProgressBar").Stretch(4).Image("", palette::Good).Fill(FillMethod::Horizontal, 0).Get<Image>();
  release.TotalRatingText = total.Literal("TotalRatingText", "", TextStyle{28, palette::Text}.Bold().Shrink(16)).Stretch().Get<Text>();
  Node close = low.Child("CloseRatingButton").At({1, 0.5f}, -26, 0, 300, 56).Pivot({1, 0.5f})
                   .Image("", palette::Accent).Fill(FillMethod::Horizontal, 0).Calls(&studio, "CloseRating");
  release.CloseImage = close.Get<Image>();
  release.CloseText = Kit::Label(close, "CloseText", "close", TextStyle{24, palette::TextLight}.Bold(), Case::Capitalised).Stretch().Passive().Get<Text>();
}

}  // namespace

void BuildReleasePanels(Kit& k, Component& studio, Release& release, TimeController& clock) {
  BuildCopiesDialog(k, studio, release, clock);
  BuildChooseCell(k, release);
  BuildRatingPanel(k, studio, release);
  MessageNode marketing = k.Message(kMarketingNotify);
  release.MarketingNotifyPanel = marketing.panel.object;
  release.MarketingNotifyBarCover = k.BarCover(marketing).object;
  // ClickSound is a reference to the studio's own handle, so this fills the studio's field. The
  // test keeps a sound that is already set.
  if (!release.ClickSound) release.ClickSound = k.Sound(k.canvas, "CreationClickSound", "Sounds/click");
}
