#pragma once
// A small animator for the few animated panels: named states, transitions taken on named
// triggers, and timed states that set properties as they play.
//
//   auto* a = desktop->AddComponent<cw::ui::Animator>();
//   a->AddState("Idle");
//   a->AddState("InactiveApps", 0.3f, [apps](float t) { apps->alpha = 1 - t; });
//   a->AddState("Load", 0.5f, [bar](float t) { bar->fillAmount = t; }, "Loaded");
//   a->AddState("Loaded");
//   a->AddTransition("Idle", "InactiveApps", "InactiveApps");
//   a->AddTransition("", "Load", "Load");  // from any state
//   a->SetTrigger("InactiveApps");
//
// Triggers stay set until a transition uses them (or ResetTrigger), as a game's animator keeps
// them. The animator steps after Update (in LateUpdate), taking at most one transition a frame.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace cw::ui {

class Animator : public Component {
  CW_COMPONENT(Animator)
 public:
  struct State {
    std::string name;
    float duration = 0;                 // seconds; 0: applied once, at t = 1
    std::function<void(float t)> apply;  // t from 0 to 1 over the duration
    std::string next;                   // entered when the duration is over (empty: stay)
  };
  float speed = 1;

  Animator& AddState(State s);
  Animator& AddState(std::string name, float duration = 0, std::function<void(float)> apply = {}, std::string next = {}) {
    return AddState(State{std::move(name), duration, std::move(apply), std::move(next)});
  }
  // `from` empty: from any state.
  Animator& AddTransition(const std::string& from, const std::string& trigger, const std::string& to);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  // Enters a state at once, with no trigger.
  void Play(const std::string& state);

  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  Event<const std::string&> onStateEntered;

  void Start() override;
  void LateUpdate() override;

 private:
  const State* Find(const std::string& name) const;
  void Enter(const std::string& name);
  std::vector<State> states_;
  struct Transition {
    std::string from, trigger, to;
  };
  std::vector<Transition> transitions_;
  std::set<std::string> triggers_;
  std::string current_;
  float time_ = 0;
};

}  // namespace cw::ui
