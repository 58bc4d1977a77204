#pragma once
// Number functions shared by the whole game: money and counts with thousands separators, axis
// labels with a magnitude suffix, rounding half to even, clamps, and the Russian plural of "core".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CustomMath {
 public:
  // Suffixes by thousand-group: none, 10^3, 10^6, 10^9 ...
  static const std::array<std::string, 13> number_symbols;

  // "-1,234,567"; the most negative value included.
  static std::string FormatInt(int64_t a);
  // The same grouping for the decimal text of an integer.
  static std::string FormatInt(const std::string& i);
  // A sum of money as the game shows it: the grouped digits and the dollar sign, "-1,234$".
  static std::string Money(int64_t a);
  // Three significant digits and a suffix: 1200 -> "1.2k", 1234567 -> "1.23m"; below 1000 plain.
  static std::string FormatInt3Symbols(int64_t number);
  // `f` rounded to `r` decimals (0 to 15), ties to even, judged on the value widened to double.
  static float Round(float f, int r);
  // b when a < b, else c when a > c, else a: the lower bound wins when b > c.
  static int Clamp(int a, int b, int c);
  static int64_t Clamp(int64_t a, int64_t b, int64_t c);
  static int Max(int a, int b);
  static int64_t Max(int64_t a, int64_t b);
  // The largest element; the smallest 64-bit value for none.
  static int64_t Max(const std::vector<int64_t>& longs);
  // The smallest element; the largest 64-bit value for none.
  static int64_t Min(const std::vector<int64_t>& longs);
  // Sum / count in float; not-a-number for none.
  static float Average(const std::vector<float>& sum);
  // The 32-bit sum as float / count; not-a-number for none.
  static float Average(const std::vector<int>& sum);
  // Uniform in [a, b], both ends included, from the runtime's generator.
  static float Random(float a, float b);
  // Uniform in [a, b), b excluded, from the runtime's generator.
  static int Random(int a, int b);
  // v / from * 100 in float, truncated toward zero (held within the int range).
  static int IntPercentage(float v, float from);
  // The word for "cores" after the number i; Russian (lang 1) by the last digit alone.
  static std::string CpuCoresUnit(int i, int lang);
};
