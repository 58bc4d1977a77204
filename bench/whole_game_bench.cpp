// A whole game played by the scripted player, from 1 January 2012 to the finale on 1 January 2035
// at the fastest speed, headless at the driver's frame time: game days a second and peak memory.
// Goals: at least 5,000 game days a second, under 200 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "support/ScriptedPlayer.h"
#include "support/TempDir.h"

namespace {

void BM_WholeGame(benchmark::State& state) {
  int64_t days = 0;
  double cellsFilled = 0, cellsOpen = 0;
  cw::test::ScriptedPlayer::Counters counters;
  int64_t balance = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cw::test::TempDir dir;
    std::string log;
    auto rt = cw::test::FoundGame(dir.path, 2012, 0, log);
    if (!rt) {
      state.SkipWithError(log.c_str());
      return;
    }
    cw::test::ScriptedPlayer player(*rt);
    StateStore& s = *StateStore::instance;
    // Cells bought and cells with a product on sale, counted at the end of every day.
    player.onDayEnd = [&] {
      for (int k = 0; k < kinds::kCount; ++k) {
        const std::string& K = kinds::Word(k);
        if (s.GetInt(K + "OfficeOpened", 0) != 1) continue;
        for (int c = 0; c < 3; ++c) {
          if (s.GetInt(kinds::Key(K, "CellAvailable", c), 0) != 1) continue;
          cellsOpen += 1;
          cellsFilled += s.GetInt(kinds::Key(K, "Cell", c), 0) == 1;
        }
      }
    };
    player.Start();
    const int start = s.GetInt("TotalDays", 0);
    state.ResumeTiming();
    while (s.GetInt("year", 2012) < 2035) rt->Frame(1.0f / 60.0f);
    state.PauseTiming();
    days += s.GetInt("TotalDays", 0) - start;
    counters = player.counters;
    balance = s.GetLong("Balance", 0);
    rt.reset();
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["game_days_per_s"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
  state.counters["goal_days_per_s"] = 5000;
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["goal_rss_mb"] = 200;
  state.counters["cells_on_sale"] = cellsOpen > 0 ? cellsFilled / cellsOpen : 0;
  state.counters["releases"] = counters.releases;
  state.counters["offices_opened"] = counters.offices;
  state.counters["cells_bought"] = counters.cells;
  state.counters["upgrades"] = counters.upgrades;
  state.counters["final_balance_m"] = static_cast<double>(balance) / 1e6;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
