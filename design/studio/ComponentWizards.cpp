// The component kinds' wizards: per kind a wizard of pages (the name, the parameters in groups, the
// look, the price, the start of development) beside the product's preview and its running figures,
// with a bar to turn, count and leave the pages.
#include "design/studio/ComponentWizards.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "design/MainSceneUIAnimations.h"
#include "design/ProductPreview.h"
#include "design/studio/CreationDesign.h"
#include "design/studio/CreationLook.h"
#include "design/studio/CreationLookPanels.h"
#include "design/studio/WizardParts.h"
#include "store/Keys.h"
#include "store/TextLanguage.h"

namespace design {

using namespace cw::ui;
using namespace creation;
using namespace parts;

namespace {

// Negative, because these markers share the page lists with parameter ids, which start at 0.
constexpr int kPrice = -1;    // the price page's block
constexpr int kSummary = -2;  // the closing page: figures and the start of development

// A figure shown on the page: a label key (none when the text carries its own) and the index of the
// kind's parameter text.
struct Figure {
  const char* label;
  // Must stay within 0 to 5: FigureLine makes sure of six entries and then uses this as an index
  // without a check.
  int text;
};

// Everything that differs between the wizards: names of their objects and fields, the operations
// their controls call, and their pages (page 0, the name, comes first in every wizard).
// The scene objects of a wizard, by name: its pages, background, hiders, page counter and name input.
struct WizardObjects {
  // `pages` is a prefix to which the page number is added, as in CpuCreationTransforms0 for the
  // name page. The others are complete names.
  const char *pages, *bg, *hider, *charHider, *counter, *nameInput, *nameApplied;
};
// The studio's fields its rows fill: value texts, step buttons, figures, price slider and texts.
struct WizardFields {
  // The first four are prefixes completed with a parameter id or figure index, such as
  // GpuUpButtons3. The slider and the two texts after them are complete names.
  const char *valueTexts, *upButtons, *downButtons, *parametrs, *slider, *priceText, *profitText;
};
// The operations its controls call.
struct WizardOps {
  // The operations have two receivers. The studio gets up, down, finish, confirmName and
  // priceChanged, while MainSceneUIAnimations gets close, swipe and applyName. `open` is not wired
  // here but handed out by ComponentWizardEntry. They are plain strings, so the compiler does not
  // notice a misspelt one.
  const char *up, *down, *finish, *close, *swipe, *open, *applyName, *confirmName, *priceChanged;
};
// `word` begins the names of the objects that have no name of their own in the table, which keeps
// the six wizards' objects apart.
struct Wizard {
  const char *word, *titleKey, *icon;
  WizardObjects objects;
  WizardFields fields;
  WizardOps ops;
  // Each inner list is one page, laid out from top to bottom in the order written. It mixes
  // parameter ids with kPrice and kSummary. The processor's six lists make seven pages together
  // with the name page.
  std::vector<std::vector<int>> body;  // the pages after the name page
  // `side` stays beside the pages and `summary` stands on the closing page. One kind must not use
  // the same text index in both, since the list keeps one handle per index and the line built
  // later would replace the earlier one. The processor, for example, has 5, 3, 1 at the side and
  // 4, 2, 0 in the summary.
  std::vector<Figure> side, summary;
};

// Callers index the table by kind number, so the entries must stand in the order of the kind
// constants: processor, video card, motherboard, memory, power supply, disk. The names follow no
// single pattern (OpenRamCreation stands beside UpRAMCreation), so copy them exactly rather than
// derive them.
const std::array<Wizard, kComponentKinds>& Wizards() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid.
  static const std::array<Wizard, kComponentKinds> w{{
      {.word = keys::kKindWords[keys::kCpu],
       .titleKey = "processors",
       .icon = keys::kKindIcons[keys::kCpu],
       .objects = {.pages = "CpuCreationTransforms", .bg = "processorCreationBG", .hider = "CpuCreationHider",
                   .charHider = "CpuCreationCharHider", .counter = "ProcessorCreationPanelIdText",
                   .nameInput = "processorNameInput", .nameApplied = "swipeFirstProcessorPanelText"},
       .fields = {.valueTexts = "CpuSettingsValuesTexts", .upButtons = "CpuSettingsUpButtons",
                  .downButtons = "CpuSettingsDownButtons", .parametrs = "CpuParametrs", .slider = "CpuPriceSlider",
                  .priceText = "CpuPriceText", .profitText = "CpuBenefitText"},
       .ops = {.up = "UpProcessorCreation", .down = "DownProcessorCreation", .finish = "FinishProcessorCreation",
               .close = "CloseProcessorCreation", .swipe = "SwipeProcessorCreation", .open = "OpenProcessorCreation",
               .applyName = "ApplyName", .confirmName = "ConfirmCpuName", .priceChanged = "OnCpuPriceChanged"},
       .body = {{0, 1, 2}, {3, 4, 5, 6}, {7, 8}, {9, 10, 11}, {kPrice}, {kSummary}},
       .side = {{nullptr, 5}, {nullptr, 3}, {nullptr, 1}},
       .summary = {{"production_cost", 4}, {"heat_release", 2}, {"max_energy_consumption", 0}}},
      {.word = keys::kKindWords[keys::kGpu],
       .titleKey = "video_cards",
       .icon = keys::kKindIcons[keys::kGpu],
       .objects = {.pages = "GpuCreationTransforms", .bg = "GpuCreationBG", .hider = "GpuCreationHider",
                   .charHider = "GpuCreationCharHider", .counter = "GpuCreationPageText", .nameInput = "GpuNameInput",
                   .nameApplied = "GpuNameAppliedText"},
       .fields = {.valueTexts = "GpuValuesTexts", .upButtons = "GpuUpButtons", .downButtons = "GpuDownButtons",
                  .parametrs = "GpuParametrs", .slider = "GpuPriceSlider", .priceText = "GpuPriceText",
                  .profitText = "GpuProfitText"},
       .ops = {.up = "UpGpuCreation", .down = "DownGpuCreation", .finish = "FinishGpuCreation",
               .close = "CloseGpuCreation", .swipe = "SwipeGpuCreation", .open = "OpenGpuCreation",
               .applyName = "ApplyGpuName", .confirmName = "ConfirmGpuName", .priceChanged = "OnGpuPriceChanged"},
       .body = {{0, 1, 2}, {3, 4, 5}, {6, 7}, {8, 9}, {10, 11, 12}, {13, 14, kPrice}, {kSummary}},
       .side = {{nullptr, 5}, {"heat_release", 2}, {nullptr, 4}, {nullptr, 3}},
       .summary = {{"production_cost", 0}, {"max_energy_consumption", 1}}},
      {.word = keys::kKindWords[keys::kMotherboard],
       .titleKey = "motherboards",
       .icon = keys::kKindIcons[keys::kMotherboard],
       .objects = {.pages = "MotherboardCreationTransforms", .bg = "MotherboardCreationBG",
                   .hider = "MotherboardCreationHider", .charHider = "MotherboardCreationCharHider",
                   .counter = "MotherboardCreationPageText", .nameInput = "MotherboardNameInput",
                   .nameApplied = "MotherboardNameAppliedText"},
       .fields = {.valueTexts = "MotherboardValueTexts", .upButtons = "MotherboardUpButtons",
                  .downButtons = "MotherboardDownButtons", .parametrs = "MotherboardParametrs",
                  .slider = "MotherboardPriceSlider", .priceText = "MotherboardPriceText",
                  .profitText = "MotherboardProfitText"},
       .ops = {.up = "UpMotherboardCreation", .down = "DownMotherboardCreation", .finish = "FinishMotherboardCreation",
               .close = "CloseMotherboardCreation", .swipe = "SwipeMotherboardCreation",
               .open = "OpenMotherboardCreation", .applyName = "ApplyMotherboardName",
               .confirmName = "ConfirmMotherboardName", .priceChanged = "OnMotherboardPriceChanged"},
       .body = {{0, 1, 6}, {2, 3, 4, 5}, {7, 8}, {9, 10, kPrice}, {kSummary}},
       .side = {{nullptr, 0}},
       .summary = {{nullptr, 1}}},
      {.word = keys::kKindWords[keys::kRAM],
       .titleKey = "studio_memory",
       .icon = keys::kKindIcons[keys::kRAM],
       .objects = {.pages = "RAMCreationTransforms", .bg = "RAMCreationBG", .hider = "RAMCreationHider",
                   .charHider = "RAMCreationCharHider", .counter = "RAMPageText", .nameInput = "RAMNameInput",
                   .nameApplied = "RAMNameAppliedText"},
       .fields = {.valueTexts = "RAMValueTexts", .upButtons = "RAMUpButtons", .downButtons = "RAMDownButtons",
                  .parametrs = "RAMParametrs", .slider = "RAMPriceSlider", .priceText = "RAMPriceText",
                  .profitText = "RAMProfitText"},
       .ops = {.up = "UpRAMCreation", .down = "DownRAMCreation", .finish = "FinishRAMCreation",
               .close = "CloseRAMCreation", .swipe = "SwipeRAMCreation", .open = "OpenRamCreation",
               .applyName = "ApplyRAMName", .confirmName = "ConfirmRAMName", .priceChanged = "OnRAMPriceChanged"},
       .body = {{0, 1, 2}, {3, 4}, {5, 6, 7, 8}, {kPrice}, {kSummary}},
       .side = {{nullptr, 3}, {nullptr, 4}, {nullptr, 5}},
       .summary = {{"production_cost", 0}, {"heat_release", 2}, {"max_energy_consumption", 1}}},
      {.word = keys::kKindWords[keys::kPowerSupply],
       .titleKey = "power_supplies",
       .icon = keys::kKindIcons[keys::kPowerSupply],
       .objects = {.pages = "PowerSupplyCreationTransforms", .bg = "PowerSupplyCreationBG",
                   .hider = "PowerSupplyCreationHider", .charHider = "PowerSupplyCreationCharHider",
                   .counter = "PowerSupplyPageText", .nameInput = "PowerSupplyNameInput",
                   .nameApplied = "PowerSuppliedNameAppliedText"},
       .fields = {.valueTexts = "PowerSupplyValueTexts", .upButtons = "PowerSupplyUpButtons",
                  .downButtons = "PowerSupplyDownButtons", .parametrs = "PowerSupplyParametrs",
                  .slider = "PowerSupplyPriceSlider", .priceText = "PowerSupplyPriceText",
                  .profitText = "PowerSupplyProfitText"},
       .ops = {.up = "UpPowerSupplyCreation", .down = "DownPowerSupplyCreation", .finish = "FinishPowerSupplyCreation",
               .close = "ClosePowerSupplyCreation", .swipe = "SwipePowerSupplyCreation",
               .open = "OpenPowerSupplyCreation", .applyName = "ApplyPowerSupply",
               .confirmName = "ConfirmPowerSupplyName", .priceChanged = "OnPowerSupplyPriceChanged"},
       .body = {{0, 1, 2}, {3, 4, 5}, {6, 7, kPrice}, {kSummary}},
       .side = {{nullptr, 0}},
       .summary = {{nullptr, 1}}},
      {.word = keys::kKindWords[keys::kDisk],
       .titleKey = "disks",
       .icon = keys::kKindIcons[keys::kDisk],
       .objects = {.pages = "DiskCreationTransforms", .bg = "DiskCreationBG", .hider = "DiskCreationHider",
                   .charHider = "DiskCreationCharHider", .counter = "DiskPageText", .nameInput = "DiskNameInput",
                   .nameApplied = "DiskNameAppliedText"},
       .fields = {.valueTexts = "DiskValueTexts", .upButtons = "DiskUpButtons", .downButtons = "DiskDownButtons",
                  .parametrs = "DiskParametrs", .slider = "DiskPriceSlider", .priceText = "DiskPriceText",
                  .profitText = "DiskProfitText"},
       .ops = {.up = "UpDiskCreation", .down = "DownDiskCreation", .finish = "FinishDiskCreation",
               .close = "CloseDiskCreation", .swipe = "SwipeDiskCreation", .open = "OpenDiskCreation",
               .applyName = "ApplyDiskName", .confirmName = "ConfirmDiskName", .priceChanged = "OnDiskPriceChanged"},
       .body = {{0, 1, 2, 3}, {4, 5, kPrice}, {kSummary}},
       .side = {{nullptr, 0}},
       .summary = {{nullptr, 1}}},
  }};
  return w;
}

// One parameter: its title, the Down button, the chosen value and the Up button.
void ParameterRow(Node page, const Wizard& w, StudioRefs& c, int kind, int id) {
  // The id ends the name of each object in the row and is also handed to both step buttons, so
  // that one Up and one Down operation can serve all the parameters of a kind.
  const std::string n = std::to_string(id);
  Node row = Line(page, std::string(w.word) + "Parameter" + n, 64, 12);
  // The title asks for a width of only 10 but is flexible, so it takes what the fixed-width
  // buttons and the value leave over.
  Text* title = row.Literal(std::string(w.word) + "ParameterTitle" + n, "", kRowTitle).Size(10, 64).Preferred(10, 64).Flexible(1, 0).Get<Text>();
  // The disk's parameters 2 and 3 keep their titles in DiskTitleTexts[0] and [1], and their places
  // in TitleTexts stay empty. The other titles go into TitleTexts, which BuildComponentWizard must
  // have sized beforehand, because nothing here checks the index.
  if (kind == kDisk && (id == 2 || id == 3)) c.design.DiskTitleTexts[static_cast<size_t>(id - 2)] = title;
  else c.design.TitleTexts[static_cast<size_t>(kind)][static_cast<size_t>(id)] = title;
  Image* down = StepButton(row, w.fields.downButtons + n, "Icons/arrow-left", c.self, w.ops.down, id, c.design.EnabledColor);
  Text* value = row.Literal(w.fields.valueTexts + n, "", kValue).Size(190, 64).Preferred(190, 64).Get<Text>();
  Image* up = StepButton(row, w.fields.upButtons + n, "Icons/arrow-right", c.self, w.ops.up, id, c.design.EnabledColor);
  // Stores by id rather than appending, since pages need not show ids in order. The motherboard's
  // first page is 0, 1, 6: id 6 grows the list to seven entries, and the next page fills 2 to 5.
  // Appending would pair the handles with the wrong parameters.
  auto put = [&](auto& list, auto* item) {
    if (list.size() <= static_cast<size_t>(id)) list.resize(static_cast<size_t>(id) + 1);
    list[static_cast<size_t>(id)] = item;
  };
  put(c.design.ValueTexts(kind), value);
  put(c.design.UpButtons(kind), up);
  put(c.design.DownButtons(kind), down);
}

// Picks the kind's own figure list. The studio has six separately named fields, so the order of
// this array is what ties them to the kind numbers. It returns a reference, so resizing the result
// changes the studio's list itself.
CreationDesign::TextList& Parametrs(StudioRefs& c, int kind) {
  std::array<CreationDesign::TextList*, kComponentKinds> t{&c.design.CpuParametrs, &c.design.GpuParametrs, &c.design.MotherboardParametrs,
                                                     &c.design.RAMParametrs, &c.design.PowerSupplyParametrs, &c.design.DiskParametrs};
  return *t[static_cast<size_t>(kind)];
}

// A figure line: its label (when the figure text has none) and the text the recomputation writes.
void FigureLine(Node parent, const Wizard& w, StudioRefs& c, int kind, Figure f, const std::string& where) {
  // `where` is "Side" or "Summary" and keeps the line names of the two places apart.
  Node line = Line(parent, std::string(w.word) + where + "Figure" + std::to_string(f.text), 30, 0);
  if (f.label) {  // the label as wide as its text, then the figure
    // A preferred width of -1 leaves the width to the text itself, so the colon and the figure
    // follow closely in any language.
    Kit::Label(line, std::string(w.word) + where + "FigureLabel" + std::to_string(f.text), f.label, kFigure.Bold(), Case::Capitalised).Preferred(-1, 30);
    line.Literal(std::string(w.word) + where + "FigureColon" + std::to_string(f.text), ":", kFigure.Bold()).Preferred(-1, 30);
    line.Child(std::string(w.word) + where + "FigureGap" + std::to_string(f.text)).Preferred(6, 30);
  }
  auto& list = Parametrs(c, kind);
  // Only ever grows the list. The summary page is built before the side column, so handles may
  // already be stored here and must survive.
  if (list.size() < 6) list.resize(6);
  const std::string name = w.fields.parametrs + std::to_string(f.text);
  // Named from the field prefix and the index alone, without `where`, so the name is the same in
  // whichever place the figure is shown.
  Node text = line.Literal(name, "", kFigure.Bold()).Size(10, 30).Preferred(10, 30).Flexible(1, 0);
  list[static_cast<size_t>(f.text)] = text.Get<Text>();
}

// Adds the price block to a page, which may already hold parameter rows, as on the motherboard's
// page 9, 10, kPrice. The price and profit texts are not made here but in the side column, where
// they stay beside the pages as these turn.
void PricePage(Kit& k, Node page, const Wizard& w, StudioRefs& c, MainSceneUIAnimations& a, int kind) {
  k.Label(page, std::string(w.word) + "PriceTitle", "price", style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(0, 40).Preferred(0, 40);
  page.Key(std::string(w.word) + "PriceHint", "studio_price_hint", style::Muted.Size(18)).Size(0, 48).Preferred(0, 48);
  Slider* s = PriceSlider(page, w.fields.slider);
  // Same order as the kind numbers. It holds pointers to the handles, so the assignment below
  // reaches the studio's field and not a copy.
  std::array<cw::Handle<Slider>*, kComponentKinds> sliders{&c.design.CpuPriceSlider, &c.design.GpuPriceSlider, &c.design.MotherboardPriceSlider,
                                                           &c.design.RAMPriceSlider, &c.design.PowerSupplyPriceSlider, &c.design.DiskPriceSlider};
  *sliders[static_cast<size_t>(kind)] = s;
  // A change of the slider goes to two receivers: the studio's operation for this kind, and
  // MovePriceSlider, which the six wizards share.
  Node(s->gameObject()).Values(&c.self, w.ops.priceChanged).Values(&a, "MovePriceSlider");
}

// Fills the closing page with the kind's summary figures, the needed-points text and the button
// that starts development by calling the kind's finish operation on the studio.
void SummaryPage(Kit& k, Node page, const Wizard& w, StudioRefs& c, int kind) {
  Kit::Label(page, std::string(w.word) + "SummaryTitle", "studio_summary", style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised)
      .Size(0, 44).Preferred(0, 44);
  for (Figure f : w.summary) FigureLine(page, w, c, kind, f, "Summary");
  // Created empty and kept by kind.
  c.design.NeededPointsTexts[static_cast<size_t>(kind)] =
      page.Literal(std::string(w.word) + "NeededPointsText", "", kFigure.Bold().Tint(palette::AccentDark)).Size(0, 30).Get<Text>();
  page.Child(std::string(w.word) + "SummaryGap").Size(0, 12).Preferred(0, 12);
  Node foot = page.Row(std::string(w.word) + "StartRow", 60, 0).Size(0, 60).Preferred(0, 60);
  k.Button(foot, std::string(w.word) + "StartDevelopmentButton", "studio_start_development", Tone::Good, {320, 56})
      .Calls(&c.self, w.ops.finish);
}

// `kind` indexes the studio's name inputs, while `wizard` indexes the arrays of the animations and
// the shortcut toggles. BuildComponentWizard passes the same number for both.
void NamePage(Kit& k, Node page, const Wizard& w, StudioRefs& c, MainSceneUIAnimations& a, int kind, int wizard) {
  Kit::Label(page, std::string(w.word) + "NameTitle", "studio_name_title", style::Title.Size(28).Align(TextAlign::MiddleLeft), Case::Capitalised)
      .Size(0, 50).Preferred(0, 50);
  InputNode in = k.Input(page, w.objects.nameInput, std::string(w.objects.nameInput) + "Placeholder", "studio_name_hint", {0, 56});
  in.Size(0, 56).Preferred(0, 56);
  // Caps the typed name at 24 characters.
  in.field()->characterLimit = 24;
  // The same input field is registered with the animations and, on the next line, with the studio,
  // so both work on one text.
  a.NameInputs[static_cast<size_t>(wizard)] = in.field();
  c.design.NameInputs[static_cast<size_t>(kind)] = in.field();
  Node buttons = page.Row(std::string(w.word) + "NameButtons", 56, 14).Size(0, 56).Preferred(0, 56);
  ButtonNode apply = k.Button(buttons, std::string(w.word) + "ApplyNameButton", "studio_apply_name", Tone::Accent, {220, 52});
  // One tap calls both receivers: the animations' apply operation and the studio's confirm
  // operation.
  apply.Calls(&a, w.ops.applyName).Calls(&c.self, w.ops.confirmName);
  // This operation is shared by the wizards, so it needs the wizard's number as an argument,
  // unlike the operations named per kind.
  k.Button(buttons, std::string(w.word) + "LastPageButton", "studio_last_page", Tone::Secondary, {260, 52})
      .Calls(&a, "LastCreationPageClick", {wizard});
  // The shortcuts the confirmed name applies.
  for (auto [key, toggles, stem] : {std::tuple{"studio_quick_fill", &c.design.MaxCharcateristicsToggles, "MaxCharcateristicsToggle"},
                                    std::tuple{"studio_use_template", &c.look.DesignTemplateToggles, "DesignTemplateToggle"}}) {
    // The loop builds both shortcuts alike, but their handles go to different owners: quick fill
    // to the design, the template to the look. `toggles` points at the owner's array, so the
    // assignment below writes there.
    ToggleNode t = k.Toggle(page, std::string(w.word) + stem, key, 560);
    t.Size(560, 40).Preferred(560, 40);
    (*toggles)[static_cast<size_t>(wizard)] = t.toggle();
  }
  Node mark = page.Key(w.objects.nameApplied, "studio_name_applied", style::Body.Size(19).Tint(palette::Good).Align(TextAlign::MiddleLeft))
                  .Size(0, 54).Preferred(0, 54);
  // Hidden at first. Its handle goes to the animations, so it can be shown later.
  mark.Active(false);
  a.NameAppliedTexts[static_cast<size_t>(wizard)] = mark.object;
}

}  // namespace

// Builds one kind's whole wizard and registers its parts with the studio and the animations.
// Children added later lie over earlier ones, so the order of the steps matters: pages, look
// panel, page cover, side column, bar, and last the cover over everything. Call it once per kind,
// since the page list is appended to and a second call would double it. `kind` is used as an index
// without a check.
void BuildComponentWizard(Kit& k, Node body, StudioRefs c, MainSceneUIAnimations& a, int kind) {
  const Wizard& w = Wizards()[static_cast<size_t>(kind)];
  const auto at = static_cast<size_t>(kind);
  Node canvas = body.Child(std::string(w.word) + "CreationCanvas").Stretch();
  canvas.Image("", palette::Panel);  // takes every tap over the start panel
  a.CreationCanvases[at] = canvas.object;
  Node bg = canvas.Child(w.objects.bg).Stretch().Image("", palette::Panel);
  a.CreationBGs[at] = bg.object;

  // The pages on the left, the preview and figures on the right, the bar along the foot.
  Node pages = Region(bg, std::string(w.word) + "Pages", 0, parts::kComponentSplit, 36, 18, 24, 84);
  // Has to come before the pages: ParameterRow writes titles by index into this list and does not
  // grow it.
  c.design.TitleTexts[at].assign(static_cast<size_t>(studio::ParameterCount(kind)), {});
  auto& list = a.CreationTransforms[at];
  // Creates page `i` hidden and appends it, so a page's position in the list equals its number as
  // long as pages are made in ascending order. The vertical layout uses a spacing of 10.
  auto newPage = [&](int i) {
    Node p = pages.Child(w.objects.pages + std::to_string(i)).Stretch();
    p.Vertical(10);
    p.Active(false);
    list.push_back(p.object);
    return p;
  };
  // The name page must be made first, because it is page 0.
  NamePage(k, newPage(0), w, c, a, kind, kind);
  for (size_t i = 0; i < w.body.size(); ++i) {
    // The name page took number 0, so list 0 of the body becomes page 1.
    Node p = newPage(static_cast<int>(i) + 1);
    // Sorts the two markers from the parameter ids. The video card's 13, 14, kPrice gives two
    // parameter rows with the price block below them.
    for (int id : w.body[i]) {
      if (id == kPrice) PricePage(k, p, w, c, a, kind);
      else if (id == kSummary) SummaryPage(k, p, w, c, kind);
      else ParameterRow(p, w, c, kind, id);
    }
    // The page of the first look parameter opens the look panel.
    const auto& ids = w.body[i];
    // Added after the rows, so the button stands below them. A page without that parameter gets no
    // button, and the kind goes along as an argument because OpenLookPanel serves every wizard.
    if (std::find(ids.begin(), ids.end(), LookRows[at].firstLook) != ids.end())
      k.Button(p, std::string(w.word) + "LookButton", "studio_look_open", Tone::Accent, {320, 52}).Calls(&c.self, "OpenLookPanel", {kind});
    // Only the power supply has this toggle, on its second body list (parameters 3, 4, 5), which
    // is page 2. The page is chosen by position, so reordering the power supply's lists in the
    // table moves the toggle to other parameters.
    if (kind == kPowerSupply && i == 1) {
      ToggleNode t = k.Toggle(p, "DetachableCabelsToggle", "detachable_cabels", 420, Case::Capitalised);
      t.Size(420, 44).Preferred(420, 44);
      t.Toggles(&c.self, "OnDetachableCabelsChanged");
      c.design.DetachableCabelsToggle = t.toggle();
    }
  }
  // Placed in the same region as the pages but after them, so the look panel lies over the page
  // that opened it.
  BuildLookPanel(k, pages, c.look, kind, w.word);
  // Covers the pages and the look panel, reaching 8 past the region on each side. It is passive
  // and starts with alpha 0, so until something raises the alpha it is invisible, and taps go
  // through to the controls below.
  Node cover = pages.Child(w.objects.charHider).Stretch(-8).Image("", palette::Panel).Passive();
  cover.Get<Image>()->color.a = 0;
  a.CreationCharHiders[at] = cover.Get<Image>();

  // The last inset, 84, is the same as that of the pages. It keeps the foot free for the bar,
  // which takes 14 + 56 = 70.
  Node side = Region(bg, std::string(w.word) + "Side", parts::kComponentSplit, 1, 12, 36, 24, 84);
  side.Image("ui/panel-small", palette::PanelAlt);
  Node col = side.Column(std::string(w.word) + "SideColumn", 4, {18, 18, 14, 12});
  Node preview = col.Child(std::string(w.word) + "Preview").Size(0, 236).Preferred(0, 236).Image("ui/panel-small", palette::PanelDark);
  // The art is a stretched child of the dark panel, so the panel stays behind it as a backdrop.
  BuildPreview(preview.Child(std::string(w.word) + "PreviewArt").Stretch(), c.design, kind);
  for (Figure f : w.side) FigureLine(col, w, c, kind, f, "Side");
  // Both arrays follow the kind numbers. The processor's profit field is called CpuBenefitText,
  // unlike the ProfitText of the other five.
  std::array<cw::Handle<Text>*, kComponentKinds> priceTexts{&c.design.CpuPriceText, &c.design.GpuPriceText, &c.design.MotherboardPriceText,
                                                            &c.design.RAMPriceText, &c.design.PowerSupplyPriceText, &c.design.DiskPriceText};
  std::array<cw::Handle<Text>*, kComponentKinds> profitTexts{&c.design.CpuBenefitText, &c.design.GpuProfitText, &c.design.MotherboardProfitText,
                                                             &c.design.RAMProfitText, &c.design.PowerSupplyProfitText, &c.design.DiskProfitText};
  *priceTexts[at] = col.Literal(w.fields.priceText, "", kFigure.Bold().Tint(palette::AccentDark)).Size(0, 30).Preferred(0, 30).Get<Text>();
  *profitTexts[at] = col.Literal(w.fields.profitText, "", kFigure.Bold().Tint(palette::Good)).Size(0, 30).Preferred(0, 30).Get<Text>();

  Node bar = Line(bg, std::string(w.word) + "PageBar", 56, 16).Bottom(56, 14);
  // Makes the bar 72 narrower than the background: 36 for the left margin of the pages and 36 for
  // the right margin of the side column, so the edges line up.
  bar.rect->sizeDelta.x = -72;
  k.Button(bar, std::string(w.word) + "CancelButton", "studio_cancel", Tone::Secondary, {200, 52}).Calls(&a, w.ops.close);
  // The flexible gap takes the spare width, keeping Cancel at the left and pushing the page
  // controls to the right.
  bar.Child(std::string(w.word) + "BarGap").Size(10, 52).Preferred(10, 52).Flexible(1, 0);
  Node back = bar.Child(std::string(w.word) + "PageBackButton").Size(52, 52).Preferred(52, 52).Image("ui/circle", palette::TitleBar).Button();
  back.Child("Arrow").Stretch(13).Image("Icons/arrow-left", palette::TextLight).Passive();
  // One swipe operation serves both arrows: true goes with the left arrow, back, and false with
  // the right arrow, next.
  back.Calls(&a, w.ops.swipe, {true});
  // "1/1" is only a starting text; the handle lets the animations write the page count.
  a.PageTexts[at] = bar.Literal(w.objects.counter, "1/1", style::Body.Bold()).Size(110, 52).Preferred(110, 52).Get<Text>();
  Node next = bar.Child(std::string(w.word) + "PageNextButton").Size(52, 52).Preferred(52, 52).Image("ui/circle", palette::TitleBar).Button();
  next.Child("Arrow").Stretch(13).Image("Icons/arrow-right", palette::TextLight).Passive();
  next.Calls(&a, w.ops.swipe, {false});

  // Added last to the canvas, so it lies over the bar and the side column too, unlike the cover
  // above, which spans only the pages. It also starts transparent and passive.
  Node hider = canvas.Child(w.objects.hider).Stretch().Image("", palette::Panel).Passive();
  hider.Get<Image>()->color.a = 0;
  a.CreationHiders[at] = hider.Get<Image>();
  // The canvas takes every tap while active, so the finished wizard has to start switched off.
  canvas.Active(false);
}

// Gives a caller what it needs to offer the wizard (word, title key, icon and opening operation)
// without exposing the table. `kind` must be a valid kind number, as it is not checked.
WizardEntry ComponentWizardEntry(int kind) {
  const Wizard& w = Wizards()[static_cast<size_t>(kind)];
  return {w.word, w.titleKey, w.icon, w.ops.open};
}

}  // namespace design
