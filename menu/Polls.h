#pragma once
// The player polls of the remote configuration. The menu asks for one at start; the polls come
// with the remote configuration, and until then there is never one to show.
#include "platform/core/Object.h"

class Polls : public cw::Component {
  CW_COMPONENT(Polls)
 public:
  static inline cw::Handle<Polls> instance;
  void Awake() override { instance = this; }
  // Shows the current poll when the remote configuration has one.
  void ShowPoll() {}
};
