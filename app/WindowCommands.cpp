/*
 * Adds the screenshot command to the headless driver. The command checks its arguments, lays the
 * running scene out at the wanted size, has the SDL renderer write the picture and then puts the
 * old screen back.
 */
#include "app/WindowCommands.h"

#include <charconv>

#include "platform/core/Numbers.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/Renderer.h"

namespace cw {

void RegisterWindowDriverCommands() {
  HeadlessDriver::RegisterCommand("screenshot", "screenshot FILE.png [WIDTH HEIGHT]", [](HeadlessDriver& d, const HeadlessDriver::Args& a) {
    const char* usage = "screenshot FILE.png [WIDTH HEIGHT]";
    HeadlessDriver::RequireArgs(a, 1, 3, usage);
    // One to three arguments are accepted above, so a width without a height has to be refused
    // separately.
    if (a.size() == 2) throw DriverError(std::string("give both width and height; usage: ") + usage);
    int w = 1280, h = 720;
    if (a.size() == 3) {
      auto parse = [&](const std::string& s, int& v) {
        // Text that is no number becomes 0 and so fails the range check, just as 15 does.
        v = num::ParseInt(s).value_or(0);
        if (v < 16 || v > 8192) throw DriverError("screenshot size must be 16 to 8192 pixels, got '" + s + "'");
      };
      parse(a[1], w);
      parse(a[2], h);
    }
    if (a[0].size() < 4 || a[0].substr(a[0].size() - 4) != ".png") throw DriverError("screenshot writes a .png file");
    // Another size is another window: the scene's components see its shape for the picture (a
    // frame of no length), and the old one again after it.
    Runtime& rt = d.runtime();
    const Screen was = rt.screen();
    const bool resized = w != was.width || h != was.height;
    if (resized) {
      rt.screen() = {w, h, {0, 0, static_cast<float>(w), static_cast<float>(h)}, was.dpi};
      rt.Frame(0.0f);
    }
    const bool written = sdl::Screenshot(rt, a[0], w, h);
    // Restored before the result is looked at, so a failed write also leaves the scene at its old
    // size.
    if (resized) {
      rt.screen() = was;
      rt.Frame(0.0f);
    }
    if (!written) throw DriverError("could not write " + a[0]);
    d.out() << "screenshot " << a[0] << " " << w << "x" << h << "\n";
  });
}

}  // namespace cw
