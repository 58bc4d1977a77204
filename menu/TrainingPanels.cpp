#include "menu/TrainingPanels.h"

using namespace cw::ui;

namespace {
constexpr MessageRow kSecondOffice{.name = "SecondOfficeTrainingPanel", .icon = "Icons/bulb", .tone = Tone::Warning,
                                   .textKey = "second_office_hint", .closeKey = "no_money_close", .card = {660, 320}};
constexpr MessageRow kFactories{.name = "FactoriesTraining", .icon = "Icons/bulb", .tone = Tone::Accent,
                                .textKey = "factories_hint", .closeKey = "no_money_close", .card = {660, 320},
                                .stem = "FactoriesTraining"};
}

void BuildTrainingPanels(Kit& k, TrainingSceneController& training) {
  training.SecondOfficeTrainingPanel = k.Message(kSecondOffice, &training, "CloseSecondOfficeTraining").panel.object;
  training.FactoriesTraining = k.Message(kFactories, &training, "CloseFactoriesTraining").panel.object;
}
