// All seven technology-table writers, as a new game runs them, into a store that already holds
// the previous game's tables (the usual case) and into a fresh one.
#include <benchmark/benchmark.h>

#include "tests/support/TablesScene.h"

namespace {

void BM_TechnologyTablesRewrite(benchmark::State& state) {
  TablesScene t;
  t.WriteAllTables();
  for (auto _ : state) {
    t.WriteAllTables();
    benchmark::DoNotOptimize(t.store->ints.size());
  }
  state.counters["keys"] = static_cast<double>(t.store->ints.size() + t.store->strings.size());
}
BENCHMARK(BM_TechnologyTablesRewrite)->Unit(benchmark::kMillisecond);

void BM_TechnologyTablesFreshStore(benchmark::State& state) {
  TablesScene t;
  for (auto _ : state) {
    state.PauseTiming();
    t.store->ints.clear();
    t.store->strings.clear();
    state.ResumeTiming();
    t.WriteAllTables();
  }
}
BENCHMARK(BM_TechnologyTablesFreshStore)->Unit(benchmark::kMillisecond);

}  // namespace
