// The catalogue's costs on the game scene with 400 released products of every kind: one page step
// with its picture and every text, and opening the app on the newest processor; each with the
// frame that lays the page out and draws nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "Catalogue400.h"
#include "records/ItemsList.h"
#include "store/Keys.h"
#include "store/StateStore.h"

namespace {

struct Catalogue : bench::CatalogueScene {
  // The first row of `page` (a path: other apps share its name) is on the screen and written.
  bool Shown(int page, const char* row) {
    cw::GameObject* o = rt.Find(row, true);
    return o && o->activeInHierarchy() && !list->Pages[static_cast<size_t>(page)].texts[0]->text.empty();
  }
};

// Paging through the graphics cards one step at a time (the far end turns back), each step with
// the frame that follows it.
void BM_CataloguePageStep(benchmark::State& state) {
  Catalogue c;
  c.list->OpenGpuList();
  int step = -1;
  for (auto _ : state) {
    if (c.list->GpuId <= 1) step = 1;
    if (c.list->GpuId >= bench::kProducts) step = -1;
    c.list->MoveGpuList(step);
    c.rt.Frame(1.0f / 60);
  }
  state.counters["products"] = bench::kProducts;
  if (!c.Shown(catalogue::kGpu, "Canvas/ItemListPanel/Body/GpuPage/GpuRowsSide/GpuRows/GpuTexts0")) state.SkipWithError("the catalogue's page is not on the screen");
}
BENCHMARK(BM_CataloguePageStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same through the laptops, whose page also draws the laptop and fills the component browser.
void BM_CatalogueLaptopPageStep(benchmark::State& state) {
  Catalogue c;
  c.list->OpenLaptopList();
  int step = -1;
  for (auto _ : state) {
    if (c.list->LaptopId <= 1) step = 1;
    if (c.list->LaptopId >= bench::kProducts) step = -1;
    c.list->MoveLaptopList(step);
    c.rt.Frame(1.0f / 60);
  }
  if (!c.Shown(catalogue::kLaptop, "Canvas/ItemListPanel/Body/LaptopPage/LaptopRowsSide/LaptopRows/LaptopTexts0")) state.SkipWithError("the laptop page is not on the screen");
}
BENCHMARK(BM_CatalogueLaptopPageStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The app's open hook (the newest processor drawn) and the frame that follows.
void BM_CatalogueOpen(benchmark::State& state) {
  Catalogue c;
  for (auto _ : state) {
    c.list->OpenProcessorsList();
    c.rt.Frame(1.0f / 60);
  }
  if (!c.Shown(catalogue::kCpu, "Canvas/ItemListPanel/Body/CpuPage/CpuRowsSide/CpuRows/CpuCharacteristicsTexts0")) state.SkipWithError("the catalogue's page is not on the screen");
}
BENCHMARK(BM_CatalogueOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
