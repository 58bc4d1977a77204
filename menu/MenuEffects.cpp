/*
 * Moves the menu's snowflakes and the markers of the pipeline's rings. A flake's place is worked
 * out afresh from the elapsed time and its child index, so nothing is stored per flake and steps
 * of uneven length add no drift. A marker's place follows from its ring's current rotation, which
 * the new-game pipeline advances.
 */
#include "menu/MenuEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace {
// A fixed, well-spread number in [0, 1) for flake `i` and stream `k`.
float Spread(int i, int k) {
  float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(k) * 78.233f) * 43758.547f;
  return v - std::floor(v);
}
}  // namespace

void SnowFall::OnEnable() { StartCoroutine(Fall()); }

cw::Routine SnowFall::Fall() {
  const float step = 1 / std::max(stepsPerSecond, 1.0f);
  double last = runtime().time().time;
  for (;;) {
    const double now = runtime().time().time;
    time_ += static_cast<float>(now - last);
    last = now;
    Place(time_);
    co_await cw::WaitSeconds{step};
  }
}

void SnowFall::Place(float t) {
  auto* self = gameObject()->GetComponent<cw::ui::RectTransform>();
  if (!self) return;
  const float w = self->sizeDelta.x, h = self->sizeDelta.y;
  for (size_t c = 0; c < gameObject()->ChildCount(); ++c) {
    auto* rt = gameObject()->Child(c)->GetComponent<cw::ui::RectTransform>();
    if (!rt) continue;
    const int i = static_cast<int>(c);
    const float fall = speed * (1 + Spread(i, 1));
    const float span = h + 40;
    // With h 720 the span is 760. A flake with both spreads at 0.5 and speed 40 falls 60 a second:
    // after 10 seconds 380 + 600 wraps to 220, which puts it at 160 above the centre.
    const float y = std::fmod(Spread(i, 2) * span + fall * t, span);
    rt->anchoredPosition.y = h / 2 + 20 - y;
    rt->anchoredPosition.x = (Spread(i, 3) - 0.5f) * w + 18 * std::sin(t * (0.6f + Spread(i, 4)) + 6.28f * Spread(i, 5));
  }
}

void RingSpin::LateUpdate() {
  auto* self = gameObject()->GetComponent<cw::ui::RectTransform>();
  if (!self || gameObject()->ChildCount() == 0) return;
  auto* marker = gameObject()->Child(gameObject()->ChildCount() - 1)->GetComponent<cw::ui::RectTransform>();
  if (!marker) return;
  // The 90 degrees put the marker at the top of the ring when the rotation is 0, where the builder
  // placed it.
  const float a = (self->rotation + 90) * 3.14159265f / 180;
  const float r = self->sizeDelta.x / 2 - 3;
  marker->anchoredPosition = {r * std::cos(a), r * std::sin(a)};
}
