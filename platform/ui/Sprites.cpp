/*
 * Holds a table of sprites drawn in code and a registry for the rest, and paints the former as
 * white squares whose alpha alone carries the shape. Lookups try the built-in table first, and
 * registration refuses its names, so a file sprite can't take one over. DrawBuiltInSprite
 * evaluates distance functions at pixel centres. IsSolidRegion draws through it once per sprite,
 * then answers from two static caches that are filled as questions come in, with no lock.
 */
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace cw::ui {

namespace {
// Built-in sprites are square: one side length in pixels, and one border width that serves all
// four edges.
struct BuiltIn {
  int size;
  float border;
};
const std::map<std::string, BuiltIn>& BuiltIns() {
  static const std::map<std::string, BuiltIn> m{
      {"ui/panel", {64, 16}},  {"ui/panel-small", {32, 8}}, {"ui/pill", {64, 31}},     {"ui/circle", {64, 0}},
      {"ui/ring", {64, 0}},    {"ui/check", {64, 0}},       {"ui/arrow-down", {32, 0}}, {"ui/arrow-right", {32, 0}},
      {"ui/cross", {32, 0}},   {"ui/shadow", {64, 24}},     {"ui/white", {4, 0}},
  };
  return m;
}
std::map<std::string, SpriteInfo>& Registered() {
  static std::map<std::string, SpriteInfo> m;
  return m;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Coverage of a rounded rectangle at a pixel centre (signed distance, one pixel of smoothing).
float RoundedRect(float x, float y, float w, float h, float r) {
  // qx and qy measure how far the point lies beyond the inner box left after removing r from each
  // side. With a 64 square and r 16, the corner pixel (0.5, 0.5) gives 15.5 for both, a distance
  // of 21.9 - 16 = 5.9 outside, so alpha 0; the mid-edge pixel (0.5, 32.5) gives -0.5, so alpha 1.
  float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  return Clamp01(0.5f - outside);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
  // t is the projection onto the segment, clamped so that points past an end measure to that end.
  // The divisor is the squared length, so the two ends must differ.
  float t = Clamp01((wx * vx + wy * vy) / (vx * vx + vy * vy));
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Inside a triangle, with a soft edge.
float Triangle(float px, float py, const float* v) {
  float d = 1e9f;
  int positive = 0, negative = 0;
  for (int i = 0; i < 3; ++i) {
    float ax = v[2 * i], ay = v[2 * i + 1], bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
    // The sign tells which side of this edge the point is on. Three equal signs mean inside, for
    // either winding of the corners; zero counts for both signs, so a point on an edge is inside.
    float cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    positive += cross >= 0;
    negative += cross <= 0;
    d = std::min(d, SegmentDistance(px, py, ax, ay, bx, by));
  }
  bool inside = positive == 3 || negative == 3;
  // Alpha is 0.5 on the edge itself and reaches 1 or 0 half a pixel to either side.
  return inside ? Clamp01(0.5f + d) : Clamp01(0.5f - d);
}
}  // namespace

bool IsBuiltInSprite(const std::string& name) { return BuiltIns().count(name) > 0; }

std::optional<SpriteInfo> FindSprite(const std::string& name) {
  if (auto it = BuiltIns().find(name); it != BuiltIns().end()) {
    float b = it->second.border;
    return SpriteInfo{name, it->second.size, it->second.size, b, b, b, b, true};
  }
  if (auto it = Registered().find(name); it != Registered().end()) return it->second;
  return std::nullopt;
}

void RegisterSprite(const SpriteInfo& info) {
  // A built-in name is ignored silently; for other names the latest registration replaces the
  // earlier one.
  if (IsBuiltInSprite(info.name)) return;
  Registered()[info.name] = info;
}

bool IsSolidRegion(const std::string& name, float u0, float v0, float u1, float v1) {
  if (name == "ui/white") return true;
  if (!IsBuiltInSprite(name)) return false;
  // answered from the sprite's own pixels, once per region (a panel's edges and middle are solid,
  // its corners are not)
  static std::map<std::string, PixelImage> pixels;
  // Keyed by whole pixels instead of the float coordinates, so regions that round to the same
  // pixels share one answer.
  static std::map<std::tuple<std::string, int, int, int, int>, bool> known;
  auto pit = pixels.find(name);
  if (pit == pixels.end()) pit = pixels.emplace(name, DrawBuiltInSprite(name)).first;
  const PixelImage& img = pit->second;
  // Rounds outwards so that a partly touched pixel is tested too: 0.25 to 0.75 of a 64 pixel
  // sprite covers columns 16 to 47. v runs down from the top row, as rgba does.
  int x0 = std::clamp(static_cast<int>(std::floor(u0 * img.width)), 0, img.width);
  int x1 = std::clamp(static_cast<int>(std::ceil(u1 * img.width)), 0, img.width);
  int y0 = std::clamp(static_cast<int>(std::floor(v0 * img.height)), 0, img.height);
  int y1 = std::clamp(static_cast<int>(std::ceil(v1 * img.height)), 0, img.height);
  auto key = std::make_tuple(name, x0, y0, x1, y1);
  if (auto it = known.find(key); it != known.end()) return it->second;
  // An empty region is not solid; otherwise the scan stops at the first pixel whose alpha is below
  // 255.
  bool solid = x1 > x0 && y1 > y0;
  for (int y = y0; y < y1 && solid; ++y)
    for (int x = x0; x < x1 && solid; ++x) solid = img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] == 255;
  known[key] = solid;
  return solid;
}

std::string SpriteFile(const std::string& name) { return "Sprites/" + name + ".png"; }

PixelImage DrawBuiltInSprite(const std::string& name) {
  auto it = BuiltIns().find(name);
  if (it == BuiltIns().end()) return {};
  const int n = it->second.size;
  const float s = static_cast<float>(n);
  // Every byte starts at 255 and the loop rewrites just the alpha, so colour stays white.
  // "ui/white" matches no branch below and keeps a = 1.
  PixelImage img{n, n, std::vector<uint8_t>(static_cast<size_t>(n) * n * 4, 255)};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float px = x + 0.5f, py = y + 0.5f, a = 1;
      if (name == "ui/panel" || name == "ui/panel-small" || name == "ui/pill") a = RoundedRect(px, py, s, s, it->second.border);
      else if (name == "ui/circle") a = Clamp01(s / 2 - std::hypot(px - s / 2, py - s / 2) + 0.5f);
      else if (name == "ui/ring") {
        float d = std::hypot(px - s / 2, py - s / 2);
        // A disc multiplied by a hole 8 pixels smaller in radius: at size 64 the band runs from 24
        // to 32, with half alpha at both radii.
        a = Clamp01(s / 2 - d + 0.5f) * Clamp01(d - (s / 2 - 8) + 0.5f);
      } else if (name == "ui/check") {
        float d = std::min(SegmentDistance(px, py, 12, 34, 26, 48), SegmentDistance(px, py, 26, 48, 52, 18));
        // Distance to the nearer stroke makes a line about 10 pixels thick with round ends: full
        // to 4.5, gone at 5.5.
        a = Clamp01(5.5f - d);
      } else if (name == "ui/cross") {
        float d = std::min(SegmentDistance(px, py, 8, 8, 24, 24), SegmentDistance(px, py, 24, 8, 8, 24));
        a = Clamp01(3 - d);
      } else if (name == "ui/arrow-down") {
        // y grows downwards here, so the corner at y = 22 is the tip below the base at y = 10.
        const float v[6] = {6, 10, 26, 10, 16, 22};
        a = Triangle(px, py, v);
      } else if (name == "ui/arrow-right") {
        const float v[6] = {10, 6, 22, 16, 10, 26};
        a = Triangle(px, py, v);
      } else if (name == "ui/shadow") {
        // alpha falls off over the border: a blurred rounded rectangle
        float outside = RoundedRect(px, py, s, s, 24);
        // Distance from the inner 16 by 16 square, fading to nothing over 24 pixels. Squaring
        // softens the tail: 12 pixels out, 0.5 becomes 0.25.
        float qx = std::fabs(px - s / 2) - (s / 2 - 24), qy = std::fabs(py - s / 2) - (s / 2 - 24);
        float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        a = outside * Clamp01(1 - d / 24);
        a = a * a;
      }
      img.rgba[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return img;
}

}  // namespace cw::ui
