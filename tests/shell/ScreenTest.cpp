// The frame-rate choice, the frames-per-second counter and the layout's adaptation to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"
#include "shell/ScreenScalers.h"
#include "shell/ShowFPS.h"
#include "store/StateStore.h"

namespace {

// Runs the frame-rate choice, its counter and the two layout scalers in an almost empty scene on
// test services. SetUp makes the runtime and the store before anything else, and Counter then
// builds a ShowFPS by hand in that scene. Stored keys such as "Fps" and "ShowFps" must be written
// before Counter is called, because it also runs the frame in which they take effect. The layout
// is checked twice: first the static size functions with plain numbers, then the components over
// real frames.
struct Screen : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  void SetUp() override {
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    cw::Scene& s = rt->NewEmptyScene();
    store = s.CreateObject("Manager")->AddComponent<StateStore>();
  }
  // A counter with three buttons and its toggle, started.
  ShowFPS* Counter() {
    cw::Scene& s = *rt->scene();
    cw::ui::Node holder = cw::ui::Node::Create(s, "Fps");
    auto* fps = holder.object->AddComponent<ShowFPS>();
    fps->activeColor = {0, 1, 0, 1};
    fps->nonActiveColor = {0.5f, 0.5f, 0.5f, 1};
    // A button's index is the value stored under "Fps": 0 stands for 30, 1 for 60 and 2 for 120.
    for (int i = 0; i < 3; ++i) fps->fpsButtons.emplace_back(holder.Child("FpsButton" + std::to_string(i)).Image("").Get<cw::ui::Image>());
    fps->fpsOnToggle = holder.Child("FpsToggle").object->AddComponent<cw::ui::Toggle>();
    fps->fpsText = holder.Literal("fpsText", "").Get<cw::ui::Text>();
    // The fields are filled in after AddComponent, so the frame that uses them has to come last.
    // Its zero length also gives the counter a frame with no rate.
    rt->Frame(0.0f);
    return fps;
  }
};

TEST_F(Screen, TheStoredChoiceSetsTheFrameRateAndAStrangeOneLeavesItAlone) {
  for (auto [stored, rate] : {std::pair{0, 30}, std::pair{1, 60}, std::pair{2, 120}, std::pair{7, 45}}) {
    // 45 is none of the offered rates, so a choice that sets nothing can be told from one left
    // over from the case before.
    rt->targetFrameRate = 45;
    store->SetInt("Fps", stored);
    ShowFPS* fps = Counter();
    EXPECT_EQ(rt->targetFrameRate, rate) << stored;
    // Only the active colour has a green of 1. For the stored 7 no index matches, so no button may
    // be lit.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fps->fpsButtons[i]->color.g == 1, i == stored) << stored << " " << i;
  }
  store->DeleteKey("Fps");
  ShowFPS* fps = Counter();
  EXPECT_EQ(rt->targetFrameRate, 60);  // 60 by default
  // A click stores, applies and colours at once; no frame runs before the checks.
  fps->OnFpsButtonClick(2);
  EXPECT_EQ(store->GetInt("Fps", 0), 2);
  EXPECT_EQ(rt->targetFrameRate, 120);
  EXPECT_EQ(fps->fpsButtons[2]->color, fps->activeColor);
  EXPECT_EQ(fps->fpsButtons[1]->color, fps->nonActiveColor);
}

TEST_F(Screen, TheCounterFollowsItsToggleAndSurvivesAFrameOfNoLength) {
  store->SetInt("ShowFps", 1);
  ShowFPS* fps = Counter();  // its first frame took no time at all
  EXPECT_TRUE(fps->fpsOnToggle->isOn);
  EXPECT_TRUE(fps->fpsText->gameObject()->activeSelf());
  EXPECT_EQ(fps->fpsText->text, "");
  for (int i = 0; i < 200; ++i) rt->Frame(1.0f / 30);
  const int shown = std::stoi(fps->fpsText->text);  // rounded up from just under a thirtieth of a second
  EXPECT_TRUE(shown == 30 || shown == 31) << shown;
  fps->fpsOnToggle->SetIsOn(false, false);
  // The handler takes no argument and reads the toggle, so the toggle has to be switched first.
  fps->OnFpsToggleValueChanged();
  EXPECT_FALSE(fps->fpsText->gameObject()->activeSelf());
  EXPECT_EQ(store->GetInt("ShowFps", 1), 0);

  EXPECT_EQ(ShowFPS::Rate(0), std::nullopt);
  EXPECT_EQ(ShowFPS::Rate(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
  // 1 / 1e-30 is far beyond an int, so the rate is held at 999999.
  EXPECT_EQ(ShowFPS::Rate(1e-30f), 999999);
  EXPECT_EQ(ShowFPS::Rate(1.0f / 60), 60);
}

TEST_F(Screen, TheLayoutMeetsTheScreensShape) {
  struct Case {
    int w, h;
    cw::ui::Vec2 background;
    float match;
    cw::ui::Vec2 box;  // RectTransformScaler on the whole screen
  };
  // The shape is compared with 16:9. 1600x1200 is narrower, so the width stays and the height
  // grows: 1920 / 1.333 = 1440. 2400x1080 is wider, so the height stays: 1080 × 2.222 = 2400.
  // Exactly 16:9 counts as not wider and matches the width.
  for (const Case& c : {Case{1600, 1200, {1920, 1440}, 0, {1600, 1200}}, Case{2400, 1080, {2400, 1080}, 1, {2000, 900}},
                        Case{1920, 1080, {1920, 1080}, 0, {1600, 900}}, Case{1080, 1920, {1920, 3413.33f}, 0, {1600, 900}}}) {
    const float a = static_cast<float>(c.w) / c.h;
    const cw::ui::Vec2 bg = CanvasScale::BackgroundSize(a, {1920, 1080});
    EXPECT_NEAR(bg.x, c.background.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(bg.y, c.background.y, 0.01f) << c.w << "x" << c.h;
    EXPECT_EQ(CanvasScale::Match(a), c.match);
    // Long side over short side, so 1080x1920 gives the same 1.778 as 1920x1080 and the same box.
    const float r = static_cast<float>(std::max(c.w, c.h)) / std::min(c.w, c.h);
    const cw::ui::Vec2 box = RectTransformScaler::Size(r, {1600, 900});
    EXPECT_NEAR(box.x, c.box.x, 0.01f);
    EXPECT_NEAR(box.y, c.box.y, 0.01f);
  }
}

TEST_F(Screen, ScalersTakeTheWindowAgainWhenItChangesShapeAndCanUseTheSafeArea) {
  cw::Scene& s = *rt->scene();
  cw::ui::Node canvas = cw::ui::Node::Create(s, "Canvas");
  auto* c = canvas.object->AddComponent<cw::ui::Canvas>();
  canvas.object->AddComponent<CanvasScale>();
  cw::ui::Node safe = canvas.Child("Safe");
  auto* scaler = safe.object->AddComponent<RectTransformScaler>();
  scaler->safeArea = true;
  rt->screen() = {2400, 1080, {100, 0, 2200, 1080}, 96};
  rt->Frame(1.0f / 60);
  EXPECT_EQ(c->screenMatch, cw::ui::Canvas::ScreenMatch::MatchWidthOrHeight);
  EXPECT_EQ(c->matchWidthOrHeight, 1);
  // The safe area's shape counts here, 2200 by 1080, giving about 1833. The canvas above still
  // matched by the whole window.
  EXPECT_NEAR(safe.rect->sizeDelta.x, 900 * 2200.0f / 1080, 0.1f);
  scaler->x = false;  // the full width across
  scaler->Apply(false);
  EXPECT_NEAR(safe.rect->sizeDelta.x, 2000, 0.1f);
  rt->screen() = {1024, 768, {0, 0, 1024, 768}, 96};
  // Nothing is applied by hand this time: the frame itself has to notice the new shape. 1600 /
  // (1024 / 768) = 1200.
  rt->Frame(1.0f / 60);
  EXPECT_EQ(c->matchWidthOrHeight, 0);
  EXPECT_NEAR(safe.rect->sizeDelta.y, 1200, 0.1f);
}

}  // namespace
