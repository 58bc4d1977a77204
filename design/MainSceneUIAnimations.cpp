/*
 * Coroutines that scale, move and fade interface elements, or swap objects behind a fading cover.
 * Apart from the delayed position change, they take their pace from Speed(), read once at the
 * start, and a speed of 0 goes to the end state without animating. Targets are tested again after
 * each wait, since an element can disappear between frames. The cover transition also holds inAnim
 * from its start to the end of its fade-out, so a second one can't overlap it.
 */
#include "design/MainSceneUIAnimations.h"

#include <algorithm>

#include "platform/core/Ops.h"
#include "platform/core/Runtime.h"

void MainSceneUIAnimations::Awake() {
  if (!store) store = StateStore::instance;
}

// Without a store the speed is 1. Negative settings count as 0, so callers have one value to test
// for no animation.
float MainSceneUIAnimations::Speed() const {
  const int s = store ? store->Get(keys::AnimSpeed, 1) : 1;
  return static_cast<float>(std::max(s, 0));
}

cw::Routine MainSceneUIAnimations::scaleTransition(cw::Handle<cw::ui::RectTransform> target, bool show, float targetX,
                                                   float targetY, float stepX, float stepY, float /*delay*/) {
  const float speed = Speed();
  stepX *= speed;
  stepY *= speed;
  if (!target) co_return;
  // A zero step, given as such or made zero by the speed, would never reach the target, so that
  // axis takes it at once.
  if (stepX == 0) target->scale.x = targetX;
  if (stepY == 0) target->scale.y = targetY;
  const float dir = show ? 1.0f : -1.0f;
  bool doneX = false, doneY = false;
  // One axis: moves while short of its target in the fixed direction, else lands on it.
  auto step = [&](float& value, float goal, float stepSize, bool& done) {
    const bool shortOf = show ? value < goal : value > goal;
    // Steps are sized for 50 per second and spread over real frame time: a step of 0.02 at speed 1
    // changes the scale by 1 per second.
    if (!done && shortOf) value += dir * stepSize * 50 * runtime().time().deltaTime;
    else {
      // Also reached when the value starts at or beyond the goal for this direction. A finished
      // axis is held on its goal while the other one still moves.
      done = true;
      value = goal;
    }
  };
  for (;;) {
    if (!target) co_return;
    if (doneX && doneY) {
      target->scale = {targetX, targetY};
      co_await cw::NextFrame;
      co_return;
    }
    step(target->scale.x, targetX, stepX, doneX);
    step(target->scale.y, targetY, stepY, doneY);
    co_await cw::NextFrame;
  }
}

namespace {
// The shared state of one position transition: the travel taken at start and each axis's way.
struct Travel {
  cw::ui::Vec2 target, delta;
  float duration = 0;
  bool underwayX = true, underwayY = true;

  // Moves by one frame's share and checks whether each axis still has its target ahead.
  void Move(cw::ui::Vec2& pos, float dt) {
    pos.x += delta.x / duration * dt;
    pos.y += delta.y / duration * dt;
    // An axis without travel stays underway for good, so it can't end the move of the other axis.
    if (delta.x != 0) underwayX = delta.x > 0 ? pos.x < target.x : pos.x > target.x;
    if (delta.y != 0) underwayY = delta.y > 0 ? pos.y < target.y : pos.y > target.y;
  }
  // One axis is enough: both cover their travel in the same duration and so arrive together, and
  // the caller then sets the exact goal.
  bool arrived() const { return !underwayX || !underwayY; }
};

// Null when the move is at once (no animation, no steps or no travel): the target is taken then.
bool StartTravel(cw::ui::RectTransform& t, cw::ui::Vec2 goal, float steps, float speed, Travel& out) {
  // No steps would make the duration 0 and the move divide by it: jump to the target instead.
  if (speed <= 0 || steps <= 0) return false;
  out.target = goal;
  out.delta = {goal.x - t.anchoredPosition.x, goal.y - t.anchoredPosition.y};
  // Steps count fiftieths of a second at speed 1: 25 steps last 0.5 s, or 0.25 s at speed 2.
  out.duration = steps / 50 / speed;
  return out.delta.x != 0 || out.delta.y != 0;
}
}  // namespace

cw::Routine MainSceneUIAnimations::positionTransition(cw::Handle<cw::ui::RectTransform> targetTransform, Vec3 targetPosition,
                                                      float steps) {
  if (!targetTransform) co_return;
  const cw::ui::Vec2 goal{targetPosition.x, targetPosition.y};
  Travel travel;
  if (!StartTravel(*targetTransform, goal, steps, Speed(), travel)) {
    targetTransform->anchoredPosition = goal;
    co_return;
  }
  // The first share is moved before any wait, and arrival is tested one frame later. The Vec2
  // overload waits first and tests in the same frame as the move.
  travel.Move(targetTransform->anchoredPosition, runtime().time().deltaTime);
  for (;;) {
    co_await cw::NextFrame;
    if (!targetTransform) co_return;
    if (travel.arrived()) {
      targetTransform->anchoredPosition = goal;
      co_return;
    }
    travel.Move(targetTransform->anchoredPosition, runtime().time().deltaTime);
  }
}

cw::Routine MainSceneUIAnimations::positionTransition(cw::Handle<cw::ui::RectTransform> targetTransform, cw::ui::Vec2 tPos,
                                                      float steps) {
  if (!targetTransform) co_return;
  Travel travel;
  if (!StartTravel(*targetTransform, tPos, steps, Speed(), travel)) {
    targetTransform->anchoredPosition = tPos;
    co_return;
  }
  for (;;) {
    co_await cw::NextFrame;
    if (!targetTransform) co_return;
    travel.Move(targetTransform->anchoredPosition, runtime().time().deltaTime);
    if (travel.arrived()) {
      targetTransform->anchoredPosition = tPos;
      co_return;
    }
  }
}

cw::Routine MainSceneUIAnimations::TTrans(cw::Handle<cw::ui::Image> img, bool show) {
  const float speed = Speed();
  if (!img) co_return;
  // Alpha stays at 1 even when hiding, so the image is opaque if it is later switched on directly.
  if (speed <= 0) {
    img->color.a = 1;
    img->gameObject()->SetActive(show);
    co_return;
  }
  if (show) {
    img->gameObject()->SetActive(true);
    img->color.a = 0;
    for (;;) {
      co_await cw::NextFrame;
      if (!img) co_return;
      // A full fade takes 0.4 s at speed 1, since alpha changes by 2.5 per second.
      img->color.a += 2.5f * speed * runtime().time().deltaTime;
      if (img->color.a > 1) {
        img->color.a = 1;
        co_return;
      }
    }
  }
  img->color.a = 1;
  for (;;) {
    co_await cw::NextFrame;
    if (!img) co_return;
    img->color.a -= 2.5f * speed * runtime().time().deltaTime;
    if (img->color.a < 0) {
      img->color.a = 0;
      // Switched off only once fully transparent, so the image doesn't vanish in mid-fade.
      img->gameObject()->SetActive(false);
      co_return;
    }
  }
}

void MainSceneUIAnimations::TransparementTransition(cw::ui::Image* img, bool show) { StartCoroutine(TTrans(img, show)); }

cw::Routine MainSceneUIAnimations::HiderTransitionEnumerator(std::vector<cw::Handle<cw::GameObject>> activate,
                                                             std::vector<cw::Handle<cw::GameObject>> incativate,
                                                             cw::Handle<cw::ui::Image> hider) {
  // A request during a running transition is dropped whole: its objects are not swapped later
  // either.
  if (inAnim) co_return;
  auto swap = [&] {
    for (auto& o : incativate)
      if (o) o->SetActive(false);
    for (auto& o : activate)
      if (o) o->SetActive(true);
  };
  const float speed = Speed();
  if (speed <= 0) {
    swap();
    co_return;
  }
  inAnim = true;
  const float step = 2.5f * speed;
  // Alpha is counted here and not read from the cover, so without a cover the swap still happens
  // on time and inAnim is still released.
  float alpha = 0;
  if (hider) hider->color.a = 0;
  for (;;) {
    co_await cw::NextFrame;
    alpha += step * runtime().time().deltaTime;
    if (alpha > 1) {
      alpha = 1;
      if (hider) hider->color.a = 1;
      // The swap waits for full opacity so that the cover hides the change, then the second loop
      // fades it out.
      swap();
      break;
    }
    if (hider) hider->color.a = alpha;
  }
  for (;;) {
    co_await cw::NextFrame;
    alpha -= step * runtime().time().deltaTime;
    if (alpha < 0) {
      if (hider) hider->color.a = 0;
      inAnim = false;
      co_return;
    }
    if (hider) hider->color.a = alpha;
  }
}

namespace {
// The coroutine outlives the caller's list, so it gets its own vector of handles that it can test
// when the swap comes.
std::vector<cw::Handle<cw::GameObject>> Handles(const std::vector<cw::GameObject*>& objects) {
  return {objects.begin(), objects.end()};
}
}  // namespace

void MainSceneUIAnimations::HiderTransition(cw::GameObject* activate, cw::GameObject* incativate, cw::ui::Image* hider) {
  HiderTransition(std::vector<cw::GameObject*>{activate}, std::vector<cw::GameObject*>{incativate}, hider);
}

void MainSceneUIAnimations::HiderTransition(const std::vector<cw::GameObject*>& activate,
                                            const std::vector<cw::GameObject*>& incativate, cw::ui::Image* hider) {
  StartCoroutine(HiderTransitionEnumerator(Handles(activate), Handles(incativate), hider));
}

// Counts fixed steps, not frames. A delay of 0 or less sets the position without waiting.
cw::Routine MainSceneUIAnimations::LatePositionChange(cw::Handle<cw::ui::RectTransform> target, Vec3 position, int delay) {
  for (int i = 0; i < delay; ++i) co_await cw::FixedStep;
  if (target) target->anchoredPosition = {position.x, position.y};
}

cw::Routine MainSceneUIAnimations::CanvasOffIe(int id) {
  const int speed = static_cast<int>(Speed());
  // Integer division: speed 1 waits 30 fixed steps, speed 4 waits 7, and above 30 there is no
  // wait. Speed 0 is caught first, as it would divide by zero.
  const int wait = speed > 0 ? 30 / speed : 0;
  for (int i = 0; i < wait; ++i) co_await cw::FixedStep;
  // The id is checked only after the wait, and one out of range or with an empty slot does
  // nothing.
  if (id >= 0 && id < static_cast<int>(CreationCanvases.size()) && CreationCanvases[static_cast<size_t>(id)])
    CreationCanvases[static_cast<size_t>(id)]->SetActive(false);
}
