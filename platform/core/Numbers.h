#pragma once
// Small number helpers the whole game shares: reading numbers and yes/no words from text (a
// script, a command, a setting), the shortest text of a float, and arithmetic that saturates at
// the limits of its type instead of wrapping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw::num {

// The whole text as a decimal integer (an optional '-'), or nothing.
std::optional<int64_t> ParseLong(std::string_view s);
// As ParseLong, within the 32-bit range.
std::optional<int> ParseInt(std::string_view s);
// The whole text as a finite number ("1.5", "-2", "1e3"), or nothing.
std::optional<double> ParseDouble(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
// "true", "yes", "on", "1" and "false", "no", "off", "0", in any case; anything else is nothing.
std::optional<bool> ParseYesNo(std::string_view s);

// The shortest text that reads back as the same value, always with '.': 7.3f gives "7.3", 7 gives "7".
std::string FloatText(float f);
std::string DoubleText(double d);

// Truncation toward zero; beyond the type's range the result stays at its limit, and a value that
// is not finite (a damaged number) gives 0.
int SaturatingInt(double v);
int64_t SaturatingLong(double v);
// a + b, held at the 64-bit limits rather than wrapping (money totals over decades of play).
int64_t SaturatingAdd(int64_t a, int64_t b);
// a * b, held at the 64-bit limits rather than wrapping.
int64_t SaturatingMul(int64_t a, int64_t b);

}  // namespace cw::num
