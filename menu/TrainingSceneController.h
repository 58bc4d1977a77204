#pragma once
// The tutorial and the one-off hints of the game scene.
#include "platform/core/Object.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class TrainingSceneController : public cw::Component, public sim::TrainingLink {
  CW_COMPONENT(TrainingSceneController)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<cw::GameObject> SecondOfficeTrainingPanel;  // the hint that a second office can be opened

  // The tutorial's daily waits and the factories hint.
  void DailyUpdate() override;
  // Shows the second-office hint; the game stays paused under it.
  void SecondOfficeTraining() override;

  void Awake() override {
    if (!store) store = StateStore::instance;
  }
};
