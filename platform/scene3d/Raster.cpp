/*
 * Paints a list of flat triangles into a pixel buffer on the CPU, row by row. Rasterize clears the
 * target, then FillTriangle draws each triangle over what is already there; with no depth buffer,
 * the list's order decides what covers what. Opaque colours overwrite the pixels, while
 * translucent ones go through Blend.
 */
#include "platform/scene3d/Raster.h"

#include <algorithm>
#include <cmath>

namespace cw::s3d {
namespace {

uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// dst * (255 - a) + src * a, per channel, rounded
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  const uint32_t na = 255 - a;
  auto mix = [&](int shift) {
    // The shifts stand in for a division by 255: 255 over 0 at alpha 128 gives 32640 + 127 =
    // 32767, and (32767 + 127) >> 8 = 128.
    uint32_t v = ((dst >> shift) & 0xff) * na + ((src >> shift) & 0xff) * a + 127;
    return ((v + (v >> 8)) >> 8) << shift;
  };
  return 0xff000000u | mix(16) | mix(8) | mix(0);
}

struct Point {
  float x, y;
};

// The first pixel whose centre is at or beyond v (centres at k + 0.5).
inline int FirstCentre(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

void FillTriangle(const ScreenTriangle& t, uint32_t color, PixelTarget px) {
  Point p[3] = {{t.x[0], t.y[0]}, {t.x[1], t.y[1]}, {t.x[2], t.y[2]}};
  for (const Point& q : p)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
  std::sort(p, p + 3, [](const Point& a, const Point& b) { return a.y < b.y; });
  const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  // This also catches three corners at one height, so the long edge below has a height to divide
  // by.
  if (area == 0) return;
  const uint32_t alpha = color >> 24;
  if (alpha == 0) return;
  const bool opaque = alpha == 255;
  // the long edge p0-p2 lies left of p1 when the turn p0->p1->p2 is clockwise on screen (y down)
  const bool longLeft = area > 0;
  // Rows run from the first centre at or below the top corner to the last one above the bottom
  // corner: 1.5 to 3.5 fills rows 1 and 2, leaving row 3 to the triangle beneath.
  const int y0 = std::max(0, FirstCentre(p[0].y));
  const int y1 = std::min(px.height, FirstCentre(p[2].y));
  const float dLong = (p[2].x - p[0].x) / (p[2].y - p[0].y);
  // A flat top or bottom edge has no slope; 0 stands in, as no row takes its side from that edge.
  const float dUpper = p[1].y > p[0].y ? (p[1].x - p[0].x) / (p[1].y - p[0].y) : 0;
  const float dLower = p[2].y > p[1].y ? (p[2].x - p[1].x) / (p[2].y - p[1].y) : 0;
  for (int y = y0; y < y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    const float xl = p[0].x + (cy - p[0].y) * dLong;
    const float xs = cy < p[1].y ? p[0].x + (cy - p[0].y) * dUpper : p[1].x + (cy - p[1].y) * dLower;
    float left = longLeft ? xl : xs, right = longLeft ? xs : xl;
    const int a = std::max(0, FirstCentre(left));
    const int b = std::min(px.width, FirstCentre(right));
    if (a >= b) continue;
    uint32_t* row = px.pixels + static_cast<ptrdiff_t>(y) * px.pitch;
    if (opaque) {
      std::fill(row + a, row + b, color);
    } else {
      for (int x = a; x < b; ++x) row[x] = Blend(row[x], color, alpha);
    }
  }
}

}  // namespace

uint32_t ToArgb(const ui::Color& c) {
  return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

void Rasterize(const std::vector<ScreenTriangle>& tris, uint32_t background, PixelTarget target) {
  if (!target.pixels || target.width <= 0 || target.height <= 0) return;
  background |= 0xff000000u;
  for (int y = 0; y < target.height; ++y) {
    // Rows lie pitch pixels apart; padding beyond width keeps its contents.
    uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
    std::fill(row, row + target.width, background);
  }
  for (const ScreenTriangle& t : tris) FillTriangle(t, ToArgb(t.color), target);
}

}  // namespace cw::s3d
