#pragma once
// The desktop shell: the 20 apps by id, the two backgrounds (the office view `Object3D` and the
// desktop `pcMenuPanel`), opening and closing apps behind the black fade, the 28 desktop slots,
// the app store's rows, the fast-access bar, the gem button and the desktop clock.
//
// Adding an app: its builder makes its window with AppWindow (shell/AppWindow.h), which names the
// panel after the app's panel field, registers it here with its open hook and adds the close
// control; shell/MainScene.cpp calls the builder in one line.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Ui.h"
#include "rewards/GemButtonHost.h"
#include "simulation/Pause.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class AppItem;

namespace apps {
constexpr int kCount = 20;
constexpr int kSlots = 28;
constexpr int kFastAccess = 5;
// The app's key: its texts are "app." + key, "app_desc." + key and "app_info." + key, and the
// analytics event names the app by it.
constexpr std::array<const char*, kCount> kKeys{
    "app_store",  "creation",     "research", "console", "news",     "employees",    "upgrades",
    "catalogue",  "factories",    "marketing", "customization", "shop", "quests",   "rating",
    "sandbox",    "statistics",   "achievements", "info",  "music",    "os_designer"};
// The scene object (and field) that holds each app's panel.
constexpr std::array<const char*, kCount> kPanels{
    "AppMarketPanel",    "CreationManagerPanel", "ResearchPanel",    "WallpearsGalleryPanel", "NewsPanel",
    "EmployeesPanel",    "UpgradesPanel",        "ItemListPanel",    "DeveloperUtilePanel",   "MarketingPanel",
    "MenuThemesPanel",   "ShopPanel",            "DailyQuestsPanel", "TopCompaniesPanel",     "SandboxPanel",
    "StatisticPanel",    "AchievementsPanel",    "InfoAppPanel",     "MusicPanel",            "OSApp"};
constexpr std::array<int, kFastAccess> kFastAccessDefaults{1, 2, 5, 6, 7};
// The icon sprite of an app.
inline std::string Icon(int id) { return std::string("Apps/") + kKeys[static_cast<size_t>(id)]; }
inline bool Valid(int id) { return id >= 0 && id < kCount; }
}  // namespace apps

class AppsController : public cw::Component, public GemButtonHost, public sim::TransitionLink {
  CW_COMPONENT(AppsController)
 public:
  cw::Handle<StateStore> store;
  cw::Link<sim::Pause> timeController;

  cw::Handle<cw::ui::Animator> OSAnimator;
  cw::Handle<cw::GameObject> GemButton;
  cw::Handle<cw::ui::Text> TimeText;
  bool returnToMainmenu = false;
  bool skip = false;
  std::array<cw::Handle<cw::ui::Text>, apps::kFastAccess> FastAccessAppNames{};
  std::array<cw::Handle<cw::ui::Image>, apps::kFastAccess> FastAccessAppIcons{};
  std::array<cw::Handle<cw::ui::Dropdown>, apps::kFastAccess> FastAccessDropdowns{};
  std::array<int, apps::kFastAccess> FastAccessAppIDs = apps::kFastAccessDefaults;
  cw::Handle<cw::GameObject> FastAccessEditButtons;  // apply and revert, shown while the bar is edited
  cw::Handle<cw::GameObject> Object3D;
  cw::Handle<cw::AudioListener> cameraListener;
  cw::Handle<cw::AudioSource> LoadedSound, ClickSound, DeleteSound;
  bool osLoaded = false;
  cw::Handle<cw::ui::Image> LoadingImage;
  cw::Handle<cw::GameObject> pcMenuPanel;
  cw::Handle<cw::ui::Image> BlackTransitionHider;
  // Per app, by id: the panel (see apps::kPanels), the open hook, the texts and the store row.
  std::array<cw::Handle<cw::GameObject>, apps::kCount> AppPanels{};
  std::array<std::function<void()>, apps::kCount> OpenHooks{};
  std::array<std::string, apps::kCount> AppNames{};
  std::array<std::string, apps::kCount> AppDescriptions{};
  std::array<cw::Handle<AppItem>, apps::kCount> appItems{};
  // Per desktop slot.
  std::array<cw::Handle<cw::ui::Image>, apps::kSlots> AppBgIcons{};
  std::array<cw::Handle<cw::ui::Image>, apps::kSlots> AppFilledIcons{};
  std::array<cw::Handle<cw::ui::Text>, apps::kSlots> AppTitles{};
  bool stop_panel = false;  // an app the bar opened holds the clock's pause under this name
  static constexpr const char* kFastAccessPause = "FastAccessApp";

  // Registers app `id`'s panel and its open hook (called before the fade starts; for app 19 right
  // after it has started).
  void AddApp(int id, cw::GameObject* panel, std::function<void()> openHook = {});

  // --- apps ----------------------------------------------------------------------------------------
  void OpenTargetApp(int id, bool b);
  // A desktop icon: opens the app on slot `id`.
  void OpenApp(int id);
  void OpenAppPanel(cw::GameObject* g);
  void CloseApp(cw::GameObject* g) override;
  void OpenFactories() { OpenTargetApp(8, true); }
  void OpenMarketing() { OpenTargetApp(9, true); }
  void LoadOS();
  void ClosePC();
  // Brings the office view forward from wherever the player is: an open app closes as its close
  // button would, or the desktop goes away. Used when the next step is chosen in the office.
  void ShowOfficeView();
  // The app on desktop slot `slot`, or -1 for an empty slot (a stored id outside 0..19 included).
  int AppOnSlot(int slot) const;
  void UpdateApps();
  void Download(int id);
  void DeleteApp(int id);

  // --- fast-access bar ------------------------------------------------------------------------------
  void UpdateFastAccessPanel();
  void OpenFastAccessSettings();
  void RevertFastAccessSettings();
  void ApplyFastAccessSettings();
  void OnFastAccessDropdownValueChanged(int i);
  void OpenFastAccessApp(int i);

  void UpdateGemButton() override;
  void GemClick();

  // --- black fades ----------------------------------------------------------------------------------
  void StartBlackTransition(cw::GameObject* target) override;
  void OutBlackTransition(cw::GameObject* target) override;
  void ChangeWithBlackTransition(cw::GameObject* a, cw::GameObject* b) override;
  cw::Routine BlackTransition(cw::Handle<cw::GameObject> target);
  cw::Routine BlackOutTransition(cw::Handle<cw::GameObject> target);
  cw::Routine ChangingBlackTransition(cw::Handle<cw::GameObject> a, cw::Handle<cw::GameObject> b);
  void Skip() { skip = true; }
  void ScaleOut(cw::GameObject* target);
  cw::Routine LateInactivate(cw::Handle<cw::GameObject> g, float delay);
  cw::Routine UpdateTime();

  static void RegisterOps(cw::OpRegistrar<AppsController>& r);
  static void RegisterFields(cw::FieldRegistrar<AppsController>& r);
  void Awake() override;
  void Start() override;

 private:
  enum class FadeKind { Show, Hide, Change };
  cw::Routine Fade(FadeKind kind, cw::Handle<cw::GameObject> a, cw::Handle<cw::GameObject> b);
  cw::Routine DownloadingAnimation(int id, int slot);
  cw::Routine CheckOSAnimatorActive();
  cw::Routine ScaleOutTransition(cw::Handle<cw::ui::RectTransform> target);
  cw::Routine SoundOff();
  void Analytics(const std::string& name, const std::string& param = "", const std::string& value = "");
  int FastAccessId(int i) const;
  void PlayClick();
  cw::RoutineHandle pendingInactivate_;
};

// One row of the app store.
class AppItem : public cw::Component {
  CW_COMPONENT(AppItem)
 public:
  cw::Handle<AppsController> appsController;
  int id = 0;
  cw::Handle<cw::ui::Text> TitleText, DescriptionText;
  cw::Handle<cw::ui::Image> Icon;
  cw::Handle<cw::GameObject> DownloadButton, DeleteButton;
  cw::Handle<cw::ui::Image> ProgressBar;
  cw::Handle<StateStore> store;
  bool installing = false;  // its installation's fill is running: neither button shows

  void Download();
  void Delete();
  // Shows the texts and the button that fits the app's state.
  void Refresh();
  static void RegisterOps(cw::OpRegistrar<AppItem>& r) {
    r.Add("Download", &AppItem::Download);
    r.Add("Delete", &AppItem::Delete);
  }
  static void RegisterFields(cw::FieldRegistrar<AppItem>& r);
  void Start() override { Refresh(); }
};
