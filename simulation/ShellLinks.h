#pragma once
// What the clock and the ledger ask of the parts of the game above them: the assistant's way back
// to the start menu and its daily look, the desktop's black fades, and the tutorial. Those
// components implement these; the simulation's components declare them as found fields (filled from
// their own object, else the scene: platform/core/Fields.h) and call through them, so the
// simulation never links to the shell or the menu.
#include "platform/core/Runtime.h"

namespace sim {

class HelperLink {
 public:
  virtual void MainMenu() = 0;
  virtual void DailyUpdate() = 0;
  // The research points of the cheapest research open to office `id` now.
  virtual void UpdateResearchPoints(int id) = 0;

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
  virtual void DailyUpdate() = 0;
  virtual void SecondOfficeTraining() = 0;

 protected:
  virtual ~TrainingLink() = default;
};

// A reference to the component behind an interface, empty once that component is gone.
template <class I>
using Link = cw::Link<I>;

}  // namespace sim
