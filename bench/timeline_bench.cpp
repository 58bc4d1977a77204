// The rebuild of the whole market timeline after a language change, on the full technology tables
// of a game in progress: it runs inside one frame at every start of the start scene.
#include <benchmark/benchmark.h>

#include "tests/support/TablesScene.h"

namespace {

// One measured rebuild, kept out of line so a profiler can count the measured calls alone (the
// warm-up rebuild below writes every key for the first time and costs more).
[[gnu::noinline]] void Rebuild(TablesScene& t) {
  t.init->UpdateNews();
  benchmark::DoNotOptimize(t.init->NewsAmount);
}

void BM_TimelineUpdateNews(benchmark::State& state) {
  TablesScene t;
  t.WriteAllTables();
  t.store->SetFloat("AverageExtraCharge", 2.0f);
  t.init->PrepareStartupTables();
  t.init->UpdateNews();
  for (auto _ : state) Rebuild(t);
  state.counters["entries"] = t.init->NewsAmount;
}
BENCHMARK(BM_TimelineUpdateNews)->Unit(benchmark::kMillisecond);

}  // namespace
