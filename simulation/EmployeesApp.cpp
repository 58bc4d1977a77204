// The employees app (app 5): the roster tabs and the candidate list with the employee card, the
// office selector and the paid refresh, the instant search; and the panels the staff open over the
// game (office full, last employee, the skill-up offer).
#include "simulation/EmployeesApp.h"

#include "platform/ui/Build.h"
#include "simulation/Employees.h"
#include "store/Keys.h"

namespace cw {

using namespace ui;

namespace {

const TextStyle kText = style::Body.Align(TextAlign::MiddleLeft);
const TextStyle kName = TextStyle{30, palette::Text, TextAlign::MiddleLeft}.Bold().Shrink(16);
// Indexed like OfficeStringKeys: 0 is the candidate list, 1 to 8 the kinds, 9 the instant search.
// Reordering one array without the other gives a tab the colour of its neighbour.
constexpr std::array<uint32_t, 10> kTabColors{0x2F80ED, 0x3E7CB1, 0x7B4FD6, 0x2A9D8F, 0x27AE60,
                                              0xE67E22, 0x8E6E53, 0x34495E, 0xC0392B, 0xD4A017};

// A 48 by 48 icon button that runs the op named `op` on `target` with fixed arguments. The name is
// a plain string and has to match one the target registers; the compiler cannot catch a
// misspelling. The node is returned so that a caller outside a row can still place it, as the
// instant search does.
Node SmallButton(Node parent, const std::string& name, const std::string& icon, Color tint, Component* target, const std::string& op,
                 std::vector<OpArg> args = {}) {
  Node b = parent.Child(name).Size(48, 48).Image("ui/panel-small", tint).Calls(target, op, std::move(args));
  b.Child("Icon").At({0.5f, 0.5f}, 0, 0, 28, 28).Image(icon, palette::TextLight).Passive();
  return b;
}

// A skill's title and value over its bar.
void SkillRow(Kit& k, Node column, const std::string& name, Handle<Text>& text, Handle<Image>& bar) {
  // The row is 54 high: the title takes the upper 28 and the bar 14, starting 4 above the bottom,
  // which leaves a gap of 8. `text` and `bar` are the caller's own fields and are filled here.
  Node row = column.Child(name).Height(54);
  text = row.Literal(name + "Text", "", kText.Size(20)).At({0, 1}, 0, 0, 420, 28).Pivot({0, 1}).Get<Text>();
  ProgressNode p = k.Progress(row, name + "Track", name + "Bar", {420, 14}, "", palette::PanelAlt, palette::Accent, 2);
  p.track.At({0, 0}, 0, 4, 420, 14).Pivot({0, 0});
  bar = p.image();
}

// Position in TabHighlights and BackgroundColors is the tab index, so the loop has to fill them in
// order. Call this once per Employees: highlights are appended, and a second call would put the
// new ones at 10 to 19, behind those of the old tabs.
void BuildTabs(Kit& k, Node card, Employees& staff) {
  // Ten tabs of 102 and nine gaps of 6 take 1074 of the 1080 available, so a wider tab or an
  // eleventh would not fit.
  Node tabs = card.Row("EmployeeTabs", 50, 6).At({0.5f, 1}, 0, -18, 1080, 50).Pivot({0.5f, 1});
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    const Color c = Rgb(kTabColors[static_cast<size_t>(i)]);
    // The tab's own colour at 0.16 opacity, kept for the app background so that it can match the
    // chosen tab.
    staff.BackgroundColors[static_cast<size_t>(i)] = Rgb(kTabColors[static_cast<size_t>(i)], 0.16f);
    Node tab = tabs.Child("EmployeeTab" + n).Size(102, 50).Image("ui/panel-small", c);
    // The instant search is not a list and has its own op. The other tabs pass their index as the
    // list index, so tab 0 opens the candidates and tab 3 the third kind.
    if (i == 9) tab.Calls(&staff, "OpenInstantSearch");
    else tab.Calls(&staff, "OpenEmployeeList", {i});
    k.Label(tab, "EmployeeTabText" + n, Employees::OfficeStringKeys[static_cast<size_t>(i)],
               TextStyle{15, palette::TextLight}.Bold().Shrink(8).Spacing(0.9f), Case::Capitalised)
        .Inset(4, 4, 2, 8)
        .Passive();
    staff.TabHighlights.push_back(tab.Child("TabHighlight" + n).At({0.5f, 0}, 0, 2, 80, 5).Pivot({0.5f, 0})
                                      .Image("ui/pill", palette::TextLight).Passive().Active(false).Get<Image>());
  }
}

// One card serves the candidates and the eight rosters, so the controls of both uses are created
// together. The texts are built empty; staff keeps the handles to fill them.
void BuildCard(Kit& k, Node card, Employees& staff) {
  Node c = card.Child("EmployeeCard").At({0, 0}, 24, 24, 640, 440).Pivot({0, 0}).Image("ui/panel", palette::Panel);
  staff.EmployeeCard = c.object;
  staff.PortraitImage = c.Child("Portrait").At({0, 1}, 24, -24, 150, 150).Pivot({0, 1}).Image("Portraits/man-0").Passive().Get<Image>();
  // The left padding of 196 clears the portrait, which ends at 174, and the bottom padding of 90
  // clears the buttons, which reach up to 76. The 424 left in width just holds the 420 wide skill
  // bars.
  Node info = c.Column("EmployeeInfo", 2, {196, 20, 20, 90});
  staff.NameText = info.Literal("NameText", "", kName).Height(44).Get<Text>();
  staff.AgeText = info.Literal("AgeText", "", kText.Size(20)).Height(30).Get<Text>();
  staff.GenderText = info.Literal("GenderText", "", kText.Size(20)).Height(30).Get<Text>();
  staff.SalaryText = info.Literal("SalaryText", "", kText.Size(22).Bold().Tint(palette::Good)).Height(34).Get<Text>();
  SkillRow(k, info, "Development", staff.SkillTexts[0], staff.SkillBars[0]);
  SkillRow(k, info, "Research", staff.SkillTexts[1], staff.SkillBars[1]);
  Node nav = c.Row("EmployeeNavigation", 56, 10).At({0, 0}, 20, 20, 300, 56).Pivot({0, 0}).Align(TextAlign::MiddleLeft);
  // The argument is the `up` flag of MoveEmployeeList: false for the left arrow, true for the
  // right one.
  SmallButton(nav, "PreviousEmployeeButton", "Icons/arrow-left", palette::TitleBar, &staff, "MoveEmployeeList", {false});
  staff.CounterText = nav.Literal("CounterText", "", style::Body.Bold()).Size(90, 48).Get<Text>();
  SmallButton(nav, "NextEmployeeButton", "Icons/arrow-right", palette::TitleBar, &staff, "MoveEmployeeList", {true});
  // The hire button, the dismiss button and the two result notices all fill this same 260 by 56
  // area, so showing one means hiding the other three. The notices start hidden.
  Node act = c.Child("EmployeeActions").At({1, 0}, -20, 20, 260, 56).Pivot({1, 0});
  staff.ApproveButton = k.Button(act, "ApproveButton", "hire", Tone::Good, {260, 56}).Calls(&staff, "ApproveEmployee").object;
  staff.RemoveButton = k.Button(act, "RemoveButton", "dismiss", Tone::Bad, {260, 56}).Calls(&staff, "RemoveEmployee").object;
  Node hired = act.Child("ApprovedImage").Stretch().Image("ui/panel-small", Rgb(0x27AE60, 0.18f)).Active(false);
  hired.Key("ApprovedText", "hired", style::Body.Bold().Tint(palette::Good)).Stretch();
  staff.ApprovedImage = hired.object;
  Node gone = act.Child("RemovedImage").Stretch().Image("ui/panel-small", Rgb(0xEB5757, 0.18f)).Active(false);
  gone.Key("RemovedText", "dismissed", style::Body.Bold().Tint(palette::Bad)).Stretch();
  staff.RemovedImage = gone.object;
}

void BuildSelector(Kit& k, Node card, Employees& staff) {
  Node sel = card.Child("OfficeSelector").At({1, 0}, -24, 24, 400, 440).Pivot({1, 0}).Image("ui/panel", palette::Panel);
  staff.OfficeSelector = sel.object;
  Node col = sel.Column("OfficeSelectorBody", 10, {20, 20, 18, 18});
  col.Key("HireIntoText", "hire_into", style::Body.Bold()).Height(34);
  // Eight squares of 80 in four columns with gaps of 8 need 344 by 168, which fits the 360 wide
  // column and the height of 176.
  Node grid = col.Child("OfficeSelectorGrid").Height(176).Grid("OfficeSelectorButtons", {80, 80}, {8, 8}, 4);
  for (int i = 0; i < 8; ++i) {
    // The op takes list indexes, where 0 is the candidate list, so offices count from 1. The icons
    // and highlights count from 0: the button that sends office 3 uses index 2 in both.
    Node b = grid.Child("SearchOffice" + std::to_string(i + 1)).Image("ui/panel-small", palette::TitleBar)
                 .Calls(&staff, "SelectSearchOffice", {i + 1});
    staff.SelectorHighlights.push_back(
        b.Child("Highlight").Stretch().Image("ui/panel-small", Rgb(0x2F80ED)).Passive().Active(false).Get<Image>());
    b.Child("Icon").At({0.5f, 0.5f}, 0, 0, 46, 46).Image(keys::kKindIcons[static_cast<size_t>(i)], palette::TextLight).Passive();
  }
  Node cap = col.Child("SelectorCapacity").Height(40);
  cap.Child("PeopleIcon").At({0.5f, 0.5f}, -50, 0, 32, 32).Image("Icons/people", palette::TitleBar).Passive();
  staff.SelectorCapacityText = cap.Literal("SelectorCapacityText", "", style::Body.Bold()).At({0.5f, 0.5f}, 20, 0, 110, 36).Get<Text>();
  Node refresh = col.Row("UpdateListRow", 64);
  // Opens the confirmation instead of refreshing at once, because a refresh costs money; the
  // refresh op itself is bound to that question in BuildStaffPanels.
  staff.UpdateListButton = k.Button(refresh, "UpdateListButton", "refresh_list", Tone::Accent, {300, 56}).Calls(&staff, "OpenUpdateList").object;
}

// The panel lies over the area of both the employee card and the office selector, so it must not
// be shown together with them. It starts hidden.
void BuildInstant(Kit& k, Node card, Employees& staff) {
  Node p = card.Child("InstantSearchPanel").Inset(24, 24, 86, 24).Image("ui/panel", palette::Panel).Active(false);
  staff.InstantSearchPanel = p.object;
  staff.InstantPortraitImage = p.Child("InstantPortrait").At({0, 1}, 24, -24, 150, 150).Pivot({0, 1}).Image("Portraits/man-0").Passive().Get<Image>();
  Node who = p.Column("InstantWho", 2, {196, 440, 24, 300});
  staff.InstantNameText = who.Literal("InstantNameText", "", kName).Height(44).Get<Text>();
  staff.InstantGenderText = who.Literal("InstantGenderText", "", kText.Size(20)).Height(30).Get<Text>();
  // The three characteristics, each with its − and + buttons.
  Node traits = p.Column("InstantTraits", 10, {24, 440, 200, 20});
  const char* names[3] = {"InstantAge", "InstantDevelopment", "InstantResearch"};
  // `id` is the index into InstantSearchValues: 0 age, 1 development, 2 research. Both ops receive
  // it, so reordering the names alone would leave the arrows changing a different value from the
  // one labelled.
  for (int id = 0; id < 3; ++id) {
    Node row = traits.Child(names[id]).Height(58);
    SmallButton(row, std::string(names[id]) + "Down", "Icons/arrow-left", palette::TitleBar, &staff, "DownInstantSearchCharacteristic", {id})
        .At({0, 0.5f}, 0, 0, 48, 48).Pivot({0, 0.5f});
    SmallButton(row, std::string(names[id]) + "Up", "Icons/arrow-right", palette::TitleBar, &staff, "UpInstantSearchCharacteristic", {id})
        .At({1, 0.5f}, 0, 0, 48, 48).Pivot({1, 0.5f});
    // 60 on each side keeps the value off the 48 wide arrows. The row is 608 wide, so 488 remains,
    // enough for the 440 wide bar.
    Node mid = row.Child("Value").Inset(60, 60, 0, 0);
    // Age is a plain number without a bar. The skill arrays have no entry for it, hence the shift
    // by one: research, id 2, goes to index 1.
    if (id == 0) {
      staff.InstantAgeText = mid.Literal("InstantAgeText", "", style::Body.Bold()).Stretch().Get<Text>();
    } else {
      const auto s = static_cast<size_t>(id - 1);
      staff.InstantSkillTexts[s] = mid.Literal(std::string(names[id]) + "Text", "", style::Body.Size(19)).At({0.5f, 1}, 0, 0, 440, 30).Pivot({0.5f, 1}).Get<Text>();
      ProgressNode bar = k.Progress(mid, std::string(names[id]) + "Track", std::string(names[id]) + "Bar", {440, 12}, "",
                                    palette::PanelAlt, palette::Accent, 2);
      bar.track.At({0.5f, 0}, 0, 4, 440, 12).Pivot({0.5f, 0});
      staff.InstantSkillBars[s] = bar.image();
    }
  }
  // Starts at 640, just right of the traits column, which ends at 632 of the panel's 1072.
  Node deal = p.Column("InstantDeal", 8, {640, 24, 24, 24});
  Node office = deal.Child("InstantOffice").Height(56);
  staff.InstantOfficeText = office.Literal("InstantOfficeText", "", kText.Bold()).Inset(0, 60, 0, 0).Get<Text>();
  SmallButton(office, "InstantOfficeButton", "Icons/arrow-right", palette::TitleBar, &staff, "OnInstantOfficeChanged")
      .At({1, 0.5f}, 0, 0, 48, 48).Pivot({1, 0.5f});
  staff.InstantCapacityText = deal.Literal("InstantCapacityText", "", kText).Height(34).Get<Text>();
  staff.InstantSalaryText = deal.Literal("InstantSalaryText", "", kText.Bold().Tint(palette::Good)).Height(40).Get<Text>();
  staff.InstantPriceText = deal.Literal("InstantPriceText", "", TextStyle{34, palette::Text, TextAlign::MiddleLeft}.Bold()).Height(50).Get<Text>();
  Node hire = deal.Row("InstantHireRow", 64).Align(TextAlign::MiddleLeft);
  k.Button(hire, "EmployInstantlyButton", "hire", Tone::Good, {260, 56}).Calls(&staff, "EmployInstantly");
}

// These are made through the kit and not under the app's card, since they appear over the game and
// must not depend on the app's window being open.
void BuildStaffPanels(Kit& k, Employees& staff) {
  staff.FullOfficePanel = k.Message({"FullOfficePanel", "Icons/people", Tone::Warning, "office_full", "close", {560, 280}}, &staff, "ClosePanels").panel.object;
  staff.LastEmployeePanel =
      k.Message({"LastEmployeePanel", "Icons/people", Tone::Warning, "last_employee", "close", {560, 260}}, &staff, "ClosePanels").panel.object;
  // Accepting runs the paid refresh, declining only closes the panel. The question's text is kept
  // as a handle because the price in it has to be set at run time.
  QuestionNode update = k.Question("UpdateList", {560, 260}, "Icons/hourglass", Tone::Accent, &staff, "UpdateEmployeesSearchList", "ClosePanels");
  staff.UpdateListPanel = update.panel.object;
  staff.UpdateListPriceText = update.text.Get<Text>();

  DialogNode skill = k.Dialog("SkillUpgradePanel", {640, 420}, "Icons/trophy", Tone::Good);
  staff.SkillUpgradePanel = skill.panel.object;
  // The top padding of 56 equals the close button's 44 plus its margin of 12, so the body begins
  // right below it.
  Node col = skill.card.Column("SkillUpgradeBody", 8, {40, 40, 56, 24});
  col.Key("SkillUpgradeText", "skill_up", style::Body.Size(21)).Height(56);
  Node who = col.Child("SkillUpgradeWho").Height(48);
  // The processor icon is a placeholder; the handle is kept so that the icon can follow the office
  // of the offer.
  staff.SkillUpgradeOfficeIcon = who.Child("SkillUpgradeOfficeIcon").At({0, 0.5f}, 0, 0, 40, 40).Pivot({0, 0.5f}).Image(keys::kKindIcons[keys::kCpu], palette::TitleBar).Passive().Get<Image>();
  staff.SkillUpgradeName = who.Literal("SkillUpgradeName", "", kName.Size(26)).Inset(52, 0, 0, 0).Get<Text>();
  SkillRow(k, col, "SkillUpgradeDevelopment", staff.SkillUpgradeTexts[0], staff.SkillUpgradeBars[0]);
  SkillRow(k, col, "SkillUpgradeResearch", staff.SkillUpgradeTexts[1], staff.SkillUpgradeBars[1]);
  Node buttons = col.Row("SkillUpgradeButtons", 60, 16);
  // The argument is the word used in the employee's store keys, as listed in kSlotFields, and not
  // the label key: the development button sends Manufacturing, the research button Learning. Index
  // 0 is development, as in the texts and bars.
  staff.SkillUpgradeButtons[0] = k.Button(buttons, "UpgradeManufacturingButton", "development", Tone::Accent, {230, 56}, Case::Capitalised)
                                     .Calls(&staff, "UpgradeSkill", {"Manufacturing"})
                                     .object;
  staff.SkillUpgradeButtons[1] = k.Button(buttons, "UpgradeLearningButton", "researching", Tone::Accent, {230, 56}, Case::Capitalised)
                                     .Calls(&staff, "UpgradeSkill", {"Learning"})
                                     .object;
  Node later = skill.card.Child("SkillUpgradeClose").At({1, 1}, -12, -12, 44, 44).Pivot({1, 1}).Image("ui/circle", palette::PanelAlt)
                   .Calls(&staff, "CloseSkillUpgrade");
  later.Child("Cross").At({0.5f, 0.5f}, 0, 0, 20, 20).Image("ui/cross", palette::TextMuted).Passive();
}

}  // namespace

// Sets the handles through which staff reaches its controls, so it has to run before code that
// uses them. The layout is in fixed units: across the 1120 wide card the employee card takes 24 to
// 664 and the selector 696 to 1096, so widening either means moving the other.
void BuildEmployeesApp(Kit& k, Employees& staff, GameObject* body) {
  Node card = Node(body).Child("EmployeesCard").At({0.5f, 0.5f}, 0, 0, 1120, 580);
  staff.AppBackground = card.Child("AppBackground").Inset(12, 12, 76, 12).Image("ui/panel", staff.BackgroundColors[0]).Passive().Get<Image>();
  BuildTabs(k, card, staff);
  Node head = card.Child("EmployeesHead").At({0.5f, 1}, 0, -80, 1080, 40).Pivot({0.5f, 1});
  staff.TitleText = head.Literal("TitleText", "", TextStyle{26, palette::Text, TextAlign::MiddleLeft}.Bold()).At({0, 0.5f}, 24, 0, 600, 40).Pivot({0, 0.5f}).Get<Text>();
  staff.BalanceText = head.Literal("EmployeesBalanceText", "", TextStyle{24, palette::Good, TextAlign::MiddleRight}.Bold()).At({1, 0.5f}, -70, 0, 360, 40).Pivot({1, 0.5f}).Get<Text>();
  BuildCard(k, card, staff);
  BuildSelector(k, card, staff);
  BuildInstant(k, card, staff);
  BuildStaffPanels(k, staff);
  staff.ErrorSound = k.Sound(card, "EmployeesErrorSound", "Sounds/error");
  staff.ApproveSound = k.Sound(card, "ApproveSound", "Sounds/approve");
  staff.RemoveSound = k.Sound(card, "RemoveSound", "Sounds/remove");
  staff.ClickSound = k.Sound(card, "EmployeesClickSound", "Sounds/click");
}

}  // namespace cw
