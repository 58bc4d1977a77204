// The game scene's desktop drawn offscreen by the software renderer at 1280x720: all twenty apps on
// their slots, the news widget, the taskbar with the clock, and the top bar.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "LateGame.h"
#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UiSystem.h"
#include "shell/AppsController.h"
#include "store/StateStore.h"

namespace {

double Median(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_DesktopFrame_AllApps(benchmark::State& state) {
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services), 3);
  cw::RegisterGameScenes(rt);
  rt.LoadScene("MainScene");
  StateStore::instance->SetLong("Balance", 1'000'000);
  auto* apps = rt.FindObjectOfType<AppsController>();
  for (int id = 1; id < apps::kCount; ++id) apps->Download(id);
  rt.RunSeconds(3);  // the installations and the start-up fade
  bench::CollectLoginReward(rt);
  cw::ui::UiSystem ui(rt);
  cw::sdl::Offscreen off(1280, 720, CW_DEFAULT_ASSETS_DIR);
  if (!off.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  off.Render(rt, ui);  // the first frame rasterises every text
  std::vector<double> total, logic;
  for (auto _ : state) {
    auto a = std::chrono::steady_clock::now();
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
  state.counters["draw_items"] = static_cast<double>(ui.drawList().size());
}

}  // namespace

BENCHMARK(BM_DesktopFrame_AllApps)->Unit(benchmark::kMillisecond)->Iterations(300);
