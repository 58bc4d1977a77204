#pragma once
// Frames of the game scene drawn offscreen by the software renderer, timed two ways: the frame's
// own work (a step and the frame that follows it), and that with its drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace bench {

inline double Median(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs `step` (if any) then a frame and its drawing, `state`'s iterations times, and reports the
// medians of the frame's work and of the whole, and the whole's 95th percentile.
inline void TimeDrawnFrames(benchmark::State& state, cw::Runtime& rt, cw::ui::UiSystem& ui, cw::sdl::Offscreen& off,
                            const std::function<void()>& step = {}) {
  std::vector<double> total, logic;
  for (auto _ : state) {
    auto a = std::chrono::steady_clock::now();
    if (step) step();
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

}  // namespace bench
