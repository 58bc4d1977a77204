// The design studio's costs in the game scene: one parameter step with its recomputation and the
// page's texts, and opening a wizard with the reset of its design.
#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"
#include "technology/TechnologyTables.h"

namespace {

// The game scene with a new game's technology tables, every processor characteristic researched
// ten levels, the fades instant.
struct Studio {
  cw::TestServices ts;
  cw::Runtime rt;
  Creation* creation = nullptr;
  MainSceneUIAnimations* wizards = nullptr;

  Studio() : rt(std::move(ts.services), 3) {
    cw::RegisterGameScenes(rt);
    rt.LoadScene("MainScene");
    StateStore& s = *StateStore::instance;
    s.SetInt("AnimSpeed", 0);
    rt.RunFrames(3);
    for (const auto* t : {&technology::CpuTable(), &technology::GpuTable(), &technology::MotherboardTable(),
                          &technology::RAMTable(), &technology::PowerSupplyTable(), &technology::DiskTable()})
      technology::WriteTable(s, *t);
    for (std::string_view stem : Creation::processorStatsNames) s.SetInt(std::string(stem) + "Level", 3);
    creation = rt.FindObjectOfType<Creation>();
    wizards = rt.FindObjectOfType<MainSceneUIAnimations>();
  }
};

void BM_StepWithRecomputation(benchmark::State& state) {
  Studio st;
  st.wizards->OpenProcessorCreation();
  bool up = true;
  for (auto _ : state) {
    if (up) st.creation->UpProcessorCreation(0);
    else st.creation->DownProcessorCreation(0);
    up = !up;
    benchmark::DoNotOptimize(st.creation->CpuCost);
  }
}
BENCHMARK(BM_StepWithRecomputation)->Unit(benchmark::kMicrosecond);

void BM_OpenWizardWithReset(benchmark::State& state) {
  Studio st;
  int wizard = 0;
  for (auto _ : state) {
    st.wizards->OpenCreation(wizard);
    st.wizards->CloseCreation(wizard);
    wizard = (wizard + 1) % creation::kComponentKinds;
  }
}
BENCHMARK(BM_OpenWizardWithReset)->Unit(benchmark::kMicrosecond);

}  // namespace
