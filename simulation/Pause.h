#pragma once
// The clock's pause as the panels see it. A panel that stops the game while it is open holds the
// pause under its own name and releases it when it closes; a notice stops the clock and leaves
// starting it again to the player. The clock implements this (simulation/TimeController.h); the
// panels hold it as a found cw::Link (platform/core/Fields.h) and need nothing more of the clock.
#include <string>

#include "platform/core/Fields.h"

namespace sim {

class Pause {
 public:
  // The first hold records the speed and stops the clock; releasing the last one goes on at the
  // recorded speed (unless auto-resume is off or a tutorial game runs). A name holds once.
  virtual void HoldPause(const std::string& who) = 0;
  virtual void ReleasePause(const std::string& who) = 0;
  // Stops the clock for a notice (nothing to release; a pause held meanwhile no longer resumes).
  virtual void StopForNotice() = 0;
  // Seconds per game day: 0 stopped, 2 normal, 1 fast.
  virtual float GetTactSpeed() const = 0;

 protected:
  virtual ~Pause() = default;
};

}  // namespace sim
