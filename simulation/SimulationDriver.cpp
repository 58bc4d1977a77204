#include "simulation/SimulationDriver.h"

#include <charconv>

#include "platform/headless/HeadlessDriver.h"
#include "platform/core/Numbers.h"
#include "simulation/TimeController.h"

void RegisterSimulationDriverCommands() {
  using cw::DriverError;
  cw::HeadlessDriver::RegisterCommand("days", "days N", [](cw::HeadlessDriver& d, const cw::HeadlessDriver::Args& a) {
    cw::HeadlessDriver::RequireArgs(a, 1, 1, "days N");
    const long long n = cw::num::ParseLong(a[0]).value_or(-1);
    if (n < 0) throw DriverError("days must be a whole number >= 0, got '" + a[0] + "'");
    auto* clock = d.runtime().FindObjectOfType<TimeController>();
    if (!clock) throw DriverError("days: the scene has no game clock (load MainScene first)");
    if (n == 0) return;
    if (clock->TactSpeed <= 0)
      throw DriverError("days: the clock is paused; press a speed button first (click NormalSpeedButton)");
    const long long start = clock->totalDays, target = start + n;
    cw::Handle<TimeController> h(clock);
    // A day is over once its routine has run all its steps. Each lasts at most 2 s of game time
    // plus the frames of its steps; leave room for slow frame times. Once day N has begun, the
    // frames that finish its steps take no game time, so at long frame times day N + 1 does not
    // begin meanwhile.
    const long long perDay = static_cast<long long>(2.5f / d.frameTime) + 10;
    for (long long i = 0; h && h->fullDays < target; ++i) {
      // A panel that pauses the clock stops the count once the day it paused has run its steps:
      // that day is today, the days after it have not begun.
      if (h->TactSpeed <= 0 && h->fullDays >= h->totalDays) {
        const long long today = h->totalDays - start;
        throw DriverError("days: the clock was paused on day " + std::to_string(today) + " of " + std::to_string(n) + ", " +
                          (h->DateText ? h->DateText->text : std::string()) + " (a panel stopped the game)");
      }
      if (i > perDay * n + 10) throw DriverError("days: " + std::to_string(n) + " days did not pass");
      d.runtime().Frame(h->totalDays >= target ? 0.0f : d.frameTime);
    }
    if (!h) throw DriverError("days: the game clock went away (the scene changed)");
  });
}
