#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace cw::sdl {

namespace {
bool MapKey(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_AC_BACK: out = Key::Back; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_DELETE: out = Key::Delete; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_HOME: out = Key::Home; return true;
    case SDLK_END: out = Key::End; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    default: return false;
  }
}

// The longest the window sleeps without a frame (the game's clock and timers catch up with one
// frame of at most this), and the shorter sleep while a caret blinks in a focused field.
constexpr float kMaxRest = 0.25f;
constexpr double kCaretRest = 0.1;
// Frames at the full rate after the picture changed or input came, before the window may rest.
constexpr int kWakeFrames = 30;

struct Session {
  Runtime& rt;
  SDL_Window* window;
  SDL_Renderer* sdl;
  ui::UiSystem ui;
  std::map<SDL_FingerID, int> fingers;  // touch fingers as small ids from 1; the mouse is 0
  bool mouseDown = false;
  int events = 0;        // events taken in the last Pump
  bool exposed = false;  // the window's picture was lost or resized: draw it again
  Session(Runtime& r, SDL_Window* w, SDL_Renderer* s) : rt(r), window(w), sdl(s), ui(r) { ui.touches = &Input::Get(); }

  // Window points to output pixels (they differ on high-DPI screens).
  ui::Vec2 ToPixels(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    return {x * pw / std::max(ww, 1), y * ph / std::max(wh, 1)};
  }
  ui::Vec2 TouchPixels(const SDL_TouchFingerEvent& e) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    return {e.x * pw, e.y * ph};
  }

  // The UI passes each press on to the touch record (ui.touches).
  void Pointer(int id, int phase, ui::Vec2 px) {  // 0 down, 1 move, 2 up
    if (phase == 0) ui.PointerDown(id, px);
    else if (phase == 1) ui.PointerMove(id, px);
    else ui.PointerUp(id, px);
  }

  // False when the window is closing.
  bool Pump() {
    Input& in = Input::Get();
    SDL_Event e;
    events = 0;
    while (SDL_PollEvent(&e)) {
      ++events;
      switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          mouseDown = true;
          Pointer(0, 0, ToPixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION: {
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          ui::Vec2 px = ToPixels(e.motion.x, e.motion.y);
          if (mouseDown) Pointer(0, 1, px);
          else in.mousePosition = ui.TouchPosition(px);
          ui.Hover(px);
          break;
        }
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
          mouseDown = false;
          Pointer(0, 2, ToPixels(e.button.x, e.button.y));
          break;
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          ui.Scroll(ToPixels(mx, my), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
          in.mouseScrollDelta += e.wheel.y;
          break;
        }
        case SDL_FINGERDOWN: {
          int id = 1;
          while (std::any_of(fingers.begin(), fingers.end(), [id](auto& p) { return p.second == id; })) ++id;
          fingers[e.tfinger.fingerId] = id;
          Pointer(id, 0, TouchPixels(e.tfinger));
          break;
        }
        case SDL_FINGERMOTION:
          if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) Pointer(it->second, 1, TouchPixels(e.tfinger));
          break;
        case SDL_FINGERUP:
          if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
            Pointer(it->second, 2, TouchPixels(e.tfinger));
            fingers.erase(it);
          }
          break;
        case SDL_TEXTINPUT: ui.TextInput(e.text.text); break;
        case SDL_KEYDOWN: {
          Key k;
          if (!MapKey(e.key.keysym.sym, k)) break;
          if (!e.key.repeat) in.KeyPressed(k);
          ui.KeyDown(k);
          break;
        }
        case SDL_KEYUP: {
          Key k;
          if (MapKey(e.key.keysym.sym, k)) in.KeyReleased(k);
          break;
        }
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: rt.SendFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: rt.SendFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED:
              rt.windowShown = false;
              rt.SendPause(true);
              break;
            case SDL_WINDOWEVENT_RESTORED:
              rt.windowShown = true;
              rt.SendPause(false);
              exposed = true;
              break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: exposed = true; break;
            case SDL_WINDOWEVENT_LEAVE: ui.HoverEnd(); break;
            default: break;
          }
          break;
        default: break;
      }
    }
    // the keyboard types into a focused field, with the system's text input for accents and Cyrillic
    if (ui.focused() && !SDL_IsTextInputActive()) SDL_StartTextInput();
    else if (!ui.focused() && SDL_IsTextInputActive()) SDL_StopTextInput();
    return true;
  }
};

// Without a GPU, OpenGL is a software rasteriser that takes longer to start (100-300 ms) than
// the menu's whole first frame, and spends several cores on each frame; SDL's own software
// renderer starts at once and draws the 2D screen on one. SDL_RENDER_DRIVER still chooses.
bool HasGpu() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}
// The seconds of CPU the calling thread has used.
double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
}  // namespace

int RunWindow(Runtime& rt, const WindowOptions& options) {
  const auto launched = options.launched == std::chrono::steady_clock::time_point{} ? std::chrono::steady_clock::now() : options.launched;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (!HasGpu()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no probing GL for the window's surface
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 640, 360);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_StopTextInput();
  std::string assets = rt.services().resources ? rt.services().resources->root() : Resources::DefaultRoot();
  if (auto audio = CreateMixerAudio(assets)) SetAudioBackend(std::move(audio));

  int exitCode = 0;
  {
    auto renderer = std::make_unique<Renderer>(sdl, assets);
    renderer->InstallMetrics();
    // SDL's software renderer draws straight into the window's surface, which keeps its pixels:
    // a frame that changed a few places draws and sends only those.
    SDL_RendererInfo info{};
    const bool keeps = SDL_GetRendererInfo(sdl, &info) == 0 && info.name && std::string(info.name) == "software";
    renderer->SetKeepsPixels(keeps);
    Session s(rt, window, sdl);
    bool saved = false;
    int frames = 0;
    bool force = true, drew = false;
    FramePhases phases;  // this frame's
    rt.frameHooks.push_back([&] {
      // a scene that became active in this frame has not run yet: the last picture stays up
      drew = false;
      if (!rt.sceneSettled()) return;
      int pw = 0, ph = 0;
      SDL_GetRendererOutputSize(sdl, &pw, &ph);
      rt.screen().width = pw;
      rt.screen().height = ph;
      rt.screen().safeArea = {0, 0, static_cast<float>(pw), static_cast<float>(ph)};
      drew = renderer->DrawFrameIfChanged(rt, s.ui, force);
      force = false;
      phases.layout = renderer->lastLayoutSeconds();
      if (options.stats && renderer->lastLaidOut()) ++options.stats->laidOut;
      phases.draw = renderer->lastDrawSeconds();
    });
    const size_t hook = rt.frameHooks.size() - 1;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) rt.screen().dpi = dpi;
    rt.windowShown = true;
    int wakeFrames = 0;
    long long drawn = 0;
    while (true) {
      const Uint64 begun = SDL_GetPerformanceCounter();
      const double cpuBegun = options.stats ? ThreadCpu() : 0;
      auto since = [freq](Uint64 from) { return static_cast<double>(SDL_GetPerformanceCounter() - from) / freq; };
      phases = {};
      Input::Get().BeginFrame(rt.time().time);
      if (!s.Pump()) break;
      phases.input = since(begun);
      const bool shoot = !options.screenshot.empty() && frames + 1 >= options.screenshotAfterFrames && !saved;
      if (s.exposed || shoot || !options.restWhenStill) force = true;
      s.exposed = false;
      const Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>(static_cast<double>(now - last) / freq);
      last = now;
      drew = false;
      rt.Frame(std::clamp(dt, 0.0f, kMaxRest));
      phases.game = since(now) - phases.layout - phases.draw;
      ++frames;
      if (options.stats) ++options.stats->frames;
      if (shoot) {
        saved = true;
        if (!SaveRendererPng(sdl, options.screenshot)) exitCode = 1;
        break;
      }
      if (drew) {
        const Uint64 presenting = SDL_GetPerformanceCounter();
        const std::vector<SDL_Rect>& damage = renderer->damage();
        if (keeps && !damage.empty()) {
          if (options.stats) ++options.stats->drawnInPart;
          SDL_RenderFlush(sdl);
          SDL_UpdateWindowSurfaceRects(window, damage.data(), static_cast<int>(damage.size()));
        } else {
          SDL_RenderPresent(sdl);
        }
        phases.present = since(presenting);
        if (++drawn == 1) {
          const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
          Log::Info("First frame drawn " + std::to_string(static_cast<int>(ms)) + " ms after launch");
          if (options.stats) options.stats->firstFrameSeconds = ms / 1000;
        }
        if (options.stats) {
          options.stats->drawn = drawn;
          options.stats->cachedTexts = static_cast<long long>(renderer->cachedTexts());
        }
      }
      if (options.stats) {
        WindowStats& st = *options.stats;
        const double work = since(begun);
        phases.cpu = ThreadCpu() - cpuBegun;
        st.mostCpuInAFrameSeconds = std::max(st.mostCpuInAFrameSeconds, phases.cpu);
        if (work > st.longestFrameSeconds) {
          st.longestFrameSeconds = work;
          st.longestFramePhases = phases;
        }
        if (st.keepFrameTimes) st.frameSeconds.push_back(static_cast<float>(work));
      }
      if (rt.quitRequested()) break;
      // Frame pacing: at most the target frame rate (the player's frame-rate choice sets it). While
      // the picture is still and nothing asks for frames, sleep until the next input or timer.
      const double interval = 1.0 / (rt.targetFrameRate > 0 ? rt.targetFrameRate : 60);
      if (drew || s.events > 0 || !options.screenshot.empty()) wakeFrames = kWakeFrames;
      else if (wakeFrames > 0) --wakeFrames;
      const double rest = wakeFrames > 0 ? 0.0 : rt.RestTime(s.ui.focused() ? kCaretRest : kMaxRest);
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begun) / freq;
      const double wait = std::max(rest, interval) - spent;
      if (wait < 0.001) continue;
      if (rest > interval) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));  // input ends it
      else SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    rt.windowShown = false;
    rt.SendQuit();
    if (hook < rt.frameHooks.size()) rt.frameHooks.erase(rt.frameHooks.begin() + static_cast<long>(hook));
  }
  SetAudioBackend(nullptr);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

namespace {
// The box does not wrap its lines and grows with the longest: lines longer than this many bytes,
// which fit the box on a 1024-pixel screen, are broken at a space, or in a path after a "/", and a
// run of no such place is cut where the line is full, before the character that would not fit
// whole (a path's name can be in any script).
constexpr size_t kBoxColumns = 72;
}  // namespace

std::string WrapForBox(const std::string& text) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    while (line.size() > kBoxColumns) {
      size_t cut = line.find_last_of(" /", kBoxColumns - 1);
      if (cut == std::string_view::npos || cut == 0) {
        // As many whole characters as fit; a byte that starts none counts as one of its own.
        const auto at = static_cast<size_t>(line.data() - text.data());
        cut = 0;
        for (size_t n; cut + (n = ui::Utf8CharLen(text, at + cut)) <= kBoxColumns;) cut += n;
      } else {
        ++cut;
      }
      std::string_view head = line.substr(0, cut);
      while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
      out.append(head).push_back('\n');
      line.remove_prefix(cut);
    }
    out.append(line);
    if (end == text.size()) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

bool ShowErrorBox(const std::string& title, const std::string& text) {
  const std::string lines = WrapForBox(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr) == 0) return true;
  Log::Warning(std::string("No message box can be shown: ") + SDL_GetError());
  return false;
}

}  // namespace cw::sdl
