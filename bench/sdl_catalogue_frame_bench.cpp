// The catalogue paged with 400 released products of every kind and drawn offscreen by the software
// renderer at 1280x720: each step redraws the page's texts, bars and picture, then the frame lays
// it out and draws it. A graphics card and a laptop page, and the app's opening.
#include <benchmark/benchmark.h>

#include <functional>

#include "Catalogue400.h"
#include "DrawnFrames.h"

namespace {

// Opens the catalogue's page with `open`, then times `step` with the frame that follows it and its
// drawing, `state`'s iterations times.
void Measure(benchmark::State& state, const std::function<void(ItemsList&)>& open, const std::function<void(ItemsList&)>& step) {
  bench::CatalogueScene c;
  cw::ui::UiSystem ui(c.rt);
  cw::sdl::Offscreen off(1280, 720, CW_DEFAULT_ASSETS_DIR);
  if (!off.ok() || !c.list) {
    state.SkipWithError("no offscreen renderer or no catalogue");
    return;
  }
  open(*c.list);
  c.rt.Frame(1.0f / 60);
  off.Render(c.rt, ui);
  bench::TimeDrawnFrames(state, c.rt, ui, off, [&] { step(*c.list); });
}

// Back and forth through the 400: a step never stops at an end.
void Through(int& id, int& dir, const std::function<void(int)>& move) {
  if (id <= 1) dir = 1;
  if (id >= bench::kProducts) dir = -1;
  move(dir);
}

void BM_CatalogueDrawnGpuStep(benchmark::State& state) {
  int dir = -1;
  Measure(state, [](ItemsList& l) { l.OpenGpuList(); },
          [&](ItemsList& l) { Through(l.GpuId, dir, [&](int d) { l.MoveGpuList(d); }); });
}
BENCHMARK(BM_CatalogueDrawnGpuStep)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CatalogueDrawnLaptopStep(benchmark::State& state) {
  int dir = -1;
  Measure(state, [](ItemsList& l) { l.OpenLaptopList(); },
          [&](ItemsList& l) { Through(l.LaptopId, dir, [&](int d) { l.MoveLaptopList(d); }); });
}
BENCHMARK(BM_CatalogueDrawnLaptopStep)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CatalogueDrawnOpen(benchmark::State& state) {
  Measure(state, [](ItemsList& l) { l.OpenLaptopList(); }, [](ItemsList& l) { l.OpenProcessorsList(); });
}
BENCHMARK(BM_CatalogueDrawnOpen)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
