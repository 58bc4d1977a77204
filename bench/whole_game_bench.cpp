// A whole game played by the scripted player, from 1 January 2012 to the finale on 1 January 2035
// at the fastest speed, headless at the driver's frame time: game days a second of wall time (the
// save writer's thread and any time the game waits for the CPU count) and peak memory.
// Goals: at least 5,000 game days a second with products on sale in every open cell, under 200 MB.
// Seeds 2012, 7 and 424242, or those listed in CW_WHOLE_GAME_SEEDS ("1,2,3"); each seed is played
// five times (CW_WHOLE_GAME_REPETITIONS sets another count) and the median is reported beside the
// runs. The time column is wall time as well. "process_cpu_share" is the process's CPU time (all
// its threads) over the wall time of the game: above 1 where the writer runs beside the game.
// bench/whole_game_pairs.py measures this build against another one, the two runs interleaved.
// Built as its own program (chipwright_whole_game_bench); the peak is each game's own, counted from
// what the process holds when the game starts.
// Besides the rate: the share of the open offices' bought cells that had a product on sale at the
// end of each day, the offices opened and cells bought, the days the bankruptcy panel stood open,
// and the final and the lowest balance in millions.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/CellRefs.h"
#include "support/ScriptedPlayer.h"

namespace {

// This process's peak resident size since the last ResetPeak, in MB (-1 where it cannot be read).
double PeakMb() {
  std::ifstream f("/proc/self/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind("VmHWM:", 0) == 0) return static_cast<double>(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024.0;
  return -1;
}
// Gives back what earlier benchmarks of the same run freed and starts the peak again from what the
// process holds now, so one game's peak is not another benchmark's.
bool ResetPeak() {
  malloc_trim(0);
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  f.flush();
  return static_cast<bool>(f);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WholeGame(benchmark::State& state) {
  int64_t days = 0;
  double wall = 0, cpu = 0;
  double cellsFilled = 0, cellsOpen = 0;
  cw::test::ScriptedPlayer::Counters counters;
  int64_t balance = 0, bankruptDays = 0, lowest = INT64_MAX;
  double peak = 0;
  int laptops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!ResetPeak()) {
      state.SkipWithError("cannot reset the peak resident size (/proc/self/clear_refs)");
      return;
    }
    cw::test::ScriptedGame game(static_cast<uint64_t>(state.range(0)));
    if (!game.Ready()) {
      state.SkipWithError(game.log.c_str());
      return;
    }
    auto& rt = game.rt;
    cw::test::ScriptedPlayer& player = *game.player;
    StateStore& s = *StateStore::instance;
    cw::Handle<FinanceControlller> finance(rt->FindObjectOfType<FinanceControlller>());
    // Cells bought and cells with a product on sale, counted at the end of every day (through
    // store references, so that the counting costs the timed game next to nothing).
    struct OfficeRefs {
      StateStore::IntRef opened;
      std::array<CellRefs, 3> cells;
    };
    std::array<OfficeRefs, keys::kKinds> offices;
    for (int k = 0; k < keys::kKinds; ++k) {
      auto& o = offices[static_cast<size_t>(k)];
      o.opened = StateStore::IntRef(keys::OfKind(k, "OfficeOpened"));
      for (int c = 0; c < 3; ++c) o.cells[static_cast<size_t>(c)] = CellRefs(k, c);
    }
    const StateStore::LongRef balanceRef("Balance");
    player.onDayEnd = [&] {
      if (finance && finance->BankruptPanel && finance->BankruptPanel->activeSelf()) ++bankruptDays;
      lowest = std::min(lowest, s.GetLong(balanceRef, 0));
      for (const OfficeRefs& o : offices) {
        if (s.GetInt(o.opened, 0) != 1) continue;
        for (const CellRefs& cell : o.cells) {
          if (s.GetInt(cell.available, 0) != 1) continue;
          cellsOpen += 1;
          cellsFilled += s.GetInt(cell.bought, 0) == 1;
        }
      }
    };
    player.Start();
    const int start = s.GetInt("TotalDays", 0);
    const StateStore::IntRef year("year");
    state.ResumeTiming();
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    while (s.GetInt(year, 2012) < 2035) rt->Frame(1.0f / 60.0f);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += ProcessCpuSeconds() - cpu0;
    state.PauseTiming();
    days += s.GetInt("TotalDays", 0) - start;
    counters = player.counters;
    balance = s.GetLong("Balance", 0);
    laptops = s.GetInt("LaptopAmount", 0);
    peak = std::max(peak, PeakMb());
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["game_days_per_s"] = wall > 0 ? static_cast<double>(days) / wall : 0;
  state.counters["game_days"] = static_cast<double>(days);
  state.counters["process_cpu_share"] = wall > 0 ? cpu / wall : 0;
  state.counters["goal_days_per_s"] = 5000;
  state.counters["peak_rss_mb"] = peak;
  state.counters["goal_rss_mb"] = 200;
  state.counters["cells_on_sale"] = cellsOpen > 0 ? cellsFilled / cellsOpen : 0;
  state.counters["releases"] = counters.releases;
  state.counters["offices_opened"] = counters.offices;
  state.counters["laptops_designed"] = laptops;
  state.counters["cells_bought"] = counters.cells;
  state.counters["upgrades"] = counters.upgrades;
  state.counters["researched"] = counters.researched;
  state.counters["bankrupt_days"] = static_cast<double>(bankruptDays);
  state.counters["final_balance_m"] = static_cast<double>(balance) / 1e6;
  state.counters["lowest_balance_m"] = static_cast<double>(lowest) / 1e6;
}
std::vector<int64_t> Seeds() {
  std::vector<int64_t> seeds;
  if (const char* list = std::getenv("CW_WHOLE_GAME_SEEDS")) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
      if (!item.empty()) seeds.push_back(std::strtoll(item.c_str(), nullptr, 10));
  }
  if (seeds.empty()) seeds = {2012, 7, 424242};
  return seeds;
}

int Repetitions() {
  const char* n = std::getenv("CW_WHOLE_GAME_REPETITIONS");
  const long r = n ? std::strtol(n, nullptr, 10) : 0;
  return r > 0 ? static_cast<int>(r) : 5;
}

BENCHMARK(BM_WholeGame)
    ->ArgName("seed")
    ->ArgsProduct({Seeds()})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(Repetitions())
    ->UseRealTime();

}  // namespace
