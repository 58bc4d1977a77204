#pragma once
// What the clock and the ledger ask of the parts of the game above them: the assistant's way back
// to the start menu, the desktop's black fades, and the tutorial's second-office page. Those
// components implement these; the simulation's components declare them as found fields (filled from
// their own object, else the scene: platform/core/Fields.h) and call through them, so the
// simulation never links to the shell or the menu.
#include "platform/core/Runtime.h"
#include "technology/ResearchLink.h"

namespace sim {

class HelperLink : public ResearchPointsLink {
 public:
  virtual void MainMenu() = 0;

 protected:
  virtual ~HelperLink() = default;
};

class TransitionLink {
 public:
  virtual void StartBlackTransition(cw::GameObject* target) = 0;
  virtual void OutBlackTransition(cw::GameObject* target) = 0;
  // Hides `a` and shows `b` behind one fade.
  virtual void ChangeWithBlackTransition(cw::GameObject* a, cw::GameObject* b) = 0;
  // Closes the app whose panel is `panel`, back to where it was opened from.
  virtual void CloseApp(cw::GameObject* panel) = 0;

 protected:
  virtual ~TransitionLink() = default;
};

class TrainingLink {
 public:
  virtual void SecondOfficeTraining() = 0;

 protected:
  virtual ~TrainingLink() = default;
};

// A reference to the component behind an interface, empty once that component is gone.
template <class I>
using Link = cw::Link<I>;

}  // namespace sim
