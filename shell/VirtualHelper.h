#pragma once
// The assistant beside the desktop, and the game scene's way back to the start menu.
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "store/StateStore.h"

class TimeController;

class VirtualHelper : public cw::Component {
  CW_COMPONENT(VirtualHelper)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<TimeController> timeController;
  int dailyChecks = 0;  // days the assistant has looked the company over in this scene

  // The assistant's daily look at the offices and research (its pings come with the desktop).
  void DailyUpdate();
  void EnableHelper(bool b);
  // Saves the game and loads the start scene.
  void MainMenu();

  static void RegisterOps(cw::OpRegistrar<VirtualHelper>& r) {
    r.Add("EnableHelper", &VirtualHelper::EnableHelper);
    r.Add("MainMenu", &VirtualHelper::MainMenu);
  }
  void Awake() override;
};
