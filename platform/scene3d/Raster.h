#pragma once
// Fills the 3D view's flat-coloured screen triangles into a 32-bit ARGB picture, in the order given
// (far ones first), blending those that are not opaque. For renderers without a GPU: a span fill a
// row at a time is many times cheaper than a general triangle rasteriser.
#include <cstdint>
#include <vector>

#include "platform/scene3d/Scene3D.h"

namespace cw::s3d {

struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
};

// 0xAARRGGBB of a colour, each channel clamped to [0, 1] and rounded.
uint32_t ToArgb(const ui::Color& c);
// Clears the target to `background` (alpha forced to opaque), then fills the triangles. A pixel is
// covered when its centre lies inside a triangle or on its top or left edge, so triangles sharing an
// edge neither overlap nor leave a gap.
void Rasterize(const std::vector<ScreenTriangle>& tris, uint32_t background, PixelTarget target);

}  // namespace cw::s3d
