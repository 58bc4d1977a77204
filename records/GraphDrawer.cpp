/*
 * Draws a series of numbers as circles joined by thin rotated bars. Arrange and Connect only
 * compute positions, and ShowGraph copies the component's fields into Settings, removes the old
 * objects and builds new ones from the result. Changing the points shows nothing by itself: call
 * ShowGraph, or set `update` and let the GraphUpdater coroutine redraw within its frame loop.
 */
#include "records/GraphDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/ui/Build.h"
#include "store/CustomMath.h"

namespace graph {

// The bar is described by its midpoint, length and turn: from (0, 0) to (30, 40) it is 50 long,
// centred on (15, 20) and turned about 53 degrees.
Line Connect(cw::ui::Vec2 a, cw::ui::Vec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  float ux = 0, uy = 0;
  // Points that coincide keep a zero direction, which avoids dividing by zero and gives angle 0.
  if (d > 0.00001f) {
    ux = dx / d;
    uy = dy / d;
  }
  float angle = std::atan2(uy, ux) * 57.2957795f;
  // atan2 also gives negative angles: a line falling at -45 degrees becomes 315. A tiny negative
  // angle can round to exactly 360 when 360 is added, so the next check is needed too.
  if (angle < 0) angle += 360;
  if (angle >= 360) angle -= 360;
  return {{a.x + ux * d / 2, a.y + uy * d / 2}, d, angle};
}

Layout Arrange(const std::vector<int64_t>& points, const Settings& s) {
  std::vector<int64_t> v;
  if (s.divider > 1) {
    // Only full groups count: 7 points with divider 3 give 2 averages and the seventh is left out.
    // Fewer points than the divider give an empty chart.
    const size_t n = points.size() / static_cast<size_t>(s.divider);
    for (size_t m = 0; m < n; ++m) {
      // A 128-bit sum holds a group of large 64-bit values without overflow, and their average
      // fits 64 bits again.
      __int128 sum = 0;
      for (int j = 0; j < s.divider; ++j) sum += points[m * static_cast<size_t>(s.divider) + static_cast<size_t>(j)];
      v.push_back(static_cast<int64_t>(sum / s.divider));
    }
  } else {
    v = points;
  }
  Layout out;
  const size_t n = v.size();
  // The minimum and maximum below are dereferenced, so an empty series must leave here.
  if (n == 0) return out;
  std::vector<std::string> texts = s.texts;
  // Made after the averaging, so a label shows the averaged value and not a single input.
  if (s.pointsToStrings) {
    texts.clear();
    for (int64_t x : v) texts.push_back(CustomMath::FormatInt3Symbols(x));
  }
  const int64_t low = *std::min_element(v.begin(), v.end());
  // The shifted values and their spread, unsigned so a series from far below zero to far above
  // cannot overflow.
  std::vector<uint64_t> shifted;
  for (int64_t x : v) shifted.push_back(static_cast<uint64_t>(x) - static_cast<uint64_t>(low));
  const uint64_t spread = *std::max_element(shifted.begin(), shifted.end());
  float offset = 0, height = s.area.y;
  // Labels are all or none: with fewer texts than points every label is dropped and the chart
  // takes the full height.
  const bool labels = s.textHeight != 0 && texts.size() >= n;
  if (labels) {
    // Raises the base line to leave room for the labels under the lowest circles. In an area 100
    // high, with text 20 and circles 10, values run from 30 to 100, and one halfway up the spread
    // sits at 65.
    offset = s.textHeight + s.circleSize;
    height = s.area.y - offset;
  } else {
    texts.assign(n, "");
  }
  for (size_t i = 0; i < n; ++i) {
    // The ends touch both sides: 4 points over a width of 300 sit at 0, 100, 200 and 300.
    const float x = n > 1 ? s.area.x / static_cast<float>(n - 1) * static_cast<float>(i) : 0;
    const float frac = spread > 0 ? static_cast<float>(static_cast<long double>(shifted[i]) / static_cast<long double>(spread)) : 0;
    out.circles.push_back({{x, offset + height * frac}, texts[i]});
    if (i > 0) out.lines.push_back(Connect(out.circles[i - 1].pos, out.circles[i].pos));
  }
  return out;
}

}  // namespace graph

void GraphDrawer::RegisterFields(cw::FieldRegistrar<GraphDrawer>& r) {
  r.Own("rectTransform", &GraphDrawer::rectTransform);
}

void GraphDrawer::Awake() {
  // Must come before the call, since ShowGraph returns while this is false.
  awaken = true;
  ShowGraph();
}

void GraphDrawer::Start() { StartCoroutine(GraphUpdater()); }

cw::Routine GraphDrawer::GraphUpdater() {
  for (;;) {
    if (update) {
      // Cleared before drawing, because ShowGraph sets it again when the chart still has no size.
      // Clearing it afterwards would lose that retry.
      update = false;
      ShowGraph();
    }
    co_await cw::NextFrame;
  }
}

void GraphDrawer::ShowGraph() {
  if (!awaken || !rectTransform) return;
  for (auto& d : dots)
    if (d) runtime().DestroyImmediate(d->gameObject());
  for (auto& c : connections)
    if (c) runtime().DestroyImmediate(c->gameObject());
  dots.clear();
  connections.clear();
  graph::Settings s;
  s.divider = divider;
  s.pointsToStrings = points_to_strings;
  s.texts = texts;
  // Before its first layout a stretched chart has no size yet: it draws again next frame.
  const cw::ui::Vec2 laid = rectTransform->size();
  s.area = laid.x > 0 && laid.y > 0 ? laid : rectTransform->sizeDelta;
  if (s.area.x <= 0 || s.area.y <= 0) {
    // A missing side counts as 0, so the chart is drawn flat for now and tried again each frame
    // until it has a size.
    s.area = {std::max(s.area.x, 0.0f), std::max(s.area.y, 0.0f)};
    update = true;
  }
  s.textHeight = TextSizes.y;
  s.circleSize = circleSize;
  const graph::Layout layout = graph::Arrange(points, s);
  if (points_to_strings) {
    // Replaces the component's own texts with the labels drawn, one per circle.
    texts.clear();
    for (auto& c : layout.circles) texts.push_back(c.label);
  }
  for (size_t i = 0; i < layout.circles.size(); ++i) {
    CreateCircle(layout.circles[i].pos, layout.circles[i].label);
    if (i > 0) CreateDotConnection(layout.circles[i - 1].pos, layout.circles[i].pos);
  }
}

cw::ui::RectTransform* GraphDrawer::CreateCircle(cw::ui::Vec2 anchoredPosition, const std::string& text_str) {
  cw::ui::Node c = cw::ui::Node::Create(*gameObject()->scene(), "circle", gameObject());
  c.Image(circleSprite, circleColor).Passive();
  // Anchored to the chart's lower-left corner, the origin Arrange counts from, so its positions
  // are used unchanged.
  c.rect->anchorMin = c.rect->anchorMax = {0, 0};
  c.rect->anchoredPosition = anchoredPosition;
  c.rect->sizeDelta = {circleSize, circleSize};
  // Kept so that the next ShowGraph can remove it.
  dots.emplace_back(c.rect);
  if (!text_str.empty()) {
    cw::ui::Node t = c.Child("text");
    t.Label(text_str, maxTextFontSize, labelColor).BestFit(1, maxTextFontSize).Passive();
    if (!TextsFont.empty()) t.Get<cw::ui::Text>()->font = TextsFont;
    // Pairs with the room Arrange leaves below the base line (text height plus circle size):
    // change the two together.
    t.rect->anchoredPosition = {0, -TextSizes.y / 2 - circleSize};
    t.rect->sizeDelta = TextSizes;
  }
  return c.rect;
}

cw::ui::RectTransform* GraphDrawer::CreateDotConnection(cw::ui::Vec2 a, cw::ui::Vec2 b) {
  const graph::Line l = graph::Connect(a, b);
  cw::ui::Node line = cw::ui::Node::Create(*gameObject()->scene(), "dotConnection", gameObject());
  line.Image("", cw::ui::Color{1, 1, 1, 0.5f}).Passive();
  line.rect->anchorMin = line.rect->anchorMax = {0, 0};
  line.rect->anchoredPosition = l.pos;
  line.rect->sizeDelta = {l.length, lineWidth};
  // The turn goes with the midpoint set above; Connect's angle is already in degrees.
  line.rect->rotation = l.angle;
  connections.emplace_back(line.rect);
  return line.rect;
}
