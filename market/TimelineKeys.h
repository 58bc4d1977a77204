#pragma once
// Store keys of the market timeline and the small text and number rules its builders share.
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Numbers.h"
#include "store/Keys.h"

namespace timeline {

// A store key put together on the stack (see store/Keys.h).
using KeyText = keys::Text;

// "TimeNew" + field + index: TimeNewName12.
inline std::string EntryKey(std::string_view field, int i) {
  std::string k;
  k.reserve(7 + field.size() + 11);
  k += "TimeNew";
  k += field;
  k += std::to_string(i);
  return k;
}
// "TimeNew" + index + part + number: TimeNew12Characteristic3.
inline std::string EntryKey(int i, std::string_view part, int j) {
  std::string k;
  k.reserve(7 + part.size() + 22);
  k += "TimeNew";
  k += std::to_string(i);
  k += part;
  k += std::to_string(j);
  return k;
}
// A technology-table key: stem + family + level, LaptopCoolingIntValue4.
inline std::string TechKey(std::string_view stem, std::string_view family, int n) {
  std::string k;
  k.reserve(stem.size() + family.size() + 11);
  k += stem;
  k += family;
  k += std::to_string(n);
  return k;
}

using cw::num::FloatText;

// Truncation toward zero; a value that is not finite gives 0 and one beyond the 32-bit range saturates.
inline int Truncate(float f) { return cw::num::SaturatingInt(f); }

}  // namespace timeline
