// The quests on the machine's clock through random sequences in one start of the machine: the clock
// set back, moved forward while still behind, put right, nudged, jumped ahead; the game running,
// quitting and starting again on its save; real time passing. Each clock setting the game has read
// may be the right one, and for every one of them:
// - no two quest days start in one of its days, unless the second came with a jump forward (past
//   every setting read, by more than the allowance, onto a later date than the most ahead shows);
// - a day of it that the game runs through has a quest day start in it, and a game running (or
//   starting) once a new day has begun under every setting read since the last start starts one.
// And each quest day offers one login reward. A failure prints the seed and the whole sequence.
#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "rewards/QuestsFixture.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kAllowance = DailyQuests::kClockAllowance;
// How late a start may come after the moment it is due: the clock is read once a minute.
constexpr int64_t kLate = 120;

int64_t DayOf(int64_t s) { return s >= 0 ? s / kDay : (s - kDay + 1) / kDay; }

// "-2d 03:04:05"
std::string Span(int64_t s) {
  const char* sign = s < 0 ? "-" : "+";
  s = s < 0 ? -s : s;
  char text[48];
  std::snprintf(text, sizeof text, "%s%lldd %02lld:%02lld:%02lld", sign, static_cast<long long>(s / kDay),
                static_cast<long long>(s % kDay / 3600), static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
  return text;
}

struct ClockRules : MachineQuests {
  static constexpr int64_t kBootAt = 40'000;  // the boot clock at the sequence's first moment
  std::mt19937_64 rng;
  int64_t real0 = 0, real = 0;
  int64_t offset = 0;            // the machine's clock minus the real time (the test's own truth: 0)
  std::vector<int64_t> seen;     // every offset the game has read, in the order read
  struct Start {
    int64_t t;  // boot clock
    bool jump;
  };
  std::vector<Start> starts;
  std::vector<std::pair<int64_t, int64_t>> runs;  // the game running: its first and last reading
  int rewards = 0;
  bool onTime = true;  // check that a quest day comes once a new day has begun under every setting
  std::ostringstream log;
  std::vector<std::string> faults;

  int64_t U(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); }
  int64_t Boot() const { return real - real0 + kBootAt; }
  // The boot clock at the first midnight after boot time `t` of the clock set `o` from the real time.
  int64_t NextMidnight(int64_t t, int64_t o) const {
    const int64_t shows = t - kBootAt + real0 + o;
    return t + (DayOf(shows) + 1) * kDay - shows;
  }
  int64_t DayUnder(int64_t t, int64_t o) const { return DayOf(t - kBootAt + real0 + o); }
  std::string When(int64_t t) const { return "real " + Span(t - kBootAt); }
  void Fault(const std::string& what) {
    if (faults.size() < 5) faults.push_back(what + " (at " + When(Boot()) + ")");
  }

  enum class Reading { First, Running, Start };
  void Read(Reading how) {
    const int64_t t = Boot(), m = real + offset;
    At(m, "boot-1", t);
    const int cancels = ts.notifications->cancels;
    if (how == Reading::First) {
      rt->NewEmptyScene();
      Enter([](StateStore& s) { s.SetInt("DailyRewardsCollected", 1); });  // no quest day yet
      Frame();
    } else if (how == Reading::Start) {
      Restart();
    } else {
      ReadNow();
    }
    const bool started = ts.notifications->cancels != cancels;
    if (Active(quests->DailyRewardPanel)) {
      quests->CollectDailyRewards(store->GetInt("DailyRewardsDay", 0));
      ++rewards;
    }
    const int64_t ahead = seen.empty() ? offset : *std::max_element(seen.begin(), seen.end());
    const bool jump = !seen.empty() && offset > ahead + kAllowance && DayOf(m) > DayOf(real + ahead);
    if (std::find(seen.begin(), seen.end(), offset) == seen.end()) seen.push_back(offset);
    if (started) {
      log << "    quest day at " << When(t) << (jump ? " (jump)" : "") << "\n";
      if (!jump)
        for (const Start& s : starts)
          for (int64_t o : seen)
            if (DayUnder(s.t, o) == DayUnder(t, o))
              Fault("a second quest day in one day of the clock at " + Span(o) + ", the first at " + When(s.t));
      starts.push_back({t, jump});
    } else if (onTime && !starts.empty()) {
      int64_t due = 0;
      for (int64_t o : seen) due = std::max(due, NextMidnight(starts.back().t, o));
      if (t >= due + kAllowance + kLate) Fault("no quest day, though every setting read had begun a new day at " + When(due));
    }
    if (how == Reading::Running) runs.back().second = t;
    else runs.push_back({t, t});
  }

  int64_t Length() {
    switch (U(0, 2)) {
      case 0: return U(60, 3600);
      case 1: return U(3600, kDay);
      default: return U(kDay, 3 * kDay);
    }
  }
  void MoveClock() {
    const int64_t ahead = *std::max_element(seen.begin(), seen.end());
    const int64_t was = offset;
    const char* what = "";
    switch (U(0, 5)) {
      case 0: what = "set back"; offset -= Length(); break;
      case 1:
        what = "moved forward, still behind";
        if (offset < ahead - 1) offset += U(1, ahead - offset - 1);
        else what = "set back", offset -= Length();
        break;
      case 2: what = "put right"; offset = 0; break;
      case 3: what = "jumped ahead"; offset = ahead + kAllowance + U(60, 3 * kDay); break;
      case 4: what = "nudged"; offset += U(-2 * kAllowance, 2 * kAllowance); break;
      default: what = "back to a setting read before"; offset = seen[static_cast<size_t>(U(0, static_cast<int64_t>(seen.size()) - 1))];
    }
    log << "  the clock " << what << ": " << Span(was) << " -> " << Span(offset) << "\n";
  }
  // The game runs `length` seconds, reading the clock at irregular steps and just after every
  // midnight of each setting read, where a quest day may be due.
  void Run(int64_t length) {
    log << "  runs " << Span(length) << " from " << When(Boot()) << "\n";
    const int64_t from = real, to = real + length, step = U(17 * 60, 97 * 60);
    std::vector<int64_t> at{to};
    for (int64_t x = from + step; x < to; x += step) at.push_back(x);
    for (int64_t o : seen)
      for (int64_t mid = NextMidnight(Boot(), o); mid - kBootAt + real0 <= to; mid += kDay)
        for (int64_t after : {int64_t{60}, kAllowance + 60}) at.push_back(mid - kBootAt + real0 + after);
    std::sort(at.begin(), at.end());
    for (int64_t x : at) {
      if (x > to || x <= real) continue;
      real = x;
      Read(Reading::Running);
    }
  }

  // The game's first start in the sequence, on a store with no quest day yet, with the clock right.
  void Begin(uint64_t seed) {
    rng.seed(seed);
    seen.clear();
    starts.clear();
    runs.clear();
    faults.clear();
    log.str("");
    rewards = 0;
    offset = 0;
    real0 = real = Utc(2026, 3, 5) + U(0, kDay - 1);
    log << "  starts at " << Span(real0) << " (Unix), boot clock " << kBootAt << "\n";
    Read(Reading::First);
  }
  // The rules over the whole sequence; true when every one held, else a failure naming `what`.
  bool Finish(const std::string& what) {
    for (const auto& [from, to] : runs)
      for (int64_t o : seen)
        for (int64_t mid = NextMidnight(from - 1, o); mid + kDay <= to; mid += kDay)
          if (std::none_of(starts.begin(), starts.end(), [&](const Start& s) { return s.t >= mid && s.t < mid + kDay + kLate; }))
            Fault("no quest day in the day from " + When(mid) + " of the clock at " + Span(o) + ", which the game ran through");
    if (rewards != static_cast<int>(starts.size()))
      Fault(std::to_string(rewards) + " login rewards for " + std::to_string(starts.size()) + " quest days");
    if (faults.empty()) return true;
    std::ostringstream all;
    for (const std::string& f : faults) all << "  " << f << "\n";
    ADD_FAILURE() << what << ":\n" << all.str() << "the sequence:\n" << log.str();
    return false;
  }

  // Plays one random sequence; true when every rule held.
  bool Play(uint64_t seed, int n) {
    Begin(seed * 1000 + static_cast<uint64_t>(n));
    for (int events = static_cast<int>(U(4, 10)); events > 0 && faults.empty(); --events) {
      const int64_t kind = U(0, 99);
      if (kind < 10) {
        // Up to shortly before the clock's midnight, then a few minutes forward, over it or not.
        const int64_t shows = real + offset;
        Run((DayOf(shows) + 1) * kDay - shows - U(1, kAllowance));
        real += U(1, 10);
        const int64_t was = offset;
        offset += U(1, 2 * kAllowance);
        log << "  the clock nudged forward: " << Span(was) << " -> " << Span(offset) << "\n";
        Read(Reading::Running);
      } else if (kind < 35) {
        Run(U(0, 2) == 0 ? U(60, 3 * 3600) : U(0, 1) == 0 ? U(3 * 3600, 30 * 3600) : U(30 * 3600, 60 * 3600));
      } else if (kind < 65) {
        real += U(5, 60);
        MoveClock();
        Read(Reading::Running);
      } else {
        real += Length();
        log << "  quits, closed until " << When(Boot()) << "\n";
        for (int moves = static_cast<int>(U(0, 2)); moves > 0; --moves) MoveClock();
        Read(Reading::Start);
      }
    }
    return Finish("seed " + std::to_string(seed) + ", sequence " + std::to_string(n));
  }
};

// Many settings read in one start of the machine: the record keeps at most 24 spans of their
// midnights, joining the closest, which may bring a quest day later than a new day began under
// every setting, but never two in one day of any of them, nor none in a day the game runs through.
TEST_F(ClockRules, ManySettingsReadKeepABoundedRecordAndNeitherDoubleNorSkipADay) {
  onTime = false;
  Begin(99);
  for (int i = 0; i < 40; ++i) {
    real += 60;
    offset = -U(0, 2 * kDay);
    log << "  the clock set to " << Span(offset) << "\n";
    Read(Reading::Running);
  }
  for (int k = 0; k < 5; ++k) {  // restarts at random times of day
    Run(U(10 * 3600, 30 * 3600));
    real += U(3600, 20 * 3600);
    log << "  quits, closed until " << When(Boot()) << "\n";
    Read(Reading::Start);
  }
  EXPECT_TRUE(Finish("forty settings"));
  const std::string midnights = store->GetString("QuestClockMidnights", "");
  EXPECT_EQ(std::count(midnights.begin(), midnights.end(), '+'), 24) << midnights;
  EXPECT_GE(starts.size(), 5u);
}

TEST_F(ClockRules, RandomSequencesStartOneQuestDayInEachDayOfWhicheverClockWasRight) {
  for (uint64_t seed : {2012u, 7u, 424242u})
    for (int n = 0; n < 120; ++n)
      if (!Play(seed, n)) break;  // the first failing sequence of a seed tells enough
}

}  // namespace
