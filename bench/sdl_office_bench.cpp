// The office screen at its busiest: the processor office at level 10 with 32 employees on screen,
// every office at level 10, all cells selling and earning. Drawn offscreen by the software renderer
// at 1280x720. BM_OfficeScreenDailyRefresh: the screen's refresh of a day (cells, strip, bars).
// BM_OfficeFrame: one frame of the game scene (3D office and panels) while the days pass at fast
// speed, a refresh every 60 frames with its bars and floating earnings.
#include <benchmark/benchmark.h>

#include <memory>

#include "LateGame.h"
#include "app/GameScenes.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UiSystem.h"
#include "shell/AppsController.h"
#include "simulation/Employees.h"
#include "store/Keys.h"
#include "simulation/OfficesController.h"
#include "store/StateStore.h"

namespace {

struct Office {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  OfficesController* offices = nullptr;
  std::unique_ptr<cw::ui::UiSystem> ui;
  std::unique_ptr<cw::sdl::Offscreen> off;
  Office();
};

Office::Office() {
  rt = bench::FullOffices(ts, [](StateStore& store, const std::string& K) {
    store.SetInt(keys::Project(K, keys::ProjectField::NeededPoints), 5000);
    store.SetInt(keys::Project(K, keys::ProjectField::GeneratedPoints), 1200);
    for (int c = 0; c < 3; ++c) {
      store.SetInt(keys::Cell(K, keys::CellField::Available, c), 1);
      store.SetInt(keys::Cell(K, keys::CellField::Bought, c), 1);
      store.SetInt(keys::Cell(K, keys::CellField::Id, c), c);
      store.SetLong(keys::Product(K, "CopiesMade", c), 10000);
      store.SetLong(keys::Product(K, "CopiesSold", c), 3000);
      store.SetLong(keys::Cell(K, keys::CellField::DailyEarned, c), 25000);
    }
    for (int i = 0; i < 32; ++i) store.SetInt(keys::Product(K, "EmployeeGender", i), i % 2);
  });
  rt->windowShown = true;  // drawn as a window shows it: the spheres fly
  rt->Frame(1.0f / 60);
  offices = rt->FindObjectOfType<OfficesController>();
  rt->FindObjectOfType<Employees>()->UpdateEmployeesArray();
  offices->selOffice = -1;
  offices->instantChange = true;
  offices->SelectOffice(0);
  rt->FindObjectOfType<AppsController>()->ClosePC();  // from the desktop to the office
  bench::CollectLoginReward(*rt);
  for (int i = 0; i < 90; ++i) rt->Frame(1.0f / 60);
  ui = std::make_unique<cw::ui::UiSystem>(*rt);
  off = std::make_unique<cw::sdl::Offscreen>(1280, 720, CW_DEFAULT_ASSETS_DIR);
}

void BM_OfficeScreenDailyRefresh(benchmark::State& state) {
  Office o;
  for (auto _ : state) {
    o.offices->DailyUpdate();
    o.offices->UpdateProgressBar();
    state.PauseTiming();
    // The bars' and the floating earnings' animations belong to the frames.
    o.offices->StopAllCoroutines();
    for (auto& at : o.offices->DailyEarnedGeneratePositions)
      if (at)
        for (cw::GameObject* text : at->Children()) o.rt->DestroyImmediate(text);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OfficeScreenDailyRefresh)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_OfficeFrame(benchmark::State& state) {
  Office o;
  if (!o.off->ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) {
      o.offices->DailyUpdate();
      o.offices->UpdateProgressBar();
    }
    o.rt->Frame(1.0f / 60);
    o.off->Render(*o.rt, *o.ui);
  }
}
BENCHMARK(BM_OfficeFrame)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
