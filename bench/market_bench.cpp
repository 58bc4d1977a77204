// A day of the market with all 24 cells occupied and 400 released products: the weekly popularity
// and the daily sales together. Goal: under 0.2 ms a day.
#include <benchmark/benchmark.h>

#include "LateGame.h"
#include "design/Creation.h"
#include "simulation/FinanceControlller.h"

namespace {

void BM_MarketDay(benchmark::State& state) {
  bench::LateGame g;
  StateStore& s = *g.store;
  for (int k = 0; k < keys::kKinds; ++k) {
    const std::string K = keys::kKindWords[static_cast<size_t>(k)];
    s.SetInt(keys::Amount(K), 50);
    for (int n = 1; n <= 50; ++n) {
      s.SetString(keys::Product(K, "Name", n), K + " " + std::to_string(n));
      s.SetInt(keys::Product(K, "Price", n), 150 + n);
      s.SetFloat(keys::Product(K, "Rating", n), 5 + static_cast<float>(n % 5));
      s.SetInt(keys::Product(K, "Popularity", n), 40 + n);
      s.SetInt(keys::Product(K, "SellingWeeks", n), n % 20);
      s.SetLong(keys::Product(K, "CopiesMade", n), int64_t{1} << 40);  // never sells out
      s.SetInt(keys::Product(K, "OSPoints", n), 5000);
    }
    for (int c = 0; c < 3; ++c) {
      s.SetInt(keys::Cell(K, keys::CellField::Available, c), 1);
      s.SetInt(keys::Cell(K, keys::CellField::Bought, c), 1);
      s.SetInt(keys::Cell(K, keys::CellField::Id, c), 48 + c);
    }
  }
  auto* creation = g.rt->FindObjectOfType<Creation>();
  auto* ledger = g.rt->FindObjectOfType<FinanceControlller>();
  for (auto _ : state) {
    creation->UpdatePopularity();
    ledger->DailyFinancesUpdate();
  }
  state.counters["goal_us"] = 200;
}
BENCHMARK(BM_MarketDay)->Unit(benchmark::kMicrosecond);

}  // namespace
