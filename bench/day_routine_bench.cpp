// The clock's day routine on a late-game store, and a year of play on the game scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScenes.h"
#include "platform/services/TestDoubles.h"
#include "simulation/Kinds.h"
#include "simulation/TimeController.h"
#include "store/StateStore.h"

namespace {

// The game scene on a store that looks like the 2030s: eight offices of three cells, 400 products,
// 80 employees, the whole timeline and the rival roster.
struct LateGame {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  TimeController* clock = nullptr;

  LateGame() {
    rt = std::make_unique<cw::Runtime>(std::move(ts.services), 3);
    cw::RegisterGameScenes(*rt);
    rt->LoadScene("MainScene");
    store = StateStore::instance.get();
    store->SetLong("Balance", 4'000'000'000'000);
    store->SetInt("year", 2031);
    store->SetInt("SecondOfficeTrainingPassed", 1);
    store->SetInt("CompaniesAmount", 20);
    for (int c = 0; c < 20; ++c) store->SetInt(kinds::Key("CompanyBudjet", c), 5000 + 900 * c);
    for (int i = 0; i < 607; ++i) {
      store->SetInt(kinds::Key("TimeNewScriptDate", i), 1 + i * 14);
      store->SetInt(kinds::Key("TimeNewType", i), i % 3 == 0 ? 10 + i % 8 : i % 8);
    }
    for (int k = 0; k < kinds::kCount; ++k) {
      const std::string K = kinds::kWords[static_cast<size_t>(k)];
      store->SetInt(K + "OfficeOpened", 1);
      store->SetLong(K + "OfficeRent", 250'000);
      store->SetLong(K + "EmployeesTotalSalary", 90'000);
      store->SetInt(K + "EmployeesAmount", 10);
      for (int cell = 0; cell < 3; ++cell) store->SetInt(kinds::Key(K, "CellId", cell), 40 + cell);
      for (int e = 0; e < 10; ++e) store->SetInt(kinds::Key(K, "EmployeeAge", e), 30 + e);
      for (int n = 0; n < 50; ++n) store->SetInt(kinds::Key(K, "Price", n), 100 + n);
    }
    rt->Frame(1.0f / 60.0f);
    clock = rt->FindObjectOfType<TimeController>();
    clock->DayStepDone.AddListener([this](int) {
      if (clock->TactSpeed == 0) clock->TimeScaleButton(2);  // the year-end summary read and closed
    });
  }
};

void BM_OneGameDay(benchmark::State& state) {
  LateGame g;
  for (auto _ : state)
    for (int step = 1; step <= 6; ++step) g.clock->DayStep(step);
  state.counters["TotalDays"] = g.clock->totalDays;
}
BENCHMARK(BM_OneGameDay)->Unit(benchmark::kMicrosecond);

// 365 game days at fast speed, frame after frame with the driver's frame time.
void BM_YearOfPlay(benchmark::State& state) {
  const float frameTime = 1.0f / static_cast<float>(state.range(0));
  int64_t days = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<LateGame>();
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
}
BENCHMARK(BM_YearOfPlay)->Arg(60)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
