// The start scene: from nothing to its first frame, and the new-game pipeline's computing with its
// waits taken out (every routine step driven at once).
#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "menu/Initialization.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"

namespace {

void BM_MenuToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    cw::TestServices ts;
    cw::Runtime rt(std::move(ts.services));
    cw::RegisterGameScenes(rt);
    rt.LoadScene(cw::kMenuSceneIndex);
    rt.Frame(1.0f / 60);
    benchmark::DoNotOptimize(rt.scene());
  }
}
BENCHMARK(BM_MenuToFirstFrame)->Unit(benchmark::kMillisecond);

// The pipeline's steps in order, as the routine runs them, without its timed waits.
void BM_NewGamePipelineSteps(benchmark::State& state) {
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services));
  cw::RegisterGameScenes(rt);
  rt.LoadScene(cw::kMenuSceneIndex);
  rt.Frame(1.0f / 60);
  auto* init = rt.Find("Manager")->GetComponent<Initialization>();
  for (auto _ : state) {
    init->difficulty = 1;
    init->ResetCreatedCpu();
    init->ResetCreatedGpu();
    init->ResetCreatedMotherboards();
    init->ResetCreatedRAM();
    init->ResetCreatedPowerSupply();
    init->ResetCreatedDisks();
    init->ResetCreatedOs();
    init->ResetCreatedLaptops();
    init->ResetStatistic();
    init->ResetEmployees();
    init->ResetNews();
    init->ResetOffices();
    init->ResetTechnologies();
    init->ResetTime();
    init->ResetAchievements();
    init->InitializeOffice();
    init->InitializeCpu();
    init->InitializeGpu();
    init->MotherboardsInitialization();
    init->RAMInitialization();
    init->PowerSupplyInitialization();
    init->DisksInitialization();
    init->LaptopsInitialization();
    init->reset = true;
    init->newsInited = false;
    init->NewsInitialization();
    // The timeline build advances on fixed steps: drive them all.
    while (!init->newsInited) rt.Frame(0.02f);
    init->InitializeCompanies();
    init->ResetRandomEvents();
  }
}
BENCHMARK(BM_NewGamePipelineSteps)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- the headless program as a whole: launch to the start scene's first frame, and the peak
// resident size through a new game and 365 game days ---------------------------------------------
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

// Runs chipwright-headless on `script`; returns the child's peak resident size in KB (-1 on failure).
long RunHeadless(const std::string& script) {
  char tmpl[] = "/tmp/chipwright-bench.XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0) return -1;
  FILE* f = fdopen(fd, "w");
  std::fputs(script.c_str(), f);
  std::fclose(f);
  const char* argv[] = {CW_HEADLESS_BIN, tmpl, nullptr};
  pid_t pid;
  if (posix_spawn(&pid, CW_HEADLESS_BIN, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  std::remove(tmpl);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ru.ru_maxrss : -1;
}

void BM_HeadlessLaunchToMenuFrame(benchmark::State& state) {
  long rss = 0;
  for (auto _ : state) rss = RunHeadless("scene 0\nframes 1\n");
  state.counters["peak_rss_MB"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_HeadlessLaunchToMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessNewGameAndAYear(benchmark::State& state) {
  long rss = 0;
  for (auto _ : state)
    rss = RunHeadless(
        "scene 0\nclick FirstLanguageButton0\nclick TrainingNoButton\nseconds 1\nclick PlayButton\nseconds 1\n"
        "type CompanyNameInput Bench\nclick ApplyCompanyNameButton\nseconds 1\nclick DifficultyButton0\n"
        "click StartGameButton\nseconds 12\nexpect-active DateText yes\nclick NormalSpeedButton\ndays 365\n");
  state.counters["peak_rss_MB"] = static_cast<double>(rss) / 1024.0;  // the limit is 200 MB; -1 on a failed run
}
BENCHMARK(BM_HeadlessNewGameAndAYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
