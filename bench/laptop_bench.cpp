// The laptop configurator's costs in the game scene: one characteristic step with its
// recalculation, sizing, compatibility check and preview redraw; opening the laptop wizard with
// the reset of its design; and the news app drawing a rival laptop's preview.
#include <benchmark/benchmark.h>

#include "StudioScene.h"
#include "market/News.h"
#include "store/Keys.h"

namespace {

// The game scene with a new game's laptop tables, the laptop office open, every characteristic
// researched three levels, a rival's part in every slot and a rival laptop published.
struct LaptopStudio : bench::StudioScene {
  News* news = nullptr;

  LaptopStudio() : StudioScene({&technology::LaptopTable()}) {
    StateStore& s = *StateStore::instance;
    for (std::string_view stem : Laptop::LaptopKeys) s.SetInt(keys::Tech(stem, "Level"), 3);
    s.SetInt("LaptopOfficeOpened", 1);
    const char* kinds[] = {"Cpu", "Gpu", "RAM", "Disk", "OS"};
    for (int k = 0; k < 5; ++k) {
      const std::string K = kinds[k];
      s.SetInt(keys::OfKind(K, "CompaniesAmount"), 1);
      s.SetInt(keys::KindIndexed(K, "CompanyName", 0), k);
      s.SetInt(keys::KindIndexed(K, "CompanyComponents", k), 1);
      s.SetInt(keys::RivalProduct(K, k, 0), k);
      s.SetInt(keys::Entry("Price", k), 100);
      s.SetInt(keys::Entry("ProductionCost", k), 60);
      s.SetInt(keys::Entry("EnergyConsumption", k), 20);
      s.SetInt(keys::Entry("HeatRelease", k), 15);
    }
    // A rival laptop entry for the news.
    s.SetInt("TimeNewType9", 7);
    s.SetInt("TimeNewCompany9", 17);
    for (const char* f : {"LaptopSize", "LaptopAngles", "LaptopScreenSize", "LaptopThickness", "LaptopUSB-A", "LaptopHDMI"})
      s.SetInt(keys::Entry(f, 9), 2);
    news = rt.FindObjectOfType<News>();
  }
};

void BM_LaptopStepWithRecalculationAndRedraw(benchmark::State& state) {
  LaptopStudio st;
  st.wizards->OpenLaptopCreation();
  bool up = true;
  for (auto _ : state) {
    if (up) st.creation->UpLaptopCreation(0);
    else st.creation->DownLaptopCreation(0);
    up = !up;
    benchmark::DoNotOptimize(st.creation->laptop.LaptopProductionCost);
  }
}
BENCHMARK(BM_LaptopStepWithRecalculationAndRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenLaptopWizardWithReset(benchmark::State& state) {
  LaptopStudio st;
  for (auto _ : state) {
    st.wizards->OpenLaptopCreation();
    st.wizards->CloseLaptopCreation();
  }
}
BENCHMARK(BM_OpenLaptopWizardWithReset)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame of the news app with a rival laptop's card open: its preview redrawn, then the frame.
void BM_NewsLaptopFrame(benchmark::State& state) {
  LaptopStudio st;
  if (!st.news) {
    state.SkipWithError("no news component in the scene");
    return;
  }
  st.news->NewId = 9;
  st.news->ShowCharacteristics();
  int mode = 0;
  for (auto _ : state) {
    st.news->SelectLaptopPreviewMode(mode);
    mode = (mode + 1) % 4;
    st.rt.RunFrames(1);
  }
}
BENCHMARK(BM_NewsLaptopFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
