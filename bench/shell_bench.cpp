// The desktop shell's costs: opening and closing an app (the fade aside) and the news app with the
// whole market timeline published.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScenes.h"
#include "market/News.h"
#include "market/NewsPanel.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"
#include "store/Keys.h"
#include "shell/AppsController.h"
#include "store/StateStore.h"
#include "tests/support/TablesScene.h"

namespace {

// Every app in turn, opened from the desktop and closed again, with the switch instant.
void BM_OpenAndCloseApp(benchmark::State& state) {
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services), 3);
  cw::RegisterGameScenes(rt);
  rt.LoadScene("MainScene");
  StateStore::instance->SetInt("AnimSpeed", 0);
  rt.RunFrames(3);
  auto* apps = rt.FindObjectOfType<AppsController>();
  int id = 0;
  for (auto _ : state) {
    apps->OpenTargetApp(id, false);
    apps->CloseApp(apps->AppPanels[static_cast<size_t>(id)].get());
    id = (id + 1) % apps::kCount;
  }
}
BENCHMARK(BM_OpenAndCloseApp)->Unit(benchmark::kMicrosecond);

// The news app over the whole market timeline: the 607 entries of a new game's script.
struct NewsOverTimeline {
  TablesScene t;
  News* news = nullptr;
  int entries = 0;
  NewsOverTimeline() {
    t.WriteAllTables();
    t.store->SetFloat("AverageExtraCharge", 2.0f);
    t.init->PrepareStartupTables();
    t.init->UpdateNews();
    cw::GameObject* canvas = t.rt->scene()->CreateObject("Canvas");
    canvas->AddComponent<cw::ui::Canvas>();
    cw::ui::EnsureRect(canvas);
    news = t.store->gameObject()->AddComponent<News>();
    news->store = t.store;
    cw::ui::Kit k(*t.rt->scene(), canvas);
    market::BuildNewsApp(k, cw::ui::Node(canvas).Child("Body"), *news);
    t.rt->Frame(1.0f / 60);
    entries = t.init->NewsAmount;
  }
  void PublishAll() {
    news->maxNew = 0;
    t.store->SetInt("MaxNew", 0);
    for (int i = 0; i < entries; ++i) news->AddNew(t.store->GetInt(keys::Entry("Type", i), 0));
  }
};

// Every entry published in order, then the app opened on the newest.
void BM_NewsPublishAll607AndOpen(benchmark::State& state) {
  NewsOverTimeline n;
  for (auto _ : state) {
    n.PublishAll();
    n.news->OpenNews();
    state.PauseTiming();
    n.news->StopAllCoroutines();  // the address bar's routine of this round
    state.ResumeTiming();
  }
  state.counters["entries"] = n.entries;
}
BENCHMARK(BM_NewsPublishAll607AndOpen)->Unit(benchmark::kMillisecond);

// One page back or forward through the 607 entries, and the frame that follows it.
void BM_NewsPageStep(benchmark::State& state) {
  NewsOverTimeline n;
  n.PublishAll();
  n.news->OpenNews();
  int step = -1;
  for (auto _ : state) {
    if (n.news->NewId == 0) step = 1;
    if (n.news->NewId == n.entries - 1) step = -1;
    n.news->MoveNews(step);
    n.t.rt->Frame(1.0f / 60);
  }
}
BENCHMARK(BM_NewsPageStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- the headless driver's `call` on a late game's scene: the component is found from the
// runtime's index, not by walking the scene. Goal: under 50 us a call.
#include <sstream>

#include "LateGame.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

void BM_DriverCall(benchmark::State& state) {
  bench::LateGame g(60000);
  std::ostringstream out;
  cw::HeadlessDriver driver(*g.rt, out);
  try {
    for (auto _ : state) driver.Execute("call TimeController.TimeScaleButton 0");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.counters["goal_us"] = 50;
  state.counters["components"] = static_cast<double>(g.rt->LiveComponentCount());
}
BENCHMARK(BM_DriverCall)->Unit(benchmark::kMicrosecond);

}  // namespace
