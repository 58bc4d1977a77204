// The menu's background and its fade cover the whole window on a screen of any shape.
#include "platform/ui/UiSystem.h"
#include "shell/ScreenScalers.h"
#include "simulation/MainSceneFixture.h"  // the game's scenes with the test's services

namespace {

using Cover = MainSceneFixture;

TEST_F(Cover, BackgroundsAndTheFadeCoverScreensNarrowerAndWiderThanTheDesign) {
  struct Case {
    const char* scene;
    const char* object;
  };
  for (cw::Screen screen : {cw::Screen{1024, 768, {0, 0, 1024, 768}, 96}, cw::Screen{2400, 1080, {0, 0, 2400, 1080}, 96}}) {
    rt->screen() = screen;
    for (const Case& c : {Case{"Menu", "Background"}, Case{"Menu", "BlackHider"}}) {
      rt->LoadScene(c.scene);
      Frame(2);
      cw::GameObject* o = rt->Find(c.object, true);
      ASSERT_NE(o, nullptr) << c.object;
      EXPECT_TRUE(o->GetComponent<CanvasScale>() || o->GetComponent<RectTransformScaler>()) << c.object;
      o->SetActive(true);
      cw::ui::UiSystem ui(*rt);
      ui.SetScreenSize(screen.width, screen.height);
      ui.Update();
      const cw::ui::Vec2 view = ui.canvasSize();  // the window in canvas units
      const cw::ui::UiRect r = o->GetComponent<cw::ui::RectTransform>()->worldRect;
      const std::string what = std::string(c.object) + " on " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
      EXPECT_LE(r.xMin, 1) << what;
      EXPECT_LE(r.yMin, 1) << what;
      EXPECT_GE(r.xMax, view.x - 1) << what;
      EXPECT_GE(r.yMax, view.y - 1) << what;
      EXPECT_LT(r.width() * r.height(), 1.2f * view.x * view.y) << what;  // and not far beyond it
      EXPECT_GT(view.x / view.y, screen.width > 2000 ? 2.1f : 1.3f) << what;  // the canvas took the screen's shape
    }
  }
}

}  // namespace
