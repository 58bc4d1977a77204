// The catalogue paged with 400 released products of every kind and drawn offscreen by the software
// renderer at 1280x720: each step redraws the page's texts, bars and picture, then the frame lays
// it out and draws it. A graphics card and a laptop page, and the app's opening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "Catalogue400.h"
#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UiSystem.h"
#include "shell/AppsController.h"

namespace {

double Median(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs `step` then a frame and its drawing, `state`'s iterations times, and reports the medians.
void Measure(benchmark::State& state, const std::function<void(ItemsList&)>& open, const std::function<void(ItemsList&)>& step) {
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services), 3);
  cw::RegisterGameScenes(rt);
  rt.LoadScene("MainScene");
  StateStore& s = *StateStore::instance;
  s.SetInt("AnimSpeed", 0);
  s.SetLong("Balance", 1'000'000);
  bench::Release400(s);
  rt.RunFrames(3);
  rt.FindObjectOfType<AppsController>()->OpenTargetApp(7, false);
  rt.RunFrames(3);
  auto* list = rt.FindObjectOfType<ItemsList>();
  cw::ui::UiSystem ui(rt);
  cw::sdl::Offscreen off(1280, 720, CW_DEFAULT_ASSETS_DIR);
  if (!off.ok() || !list) {
    state.SkipWithError("no offscreen renderer or no catalogue");
    return;
  }
  open(*list);
  rt.Frame(1.0f / 60);
  off.Render(rt, ui);
  std::vector<double> total, logic;
  for (auto _ : state) {
    auto a = std::chrono::steady_clock::now();
    step(*list);
    rt.Frame(1.0f / 60);
    auto b = std::chrono::steady_clock::now();
    off.Render(rt, ui);
    auto c = std::chrono::steady_clock::now();
    logic.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    total.push_back(std::chrono::duration<double, std::milli>(c - a).count());
  }
  state.counters["logic_median_ms"] = Median(logic);
  state.counters["p95_ms"] = (std::sort(total.begin(), total.end()), total[total.size() * 95 / 100]);
  state.counters["median_ms"] = Median(total);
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
