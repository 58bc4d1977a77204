#pragma once
// How far apart two colours read: the ratio of their relative luminances (1: alike, 21: black on
// white).
#include <algorithm>
#include <cmath>

#include "platform/ui/Ui.h"

namespace cw::test {

inline float Luminance(cw::ui::Color c) {
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

inline float Contrast(cw::ui::Color a, cw::ui::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace cw::test
