/*
 * Runs a state machine one step a frame. LateUpdate first looks for a transition whose trigger is
 * set, and failing that advances the current state's time, applies its progress and moves on to
 * `next` at the end. Every change of state goes through Enter, which resets the time and tells the
 * listeners.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace cw::ui {

Animator& Animator::AddState(State s) {
  states_.push_back(std::move(s));
  return *this;
}

Animator& Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  transitions_.push_back({from, trigger, to});
  return *this;
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

const Animator::State* Animator::Find(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Enter(const std::string& name) {
  const State* s = Find(name);
  if (!s) {
    Log::Warning("Animator on " + gameObject()->name + " has no state " + name);
    return;
  }
  current_ = name;
  time_ = 0;
  // A timed state starts from 0; an untimed one gets its final value at once.
  if (s->apply) s->apply(s->duration > 0 ? 0.0f : 1.0f);
  onStateEntered.Invoke(current_);
}

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::Start() {
  if (current_.empty() && !states_.empty()) Enter(states_.front().name);
}

void Animator::LateUpdate() {
  if (current_.empty()) {
    if (states_.empty()) return;
    Enter(states_.front().name);
  }
  // Transitions are tried in the order they were added, so the first match wins.
  for (auto& t : transitions_) {
    if ((t.from.empty() || t.from == current_) && triggers_.count(t.trigger)) {
      // Erased before Enter, so a listener that sets the same trigger again keeps it for a later
      // frame.
      triggers_.erase(t.trigger);
      Enter(t.to);
      return;
    }
  }
  const State* s = Find(current_);
  if (!s) return;
  if (s->duration <= 0) {
    // A state naming itself is skipped, or it would be entered again every frame.
    if (!s->next.empty() && s->next != current_) Enter(s->next);
    return;
  }
  if (time_ >= s->duration) return;
  runtime().KeepAwake();
  time_ += runtime().time().deltaTime * speed;
  // A step past the end is cut to 1: 0.6 s into a 0.5 s state gives 1.2, then 1.
  float t = std::clamp(time_ / s->duration, 0.0f, 1.0f);
  if (s->apply) s->apply(t);
  if (t >= 1 && !s->next.empty()) Enter(s->next);
}

}  // namespace cw::ui
