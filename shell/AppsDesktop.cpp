#include "shell/AppsDesktop.h"

#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "shell/AppWindow.h"
#include "shell/PanelParts.h"
#include "shell/AppsController.h"
#include "store/TextLanguage.h"

namespace shell {

using namespace cw::ui;

namespace {
constexpr float kTaskbar = 76;
constexpr int kColumns = 7;

// A round taskbar button with an icon.
Node RoundButton(Node parent, const std::string& name, const std::string& icon, Color color, cw::Component* target,
                 const std::string& op, std::vector<cw::OpArg> args = {}) {
  Node b = parent.Child(name).Image("ui/circle", color).Button();
  Decor(b.Child("Icon").Stretch(12).Image(icon, palette::TextLight));
  BindClick(b.Get<Button>(), target, op, std::move(args));
  return b;
}

void BuildSlots(Node desktop, AppsController* apps) {
  Node grid = desktop.Child("Apps");
  grid.Anchors({0, 0}, {1, 1}).Pivot({0, 1});
  grid.rect->anchoredPosition = {0, 0};
  grid.rect->sizeDelta = {-420, -kTaskbar};
  grid.rect->anchorMin = {0, 0};
  grid.rect->anchoredPosition = {0, 0};
  grid.Group();
  auto* g = grid.Add<GridLayoutGroup>();
  g->cellSize = {116, 128};
  g->spacing = {4, 6};
  g->padding = {20, 0, 22, 0};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = kColumns;
  for (int s = 0; s < apps::kSlots; ++s) {
    const std::string n = std::to_string(s);
    Node cell = grid.Child("AppSlot" + n);
    Node bg = cell.Child("AppBgIcons" + n).At({0.5f, 1}, 0, -8, 84, 84).Image(apps::Icon(0), Rgb(0xFFFFFF, 0)).Button();
    BindClick(bg.Get<Button>(), apps, "OpenApp", {s});
    Node fill = bg.Child("AppFilledIcons" + n).Stretch().Image(apps::Icon(0)).Fill(FillMethod::Vertical, 1);
    Decor(fill);
    Node title = bg.Child("AppTitles" + n).At({0.5f, 0}, 0, -6, 122, 36).Pivot({0.5f, 1});
    title.Label("", 15, palette::TextLight).BestFit(10, 15);
    apps->AppBgIcons[static_cast<size_t>(s)] = bg.Get<Image>();
    apps->AppFilledIcons[static_cast<size_t>(s)] = fill.Get<Image>();
    apps->AppTitles[static_cast<size_t>(s)] = title.Get<Text>();
    bg.object->SetActive(false);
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
  apps->OSAnimator = animator;
}

void BuildTaskbar(Node desktop, AppsController* apps) {
  Node bar = desktop.Child("Taskbar").Bottom(kTaskbar).Image("", Rgb(0x141D30));
  Node office = RoundButton(bar, "ClosePCButton", "Icons/office", palette::DesktopLight, apps, "ClosePC");
  office.At({0, 0.5f}, 92, 0, 56, 56);
  Node clock = bar.Child("TimeText").At({1, 0.5f}, -24, 0, 110, 40).Pivot({1, 0.5f});
  clock.Label("", 24, palette::TextLight, TextAlign::MiddleRight).Bold();
  apps->TimeText = clock.Get<Text>();
}

// The office view's bar: the way to the computer and the five fast-access buttons, whose apps
// come back to the office view.
void BuildFastAccess(Node office, AppsController* apps) {
  Node bar = office.Child("OfficeBar").Bottom(kTaskbar).Image("", Rgb(0x0B1220, 0.72f));
  Node pc = bar.Child("LoadOSButton").At({0, 0.5f}, 20, 0, 200, 56).Pivot({0, 0.5f}).Image("ui/panel-small", palette::Accent).Button();
  Decor(pc.Child("Icon").At({0, 0.5f}, 10, 0, 40, 40).Pivot({0, 0.5f}).Image("Icons/monitor", palette::TextLight));
  Node pcLabel = pc.Child("Label").Stretch();
  pcLabel.rect->sizeDelta = {-64, 0};
  pcLabel.rect->anchoredPosition = {26, 0};
  Keyed(pcLabel, "computer", 20, palette::TextLight).Bold();
  BindClick(pc.Get<Button>(), apps, "LoadOS");

  // The five fast-access buttons, centred.
  Node fast = bar.Child("FastAccessBar").At({0.5f, 0.5f}, 30, 0, 5 * 168 - 8, 68).Horizontal(8);
  for (int i = 0; i < apps::kFastAccess; ++i) {
    const std::string n = std::to_string(i);
    Node b = fast.Child("FastAccessApp" + n).Size(160, 68).Image("ui/panel-small", Rgb(0xFFFFFF, 0.10f)).Button();
    BindClick(b.Get<Button>(), apps, "OpenFastAccessApp", {i});
    Node icon = b.Child("FastAccessAppIcons" + n).At({0, 0.5f}, 8, 0, 42, 42).Pivot({0, 0.5f});
    icon.Image(apps::Icon(1));
    Decor(icon);
    Node name = b.Child("FastAccessAppNames" + n).Anchors({0, 0}, {1, 1}).Pivot({0, 0.5f});
    name.rect->sizeDelta = {-62, -6};
    name.rect->anchoredPosition = {56, 0};
    name.rect->anchorMax = {1, 1};
    name.Label("", 14, palette::TextLight, TextAlign::MiddleLeft).BestFit(9, 14);
    apps->FastAccessAppIcons[static_cast<size_t>(i)] = icon.Get<Image>();
    apps->FastAccessAppNames[static_cast<size_t>(i)] = name.Get<Text>();

    // The drop-down that edits this button, above it while the bar is edited.
    Node d = b.Child("FastAccessDropdowns" + n).At({0.5f, 1}, 0, 8, 150, 40).Pivot({0.5f, 0}).Image("ui/panel-small", palette::Panel);
    auto* drop = d.Add<Dropdown>();
    Node caption = d.Child("Caption").Stretch(6);
    caption.Label("", 14, palette::Text).BestFit(9, 14);
    drop->captionText = caption.Get<Text>();
    drop->visibleItems = 8;
    drop->itemHeight = 34;
    cw::Handle<AppsController> owner = apps;
    drop->onValueChanged.AddListener([owner, i](int) {
      if (owner) owner->OnFastAccessDropdownValueChanged(i);
    });
    apps->FastAccessDropdowns[static_cast<size_t>(i)] = drop;
    d.object->SetActive(false);
  }
  Node edit = RoundButton(bar, "FastAccessSettingsButton", "Icons/edit", palette::DesktopLight, apps, "OpenFastAccessSettings");
  edit.At({0.5f, 0.5f}, 30 + 5 * 84 + 34, 0, 46, 46);
  Node editing = bar.Child("FastAccessEditButtons").At({0.5f, 1}, 0, 64, 330, 50).Pivot({0.5f, 0}).Horizontal(10);
  for (auto [name, key, op, color] : {std::tuple{"FastAccessApplyButton", "fast_access_apply", "ApplyFastAccessSettings", palette::Good},
                                       std::tuple{"FastAccessRevertButton", "fast_access_revert", "RevertFastAccessSettings", palette::Bad}}) {
    Node b = editing.Child(name).Size(160, 50).Image("ui/panel-small", color).Button();
    Keyed(b.Child("Label").Stretch(6), key, 18, palette::TextLight).Bold();
    BindClick(b.Get<Button>(), apps, op);
  }
  // The edit mode's own buttons sit above the drop-downs' row.
  editing.rect->anchoredPosition = {0, 124};
  apps->FastAccessEditButtons = editing.object;
  editing.object->SetActive(false);
}

}  // namespace

cw::GameObject* BuildAppsDesktop(cw::Scene& s, cw::GameObject* canvas, AppsController* apps) {
  // The office view: the 3D rooms show through it; its bar turns the computer on and holds the
  // fast-access buttons.
  Node office(s.CreateObject("Object3D", canvas, false));
  office.Stretch();
  office.rect->sizeDelta = {0, -kTopBarHeight};
  office.rect->anchoredPosition = {0, -kTopBarHeight / 2};
  BuildFastAccess(office, apps);
  apps->Object3D = office.object;

  Node desktop(s.CreateObject("pcMenuPanel", canvas));
  desktop.Stretch();
  desktop.rect->sizeDelta = {0, -kTopBarHeight};
  desktop.rect->anchoredPosition = {0, -kTopBarHeight / 2};
  apps->pcMenuPanel = desktop.object;
  BuildSlots(desktop, apps);
  BuildTaskbar(desktop, apps);

  Node gem = desktop.Child("GemButton").At({1, 0}, -24, kTaskbar + 16, 64, 64).Pivot({1, 0}).Image("ui/circle", palette::Warning).Button();
  Decor(gem.Child("Icon").Stretch(12).Image("Icons/gem", palette::TextLight));
  BindClick(gem.Get<Button>(), apps, "GemClick");
  apps->GemButton = gem.object;
  gem.object->SetActive(false);

  auto sound = [&](const char* name, const char* clip) {
    auto* a = s.CreateObject(name, desktop.object)->AddComponent<cw::AudioSource>();
    a->clip = clip;
    return a;
  };
  apps->LoadedSound = sound("LoadedSound", "Sounds/loaded");
  apps->DeleteSound = sound("DeleteSound", "Sounds/delete");
  return desktop.object;
}

}  // namespace shell
