/*
 * Turns the window's shape into canvas settings and rectangle sizes. Each Apply notes the screen's
 * size and gets its result from a static function that depends on its arguments alone. Update
 * compares the screen with the noted size and calls Apply when they differ.
 */
#include "shell/ScreenScalers.h"

#include "platform/core/Log.h"
#include <algorithm>

#include "platform/core/Runtime.h"

namespace {
constexpr float kDesignAspect = 16.0f / 9.0f;

// A screen without height counts as 16:9, which also avoids dividing by zero.
float Aspect(const cw::Screen& s) { return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : kDesignAspect; }

// True (and remembered) when the screen's size differs from the one last applied.
bool Changed(const cw::Screen& s, int& w, int& h) {
  if (s.width == w && s.height == h) return false;
  w = s.width;
  h = s.height;
  return true;
}
}  // namespace

// With a 1920 by 1080 reference, aspect 4:3 gives 1920 by 1440 and aspect 2 gives 2160 by 1080:
// one side keeps the design's length and the other grows.
cw::ui::Vec2 CanvasScale::BackgroundSize(float a, cw::ui::Vec2 reference) {
  if (a <= kDesignAspect) return {reference.x, reference.x / a};
  return {reference.y * a, reference.y};
}

float CanvasScale::Match(float a) { return a <= kDesignAspect ? 0.0f : 1.0f; }

void CanvasScale::Apply() {
  const cw::Screen& s = runtime().screen();
  // Called to record the size, its answer unused; otherwise the first Update would apply the same
  // screen again.
  Changed(s, width_, height_);
  const float a = Aspect(s);
  if (isBG) {
    if (auto* r = gameObject()->GetComponent<cw::ui::RectTransform>()) r->sizeDelta = BackgroundSize(a, reference);
    return;
  }
  if (!canvasScaler) canvasScaler = gameObject()->GetComponent<cw::ui::Canvas>();
  if (!canvasScaler) return;
  canvasScaler->screenMatch = cw::ui::Canvas::ScreenMatch::MatchWidthOrHeight;
  canvasScaler->matchWidthOrHeight = Match(a);
}

void CanvasScale::Update() {
  if (Changed(runtime().screen(), width_, height_)) Apply();
}

// For a 1600 by 900 box, r = 2 gives 1800 by 900 and r = 1.6 gives 1600 by 1000, so neither side
// falls below the box.
cw::ui::Vec2 RectTransformScaler::Size(float r, cw::ui::Vec2 box) {
  const float design = box.x / box.y;
  if (r > design) return {box.y * r, box.y};
  return {box.x, box.x / r};
}

void RectTransformScaler::Apply(bool log) {
  const cw::Screen& s = runtime().screen();
  Changed(s, width_, height_);
  float r;
  if (!safeArea) {
    if (log) cw::Log::Debug(gameObject()->name);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Portrait and landscape give the same ratio, and the floor of 1 keeps a zero side out of the
    // division.
    r = std::max(w, h) / std::max(1.0f, std::min(w, h));
  } else {
    const float w = x ? s.safeArea.width : static_cast<float>(s.width);
    const float h = y ? s.safeArea.height : static_cast<float>(s.height);
    r = h > 0 && w > 0 ? w / h : kDesignAspect;
    if (r < 1) r = 1 / r;
  }
  if (auto* rect = gameObject()->GetComponent<cw::ui::RectTransform>()) rect->sizeDelta = Size(r, box);
}

void RectTransformScaler::Update() {
  if (Changed(runtime().screen(), width_, height_)) Apply(false);
}

void CoverScreen(cw::ui::Node n, cw::GameObject* canvas) {
  auto* c = canvas ? canvas->GetComponent<cw::ui::Canvas>() : nullptr;
  const cw::ui::Vec2 design = c ? c->referenceResolution : cw::ui::Vec2{1280, 720};
  n.At({0.5f, 0.5f}, 0, 0, design.x, design.y);
  auto* cover = n.object->AddComponent<CanvasScale>();
  cover->isBG = true;
  cover->reference = design;
}
