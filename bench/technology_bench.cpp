// All seven technology-table writers, as a new game runs them, into a store that already holds
// the previous game's tables (the usual case) and into a fresh one.
#include <benchmark/benchmark.h>

#include <memory>

#include "menu/Initialization.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"

namespace {

struct Tables {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store;
  Initialization* init;
  Tables() {
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    cw::GameObject* o = rt->NewEmptyScene().CreateObject("Manager");
    store = o->AddComponent<StateStore>();
    init = o->AddComponent<Initialization>();
    init->store = store;
  }
  void WriteAll() {
    init->InitializeCpu();
    init->InitializeGpu();
    init->MotherboardsInitialization();
    init->RAMInitialization();
    init->PowerSupplyInitialization();
    init->DisksInitialization();
    init->LaptopsInitialization();
  }
};

void BM_TechnologyTablesRewrite(benchmark::State& state) {
  Tables t;
  t.WriteAll();
  for (auto _ : state) {
    t.WriteAll();
    benchmark::DoNotOptimize(t.store->ints.size());
  }
  state.counters["keys"] = static_cast<double>(t.store->ints.size() + t.store->strings.size());
}
BENCHMARK(BM_TechnologyTablesRewrite)->Unit(benchmark::kMillisecond);

void BM_TechnologyTablesFreshStore(benchmark::State& state) {
  Tables t;
  for (auto _ : state) {
    state.PauseTiming();
    t.store->ints.clear();
    t.store->strings.clear();
    state.ResumeTiming();
    t.WriteAll();
  }
}
BENCHMARK(BM_TechnologyTablesFreshStore)->Unit(benchmark::kMillisecond);

}  // namespace
