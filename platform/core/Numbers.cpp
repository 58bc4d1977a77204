/*
 * Reads numbers and yes/no words from text, writes floats back, and does arithmetic that stops at
 * a type's limits. The number parsers share one template that takes the text whole or not at all.
 * No state is kept, so calls need no order.
 */
#include "platform/core/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace cw::num {

namespace {
template <class T>
std::optional<T> ParseWhole(std::string_view s) {
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character that does not fit, so the end pointer is what rejects
  // "12x"; a leading space or '+' fails outright.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan", which must not pass as numbers.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}

template <class T>
std::string ShortestText(T v) {
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class I>
I Saturate(double v) {
  if (!std::isfinite(v)) return 0;
  // the limits as doubles: the upper one rounds up to 2^31 (2^63), which is already out of range
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
  // The >= matters for int64_t: hi is 2^63 there, and a v of exactly 2^63 would otherwise reach
  // the cast, which is undefined out of range.
  if (v >= hi) return std::numeric_limits<I>::max();
  if (v <= lo) return std::numeric_limits<I>::min();
  return static_cast<I>(v);
}
}  // namespace

std::optional<int64_t> ParseLong(std::string_view s) { return ParseWhole<int64_t>(s); }

std::optional<int> ParseInt(std::string_view s) {
  auto v = ParseLong(s);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<double> ParseDouble(std::string_view s) { return ParseWhole<double>(s); }
std::optional<float> ParseFloat(std::string_view s) { return ParseWhole<float>(s); }

std::optional<bool> ParseYesNo(std::string_view s) {
  std::string w;
  for (char c : s) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (w == "true" || w == "yes" || w == "on" || w == "1") return true;
  if (w == "false" || w == "no" || w == "off" || w == "0") return false;
  return std::nullopt;
}

std::string FloatText(float f) { return ShortestText(f); }
std::string DoubleText(double d) { return ShortestText(d); }

int SaturatingInt(double v) { return Saturate<int>(v); }
int64_t SaturatingLong(double v) { return Saturate<int64_t>(v); }

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  // Only operands of the same sign can overflow, so the sign of b tells which limit was passed.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t out;
  // An overflowing product has no zero factor, so equal signs mean the upper limit.
  if (__builtin_mul_overflow(a, b, &out))
    return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

}  // namespace cw::num
