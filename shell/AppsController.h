#pragma once
// The desktop's app switching. For now: the black fades that other panels open and close behind.
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class AppsController : public cw::Component, public sim::TransitionLink {
  CW_COMPONENT(AppsController)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<cw::ui::Image> BlackScreen;  // full-screen black overlay, hidden when idle
  cw::Handle<cw::AudioSource> ClickSound;

  // Fades to black, shows `target`, fades back; returns at once.
  void StartBlackTransition(cw::GameObject* target) override;
  cw::Routine BlackTransition(cw::Handle<cw::GameObject> target);
  // The same fade, hiding `target` at full black.
  void OutBlackTransition(cw::GameObject* target) override;

  void Awake() override;

 private:
  cw::Routine Fade(cw::Handle<cw::GameObject> show, cw::Handle<cw::GameObject> hide);
};
