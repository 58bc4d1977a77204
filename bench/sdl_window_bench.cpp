// The game in its window (needs a display: run under Xvfb with SDL_VIDEODRIVER=x11, as a player's
// software-GL machine would): CPU while nothing moves, the longest frame at fast speed, and the
// launch to the first frame. Each figure is reported beside its goal and a yardstick measured in
// the same run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "LateGame.h"
#include "platform/sdl/Window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);  // every thread of the process: the GL rasteriser's too
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the window on the runtime for `warmUp` + `seconds`; the CPU used in the last `seconds`, as
// a share of one core (the start's own cost is the launch benchmark's).
struct WindowRun {
  double cpuPercent = 0;
  cw::sdl::WindowStats stats;
  long long frames = 0, drawn = 0, drawnInPart = 0, laidOut = 0;  // in the measured part
};
WindowRun RunFor(cw::Runtime& rt, double seconds, bool rest, double warmUp = 0) {
  WindowRun r;
  auto at = [](double s) { return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
  const Clock::time_point from = at(warmUp), end = at(warmUp + seconds);
  bool measuring = false;
  double cpu0 = 0;
  Clock::time_point t0;
  long long frames0 = 0, drawn0 = 0, part0 = 0, laid0 = 0;
  auto begin = [&] {
    measuring = true;
    cpu0 = CpuSeconds();
    t0 = Clock::now();
    frames0 = r.stats.frames;
    drawn0 = r.stats.drawn;
    part0 = r.stats.drawnInPart;
    laid0 = r.stats.laidOut;
    r.stats.longestFrameSeconds = 0;
    r.stats.longestFramePhases = {};
    r.stats.mostCpuInAFrameSeconds = 0;
    r.stats.frameSeconds.clear();
    r.stats.keepFrameTimes = true;
  };
  rt.frameHooks.push_back([&] {
    if (!measuring && Clock::now() >= from) begin();
    if (Clock::now() >= end) rt.RequestQuit();
  });
  cw::sdl::WindowOptions options;
  options.stats = &r.stats;
  options.restWhenStill = rest;
  if (warmUp <= 0) begin();
  cw::sdl::RunWindow(rt, options);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.cpuPercent = 100 * (CpuSeconds() - cpu0) / wall;
  r.frames = r.stats.frames - frames0;
  r.drawn = r.stats.drawn - drawn0;
  r.drawnInPart = r.stats.drawnInPart - part0;
  r.laidOut = r.stats.laidOut - laid0;
  rt.frameHooks.clear();
  return r;
}

bool HaveDisplay(benchmark::State& state) {
  const char* d = SDL_getenv("SDL_VIDEODRIVER");
  if (d && std::string(d) == "dummy") {
    state.SkipWithError("needs a display (SDL_VIDEODRIVER=x11 under Xvfb)");
    return false;
  }
  return true;
}

// 10 s of a still screen, after 2 s for the start to settle: the menu (snow off, then on: the
// snow is an animation and is drawn), the paused game scene. Argument 1: the window rests when still (0: draws every frame, the yardstick).
void Idle(benchmark::State& state, const char* scene, bool snow, double warmUp = 2) {
  if (!HaveDisplay(state)) return;
  const bool rest = state.range(0) != 0;
  WindowRun r;
  for (auto _ : state) {
    bench::LateGame g(0, 0, true);
    if (std::string(scene) == "Menu") {
      g.rt->LoadScene(cw::kMenuSceneName);
      StateStore::instance->SetBool("Snow", snow);
    }
    r = RunFor(*g.rt, 10, rest, warmUp);
  }
  state.counters["cpu_pct_of_core"] = r.cpuPercent;
  state.counters["goal_pct"] = 5;
  state.counters["frames"] = static_cast<double>(r.frames);
  state.counters["drawn"] = static_cast<double>(r.drawn);
  state.counters["drawn_in_part"] = static_cast<double>(r.drawnInPart);
  state.counters["laid_out"] = static_cast<double>(r.laidOut);
}
void BM_IdleMenu(benchmark::State& s) { Idle(s, "Menu", false); }
void BM_IdleMenuSnowing(benchmark::State& s) { Idle(s, "Menu", true); }
void BM_IdlePausedGame(benchmark::State& s) { Idle(s, "MainScene", false); }
// The desktop once the first song's now-playing banner has slid in and out again (3 s of
// silence, 1.2 s in, 5 s held, 1.2 s out): what a player leaving the game alone costs.
void BM_IdleDesktopAfterTheBanner(benchmark::State& s) { Idle(s, "MainScene", false, 12); }
BENCHMARK(BM_IdleMenu)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleMenuSnowing)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdlePausedGame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleDesktopAfterTheBanner)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// 60 s at fast speed (a day a second) on a 60,000-key store, after 2 s for the start: the longest
// frame, and the frame times' median and 99th percentile. Second argument: the autosave interval
// (1: a new game's daily autosave; 0: off, the frame loop and drawing alone). Goal: under 16 ms;
// the yardstick is the frame rate's interval. On a shared machine pin it to a few cores and repeat
// it (--benchmark_repetitions=5): the longest frame is the one another process delayed most.
void BM_FastSpeedLongestFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  WindowRun r;
  int days = 0;
  for (auto _ : state) {
    bench::LateGame g(60000, static_cast<int>(state.range(1)), true);
    g.clock->TimeScaleButton(2);
    const int before = g.clock->totalDays;
    r = RunFor(*g.rt, static_cast<double>(state.range(0)), true, 2);
    days = g.clock->totalDays - before;
  }
  std::vector<float> t = r.stats.frameSeconds;
  std::sort(t.begin(), t.end());
  auto at = [&](double q) { return t.empty() ? 0.0 : 1000.0 * t[std::min(t.size() - 1, static_cast<size_t>(q * static_cast<double>(t.size())))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  // where the longest frame's time went; its CPU beside its wall time tells the machine's other
  // work (other processes on the same cores) from the game's own
  const cw::sdl::FramePhases& p = r.stats.longestFramePhases;
  state.counters["longest_game_ms"] = p.game * 1000;
  state.counters["longest_layout_ms"] = p.layout * 1000;
  state.counters["longest_draw_ms"] = p.draw * 1000;
  state.counters["longest_present_ms"] = p.present * 1000;
  state.counters["longest_cpu_ms"] = p.cpu * 1000;
  state.counters["most_cpu_in_a_frame_ms"] = r.stats.mostCpuInAFrameSeconds * 1000;
  state.counters["longest_frame_ms"] = r.stats.longestFrameSeconds * 1000;
  state.counters["goal_ms"] = 16;
  state.counters["frame_interval_ms"] = 1000.0 / 60;
  state.counters["days"] = days;
  state.counters["frames"] = static_cast<double>(r.frames);
  state.counters["laid_out"] = static_cast<double>(r.laidOut);
  state.counters["drawn"] = static_cast<double>(r.drawn);
  state.counters["cpu_pct_of_core"] = r.cpuPercent;
}
BENCHMARK(BM_FastSpeedLongestFrame)->Args({60, 1})->Args({60, 0})->Iterations(1)->Unit(benchmark::kSecond);

// The game started as a player starts it, until it logs its first frame; the yardstick is a bare
// SDL window with an accelerated (OpenGL) renderer presenting once, in this process. Goal: under
// 300 ms.
double LaunchMs(const std::string& extraEnv) {
  char tmpl[] = "/tmp/chipwright-bench.XXXXXX";
  std::string dir = mkdtemp(tmpl);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  std::vector<std::string> env = {"CW_LOG_LEVEL=info"};
  if (!extraEnv.empty()) env.push_back(extraEnv);
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("CW_LOG_LEVEL=", 0) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string bin = CW_GAME_BIN, flag = "--data-dir";
  char* argv[] = {bin.data(), flag.data(), dir.data(), nullptr};
  const Clock::time_point t0 = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  double ms = -1;
  if (rc == 0) {
    FILE* f = fdopen(fds[0], "r");
    char line[512];
    while (f && std::fgets(line, sizeof line, f))
      if (std::string(line).find("First frame drawn") != std::string::npos) {
        ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        break;
      }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (f) std::fclose(f);
  } else {
    close(fds[0]);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ms;
}

double BareWindowMs() {
  const Clock::time_point t0 = Clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_Window* w = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (r) {
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  if (r) SDL_DestroyRenderer(r);
  if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ms;
}

// Argument 1: with OpenGL forced (SDL_RENDER_DRIVER=opengl), the renderer the game used before it
// chose the software one on a machine without a GPU.
void BM_LaunchToFirstFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  const std::string env = state.range(0) ? "SDL_RENDER_DRIVER=opengl" : "";
  std::vector<double> game, bare;
  for (auto _ : state) {
    game.push_back(LaunchMs(env));
    bare.push_back(BareWindowMs());
  }
  std::sort(game.begin(), game.end());
  std::sort(bare.begin(), bare.end());
  state.counters["launch_ms_min"] = game.front();
  state.counters["launch_ms_median"] = game[game.size() / 2];
  state.counters["bare_gl_window_ms_median"] = bare[bare.size() / 2];
  state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_LaunchToFirstFrame)->Arg(0)->Arg(1)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
