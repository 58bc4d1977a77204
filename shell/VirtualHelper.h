#pragma once
// The assistant beside the desktop, and the game scene's way back to the start menu.
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class TimeController;

class VirtualHelper : public cw::Component, public sim::HelperLink {
  CW_COMPONENT(VirtualHelper)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<TimeController> timeController;
  int dailyChecks = 0;  // days the assistant has looked the company over in this scene

  // The scene loader: false leaves for the start scene (build index 0), true reloads the game scene.
  bool style = false;
  cw::Handle<cw::GameObject> LoadScenePanel;
  cw::Handle<cw::ui::Text> LoadingProgressText;
  cw::Handle<cw::ui::Image> LoadingProgressBar;

  // The assistant's daily look at the offices and research (its pings come with the desktop).
  void DailyUpdate() override;
  void EnableHelper(bool b);
  // Saves the game and only then loads the start scene behind the loading panel. In a tutorial
  // game the store writes nothing and starts no load, so this does nothing there.
  void MainMenu() override;
  // Shows the loading panel and loads the scene `style` chooses, showing the progress every frame.
  // Saves nothing; the caller starts it.
  cw::Routine AsyncLoading();
  void ReloadScene() { style = true; }

  static void RegisterOps(cw::OpRegistrar<VirtualHelper>& r) {
    r.Add("EnableHelper", &VirtualHelper::EnableHelper);
    r.Add("MainMenu", &VirtualHelper::MainMenu);
    r.Add("ReloadScene", &VirtualHelper::ReloadScene);
  }
  void Awake() override;
};
