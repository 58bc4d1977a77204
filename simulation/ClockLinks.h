#pragma once
// What the clock asks of the components around it outside the day's parts (simulation/DayRoutine.h):
// the staff's ageing at the year end, the camera's return when the clock stops, and the history's
// record and score at the finale. Those components implement these; the clock holds them as found
// fields (cw::Link, platform/core/Fields.h), so it includes none of them.
#include "platform/core/Fields.h"

namespace sim {

class StaffLink {
 public:
  // Ages every employee by a year and retires those past the pension age; returns how many retired.
  virtual int EmployeesAgeUpdate() = 0;

 protected:
  virtual ~StaffLink() = default;
};

class CameraLink {
 public:
  // Back to the fixed camera (the clock stops).
  virtual void FixCamera() = 0;

 protected:
  virtual ~CameraLink() = default;
};

class ScoreLink {
 public:
  // Records the running game in the history.
  virtual void SaveToHistory() = 0;
  // The running game's score; changes nothing.
  virtual int CountPoints() const = 0;

 protected:
  virtual ~ScoreLink() = default;
};

}  // namespace sim
