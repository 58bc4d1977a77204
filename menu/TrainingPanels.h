#pragma once
// The tutorial's pages and hints in the game scene.
#include <vector>

#include "menu/TrainingSceneController.h"
#include "platform/ui/Kit.h"

class Creation;

// Keeps the tutorial's card furniture with the page shown: the assistant's picture sits in the
// left of the shown page's card (the text takes the whole card while the assistant is away), and
// the tutorial badge counts the pages.
class TrainingPagesLayout : public cw::Component {
  CW_COMPONENT(TrainingPagesLayout)
 public:
  static void RegisterFields(cw::FieldRegistrar<TrainingPagesLayout>& r);
  cw::Handle<TrainingSceneController> training;
  std::vector<cw::Handle<cw::GameObject>> portraitSpots;  // per page: where the picture goes
  std::vector<cw::Handle<cw::GameObject>> bodies;         // per page: its text and buttons
  cw::Handle<cw::ui::Text> StepText;

  void LateUpdate() override;

 private:
  int shown_ = -1;
  bool portrait_ = false;
};

void BuildTrainingPanels(cw::ui::Kit& k, TrainingSceneController& training, Creation& creation);
