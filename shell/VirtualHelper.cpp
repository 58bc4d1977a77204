#include "shell/VirtualHelper.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "simulation/TimeController.h"

void VirtualHelper::Awake() {
  if (!store) store = StateStore::instance;
  if (!timeController) timeController = gameObject()->GetComponent<TimeController>();
}

void VirtualHelper::DailyUpdate() { ++dailyChecks; }

void VirtualHelper::EnableHelper(bool b) {
  if (store) store->SetBool("Helper", b);
  if (timeController) timeController->helperActivated = b;
  if (b) DailyUpdate();
}

void VirtualHelper::MainMenu() {
  style = false;
  if (!store) {
    cw::Log::Error("The game scene has no store to save; the scene stays");
    return;
  }
  store->Save(true, AsyncLoading());
}

cw::Routine VirtualHelper::AsyncLoading() {
  if (LoadScenePanel) LoadScenePanel->SetActive(true);
  auto op = runtime().LoadSceneAsync(style ? 1 : 0);
  while (op && !op->isDone) {
    const float fill = op->progress / 0.9f;
    if (LoadingProgressBar) LoadingProgressBar->fillAmount = fill;
    if (LoadingProgressText) LoadingProgressText->text = std::to_string(static_cast<int>(fill * 100)) + "%";
    co_await cw::NextFrame;
  }
}
