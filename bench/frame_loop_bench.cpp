// One frame of the runtime with a few components that have per-frame methods among many that
// have none: the frame's cost must not grow with the quiet ones.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"

namespace {

class Ticking : public cw::Component {
  CW_COMPONENT(Ticking)
 public:
  int n = 0;
  void Update() override { ++n; }
  void LateUpdate() override { ++n; }
};
class Quiet : public cw::Component {
  CW_COMPONENT(Quiet)
};

// Argument: the quiet components beside 20 ticking ones.
void BM_FrameWithQuietComponents(benchmark::State& state) {
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services), 1);
  cw::Scene& s = rt.NewEmptyScene();
  for (int i = 0; i < 20; ++i) s.CreateObject("t" + std::to_string(i))->AddComponent<Ticking>();
  for (int64_t i = 0; i < state.range(0); ++i) s.CreateObject("q" + std::to_string(i))->AddComponent<Quiet>();
  rt.Frame(1.0f / 60);
  for (auto _ : state) rt.Frame(1.0f / 60);
  state.counters["live_components"] = static_cast<double>(rt.LiveComponentCount());
}
BENCHMARK(BM_FrameWithQuietComponents)->Arg(0)->Arg(1000)->Arg(100000);

}  // namespace
