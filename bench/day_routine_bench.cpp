// The clock's day routine on a real late game's store (the scripted player's 2034 save, about
// 163,000 keys), and a year of play on it at the driver's frame times, with the settings it was
// played with: the daily autosave on real files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "SavedLateGame.h"

namespace {

// One day's six steps, the daily autosave's part on this thread included. Goal: under 100 us on
// average. The days measured are those of 2034 from its first to the 364th: the last brings the
// year end and the finale, and days past it would be of a game that has ended (each run starts
// from the saved game again; repetitions give the spread).
void BM_OneGameDay(benchmark::State& state) {
  bench::SavedLateGame g;
  if (!g.Ready()) {
    state.SkipWithError("the late game could not be played, saved or loaded");
    return;
  }
  for (auto _ : state) {
    for (int step = 1; step <= 6; ++step) g.clock->DayStep(step);
    // In a game a day is followed by frames that end the routines it started (the bars' fills);
    // without them they would pile up from day to day.
    state.PauseTiming();
    g.rt->Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["store_keys"] = static_cast<double>(bench::StoreKeys(*g.store));
  state.counters["autosave_interval"] = g.store->GetInt("AutosaveInterval", 0);
  state.counters["goal_us"] = 100;
}
BENCHMARK(BM_OneGameDay)->Unit(benchmark::kMicrosecond)->Iterations(364)->Repetitions(5);

// 365 game days at fast speed, frame after frame with the driver's frame time (the argument:
// frames per second): game days a second of wall time (the save writer's thread and any time the
// game waits for the CPU count), as the time column is.
void BM_YearOfPlay(benchmark::State& state) {
  const float frameTime = 1.0f / static_cast<float>(state.range(0));
  int64_t days = 0;
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<bench::SavedLateGame>();
    if (!g->Ready()) {
      state.SkipWithError("the late game could not be played, saved or loaded");
      return;
    }
    g->clock->TimeScaleButton(2);
    const int target = g->clock->totalDays + 365;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    while (g->clock->totalDays < target) g->rt->Frame(frameTime);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    days += 365;
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.counters["game_days_per_s"] = wall > 0 ? static_cast<double>(days) / wall : 0;
  state.counters["goal_days_per_s"] = 10000;
}
BENCHMARK(BM_YearOfPlay)->Arg(60)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
