#include "menu/TrainingPanels.h"

using namespace cw::ui;

namespace {
constexpr MessageRow kSecondOffice{.name = "SecondOfficeTrainingPanel", .icon = "Icons/bulb", .tone = Tone::Warning,
                                   .textKey = "second_office_hint", .closeKey = "no_money_close", .card = {660, 320}};
}

void BuildTrainingPanels(Kit& k, TrainingSceneController& training) {
  training.SecondOfficeTrainingPanel = k.Message(kSecondOffice).panel.object;
}
