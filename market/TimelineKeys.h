#pragma once
// The small text and number rules the market timeline's builders share (its keys are in store/Keys.h).
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Numbers.h"
#include "store/Keys.h"

namespace timeline {

using cw::num::FloatText;

// Truncation toward zero; a value that is not finite gives 0 and one beyond the 32-bit range saturates.
inline int Truncate(float f) { return cw::num::SaturatingInt(f); }

}  // namespace timeline
