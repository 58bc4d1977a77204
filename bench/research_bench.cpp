// The research app on the full technology tables: switching to a tab with all its rows repainted
// and the layout run, and buying a level with the completion checks.
#include <benchmark/benchmark.h>

#include "platform/ui/Kit.h"
#include "platform/ui/Ui.h"
#include "technology/Learning.h"
#include "technology/LearningPanels.h"
#include "tests/support/TablesScene.h"

namespace {

struct ResearchApp {
  TablesScene t;
  Learning* learning = nullptr;

  ResearchApp() {
    t.WriteAllTables();
    cw::Scene& s = *t.rt->scene();
    cw::GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<cw::ui::Canvas>();
    canvas->AddComponent<cw::ui::RectTransform>();
    cw::ui::Kit k(s, canvas);
    learning = t.store->gameObject()->AddComponent<Learning>();
    learning->store = t.store;
    technology::BuildResearchApp(k, cw::ui::Node(s.CreateObject("ResearchPanel", canvas)).Stretch().object, *learning);
    t.rt->RunFrames(2);
  }
};

// Argument: the tab (7, the laptops, has the most rows). Goal: under 5 ms.
void BM_SwitchResearchTab(benchmark::State& state) {
  ResearchApp app;
  const int tab = static_cast<int>(state.range(0));
  for (auto _ : state) {
    app.learning->OpenResearch(tab == 0 ? 1 : 0);
    app.learning->OpenResearch(tab);
    for (size_t i = 0; i < Learning::Stems(tab).size(); ++i) app.learning->UpdateTechnology(tab, static_cast<int>(i));
    app.t.rt->Frame(1.0f / 60.0f);
  }
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_SwitchResearchTab)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

// A laptop level bought and the laptop completion check run over its 27 counted rows.
// Goal: under 1 ms.
void BM_BuyResearchLevel(benchmark::State& state) {
  ResearchApp app;
  StateStore& s = *app.t.store;
  for (auto _ : state) {
    s.SetInt("LaptopBatteryLevel", 0);
    s.SetInt("LaptopResearchPoints", 1'000'000);
    app.learning->UpgradeLaptopTechnology(20);
  }
  state.counters["goal_us"] = 1000;
}
BENCHMARK(BM_BuyResearchLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
