// The game scene's desktop drawn offscreen by the software renderer at 1280x720: all twenty apps on
// their slots, the news widget, the taskbar with the clock, and the top bar.
#include <benchmark/benchmark.h>

#include "DrawnFrames.h"
#include "LateGame.h"
#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UiSystem.h"
#include "shell/AppsController.h"
#include "store/StateStore.h"

namespace {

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
  bench::TimeDrawnFrames(state, rt, ui, off);
  state.counters["draw_items"] = static_cast<double>(ui.drawList().size());
}

}  // namespace

BENCHMARK(BM_DesktopFrame_AllApps)->Unit(benchmark::kMillisecond)->Iterations(300);
