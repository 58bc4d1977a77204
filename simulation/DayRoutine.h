#pragma once
// The clock's day as the subsystems see it. Each subsystem registers the parts it plays in the day
// when it wakes; the clock runs them in the order declared here, each at its step of the day
// routine and on the days it is due, for as long as the component that registered it lives. The
// clock implements this (simulation/TimeController.h) and includes none of the subsystems.
#include <cstddef>
#include <functional>

#include "platform/core/Object.h"
#include "simulation/Pause.h"

namespace sim {

// The parts of a day in the order they run, with the step of the day routine (1 to 6) that runs
// each. Step 1 also moves the calendar on (after the month's charges) and step 5 shows the finale.
enum class DayPart : unsigned char {
  Quests,       // 1, on a day played online: the daily quests
  MonthEnd,     // 1, on the last day of a month: the month's charges, before the rivals' budgets
  Development,  // 2: the offices' development points
  Research,     // 3: the offices' research points
  Assistant,    // 4: the assistant's daily look
  Tutorial,     // 4: the tutorial's waits
  Popularity,   // 4, every seventh day: the products' popularity
  Finances,     // 4: the day's sales
  Exhibition,   // 4, on 14 May: the yearly exhibition, in place of the events' daily roll
  Events,       // 4, on every other day: the random events' daily roll
  Offices,      // 5: the offices' daily update
};
inline constexpr size_t kDayParts = static_cast<size_t>(DayPart::Offices) + 1;
inline constexpr int kDayPartSteps[kDayParts] = {1, 1, 2, 3, 4, 4, 4, 4, 4, 4, 5};
// Every part has a step, and the steps follow the parts' order (a part left out would read 0).
static_assert([] {
  for (size_t i = 0; i < kDayParts; ++i)
    if (kDayPartSteps[i] < 1 || kDayPartSteps[i] > 6 || (i > 0 && kDayPartSteps[i] < kDayPartSteps[i - 1])) return false;
  return true;
}());

class DayRoutine : public Pause {
 public:
  // `step` runs at `part` of each day it is due while `owner` lives. One step per part: a part
  // registered again runs the newer one.
  virtual void OnDay(DayPart part, cw::Component& owner, std::function<void()> step) = 0;

 protected:
  ~DayRoutine() override = default;
};

}  // namespace sim
