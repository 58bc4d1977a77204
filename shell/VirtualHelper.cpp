#include "shell/VirtualHelper.h"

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

void VirtualHelper::MainMenu() { runtime().LoadSceneAsync(0); }
