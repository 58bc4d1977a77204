#pragma once
// A reference to the component behind an interface: a part of the game that must call a part
// above it owns a small interface, the higher part's component implements it, and the lower one
// holds a Link to it, found in the scene at start.
#include "platform/core/Runtime.h"

namespace cw {

// Empty once that component is gone.
template <class I>
class Link {
 public:
  I* get() const { return owner_ ? link_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  Link& operator=(I* i) {
    link_ = i;
    owner_ = dynamic_cast<Component*>(i);
    return *this;
  }

 private:
  Handle<Component> owner_;
  I* link_ = nullptr;
};

// Fills an empty link with the component on the same object, else the scene's one.
template <class I>
void Wire(Component& self, Link<I>& field) {
  if (field) return;
  if (I* i = self.gameObject()->GetComponent<I>()) field = i;
  else field = self.runtime().FindObjectOfType<I>(true);
}

}  // namespace cw
