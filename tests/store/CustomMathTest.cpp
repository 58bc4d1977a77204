/*
 * Pins the number helpers to exact results through tables and single calls: text formatting,
 * rounding, bounds, averages, percentages and random draws. Each table row runs through the same
 * loop, and the failure message prints its input. Most cases sit on an edge, such as a tie, an
 * empty list, a zero divisor or the ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/CustomMath.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(CustomMathTest, FormatsIntegersWithSeparatorsAndSuffixes) {
  struct Case {
    int64_t v;
    const char* grouped;
    // The short form cuts to three digits and never rounds up, so 999999 gives 999k, and 1005
    // loses its zeros to give 1k. Negative values get neither suffix nor separators.
    const char* short3;
  } cases[] = {
      {0, "0", "0"},
      {-5, "-5", "-5"},
      {999, "999", "999"},
      {1000, "1,000", "1k"},
      {1005, "1,005", "1k"},
      {1200, "1,200", "1.2k"},
      {10000, "10,000", "10k"},
      {12345, "12,345", "12.3k"},
      {123456, "123,456", "123k"},
      {999999, "999,999", "999k"},
      {1234567, "1,234,567", "1.23m"},
      {12345678, "12,345,678", "12.3m"},
      {25000000, "25,000,000", "25m"},
      {-5000, "-5,000", "-5000"},
      {1000000000000000000, "1,000,000,000,000,000,000", "1Q"},
      {kMax, "9,223,372,036,854,775,807", "9.22Q"},
      {kMin, "-9,223,372,036,854,775,808", "-9223372036854775808"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(CustomMath::FormatInt(c.v), c.grouped) << c.v;
    EXPECT_EQ(CustomMath::FormatInt(std::to_string(c.v)), c.grouped) << c.v;
    EXPECT_EQ(CustomMath::FormatInt3Symbols(c.v), c.short3) << c.v;
  }
  // These 23 digits don't fit in 64 bits, so the string overload has to group the text itself
  // without parsing it to a number.
  EXPECT_EQ(CustomMath::FormatInt(std::string("12345678901234567890123")), "12,345,678,901,234,567,890,123");
}

// 12.25f is an exact tie and goes to the even 12.2, but 12.35f widens to about 12.3500004, which
// is past the tie, and gives 12.4.
TEST(CustomMathTest, RoundsHalfToEvenOnTheWidenedValue) {
  struct Case {
    float f;
    int r;
    float want;
  } cases[] = {{12.25f, 1, 12.2f}, {12.75f, 1, 12.8f}, {12.35f, 1, 12.4f}, {2.5f, 0, 2.0f}, {3.5f, 0, 4.0f},
               {-2.5f, 0, -2.0f}, {0.125f, 2, 0.12f}, {1.0f / 3, 15, 1.0f / 3}};
  for (auto& c : cases) EXPECT_EQ(CustomMath::Round(c.f, c.r), c.want) << c.f << " " << c.r;
}

TEST(CustomMathTest, ClampMaxMinAverageAndPercentage) {
  // With the bounds crossed, the lower one wins: 5 is below 10, so 10 comes back although the
  // upper bound is 3.
  EXPECT_EQ(CustomMath::Clamp(5, 10, 3), 10);
  EXPECT_EQ(CustomMath::Clamp(5, 1, 3), 3);
  EXPECT_EQ(CustomMath::Clamp(int64_t(-7), int64_t(-5), int64_t(5)), -5);
  EXPECT_EQ(CustomMath::Max(3, 4), 4);
  // An empty list gives the value that any element would replace.
  EXPECT_EQ(CustomMath::Max(std::vector<int64_t>{}), kMin);
  EXPECT_EQ(CustomMath::Min(std::vector<int64_t>{}), kMax);
  EXPECT_EQ(CustomMath::Max(std::vector<int64_t>{-3, 8, 2}), 8);
  EXPECT_EQ(CustomMath::Min(std::vector<int64_t>{-3, 8, 2}), -3);
  EXPECT_TRUE(std::isnan(CustomMath::Average(std::vector<float>{})));
  EXPECT_TRUE(std::isnan(CustomMath::Average(std::vector<int>{})));
  EXPECT_EQ(CustomMath::Average(std::vector<float>{1, 2}), 1.5f);
  // The sum wraps in 32 bits: 2147483647 + 1 becomes -2147483648, and half of that is the expected
  // average.
  EXPECT_EQ(CustomMath::Average(std::vector<int>{std::numeric_limits<int>::max(), 1}), -1073741824.0f);
  EXPECT_EQ(CustomMath::IntPercentage(1, 3), 33);
  EXPECT_EQ(CustomMath::IntPercentage(-1, 3), -33);
  EXPECT_EQ(CustomMath::IntPercentage(1, 0), std::numeric_limits<int>::max());
}

TEST(CustomMathTest, RandomIntegersExcludeTheTopRealsReachIt) {
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services), 42);
  // Next to 2^24 the floats are 2 apart, so the top of [2^24, 2^24 + 2] comes about half the time.
  int tops = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(CustomMath::Random(1, 2), 1);
    float f = CustomMath::Random(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    tops += CustomMath::Random(16777216.0f, 16777218.0f) == 16777218.0f;
  }
  // A draw that excluded the upper bound would leave this at zero.
  EXPECT_GT(tops, 0);
  for (int i = 0; i < 1000; ++i) {
    int v = CustomMath::Random(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
  }
}

}  // namespace
