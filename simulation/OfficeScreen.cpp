/*
 * Builds the office screen and its two dialogs, and wires them to the OfficesController. Each
 * helper creates one group of nodes, stores the texts, images and objects that change later in the
 * controller's fields, and binds clicks to controller or camera methods given by name. Most texts
 * start empty, since the layout is fixed here and the contents come from elsewhere.
 * BuildOfficeScreen runs the helpers in turn; the rooms must already be in the controller's lists
 * by then, because the development bar gives each of them its points text.
 */
#include "platform/ui/Build.h"
#include "simulation/CameraMovement.h"
#include "simulation/OfficeModel.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"
#include "store/Keys.h"

namespace cw {

using namespace ui;

namespace {

const TextStyle kLight = TextStyle{20, palette::TextLight, TextAlign::MiddleLeft}.Bold().Shrink(12);
const TextStyle kSmall = TextStyle{17, Rgb(0xFFFFFF, 0.8f), TextAlign::MiddleLeft}.Shrink(11);
const Color kGlass = Rgb(0x17233A, 0.82f);

// The office screen's buttons: an icon on a square dark glass tile.
IconButtonNode GlassButton(const Kit& k, const Node& parent, const std::string& name, const std::string& icon) {
  return k.IconButton(parent, name, icon, kGlass, 48, palette::TextLight, IconTile::Square);
}

// The three selling cells down the left side: the product, what it has earned, its popularity and
// the copies still in stock.
void BuildCells(Kit& k, Node screen, OfficesController& offices) {
  // The height is the sum of the contents: three cells of 122 and two gaps of 12 make 390. Another
  // cell or a taller one needs a new height here.
  Node cells = screen.Child("Cells").At({0, 0.5f}, 16, 12, 300, 390);
  Node column = cells.Column("CellsColumn", 12);
  for (int c = 0; c < 3; ++c) {
    const std::string n = std::to_string(c);
    // The cell's number travels with the click and is also the index of its slots in the
    // controller's arrays, so the two must stay in step.
    Node cell = column.Child("Cell" + n).Height(122).Image("ui/panel", kGlass).Calls(&offices, "OnCellClick", {c});
    cell.Child("Shelf").At({0, 0.5f}, 12, 0, 6, 96).Image("ui/pill", c == 0 ? palette::Good : palette::Accent).Passive();
    Node text = cell.Column("CellText", 2, {28, 14, 10, 10});
    offices.CellNames[static_cast<size_t>(c)] = text.Literal("CellName" + n, "", kLight).Height(30).Get<Text>();
    offices.CellProfits[static_cast<size_t>(c)] =
        text.Literal("CellProfit" + n, "", kLight.Tint(Rgb(0x7CE0A3))).Height(28).Get<Text>();
    offices.CellPopularity[static_cast<size_t>(c)] = text.Literal("CellPopularity" + n, "", kSmall).Height(22).Get<Text>();
    ProgressNode copies = k.Progress(cell, "CopiesBarBackground" + n, "CopiesBar" + n, {240, 10}, "", Rgb(0xFFFFFF, 0.18f),
                                     palette::Warning, 2);
    copies.track.At({0, 0}, 28, 12, 240, 10).Pivot({0, 0});
    offices.CopiesBarBackgrounds[static_cast<size_t>(c)] = copies.track.object;
    offices.CopiesBars[static_cast<size_t>(c)] = copies.image();
    // An object without an image, near the cell's upper right corner; it only marks a place for
    // the controller.
    offices.DailyEarnedGeneratePositions[static_cast<size_t>(c)] = cell.Child("DailyEarned" + n).At({1, 1}, -70, -26, 10, 10).object;
  }
  // Created inactive, so the template itself does not show on the screen.
  Node earned = screen.Literal("DailyEarnedTextTemplate", "", TextStyle{24, palette::TextLight}.Bold()).Size(220, 34).Active(false);
  offices.DailyEarnedTextTemplate = earned.Get<Text>();
}

// The strip of the other offices down the right side: each tile shows that office.
void BuildStrip(Kit& k, Node screen, OfficesController& offices) {
  // Seven tiles of 66 and six gaps of 6 take 498 of the 500 in height, so there is no space for an
  // eighth.
  Node strip = screen.Child("OtherOffices").At({1, 0.5f}, -16, 10, 112, 500);
  Node column = strip.Column("OtherOfficesColumn", 6);
  for (int j = 0; j < 7; ++j) {
    const std::string n = std::to_string(j);
    Node tile = column.Child("OtherOffice" + n).Height(66).Image("ui/panel", kGlass).Calls(&offices, "OtherOfficeClick", {j});
    // Each tile starts with the same CPU icon; the image is kept in the controller so that it can
    // be changed per tile.
    offices.OtherOfficeIcons[static_cast<size_t>(j)] = tile.Child("OtherOfficeIcon" + n).At({0, 1}, 10, -8, 34, 34).Pivot({0, 1})
                                                           .Image(keys::kKindIcons[keys::kCpu], palette::TextLight).Passive().Get<Image>();
    offices.OtherOfficeResearchTexts[static_cast<size_t>(j)] =
        tile.Literal("OtherOfficeResearchText" + n, "0", kSmall.Align(TextAlign::MiddleRight)).At({1, 1}, -8, -12, 56, 26).Pivot({1, 1}).Get<Text>();
    ProgressNode bar = k.Progress(tile, "OtherOfficeProgressBack" + n, "OtherOfficeProgressBar" + n, {92, 8}, "",
                                  Rgb(0xFFFFFF, 0.18f), palette::Good, 1);
    bar.track.At({0.5f, 0}, 0, 12, 92, 8);
    offices.OtherOfficeProgressBars[static_cast<size_t>(j)] = bar.image();
  }
}

// The development bar along the bottom: the office, the project and its progress.
void BuildDevelopment(Kit& k, Node screen, OfficesController& offices) {
  Node dev = screen.Child("DevelopmentGroup").At({0.5f, 0}, 0, 90, 620, 86).Pivot({0.5f, 0}).Image("ui/panel", kGlass);
  // The arrows take up 10 to 178 from the left, so the project text and the bar both start at 186.
  // The text is 300 wide and ends at 486, just where the points text begins: 620 - 14 - 120.
  Node arrows = dev.Row("OfficeArrows", 48, 8).At({0, 0.5f}, 10, 0, 168, 48).Pivot({0, 0.5f}).Align(TextAlign::MiddleLeft);
  // The argument is the step: -1 goes to the previous office and 1 to the next.
  GlassButton(k, arrows, "PreviousOfficeButton", "Icons/arrow-left").Calls(&offices, "SwitchOffice", {-1});
  offices.CurrentOfficeIcon = arrows.Child("CurrentOfficeIcon").Size(44, 44).Image(keys::kKindIcons[keys::kCpu], palette::TextLight).Passive().Get<Image>();
  GlassButton(k, arrows, "NextOfficeButton", "Icons/arrow-right").Calls(&offices, "SwitchOffice", {1});
  offices.CurrentDevelopmentText = dev.Literal("CurrentDevelopmentText", "", kLight).At({0, 1}, 186, -10, 300, 32).Pivot({0, 1}).Get<Text>();
  Node needed = dev.Literal("NeededPointsText", "", kSmall.Align(TextAlign::MiddleRight)).At({1, 1}, -14, -10, 120, 32).Pivot({1, 1});
  ProgressNode bar = k.Progress(dev, "DevelopmentBarBack", "DevelopmentBar", {420, 16}, "", Rgb(0xFFFFFF, 0.18f), palette::Good, 2);
  bar.track.At({0, 0}, 186, 16, 420, 16).Pivot({0, 0});
  offices.DevelopmentBar = bar.image();
  // The one text on this screen is shared by the models of both colour schemes. Rooms added to the
  // lists after this loop would not get it, and null entries are skipped.
  for (auto* list : {&offices.OfficeModels, &offices.DarkOfficeModels})
    for (auto& m : *list)
      if (m) m->NeededPointsText = needed.Get<Text>();
}

// The research points, the information button and the camera's buttons at the lower left.
void BuildTools(const Kit& k, Node screen, OfficesController& offices, CameraMovement* camera) {
  Node tools = screen.Row("OfficeTools", 48, 8).At({0, 0}, 16, 98, 460, 48).Pivot({0, 0}).Align(TextAlign::MiddleLeft);
  Node research = tools.Child("ResearchGroup").Size(150, 48).Image("ui/panel-small", kGlass);
  research.Child("ResearchIcon").At({0, 0.5f}, 10, 0, 30, 30).Pivot({0, 0.5f}).Image("Icons/bulb", palette::Warning).Passive();
  offices.ResearchPointsText = research.Literal("ResearchPointsText", "0", kLight).At({0, 0.5f}, 46, 0, 96, 40).Pivot({0, 0.5f}).Get<Text>();
  GlassButton(k, tools, "OfficeInfoButton", "Icons/info").Calls(&offices, "OpenOfficeInfo");
  // Without a camera control the row ends after the information button. Anything that does not
  // depend on the camera has to be added above this line.
  if (!camera) return;
  // Two different things are kept: the icon's image for the mode button, so that the picture can
  // be swapped, and the whole object for the home button, which starts hidden and has to be
  // switched on.
  camera->CameraModeButton = GlassButton(k, tools, "CameraModeButton", "Icons/camera-off").Calls(camera, "ChangeMode").icon.Get<Image>();
  camera->DefaultPositionButton = GlassButton(k, tools, "DefaultPositionButton", "Icons/home").Calls(camera, "BackButtonClick").Active(false).object;
}

// Over a closed office: when and for how much it opens.
void BuildLocked(Kit& k, Node screen, OfficesController& offices) {
  // The panel and all its contents are built once and stay hidden until OfficeLockedImage is
  // activated.
  Node locked = screen.Child("OfficeLockedImage").At({0.5f, 0.5f}, 0, 0, 520, 290).Image("ui/panel", palette::Panel).Active(false);
  offices.OfficeLockedImage = locked.object;
  Node body = locked.Column("OfficeLockedBody", 8, {24, 24, 22, 22});
  Kit::Label(body, "OfficeLockedTitle", "closed", style::Title, Case::Capitalised).Height(44);
  body.Key("OfficeLockedFrom", "unlock_from", style::Body.Tint(palette::TextMuted)).Height(30);
  Node date = body.Literal("OfficeLockedDate", "", TextStyle{30, palette::Text}.Bold()).Height(40);
  offices.OfficeLockedDate = date.Get<Text>();
  Node price = body.Literal("OfficeLockedPrice", "", TextStyle{30, palette::Text}.Bold()).Height(40);
  // This appends to a list where the date sets a single field, so building the screen again for
  // the same controller would add a second entry.
  offices.OfficeLockedPrices.push_back(price.Get<Text>());
  Node row = body.Row("OfficeLockedButtons", 64);
  k.Button(row, "UnlockOfficeButton", "unlock_office", Tone::Good, {300, 56}).Calls(&offices, "UnlockOfficeClick");
}

// Takes no screen node: both dialogs come from the Kit, not from the office screen's own tree. The
// question's last two arguments name the controller methods for its answers.
void BuildAgreeAndInfo(Kit& k, OfficesController& offices) {
  QuestionNode agree = k.Question("Agree", {600, 270}, "Icons/coin", Tone::Warning, &offices, "Agree", "CloseAgree");
  offices.AgreePanel = agree.panel.object;
  offices.AgreeText = agree.text.Get<Text>();

  DialogNode info = k.Dialog("OfficeInfoPanel", {640, 380}, "Icons/info");
  offices.OfficeInfoPanel = info.panel.object;
  Node column = info.card.Column("OfficeInfoBody", 6, {40, 40, 60, 24});
  column.Key("OfficeInfoTitle", "office_info", style::Title).Height(44);
  // The array's size sets the number of lines, so a longer array in the controller gets more lines
  // without a change here.
  for (size_t i = 0; i < offices.OfficeInfoTexts.size(); ++i)
    offices.OfficeInfoTexts[i] = column.Literal("OfficeInfoText" + std::to_string(i), "", style::Body.Align(TextAlign::MiddleLeft)).Height(36).Get<Text>();
  Node close = column.Row("OfficeInfoButtons", 64);
  k.Button(close, "CloseOfficeInfoButton", "close", Tone::Accent, {220, 56}).Calls(&offices, "CloseOfficeInfo");
}

}  // namespace

void BuildOfficeScreen(Kit& k, OfficesController& offices, GameObject* parent) {
  Node screen = Node::Create(k.scene, "OfficeScreen", parent).Stretch();
  BuildCells(k, screen, offices);
  BuildStrip(k, screen, offices);
  BuildDevelopment(k, screen, offices);
  // The camera control is looked up on the controller's own object and may be null, which
  // BuildTools allows for.
  BuildTools(k, screen, offices, offices.gameObject()->GetComponent<CameraMovement>());
  BuildLocked(k, screen, offices);
  BuildAgreeAndInfo(k, offices);
  offices.ClickSound = k.Sound(screen, "OfficeClickSound", "Sounds/click");
  offices.ErrorSound = k.Sound(screen, "OfficeErrorSound", "Sounds/error");
  offices.BuySound = k.Sound(screen, "BuySound", "Sounds/buy");
}

}  // namespace cw
