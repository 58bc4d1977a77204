#pragma once
// The tutorial's hints in the game scene.
#include "menu/TrainingSceneController.h"
#include "platform/ui/Kit.h"

void BuildTrainingPanels(cw::ui::Kit& k, TrainingSceneController& training);
