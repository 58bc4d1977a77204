/*
 * Runs the desktop shell: which panel is shown, which apps are installed and on which slot, and
 * what the fast-access bar opens. Installed flags, slots and bar choices are kept in StateStore,
 * and the update methods bring the icons in line after a change. Opening and closing go through
 * Fade, which hides one object and shows another while the screen is black. returnToMainmenu
 * carries the way back from opening to closing, and stop_panel the pause that closing must
 * release. Start has to load the app names before it fills the icons, dropdowns and rows.
 */
#include "shell/AppsController.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/InfoApp.h"
#include "store/LanguageController.h"

namespace {
// An empty handle is skipped, so callers can pass optional scene objects without a check.
void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class C>
void ShowOf(const cw::Handle<C>& c, bool on) {
  // Switches the component's whole object, not just the component.
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void AppsController::RegisterFields(cw::FieldRegistrar<AppsController>& r) {
  r.Own("timeController", &AppsController::timeController);
  r.Add("OSAnimator", &AppsController::OSAnimator);
  r.Add("GemButton", &AppsController::GemButton);
  r.Add("TimeText", &AppsController::TimeText);
  r.Add("FastAccessAppNames", &AppsController::FastAccessAppNames);
  r.Add("FastAccessAppIcons", &AppsController::FastAccessAppIcons);
  r.Add("FastAccessDropdowns", &AppsController::FastAccessDropdowns);
  r.Add("FastAccessEditButtons", &AppsController::FastAccessEditButtons);
  r.Add("Object3D", &AppsController::Object3D);
  r.Add("LoadedSound", &AppsController::LoadedSound);
  r.Add("ClickSound", &AppsController::ClickSound);
  r.Add("DeleteSound", &AppsController::DeleteSound);
  r.Add("LoadingImage", &AppsController::LoadingImage);
  r.Add("pcMenuPanel", &AppsController::pcMenuPanel);
  r.Add("BlackTransitionHider", &AppsController::BlackTransitionHider);
  r.Add("AppPanels", &AppsController::AppPanels);
  r.Add("appItems", &AppsController::appItems);
  r.Add("AppBgIcons", &AppsController::AppBgIcons);
  r.Add("AppFilledIcons", &AppsController::AppFilledIcons);
  r.Add("AppTitles", &AppsController::AppTitles);
}

// Buttons reach these methods by the strings, as a window's close button does with "CloseApp", so
// a renamed entry must be renamed at its callers too.
void AppsController::RegisterOps(cw::OpRegistrar<AppsController>& r) {
  r.Add("OpenTargetApp", &AppsController::OpenTargetApp);
  r.Add("OpenApp", &AppsController::OpenApp);
  r.Add("OpenAppPanel", &AppsController::OpenAppPanel);
  r.Add("CloseApp", &AppsController::CloseApp);
  r.Add("OpenFactories", &AppsController::OpenFactories);
  r.Add("OpenMarketing", &AppsController::OpenMarketing);
  r.Add("LoadOS", &AppsController::LoadOS);
  r.Add("ClosePC", &AppsController::ClosePC);
  r.Add("ShowOfficeView", &AppsController::ShowOfficeView);
  r.Add("UpdateApps", &AppsController::UpdateApps);
  r.Add("Download", &AppsController::Download);
  r.Add("DeleteApp", &AppsController::DeleteApp);
  r.Add("UpdateFastAccessPanel", &AppsController::UpdateFastAccessPanel);
  r.Add("OpenFastAccessSettings", &AppsController::OpenFastAccessSettings);
  r.Add("RevertFastAccessSettings", &AppsController::RevertFastAccessSettings);
  r.Add("ApplyFastAccessSettings", &AppsController::ApplyFastAccessSettings);
  r.Add("OnFastAccessDropdownValueChanged", &AppsController::OnFastAccessDropdownValueChanged);
  r.Add("OpenFastAccessApp", &AppsController::OpenFastAccessApp);
  r.Add("UpdateGemButton", &AppsController::UpdateGemButton);
  r.Add("GemClick", &AppsController::GemClick);
  r.Add("StartBlackTransition", &AppsController::StartBlackTransition);
  r.Add("OutBlackTransition", &AppsController::OutBlackTransition);
  r.Add("ChangeWithBlackTransition", &AppsController::ChangeWithBlackTransition);
  r.Add("Skip", &AppsController::Skip);
  r.Add("ScaleOut", &AppsController::ScaleOut);
}

// A second call for the same id replaces both the panel and the hook. An app without a hook keeps
// an empty function, which OpenTargetApp tests before calling.
void AppsController::AddApp(int id, cw::GameObject* panel, std::function<void()> openHook) {
  if (!apps::Valid(id)) {
    cw::Log::Error("An app id must be 0 to 19, not " + std::to_string(id));
    return;
  }
  AppPanels[static_cast<size_t>(id)] = panel;
  OpenHooks[static_cast<size_t>(id)] = std::move(openHook);
}

void AppsController::Awake() {
  ShowOf(LoadingImage, true);
  // A store assigned before Awake is kept; the shared instance is only the fallback.
  if (!store) store = StateStore::instance;
  StartCoroutine(UpdateTime());
}

void AppsController::Start() {
  auto* info = gameObject()->GetComponent<InfoApp>();
  // Cleared first because the loop appends in id order: each description's index must equal its
  // app id.
  if (info) info->AppDescriptions.clear();
  for (int i = 0; i < apps::kCount; ++i) {
    const std::string key = apps::kKeys[static_cast<size_t>(i)];
    AppNames[static_cast<size_t>(i)] = LanguageController::GetString("app." + key);
    AppDescriptions[static_cast<size_t>(i)] = LanguageController::GetString("app_desc." + key);
    if (info) info->AppDescriptions.push_back(LanguageController::GetString("app_info." + key));
  }
  if (info) {
    info->AppNames.assign(AppNames.begin(), AppNames.end());
    info->Initialize();
  }
  if (store) {
    // The app store is put on slot 0 and marked installed at each start, since the other apps are
    // installed through it. DeleteApp refuses id 0 for the same reason.
    store->SetInt(keys::Indexed("AppInstalled", 0), 1);
    store->SetInt(keys::Indexed("App", 0), 0);
  }
  StartCoroutine(BlackOutTransition(LoadingImage ? LoadingImage->gameObject() : nullptr));
  // The fade started above plays the click sound, and the listener is off for the half second that
  // follows.
  StartCoroutine(SoundOff());
  // Stored ids are taken as they are; FastAccessId replaces an invalid one when it is used.
  for (int i = 0; i < apps::kFastAccess; ++i)
    FastAccessAppIDs[static_cast<size_t>(i)] =
        store ? store->GetInt(keys::Indexed("FastAccess", i), apps::kFastAccessDefaults[static_cast<size_t>(i)])
              : apps::kFastAccessDefaults[static_cast<size_t>(i)];
  for (auto& d : FastAccessDropdowns) {
    if (!d) continue;
    d->options.clear();
    // Options are added in id order, so a dropdown's value is the app id itself. The settings
    // methods rely on this and do no mapping; sorting or filtering the options would select the
    // wrong apps.
    for (int id = 0; id < apps::kCount; ++id) d->options.push_back({AppNames[static_cast<size_t>(id)], apps::Icon(id)});
    d->RefreshShownValue();
  }
  UpdateApps();
  UpdateFastAccessPanel();
  UpdateGemButton();
  // The rows are right before the store is first opened.
  for (auto& row : appItems)
    if (row) row->Refresh();
}

void AppsController::PlayClick() {
  if (ClickSound) ClickSound->Play();
}

void AppsController::Analytics(const std::string& name, const std::string& param, const std::string& value) {
  if (auto& a = runtime().services().analytics) a->Event(name, param, value);
}

// --- apps --------------------------------------------------------------------------------------------

void AppsController::OpenTargetApp(int id, bool b) {
  if (!apps::Valid(id)) {
    cw::Log::Error("There is no app " + std::to_string(id) + " to open");
    return;
  }
  const auto i = static_cast<size_t>(id);
  // Despite its name, true makes CloseApp bring back the office view Object3D, and false the
  // desktop pcMenuPanel.
  returnToMainmenu = b;
  Analytics("game_app_opened", "game_app_key", apps::kKeys[i]);
  constexpr int kOSDesigner = 19;
  // The hook runs ahead of the fade, so an app can fill its panel before the swap shows it.
  if (id != kOSDesigner && OpenHooks[i]) OpenHooks[i]();
  StartCoroutine(ChangingBlackTransition(pcMenuPanel, AppPanels[i]));
  if (id == kOSDesigner && OpenHooks[i]) OpenHooks[i]();
  // The fade only hides the desktop, so the office view is switched off separately. At speed 1 the
  // screen is black after 1 / 2.5 = 0.4 s, so 0.5 s falls after the swap. The handle is kept for
  // CloseApp to cancel the wait.
  pendingInactivate_ = StartCoroutine(LateInactivate(Object3D, 0.5f));
}

void AppsController::OpenApp(int id) {
  const int app = store ? store->GetInt(keys::Indexed("App", id), 0) : 0;
  // A slot that holds no valid app opens nothing (the desktop hides such slots).
  if (!apps::Valid(app)) return;
  // False means that an app opened from a desktop icon closes back to the desktop.
  OpenTargetApp(app, false);
}

// Opens a panel directly, without an id: no hook runs and no event is sent. Closing it leads to
// the office view.
void AppsController::OpenAppPanel(cw::GameObject* g) {
  returnToMainmenu = true;
  StartCoroutine(ChangingBlackTransition(pcMenuPanel, g));
  pendingInactivate_ = StartCoroutine(LateInactivate(Object3D, 0.5f));
}

void AppsController::CloseApp(cw::GameObject* g) {
  // The office view must not be switched off after it has come back.
  pendingInactivate_.Stop();
  // An app the bar opened paused the clock: it resumes whichever way the app closes (another app
  // opened meanwhile from the desktop must not leave the game paused).
  if (stop_panel) {
    // The pause is released under the same name OpenFastAccessApp held it with; a different name
    // would not match that hold.
    if (timeController) timeController->ReleasePause(kFastAccessPause);
    stop_panel = false;
  }
  // The flag is read before it is reset. An app opened through OpenMarketing set it to true, so
  // Object3D comes back; after the reset, a close with no new opening leads to the desktop.
  StartCoroutine(ChangingBlackTransition(g, returnToMainmenu ? Object3D : pcMenuPanel));
  returnToMainmenu = false;
}

void AppsController::LoadOS() {
  // The start animation plays once per controller and not in training. Training leaves osLoaded
  // false, so the first visit after it still gets the animation.
  const bool first = !osLoaded && !(store && store->training);
  if (first) osLoaded = true;
  ChangeWithBlackTransition(Object3D.get(), pcMenuPanel.get());
  if (first) StartCoroutine(CheckOSAnimatorActive());
}

void AppsController::ClosePC() { ChangeWithBlackTransition(pcMenuPanel.get(), Object3D.get()); }

void AppsController::ShowOfficeView() {
  for (auto& panel : AppPanels)
    if (panel && panel->activeSelf()) {
      // Set before CloseApp, which would otherwise bring back the desktop for an app opened from
      // there. Only the first active panel is closed, and with none open the desktop is closed if
      // it shows.
      returnToMainmenu = true;
      CloseApp(panel.get());
      return;
    }
  if (pcMenuPanel && pcMenuPanel->activeInHierarchy()) ClosePC();
}

cw::Routine AppsController::CheckOSAnimatorActive() {
  // LoadOS starts this together with the fade, and the desktop only becomes active at the swap, so
  // the triggers wait for it frame by frame. Without a desktop panel the routine ends.
  while (!pcMenuPanel || !pcMenuPanel->activeInHierarchy()) {
    if (!pcMenuPanel) co_return;
    co_await cw::NextFrame;
  }
  if (OSAnimator) OSAnimator->SetTrigger("InactiveApps");
  co_await cw::NextFrame;
  const int speed = store ? store->Get(keys::AnimSpeed, 1) : 1;
  // The pause shrinks with the speed: 0.5 s at speed 1, 0.25 s at speed 2. The test also keeps a
  // speed of 0 from dividing.
  if (speed > 0) co_await cw::WaitSeconds(0.5f / static_cast<float>(speed));
  if (OSAnimator) OSAnimator->SetTrigger("Load");
}

int AppsController::AppOnSlot(int slot) const {
  // A missing entry reads as -1, because 0 is a real app.
  const int id = store ? store->GetInt(keys::Indexed("App", slot), -1) : -1;
  return apps::Valid(id) ? id : -1;
}

// Repaints all slots from the store. The backgrounds are switched off first and come back only for
// slots that hold an app; an empty slot keeps its old title and sprites. App 3 takes its tint from
// the store, both in its row and on the desktop.
void AppsController::UpdateApps() {
  const cw::ui::Color tint = store ? store->Get(keys::DevUtileColor) : cw::ui::Color{};
  if (appItems[3] && appItems[3]->Icon) appItems[3]->Icon->color = tint;
  for (auto& bg : AppBgIcons) ShowOf(bg, false);
  for (int s = 0; s < apps::kSlots; ++s) {
    const auto si = static_cast<size_t>(s);
    const int id = AppOnSlot(s);
    if (id >= 0) {
      ShowOf(AppBgIcons[si], true);
      if (AppBgIcons[si]) AppBgIcons[si]->sprite = apps::Icon(id);
      if (AppFilledIcons[si]) AppFilledIcons[si]->sprite = apps::Icon(id);
      if (AppTitles[si]) AppTitles[si]->text = AppNames[static_cast<size_t>(id)];
    }
    // Runs for empty slots too, so a slot that app 3 has left does not keep its tint.
    if (AppFilledIcons[si]) AppFilledIcons[si]->color = id == 3 ? tint : cw::ui::Color{};
  }
}

void AppsController::Download(int id) {
  if (!store || !apps::Valid(id)) return;
  // An installed app keeps its one slot.
  if (store->GetInt(keys::Indexed("AppInstalled", id), 0) == 1) return;
  PlayClick();
  int slot = 0;
  while (slot < apps::kSlots && AppOnSlot(slot) >= 0) ++slot;
  // The slot is found before anything is stored, so a full desktop leaves the app uninstalled.
  if (slot >= apps::kSlots) {
    cw::Log::Error("No free desktop slot for app " + std::to_string(id));
    return;
  }
  // The installation is recorded before the animation starts; the fill is only for show, and the
  // result does not depend on it finishing.
  store->SetInt(keys::Indexed("App", slot), id);
  store->SetInt(keys::Indexed("AppInstalled", id), 1);
  UpdateApps();
  StartCoroutine(DownloadingAnimation(id, slot));
}

cw::Routine AppsController::DownloadingAnimation(int id, int slot) {
  // This raw pointer is used only before the first wait. After the loop the row is looked up
  // again, since it may be gone by then.
  AppItem* row = appItems[static_cast<size_t>(id)].get();
  cw::Handle<cw::ui::Image> bar = row ? row->ProgressBar : cw::Handle<cw::ui::Image>{};
  cw::Handle<cw::ui::Image> icon = AppFilledIcons[static_cast<size_t>(slot)];
  // The slot's dim icon shows beneath the fill while the app installs (drawn for nothing after).
  cw::Handle<cw::ui::Image> dim = AppBgIcons[static_cast<size_t>(slot)];
  if (dim) dim->color.a = 0.3f;
  if (row) {
    // While this is set, Refresh shows neither button, even though the store already counts the
    // app as installed.
    row->installing = true;
    Show(row->DownloadButton, false);
  }
  ShowOf(bar, true);
  if (bar) bar->fillAmount = 0;
  if (icon) icon->fillAmount = 0;
  float f = 0;
  while (f < 1) {
    co_await cw::NextFrame;
    // Half a unit per second gives a fill of 2 seconds, whatever the frame rate.
    f += 0.5f * runtime().time().deltaTime;
    if (bar) bar->fillAmount = std::min(f, 1.0f);
    if (icon) icon->fillAmount = std::min(f, 1.0f);
  }
  if (icon) icon->fillAmount = 1;
  if (dim) dim->color.a = 0;
  ShowOf(bar, false);
  if (AppItem* done = appItems[static_cast<size_t>(id)].get()) {
    done->installing = false;
    Show(done->DeleteButton, true);
  }
  if (LoadedSound) LoadedSound->Play();
}

// Removes the app from the store and closes the gap on the desktop. The fast-access bar is left
// alone: a removed app still listed there leads to the app store. App 0 cannot be removed.
void AppsController::DeleteApp(int id) {
  if (!store || !apps::Valid(id) || id == 0) return;
  if (DeleteSound) DeleteSound->Play();
  if (AppItem* row = appItems[static_cast<size_t>(id)].get()) {
    Show(row->DeleteButton, false);
    Show(row->DownloadButton, true);
  }
  store->SetInt(keys::Indexed("AppInstalled", id), 0);
  int s = 0;
  while (s < apps::kSlots && store->GetInt(keys::Indexed("App", s), -1) != id) ++s;
  if (s < apps::kSlots) {
    // Later slots move down by one so that icons stay in a row: slots holding 0, 5, 7, 9 become 0,
    // 7, 9 when app 5 goes. The last slot is then emptied, as nothing follows it to copy.
    for (int t = s; t < apps::kSlots - 1; ++t) store->SetInt(keys::Indexed("App", t), store->GetInt(keys::Indexed("App", t + 1), -1));
    store->SetInt(keys::Indexed("App", apps::kSlots - 1), -1);
  }
  UpdateApps();
}

// --- fast-access bar ------------------------------------------------------------------------------

int AppsController::FastAccessId(int i) const {
  const int id = FastAccessAppIDs[static_cast<size_t>(i)];
  // The default is taken by position: an invalid id at position 2 becomes app 5.
  return apps::Valid(id) ? id : apps::kFastAccessDefaults[static_cast<size_t>(i)];
}

void AppsController::UpdateFastAccessPanel() {
  for (int i = 0; i < apps::kFastAccess; ++i) {
    const auto bi = static_cast<size_t>(i);
    const int id = FastAccessId(i);
    if (FastAccessAppNames[bi]) FastAccessAppNames[bi]->text = AppNames[static_cast<size_t>(id)];
    if (FastAccessAppIcons[bi]) FastAccessAppIcons[bi]->sprite = apps::Icon(id);
  }
}

void AppsController::OpenFastAccessSettings() {
  PlayClick();
  for (auto& t : FastAccessAppNames) ShowOf(t, false);
  Show(FastAccessEditButtons, true);
  for (int i = 0; i < apps::kFastAccess; ++i) {
    const auto bi = static_cast<size_t>(i);
    if (!FastAccessDropdowns[bi]) continue;
    // The current choice is selected first, so applying without a change stores the same apps. The
    // icon is then refreshed by a direct call.
    FastAccessDropdowns[bi]->SetValue(FastAccessId(i), false);
    ShowOf(FastAccessDropdowns[bi], true);
    OnFastAccessDropdownValueChanged(i);
  }
}

// Previews the choice by changing the icon alone. FastAccessAppIDs stays as it was until the
// settings are applied, which is why reverting needs no saved copy.
void AppsController::OnFastAccessDropdownValueChanged(int i) {
  if (i < 0 || i >= apps::kFastAccess) return;
  const auto bi = static_cast<size_t>(i);
  if (FastAccessDropdowns[bi] && FastAccessAppIcons[bi] && apps::Valid(FastAccessDropdowns[bi]->value))
    FastAccessAppIcons[bi]->sprite = apps::Icon(FastAccessDropdowns[bi]->value);
}

void AppsController::RevertFastAccessSettings() {
  PlayClick();
  for (auto& t : FastAccessAppNames) ShowOf(t, true);
  for (auto& d : FastAccessDropdowns) ShowOf(d, false);
  Show(FastAccessEditButtons, false);
  // Repaints the icons from the unchanged ids, which undoes the previews.
  UpdateFastAccessPanel();
}

void AppsController::ApplyFastAccessSettings() {
  PlayClick();
  for (auto& t : FastAccessAppNames) ShowOf(t, true);
  Show(FastAccessEditButtons, false);
  for (int i = 0; i < apps::kFastAccess; ++i) {
    const auto bi = static_cast<size_t>(i);
    // A position without a dropdown keeps its app. Positions are not compared, so two of them can
    // hold the same app.
    if (!FastAccessDropdowns[bi]) continue;
    ShowOf(FastAccessDropdowns[bi], false);
    FastAccessAppIDs[bi] = FastAccessDropdowns[bi]->value;
    if (store) store->SetInt(keys::Indexed("FastAccess", i), FastAccessAppIDs[bi]);
  }
  UpdateFastAccessPanel();
}

void AppsController::OpenFastAccessApp(int i) {
  if (i < 0 || i >= apps::kFastAccess) return;
  Analytics("fast_access_app_opened");
  // Tells CloseApp to release the pause held on the next line.
  stop_panel = true;
  if (timeController) timeController->HoldPause(kFastAccessPause);
  // The bar may hold any app; one that is not installed yet is reached through the app store,
  // where it is installed first.
  const int id = FastAccessId(i);
  // App 0 stands in for an app that is not installed. Without a store the app opens directly, and
  // in either case closing returns to the office view.
  OpenTargetApp(store && store->GetInt(keys::Indexed("AppInstalled", id), 0) != 1 ? 0 : id, true);
}

void AppsController::UpdateGemButton() {
  // Either counter above 0 shows the button; without a store it is hidden.
  Show(GemButton, store && (store->Get(keys::AchievementGems, 0) > 0 || store->Get(keys::CompletedQuests, 0) > 0));
}

void AppsController::GemClick() {
  if (!store) return;
  // Completed quests go first: with both counters above 0, app 12 opens, and app 16 only once no
  // completed quest is left.
  if (store->Get(keys::CompletedQuests, 0) > 0) OpenTargetApp(12, false);
  else if (store->Get(keys::AchievementGems, 0) > 0) OpenTargetApp(16, false);
}

// --- black fades ----------------------------------------------------------------------------------

void AppsController::StartBlackTransition(cw::GameObject* target) { StartCoroutine(BlackTransition(target)); }
void AppsController::OutBlackTransition(cw::GameObject* target) { StartCoroutine(BlackOutTransition(target)); }
void AppsController::ChangeWithBlackTransition(cw::GameObject* a, cw::GameObject* b) {
  StartCoroutine(ChangingBlackTransition(a, b));
}
cw::Routine AppsController::BlackTransition(cw::Handle<cw::GameObject> target) { return Fade(FadeKind::Show, nullptr, target); }
cw::Routine AppsController::BlackOutTransition(cw::Handle<cw::GameObject> target) {
  return Fade(FadeKind::Hide, target, nullptr);
}
cw::Routine AppsController::ChangingBlackTransition(cw::Handle<cw::GameObject> a, cw::Handle<cw::GameObject> b) {
  return Fade(FadeKind::Change, a, b);
}

// Raises a black image to full opacity, swaps the two objects behind it and lowers it again.
// Either handle may be empty, which is how the pop-up fades only show or only hide. At speed 1
// each way takes 0.4 s, at speed 2 half of that.
cw::Routine AppsController::Fade(FadeKind kind, cw::Handle<cw::GameObject> hide, cw::Handle<cw::GameObject> show) {
  PlayClick();
  // The flag is shared by all fades, so a skip asked for before this one began is dropped.
  skip = false;
  auto swap = [&] {
    Show(hide, false);
    Show(show, true);
  };
  // The app switch treats a missing speed as "at once", the pop-up fades as normal speed.
  const int missing = kind == FadeKind::Change ? 0 : 1;
  auto speed = [&] { return store ? store->Get(keys::AnimSpeed, missing) : missing; };
  // A speed of 0 or less swaps at once, with no black frame and no wait.
  if (speed() <= 0) {
    swap();
    if (kind != FadeKind::Change) {
      ShowOf(BlackTransitionHider, false);
      skip = false;
    }
    co_return;
  }
  ShowOf(BlackTransitionHider, true);
  float alpha = 0;
  auto paint = [&] {
    if (BlackTransitionHider) BlackTransitionHider->color = {0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)};
  };
  paint();
  // Each step reads the speed again; a skip finishes the rest of the rise or fall at once.
  auto advance = [&](float sign) {
    const int s = speed();
    // Ending the step here also covers a speed set to 0 during the fade: a step of 0 would leave
    // the loop running for good.
    if (skip || s <= 0) alpha = sign > 0 ? 1.0f : 0.0f;
    else alpha += sign * 2.5f * static_cast<float>(s) * runtime().time().deltaTime;
  };
  while (alpha < 1) {
    if (!skip) co_await cw::EndOfFrame;
    advance(1);
    paint();
  }
  // The last step can overshoot, such as 0.98 to 1.02, which paint clamps only for drawing. The
  // fall must start at exactly 1.
  alpha = 1;
  swap();
  if (!skip) co_await cw::EndOfFrame;
  // Even a skipped fade stays black for this one frame after the swap; a normal fade stays for
  // two.
  co_await cw::EndOfFrame;
  while (alpha > 0) {
    if (!skip) co_await cw::EndOfFrame;
    advance(-1);
    paint();
  }
  alpha = 0;
  paint();
  ShowOf(BlackTransitionHider, false);
  skip = false;
}

cw::Routine AppsController::LateInactivate(cw::Handle<cw::GameObject> g, float delay) {
  co_await cw::WaitSeconds(delay);
  // The object is tested again after the wait, since it may have gone meanwhile.
  Show(g, false);
}

void AppsController::ScaleOut(cw::GameObject* target) {
  if (target) StartCoroutine(ScaleOutTransition(cw::ui::EnsureRect(target)));
}

// Shrinks the target to nothing in 1 / 2.5 = 0.4 s while it slides away, then hides it. The handle
// is tested after each wait, as the target may go during the animation.
cw::Routine AppsController::ScaleOutTransition(cw::Handle<cw::ui::RectTransform> target) {
  if (!target) co_return;
  const cw::ui::Vec2 start = target->anchoredPosition;
  float f = 1;
  while (f > 0) {
    if (!target) co_return;
    target->scale = {f, f};
    target->anchoredPosition.x -= 40;
    target->anchoredPosition.y -= 25;
    f -= 2.5f * runtime().time().deltaTime;
    co_await cw::NextFrame;
  }
  if (!target) co_return;
  // Hidden before its size and place are restored, so it does not flash back at full size and is
  // ready to be shown again.
  target->gameObject()->SetActive(false);
  target->scale = {1, 1};
  target->anchoredPosition = start;
}

cw::Routine AppsController::SoundOff() {
  if (!cameraListener) co_return;
  cameraListener->SetEnabled(false);
  co_await cw::WaitSeconds(0.5f);
  if (cameraListener) cameraListener->SetEnabled(true);
}

cw::Routine AppsController::UpdateTime() {
  auto show = [this] {
    const auto now = runtime().services().clock ? runtime().services().clock->Now() : cw::LocalDateTime{};
    char buf[8];
    // The remainders keep each number to two digits, so the text takes five characters and its
    // terminator in the buffer.
    std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour % 24, now.minute % 60);
    if (TimeText) TimeText->text = buf;
    return now.second;
  };
  const int second = show();
  // The first wait lasts only to the next full minute: started at second 45, it takes 15 s. From
  // then on a step of 60 s keeps the display in line with the minute.
  co_await cw::WaitSeconds(static_cast<float>(60 - std::clamp(second, 0, 59)));
  for (;;) {
    show();
    co_await cw::WaitSeconds(60);
  }
}

// --- app store rows -------------------------------------------------------------------------------

void AppItem::RegisterFields(cw::FieldRegistrar<AppItem>& r) {
  r.Add("appsController", &AppItem::appsController);
  r.Add("TitleText", &AppItem::TitleText);
  r.Add("DescriptionText", &AppItem::DescriptionText);
  r.Add("Icon", &AppItem::Icon);
  r.Add("DownloadButton", &AppItem::DownloadButton);
  r.Add("DeleteButton", &AppItem::DeleteButton);
  r.Add("ProgressBar", &AppItem::ProgressBar);
}

void AppItem::Download() {
  if (appsController) appsController->Download(id);
}
void AppItem::Delete() {
  if (appsController) appsController->DeleteApp(id);
}

// Runs at the row's own Start and again at the end of the controller's Start, because the names
// and descriptions are only loaded there.
void AppItem::Refresh() {
  if (!appsController || !apps::Valid(id)) return;
  const auto i = static_cast<size_t>(id);
  if (TitleText) TitleText->text = appsController->AppNames[i];
  if (DescriptionText) DescriptionText->text = appsController->AppDescriptions[i];
  if (Icon) Icon->sprite = apps::Icon(id);
  // Without a store the app counts as not installed, so the download button shows.
  const bool installed = store && store->GetInt(keys::Indexed("AppInstalled", id), 0) == 1;
  if (DownloadButton) DownloadButton->SetActive(!installed && !installing);
  // App 0 gets no delete button, and since Start marks it installed, no download button either.
  if (DeleteButton) DeleteButton->SetActive(installed && id != 0 && !installing);
}
