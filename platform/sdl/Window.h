#pragma once
// The game in a window: opens it (1280x720, resizable, high-DPI), turns mouse, touch and keyboard
// into the UI system's events and the input record, steps the runtime at its target frame rate,
// draws a frame only when the picture changes, sleeps while nothing moves, and plays sound.
#include <chrono>
#include <string>
#include <vector>

namespace cw {
class Runtime;
}

namespace cw::sdl {

// Where a frame's time went, in seconds.
struct FramePhases {
  double input = 0;    // taking the window's events
  double game = 0;     // the runtime's frame, without the drawing
  double layout = 0;   // the UI laid out and the 3D view built, to see whether the picture changed
  double draw = 0;     // drawing the picture
  double present = 0;  // showing it in the window
  // Of the whole, the seconds the main thread ran; the rest it waited for a core (a busy machine)
  // or for the display.
  double cpu = 0;
};

// What the window loop did, for tests and benchmarks.
struct WindowStats {
  long long frames = 0;  // runtime frames stepped
  long long drawn = 0;   // frames drawn and presented
  long long drawnInPart = 0;  // of those, frames that drew and sent only the places that changed
  long long laidOut = 0;      // frames in which the UI was laid out (something it shows had changed)
  double firstFrameSeconds = 0;  // from the launch to the first picture presented
  long long cachedTexts = 0;  // the text textures the renderer held after the last frame drawn
  double longestFrameSeconds = 0;  // the longest frame's work: input, game, drawing, presenting
  FramePhases longestFramePhases;  // how the longest frame spent its time
  double mostCpuInAFrameSeconds = 0;  // the most CPU the main thread used in one frame
  bool keepFrameTimes = false;     // when set, every frame's work is added to frameSeconds
  std::vector<float> frameSeconds;
};

struct WindowOptions {
  std::string title = "Chipwright";
  int width = 1280, height = 720;
  // Saves the window's picture after this many frames and closes (0: keep running).
  std::string screenshot;
  int screenshotAfterFrames = 30;
  WindowStats* stats = nullptr;  // filled in as the loop runs, when given
  // Off: draws and presents every frame at the full rate, still or not (to compare against).
  bool restWhenStill = true;
  // When the program started (the first frame's time is logged from it); unset: RunWindow's start.
  std::chrono::steady_clock::time_point launched{};
};

// Runs until the window closes or the game quits. Returns the process's exit code.
int RunWindow(Runtime& rt, const WindowOptions& options);

// Shows `text` in a message box of its own, with no game window (a player who started the game
// from a desktop launcher sees no standard error), and waits until it is closed. False, with the
// reason logged, when SDL finds no way to show one.
bool ShowErrorBox(const std::string& title, const std::string& text);
// The text as ShowErrorBox shows it: a line too long for the box broken at a space, after a "/" or,
// where there is neither, between two characters.
std::string WrapForBox(const std::string& text);

}  // namespace cw::sdl
