// The drag handle on the previews: a real pointer drag through the UI system moves the element
// after the handle, within its bounds, and the wizard shell hears of it.
#include <gtest/gtest.h>

#include "design/DragScript.h"
#include "design/MainSceneUIAnimations.h"
#include "platform/UiFixture.h"

using namespace cw;
using namespace cw::ui;

namespace {
struct DragHandle : UiFixture {
  // The wizard shell the handle finds when it awakes, a 400 x 300 preview in the canvas's centre,
  // a 100 x 60 logo in it, and the logo's handle.
  MainSceneUIAnimations* shell = scene.CreateObject("Shell")->AddComponent<MainSceneUIAnimations>();
  Node area = Make("area").At({0.5f, 0.5f}, 0, 0, 400, 300);
  Node logo = area.Child("logo").At({0.5f, 0.5f}, 0, 0, 100, 60).Image("ui/white");
  DragScript* drag = logo.Add<DragScript>();

  void SetUp() override {
    UiFixture::SetUp();
    drag->moveChild = logo.rect;
    drag->SetBounds(-200, -150, 200, 150);
  }
  Vec2 At() const { return logo.rect->anchoredPosition; }
  // Drags from the logo's centre to the canvas point `to`.
  void DragTo(Vec2 to) { ui.Drag(CenterOf(logo.object), Px(640 + to.x, 360 + to.y), 6); }
};
}  // namespace

TEST_F(DragHandle, FollowsThePointerOnItsAxesAndStaysInsideItsBounds) {
  struct Case {
    bool x, y, costSize;
    Vec2 to, expected;
  };
  const Case cases[] = {
      {true, true, false, {60, -40}, {60, -40}},     // inside: follows the pointer
      {true, true, false, {900, -900}, {200, -150}},  // past two edges: held at them
      {true, true, true, {900, 900}, {150, 120}},     // the whole logo stays inside
      {true, false, true, {-900, 80}, {-150, 0}},     // only x: the height is kept
      {false, true, false, {-90, 80}, {0, 80}},       // only y
      {false, false, false, {90, 80}, {0, 0}},        // neither: it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " x=" << c.x << " y=" << c.y << " costSize=" << c.costSize);
    logo.rect->anchoredPosition = {0, 0};
    drag->x = c.x;
    drag->y = c.y;
    drag->costSize = c.costSize;
    drag->SetBounds(-200, -150, 200, 150);
    drag->started = false;
    shell->sliderFrames = 0;
    DragTo(c.to);
    EXPECT_NEAR(At().x, c.expected.x, 0.01f);
    EXPECT_NEAR(At().y, c.expected.y, 0.01f);
    EXPECT_EQ(shell->sliderFrames, 30);  // the drag keeps the wizard from turning the page
  }
}

TEST_F(DragHandle, KeepsTheElementAtItsOffsetFromASeparateHandle) {
  // The handle is a strip below the text it moves: the text sits 40 above it.
  Node text = area.Child("text").At({0.5f, 0.5f}, 0, 40, 120, 30).Image("ui/white");
  Node grip = area.Child("grip").At({0.5f, 0.5f}, 0, 0, 120, 20).Image("ui/white");
  DragScript* d = grip.Add<DragScript>();
  d->moveChild = text.rect;
  d->SetBounds(-100, -100, 100, 100);
  ui.Drag(CenterOf(grip.object), Px(640 + 30, 360 + 20), 5);
  EXPECT_EQ(d->Add, (Vec2{0, 40}));
  EXPECT_NEAR(text.rect->anchoredPosition.x, 30, 0.01f);
  EXPECT_NEAR(text.rect->anchoredPosition.y, 60, 0.01f);
  // Past the top the text stops at its bound and the handle stays under it.
  ui.Drag(CenterOf(grip.object), Px(640, 360 + 500), 5);
  EXPECT_NEAR(text.rect->anchoredPosition.y, 100, 0.01f);
  EXPECT_NEAR(grip.rect->anchoredPosition.y, 60, 0.01f);
}

TEST_F(DragHandle, CorrectionAfterTheElementGrewBringsItBackInside) {
  drag->costSize = true;
  logo.rect->anchoredPosition = {140, 100};  // inside while 100 x 60
  drag->CorrectPosition();
  EXPECT_EQ(At(), (Vec2{140, 100}));
  logo.rect->sizeDelta = {300, 300};  // the largest logo
  drag->CorrectPosition();
  // Narrowed by half of 300 the logo has room only at x -50 to 50 and at y 0.
  EXPECT_EQ(At(), (Vec2{50, 0}));
}

TEST_F(DragHandle, SwitchesItselfAndItsChildrenOffAtTheEndWhenAsked) {
  Node hint = Make("hint").At({0, 0}, 0, 0, 10, 10);
  drag->disableOnEnd = true;
  drag->disableChildren = {cw::Handle<GameObject>(hint.object)};
  DragTo({20, 0});
  EXPECT_FALSE(logo.object->activeSelf());
  EXPECT_FALSE(hint.object->activeSelf());
  EXPECT_NEAR(At().x, 20, 0.01f);
}
