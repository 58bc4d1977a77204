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
    if (a.size() == 2) throw DriverError(std::string("give both width and height; usage: ") + usage);
    int w = 1280, h = 720;
    if (a.size() == 3) {
      auto parse = [&](const std::string& s, int& v) {
        v = num::ParseInt(s).value_or(0);
        if (v < 16 || v > 8192) throw DriverError("screenshot size must be 16 to 8192 pixels, got '" + s + "'");
      };
      parse(a[1], w);
      parse(a[2], h);
    }
    if (a[0].size() < 4 || a[0].substr(a[0].size() - 4) != ".png") throw DriverError("screenshot writes a .png file");
    if (!sdl::Screenshot(d.runtime(), a[0], w, h)) throw DriverError("could not write " + a[0]);
    d.out() << "screenshot " << a[0] << " " << w << "x" << h << "\n";
  });
}

}  // namespace cw
