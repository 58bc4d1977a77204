#pragma once
// The days of the quests' clock, counted in Unix seconds, and the record of the midnights that the
// clock settings read in one start of the machine reach on its boot clock.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quests {

inline constexpr int64_t kDay = 86400;

// The day of `s` since 1 January 1970, counted down before it; any `s` will do.
int64_t DayOf(int64_t s);
// Seconds since the last midnight: 0 to a day less a second.
int64_t IntoDay(int64_t s);
// Seconds from `s` to the next midnight: 1 to a whole day.
int64_t ToMidnight(int64_t s);

// The times of day on the boot clock at which the clock settings read in one start of the machine
// reach their midnights. Settings within the allowance of one another share a span, which counts as
// though every setting in it had been read: that can only make a quest day later, never earlier.
struct Midnights {
  struct Span {
    int64_t first = 0, width = 0;  // seconds into the boot clock's day; the span is [first, first + width]
    bool operator==(const Span&) const = default;
  };
  static constexpr size_t kMost = 24;  // more, and the two closest spans become one
  std::vector<Span> spans;

  // Adds the setting that shows `machineNow` at boot clock `at`: nothing where a span holds it, a
  // span widened where it lies within `allowance` after or before one, else a span of its own.
  void Add(int64_t machineNow, int64_t at, int64_t allowance);
  // Joins the two spans with the shortest gap from the end of one to the start of the next, round
  // the day, into one that covers both and the gap.
  void MergeClosest();
  // The first moment after boot clock `t` by which every setting has reached a midnight: within a
  // span, a day after `t`; otherwise the span's last midnight. At most a day after `t`, which a
  // boot clock reading leaves room for.
  int64_t Next(int64_t t) const;
  // "first+width" a span, spaces between.
  std::string Text() const;
  // Nothing unless every span is whole and within the day, and there are 1 to kMost of them.
  static std::optional<Midnights> Parse(const std::string& text);
};

}  // namespace quests
