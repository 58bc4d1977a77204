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

// ---- the headless program as a whole: launch to the start scene's first frame, a new game with a
// year of play, and the README's new game played for ten years with the default settings ---------
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/DriverScript.h"

namespace {

struct HeadlessRun {
  bool ok = false;
  long peakKb = -1;  // the program's own peak resident size (VmHWM), read as it exits
  double ms = 0;     // wall time from the start to the exit
  std::string error;
};

long HighWaterKb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Runs chipwright-headless on `script`. The child is traced only to stop it at its exit, where its
// own peak resident size is still readable: a spawned child's getrusage figure would carry this
// process's size from before the exec.
HeadlessRun RunHeadless(const std::string& script) {
  HeadlessRun run;
  char scriptPath[] = "/tmp/chipwright-bench.XXXXXX";
  char outPath[] = "/tmp/chipwright-bench-out.XXXXXX";
  int sfd = mkstemp(scriptPath), ofd = mkstemp(outPath);
  if (sfd < 0 || ofd < 0) {
    run.error = "cannot make temporary files";
    return run;
  }
  (void)!::write(sfd, script.data(), script.size());
  ::close(sfd);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(ofd, 1);
    dup2(ofd, 2);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execl(CW_HEADLESS_BIN, CW_HEADLESS_BIN, scriptPath, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {  // stopped at the exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
      int sig = WSTOPSIG(status);
      if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        run.peakKb = HighWaterKb(pid);
        sig = 0;
      }
      ptrace(PTRACE_CONT, pid, nullptr, sig == SIGTRAP ? 0 : sig);
    }
  }
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::ifstream out(outPath);
  const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ::close(ofd);
  std::remove(scriptPath);
  std::remove(outPath);
  run.ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.peakKb > 0;
  if (!run.ok) run.error = "the headless script failed: " + (printed.empty() ? std::string("no output") : printed);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the script once per iteration; false (with the error reported) when a run failed.
bool RunEach(benchmark::State& state, const std::string& script, std::vector<HeadlessRun>& runs) {
  for (auto _ : state) {
    runs.push_back(RunHeadless(script));
    if (!runs.back().ok) {
      state.SkipWithError(runs.back().error.c_str());
      return false;
    }
  }
  return true;
}

void ReportPeak(benchmark::State& state, const std::vector<HeadlessRun>& runs) {
  double peak = 0;
  for (auto& r : runs) peak = std::max(peak, static_cast<double>(r.peakKb) / 1024.0);
  state.counters["peak_rss_MB"] = peak;
}

void BM_HeadlessLaunchToMenuFrame(benchmark::State& state) {
  std::vector<HeadlessRun> runs;
  if (!RunEach(state, "scene 0\nframes 1\n", runs)) return;
  ReportPeak(state, runs);
}
BENCHMARK(BM_HeadlessLaunchToMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The README's new game, founded as a player founds it, with its first day's login reward closed
// and the random events kept away (the fixed panels of every year are answered as a player would).
std::string FoundedGame() {
  return cw::test::NewGameScript("Bench", 0) + "click DailyRewardCloseButton\n" + cw::test::QuietEventsScript() +
         "store set int FactoriesInfoShown 1\n"
         "store set int SecondOfficeTrainingPassed 1\n"
         "store set long Balance 1000000000000\n"  // an idle company is not to go broke in ten years
         "call TimeController.TimeScaleButton 2\n";
}
// One calendar year from 1 January: the exhibition on 14 May (no stand), then the year's end with
// its summary closed.
std::string AYear() {
  return std::string(
             "days 133\n"
             "seconds 1\n"
             "click DilemmaButton3\n") +
         cw::test::QuietEventsScript() +  // the exhibition set its own ten quiet days
         "seconds 1\n"
         "call TimeController.TimeScaleButton 2\n"
         "days 232\n"
         "seconds 1\n"
         "click CloseEndYearButton\n"
         "seconds 1\n"
         "call TimeController.TimeScaleButton 2\n";
}

void BM_HeadlessNewGameAndAYear(benchmark::State& state) {
  std::vector<HeadlessRun> runs;
  if (!RunEach(state, FoundedGame() + AYear() + "expect-store int year 2013\n", runs)) return;
  ReportPeak(state, runs);  // the limit is 200 MB
}
BENCHMARK(BM_HeadlessNewGameAndAYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Ten years of the founded game at the fastest speed with the default settings (the daily
// autosave on), as game days a second: the median time of the whole script less the median time
// of founding alone, over 3,650 days. Goal: at least 10,000.
void BM_HeadlessTenYearsDefaultSettings(benchmark::State& state) {
  std::string years;
  for (int y = 0; y < 10; ++y) years += AYear();
  std::vector<HeadlessRun> founding, whole;
  for (auto _ : state) {
    for (auto* runs : {&founding, &whole}) {
      runs->push_back(RunHeadless(runs == &founding ? FoundedGame() : FoundedGame() + years + "expect-store int year 2022\n"));
      if (!runs->back().ok) {
        state.SkipWithError(runs->back().error.c_str());
        return;
      }
    }
  }
  std::vector<double> a, b;
  for (auto& r : founding) a.push_back(r.ms);
  for (auto& r : whole) b.push_back(r.ms);
  const double playMs = Median(b) - Median(a);
  state.counters["game_days_per_s"] = playMs > 0 ? 3650.0 / (playMs / 1000.0) : 0;
  state.counters["goal_days_per_s"] = 10000;
  state.counters["founding_ms"] = Median(a);
  ReportPeak(state, whole);
}
BENCHMARK(BM_HeadlessTenYearsDefaultSettings)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
