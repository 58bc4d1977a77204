#pragma once
// Store keys of the market timeline and the small text and number rules its builders share.
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace timeline {

// Writes a + b + n into `out`, reusing its storage.
inline void BuildKey(std::string& out, std::string_view a, std::string_view b, int n) {
  char num[12];
  auto end = std::to_chars(num, num + sizeof num, n).ptr;
  out.assign(a);
  out += b;
  out.append(num, end);
}
// "TimeNew" + i + part + j into `out`.
inline void BuildKey(std::string& out, int i, std::string_view part, int j) {
  char num[12];
  out.assign("TimeNew");
  out.append(num, std::to_chars(num, num + sizeof num, i).ptr);
  out += part;
  out.append(num, std::to_chars(num, num + sizeof num, j).ptr);
}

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

// The shortest text that reads back as the same float: 7.3 gives "7.3", 7 gives "7".
inline std::string FloatText(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

// Truncation toward zero; a value that is not finite gives 0 and one beyond the 32-bit range saturates.
inline int Truncate(float f) {
  if (!std::isfinite(f)) return 0;
  if (f >= 2147483647.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

}  // namespace timeline
