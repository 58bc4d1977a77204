// The start scene as the player sees it, checked by pixels of an offscreen frame: after the splash
// the menu is drawn (not one flat colour), Play has the accent colour and the flags are pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

#include "app/GameScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "menu/Animations.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

using namespace cw;

namespace {
int Diff(SDL_Color a, ui::Color b) {
  auto c = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return std::abs(a.r - c(b.r)) + std::abs(a.g - c(b.g)) + std::abs(a.b - c(b.b));
}

struct MenuFrame : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<ui::UiSystem> ui;
  sdl::Offscreen off{1280, 720, CW_DEFAULT_ASSETS_DIR};

  void Run(const std::string& script) {
    rt = std::make_unique<Runtime>(Services::Real(dir.path), 7);
    RegisterGameScenes(*rt);
    RegisterGameDriverCommands();
    std::ostringstream out;
    HeadlessDriver driver(*rt, out);
    std::istringstream in(script);
    ASSERT_EQ(driver.Run(in), 0) << out.str();
    ui = std::make_unique<ui::UiSystem>(*rt);
    ui->SetScreenSize(1280, 720);
    off.Render(*rt, *ui);
    if (const char* keep = std::getenv("CW_SHOT_DIR")) off.SavePng(std::string(keep) + "/menu-look.png");
  }
  ui::UiRect ScreenRect(const std::string& object) {
    GameObject* o = rt->Find(object, true);
    EXPECT_NE(o, nullptr) << object;
    return o ? ui->CanvasToScreen(o->GetComponent<ui::RectTransform>()->worldRect) : ui::UiRect{};
  }
  // How many points of a small grid inside `r` (away from its edges and middle) have colour `c`.
  int Matching(const ui::UiRect& r, ui::Color c, int tolerance = 12) {
    int n = 0;
    for (float fx : {0.06f, 0.12f, 0.88f, 0.94f})
      for (float fy : {0.2f, 0.8f})
        if (Diff(off.Pixel(static_cast<int>(r.xMin + fx * r.width()), static_cast<int>(r.yMin + fy * r.height())), c) <=
            tolerance)
          ++n;
    return n;
  }
};
}  // namespace

TEST_F(MenuFrame, AfterTheSplashTheMenuShowsItsButtonsAndSlots) {
  ASSERT_TRUE(off.ok());
  Run("scene Menu\nseconds 2\nclick FirstLanguageButton0\nclick TrainingNoButton\nseconds 3\n");
  // many colours across the screen, not a white (or any single-colour) sheet
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 10; y < 720; y += 37)
    for (int x = 10; x < 1280; x += 41) {
      SDL_Color p = off.Pixel(x, y);
      colours.insert({p.r / 16, p.g / 16, p.b / 16});
    }
  EXPECT_GE(colours.size(), 4u);
  // Play is an accent button (snow may drift over a point or two)
  EXPECT_GE(Matching(ScreenRect("PlayButton"), ui::palette::Accent), 6);
  // the save slots are white cards on the light background
  EXPECT_GE(Matching(ScreenRect("SaveSlot1"), ui::Rgb(0xFFFFFF)), 6);
  // and the background beside the buttons is the light theme's colour
  EXPECT_GE(Matching({0, 130, 300, 450}, Animations().LightThemeBGColor, 16), 6);
}

TEST_F(MenuFrame, TheFirstRunLanguageChoiceShowsDrawnFlags) {
  ASSERT_TRUE(off.ok());
  Run("scene Menu\nseconds 3\n");
  // the flag of Russia: white, blue and red bands, top to bottom
  ui::UiRect r = ScreenRect("FirstLanguageButton1Flag");
  const int x = static_cast<int>(r.center().x);
  EXPECT_LT(Diff(off.Pixel(x, static_cast<int>(r.yMin + r.height() / 6)), ui::Rgb(0xFFFFFF)), 20);
  EXPECT_LT(Diff(off.Pixel(x, static_cast<int>(r.center().y)), ui::Rgb(0x0039A6)), 20);
  EXPECT_LT(Diff(off.Pixel(x, static_cast<int>(r.yMax - r.height() / 6)), ui::Rgb(0xD52B1E)), 20);
  // the card behind the flags is the panel colour
  EXPECT_GE(Matching(ScreenRect("FirstLanguagePanelCard"), ui::palette::Panel), 6);
}

// The snow moves a few flakes at a time: a renderer that keeps its pixels draws again only around
// them, and what it shows is what a whole frame shows.
TEST_F(MenuFrame, FramesDrawnOnlyWhereTheSnowMovedAreTheWholeFrames) {
  ASSERT_TRUE(off.ok());
  Run("scene Menu\nseconds 2\nclick FirstLanguageButton0\nclick TrainingNoButton\nseconds 3\n");
  sdl::Offscreen kept(1280, 720, CW_DEFAULT_ASSETS_DIR);
  ASSERT_TRUE(kept.ok());
  kept.renderer().SetKeepsPixels(true);
  ui::UiSystem keptUi(*rt);
  ASSERT_TRUE(kept.renderer().DrawFrameIfChanged(*rt, keptUi, true));
  int drawn = 0, partial = 0, worst = 0, differing = 0;
  for (int f = 0; f < 30; ++f) {
    rt->Frame(1.0f / 60);
    if (!kept.renderer().DrawFrameIfChanged(*rt, keptUi)) continue;
    SDL_RenderFlush(kept.renderer().sdl());
    ++drawn;
    partial += !kept.renderer().damage().empty();
    off.Render(*rt, *ui);
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) {
        const SDL_Color a = kept.Pixel(x, y), b = off.Pixel(x, y);
        const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        worst = std::max(worst, d);
        differing += d > 6;
      }
  }
  if (const char* keep = std::getenv("CW_SHOT_DIR")) kept.SavePng(std::string(keep) + "/menu-snow-in-part.png");
  EXPECT_GE(drawn, 8);  // the flakes move 20 times a second, not in every frame
  EXPECT_LE(drawn, 14);
  EXPECT_EQ(partial, drawn);
  EXPECT_EQ(differing, 0) << "worst " << worst;
}
