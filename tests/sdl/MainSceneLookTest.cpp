// The game scene as the player sees it at 1280x720: drawn offscreen and checked by its pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiSystem.h"
#include "shell/AppsController.h"
#include "simulation/FinanceControlller.h"
#include "simulation/OfficesController.h"
#include "simulation/TimeController.h"
#include "store/Keys.h"
#include "store/StateStore.h"

using namespace cw;

namespace {

int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

struct GameSceneLook : ::testing::Test {
  TestServices ts;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<sdl::Offscreen> off;

  void SetUp() override {
    // The day's login reward is already collected, so no offer covers the desktop.
    ts.data->files["/save.txt"] =
        R"({"longKeys":["Balance","Fans"],"longValues":[25000000,4321],"intKeys":["DailyRewardsCollected"],"intValues":[1]})";
    ts.prefs->SetInt("JsonCreated", 1);
    rt = std::make_unique<Runtime>(std::move(ts.services), 5);
    RegisterGameScenes(*rt);
    ASSERT_TRUE(rt->LoadScene("MainScene"));
    ui = std::make_unique<ui::UiSystem>(*rt);
    off = std::make_unique<sdl::Offscreen>(1280, 720, CW_DEFAULT_ASSETS_DIR);
    ASSERT_TRUE(off->ok());
    Frames(90);  // past the start-up fade
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
    off->Render(*rt, *ui);
    if (const char* keep = std::getenv("CW_SHOT_DIR")) off->SavePng(std::string(keep) + "/game-scene.png");
  }
  // An object's rectangle on the screen (canvas units are pixels at this size; y grows upwards).
  SDL_Rect ScreenRect(const char* name) const {
    GameObject* o = rt->Find(name, true);
    EXPECT_NE(o, nullptr) << name;
    const ui::UiRect r = o->GetComponent<ui::RectTransform>()->worldRect;
    return {static_cast<int>(r.xMin), static_cast<int>(720 - r.yMax), static_cast<int>(r.width()), static_cast<int>(r.height())};
  }
  int BrightestIn(const char* name) const {
    SDL_Rect r = ScreenRect(name);
    int best = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) best = std::max(best, Brightness(off->Pixel(x, y)));
    return best;
  }
  // Pixels of a text's box that stand out from the box's first pixel (its background).
  int InkIn(const char* name) const {
    SDL_Rect r = ScreenRect(name);
    const int back = Brightness(off->Pixel(r.x, r.y));
    int ink = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ink += std::abs(Brightness(off->Pixel(x, y)) - back) > 200;
    return ink;
  }
};

}  // namespace

TEST_F(GameSceneLook, TheChosenSpeedIsLitTheOthersDimAndTheBarShowsDateMoneyAndFans) {
  auto* clock = rt->FindObjectOfType<TimeController>();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(rt->Find("NormalSpeedButton", true)->GetComponent<ui::Button>()->Click());
  Frames(1);
  const int pause = BrightestIn("PauseButton"), normal = BrightestIn("NormalSpeedButton"), fast = BrightestIn("FastSpeedButton");
  EXPECT_GT(normal, 700);  // a white glyph
  EXPECT_LT(pause, 500);   // dimmed over its tile
  EXPECT_LT(fast, 500);
  EXPECT_GT(pause, 250);   // but still there to be seen

  // the choice follows the clock, not the scene's first state
  clock->TimeScaleButton(2);
  Frames(1);
  EXPECT_GT(BrightestIn("FastSpeedButton"), 700);
  EXPECT_LT(BrightestIn("NormalSpeedButton"), 500);

  EXPECT_GT(InkIn("DateText"), 80);
  EXPECT_GT(InkIn("BalanceText"), 80);
  EXPECT_GT(InkIn("FansText"), 40);
  // the game opens on the desktop; turned to the office, below the bar is the wooden floor in front
  // of the desk, not black and not the plain blue behind the room
  rt->FindObjectOfType<AppsController>()->ClosePC();
  Frames(2);
  SDL_Color floor = off->Pixel(950, 470);
  EXPECT_GT(Brightness(floor), 200);
  EXPECT_GT(floor.r, floor.b + 20);
}

TEST_F(GameSceneLook, ARefusedPaymentShowsALightCardOverADimmedDesktop) {
  const SDL_Color barBefore = off->Pixel(1270, 28);
  auto* ledger = rt->FindObjectOfType<FinanceControlller>();
  ASSERT_NE(ledger, nullptr);
  EXPECT_FALSE(ledger->RemoveMoney(999'999'999'999, "Cpu"));
  Frames(1);
  ASSERT_TRUE(rt->Find("NoMoneyPanel", true)->activeInHierarchy());
  // the card's middle has the panel colour, with the notice's text drawn on it
  SDL_Rect text = ScreenRect("NoMoneyText");
  SDL_Color card = off->Pixel(text.x + 2, text.y + 2);
  EXPECT_LT(std::abs(card.r - 0xF4) + std::abs(card.g - 0xF6) + std::abs(card.b - 0xFA), 8);
  EXPECT_GT(InkIn("NoMoneyText"), 150);
  // the close button lies inside the card, and the bar behind is dimmed
  SDL_Rect close = ScreenRect("NoMoneyCloseButton");
  EXPECT_GT(close.y + close.h, text.y + text.h);
  EXPECT_LT(Brightness(off->Pixel(1270, 28)), Brightness(barBefore));
}

// Development spheres fly in the office a window shows; with no window nothing of them is made.
TEST_F(GameSceneLook, TheOfficeShowsItsSpheresOnlyInAWindow) {
  rt->FindObjectOfType<AppsController>()->ClosePC();
  Frames(60);
  auto* offices = rt->FindObjectOfType<OfficesController>();
  ASSERT_NE(offices, nullptr);
  const std::string& kind = keys::KindWord(std::max(offices->selOffice, 0));
  StateStore::instance->SetInt(keys::OfKind(kind, "OfficeOpened"), 1);  // no card over the room
  offices->DailyUpdate();
  // the view's triangles in the spheres' colour
  auto sphereTriangles = [&] {
    s3d::Camera3D* cam = s3d::MainCamera(*rt);
    if (!cam) return -1;
    std::vector<s3d::ScreenTriangle> tris;
    s3d::BuildFrame(*rt, *cam, 1280, 720, tris);
    int n = 0;
    for (const s3d::ScreenTriangle& t : tris) n += t.color == ui::Rgb(0x46C6FF);
    return n;
  };
  const int before = sphereTriangles();
  for (bool window : {false, true}) {
    rt->windowShown = window;
    for (int desk = 0; desk < 4; ++desk) offices->GenerateManufacturingPoints(kind, desk, 40);
    Frames(12);
    if (window) EXPECT_GT(sphereTriangles(), before);
    else EXPECT_EQ(sphereTriangles(), before);
    if (const char* keep = std::getenv("CW_SHOT_DIR"))
      off->SavePng(std::string(keep) + (window ? "/office-window.png" : "/office-no-window.png"));
  }
}
