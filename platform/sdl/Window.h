#pragma once
// The game in a window: opens it (1280x720, resizable, high-DPI), turns mouse, touch and keyboard
// into the UI system's events and the input record, steps the runtime at its target frame rate,
// draws every frame and plays sound.
#include <string>

namespace cw {
class Runtime;
}

namespace cw::sdl {

struct WindowOptions {
  std::string title = "Chipwright";
  int width = 1280, height = 720;
  // Saves the window's picture after this many frames and closes (0: keep running).
  std::string screenshot;
  int screenshotAfterFrames = 30;
};

// Runs until the window closes or the game quits. Returns the process's exit code.
int RunWindow(Runtime& rt, const WindowOptions& options);

}  // namespace cw::sdl
