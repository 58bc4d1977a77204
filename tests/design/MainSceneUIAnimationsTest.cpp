// The shared transitions on a stepped clock of 60 frames a second, at animation speeds 0, 1 and 2.
#include "design/MainSceneUIAnimations.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"

namespace {

struct Transitions : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  MainSceneUIAnimations* anim = nullptr;
  StateStore* store = nullptr;
  cw::ui::RectTransform* rect = nullptr;
  cw::ui::Image* img = nullptr;

  void SetUp() override {
    rt = std::make_unique<cw::Runtime>(std::move(ts.services), 3);
    auto& s = rt->NewEmptyScene();
    cw::GameObject* m = s.CreateObject("Manager");
    store = m->AddComponent<StateStore>();
    anim = m->AddComponent<MainSceneUIAnimations>();
    anim->store = store;
    cw::GameObject* e = s.CreateObject("Element");
    rect = e->AddComponent<cw::ui::RectTransform>();
    img = e->AddComponent<cw::ui::Image>();
    rt->Frame(1.0f / 60);
  }
  void Speed(int v) { store->SetInt("AnimSpeed", v); }
  // Frames until `done` holds (0 when it holds at once), at most 400.
  template <class F>
  int FramesUntil(F done) {
    int n = 0;
    while (!done() && n < 400) {
      rt->Frame(1.0f / 60);
      ++n;
    }
    return n;
  }
  cw::RoutineHandle Run(cw::Routine r) { return anim->StartCoroutine(std::move(r)); }
  int FramesToEnd(cw::Routine r) {
    auto h = Run(std::move(r));
    return FramesUntil([&] { return !h.IsRunning(); });
  }
};

// Speed, then the frames each routine runs: scale 0 -> 1 with step 0.05 (0.4 s), a rectangle over
// 30 steps (0.6 s), an image fade (0.4 s).
TEST_F(Transitions, EachRoutineRunsForItsTimeOverTheSpeed) {
  struct Case {
    int speed, scale, move, fade;
  };
  for (const Case& c : {Case{0, 1, 0, 0}, Case{1, 26, 36, 25}, Case{2, 14, 18, 13}}) {
    SCOPED_TRACE(c.speed);
    Speed(c.speed);
    rect->scale = {1, 0};
    EXPECT_NEAR(FramesToEnd(anim->scaleTransition(rect, true, 1, 1, 0, 0.05f)), c.scale, 1);
    EXPECT_EQ(rect->scale, (cw::ui::Vec2{1, 1}));

    rect->anchoredPosition = {395, 240};
    EXPECT_NEAR(FramesToEnd(anim->positionTransition(rect, cw::ui::Vec2{0, 75}, 30)), c.move, 1);
    EXPECT_EQ(rect->anchoredPosition, (cw::ui::Vec2{0, 75}));

    img->color = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_NEAR(FramesToEnd(anim->TTrans(img, false)), c.fade, 1);
    EXPECT_FALSE(img->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(img->color.a, c.speed == 0 ? 1 : 0);
    EXPECT_FLOAT_EQ(img->color.r, 0.2f);  // the fade keeps the colour
    EXPECT_NEAR(FramesToEnd(anim->TTrans(img, true)), c.fade, 1);
    EXPECT_TRUE(img->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(img->color.a, 1);
  }
}

TEST_F(Transitions, AZeroStepSnapsItsAxisAndAGrowNeverShrinks) {
  rect->scale = {0.3f, 1};
  auto h = Run(anim->scaleTransition(rect, false, 1, 0, 0, 0.05f));
  EXPECT_FLOAT_EQ(rect->scale.x, 1);  // at start
  rt->Frame(1.0f / 60);
  EXPECT_GT(rect->scale.y, 0.9f);
  EXPECT_LT(rect->scale.y, 1);
  // Growing towards a smaller target lands on it at the first step.
  rect->scale = {2, 2};
  Run(anim->scaleTransition(rect, true, 1.6f, 1.6f, 0.02f, 0.02f));
  EXPECT_EQ(rect->scale, (cw::ui::Vec2{1.6f, 1.6f}));
}

// The element variant moves in the starting call and lands a frame after arriving; the rectangle
// variant moves a frame later and lands as it arrives, so both land in the same frame. No steps
// jump to the target.
TEST_F(Transitions, ThePositionVariantsDifferInTheirOrderOfMoveAndCheck) {
  rect->anchoredPosition = {0, 0};
  Run(anim->positionTransition(rect, Vec3{0, -55, 0}, 20));
  EXPECT_LT(rect->anchoredPosition.y, 0);
  const int element = FramesUntil([&] { return rect->anchoredPosition.y == -55; });
  rect->anchoredPosition = {0, 0};
  Run(anim->positionTransition(rect, cw::ui::Vec2{0, -55}, 20));
  EXPECT_EQ(rect->anchoredPosition.y, 0);
  const int rectangle = FramesUntil([&] { return rect->anchoredPosition.y == -55; });
  EXPECT_EQ(element, rectangle);
  EXPECT_NEAR(element, 24, 1);

  for (float steps : {0.0f, -4.0f}) {
    rect->anchoredPosition = {10, 10};
    Run(anim->positionTransition(rect, cw::ui::Vec2{50, 60}, steps));
    EXPECT_EQ(rect->anchoredPosition, (cw::ui::Vec2{50, 60}));
  }
  rect->anchoredPosition = {50, 60};
  EXPECT_EQ(FramesToEnd(anim->positionTransition(rect, Vec3{50, 60, 0}, 30)), 0);
}

TEST_F(Transitions, HiderSwapsWhileCoveredAndDropsASecondRequest) {
  auto& s = *rt->scene();
  cw::GameObject* a = s.CreateObject("A", nullptr, false);
  cw::GameObject* b = s.CreateObject("B");
  cw::GameObject* both = s.CreateObject("Both");
  img->color.a = 0.5f;
  Speed(0);
  anim->HiderTransition(std::vector<cw::GameObject*>{a, both}, std::vector<cw::GameObject*>{b, both}, img);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(both->activeSelf());  // switched off, then on again
  EXPECT_FLOAT_EQ(img->color.a, 0.5f);

  Speed(1);
  anim->HiderTransition(b, a, img);
  anim->HiderTransition(s.CreateObject("C", nullptr, false), b, img);  // dropped
  EXPECT_TRUE(anim->inAnim);
  const int covered = FramesUntil([&] { return b->activeSelf(); });
  EXPECT_NEAR(covered, 25, 1);
  EXPECT_FLOAT_EQ(img->color.a, 1);
  EXPECT_NEAR(FramesUntil([&] { return !anim->inAnim; }), 25, 1);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  EXPECT_FALSE(rt->Find("C", true)->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(Transitions, DelayedRoutinesCountFixedSteps) {
  for (auto [speed, steps] : {std::pair{0, 0}, std::pair{1, 30}, std::pair{2, 15}}) {
    SCOPED_TRACE(speed);
    Speed(speed);
    cw::GameObject* canvas = rt->scene()->CreateObject("Canvas");
    anim->CreationCanvases[4] = canvas;
    const long long start = rt->time().fixedStepCount;
    Run(anim->CanvasOffIe(4));
    FramesUntil([&] { return !canvas->activeSelf(); });
    EXPECT_EQ(rt->time().fixedStepCount - start, steps);
  }
  Run(anim->LatePositionChange(rect, Vec3{7, 8, 0}, 0));
  EXPECT_EQ(rect->anchoredPosition, (cw::ui::Vec2{7, 8}));
  Run(anim->LatePositionChange(rect, Vec3{1, 2, 0}, 3));
  const long long start = rt->time().fixedStepCount;
  FramesUntil([&] { return rect->anchoredPosition == cw::ui::Vec2{1, 2}; });
  EXPECT_EQ(rt->time().fixedStepCount - start, 3);
}

}  // namespace
