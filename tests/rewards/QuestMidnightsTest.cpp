// The record of the midnights that the clock settings read in one start of the machine reach on its
// boot clock: adding a setting, joining the two closest spans, the next quest day, and its text.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "rewards/QuestMidnights.h"

namespace quests {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Span`. A failed comparison then prints 4000+300, the form that `Text` gives.
void PrintTo(const Midnights::Span& s, std::ostream* os) { *os << s.first << "+" << s.width; }
}  // namespace quests

namespace {

using quests::kDay;
using quests::Midnights;
using Spans = std::vector<Midnights::Span>;

// In seconds. The cases build their edges from it: a reach of exactly 300 still joins, 301 starts
// a new span.
constexpr int64_t kAllowance = 300;

// Sets the spans directly instead of through `Add`, so a case can start from any order, number or
// width.
Midnights Of(const Spans& spans) {
  Midnights m;
  m.spans = spans;
  return m;
}

// 24 spans of no width, a thousand seconds apart from 00:00 on the boot clock.
Spans Full() {
  Spans s;
  for (int64_t i = 0; i < 24; ++i) s.push_back({1000 * i, 0});
  return s;
}

TEST(QuestMidnights, TheDayOfAnyMomentCountsDownBefore1970) {
  constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  struct Case {
    int64_t s, day, into;
  };
  // C++ division rounds towards zero: -1 / kDay is 0, yet -1 lies in day -1, 86'399 s in. `lo` is
  // no multiple of kDay, so its day is one below the quotient and its negative remainder gets a
  // day added.
  for (const Case& c : std::vector<Case>{{0, 0, 0},
                                         {kDay - 1, 0, kDay - 1},
                                         {kDay, 1, 0},
                                         {-1, -1, kDay - 1},
                                         {-kDay, -1, 0},
                                         {-kDay - 1, -2, kDay - 1},
                                         {hi, hi / kDay, hi % kDay},
                                         {lo, lo / kDay - 1, lo % kDay + kDay}}) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(quests::DayOf(c.s), c.day);
    EXPECT_EQ(quests::IntoDay(c.s), c.into);
    // At midnight itself the result is a whole day, not 0.
    EXPECT_EQ(quests::ToMidnight(c.s), kDay - c.into);
  }
}

// Each case adds the setting that reaches its midnight at `midnight` seconds into the boot clock's
// day, once on a clock after 1970 and once on one before it, at a boot clock more than a day on.
TEST(QuestMidnights, AddingASettingJoinsTheSpanWithinTheAllowanceOrStartsOne) {
  struct Case {
    const char* name;
    Spans before;
    int64_t midnight;
    Spans after;
  };
  // The 25th span leaves many pairs tied at a gap of 1'000 s, and the earliest pair is the one
  // joined: 0 and 1'000 become 0+1000. The new span stays last, which makes 24 again.
  Spans merged = Full();
  merged[0].width = 1000;
  merged.erase(merged.begin() + 1);
  merged.push_back({50'000, 0});
  // The allowance limits the whole joined span, not the gap to it. With 7000+200, a midnight at
  // 7'300 is 300 from the start and widens the span to 300, while one at 6'900 is 300 from the end
  // at 7'200 and moves the start back.
  const std::vector<Case> cases{
      {"the first", {}, 7'000, {{7'000, 0}}},
      {"within a span", {{7'000, 200}}, 7'150, {{7'000, 200}}},
      {"just after, within the allowance", {{7'000, 200}}, 7'000 + kAllowance, {{7'000, kAllowance}}},
      {"just before, within the allowance of its end", {{7'000, 200}}, 7'200 - kAllowance, {{7'200 - kAllowance, kAllowance}}},
      {"after, past the allowance", {{7'000, 0}}, 7'000 + kAllowance + 1, {{7'000, 0}, {7'000 + kAllowance + 1, 0}}},
      {"before, past the allowance of its end", {{7'000, 200}}, 7'200 - kAllowance - 1, {{7'000, 200}, {7'200 - kAllowance - 1, 0}}},
      {"after, over midnight on the boot clock", {{kDay - 100, 50}}, 100, {{kDay - 100, 200}}},
      {"before, over midnight on the boot clock", {{100, 50}}, kDay - 100, {{kDay - 100, 250}}},
      {"a 25th span joins the two closest", Full(), 50'000, merged},
  };
  for (const Case& c : cases) {
    for (const int64_t clockMidnight : {20'500 * kDay, -3 * kDay}) {
      SCOPED_TRACE(std::string(c.name) + (clockMidnight < 0 ? ", before 1970" : ""));
      const int64_t at = 2 * kDay + 12'345;
      Midnights m = Of(c.before);
      // The clock passes its midnight when the boot clock reads 2 * kDay + c.midnight. For 7'000
      // it shows 5'345 s past midnight at `at`; for 50'000 it is still 37'655 s short of it.
      m.Add(clockMidnight + (at - (2 * kDay + c.midnight)), at, kAllowance);
      EXPECT_EQ(m.spans, c.after);
    }
  }
}

// The joined span covers the first, the gap and the second with its own width.
TEST(QuestMidnights, JoiningTheClosestSpansCoversBothAndTheGapBetween) {
  struct Case {
    const char* name;
    Spans before, after;
  };
  // Gaps run from one span's end to the next start, around the day. In the third case 86'000+200
  // ends at 86'200 and the next start is 100 a day later, 86'500: a gap of 300, joined to a width
  // of 550. The result is ordered by start.
  const std::vector<Case> cases{
      {"the first two", {{5'000, 0}, {0, 100}, {1'000, 500}}, {{0, 1'500}, {5'000, 0}}},
      {"the last two", {{0, 0}, {40'000, 700}, {41'000, 300}}, {{0, 0}, {40'000, 1'300}}},
      {"over midnight on the boot clock", {{kDay - 400, 200}, {40'000, 0}, {100, 50}}, {{40'000, 0}, {kDay - 400, 550}}},
      {"two spans that fill the day", {{0, 43'200}, {43'200, 43'199}}, {{0, kDay - 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Midnights m = Of(c.before);
    m.MergeClosest();
    EXPECT_EQ(m.spans, c.after);
  }
}

TEST(QuestMidnights, TheNextQuestDayComesOnceEverySettingHasReachedAMidnight) {
  struct Case {
    const char* name;
    Spans spans;
    int64_t t, next;
  };
  const int64_t t = 5 * kDay + 10'000;  // a boot clock five days on, 10'000 s into its day
  // Inside a span some setting may have its midnight right at `t`, so the wait is a full day, not
  // the rest of the span. The end counts as inside: 9000+1000 ends at 10'000 and gives t + kDay,
  // 9000+999 gives one second less.
  const std::vector<Case> cases{
      {"no setting", {}, t, t},
      {"one, later today", {{30'000, 0}}, t, t + 20'000},
      {"one, earlier today: tomorrow", {{4'000, 0}}, t, t + kDay - 6'000},
      {"a span: its last midnight", {{30'000, 500}}, t, t + 20'500},
      {"the start within a span: a day on", {{9'000, 2'000}}, t, t + kDay},
      {"at a span's end: a day on", {{9'000, 1'000}}, t, t + kDay},
      {"just after a span's end: almost a day on", {{9'000, 999}}, t, t + kDay - 1},
      {"the start within a span over midnight: a day on", {{kDay - 100, 15'000}}, t, t + kDay},
      {"a span over midnight, ended before the start: its end tomorrow", {{kDay - 100, 5'000}}, t, t + kDay - 5'100},
      {"the latest of several", {{4'000, 0}, {30'000, 0}, {60'000, 100}}, t, t + kDay - 6'000},
      {"at boot clock 0", {{30'000, 0}}, 0, 30'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Of(c.spans).Next(c.t), c.next);
  }
}

TEST(QuestMidnights, TheTextReadsBackOnlyWhole) {
  const Midnights m = Of({{0, 0}, {4'000, 300}, {kDay - 1, kDay - 1}});
  ASSERT_EQ(m.Text(), "0+0 4000+300 86399+86399");
  const std::optional<Midnights> back = Midnights::Parse(m.Text());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->spans, m.spans);
  Midnights most = Of(Full());
  ASSERT_TRUE(Midnights::Parse(most.Text()));
  most.spans.push_back({50'000, 0});
  // 24 spans were read just above; the 25th makes the whole text fail. Start and width must each
  // lie in 0 to 86'399, with one space between spans and none around them.
  for (const std::string& text : {std::string(), most.Text(), std::string("4000"), std::string("4000+"),
                                 std::string("+300"), std::string("4000+300 "), std::string(" 4000+300"),
                                 std::string("4000+300  0+0"), std::string("4000+300,0+0"), std::string("4000+300x"),
                                 std::string("86400+0"), std::string("-1+0"), std::string("4000+86400"),
                                 std::string("4000+-1"), std::string("99999999999999999999+0"),
                                 std::string("4000+99999999999999999999")}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Midnights::Parse(text));
  }
}

}  // namespace
