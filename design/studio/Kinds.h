#pragma once
// The component kinds' sizes the studio's parts share.
#include <algorithm>
#include <array>

#include "design/CreationTables.h"

namespace studio {
// Number of parameters of a kind (0 to 5), by its table.
inline int ParameterCount(int kind) {
  static constexpr std::array<int, creation::kComponentKinds> counts{12, 15, 11, 9, 8, 6};
  return counts[static_cast<size_t>(std::clamp(kind, 0, creation::kComponentKinds - 1))];
}
}  // namespace studio
