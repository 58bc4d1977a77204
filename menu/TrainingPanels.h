#pragma once
// The tutorial's pages and hints in the game scene.
#include <vector>

#include "menu/TrainingSceneController.h"
#include "platform/ui/Kit.h"

class Creation;

// Keeps the shown page's card where it covers nothing the player is asked to look at, by what the
// screen shows: a card over the desktop's free middle above the taskbar, a strip across the title
// bar of an app or of the office view, or a strip across the top bar while a dialog fills the
// middle. The assistant's picture and the tutorial badge go into the shown card; the text takes the
// picture's room while the assistant is away.
class TrainingPagesLayout : public cw::Component {
  CW_COMPONENT(TrainingPagesLayout)
 public:
  enum class Spot { Desk, Title, TopBar };
  // One page's card and what the layout moves in it.
  struct Parts {
    cw::Handle<cw::GameObject> page, card, text, wait, buttons;
  };

  cw::Handle<TrainingSceneController> training;
  std::vector<Parts> pages;  // by page number; page 0 (the badge) has none
  cw::Handle<cw::GameObject> Badge;
  cw::Handle<cw::ui::Text> StepText;
  static void RegisterFields(cw::FieldRegistrar<TrainingPagesLayout>& r);

  // Where the card goes on the screen as it is now.
  Spot Where();
  // Places page `p`'s card at `spot`, with the assistant's picture or without.
  void Lay(const Parts& p, Spot spot, bool portrait);
  void LateUpdate() override;

 private:
  std::vector<cw::Handle<cw::GameObject>> dialogs_;
  bool dialogsFound_ = false;
  int shown_ = -1;
  bool portrait_ = false;
  Spot spot_ = Spot::Desk;
};

void BuildTrainingPanels(cw::ui::Kit& k, TrainingSceneController& training, Creation& creation);
