// The design studio's costs in the game scene: one parameter step with its recomputation and the
// page's texts, and opening a wizard with the reset of its design.
#include <benchmark/benchmark.h>

#include "StudioScene.h"

#include "app/GameScenes.h"
#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"
#include "technology/TechnologyTables.h"

namespace {

// The studio's scene with every processor characteristic researched to level 3.
struct Studio : bench::StudioScene {
  Studio() {
    for (std::string_view stem : Creation::processorStatsNames) StateStore::instance->SetInt(keys::Tech(stem, "Level"), 3);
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
    benchmark::DoNotOptimize(st.creation->design.CpuCost);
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
