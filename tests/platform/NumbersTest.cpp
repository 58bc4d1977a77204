// The shared number helpers: reading whole texts, yes/no words, the shortest float text and
// arithmetic held at its limits.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Numbers.h"

using namespace cw::num;

TEST(Numbers, ReadOnlyAWholeWellFormedText) {
  EXPECT_EQ(ParseLong("-42"), -42);
  // The largest value is accepted; one more, the last entry of the list below, is refused instead
  // of wrapping or being held.
  EXPECT_EQ(ParseLong("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseInt("2147483647"), 2147483647);
  EXPECT_EQ(ParseDouble("1e3"), 1000.0);
  EXPECT_EQ(ParseFloat("7.25"), 7.25f);
  for (const char* bad : {"", " 1", "1 ", "12a", "+", "1.5", "0x10", "9223372036854775808"})
    EXPECT_FALSE(ParseLong(bad)) << bad;
  EXPECT_FALSE(ParseInt("2147483648"));  // past 32 bits: not a silently cut number
  // "1e999" is well formed but too large for a double, and is refused like a written "inf".
  for (const char* bad : {"", "nan", "inf", "-inf", "1e999", "1.5x", "."}) EXPECT_FALSE(ParseDouble(bad)) << bad;
}

TEST(Numbers, YesNoWordsInAnyCase) {
  for (const char* w : {"true", "yes", "on", "1", "Yes", "TRUE"}) EXPECT_EQ(ParseYesNo(w), true) << w;
  for (const char* w : {"false", "no", "off", "0", "No", "OFF"}) EXPECT_EQ(ParseYesNo(w), false) << w;
  // Checks that there is no answer at all, which differs from an answer of false.
  for (const char* w : {"", "y", "2", "yess", " yes"}) EXPECT_FALSE(ParseYesNo(w)) << w;
}

TEST(Numbers, FloatTextIsShortestAndReadsBack) {
  EXPECT_EQ(FloatText(7.3f), "7.3");
  EXPECT_EQ(FloatText(7.0f), "7");
  EXPECT_EQ(FloatText(-0.125f), "-0.125");
  // Values with no short exact decimal. 16777217 is not a float and is already rounded to 16777216
  // before it is turned into text.
  for (float f : {0.1f, 1.0f / 3, 16777217.0f, 3.4e38f}) EXPECT_EQ(ParseFloat(FloatText(f)), f);
}

TEST(Numbers, SaturationHoldsAtTheLimits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(SaturatingAdd(kMax - 1, 5), kMax);
  EXPECT_EQ(SaturatingAdd(kMin + 1, -5), kMin);
  EXPECT_EQ(SaturatingAdd(-3, 5), 2);
  // Fractions are cut toward zero and values out of range go to the nearer limit, but NaN and
  // infinity give 0. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit
  // an int literal.
  struct Case {
    double v;
    int expected;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {2147483647.0, 2147483647}, {2147483648.0, 2147483647}, {1e30, 2147483647},
               {-2147483648.0, -2147483647 - 1}, {-1e30, -2147483647 - 1}, {std::numeric_limits<double>::quiet_NaN(), 0},
               {std::numeric_limits<double>::infinity(), 0}};
  for (auto& c : cases) EXPECT_EQ(SaturatingInt(c.v), c.expected) << c.v;
  // The int64_t limit is about 9.22e18, so 1e19 is held while 9.0e18 below converts exactly.
  EXPECT_EQ(SaturatingLong(1e19), kMax);
  EXPECT_EQ(SaturatingLong(-1e19), kMin);
  EXPECT_EQ(SaturatingLong(9.0e18), 9'000'000'000'000'000'000);
}
