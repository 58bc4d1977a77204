// The laptop's backlights at their many-coloured level, in pictures: the zoomed keyboard and lid
// are shot with every backlight at level 2 and with none, and the lit pictures show strong colours
// of several hues where the unlit ones show none.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/DriverScript.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace {

std::string Script(bool lit, const std::string& top, const std::string& lid) {
  std::string s = cw::test::NewGameScript("Glow Works", 1) + "click DailyRewardCloseButton\n"
                  "store set int LaptopOfficeOpened 1\n";
  for (const char* b : {"Keypad", "Logo", "Name", "CompanyName"}) s += std::string("store set int Laptop") + b + "BacklightLevel 2\n";
  s += "call AppsController.Download 1\nseconds 3\nclick AppBgIcons1\nseconds 2\n"
       "click LaptopCreationButton\nseconds 1\n"
       "type LaptopNameInput \"Aero Book\"\nclick LaptopApplyNameButton\n"
       "click LaptopPageNextButton\nseconds 1\n";
  if (lit)
    for (int id : {6, 9, 11, 13}) s += "call Creation.UpLaptopCreation " + std::to_string(id) + "\ncall Creation.UpLaptopCreation " + std::to_string(id) + "\n";
  for (auto [view, shot] : {std::pair{1, top}, std::pair{3, lid}})
    s += "click PreviewModeButtons" + std::to_string(view) + "\nclick FullScreenButton\nseconds 2\nscreenshot " + shot +
         "\nclick FullScreenButton\nseconds 2\n";
  return s;
}

// The hue sextants (0 to 5) of the strong colours in the zoomed picture's middle: pixels bright
// and saturated enough to read as a lit colour, not the grey body or the slate backdrop.
std::set<int> StrongHues(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  EXPECT_NE(loaded, nullptr) << file;
  if (!loaded) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::set<int> hues;
  for (int y = 250; y < 560; y += 2)
    for (int x = 420; x < 860; x += 2) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      if (hi < 150 || hi - lo < 110) continue;
      const float d = static_cast<float>(hi - lo);
      float h = hi == p[0] ? (p[1] - p[2]) / d : hi == p[1] ? 2 + (p[2] - p[0]) / d : 4 + (p[0] - p[1]) / d;
      if (h < 0) h += 6;
      hues.insert(static_cast<int>(h) % 6);
    }
  SDL_FreeSurface(s);
  return hues;
}

TEST(LaptopGlow, ManyColouredBacklightsShowStrongColoursOfSeveralHues) {
  for (bool lit : {false, true}) {
    SCOPED_TRACE(lit);
    cw::test::TempDir dir;
    const std::string top = dir / "top.png", lid = dir / "lid.png";
    std::string log;
    ASSERT_EQ(cw::test::RunHeadless(dir, Script(lit, top, lid), log), 0) << log;
    for (const std::string& shot : {top, lid}) {
      const std::set<int> hues = StrongHues(shot);
      if (lit) EXPECT_GE(hues.size(), 5u) << shot;
      else EXPECT_TRUE(hues.empty()) << shot << ": " << hues.size() << " hues";
    }
  }
}

}  // namespace
