// The daily work of a full company: eight offices at level 10, 32 employees each, every office
// developing, the processor office on screen. One iteration is one day's development step and research
// step, with the spheres they send up from the shown office's desks; those of the day before have
// reached the collector by then (a day lasts a second or more) and are cleared outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "LateGame.h"
#include "app/GameScenes.h"
#include "platform/services/TestDoubles.h"
#include "simulation/Employees.h"
#include "store/Keys.h"
#include "simulation/OfficeModel.h"
#include "simulation/OfficesController.h"
#include "store/StateStore.h"

namespace {

struct FullOffices {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  Employees* staff = nullptr;

  FullOffices() {
    rt = bench::FullOffices(ts, [](StateStore& store, const std::string& K) {
      store.SetInt(keys::Project(K, keys::ProjectField::NeededPoints), 2'000'000'000);
      for (int i = 0; i < 32; ++i) {
        store.SetInt(keys::Product(K, "EmployeeAge", i), 25 + i);
        store.SetInt(keys::Product(K, "EmployeeManufacturing", i), 1 + i % 10);
        store.SetInt(keys::Product(K, "EmployeeLearning", i), 1 + (i * 3) % 10);
      }
    });
    rt->Frame(1.0f / 60);
    staff = rt->FindObjectOfType<Employees>();
    staff->UpdateEmployeesArray();
    rt->FindObjectOfType<OfficesController>()->SelectOffice(0);
  }
};

void BM_DailyWorkOfEightFullOffices(benchmark::State& state) {
  FullOffices game;
  for (auto _ : state) {
    game.staff->CreationTick();
    game.staff->ResearchTick();
    state.PauseTiming();
    for (auto* p : game.rt->FindObjectsOfType<PointSphere>()) game.rt->DestroyImmediate(p->gameObject());
    for (auto* p : game.rt->FindObjectsOfType<ResearchPointsSphere>()) game.rt->DestroyImmediate(p->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DailyWorkOfEightFullOffices)->Unit(benchmark::kMicrosecond);

}  // namespace
