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
    const long long target = static_cast<long long>(clock->totalDays) + n;
    cw::Handle<TimeController> h(clock);
    // Each day lasts at most 2 s of game time plus its frames; leave room for slow frame times.
    const long long perDay = static_cast<long long>(2.5f / d.frameTime) + 10;
    for (long long i = 0; h && h->totalDays < target; ++i) {
      if (h->TactSpeed <= 0)
        throw DriverError("days: the clock was paused after " + std::to_string(n - (target - h->totalDays)) + " of " +
                          std::to_string(n) + " days (a panel stopped the game)");
      if (i > perDay * n) throw DriverError("days: " + std::to_string(n) + " days did not pass");
      d.runtime().Frame(d.frameTime);
    }
    if (!h) throw DriverError("days: the game clock went away (the scene changed)");
  });
}
