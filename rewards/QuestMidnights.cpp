/*
 * Reduces every clock setting to one number, the second of the boot clock's day at which it
 * reaches midnight, and keeps these as spans on a circle of kDay seconds. Add grows the spans,
 * MergeClosest bounds their number, Next asks them for a due moment, and Text and Parse carry them
 * through a string. Distances go through IntoDay, so a span may run past the day's end.
 */
#include "rewards/QuestMidnights.h"

#include <algorithm>
#include <charconv>

namespace quests {

// Written with the remainder first, so that no product or sum leaves the range at its ends.
int64_t DayOf(int64_t s) { return s / kDay - (s % kDay < 0 ? 1 : 0); }
int64_t IntoDay(int64_t s) { return s % kDay < 0 ? s % kDay + kDay : s % kDay; }
int64_t ToMidnight(int64_t s) { return kDay - IntoDay(s); }

void Midnights::Add(int64_t machineNow, int64_t at, int64_t allowance) {
  // A setting showing 01:00:00 at boot second 10000 had its midnight at 10000 - 3600 = 6400.
  // Reducing both readings first keeps the subtraction in range.
  const int64_t q = IntoDay(IntoDay(at) - IntoDay(machineNow));
  for (const Span& s : spans)
    if (IntoDay(q - s.first) <= s.width) return;
  // With allowance 100 and span 1000+50, 1080 widens it to 1000+80, while 970 moves its start and
  // gives 970+80, still ending at 1050.
  for (Span& s : spans) {
    if (const int64_t after = IntoDay(q - s.first); after <= allowance) {
      s.width = after;
      return;
    }
    if (const int64_t before = IntoDay(s.first + s.width - q); before <= allowance) {
      s = {q, before};
      return;
    }
  }
  spans.push_back({q, 0});
  if (spans.size() > kMost) MergeClosest();
}

void Midnights::MergeClosest() {
  // Sorted, each span's neighbour is the next entry, and the last one's is the first, round
  // midnight.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  const size_t n = spans.size();
  size_t best = 0;
  int64_t gap = kDay;
  for (size_t i = 0; i < n; ++i) {
    const Span& a = spans[i];
    const int64_t g = IntoDay(spans[(i + 1) % n].first - a.first - a.width);
    if (g < gap) gap = g, best = i;
  }
  const size_t next = (best + 1) % n;
  const Span merged{spans[best].first, std::min(kDay - 1, spans[best].width + gap + spans[next].width)};
  // Stored before the erase, which shifts the indices when next is 0.
  spans[best] = merged;
  spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(next));
}

int64_t Midnights::Next(int64_t t) const {
  // For span 100+50, t = 90 gives 150 and t = 120 gives 86520. The latest answer wins, and no
  // spans give t itself.
  int64_t due = t;
  for (const Span& s : spans)
    due = std::max(due, IntoDay(t - s.first) <= s.width ? t + kDay : t + IntoDay(s.first + s.width - t));
  return due;
}

std::string Midnights::Text() const {
  std::string text;
  for (const Span& s : spans) text += (text.empty() ? "" : " ") + std::to_string(s.first) + "+" + std::to_string(s.width);
  return text;
}

std::optional<Midnights> Midnights::Parse(const std::string& text) {
  Midnights m;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    Span s;
    auto r = std::from_chars(p, end, s.first);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '+') return std::nullopt;
    r = std::from_chars(r.ptr + 1, end, s.width);
    if (r.ec != std::errc() || s.first < 0 || s.first >= kDay || s.width < 0 || s.width >= kDay) return std::nullopt;
    m.spans.push_back(s);
    p = r.ptr;
    if (p < end && (*p++ != ' ' || p == end)) return std::nullopt;  // a space goes between two spans
  }
  if (m.spans.empty() || m.spans.size() > kMost) return std::nullopt;
  return m;
}

}  // namespace quests
