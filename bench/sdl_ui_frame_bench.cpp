// Frame time of a panel of 200 rows of texts and images, drawn offscreen by the software
// renderer at 1280x720: layout, draw list and drawing, with one text changing every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"

using namespace cw;
using namespace cw::ui;

namespace {
// Members initialise in declaration order, and each needs the ones above it: the runtime takes
// over the services, the canvas is made in the runtime's scene, and the UI system works on that
// runtime. Reordering them would use a member before it exists.
struct Bench {
  TestServices ts;
  Runtime rt{std::move(ts.services), 1};
  Scene& scene = rt.NewEmptyScene();
  GameObject* canvas = [this] {
    GameObject* c = scene.CreateObject("Canvas");
    c->AddComponent<Canvas>();
    EnsureRect(c);
    return c;
  }();
  UiSystem ui{rt};
  sdl::Offscreen off{1280, 720, CW_DEFAULT_ASSETS_DIR};
  // Null until ScrollList or AllVisible has run; Run writes through it on each frame, so a new
  // builder must set it too.
  Text* ticking = nullptr;

  // The employees list: a scrolled panel of 200 rows, each a background, an icon, two texts and a bar.
  void ScrollList() {
    Node panel = Node::Create(scene, "EmployeesPanel", canvas).Stretch(40).Image("ui/panel", palette::Panel);
    Node title = panel.Child("Title").Top(56, 8).Label("Employees", 30, palette::Text).Bold();
    ticking = title.Get<Text>();
    Node view = panel.Child("Viewport").Stretch(16).Masked().Image("ui/white", palette::Panel);
    // Taking 64 off the height and moving the view down by half of that keeps its bottom edge in
    // place when the pivot is centred, so the room for the title comes from the top alone.
    view.rect->sizeDelta.y -= 64;
    view.rect->anchoredPosition.y = -32;
    auto* scroll = view.Add<ScrollRect>();
    Node content = view.Child("Content").Top(0).Vertical(4).FitHeight();
    scroll->content = content.rect;
    // The rows alone are 200 * 56 = 11,200 high, far more than the 720 of the screen, so the mask
    // hides most of them.
    for (int i = 0; i < 200; ++i) Row(content, i, 56);
  }
  // The same 200 rows all on screen at once, in a grid of small cells.
  void AllVisible() {
    Node grid = Node::Create(scene, "Grid", canvas).Stretch(8);
    auto* g = grid.Add<GridLayoutGroup>();
    g->cellSize = {252, 34};
    g->spacing = {2, 1};
    for (int i = 0; i < 200; ++i) Row(grid, i, 34);
    ticking = grid.object->Child(0)->FindChild("Name")->GetComponent<Text>();
  }
  // The height also picks the text size: 56 gives size 20 and a 46 icon, 34 gives size 12 and a 24
  // icon.
  void Row(Node parent, int i, float h) {
    Node row = parent.Child("Row" + std::to_string(i)).Size(0, h).Image("ui/panel-small", i % 2 ? palette::PanelAlt : Rgb(0xFFFFFF));
    row.Child("Icon").At({0, 0.5f}, 6, 0, h - 10, h - 10).Image("ui/circle", palette::Accent);
    // With the pivot on the left edge, moving by h and narrowing by h clears the icon while the
    // right edge stays at 60% of the row, where the salary begins.
    row.Child("Name").Anchors({0, 0}, {0.6f, 1}).Pivot({0, 0.5f}).Pos(h, 0).Size(-h, 0)
        .Label("Engineer " + std::to_string(i + 1) + " - Hardware", h > 40 ? 20 : 12, palette::Text, TextAlign::MiddleLeft);
    row.Child("Salary").Anchors({0.6f, 0}, {0.8f, 1}).Size(0, 0)
        .Label("$" + std::to_string(1000 + 37 * i), h > 40 ? 20 : 12, palette::TextMuted, TextAlign::MiddleRight);
    row.Child("SkillBack").Anchors({0.82f, 0.3f}, {0.98f, 0.7f}).Size(0, 0).Image("ui/pill", palette::PanelAlt);
    // Shares SkillBack's anchors and is created after it, so it lies over it. The fill goes from 0
    // to 0.9: row 7 shows 70%, row 10 is empty.
    row.Child("Skill").Anchors({0.82f, 0.3f}, {0.98f, 0.7f}).Size(0, 0).Image("ui/white", palette::Good)
        .Fill(FillMethod::Horizontal, (i % 10) / 10.0f);
  }
};

void Run(benchmark::State& state, void (Bench::*build)()) {
  Bench b;
  if (!b.off.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  (b.*build)();
  // Run before the clock starts, so first_frame_ms covers only the render.
  b.rt.Frame(1.0f / 60);
  auto t0 = std::chrono::steady_clock::now();
  b.off.Render(b.rt, b.ui);  // the first frame rasterises every text
  double first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    auto a = std::chrono::steady_clock::now();
    b.ticking->text = "Employees " + std::to_string(++n % 60);
    b.rt.Frame(1.0f / 60);
    b.off.Render(b.rt, b.ui);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
  }
  std::sort(ms.begin(), ms.end());
  // With 600 sorted times the median is at index 300 and the 95th percentile at 570.
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["worst_ms"] = ms.back();
  state.counters["first_frame_ms"] = first;
  state.counters["draw_items"] = static_cast<double>(b.ui.drawList().size());
}

// The UI system's share: layout and the draw list, no drawing.
void BM_UiLayoutOnly_ScrollList200(benchmark::State& state) {
  Bench b;
  b.ScrollList();
  b.rt.Frame(1.0f / 60);
  // Nothing is rendered here, so the size is given by hand. No text changes between updates
  // either, unlike in Run.
  b.ui.SetScreenSize(1280, 720);
  for (auto _ : state) b.ui.Update();
}

void BM_UiFrame_ScrollList200(benchmark::State& s) { Run(s, &Bench::ScrollList); }
void BM_UiFrame_AllVisible200(benchmark::State& s) { Run(s, &Bench::AllVisible); }
}  // namespace

BENCHMARK(BM_UiFrame_ScrollList200)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_UiFrame_AllVisible200)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_UiLayoutOnly_ScrollList200)->Unit(benchmark::kMillisecond);
