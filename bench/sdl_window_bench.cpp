// The game in its window (needs a display: run under Xvfb with SDL_VIDEODRIVER=x11, as a player's
// software-GL machine would): CPU while nothing moves, the longest frame at fast speed, and the
// launch to the first frame. Each figure is reported beside its goal and a yardstick measured in
// the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "LateGame.h"
#include "SavedLateGame.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/Window.h"
#include "shell/MusicController.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);  // every thread of the process: the GL rasteriser's too
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the window on the runtime for `warmUp` + `seconds`; the CPU used in the last `seconds`, as
// a share of one core (the start's own cost is the launch benchmark's). With `settled`, the
// measured part begins at the first frame after the warm-up in which it holds.
struct WindowRun {
  double cpuPercent = 0;
  cw::sdl::WindowStats stats;
  long long frames = 0, drawn = 0, drawnInPart = 0, laidOut = 0;  // in the measured part
};
WindowRun RunFor(cw::Runtime& rt, double seconds, bool rest, double warmUp = 0, std::function<bool()> settled = {},
                 const cw::sdl::WindowStats** live = nullptr) {
  WindowRun r;
  if (live) *live = &r.stats;
  auto at = [](double s) { return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
  const Clock::time_point from = at(warmUp);
  Clock::time_point end = at(warmUp + seconds);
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
    if (!measuring && Clock::now() >= from && (!settled || settled())) {
      begin();
      end = at(seconds);
    }
    if (measuring && Clock::now() >= end) rt.RequestQuit();
  });
  cw::sdl::WindowOptions options;
  options.stats = &r.stats;
  options.restWhenStill = rest;
  if (warmUp <= 0 && !settled) begin();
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
// snow is an animation and is drawn), the paused game scene. Argument 1: the window rests when
// still (0: draws every frame, the yardstick). The game scene is measured paused and at rest: from
// the first frame after the first song's now-playing banner (3 s of silence, 1.2 s in, 5 s held,
// 1.2 s out) has slid out again, which is what a player leaving the game alone costs.
void Idle(benchmark::State& state, const char* scene, bool snow) {
  if (!HaveDisplay(state)) return;
  const bool rest = state.range(0) != 0;
  WindowRun r;
  bool bannerSeen = false;
  for (auto _ : state) {
    bench::LateGame g(0, 0, true);
    std::function<bool()> settled;
    if (std::string(scene) == "Menu") {
      g.rt->LoadScene(cw::kMenuSceneName);
      StateStore::instance->SetBool("Snow", snow);
    } else {
      g.clock->TimeScaleButton(0);
      MusicController* music = g.rt->FindObjectOfType<MusicController>();
      if (!music) {
        state.SkipWithError("the game scene has no music");
        return;
      }
      // a banner that never comes (no song found) leaves the desktop at rest after 30 s
      settled = [music, &bannerSeen, giveUp = Clock::now() + std::chrono::seconds(30)] {
        bannerSeen = bannerSeen || music->anim;
        return (bannerSeen && !music->anim) || Clock::now() >= giveUp;
      };
    }
    r = RunFor(*g.rt, 10, rest, 2, settled);
  }
  state.counters["cpu_pct_of_core"] = r.cpuPercent;
  state.counters["goal_pct"] = 5;
  state.counters["frames"] = static_cast<double>(r.frames);
  state.counters["drawn"] = static_cast<double>(r.drawn);
  state.counters["drawn_in_part"] = static_cast<double>(r.drawnInPart);
  state.counters["laid_out"] = static_cast<double>(r.laidOut);
  if (std::string(scene) != "Menu") state.counters["after_the_banner"] = bannerSeen;
}
void BM_IdleMenu(benchmark::State& s) { Idle(s, "Menu", false); }
void BM_IdleMenuSnowing(benchmark::State& s) { Idle(s, "Menu", true); }
void BM_IdlePausedGame(benchmark::State& s) { Idle(s, "MainScene", false); }
BENCHMARK(BM_IdleMenu)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleMenuSnowing)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdlePausedGame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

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

// The heap's bytes in use, in megabytes: what the process holds, without what its allocator keeps
// free for later.
double HeapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The process's resident memory, in megabytes.
double ResidentMb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// The window at fast speed on the scripted player's 2034 save for ten minutes (CW_WINDOW_MEMORY_MINUTES
// shortens it for a quick look), as a player leaving a late game running: the resident memory
// every ten seconds on standard error, and its growth over each half of the run (the second: the
// last five minutes). Goal: under 5 MB over the second half, the finale's growth aside. The
// clock's panels are answered after two seconds with a player's taps: the year's summary closed;
// the finale (1 January 2035, some six minutes in) has its points counted, and once the count, its
// closing text and the buttons have come, it is played on. What the finale adds once (the count
// writes the game into the history of finished games), from the tap that counts to the tap that
// plays on, is reported on its own and taken out of the half it falls in. A panel that cannot be
// answered so, or a finale that opens again once played, fails the run. Anything else that stops
// the clock is let go.
void BM_WindowMemoryAtFastSpeed(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  double minutes = 10;
  if (const char* m = std::getenv("CW_WINDOW_MEMORY_MINUTES"); m && std::atof(m) > 0) minutes = std::atof(m);
  struct Sample {
    double second, mb, heapMb;
    long long texts;
    int year;
  };
  std::vector<Sample> samples;
  int days = 0, finalesShown = 0;
  std::vector<std::string> answers;  // what was answered, when
  // the finale as played: the samples at the tap that counts and at the tap that plays on
  bool counting = false, playedOn = false;
  Sample counted{}, played{};
  std::string error;
  WindowRun r;
  for (auto _ : state) {
    bench::SavedLateGame g;
    if (!g.Ready()) {
      state.SkipWithError("the late game could not be played, saved or loaded");
      return;
    }
    malloc_trim(0);  // what playing the save left free goes back, so the level is the window's own
    g.clock->TimeScaleButton(2);
    const int before = g.clock->totalDays;
    const Clock::time_point t0 = Clock::now();
    Clock::time_point stopped{}, next = t0, buttonsIn{};
    const cw::sdl::WindowStats* live = nullptr;
    auto shown = [](const cw::Handle<cw::GameObject>& panel) { return panel && panel->activeSelf(); };
    auto sample = [&](Clock::time_point now) {
      return Sample{std::chrono::duration<double>(now - t0).count(), ResidentMb(), HeapInUseMb(), live ? live->cachedTexts : 0,
                    g.clock->year};
    };
    // A player's tap, through the driver's: refused (false, with why in `refused`) when the control
    // is hidden, covered or not on the screen.
    std::ostringstream driverOut;
    cw::HeadlessDriver driver(*g.rt, driverOut);
    std::string refused;
    auto tap = [&](const std::string& control) {
      try {
        driver.Execute("click " + control);
        return true;
      } catch (const std::exception& e) {
        refused = e.what();
        return false;
      }
    };
    auto answer = [&](Clock::time_point now, const std::string& what) {
      answers.push_back(std::to_string(static_cast<int>(std::chrono::duration<double>(now - t0).count())) + " s  " + what);
      stopped = {};
    };
    auto fail = [&](const std::string& why) {
      error = why;
      g.rt->RequestQuit();
    };
    bool finaleWasShown = false;
    g.rt->frameHooks.push_back([&] {
      const Clock::time_point now = Clock::now();
      if (now >= next) {
        samples.push_back(sample(now));
        next += std::chrono::seconds(10);
      }
      if (!error.empty()) return;
      const bool finale = shown(g.clock->WinGamePanel), summary = shown(g.clock->EndYearPanel);
      if (finale && !finaleWasShown) ++finalesShown;
      finaleWasShown = finale;
      if (finale && playedOn) return fail("the finale opened again after it was played on");
      // (the late game's own listener starts a clock a panel stopped at once, the finale's aside; the
      // panel stays)
      const bool waiting = g.clock->TactSpeed == 0 || finale || summary;
      if (!waiting) {
        stopped = {};
        return;
      }
      if (stopped == Clock::time_point{}) stopped = now;
      if (finale && counting) {
        // the count, its closing text, then the buttons sliding up into place; two seconds to read
        const auto& buttons = g.clock->ButtonsTransform;
        const bool inPlace = buttons && buttons->gameObject()->activeSelf() && buttons->anchoredPosition.y == 0;
        if (!inPlace) {
          if (now - stopped > std::chrono::minutes(2)) fail("the finale's count did not end in two minutes");
          return;
        }
        if (buttonsIn == Clock::time_point{}) buttonsIn = now;
        if (now - buttonsIn < std::chrono::seconds(2)) return;
        if (!tap("PlayOnButton")) return fail("cannot play on after the finale: " + refused);
        played = sample(now);
        playedOn = true;
        counting = false;
        if (g.store->Get(keys::EndGameAnimated, 0) != 1) return fail("the finale was played on without its points counted");
        return answer(now, "the finale counted and played on");
      }
      if (now - stopped < std::chrono::seconds(2)) return;  // two seconds to read it
      if (summary && tap("CloseEndYearButton")) return answer(now, "the year's summary closed");
      if (finale) {
        counted = sample(now);
        if (!tap("PointsButton")) return fail("cannot count the finale's points: " + refused);
        counting = true;
        stopped = now;
        return;
      }
      if (summary) return fail("cannot close the year's summary: " + refused);
      std::string holders;
      for (const std::string& who : std::vector<std::string>(g.clock->PauseHolders())) {
        holders += (holders.empty() ? "" : ", ") + who;
        g.clock->ReleasePause(who);
      }
      g.clock->TimeScaleButton(2);
      answer(now, "the clock let go (held by: " + (holders.empty() ? std::string("none") : holders) + ")");
    });
    r = RunFor(*g.rt, minutes * 60, true, 0, {}, &live);
    days = g.clock->totalDays - before;
    if (error.empty() && g.clock->year >= 2035 && !playedOn) error = "the game reached 2035 and its finale was not played on";
  }
  for (const Sample& s : samples)
    std::fprintf(stderr, "%6.0f s  %7.1f MB resident  %7.1f MB heap in use  %5lld text textures  year %d\n", s.second, s.mb,
                 s.heapMb, s.texts, s.year);
  for (const std::string& a : answers) std::fprintf(stderr, "answered at %s\n", a.c_str());
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto at = [&](double second) {
    for (const Sample& s : samples)
      if (s.second >= second) return s;
    return samples.empty() ? Sample{} : samples.back();
  };
  const Sample first = samples.empty() ? Sample{} : samples.front(), half = at(minutes * 30),
               last = samples.empty() ? Sample{} : samples.back();
  const double finaleMb = playedOn ? played.mb - counted.mb : 0, finaleHeapMb = playedOn ? played.heapMb - counted.heapMb : 0;
  const bool finaleFirst = playedOn && played.second <= half.second;
  state.counters["rss_mb_start"] = first.mb;
  state.counters["rss_mb_half"] = half.mb;
  state.counters["rss_mb_end"] = last.mb;
  state.counters["growth_first_half_mb"] = half.mb - first.mb;
  state.counters["growth_second_half_mb"] = last.mb - half.mb;
  state.counters["heap_growth_second_half_mb"] = last.heapMb - half.heapMb;
  state.counters["finale_growth_mb"] = finaleMb;
  state.counters["finale_heap_growth_mb"] = finaleHeapMb;
  state.counters["finale_at_s"] = playedOn ? counted.second : -1;
  state.counters["finale_s"] = playedOn ? played.second - counted.second : 0;
  // each half's growth without the finale's
  state.counters["playing_growth_first_half_mb"] = half.mb - first.mb - (finaleFirst ? finaleMb : 0);
  state.counters["playing_growth_second_half_mb"] = last.mb - half.mb - (playedOn && !finaleFirst ? finaleMb : 0);
  state.counters["goal_mb"] = 5;
  state.counters["text_textures_end"] = static_cast<double>(r.stats.cachedTexts);
  state.counters["days"] = days;
  state.counters["drawn"] = static_cast<double>(r.drawn);
  state.counters["drawn_in_part"] = static_cast<double>(r.drawnInPart);
  state.counters["panels_answered"] = static_cast<double>(answers.size());
  state.counters["finales_shown"] = finalesShown;
}
BENCHMARK(BM_WindowMemoryAtFastSpeed)->Iterations(1)->Unit(benchmark::kSecond);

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
