// The clock's day routine on a late-game store, and years of play on the game scene, headless at
// the driver's frame times, with the autosave off and with a new game's daily autosave.
#include <benchmark/benchmark.h>

#include <memory>

#include "LateGame.h"

namespace {

using bench::LateGame;

// One day's six steps; the argument is the store's size in keys (0: the late-game scene as built).
// Goal: under 50 us on a 60,000-key store.
void BM_OneGameDay(benchmark::State& state) {
  LateGame g(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (int step = 1; step <= 6; ++step) g.clock->DayStep(step);
    // In a game a day is followed by frames that end the routines it started (the bars' fills);
    // without them they would pile up from day to day.
    state.PauseTiming();
    g.rt->Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["store_keys"] = static_cast<double>(bench::StoreKeys(*g.store));
  state.counters["goal_us"] = 50;
}
BENCHMARK(BM_OneGameDay)->Arg(0)->Arg(60000)->Unit(benchmark::kMicrosecond);

// 365 game days at fast speed, frame after frame with the driver's frame time (first argument:
// frames per second); the second argument is the autosave interval in days (1: a new game's
// setting, saving to real files; 0: off). Goal: at least 10,000 game days a second at 60 frames a
// second with the daily autosave.
void BM_YearOfPlay(benchmark::State& state) {
  const float frameTime = 1.0f / static_cast<float>(state.range(0));
  const int autosave = static_cast<int>(state.range(1));
  int64_t days = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<LateGame>(0, autosave, autosave > 0);
    g->clock->TimeScaleButton(2);
    const int target = g->clock->totalDays + 365;
    state.ResumeTiming();
    while (g->clock->totalDays < target) g->rt->Frame(frameTime);
    days += 365;
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.counters["game_days_per_s"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
  state.counters["goal_days_per_s"] = 10000;
}
BENCHMARK(BM_YearOfPlay)->Args({60, 0})->Args({4, 0})->Args({60, 1})->Unit(benchmark::kMillisecond);

}  // namespace
