#include "menu/TrainingSceneController.h"

// The tutorial's pages come with the tutorial; a game day has nothing for it to do yet.
void TrainingSceneController::DailyUpdate() {}

void TrainingSceneController::SecondOfficeTraining() {
  if (SecondOfficeTrainingPanel) SecondOfficeTrainingPanel->SetActive(true);
}
