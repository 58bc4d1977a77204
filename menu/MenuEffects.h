#pragma once
// Small moving touches of the start scene, for the eye only: they keep no game state and draw no
// random numbers (the game's random sequence stays the same whether they run or not).
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"

// Snowflakes drifting down over the menu: every child image of this object falls and sways, and
// comes back in at the top once it has left the bottom. The flakes move in steps, a few pixels
// each: smooth to the eye, while the window draws (and redraws only around the flakes) at a
// fraction of its frame rate and rests in between.
class SnowFall : public cw::Component {
  CW_COMPONENT(SnowFall)
 public:
  float speed = 40;            // canvas units per second for the slowest flake
  float stepsPerSecond = 20;   // how often the flakes move
  void OnEnable() override;
  // Puts every flake where it is `seconds` into the fall.
  void Place(float seconds);

 private:
  cw::Routine Fall();
  float time_ = 0;
};

// The pipeline's rings turn by their rectangle's rotation, which the drawing leaves out: this puts
// the ring's marker (its last child) on the ring at that angle, so the turn shows.
class RingSpin : public cw::Component {
  CW_COMPONENT(RingSpin)
 public:
  void LateUpdate() override;
};
