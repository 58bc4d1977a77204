#include "shell/AppsDesktop.h"

#include <utility>

#include "shell/AppWindow.h"
#include "shell/AppsController.h"
#include "shell/MusicController.h"

namespace shell {

using namespace cw::ui;

namespace {
constexpr float kTaskbar = 76;
constexpr int kColumns = 7;

void BuildSlots(Node desktop, AppsController& apps) {
  // Left of the widgets' column and above the taskbar, from the top left corner.
  Node grid = desktop.Child("Apps").Anchors({0, 0}, {1, 1}).Pivot({0, 1}).Size(-420, -kTaskbar).Group();
  grid.Cells({116, 128}, {4, 6}, kColumns, TextAlign::UpperLeft);
  grid.Get<GridLayoutGroup>()->padding = {20, 0, 22, 0};
  for (int s = 0; s < apps::kSlots; ++s) {
    const std::string n = std::to_string(s);
    Node cell = grid.Child("AppSlot" + n);
    Node bg = cell.Child("AppBgIcons" + n).At({0.5f, 1}, 0, -8, 84, 84).Image(apps::Icon(0), Rgb(0xFFFFFF, 0)).Calls(&apps, "OpenApp", {s});
    Node fill = bg.Child("AppFilledIcons" + n).Stretch().Image(apps::Icon(0)).Fill(FillMethod::Vertical, 1).Passive();
    Node title = bg.Literal("AppTitles" + n, "", TextStyle{15, palette::TextLight}.Shrink(10)).At({0.5f, 0}, 0, -6, 122, 36).Pivot({0.5f, 1});
    apps.AppBgIcons[static_cast<size_t>(s)] = bg.Get<Image>();
    apps.AppFilledIcons[static_cast<size_t>(s)] = fill.Get<Image>();
    apps.AppTitles[static_cast<size_t>(s)] = title.Get<Text>();
    bg.Active(false);
  }
  // The load animation: the icons vanish, then rise into place.
  auto* animator = desktop.object->AddComponent<Animator>();
  auto* group = grid.Get<CanvasGroup>();
  auto* rect = grid.rect;
  animator->AddState("Idle");
  animator->AddState("InactiveApps", 0, [group](float) { group->alpha = 0; });
  animator->AddState(
      "Load", 0.5f,
      [group, rect](float t) {
        group->alpha = t;
        rect->anchoredPosition.y = -30 * (1 - t);
      },
      "Idle");
  animator->AddTransition("", "InactiveApps", "InactiveApps");
  animator->AddTransition("", "Load", "Load");
  apps.OSAnimator = animator;
}

// The taskbar: its round buttons from the left (the assistant's goes first), the clock on the right.
void BuildTaskbar(Kit& k, Node desktop, AppsController& apps) {
  Node bar = desktop.Child("Taskbar").Bottom(kTaskbar).Image("", Rgb(0x141D30));
  Node buttons = bar.FitRow("TaskbarButtons", 56, 4).At({0, 0.5f}, 32, 0, 0, 56);
  k.IconButton(buttons, "ClosePCButton", "Icons/office", palette::DesktopLight, 56).Calls(&apps, "ClosePC");
  Node clock = bar.Literal("TimeText", "", TextStyle{24, palette::TextLight, TextAlign::MiddleRight}.Bold()).At({1, 0.5f}, -24, 0, 110, 40);
  apps.TimeText = clock.Get<Text>();
}

// The office view's bar: the way to the computer and the five fast-access buttons, whose apps
// come back to the office view.
void BuildFastAccess(Kit& k, Node office, AppsController& apps) {
  Node bar = office.Child("OfficeBar").Bottom(kTaskbar).Image("", Rgb(0x0B1220, 0.72f));
  ButtonNode pc = k.Button(bar, "LoadOSButton", "computer", Tone::Accent, {200, 56}).Calls(&apps, "LoadOS");
  pc.At({0, 0.5f}, 20, 0, 200, 56);
  pc.Child("Icon").At({0, 0.5f}, 10, 0, 40, 40).Image("Icons/monitor", palette::TextLight).Passive();
  pc.label.Inset(58, 6, 0, 0);

  // The five fast-access buttons, centred a little right of the middle, clear of the computer's button.
  Node fast = bar.FitRow("FastAccessBar", 68, 8).At({0.5f, 0.5f}, 30, 0, 0, 68);
  for (int i = 0; i < apps::kFastAccess; ++i) {
    const std::string n = std::to_string(i);
    Node b = fast.Child("FastAccessApp" + n).Size(160, 68).Image("ui/panel-small", Rgb(0xFFFFFF, 0.10f)).Calls(&apps, "OpenFastAccessApp", {i});
    Node icon = b.Child("FastAccessAppIcons" + n).At({0, 0.5f}, 8, 0, 42, 42).Image(apps::Icon(1)).Passive();
    Node name = b.Literal("FastAccessAppNames" + n, "", TextStyle{14, palette::TextLight, TextAlign::MiddleLeft}.Shrink(9)).Inset(56, 6, 3, 3);
    apps.FastAccessAppIcons[static_cast<size_t>(i)] = icon.Get<Image>();
    apps.FastAccessAppNames[static_cast<size_t>(i)] = name.Get<Text>();

    // The drop-down that edits this button, above it while the bar is edited.
    DropdownNode d = k.Dropdown(b, "FastAccessDropdowns" + n, "Caption", "Arrow", {150, 40});
    d.At({0.5f, 1}, 0, 8, 150, 40).Pivot({0.5f, 0});
    ApplyStyle(*d.caption.Get<Text>(), TextStyle{15, palette::Text, TextAlign::MiddleLeft}.Shrink(9).NoWrap());
    d.dropdown()->visibleItems = 8;
    d.dropdown()->itemHeight = 34;
    d.Changes(&apps, "OnFastAccessDropdownValueChanged", {i});
    apps.FastAccessDropdowns[static_cast<size_t>(i)] = d.dropdown();
    d.Active(false);
  }
  // The edit button just right of the bar, wherever the bar's width puts its end.
  k.IconButton(fast, "FastAccessSettingsButton", "Icons/edit", palette::DesktopLight, 46)
      .Calls(&apps, "OpenFastAccessSettings")
      .At({1, 0.5f}, 15, 0, 46, 46)
      .Pivot({0, 0.5f})
      .IgnoreLayout();
  // The edit mode's own buttons sit above the drop-downs' row.
  Node editing = bar.FitRow("FastAccessEditButtons", 50, 10).At({0.5f, 1}, 0, 124, 0, 50).Pivot({0.5f, 0});
  k.Button(editing, "FastAccessApplyButton", "fast_access_apply", Tone::Good, {160, 50}).Calls(&apps, "ApplyFastAccessSettings");
  k.Button(editing, "FastAccessRevertButton", "fast_access_revert", Tone::Bad, {160, 50}).Calls(&apps, "RevertFastAccessSettings");
  apps.FastAccessEditButtons = editing.object;
  editing.Active(false);

  // At the bar's right end, the shortcuts to the factories and the marketing, whose apps come
  // back here too.
  Node shortcuts = bar.Row("OfficeShortcuts", 52, 6).At({1, 0.5f}, -12, 0, 110, 52);
  const std::pair<const char*, const char*> kShortcuts[] = {{"FactoriesButton", "OpenFactories"}, {"MarketingButton", "OpenMarketing"}};
  constexpr int kApps[] = {8, 9};
  for (int i = 0; i < 2; ++i) {
    Node b = shortcuts.Child(kShortcuts[i].first).Size(52, 52).Image("ui/panel-small", Rgb(0xFFFFFF, 0.10f)).Calls(&apps, kShortcuts[i].second);
    b.Child("Icon").At({0.5f, 0.5f}, 0, 0, 40, 40).Image(apps::Icon(kApps[i])).Passive();
  }
}

}  // namespace

cw::GameObject* BuildAppsDesktop(Kit& k, AppsController& apps) {
  // The office view: the 3D rooms show through it; its bar turns the computer on and holds the
  // fast-access buttons.
  Node office(k.scene.CreateObject("Object3D", k.canvas, false));
  office.Inset(0, 0, kTopBarHeight, 0);
  BuildFastAccess(k, office, apps);
  apps.Object3D = office.object;

  Node desktop(k.scene.CreateObject("pcMenuPanel", k.canvas));
  desktop.Inset(0, 0, kTopBarHeight, 0);
  apps.pcMenuPanel = desktop.object;
  BuildSlots(desktop, apps);
  BuildTaskbar(k, desktop, apps);

  // Above the music's now-playing banner, which would cover it while a song is announced.
  IconButtonNode gem = k.IconButton(desktop, "GemButton", "Icons/gem", palette::Warning, 64).Calls(&apps, "GemClick");
  gem.At({1, 0}, -24, MusicController::kBannerLift + MusicController::kBannerHeight + 12, 64, 64);
  apps.GemButton = gem.object;
  gem.Active(false);

  apps.LoadedSound = k.Sound(desktop, "LoadedSound", "Sounds/loaded");
  apps.DeleteSound = k.Sound(desktop, "DeleteSound", "Sounds/delete");
  return desktop.object;
}

}  // namespace shell
