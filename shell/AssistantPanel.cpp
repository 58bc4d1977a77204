/*
 * Builds the assistant's interface under the desktop and hands the parts that change later to
 * `VirtualHelper` as pointers or handles. Control comes back the same way: buttons, switches and
 * the question field call the helper's ops by name, so renaming an op means changing its string
 * here. `BuildAssistant` sets the slide positions first, because the panel and the save button are
 * placed from them, then adds the head and the chat and calls `BuildDashboard` for the rest of the
 * panel. The desktop must already have its taskbar, since the assistant's button goes into a row
 * looked up by path.
 */
#include "shell/AssistantPanel.h"

#include <array>

#include "platform/ui/PanelToggle.h"
#include "shell/AppWindow.h"
#include "shell/VirtualHelper.h"
#include "store/Keys.h"

namespace shell {

using namespace cw::ui;

namespace {
// Matches the taskbar height in AppsDesktop.cpp, which keeps its own constant; change both
// together, or the panel will overlap the bar or float away from it.
constexpr float kTaskbar = 76;
constexpr float kWidth = 460, kHeight = 560;
// The order is the channel index: entry c labels `NotificationsToggle[c]` and `SoundToggles[c]`.
constexpr std::array<const char*, 4> kChannelKeys{"notify_projects", "notify_staff", "notify_research", "notify_news"};

// A switch: a rounded track with a pill that shows while it is on; a change calls `op`.
Toggle* Switch(Node parent, const std::string& name, float w, float h, VirtualHelper& helper, const std::string& op) {
  // The pill is the toggle's `graphic`, so the toggle itself shows and hides it. It is passive,
  // which leaves the press to the track that carries the toggle.
  ToggleNode t{parent.Child(name)};
  t.Size(w, h).Image("ui/panel-small", Rgb(0xC9D1DE));
  auto* toggle = t.Add<Toggle>();
  toggle->graphic = t.Child("Checkmark").Stretch(4).Image("ui/panel-small", palette::Good).Passive().Get<Image>();
  return t.Toggles(&helper, op).toggle();
}

// A ring with a value in it: the ring's colour and fill tell the state.
Node Ring(Node row, const std::string& name, float x) {
  // Two discs are stacked: a full pale one behind and the coloured one in front. With the front
  // filled to 0.25, the pale disc shows through the other three quarters. Only the front image is
  // returned, so callers recolour and refill that one.
  Node back = row.Child(name + "Back").At({0, 0.5f}, x, 0, 26, 26).Image("ui/circle", Rgb(0xE3E8F0)).Passive();
  return back.Child(name).Stretch().Image("ui/circle", palette::Good).Fill(FillMethod::Radial360, 1).Passive();
}

// Fills the helper's per-office arrays, where one index i means the same product kind in each of
// them, in `keys::kKindIcons` and in the argument of `TrendingPriceClick`.
void BuildDashboard(Kit& k, Node panel, VirtualHelper& helper) {
  Node board = panel.Child("Dashboard").Inset(12, 12, 150, 40).Vertical(2);
  Node heads = board.Child("DashboardHeads").Size(0, 24);
  // The x values must follow the rows built below. Development and prices use 120 and 380 in both
  // places, while the staff heading at 205 stands between its ring at 175 and its figure at 222.
  // Moving a column means changing both.
  const std::array<std::pair<const char*, float>, 4> columns{{{"assistant_development", 120}, {"assistant_staff", 205},
                                                              {"assistant_research", 290}, {"assistant_prices", 380}}};
  for (auto [key, x] : columns) k.Label(heads, key, key, TextStyle{13, palette::TextMuted}).At({0, 0.5f}, x, 0, 90, 22);
  for (size_t i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    // Odd and even rows take different shades, so neighbouring offices stay apart to the eye.
    Node row = board.Child("Office" + n).Size(0, 33).Image("ui/panel-small", i % 2 ? palette::Panel : palette::PanelAlt).Passive();
    row.Child("OfficeIcon").At({0, 0.5f}, 32, 0, 26, 26).Image(keys::kKindIcons[i], palette::TitleBar).Passive();
    Node dev = Ring(row, "DevelopmentCircles" + n, 120);
    // Inset by 6 on each side, the icon is 14 across inside the 26 wide ring, so the ring's fill
    // stays visible around it.
    Node devIcon = dev.Child("DevelopmentIcons" + n).Stretch(6).Image("ui/circle", palette::Good).Passive();
    helper.DevelopmentCircles[i] = dev.Get<Image>();
    helper.DevelopmentIcons[i] = devIcon.Get<Image>();
    helper.EmployeesCircles[i] = Ring(row, "EmployeesCircles" + n, 175).Get<Image>();
    const TextStyle figure = TextStyle{15, palette::Text}.Bold();
    helper.EmployeesTexts[i] = row.Literal("EmployeesTexts" + n, "", figure).At({0, 0.5f}, 222, 0, 56, 26).Get<Text>();
    helper.ResearchCircles[i] = Ring(row, "ResearchCircles" + n, 265).Get<Image>();
    helper.ResearchTexts[i] = row.Literal("ResearchTexts" + n, "", figure).At({0, 0.5f}, 306, 0, 40, 26).Get<Text>();
    Node price = row.Child("TrendingPriceButton" + n).At({0, 0.5f}, 380, 0, 60, 26).Image("ui/panel-small", palette::Accent)
                     .Calls(&helper, "TrendingPriceClick", {static_cast<int>(i)});
    price.Child("Icon").Stretch(4).Image("Icons/coin", palette::TextLight).Passive().Get<Image>()->preserveAspect = true;
    // The helper also gets the icon name itself, under the same index as the row.
    helper.OfficeSprites[i] = keys::kKindIcons[i];
  }
  helper.NewsText = board.Literal("NewsText", "", TextStyle{16, palette::Accent, TextAlign::MiddleLeft}.Bold()).Size(0, 26).Get<Text>();

  // The four notification channels, each with its sound.
  Node grid = board.Child("Notifications").Size(0, 64);
  auto* g = grid.Add<GridLayoutGroup>();
  // Two cells and the gap between them make 214 + 8 + 214 = 436, the panel's width of 460 less the
  // board's 12 on each side. Two rows make 30 + 4 + 30 = 64, the height given to the grid.
  g->cellSize = {214, 30};
  g->spacing = {8, 4};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  for (size_t c = 0; c < 4; ++c) {
    Node cell = grid.Child("Channel" + std::to_string(c)).Horizontal(6);
    k.Label(cell, "Label", kChannelKeys[c], TextStyle{13, palette::Text, TextAlign::MiddleLeft}).Size(110, 30);
    // Both switches of a channel name the same op, and no channel index is passed with it here.
    helper.NotificationsToggle[c] = Switch(cell, "NotificationsToggle" + std::to_string(c), 44, 26, helper, "NotificationToggle");
    cell.Child("SoundIcon").Size(20, 26).Image("Icons/sound", palette::TextMuted).Passive().Get<Image>()->preserveAspect = true;
    helper.SoundToggles[c] = Switch(cell, "SoundToggles" + std::to_string(c), 30, 26, helper, "NotificationToggle");
  }

  // Begins 178 below the panel's top, while the question field ends at 156, so the head with its
  // on/off switch and the chat stay reachable while this covers the office rows.
  Node disabled = panel.Child("DisabledPanel").Inset(8, 8, 178, 8).Image("ui/panel-small", Rgb(0xE3E8F0, 0.96f));
  k.Label(disabled, "DisabledText", "assistant_off", TextStyle{22, palette::TextMuted}.Bold()).Stretch(30);
  helper.DisabledPanel = disabled.object;

  // The price a product kind sells at; a tap anywhere on it closes it.
  Node popup = panel.Child("TrendingPricePanel").At({0.5f, 0.5f}, 0, -60, 360, 170).Image("ui/panel", palette::Panel);
  // The popup carries its own `PanelToggle` and is also the button that calls it, so closing needs
  // no op of the helper.
  popup.Calls(popup.Add<PanelToggle>(), "Close");
  k.Label(popup, "Title", "assistant_prices", TextStyle{18, palette::TextMuted}.Bold()).Top(40, 10);
  // The CPU icon is only the starting picture; the helper holds the image and can set another
  // kind's.
  Node icon = popup.Child("TrendingPriceIcon").At({0.5f, 0.5f}, -120, -10, 56, 56).Image(keys::kKindIcons[keys::kCpu], palette::Accent).Passive();
  Node text = popup.Literal("TrendingPriceText", "", TextStyle{24, palette::Text}.Bold().Shrink(12)).At({0.5f, 0.5f}, 40, -10, 240, 50);
  helper.TrendingPricePanel = popup.object;
  helper.TrendingPriceIcon = icon.Get<Image>();
  helper.TrendingPriceText = text.Get<Text>();
  popup.Active(false);
}

// Starts hidden. The dot hangs at the top middle of its parent, moved sideways by x; at -16, 0 and
// 16, dots 14 wide leave gaps of 2, so all three can show at once.
cw::GameObject* Ping(Node parent, const std::string& name, float x, Color color) {
  return parent.Child(name).At({0.5f, 1}, x, -2, 14, 14).Image("ui/circle", color).Passive().Active(false).object;
}
}  // namespace

void BuildAssistant(Kit& k, cw::GameObject* desktopObject, VirtualHelper& helper) {
  Node desktop(desktopObject);
  // With the pivot at the panel's bottom middle, entry 0 (x 242) puts its left edge at 12, and
  // entry 1 (x -250) puts its right edge at -20, fully off the desktop. Entries 2 and 3 are for
  // the save button: x 512 is 40 beyond the open panel's right edge at 472, and x 40 is its place
  // while the panel is closed.
  helper.TargetPositions = {Vec2{kWidth / 2 + 12, kTaskbar + 8}, Vec2{-kWidth / 2 - 20, kTaskbar + 8},
                            Vec2{kWidth + 52, kTaskbar + 44}, Vec2{40, kTaskbar + 44}};
  Node panel = desktop.Child("AssistantPanel").At({0, 0}, helper.TargetPositions[1].x, kTaskbar + 8, kWidth, kHeight);
  panel.Pivot({0.5f, 0}).Image("ui/panel", palette::Panel);
  helper.AssistantPanel = panel.rect;
  panel.Active(false);  // closed until the assistant's button opens it
  Node head = panel.Child("AssistantHead").Top(50).Image("ui/panel-small", palette::TitleBar);
  k.Label(head, "Title", "assistant", TextStyle{22, palette::TextLight, TextAlign::MiddleLeft}.Bold()).At({0, 0.5f}, 20, 0, 250, 40);
  Node menuIcon = head.Child("MainMenuIcon").At({0, 0.5f}, 375, 0, 30, 30).Image("Icons/bulb", Rgb(0xFFFFFF, 0.7f)).Passive();
  helper.MainMenuIconTransform = menuIcon.rect;
  Node onOff = head.Child("HelperSwitch").At({1, 0.5f}, -16, 0, 64, 30).Horizontal();
  helper.HelperToggle = Switch(onOff, "HelperToggle", 64, 30, helper, "EnableHelper");

  // The chat: the answer above the question field, each 12 in from the panel's sides.
  Node bubble = panel.Child("AnswerBubble").Top(54, 58).Width(-24).Image("ui/panel-small", Rgb(0xDCEBFF));
  helper.AnswerText = bubble.Literal("AnswerText", "", TextStyle{18, palette::Text, TextAlign::MiddleLeft}.Shrink(10)).Stretch(8).Get<Text>();
  // The answer bubble spans 58 to 112 from the panel's top and this field 118 to 156, so a taller
  // bubble would need the field moved down.
  Node input = panel.Child("inputField").Top(38, 118).Width(-24).Image("ui/panel-small", palette::PanelAlt);
  auto* field = input.Add<InputField>();
  field->characterLimit = 60;
  field->textComponent = input.Literal("Text", "", TextStyle{17, palette::Text, TextAlign::MiddleLeft}).Stretch(8).Get<Text>();
  field->placeholder = k.Label(input, "Placeholder", "assistant_hint", TextStyle{17, palette::TextMuted, TextAlign::MiddleLeft}).Stretch(8).Get<Text>();
  // The op runs when editing ends, not on each typed character.
  input.EndsEdit(&helper, "ApplyMessage");
  helper.inputField = field;
  BuildDashboard(k, panel, helper);

  // The taskbar's assistant button (first of its buttons) with its three pings, and the
  // save-and-leave button that moves out beside the open panel.
  Node taskbarButtons(desktopObject->FindChild("Taskbar/TaskbarButtons"));
  IconButtonNode button = k.IconButton(taskbarButtons, "AssistantButton", "Icons/assistant", palette::Accent, 56).Calls(&helper, "OnAssistantButtonClick");
  // The row already holds the button that closes the computer, and a new child joins at the end;
  // index 0 makes the layout place this one leftmost.
  button.object->SetSiblingIndex(0);
  helper.ButtonTransform = button.rect;
  helper.CreationPing = Ping(button, "CreationPing", -16, palette::Warning);
  helper.EmployeesPing = Ping(button, "EmployeesPing", 0, palette::Bad);
  helper.ResearchPing = Ping(button, "ResearchPing", 16, palette::Good);

  IconButtonNode save = k.IconButton(desktop, "SaveButton", "Icons/exit", palette::TitleBar, 56).Calls(&helper, "AskMainMenu");
  // Starts at entry 3, the closed position, to agree with the panel, which starts at entry 1.
  save.At({0, 0}, helper.TargetPositions[3].x, helper.TargetPositions[3].y, 56, 56);
  helper.SaveButtonTransform = save.rect;

  helper.BubbleSound = k.Sound(panel, "BubbleSound", "Sounds/bubble");
  helper.ErrorSound = k.Sound(panel, "AssistantErrorSound", "Sounds/error");
  helper.ClickSound = k.Sound(panel, "AssistantClickSound", "Sounds/click");
}

}  // namespace shell
