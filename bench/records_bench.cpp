// The statistics app's chart redrawn with full rings (15 year-ends, 12 month-ends) and the company
// ranking opened with its 21 rows, in the 2030s game scene. Goal: each under 5 ms.
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "market/CompaniesRating.h"
#include "records/Statistic.h"

namespace {

void FullRings(StateStore& s) {
  s.SetInt("MonthsStats", 12);
  s.SetInt("YearsStats", 15);
  for (int j = 0; j < 15; ++j) {
    s.SetLong(keys::Snapshot("Year", "Balance", j), 25'000'000 + 7'000'000'000LL * j);
    if (j < 12) s.SetLong(keys::Snapshot("Month", "Balance", j), 90'000'000'000LL + 1'000'000'000LL * j * (j % 3));
  }
}

void BM_StatisticChartRedraw(benchmark::State& state) {
  bench::LateGame g;
  FullRings(*g.store);
  auto* st = g.rt->FindObjectOfType<Statistic>(true);
  // The app open on its years chart, so the chart has been created and draws.
  g.rt->Find("StatisticPanel", true)->SetActive(true);
  st->ShowLastYearsStats();
  g.rt->Frame(1.0f / 60);
  if (!st->graphDrawer || !st->graphDrawer->awaken) {
    state.SkipWithError("the chart was not created");
    return;
  }
  for (auto _ : state) {
    st->ShowLastYearsStats();
    st->ShowLastMonthsStats();
  }
  state.counters["dots"] = static_cast<double>(st->graphDrawer->dots.size());
  state.counters["goal_us"] = 5000;
}
BENCHMARK(BM_StatisticChartRedraw)->Unit(benchmark::kMicrosecond);

void BM_RankingOpen(benchmark::State& state) {
  bench::LateGame g;
  g.store->SetInt("CompaniesAmount", 20);
  auto* rating = g.rt->FindObjectOfType<CompaniesRating>(true);
  for (auto _ : state) rating->OpenRating();
  state.counters["goal_us"] = 5000;
}
BENCHMARK(BM_RankingOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
