// The news app's rival laptop, drawn by the studio's routine in its maker's look.
#include "design/NewsLaptopPanel.h"

#include <memory>

#include "market/News.h"
#include "store/Keys.h"

namespace design {

using namespace cw::ui;

// Joins two sources: shape, screen and ports come from the stored entry `i`, while colours,
// design, font and logo come from the maker's tables in `news`. Levels not set here keep the
// defaults of `LaptopLook`. The tables must be filled first, as `BuildNewsLaptopPreview` does.
LaptopLook EntryLaptopLook(const StateStore& store, const News& news, int i) {
  LaptopLook l;
  // A missing field reads as 0 and a negative one is raised to 0. There is no upper limit here.
  const auto entry = [&](const char* field) { return std::max(store.GetInt(keys::Entry(field, i), 0), 0); };
  // Turns the stored company number into the index used for all the maker tables below. They are
  // not range-checked here, so the result must lie within their size.
  const int co = News::LaptopLook(store.GetInt(keys::Entry("Company", i), 0));
  const auto c = static_cast<size_t>(co);
  l.levels[0] = entry("LaptopSize");
  l.levels[1] = entry("LaptopAngles");
  l.levels[2] = entry("LaptopSideAngles");
  l.levels[3] = entry("LaptopScreenSize");
  l.levels[4] = entry("LaptopThickness");
  l.levels[5] = news.LaptopCompaniesDesigns[c];
  l.levels[6] = entry("LaptopKeypadBacklight");
  l.levels[7] = entry("LaptopCamera");
  l.levels[10] = news.LaptopCompaniesFonts[c];
  const int screen = entry("LaptopScreen");  // 6 x technology + resolution, as the entry writes it
  // A stored 15 gives technology 2 and resolution 3. As `entry` never returns less than 0, the
  // remainder cannot be negative.
  l.levels[16] = screen / 6;
  l.levels[17] = screen % 6;
  l.levels[23] = entry("LaptopUSB-A");
  l.levels[24] = entry("LaptopUSB-C");
  l.levels[25] = entry("LaptopHDMI");
  l.levels[26] = entry("LaptopMiniJack");
  l.colors[0] = news.LaptopCompaniesColor1[c];
  l.colors[1] = news.LaptopCompaniesColor2[c];
  l.colors[2] = news.LaptopCompaniesColor3[c];
  l.colors[3] = news.LaptopCompaniesKeypadColors[c];
  l.colors[4] = news.LaptopCompaniesKeypadSymbolColors[c];
  l.companyColor = news.LaptopBackColors[c];
  l.logoColor = news.LaptopBackColors[c];
  l.logoSprite = news.LaptopCompaniesLogos[c];
  // The name goes by the company number itself, not by the look index `c`, so it stays the
  // company's own whichever look it is drawn in.
  const int maker = store.GetInt(keys::Entry("Company", i), 0);
  l.company = store.GetString(keys::Indexed("CompanyName", maker), "");
  l.sections = {true, news.LaptopCompaniesNames[c], false};
  l.screenOn = news.LaptopOn;
  l.box = false;
  return l;
}

namespace {
// Builds one selector button that calls `op` on `news` with `id`, and returns its image so the
// caller can keep it in a list. A null `key` leaves the button without a label.
Image* Choice(Node row, const std::string& name, const char* key, float width, News& news, const char* op, int id) {
  Node b = row.Child(name).Size(width, 36).Preferred(width, 36).Image("Laptop/selector", {1, 1, 1, 0.2f}).Button();
  b.Get<Image>()->sliced = false;
  if (key) b.Key(name + "Label", key, TextStyle{}.Size(15).Bold().Shrink(9).NoWrap()).Stretch(2).Passive();
  b.Calls(&news, op, {id});
  return b.Get<Image>();
}
}  // namespace

// Builds the panel from top to bottom and hands `news` the parts it has to change later. The
// button lists are appended to without being cleared, so a second build for the same `news` would
// double them.
void BuildNewsLaptopPreview(Kit& k, Node area, News& news) {
  // The five maker looks: a silver, a black, a white, a blue-grey and a bronze laptop.
  news.LaptopCompaniesColor1 = {Rgb(0xC3C8CF), Rgb(0x2B2F36), Rgb(0xF1F2F4), Rgb(0x6A7B93), Rgb(0xB08D6A)};
  news.LaptopCompaniesColor2 = {Rgb(0x9CA3AD), Rgb(0x454B55), Rgb(0xD5D9DF), Rgb(0x4E5D73), Rgb(0x8C6B4C)};
  news.LaptopCompaniesColor3 = {Rgb(0x6F7782), Rgb(0xC8102E), Rgb(0x2F80ED), Rgb(0xE3E8F0), Rgb(0x3B2A1D)};
  news.LaptopCompaniesKeypadColors = {Rgb(0x2B2F36), Rgb(0x16181C), Rgb(0xDADDE2), Rgb(0x2E3846), Rgb(0x3B2A1D)};
  news.LaptopCompaniesKeypadSymbolColors = {Rgb(0xE9ECEF), Rgb(0xC8102E), Rgb(0x2B2F36), Rgb(0xE9ECEF), Rgb(0xF2D7B6)};
  news.LaptopBackColors = {Rgb(0x2B2F36), Rgb(0xE9ECEF), Rgb(0x2F80ED), Rgb(0xFFFFFF), Rgb(0xF2D7B6)};
  news.LaptopCompaniesLogos = {"Logos/logo-1", "Logos/logo-2", "Logos/logo-3", "Logos/logo-4", "Logos/logo-5"};

  Node col = area.Column("NewsLaptopColumn", 6);
  Node box = col.Child("NewsLaptopPreviewBox").Size(0, 206).Preferred(0, 206);
  Node shown = box.Child("LaptopsPreviewTransform").Stretch().Image("ui/panel-small", Rgb(0x5B6B86));
  news.LaptopsPreviewTransform = shown.rect;
  Node stage = shown.Child("NewsLaptopStage").At({0.5f, 0.5f}, 0, 0, 760, 520);
  // The laptop is laid out at 760 x 520 and shrunk as a whole. At 0.38 it measures about 289 x
  // 198, which fits the 206 high box.
  stage.rect->scale = {0.38f, 0.38f};
  BuildLaptopParts(stage);
  // Must follow `BuildLaptopParts`, which creates the object looked up here. The path goes by
  // object names, so renaming a part there leaves `ScreenOnImage` unset.
  if (cw::GameObject* on = stage.object->FindChild("LaptopFrontView/FrontCorpusImage/ScreenImage/ScreenOnImage"))
    news.ScreenOnImage = on->GetComponent<Image>();

  Node views = col.Row("NewsLaptopViews", 36, 4).Size(0, 36).Preferred(0, 36);
  static constexpr std::array<const char*, 4> viewKeys{"laptop_view_front", "laptop_view_top", "laptop_view_sides", "laptop_view_back"};
  // Buttons are added in the order of their ids, so position `v` in `PreviewModeButtons` is the
  // button that selects mode `v`.
  for (int v = 0; v < 4; ++v)
    news.PreviewModeButtons.push_back(Choice(views, "NewsPreviewModeButtons" + std::to_string(v), viewKeys[static_cast<size_t>(v)], 74,
                                             news, "SelectLaptopPreviewMode", v));
  Node power = views.Child("LaptopOnButton").Size(36, 36).Preferred(36, 36).Image("ui/circle", {0, 1, 0, 1}).Button();
  power.Calls(&news, "OnClick");
  news.LaptopOnButton = power.Get<Image>();
  // The zoom button sits on the picture, so it stays at hand while the picture is zoomed.
  IconButtonNode zoom = k.IconButton(shown, "NewsFullScreenButton", "Icons/camera-zoom", {1, 1, 1, 0.2f}, 36, palette::AccentDark)
                            .Calls(&news, "FullScreenClick");
  zoom.At({1, 1}, -26, -26, 36, 36);
  news.FullScreenButton = zoom.Get<Image>();

  Node parts = col.Row("LaptopComponentButtonsRow", 36, 4).Size(0, 36).Preferred(0, 36);
  static constexpr std::array<const char*, 5> slotKeys{"laptop_slot_0", "laptop_slot_1", "laptop_slot_2", "laptop_slot_3", "laptop_slot_4"};
  for (int s = 0; s < 5; ++s)
    news.LaptopComponentButtons.push_back(Choice(parts, "LaptopComponentButtons" + std::to_string(s), slotKeys[static_cast<size_t>(s)], 84,
                                                 news, "SelectLaptopComponent", s));
  Node disks = col.Row("LaptopSelectDiskButtons", 32, 4).Size(0, 32).Preferred(0, 32);
  // The row itself is kept as well as its buttons, so that it can be switched as one piece.
  news.LaptopSelectDiskButtons = disks.object;
  for (int d = 0; d < 3; ++d) {
    // Ids run from 0 to 2 while the labels read 1 to 3.
    Node b = disks.Child("LaptopDiskButtons" + std::to_string(d)).Size(40, 32).Preferred(40, 32).Image("Laptop/selector", {1, 1, 1, 0.2f}).Button();
    b.Get<Image>()->sliced = false;
    b.Literal("Label", std::to_string(d + 1), TextStyle{}.Size(15).Bold()).Stretch().Passive();
    b.Calls(&news, "SelectLaptopDisk", {d});
    news.LaptopDiskButtons.push_back(b.Get<Image>());
  }
  // Name and description are built empty with a fixed height, so the rows beneath do not shift
  // when a text is set.
  news.ComponentPreviewName = col.Literal("ComponentPreviewName", "", TextStyle{}.Size(17).Bold().Align(TextAlign::MiddleLeft).Shrink(10))
                                  .Size(0, 26).Preferred(0, 26).Get<Text>();
  news.ComponentPreviewDescription =
      col.Literal("ComponentPreviewDescription", "", TextStyle{}.Size(14).Tint(palette::TextMuted).Align(TextAlign::UpperLeft).Shrink(9))
          .Size(0, 40).Preferred(0, 40).Get<Text>();
  Node bars = col.Row("ComponentPreviewBars", 12, 6).Size(0, 12).Preferred(0, 12);
  for (int b = 0; b < 2; ++b) {
    Node track = bars.Child("ComponentPreviewTrack" + std::to_string(b)).Size(300, 12).Preferred(300, 12)
                     .Image("ui/panel-small", palette::PanelAlt);
    // The fill lies over its track and starts at 0, so both bars look empty until a value is set.
    Node fill = track.Child("ComponentPreviewProgressBars" + std::to_string(b)).Stretch()
                    .Image("ui/panel-small", b == 0 ? palette::Good : palette::Warning).Fill(FillMethod::Horizontal, 0);
    news.ComponentPreviewProgressBars.push_back(fill.Get<Image>());
  }
  // The icons of the four special functions.
  Node special = col.Row("LaptopSpecialFunctionsRow", 24, 8).Size(0, 24).Preferred(0, 24);
  static constexpr std::array<const char*, 4> functionKeys{"water_resistance", "touch_id", "face_id", "touchscreen"};
  // The position in `LaptopSpecialFunctions` follows `functionKeys`, so reordering the keys also
  // changes which icon stands for which function.
  for (int f = 0; f < 4; ++f) {
    Node icon = special.Child("LaptopSpecialFunctions" + std::to_string(f)).Size(144, 24).Preferred(144, 24).Image("ui/panel-small", {1, 0.4f, 0.4f, 1});
    icon.Key("Label", functionKeys[static_cast<size_t>(f)], TextStyle{}.Size(13).Shrink(8).NoWrap()).Stretch(2).Passive();
    news.LaptopSpecialFunctions.push_back(icon.Get<Image>());
  }

  // Has to come after the last row is added, since a row created later would stay visible over the
  // zoomed picture. The box is left out because it holds the picture and its zoom button.
  for (cw::GameObject* o : col.object->Children())
    if (o != box.object) news.FullScreenCovered.push_back(o);
  cw::GameObject* stageObject = stage.object;
  // The entry, the view and the store are read at each call, so this one function redraws whatever
  // is selected at that moment. The handle lets it do nothing once `news` is gone, and without a
  // store it draws nothing either.
  news.drawLaptop = [h = cw::Handle<News>(&news), stageObject] {
    if (!h || !h->store) return;
    DrawLaptop(stageObject, EntryLaptopLook(*h->store, *h, h->NewId), h->LaptopPreviewMode);
  };
}

}  // namespace design
