#pragma once
// The tutorial and the one-off hints of the game scene.
//
// A tutorial is a game on the prepared save (the store loads it when the preference "Training" is
// 1); numbered pages are laid over the desktop, each left by its next button or by a wait for a game
// event. The same component shows, in ordinary games, the factories hint once the company is rich
// and the second-office hint at the first year end.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class TimeController;
class AppsController;
class VirtualHelper;

class TrainingSceneController : public cw::Component, public sim::TrainingLink {
  CW_COMPONENT(TrainingSceneController)
 public:
  // Where the prepared save ships among the assets.
  static constexpr const char* kPreparedSave = "Training/save.txt";
  // The last page; its button ends the tutorial.
  static constexpr int kLastPage = 36;

  int id = 1;
  bool wait = false;
  int waitInterval = 0;
  bool factories = false;

  cw::Handle<StateStore> store;
  cw::Handle<TimeController> timeController;
  cw::Handle<AppsController> appsController;
  cw::Handle<VirtualHelper> virtualHelper;
  cw::Handle<cw::GameObject> TrainingCanvas;
  std::vector<cw::Handle<cw::GameObject>> TrainingObjects;  // the pages, by number
  cw::Handle<cw::ui::InputField> CpunameInput;  // the studio's processor name field
  cw::Handle<cw::GameObject> CopiesPanel;       // the release flow's copies dialog
  cw::Handle<cw::GameObject> AssistantPortrait;
  cw::Handle<cw::GameObject> FactoriesTraining;
  cw::Handle<cw::GameObject> SecondOfficeTrainingObject;  // the hint that a second office can be opened

  // The prepared save's text for a tutorial load of the game scene (the preference "Training" is
  // 1), else empty. A missing file gives an empty record: the tutorial still never saves.
  static std::string PreparedSave();

  // The two answers of the first page.
  void AgreeTraining(bool b);
  // Every page's next button, and the waits once they are met.
  void ClickTrainingButton();
  // The last page's button: back to the start scene, saving nothing.
  void FinishTraining();
  // The tutorial's daily waits and the factories hint.
  void DailyUpdate();
  // Shows the second-office hint; the game stays paused under it.
  void SecondOfficeTraining() override;
  // The factories hint's close button.
  void CloseFactoriesTraining();
  // The second-office hint's close button: releases the clock the year end paused.
  void CloseSecondOfficeTraining();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  static void RegisterOps(cw::OpRegistrar<TrainingSceneController>& r) {
    r.Add("AgreeTraining", &TrainingSceneController::AgreeTraining);
    r.Add("ClickTrainingButton", &TrainingSceneController::ClickTrainingButton);
    r.Add("FinishTraining", &TrainingSceneController::FinishTraining);
    r.Add("CloseFactoriesTraining", &TrainingSceneController::CloseFactoriesTraining);
    r.Add("CloseSecondOfficeTraining", &TrainingSceneController::CloseSecondOfficeTraining);
  }
  static void RegisterFields(cw::FieldRegistrar<TrainingSceneController>& r);

 private:
  void ShowPage(int page, bool on);
  bool CopiesPanelOpen();
  bool CpuNameTyped();
};
