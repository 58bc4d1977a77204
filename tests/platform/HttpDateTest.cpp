// The time site's "Date" header is outside input: only the one current HTTP date form is read.
#include <gtest/gtest.h>

#include "platform/services/ServerTime.h"

namespace {

// The accepted rows include the edges: the epoch itself, a leap day and the last second of year
// 9999. Most refused rows differ from a good date in a single detail.
TEST(HttpDate, ReadsOnlyTheCurrentFormWithARealMatchingDate) {
  struct Case {
    const char* text;
    // Empty means refused, which is not the same as 0, the valid answer for the epoch.
    std::optional<int64_t> unix;
  };
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
      {"Fri, 31 Dec 9999 23:59:59 GMT", 253402300799},
      {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},   // the weekday does not match
      {"Sat, 29 Feb 2025 12:00:00 GMT", std::nullopt},   // no such day
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:60 GMT", std::nullopt},
      {"Wed, 31 Dec 1969 23:59:59 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 gmt", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
      {"sun, 06 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun,  06 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
      {"Sun, 06 Nov 1994 8:49:37 GMT", std::nullopt},
      {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},  // the obsolete forms
      {"Sun Nov  6 08:49:37 1994", std::nullopt},
      {"Sun, 0x Nov 1994 08:49:37 GMT", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cw::ParseHttpDate(c.text), c.unix) << c.text;
}

TEST(HttpDate, DaysAndFieldsRoundTrip) {
  // -1 is included although the header reader refuses 1969: the calendar helpers also work before
  // the epoch.
  for (int64_t t : {int64_t{0}, int64_t{784111777}, int64_t{1709251199}, int64_t{-1}, int64_t{253402300799}}) {
    const cw::UtcFields f = cw::UtcFromSeconds(t);
    // Puts the fields back together. For -1 the day number is -1 and the time 23:59:59, so -86400
    // + 86399 gives -1 again.
    EXPECT_EQ(cw::DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second, t) << t;
  }
  EXPECT_EQ(cw::UtcFromSeconds(-1).year, 1969);
  // Weekdays count from Sunday as 0; this is the Sunday of the first accepted row.
  EXPECT_EQ(cw::UtcFromSeconds(784111777).weekday, 0);
}

}  // namespace
