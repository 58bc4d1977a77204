// The catalogue's costs on the game scene with 400 released products of every kind: one page step
// with its picture and every text, and opening the app on the newest processor; each with the
// frame that lays the page out and draws nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameScenes.h"
#include "platform/services/TestDoubles.h"
#include "records/ItemsList.h"
#include "shell/AppsController.h"
#include "store/StateStore.h"

namespace {

constexpr int kProducts = 400;

// A full record for every product: texts, levels with their display texts, money and colours.
void Release400(StateStore& s) {
  for (int page = 0; page < catalogue::kPages; ++page) {
    const std::string K(catalogue::Word(page));
    s.SetInt(catalogue::AmountKey(page), kProducts);
    for (int n = 1; n <= kProducts; ++n) {
      const std::string i = std::to_string(n);
      s.SetString(K + "Name" + i, K + " model " + i);
      s.SetInt(K + "Price" + i, 100 + n);
      s.SetInt(K + "ProductionCost" + i, 50 + n);
      s.SetLong(K + "CopiesSold" + i, 1000L * n);
      s.SetLong(K + "Earned" + i, 100000L * n);
      s.SetLong(K + "Benefit" + i, 50000L * n);
      s.SetFloat(K + "Rating" + i, static_cast<float>(n % 10) + 0.5f);
      s.SetInt(K + "Popularity" + i, n % 100);
      for (int c = 0; c < 7; ++c) s.SetFloat(K + i + "Color" + std::to_string(c) + "R", 0.5f);
    }
  }
}

struct Catalogue {
  cw::TestServices ts;
  cw::Runtime rt{std::move(ts.services), 3};
  ItemsList* list = nullptr;
  Catalogue() {
    cw::RegisterGameScenes(rt);
    rt.LoadScene("MainScene");
    StateStore& s = *StateStore::instance;
    s.SetInt("AnimSpeed", 0);
    s.SetLong("Balance", 1'000'000);
    Release400(s);
    rt.RunFrames(3);
    list = rt.FindObjectOfType<ItemsList>();
    // The app stands open, so each frame lays its page out.
    rt.FindObjectOfType<AppsController>()->OpenTargetApp(7, false);
    rt.RunFrames(3);
  }
  // The first row of `page` is on the screen and written.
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
    if (c.list->GpuId >= kProducts) step = -1;
    c.list->MoveGpuList(step);
    c.rt.Frame(1.0f / 60);
  }
  state.counters["products"] = kProducts;
  if (!c.Shown(catalogue::kGpu, "GpuTexts0")) state.SkipWithError("the catalogue's page is not on the screen");
}
BENCHMARK(BM_CataloguePageStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The app's open hook (the newest processor drawn) and the frame that follows.
void BM_CatalogueOpen(benchmark::State& state) {
  Catalogue c;
  for (auto _ : state) {
    c.list->OpenProcessorsList();
    c.rt.Frame(1.0f / 60);
  }
  if (!c.Shown(catalogue::kCpu, "CpuCharacteristicsTexts0")) state.SkipWithError("the catalogue's page is not on the screen");
}
BENCHMARK(BM_CatalogueOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
