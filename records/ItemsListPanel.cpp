// The catalogue app: a row of tabs, one per kind, over the kind's page. A component page has the
// product's picture with its logo, the page counter between the previous and next buttons and the
// rating and popularity bars on the left, and its characteristic rows on the right; the operating
// system's rows carry the parameter names; the laptop page adds its lamps and the component
// browser. Each page has a panel for a kind with nothing released yet.
#include <algorithm>
#include <array>

#include "design/OS.h"
#include "design/laptop/LaptopDrawing.h"
#include "design/ProductPreview.h"
#include "records/RecordsPanels.h"
#include "store/Keys.h"
#include "store/TextLanguage.h"

using namespace cw::ui;
using namespace catalogue;

namespace {

// Ties one kind's page to the object names, text keys and operation names the builders below need.
// Nearly everything here is a string that must match a name elsewhere: the operations are names of
// ItemsList methods, so renaming one there means changing it here too.
struct PageRow {
  const char* word;       // the objects' prefix
  const char* tabKey;     // the tab's label
  const char* icon;       // the no-product panel's emblem
  const char* noPanel;    // the no-product panel
  const char* rows;       // the row texts' stem
  // Read by ComponentPage; OSPage and LaptopPage loop over their own 15 and 13, so a change for
  // those two must be made in both places.
  int count;              // the number of row texts
  // One operation serves both arrows, called with -1 for previous and 1 for next. It is empty for
  // the processor, whose two arrows call separate operations.
  const char* prev;       // the paging operations: previous / next (the processor page has its own)
  const char* open;
};
// Indexed by Page, so the order must follow that enum. A component's count leaves out the titles
// shown on bars: the graphics card has 16 titles, less popularity and rating, which gives 14 row
// texts; the memory has 12 less popularity, which gives 11.
constexpr std::array<PageRow, kPages> kPageRows{{
    {keys::kKindWords[keys::kCpu], "processors", keys::kKindIcons[keys::kCpu], "NoProcessorCreated", "CpuCharacteristicsTexts", 15, "", "OpenProcessorsList"},
    {keys::kKindWords[keys::kGpu], "video_cards", keys::kKindIcons[keys::kGpu], "NoGpuPanel", "GpuTexts", 14, "MoveGpuList", "OpenGpuList"},
    {keys::kKindWords[keys::kMotherboard], "motherboards", keys::kKindIcons[keys::kMotherboard], "NoMotherboardPanel", "MotherboardTexts", 14, "MoveMotherboardsList",
     "OpenMotherboardList"},
    {keys::kKindWords[keys::kRAM], "ram_modules", keys::kKindIcons[keys::kRAM], "NoRamPanel", "RAMTexts", 11, "MoveRAMList", "OpenRAMList"},
    {keys::kKindWords[keys::kPowerSupply], "power_supplies", keys::kKindIcons[keys::kPowerSupply], "NoPowerSupplyPanel", "PowerSupplyTexts", 12, "MovePowerSupplyList",
     "OpenPowerSupplyList"},
    {keys::kKindWords[keys::kDisk], "disks", keys::kKindIcons[keys::kDisk], "NoDisksPanel", "DiskTexts", 10, "MoveDiskList", "OpenDiskList"},
    {keys::kKindWords[keys::kOS], "os", keys::kKindIcons[keys::kOS], "NoOsPanel", "OSTexts", 15, "MoveOSList", "OpenOSList"},
    {keys::kKindWords[keys::kLaptop], "laptops", keys::kKindIcons[keys::kLaptop], "NoLaptopPanel", "LaptopTexts", 13, "MoveLaptopList", "OpenLaptopList"},
}};

constexpr TextStyle kRow{20, palette::Text, TextAlign::MiddleLeft, false, 11};
constexpr TextStyle kName = style::Title.Size(28).Align(TextAlign::MiddleLeft).Shrink(16);
constexpr TextStyle kSmall{18, palette::TextLight, TextAlign::MiddleCenter, true, 10};

// Makes a child spanning a share of its parent, from min to max, less the margin on both sides.
// With stretched anchors sizeDelta is added to the span, hence the minus sign: 0 to 0.4 of a 1260
// wide page is 504, and a margin of 10 leaves 484.
Node Region(const Node& parent, const std::string& name, Vec2 min, Vec2 max, float margin) {
  Node n = parent.Child(name);
  n.Anchors(min, max);
  n.rect->sizeDelta = {-2 * margin, -2 * margin};
  return n;
}

// A round arrow button.
Node Arrow(const Node& row, const std::string& name, const char* icon) {
  Node b = row.Child(name).Size(52, 52).Preferred(52, 52).Image("ui/circle", palette::TitleBar).Button();
  b.Child("Arrow").Stretch(13).Image(icon, palette::TextLight).Passive();
  return b;
}

// The counter between the previous and next buttons.
void Pager(Kit&, Node parent, ItemsList& list, int page) {
  // Children are added in the order they appear in the row: previous, counter, next. The "0/0" is
  // a placeholder until the list writes its own counter through pageText.
  const PageRow& p = kPageRows[static_cast<size_t>(page)];
  Node row = parent.Row(std::string(p.word) + "Pager", 56, 14).Preferred(0, 56);
  Node prev = Arrow(row, std::string(p.word) + "PrevButton", "Icons/arrow-left");
  list.Pages[static_cast<size_t>(page)].pageText =
      row.Literal(std::string(p.word) + "PageText", "0/0", style::Body.Bold()).Size(120, 52).Get<Text>();
  Node next = Arrow(row, std::string(p.word) + "NextButton", "Icons/arrow-right");
  // The processor's buttons go into CpuButtons and leave its PageView::arrows unset, so code that
  // recolours arrows has to choose between the two places by page. Note that Down is the previous
  // product and Up the next.
  if (page == kCpu) {
    prev.Calls(&list, "DownProcessorList");
    next.Calls(&list, "UpProcessorList");
    list.CpuButtons = {prev.Get<Image>(), next.Get<Image>()};
  } else {
    prev.Calls(&list, p.prev, {-1});
    next.Calls(&list, p.prev, {1});
    list.Pages[static_cast<size_t>(page)].arrows = {prev.Get<Image>(), next.Get<Image>()};
  }
}

// The rating and popularity bars, each with its text over it.
void Bars(Kit& k, Node parent, ItemsList& list, int page) {
  const std::string w = kPageRows[static_cast<size_t>(page)].word;
  ItemsList::PageView& v = list.Pages[static_cast<size_t>(page)];
  // Pass 0 builds the rating and pass 1 the popularity. Both are built for every page, even where
  // a kind's row titles name just one of them or neither.
  for (int b = 0; b < 2; ++b) {
    const std::string what = b == 0 ? "Rating" : "Popularity";
    Node line = parent.Child(w + what + "Line").Size(0, 40).Preferred(0, 40);
    ProgressNode bar = k.Progress(line, w + what + "Track", w + what + "ProgressBar", {0, 36}, "ui/pill",
                                  palette::PanelDark, b == 0 ? palette::Warning : palette::Good, 3);
    // The track stretches with its line, 20 narrower, and stays 36 high in the middle of the 40
    // high line. The text is a child of the track, so it spans the full bar whatever the fill is.
    bar.track.Anchors({0, 0.5f}, {1, 0.5f}).Size(-20, 36);
    Text* t = bar.track.Literal(w + what + "Text", "", kSmall).Stretch().Passive().Get<Text>();
    (b == 0 ? v.ratingBar : v.popularityBar) = bar.image();
    (b == 0 ? v.ratingText : v.popularityText) = t;
  }
}

// The panel over a page while its kind has nothing released.
void NoProducts(Node page, ItemsList& list, int index) {
  const PageRow& p = kPageRows[static_cast<size_t>(index)];
  // Starts hidden, and covers the whole page when active. It has to be added after the page's
  // other content, since later siblings are drawn on top; BuildCatalogueApp calls this last for
  // that reason.
  Node panel = page.Child(p.noPanel).Stretch().Image("ui/panel", palette::Panel).Active(false);
  Node col = panel.Column(std::string(p.noPanel) + "Column", 12, {40, 40, 110, 40}).Centered();
  col.Child(std::string(p.noPanel) + "Emblem").Size(120, 120).Image(p.icon, palette::TextMuted).Passive();
  Kit::Label(col, std::string(p.noPanel) + "Title", p.tabKey, style::Title, Case::Capitalised).Size(900, 50);
  col.Key(std::string(p.noPanel) + "Text", index == kOS ? "catalogue_none_os" : "catalogue_none", style::Body.Tint(palette::TextMuted))
      .Size(900, 80);
  list.Pages[static_cast<size_t>(index)].noPanel = panel.object;
}

// Shared by the six component kinds. The index must be below kComponentPages, because Previews has
// room for those six alone; it also tells the design studio's builder which kind of parts to make.
void ComponentPage(Kit& k, Node page, ItemsList& list, int index) {
  const PageRow& p = kPageRows[static_cast<size_t>(index)];
  const std::string w = p.word;
  Node left = Region(page, w + "PictureSide", {0, 0}, {0.4f, 1}, 10).Image("ui/panel-small", palette::PanelAlt);
  Node col = left.Column(w + "PictureColumn", 8, {16, 16, 16, 12});
  // Masked, so that parts of the drawing reaching past the box are clipped instead of covering the
  // pager and bars beneath.
  Node box = col.Child(w + "Preview").Size(0, 300).Preferred(0, 300).Image("ui/panel-small", palette::PanelDark).Masked();
  Node art = box.Child(w + "PreviewArt").Stretch();
  design::BuildPreviewParts(art, index);
  list.Previews[static_cast<size_t>(index)] = art.object;
  Pager(k, col, list, index);
  Bars(k, col, list, index);

  Node right = Region(page, w + "RowsSide", {0.4f, 0}, {1, 1}, 10).Image("ui/panel-small", palette::PanelAlt);
  Node rows = right.Column(w + "Rows", 0, {24, 24, 10, 10});
  ItemsList::PageView& v = list.Pages[static_cast<size_t>(index)];
  // The texts are appended in row order, which is the order PageContent::rows is filled in. The
  // processor's rows 12 to 14 get other object names but still sit at indexes 12 to 14 of the same
  // vector.
  for (int r = 0; r < p.count; ++r) {
    // The processor's three money rows are texts of their own.
    const std::string name = index == kCpu && r >= 12 ? "CpuAddTexts" + std::to_string(r - 12) : p.rows + std::to_string(r);
    // Row 0 holds the product's name and is taller. The longest page, the processor's, needs 46 +
    // 14 * 30 = 466 of the 510 left in a 530 high page after the two margins, so about one more
    // row would fit.
    const float h = r == 0 ? 46.0f : 30.0f;
    v.texts.push_back(rows.Literal(name, "", r == 0 ? kName : kRow).Size(0, h).Preferred(0, h).Get<Text>());
  }
}

// The operating system: its name, the ten parameter rows under their names and the five figures.
void OSPage(Kit& k, Node page, ItemsList& list) {
  Node left = Region(page, "OSPictureSide", {0, 0}, {0.4f, 1}, 10).Image("ui/panel-small", palette::PanelAlt);
  Node col = left.Column("OSPictureColumn", 8, {16, 16, 16, 12});
  Node emblem = col.Child("OSEmblem").Size(0, 250).Preferred(0, 250).Image("ui/panel-small", palette::PanelDark);
  emblem.Child("OSEmblemIcon").At({0.5f, 0.5f}, 0, 0, 170, 170).Image(keys::kKindIcons[keys::kOS], palette::TextLight).Passive();
  ItemsList::PageView& v = list.Pages[kOS];
  // The system's name goes to titleText and not to texts, so texts[0] here is the first parameter,
  // unlike on the component pages.
  v.titleText = col.Literal("OSNameText", "", kName.Align(TextAlign::MiddleCenter)).Size(0, 46).Preferred(0, 46).Get<Text>();
  Pager(k, col, list, kOS);
  Bars(k, col, list, kOS);

  Node right = Region(page, "OSRowsSide", {0.4f, 0}, {1, 1}, 10).Image("ui/panel-small", palette::PanelAlt);
  Node rows = right.Column("OSRows", 0, {24, 24, 12, 12});
  static constexpr std::array<const char*, 5> figures{"os_points", "price", "production_cost", "copies_sold", "earned"};
  // Rows 0 to 9 take their labels from the system's parameter names and rows 10 to 14 from
  // figures: row 10 is "os_points" and row 14 is "earned". Fifteen rows of 32 make 480, which
  // nearly fills the side.
  for (int r = 0; r < 15; ++r) {
    Node line = rows.Child("OSRow" + std::to_string(r)).Size(0, 32).Preferred(0, 32);
    // The key is passed on as a bare pointer with no length, so the entries of OS::nameKeys must
    // be null-terminated, and there must be at least ten of them.
    const char* key = r < 10 ? OS::nameKeys[static_cast<size_t>(r)].data() : figures[static_cast<size_t>(r - 10)];
    // The label takes the left 60% of the line and the value the right 40%; a size of 0 by 0 on
    // stretched anchors means exactly that share.
    Kit::Label(line, "OSLabel" + std::to_string(r), key, kRow.Tint(palette::TextMuted), Case::Capitalised).Anchors({0, 0}, {0.6f, 1}).Size(0, 0);
    v.texts.push_back(
        line.Literal("OSTexts" + std::to_string(r), "", kRow.Bold().Align(TextAlign::MiddleRight)).Anchors({0.6f, 0}, {1, 1}).Size(0, 0).Get<Text>());
  }
}

// The laptop page's columns, as shares of the page, and the picture's place in the middle one.
constexpr float kLaptopMid[2] = {0.36f, 0.68f};
// The margin round a page's side and the padding inside its column. LaptopPicture computes the
// picture's place from these same constants, so the laptop page must be laid out with them and not
// with literal numbers.
constexpr float kMargin = 10, kPad = 14;
// Written out because the picture's place is calculated while building, without reading back a
// laid-out size. It must be kept in step with the page's real size.
constexpr Vec2 kPage{1260, 530};  // the app's body less the tabs
// The width is what the middle column leaves: 0.32 * 1260 = 403.2, less two margins of 10 and two
// paddings of 14, is 355.2.
constexpr Vec2 kPicture{355, 300};
constexpr Vec2 kStage{760, 520};  // the drawing's own area
constexpr std::array<const char*, 5> kViewKeys{"laptop_view_front", "laptop_view_top", "laptop_view_sides", "laptop_view_back",
                                               "laptop_view_box"};

// The drawn laptop with its view buttons along its foot and the zoom and power buttons in its top
// corners; it rests over its place in the middle column and zooms to the page's middle.
void LaptopPicture(Node page, ItemsList& list) {
  // The offset of the picture's centre from the page's centre, y upwards. Across: (0.52 - 0.5) *
  // 1260 = 25.2. Up: 265 - 10 - 14 - 150 = 91. This puts the picture exactly over the empty box
  // that LaptopPage places first in the middle column.
  const Vec2 rest{((kLaptopMid[0] + kLaptopMid[1]) / 2 - 0.5f) * kPage.x, kPage.y / 2 - kMargin - kPad - kPicture.y / 2};
  // Replaces the defaults in the header, so the zoom returns to the place calculated here; the
  // full-screen place is the page's centre.
  list.PreviewRestPosition = rest;
  list.PreviewFullPosition = {0, 0};
  Node frame = page.Child("LaptopsPreviewTransform").At({0.5f, 0.5f}, rest.x, rest.y, kPicture.x, kPicture.y).Image("ui/panel-small", palette::PanelDark);
  list.LaptopsPreviewTransform = frame.rect;
  // Takes the smaller ratio so the whole drawing fits: 355 / 760 is about 0.467 and (300 - 52) /
  // 520 about 0.477, so the width decides. The 52 keeps the foot free for the view buttons.
  const float scale = std::min(kPicture.x / kStage.x, (kPicture.y - 52) / kStage.y);
  // The pivot is at the top centre, so scaling shrinks the stage towards its top edge and the gap
  // of 6 above it stays the same.
  Node stage = frame.Child("LaptopStage").At({0.5f, 1}, 0, -6, kStage.x, kStage.y).Pivot({0.5f, 1});
  stage.rect->scale = {scale, scale};
  design::BuildLaptopParts(stage);
  list.LaptopStage = stage.object;
  // Looks up a part by its path, so it must follow BuildLaptopParts and match the names used
  // there. If the path is not found, ScreenOnImage simply stays unset.
  if (cw::GameObject* screen = stage.object->FindChild("LaptopFrontView/FrontCorpusImage/ScreenImage/ScreenOnImage"))
    list.ScreenOnImage = screen->GetComponent<Image>();

  Node views = frame.Row("PreviewModeButtonsRow", 36, 4).Bottom(36, 8);
  // The button's index is both its place in PreviewModeButtons and the argument of its operation,
  // so kViewKeys must keep the order of the view numbers. Five buttons of 64 with gaps of 4 take
  // 336 of the 355 available.
  for (size_t v = 0; v < kViewKeys.size(); ++v) {
    Node b = views.Child("PreviewModeButtons" + std::to_string(v)).Size(64, 34).Image("ui/panel-small", {1, 1, 1, 0.2f}).Button();
    Kit::Label(b, "PreviewModeLabel" + std::to_string(v), kViewKeys[v], kSmall.Size(14), Case::Capitalised).Stretch(2).Passive();
    b.Calls(&list, "SelectLaptopPreviewMode", {static_cast<int>(v)});
    list.PreviewModeButtons.push_back(b.Get<Image>());
  }
  // Marks the front view as chosen, to agree with LaptopPreviewMode starting at 0.
  list.PreviewModeButtons[0]->color = {1, 1, 1, 0.4f};
  Node zoom = frame.Child("FullScreenButton").At({1, 1}, -8, -8, 40, 40).Pivot({1, 1}).Image("ui/circle", {1, 1, 1, 0.2f}).Button();
  zoom.Child("Icon").Stretch(8).Image("Icons/camera-zoom", palette::TextLight).Passive();
  zoom.Calls(&list, "FullScreenClick");
  list.FullScreenButton = zoom.Get<Image>();
  // Starts red while LaptopOn starts false. The pivot matches the anchored corner, so the 8 and -8
  // are the gaps from the frame's edges.
  Node power = frame.Child("LaptopOnButton").At({0, 1}, 8, -8, 40, 40).Pivot({0, 1}).Image("ui/circle", {1, 0, 0, 1}).Button();
  power.Child("Icon").Stretch(9).Image("Icons/monitor", palette::TextLight).Passive();
  power.Calls(&list, "OnClick");
  list.LaptopOnButton = power.Get<Image>();
}

// The laptop: its rows and lamps, its pager and bars, and the component browser.
void LaptopPage(Kit& k, Node page, ItemsList& list) {
  ItemsList::PageView& v = list.Pages[kLaptop];
  Node left = Region(page, "LaptopRowsSide", {0, 0}, {kLaptopMid[0], 1}, kMargin).Image("ui/panel-small", palette::PanelAlt);
  Node rows = left.Column("LaptopRows", 0, {20, 20, 10, 10});
  v.titleText = rows.Literal("LaptopTitleText", "", kName).Size(0, 46).Preferred(0, 46).Get<Text>();
  for (int r = 0; r < 13; ++r)
    v.texts.push_back(rows.Literal("LaptopTexts" + std::to_string(r), "", kRow.Size(18)).Size(0, 28).Preferred(0, 28).Get<Text>());
  // Labels in the order of LaptopLampFields, since lamp i stands for field i. Changing one order
  // alone would put a lamp beside the wrong name.
  static constexpr std::array<const char*, 4> lamps{"touchscreen", "touch_id", "face_id", "water_resistance"};
  Node lampRow = rows.Child("LaptopLamps").Size(0, 60).Preferred(0, 60).Cells({196, 26}, {8, 4}, 2, TextAlign::MiddleLeft);
  for (size_t i = 0; i < lamps.size(); ++i) {
    Node cell = lampRow.Child("LaptopLamp" + std::to_string(i));
    Node lamp = cell.Child("LaptopSpecialFunction" + std::to_string(i)).At({0, 0.5f}, 10, 0, 18, 18).Image("ui/circle", {1, 0.4f, 0.4f, 1});
    list.LaptopSpecialFunction[i] = lamp.Get<Image>();
    Kit::Label(cell, "LaptopLampLabel" + std::to_string(i), lamps[i], kRow.Size(16).Shrink(10).NoWrap(), Case::Capitalised).Inset(34, 0, 0, 0);
  }

  Node mid = Region(page, "LaptopPictureSide", {kLaptopMid[0], 0}, {kLaptopMid[1], 1}, kMargin).Image("ui/panel-small", palette::PanelAlt);
  // The top padding must stay kPad and the empty box must stay the first child, or the picture
  // calculated in LaptopPicture no longer lies over it.
  Node col = mid.Column("LaptopPictureColumn", 8, {kPad, kPad, kPad, 12});
  // The picture's place; the picture itself lies over the whole page (below), so it can zoom.
  col.Child("LaptopPreview").Size(0, kPicture.y).Preferred(0, kPicture.y).Image("ui/panel-small", palette::PanelDark);
  Pager(k, col, list, kLaptop);
  Bars(k, col, list, kLaptop);

  Node browser = Region(page, "LaptopBrowserSide", {kLaptopMid[1], 0}, {1, 1}, kMargin).Image("ui/panel-small", palette::PanelAlt);
  Node bcol = browser.Column("LaptopBrowserColumn", 8, {14, 14, 14, 12});
  // Five buttons for seven slots: the first five entries of LaptopSlotKinds are processor,
  // graphics card, memory, first disk and system. The second and third disks get no button here;
  // the numbered row below chooses among the three disks.
  static constexpr std::array<const char*, 5> icons =
      keys::Pick(keys::kKindIcons, {keys::kCpu, keys::kGpu, keys::kRAM, keys::kDisk, keys::kOS});
  Node buttons = bcol.Row("LaptopComponentButtonsRow", 72, 8).Preferred(0, 72).Image("ui/panel-small", palette::PanelDark);
  for (size_t i = 0; i < icons.size(); ++i) {
    Node b = buttons.Child("LaptopComponentButtons" + std::to_string(i)).Size(64, 64).Image("ui/panel-small", {1, 1, 1, 0.2f}).Button();
    b.Child("Icon").Stretch(10).Image(icons[i], palette::TextLight).Passive();
    b.Calls(&list, "SelectLaptopComponent", {static_cast<int>(i)});
    list.LaptopComponentButtons[i] = b.Get<Image>();
  }
  Node disks = bcol.Row("LaptopSelectDiskButtons", 48, 8).Preferred(0, 48).Image("ui/panel-small", palette::PanelDark);
  // The row's object is kept as well as its buttons, so the three can be shown or hidden together.
  list.LaptopSelectDiskButtons = disks.object;
  for (int i = 0; i < 3; ++i) {
    Node b = disks.Child("LaptopDiskButtons" + std::to_string(i)).Size(60, 40).Image("ui/panel-small", {1, 1, 1, 0.2f}).Button();
    // The label counts from 1 but the operation takes the index from 0: the button reading "2"
    // calls SelectLaptopDisk with 1.
    b.Literal("Number", std::to_string(i + 1), style::Light.Size(20)).Stretch().Passive();
    b.Calls(&list, "SelectLaptopDisk", {i});
    list.LaptopDiskButtons[static_cast<size_t>(i)] = b.Get<Image>();
  }
  list.ComponentPreviewName = bcol.Literal("ComponentPreviewName", "", kRow.Bold().Size(22)).Size(0, 56).Preferred(0, 56).Get<Text>();
  list.ComponentPreviewDescription =
      bcol.Literal("ComponentPreviewDescription", "", TextStyle{17, palette::Text, TextAlign::UpperLeft, false, 10})
          .Size(0, 196)
          .Preferred(0, 196)
          .Get<Text>();
  Node cost = bcol.Row("ComponentPreviewCost", 30, 4).Preferred(0, 30);
  // Two bars side by side make one cost scale, the first in the good colour and the second in the
  // warning colour. Their order is that of ComponentDetails::fills.
  for (size_t b = 0; b < 2; ++b) {
    ProgressNode bar = k.Progress(cost, "ComponentPreviewTrack" + std::to_string(b), "ComponentPreviewProgressBars" + std::to_string(b),
                                  {150, 22}, "ui/pill", palette::PanelDark, b == 0 ? palette::Good : palette::Warning, 3);
    bar.track.Size(150, 22);
    list.ComponentPreviewProgressBars[b] = bar.image();
  }
  Kit::Label(bcol, "ComponentPreviewCostLabel", "production_cost", kRow.Size(16).Align(TextAlign::MiddleCenter), Case::Capitalised).Size(0, 24).Preferred(0, 24);

  // In full screen the page's texts go behind a cover and the picture grows over them.
  Node hider = page.Child("LaptopCharHider").Stretch().Image("ui/panel-small", palette::Panel).Active(false);
  list.LaptopCharHider = hider.Get<Image>();
  LaptopPicture(page, list);
}

}  // namespace

// Builds the tabs, then the pages, and stores handles in the list as it goes. Call it once per
// list: the row texts and view buttons are appended to vectors, so a second run would leave the
// old entries in front of the new ones.
void BuildCatalogueApp(Kit& k, cw::GameObject* window, ItemsList& list) {
  Node body(window);
  Node tabs = body.Row("CatalogueTabs", 52, 4).Top(52, 8);
  tabs.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  // Eight tabs of 154 with seven gaps of 4 take 1260, the full page width, so another tab would
  // need narrower ones.
  for (int i = 0; i < kPages; ++i) {
    const PageRow& p = kPageRows[static_cast<size_t>(i)];
    ButtonNode tab = k.Button(tabs, std::string(p.word) + "Tab", p.tabKey, Tone::Dark, {154, 48}, Case::Capitalised).Calls(&list, p.open);
    // The label may be absent, hence the check. Long words shrink from 18 down to 12 to stay
    // inside the tab, with 6 of its width kept free.
    if (Text* t = tab.text()) {
      t->fontSize = 18;
      t->bestFit = true;
      t->minSize = 12;
      t->maxSize = 18;
      tab.label.rect->sizeDelta = {-6, 0};
    }
    list.TabButtons[static_cast<size_t>(i)] = tab.Get<Image>();
  }
  for (int i = 0; i < kPages; ++i) {
    const PageRow& p = kPageRows[static_cast<size_t>(i)];
    // The top inset of 66 clears the tab row, which is 52 high and starts 8 down. Only the
    // processor page starts active.
    Node page = body.Child(std::string(p.word) + "Page").Inset(10, 10, 66, 8).Active(i == kCpu);
    list.PageRoots[static_cast<size_t>(i)] = page.object;
    // Relies on the enum placing the six component pages first. A new page that is neither a
    // component nor the system would fall through to LaptopPage.
    if (i < kComponentPages) ComponentPage(k, page, list, i);
    else if (i == kOS) OSPage(k, page, list);
    else LaptopPage(k, page, list);
    NoProducts(page, list, i);
  }
  list.ClickSound = k.Sound(body.object, "CatalogueClickSound", "Sounds/click");
}
