#pragma once
// What the clock and the ledger ask of the parts of the game above them: the assistant's way back
// to the start menu and its daily look, the desktop's black fades, and the tutorial. Those
// components implement these; the simulation finds them on its own object (else in the scene) and
// calls through them, so it never links to the shell or the menu.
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
class Link {
 public:
  I* get() const { return owner_ ? link_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  Link& operator=(I* i) {
    link_ = i;
    owner_ = dynamic_cast<cw::Component*>(i);
    return *this;
  }

 private:
  cw::Handle<cw::Component> owner_;
  I* link_ = nullptr;
};

// Fills an empty link with the component on the same object, else the scene's one.
template <class I>
void Wire(cw::Component& self, Link<I>& field) {
  if (field) return;
  if (I* i = self.gameObject()->GetComponent<I>()) field = i;
  else field = self.runtime().FindObjectOfType<I>(true);
}

}  // namespace sim
