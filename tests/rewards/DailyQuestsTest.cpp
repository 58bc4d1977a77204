// The gem wallet, the quest days and their clock, the main prize and the login rewards.
#include <climits>
#include <limits>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Bind.h"
#include "rewards/Achievements.h"
#include "rewards/QuestsFixture.h"
#include "technology/Learning.h"

namespace {

using Quests = QuestsFixture;

// Enters with the clock fetched at `t` and the quest day already recorded for that date.
void EnterAt(Quests& q, int64_t t, const std::function<void(StateStore&)>& prepare = {}) {
  q.Enter([&](StateStore& s) {
    const cw::UtcFields f = cw::UtcFromSeconds(t);
    s.SetInt("QuestResetDay", f.day);
    s.SetInt("QuestResetMonth", f.month);
    s.SetInt("DailyRewardsCollected", 1);
    if (prepare) prepare(s);
  });
  q.Answer(t);
}

TEST_F(Quests, TheClockAdvancesOneMinutePer3001FixedStepsFromTheFetchedSecond) {
  EnterAt(*this, Utc(2026, 3, 5, 10, 30, 20));
  EXPECT_EQ(quests->timer, 1000);  // 50 a second
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 13h 30m");
  FixedSteps(2000);
  EXPECT_EQ(*quests->dateTime, Utc(2026, 3, 5, 10, 30, 20));
  FixedSteps(1);
  EXPECT_EQ(*quests->dateTime, Utc(2026, 3, 5, 10, 31, 0));
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 13h 29m");
  FixedSteps(3000);
  EXPECT_EQ(*quests->dateTime, Utc(2026, 3, 5, 10, 31, 0));
  FixedSteps(1);
  EXPECT_EQ(*quests->dateTime, Utc(2026, 3, 5, 10, 32, 0));
}

TEST_F(Quests, TheCountdownRunsToTheClocksNextMidnight) {
  Enter();
  struct Case {
    std::optional<int64_t> clock;
    const char* text;
  };
  for (const Case& c : {Case{Utc(2026, 3, 5, 10, 30), "Next update: 13h 30m"}, Case{Utc(2026, 3, 5, 10, 0), "Next update: 14h 0m"},
                        Case{Utc(2026, 3, 5, 23, 59, 59), "Next update: 0h 1m"}, Case{std::nullopt, "Next update: 24h 0m"}}) {
    quests->dateTime = c.clock;
    EXPECT_EQ(quests->CountdownText(), c.text);
  }
  quests->dateTime = Utc(2026, 3, 5, 10, 59, 30);
  quests->timer = 3000;
  FixedSteps(1);
  EXPECT_EQ(*quests->dateTime, Utc(2026, 3, 5, 11, 0, 0));  // the next full hour
}

TEST_F(Quests, MidnightOnlineStartsOneQuestDayForTheDateJustBegun) {
  EnterAt(*this, Utc(2026, 3, 5, 23, 59, 0), [](StateStore& s) {
    s.SetInt("DailyEmployees", 3);
    s.SetInt("RewardCollected1", 1);
  });
  ASSERT_EQ(quests->performed, 1);
  FixedSteps(3001);
  EXPECT_EQ(store->GetInt("DailyEmployees", -1), -1);
  EXPECT_EQ(store->GetInt("RewardCollected1", -1), -1);
  EXPECT_EQ(store->GetInt("QuestResetDay", 0), 6);
  EXPECT_EQ(store->GetInt("QuestResetMonth", 0), 3);
  EXPECT_EQ(store->GetInt("DailyRewardsCollected", -1), 0);
  EXPECT_TRUE(Active(quests->DailyRewardPanel));
  EXPECT_EQ(ts.serverTime->requests, 2);  // fetched again at once
  // The next midnight, in the device's time: the fake device runs 1,000 s ahead of the server.
  ASSERT_EQ(ts.notifications->scheduled.size(), 1u);
  EXPECT_EQ(ts.notifications->scheduled[0].fireAt, Utc(2026, 3, 7) + (ts.clock->unix - Utc(2026, 3, 6)));
  EXPECT_EQ(ts.notifications->channels.back().id, "QuestsChannel");
  EXPECT_EQ(ts.notifications->channels.back().importance, 3);
  quests->DailyRewardPanel->SetActive(false);
  Answer(Utc(2026, 3, 6, 0, 0, 40));
  EXPECT_FALSE(Active(quests->DailyRewardPanel));  // no second reset, no second offer
  EXPECT_EQ(ts.notifications->cancels, 1);
  EXPECT_EQ(quests->timer, 2000);
}

TEST_F(Quests, MidnightOfflineClearsTheCountSoTheNewPrizeStaysLocked) {
  EnterAt(*this, Utc(2026, 3, 5, 23, 59, 0), [](StateStore& s) { s.SetInt("MainRewardCollected", 1); });
  CompleteAll();
  quests->UpdateQuests();
  ASSERT_EQ(quests->performed, 8);
  ASSERT_TRUE(Active(RowOf(0)->GetRewardImage));
  ts.net->online = false;
  FixedSteps(3001);
  EXPECT_EQ(quests->performed, 0);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Active(RowOf(i)->GetRewardImage)) << i;
  EXPECT_FALSE(Active(quests->DailyPriseGetRewardImage));
  const int gems = store->GetInt("Gems", 0);
  quests->GetMainPrise();
  EXPECT_EQ(store->GetInt("MainRewardCollected", 0), 0);
  EXPECT_EQ(store->GetInt("Gems", 0), gems);
}

TEST_F(Quests, TheStartsFetchStartsANewQuestDayWhenTheDateMoved) {
  Enter([](StateStore& s) {
    s.SetInt("QuestResetDay", 5);
    s.SetInt("QuestResetMonth", 3);
    s.SetInt("DailyDaysPlayed", 7);
  });
  EXPECT_EQ(store->GetInt("DailyDaysPlayed", 0), 7);  // nothing before the answer
  Answer(Utc(2027, 3, 5, 8, 0));                      // a year later, same day and month: the same quest day
  EXPECT_EQ(store->GetInt("DailyDaysPlayed", 0), 7);
  quests->dateTime = std::nullopt;
  quests->CheckGlobalTime(true);
  Answer(Utc(2027, 3, 6, 8, 0));
  EXPECT_EQ(store->GetInt("DailyDaysPlayed", -1), -1);
  EXPECT_EQ(store->GetInt("QuestResetDay", 0), 6);
}

TEST_F(MachineQuests, ADayRollsOverOnTheMachinesClockAndASetBackClockStartsNoDayTwice) {
  At(Utc(2026, 3, 5, 23, 59, 30));
  Enter([](StateStore& s) {
    s.SetInt("QuestResetDay", 4);
    s.SetInt("QuestResetMonth", 3);
    s.SetInt("DailyRewardsCollected", 1);
    s.SetInt("DailyEmployees", 2);
  });
  Frame();
  ASSERT_EQ(quests->dateTime, Utc(2026, 3, 5, 23, 59, 30));
  EXPECT_EQ(store->GetInt("QuestResetDay", 0), 5);  // the start found a new date
  EXPECT_EQ(store->GetInt("DailyEmployees", -1), -1);
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 0h 1m");
  EXPECT_FALSE(Active(quests->NoConnectionPanel));
  const auto newDays = [&] { return ts.notifications->cancels; };
  int days = newDays();

  // Midnight: one new quest day, and the login reward is offered again.
  store->SetInt("DailyEmployees", 3);
  quests->CollectDailyRewards(store->GetInt("DailyRewardsDay", 0));
  ASSERT_EQ(store->GetInt("DailyRewardsCollected", 0), 1);
  At(Utc(2026, 3, 6, 0, 0, 40));
  NextMinute();
  EXPECT_EQ(newDays(), ++days);
  EXPECT_EQ(store->GetInt("QuestResetDay", 0), 6);
  EXPECT_EQ(store->GetInt("DailyEmployees", -1), -1);
  EXPECT_EQ(store->GetInt("DailyRewardsCollected", -1), 0);
  EXPECT_TRUE(Active(quests->DailyRewardPanel));
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 24h 0m");

  // Set back over midnight: the clock holds at the latest time it took and starts nothing.
  store->SetInt("DailyEmployees", 3);
  At(Utc(2026, 3, 5, 12, 0));
  NextMinute();
  NextMinute();
  EXPECT_EQ(quests->dateTime, Utc(2026, 3, 6, 0, 0, 40));
  At(Utc(2026, 3, 6, 9, 0));  // and back to the real time: still the same day
  NextMinute();
  EXPECT_EQ(newDays(), days);
  EXPECT_EQ(store->GetInt("DailyEmployees", 0), 3);
  EXPECT_EQ(quests->dateTime, Utc(2026, 3, 6, 9, 0));

  // A jump forward of many days is one new day; the login cycle moves on by one day only.
  const int loginDay = store->GetInt("DailyRewardsDay", -1);
  At(Utc(2026, 3, 20, 15, 0));
  NextMinute();
  NextMinute();
  EXPECT_EQ(newDays(), days + 1);
  EXPECT_EQ(store->GetInt("QuestResetDay", 0), 20);
  EXPECT_EQ(store->GetInt("DailyRewardsDay", -1), loginDay);
  EXPECT_EQ(store->GetLong("QuestClockSeen", 0), Utc(2026, 3, 20, 15, 0));
}

TEST_F(MachineQuests, AGameStartedOnAClockSetBackKeepsItsQuestDay) {
  At(Utc(2026, 3, 4, 10, 0));
  Enter([](StateStore& s) {
    s.SetInt("QuestResetDay", 6);
    s.SetInt("QuestResetMonth", 3);
    s.SetLong("QuestClockSeen", Utc(2026, 3, 6, 8, 0));
    s.SetInt("DailyRewardsCollected", 1);
    s.SetInt("DailyEmployees", 2);
  });
  Frame();
  EXPECT_EQ(quests->dateTime, Utc(2026, 3, 6, 8, 0));
  EXPECT_EQ(store->GetInt("DailyEmployees", 0), 2);
  EXPECT_EQ(ts.notifications->cancels, 0);
  quests->OpenApp();
  EXPECT_FALSE(Active(quests->NoConnectionPanel));
}

// Clock sequences as a player makes them, each step a reading of the machine's clock at a real
// time (minutes from 5 March 10:00, which the boot clock counts), in one start of the machine
// unless it says otherwise; the quest day of 5 March has begun before. The player collects every
// login reward offered. Any clock setting read may be the right one, so a quest day starts once a
// new day has begun whichever it was: moving the clock back and forth starts nothing, a clock left
// behind by hours keeps the real midnights, and a clock that was ahead once starts the next real
// day once it is right again. The random sequences of QuestClockRulesTest.cpp check the rules at
// large; these rows are the cases the README names.
TEST_F(MachineQuests, ClockSequencesStartAQuestDayOnlyOnANewRealDay) {
  struct Step {
    int64_t real;  // minutes
    int64_t machine;
    const char* boot = "boot-1";
    bool restart = false;  // the game starts again on its save (always, with a new boot)
  };
  struct Sequence {
    const char* name;
    std::vector<Step> steps;
    std::vector<int64_t> newDays;  // the real minutes at which quest days started
  };
  const std::vector<Sequence> sequences{
      {"set back two days, forward one, back to now",
       {{0, Utc(2026, 3, 5, 10, 0)}, {1, Utc(2026, 3, 3, 10, 1)}, {2, Utc(2026, 3, 4, 10, 2)}, {3, Utc(2026, 3, 5, 10, 3)}},
       {}},
      {"set back, then forward over that clock's midnights while still behind",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 3, 10, 1)},
        {2, Utc(2026, 3, 4, 23, 59)},
        {3, Utc(2026, 3, 5, 0, 0)},
        {4, Utc(2026, 3, 5, 9, 59)},
        {5, Utc(2026, 3, 5, 10, 5)}},
       {}},
      {"set back to just before a midnight, waited over it, put right",
       {{0, Utc(2026, 3, 5, 10, 0)}, {1, Utc(2026, 3, 3, 23, 58)}, {3, Utc(2026, 3, 4, 0, 0)}, {5, Utc(2026, 3, 5, 10, 5)}},
       {}},
      {"the game restarted while the clock is set back",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 3, 10, 1)},
        {2, Utc(2026, 3, 4, 10, 2), "boot-1", true},
        {3, Utc(2026, 3, 5, 10, 3)}},
       {}},
      {"a restart of the machine: its clock alone",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 3, 10, 1)},
        {2, Utc(2026, 3, 4, 10, 2), "boot-2", true},
        {3, Utc(2026, 3, 5, 10, 3), "boot-2"}},
       {2, 3}},
      {"the machine restarted with the clock set back a day, behind the last quest day's date: held, "
       "then the clock's next date that is not that one",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {60, Utc(2026, 3, 4, 11, 0), "boot-2", true},
        {840, Utc(2026, 3, 5, 0, 0), "boot-2"},
        {2279, Utc(2026, 3, 5, 23, 59), "boot-2"},
        {2280, Utc(2026, 3, 6, 0, 0), "boot-2"}},
       {2280}},
      {"left set back over the real midnight, then put right: that midnight only, putting it right is no jump",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 3, 10, 1)},
        {839, Utc(2026, 3, 3, 23, 59)},
        {841, Utc(2026, 3, 4, 0, 1)},
        {842, Utc(2026, 3, 6, 0, 2)},
        {2281, Utc(2026, 3, 7, 0, 1)}},
       {841, 2281}},
      {"ten days ahead, then right again: the next real midnight",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 15, 10, 1)},
        {5, Utc(2026, 3, 5, 10, 5)},
        {839, Utc(2026, 3, 5, 23, 59)},
        {841, Utc(2026, 3, 6, 0, 1)},
        {842, Utc(2026, 3, 5, 23, 30)},  // set back over that midnight and forward again: the same day
        {843, Utc(2026, 3, 6, 9, 0)},
        {2280, Utc(2026, 3, 7, 0, 0)}},
       {1, 841, 2280}},
      {"ahead by nine days and 22 hours, then right: the next real day, once the ahead clock's midnight came too",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 15, 8, 1)},
        {5, Utc(2026, 3, 5, 10, 5)},
        {841, Utc(2026, 3, 6, 0, 1)},
        {961, Utc(2026, 3, 6, 2, 1)}},
       {1, 961}},
      {"left a whole day behind: the real midnight, then the clock's own, the next real one",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 4, 10, 1)},
        {839, Utc(2026, 3, 4, 23, 59)},
        {840, Utc(2026, 3, 5, 0, 0)},
        {2279, Utc(2026, 3, 5, 23, 59)},
        {2280, Utc(2026, 3, 6, 0, 0)}},
       {840, 2280}},
      {"left five hours behind over its midnight: the real midnights, 19:00 on the clock, either may be right",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {840, Utc(2026, 3, 6, 0, 0)},
        {960, Utc(2026, 3, 6, 2, 0)},
        {961, Utc(2026, 3, 5, 21, 1)},
        {1140, Utc(2026, 3, 6, 0, 0)},
        {2279, Utc(2026, 3, 6, 18, 59)},
        {2280, Utc(2026, 3, 6, 19, 0)},
        {2580, Utc(2026, 3, 7, 0, 0)},
        {3720, Utc(2026, 3, 7, 19, 0)},
        {4020, Utc(2026, 3, 8, 0, 0)}},
       {840, 2280, 3720}},
      {"left five hours behind over its midnight until the real one, then put right: that midnight only",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {960, Utc(2026, 3, 6, 2, 0)},
        {961, Utc(2026, 3, 5, 21, 1)},
        {2280, Utc(2026, 3, 6, 19, 0)},
        {2281, Utc(2026, 3, 7, 0, 1)},
        {3720, Utc(2026, 3, 8, 0, 0)}},
       {960, 2280, 3720}},
      {"moved five hours forward at 10:00: the real midnights, 05:00 on the clock, either may be right",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 5, 15, 1)},
        {540, Utc(2026, 3, 6, 0, 0)},
        {840, Utc(2026, 3, 6, 5, 0)},
        {1980, Utc(2026, 3, 7, 0, 0)},
        {2280, Utc(2026, 3, 7, 5, 0)}},
       {840, 2280}},
      {"left 23 h 55 min behind: its midnights pass, five minutes before the real ones, and start nothing",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 4, 10, 6)},
        {836, Utc(2026, 3, 5, 0, 1)},
        {841, Utc(2026, 3, 5, 0, 6)},
        {2276, Utc(2026, 3, 6, 0, 1)},
        {2281, Utc(2026, 3, 6, 0, 6)}},
       {841, 2281}},
      {"left two days behind, the game not run the next day: the day after once it runs, past the held time",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 3, 10, 1)},
        {2940, Utc(2026, 3, 5, 11, 0), "boot-1", true},
        {3720, Utc(2026, 3, 6, 0, 0)}},
       {2940, 3720}},
      {"a day ahead, quit at 10:00, put right and started at 11:00: every real midnight",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {1, Utc(2026, 3, 6, 10, 1)},
        {840, Utc(2026, 3, 7, 0, 0)},
        {1440, Utc(2026, 3, 7, 10, 0)},
        {1500, Utc(2026, 3, 6, 11, 0), "boot-1", true},
        {2280, Utc(2026, 3, 7, 0, 0)},
        {2340, Utc(2026, 3, 7, 1, 0)},
        {3720, Utc(2026, 3, 8, 0, 0)},
        {3780, Utc(2026, 3, 8, 1, 0)},
        {5160, Utc(2026, 3, 9, 0, 0)}},
       {1, 840, 2280, 3720, 5160}},
      {"set back a day while closed, a quarter of an hour after the last reading: every real midnight",
       {{0, Utc(2026, 3, 5, 10, 0)},
        {15, Utc(2026, 3, 4, 10, 15), "boot-1", true},
        {840, Utc(2026, 3, 5, 0, 0)},
        {855, Utc(2026, 3, 5, 0, 15)},
        {900, Utc(2026, 3, 5, 1, 0)},
        {2280, Utc(2026, 3, 6, 0, 0)},
        {2295, Utc(2026, 3, 6, 0, 15)},
        {2340, Utc(2026, 3, 6, 1, 0)},
        {3720, Utc(2026, 3, 7, 0, 0)},
        {3780, Utc(2026, 3, 7, 1, 0)}},
       {840, 2280, 3720}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    const auto uptime = [](const Step& s) { return (std::string(s.boot) == "boot-1" ? 40'000 : 0) + 60 * s.real; };
    const Step& first = seq.steps.front();
    At(first.machine, first.boot, uptime(first));
    rt->NewEmptyScene();
    Enter([&](StateStore& s) {
      const cw::UtcFields f = cw::UtcFromSeconds(first.machine);
      s.SetInt("QuestResetDay", f.day);
      s.SetInt("QuestResetMonth", f.month);
      s.SetInt("DailyRewardsCollected", 1);
    });
    Frame();
    ASSERT_EQ(quests->dateTime, first.machine);
    const int startCancels = ts.notifications->cancels;
    std::vector<int64_t> newDays;
    int rewards = 0;
    for (size_t i = 1; i < seq.steps.size(); ++i) {
      const Step& step = seq.steps[i];
      const int cancels = ts.notifications->cancels;
      At(step.machine, step.boot, uptime(step));
      if (step.restart) Restart();
      else NextMinute();
      if (ts.notifications->cancels != cancels) newDays.push_back(step.real);
      if (Active(quests->DailyRewardPanel)) {
        quests->CollectDailyRewards(store->GetInt("DailyRewardsDay", 0));
        ++rewards;
      }
    }
    EXPECT_EQ(newDays, seq.newDays);
    EXPECT_EQ(ts.notifications->cancels - startCancels, static_cast<int>(seq.newDays.size()));
    EXPECT_EQ(rewards, static_cast<int>(seq.newDays.size()));  // one login reward per quest day
  }
}

// What the store keeps of this start of the machine is trusted only where it fits it: anything else
// starts a record afresh from the machine's clock alone, which here holds at the seen time.
TEST_F(MachineQuests, TheBootClocksRecordIsTrustedOnlyWhereItFitsThisStartOfTheMachine) {
  const int64_t now = Utc(2026, 3, 4, 10, 0), setting = now - 40'000;
  struct Record {
    const char* name;
    std::optional<std::string> boot = "boot-1";  // the start of the machine (none: not kept)
    std::optional<int64_t> start = 30'000, due = 43'600;
    std::optional<int64_t> ahead = 0;  // beside the setting read now
    std::string midnights = "4000+0";  // this setting's: 00:00 on the clock at boot clock 4,000
    bool bootClock = true;             // the machine tells its boot clock now
    bool started = false;
    int64_t recordStart = 40'000;  // the record's start after the reading
  };
  const std::vector<Record> records{
      Record{.name = "kept, not yet due", .recordStart = 30'000},
      Record{.name = "kept, due since this setting's midnight", .start = 3'000, .due = 4'000, .started = true},
      Record{.name = "kept, and the clock now a day ahead of every setting read", .ahead = -86'400, .started = true},
      Record{.name = "none (a save of an earlier version)", .boot = std::nullopt},
      Record{.name = "another start of the machine", .boot = "boot-0"},
      Record{.name = "a start after the boot clock's reading", .start = 41'000, .due = 43'600},
      Record{.name = "due before its start", .due = 29'000},
      Record{.name = "due more than two days after its start", .due = 30'000 + 2 * 86'400 + 1},
      Record{.name = "damaged midnights", .midnights = "4000+"},
      Record{.name = "no most ahead setting", .ahead = std::nullopt},
      Record{.name = "a machine that no longer tells its boot clock", .bootClock = false, .recordStart = 30'000},
  };
  for (const Record& r : records) {
    SCOPED_TRACE(r.name);
    At(now, "boot-1", 40'000);
    if (!r.bootClock) ts.clock->boot.reset();
    rt->NewEmptyScene();
    Enter([&](StateStore& s) {
      s.SetInt("QuestResetDay", 5);
      s.SetInt("QuestResetMonth", 3);
      s.SetInt("DailyRewardsCollected", 1);
      s.SetLong("QuestClockSeen", Utc(2026, 3, 5, 10, 0));
      if (r.boot) s.SetString("QuestClockBoot", *r.boot);
      if (r.start) s.SetLong("QuestClockStart", *r.start);
      if (r.due) s.SetLong("QuestClockDue", *r.due);
      if (r.ahead) s.SetLong("QuestClockAhead", setting + *r.ahead);
      s.SetString("QuestClockMidnights", r.midnights);
    });
    Frame();
    EXPECT_EQ(store->GetInt("QuestResetDay", 0), r.started ? 4 : 5);
    EXPECT_EQ(store->GetLong("QuestClockStart", 0), r.recordStart);
    // Where the boot clock tells nothing, the machine's clock alone holds at the seen time.
    EXPECT_EQ(quests->dateTime, r.bootClock ? now : Utc(2026, 3, 5, 10, 0));
    EXPECT_EQ(store->GetLong("QuestClockBehind", 0), r.bootClock ? 0 : now);
  }
}

// A record of this start of the machine, read at 5 March 10:00 on the clock, boot clock 40,000: as
// it stands it is kept, nothing is due and nothing jumped, while the clock alone would start a quest
// day at once, the last one being of 4 March. Each play reads the clock there and then five times
// more a minute apart.
struct DamagedRecords : MachineQuests {
  static constexpr int64_t kAt = 40'000;
  static constexpr int64_t kReach = DailyQuests::kClockReach;
  const int64_t now = Utc(2026, 3, 5, 10, 0);
  struct Record {
    int64_t start = 30'000, due = 43'600;
    std::optional<int64_t> ahead = std::nullopt;  // none: the setting read now
    std::string midnights = "0+0";
  };
  struct Play {
    std::vector<int> days;  // the quest days started at each reading
    bool kept = false;      // the record was kept (or left alone), not begun afresh
  };
  // The clock shows `shows` and the boot clock reads `uptime`; with no `bootClock` the machine
  // tells none, and the clock alone decides.
  Play Read(const Record& r, int64_t shows, int64_t uptime, bool bootClock = true) {
    Play play;
    for (int k = 0; k <= 5; ++k) {
      At(cw::num::SaturatingAdd(shows, 60 * k), "boot-1", cw::num::SaturatingAdd(uptime, 60 * k));
      if (!bootClock) ts.clock->boot.reset();
      const int cancels = ts.notifications->cancels;
      if (k == 0) {
        ts.notifications->scheduled.clear();
        rt->NewEmptyScene();
        Enter([&](StateStore& s) {
          s.SetInt("QuestResetDay", 4);
          s.SetInt("QuestResetMonth", 3);
          s.SetInt("DailyRewardsCollected", 1);
          s.SetString("QuestClockBoot", "boot-1");
          s.SetLong("QuestClockStart", r.start);
          s.SetLong("QuestClockDue", r.due);
          s.SetLong("QuestClockAhead", r.ahead.value_or(now - kAt));
          s.SetString("QuestClockMidnights", r.midnights);
        });
        Frame();
        play.kept = store->GetString("QuestClockMidnights", "") != "4000+0";  // afresh: this setting's alone
      } else {
        ReadNow();
      }
      play.days.push_back(ts.notifications->cancels - cancels);
      // The notification never points before the device's time, whatever its clock shows.
      for (const cw::Notification& n : ts.notifications->scheduled) EXPECT_GE(n.fireAt, ts.clock->unix);
    }
    return play;
  }
  // A damaged field starts no more quest days than the clock alone would: one at once at most, and
  // none a minute later.
  void Check(const Play& play, const Play& alone, int days, bool kept) {
    EXPECT_EQ(play.days, (std::vector<int>{days, 0, 0, 0, 0, 0}));
    EXPECT_LE(std::accumulate(play.days.begin(), play.days.end(), 0), std::accumulate(alone.days.begin(), alone.days.end(), 0));
    EXPECT_EQ(play.kept, kept);
  }
};

// Every field of the record at its ends and either side of its bounds: one that does not fit drops
// the record, and the clock alone starts the quest day; none starts one every minute.
TEST_F(DamagedRecords, ARecordThatDoesNotFitIsBegunAfreshFromTheClockAlone) {
  constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  constexpr int64_t kTwoDays = 2 * 86'400;
  std::string most, tooMany;
  for (int i = 0; i < 25; ++i) (i < 24 ? most : tooMany) += (i == 0 ? "" : " ") + std::to_string(1000 * i) + "+0";
  tooMany = most + tooMany;
  struct Case {
    const char* name;
    Record record;
    int days;  // at the first reading
    bool kept;
  };
  const std::vector<Case> cases{
      {"as it stands", {}, 0, true},
      {"start at the lowest", {.start = lo}, 1, false},
      {"start at the highest", {.start = hi}, 1, false},
      {"start -1", {.start = -1}, 1, false},
      {"start 0", {.start = 0}, 0, true},
      {"start at this reading", {.start = kAt}, 0, true},
      {"start after this reading", {.start = kAt + 1}, 1, false},
      {"due at the lowest", {.due = lo}, 1, false},
      {"due at the highest", {.due = hi}, 1, false},
      {"due -1", {.due = -1}, 1, false},
      {"due 0", {.due = 0}, 1, false},
      {"due at its start", {.due = 30'000}, 1, false},
      {"due a second after its start", {.due = 30'001}, 0, true},
      {"due two days after its start", {.due = 30'000 + kTwoDays}, 0, true},
      {"due two days and a second after its start", {.due = 30'000 + kTwoDays + 1}, 1, false},
      {"most ahead at the lowest", {.ahead = lo}, 1, false},
      {"most ahead at the highest", {.ahead = hi}, 1, false},
      {"most ahead -1: the clock has jumped forward since", {.ahead = -1}, 1, true},
      {"most ahead 0: the clock has jumped forward since", {.ahead = 0}, 1, true},
      {"most ahead at the reach before 1970: a jump forward", {.ahead = -kReach}, 1, true},
      {"most ahead past the reach before 1970", {.ahead = -kReach - 1}, 1, false},
      {"most ahead at the reach after 1970", {.ahead = kReach}, 0, true},
      {"most ahead past the reach after 1970", {.ahead = kReach + 1}, 1, false},
      {"no midnights", {.midnights = ""}, 1, false},
      {"midnights cut short", {.midnights = "0+"}, 1, false},
      {"midnights with a space after", {.midnights = "0+0 "}, 1, false},
      {"midnights past the day", {.midnights = "86400+0"}, 1, false},
      {"midnights past any number", {.midnights = "99999999999999999999+0"}, 1, false},
      {"the most midnights", {.midnights = most}, 0, true},
      {"a midnight too many", {.midnights = tooMany}, 1, false},
  };
  const Play alone = Read({}, now, kAt, false);
  ASSERT_EQ(alone.days, (std::vector<int>{1, 0, 0, 0, 0, 0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Check(Read(c.record, now, kAt), alone, c.days, c.kept);
  }
}

// A reading of the clocks at their ends, or either side of the reach, takes no sum out of range:
// beyond the reach the clock alone decides and the record is left as it is.
TEST_F(DamagedRecords, AReadingBeyondTheReachGoesByTheClockAlone) {
  constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    int64_t shows, uptime;
    int days;
  };
  const std::vector<Case> cases{
      {"the clock at the lowest", lo, kAt, 1},
      {"the clock at the highest", hi, kAt, 1},
      {"a setting at the reach after 1970: a jump forward", kAt + kReach, kAt, 1},
      {"a setting past the reach after 1970", kAt + kReach + 1, kAt, 1},
      {"a setting at the reach before 1970: set back, nothing due", kAt - kReach, kAt, 0},
      {"a setting past the reach before 1970", kAt - kReach - 1, kAt, 1},
      {"the boot clock at the lowest", now, lo, 1},
      {"the boot clock at -1", now, -1, 1},
      {"the boot clock at the reach: the record's quest day is due", now, kReach, 1},
      {"the boot clock past the reach", now, kReach + 1, 1},
      {"the boot clock at the highest", now, hi, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Play alone = Read({}, c.shows, c.uptime, false);
    Check(Read({}, c.shows, c.uptime), alone, c.days, true);
  }
}

// By the boot clock the next quest day need not come at the clock's midnight: the countdown and the
// desktop notification point at the moment it does.
TEST_F(MachineQuests, TheCountdownAndTheNotificationPointAtTheNextQuestDay) {
  At(Utc(2026, 3, 5, 0, 0, 30), "boot-1", 10'000);  // a quest day starts just after midnight
  Enter([](StateStore& s) {
    s.SetInt("QuestResetDay", 4);
    s.SetInt("QuestResetMonth", 3);
    s.SetInt("DailyRewardsCollected", 1);
  });
  Frame();
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 24h 0m");
  // Set back five hours at 10:00: either clock may be right, so the next quest day comes at the
  // real midnight, 19:00 on this clock, and not at its own midnight five hours later.
  At(Utc(2026, 3, 5, 5, 0, 30), "boot-1", 10'000 + 10 * 3600);
  ReadNow();
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 14h 0m");
  const int days = ts.notifications->cancels;
  At(Utc(2026, 3, 5, 19, 0, 30), "boot-1", 10'000 + 24 * 3600);
  ReadNow();
  EXPECT_EQ(ts.notifications->cancels, days + 1);
  EXPECT_EQ(quests->TimeToUpdateText->text, "Next update: 24h 0m");
  ASSERT_EQ(ts.notifications->scheduled.size(), 1u);
  EXPECT_EQ(ts.notifications->scheduled[0].fireAt, Utc(2026, 3, 6, 19, 0));
}

// Across runs: a run a century ahead, then a run on the right clock that found it behind, then
// one on the next real day.
TEST_F(MachineQuests, AGameStartedTheDayAfterAClockCameBackStartsANewDay) {
  At(Utc(2026, 3, 5, 9, 0));
  Enter([](StateStore& s) {
    s.SetInt("QuestResetDay", 4);
    s.SetInt("QuestResetMonth", 3);
    s.SetLong("QuestClockSeen", Utc(2126, 3, 4, 8, 0));
    s.SetLong("QuestClockBehind", Utc(2026, 3, 4, 22, 0));
    s.SetInt("DailyEmployees", 2);
  });
  Frame();
  EXPECT_EQ(quests->dateTime, Utc(2026, 3, 5, 9, 0));
  EXPECT_EQ(store->GetInt("QuestResetDay", 0), 5);
  EXPECT_EQ(store->GetInt("DailyEmployees", -1), -1);
  EXPECT_EQ(store->GetLong("QuestClockSeen", 0), Utc(2026, 3, 5, 9, 0));
}

TEST_F(Quests, AFailedFetchWaitsBeforeAskingAgainExceptWhenTheAppOpens) {
  Enter();
  Answer(std::nullopt);
  EXPECT_FALSE(quests->dateTime.has_value());
  quests->UpdateQuests();
  quests->UpdateQuests();
  EXPECT_EQ(ts.serverTime->requests, 1);  // no fetch on every game day
  rt->RunSeconds(31);
  quests->UpdateQuests();
  EXPECT_EQ(ts.serverTime->requests, 2);
  Answer(std::nullopt);  // the wait doubles
  rt->RunSeconds(31);
  quests->UpdateQuests();
  EXPECT_EQ(ts.serverTime->requests, 2);
  quests->OpenApp();
  EXPECT_EQ(ts.serverTime->requests, 3);
  EXPECT_TRUE(Active(quests->NoConnectionPanel));
  Answer(Utc(2026, 3, 5, 12, 0));
  EXPECT_FALSE(Active(quests->NoConnectionPanel));
}

TEST_F(Quests, OfflineTheAppKeepsItsCoverAndNothingCounts) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0));
  ts.net->online = false;
  store->SetInt("DailyEmployees", 3);
  quests->UpdateQuests();
  quests->OpenApp();
  EXPECT_TRUE(Active(quests->NoConnectionPanel));
  EXPECT_EQ(store->GetInt("CompletedQuests", 0), 0);
  ts.net->online = true;
  quests->OpenApp();
  EXPECT_FALSE(Active(quests->NoConnectionPanel));
  EXPECT_EQ(store->GetInt("CompletedQuests", 0), 1);
}

TEST_F(Quests, EveryCounterCompletesItsQuestOnceAndOneAnnouncementCoversThemAll) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0));
  const int sounds = Plays("Sounds/reward"), refreshes = gemButton->updates;
  for (int i = 0; i < 8; ++i) {
    store->SetInt(quests->Keys[static_cast<size_t>(i)], quests->NeededValues[static_cast<size_t>(i)] - 1);
    quests->UpdateQuests();
    EXPECT_FALSE(Active(RowOf(i)->GetRewardImage)) << quests->Keys[static_cast<size_t>(i)];
  }
  EXPECT_EQ(store->GetInt("CompletedQuests", 0), 0);
  auto* achievements = store->gameObject()->AddComponent<Achievements>();
  achievements->store = store;
  quests->achievements = achievements;  // added after the quests awoke
  achievements->AchievementSound = rt->scene()->CreateObject("AchievementSound")->AddComponent<cw::AudioSource>();
  achievements->AchievementSound->clip = "Sounds/achievement";
  const int fanfares = Plays("Sounds/achievement");
  CompleteAll();
  quests->UpdateQuests();
  quests->UpdateQuests();
  EXPECT_EQ(store->GetInt("CompletedQuests", 0), 8);
  EXPECT_EQ(Plays("Sounds/reward"), sounds + 1);
  EXPECT_EQ(Plays("Sounds/achievement"), fanfares + 1);  // the announcement plays both
  EXPECT_EQ(gemButton->updates, refreshes + 1);
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(Active(RowOf(i)->GetRewardImage)) << i;
    EXPECT_EQ(RowOf(i)->Title->text, "Collect");
    EXPECT_EQ(RowOf(i)->ProgressText->text, "Completed");
    EXPECT_EQ(store->GetInt(keys::Indexed("DailyQuestPing", i), 0), 1);
  }
}

TEST_F(Quests, ProgressIsHeldWithinTheTargetAndAZeroTargetIsFull) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0));
  store->SetInt("DailyEmployees", 9);
  store->SetInt("DailyDaysPlayed", -4);
  quests->NeededValues[3] = 0;
  quests->UpdateQuests();
  EXPECT_EQ(RowOf(1)->ProgressBar->fillAmount, 1.0f);
  EXPECT_EQ(RowOf(0)->ProgressText->text, "0/60");
  EXPECT_EQ(RowOf(0)->ProgressBar->fillAmount, 0.0f);
  EXPECT_EQ(RowOf(3)->ProgressBar->fillAmount, 1.0f);
  EXPECT_EQ(RowOf(7)->Reward->text, "x25");
  store->SetInt("DailyEmployees", 1);
  quests->UpdateQuests();
  EXPECT_EQ(RowOf(1)->ProgressText->text, "1/3");
}

TEST_F(Quests, CollectingPaysOnceAndTheWaitingCountNeverGoesBelowZero) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0));
  quests->GetReward(1);  // below its target
  EXPECT_EQ(store->GetInt("Gems", 0), 0);
  store->SetInt("DailyEmployees", 3);
  quests->UpdateQuests();
  ASSERT_EQ(store->GetInt("CompletedQuests", 0), 1);
  store->SetInt("CompletedQuests", 0);  // a new quest day came between
  cw::ui::BindClick(RowOf(1)->GetRewardImage->GetComponent<cw::ui::Button>(), RowOf(1), "GetReward");
  ASSERT_TRUE(RowOf(1)->GetRewardImage->GetComponent<cw::ui::Button>()->Click());
  quests->GetReward(1);
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  EXPECT_EQ(store->GetInt("CompletedQuests", -1), 0);
  EXPECT_TRUE(Active(RowOf(1)->Checkmark));
  EXPECT_FALSE(Active(RowOf(1)->Reward));
}

// A row is drawn again only when what it shows moves; whatever else draws on it (a collection, a
// new quest day) leaves the next redraw to draw it whole.
TEST_F(Quests, RowsFollowTheirQuestThroughRepeatedRedrawsCollectionAndANewDay) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0));
  store->SetInt("DailyEmployees", 3);
  quests->UpdateQuests();
  quests->UpdateQuests();
  EXPECT_TRUE(Active(RowOf(1)->GetRewardImage));
  EXPECT_EQ(RowOf(1)->Title->text, "Collect");
  quests->GetReward(1);
  quests->UpdateQuests();
  EXPECT_TRUE(Active(RowOf(1)->Checkmark));
  EXPECT_FALSE(Active(RowOf(1)->GetRewardImage));
  EXPECT_FALSE(Active(RowOf(1)->Reward));
  EXPECT_NE(RowOf(1)->Title->text, "Collect");
  quests->ResetDailyQuests();
  EXPECT_EQ(RowOf(1)->ProgressText->text, "0/3");
  EXPECT_FALSE(Active(RowOf(1)->Checkmark));
  EXPECT_TRUE(Active(RowOf(1)->Reward));
  store->SetInt("DailyEmployees", 2);
  quests->UpdateQuests();
  EXPECT_EQ(RowOf(1)->ProgressText->text, "2/3");
  EXPECT_FLOAT_EQ(RowOf(1)->ProgressBar->fillAmount, 2.0f / 3.0f);
}

TEST_F(Quests, TheMainPrizeIsPaidOnceWhenEveryQuestIsDone) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0), [](StateStore& s) { s.SetLong("MainPriseMoney", 50'000'000); });
  quests->GetMainPrise();
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
  CompleteAll();
  quests->UpdateQuests();
  quests->UpdateMainPrise();
  EXPECT_TRUE(Active(quests->DailyPriseGetRewardImage));
  quests->GetMainPrise();
  quests->GetMainPrise();
  EXPECT_EQ(store->GetLong("Balance", 0), 51'000'000);
  EXPECT_EQ(store->GetInt("Gems", 0), 50);
  EXPECT_EQ(store->GetInt("SlotMachine", 0), 1);
  EXPECT_EQ(store->GetInt("Lottery", 0), 1);
  EXPECT_FALSE(Active(quests->DailyPriseGetRewardImage));
}

TEST_F(Quests, ANewQuestDaySetsTargetsAndPrizeFromOfficesAndYear) {
  struct Case {
    int offices, year;
    int components, marketing;
    int64_t prize;
  };
  EnterAt(*this, Utc(2026, 3, 5, 12, 0));
  for (const Case& c : {Case{0, 2012, 3, 20'000'000, 25'000'000}, Case{7, 2035, 24, 160'000'000, 4'800'000'000}}) {
    store->SetInt("OfficesUnlocked", c.offices);
    store->SetInt("year", c.year);
    quests->ResetDailyQuests();
    EXPECT_EQ(store->GetInt("NeededComponents", 0), c.components);
    EXPECT_EQ(store->GetInt("NeededMarketing", 0), c.marketing);
    EXPECT_EQ(store->GetLong("MainPriseMoney", 0), c.prize);
    EXPECT_EQ(quests->NeededValues[7], c.marketing);
    quests->UpdateQuests();
    EXPECT_EQ(RowOf(7)->Title->text.find("{0}"), std::string::npos);
    EXPECT_NE(RowOf(2)->Title->text.find(std::to_string(c.components)), std::string::npos);
  }
}

TEST_F(Quests, WithEveryOfficeAtLevelTenTheUpgradeQuestIsDoneAtOnce) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0), [](StateStore& s) {
    for (const char* kind : {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"})
      s.SetInt(keys::OfKind(kind, "OfficeLevel"), 10);
  });
  quests->ResetDailyQuests();
  EXPECT_EQ(store->GetInt("DailyOfficeUpgrades", 0), 1);
  EXPECT_TRUE(Active(RowOf(4)->GetRewardImage));
}

TEST_F(Quests, LoginRewardsRunThroughSevenDaysAndStartAgain) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0), [](StateStore& s) { s.SetInt("DailyRewardsCollected", 0); });
  // The research app open on its special tab shows the points a login reward pays.
  auto* learning = store->gameObject()->AddComponent<Learning>();
  quests->learning = learning;  // added after the quests awoke
  learning->store = store;
  learning->selectedResearch = Learning::kSpecialTab;
  learning->SpecialResearchPointsText = cw::ui::Node::Create(*rt->scene(), "SpecialResearchPointsText").Label("").Get<cw::ui::Text>();
  int gems = 0, points = 0;
  for (int day = 0; day < 7; ++day) {
    ASSERT_TRUE(Active(quests->DailyRewardPanel)) << day;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Active(quests->DailyRewardCheckmarks[static_cast<size_t>(k)]), k < day);
    EXPECT_EQ(quests->DailyRewardBackgrounds[static_cast<size_t>(day)]->color, quests->DailyRewardActiveColor);
    // Today's tile is the button, and says so; the others say nothing.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Active(quests->DailyRewardCollectLabels[static_cast<size_t>(k)]), k == day) << day;
    quests->CollectDailyRewards(day + 1 == 7 ? 0 : day + 1);  // not the day on offer
    EXPECT_EQ(store->GetInt("Gems", 0), gems);
    quests->CollectDailyRewards(day);
    gems += DailyQuests::DailyRewardGems[static_cast<size_t>(day)];
    points += DailyQuests::DailyRewardSRP[static_cast<size_t>(day)];
    EXPECT_EQ(store->GetInt("Gems", 0), gems);
    EXPECT_EQ(store->GetInt("SpecialResearchPoints", 0), points);
    EXPECT_EQ(learning->SpecialResearchPointsText->text, std::to_string(points)) << day;
    EXPECT_FALSE(Active(quests->DailyRewardPanel));
    quests->dateTime = *quests->dateTime + 86400;
    quests->UpdateQuests();  // the next quest day offers the next login day
  }
  EXPECT_EQ(gems, 325);
  EXPECT_EQ(points, 6000);
  EXPECT_EQ(store->GetInt("DailyRewardsDay", -1), 0);
  EXPECT_TRUE(Active(quests->DailyRewardPanel));
}

TEST_F(Quests, AnUnknownLoginDayReadsAsTheFirstAndATutorialShowsNoOffer) {
  EnterAt(*this, Utc(2026, 3, 5, 12, 0), [](StateStore& s) {
    s.SetInt("DailyRewardsDay", 42);
    s.SetInt("DailyRewardsCollected", 0);
  });
  quests->ShowDailyRewardsPanel();
  EXPECT_EQ(quests->DailyRewardBackgrounds[0]->color, quests->DailyRewardActiveColor);
  quests->CollectDailyRewards(0);
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  EXPECT_EQ(store->GetInt("DailyRewardsDay", 0), 1);

  store->SetInt("Training", 1);
  quests->ShowDailyRewardsPanel();
  EXPECT_FALSE(Active(quests->DailyRewardPanel));
}

TEST_F(Quests, TheWalletSaturatesAndRefusesWhatItCannotPay) {
  Enter([](StateStore& s) { s.SetInt("Gems", INT_MAX - 5); });
  quests->AddGems(100);
  EXPECT_EQ(store->GetInt("Gems", 0), INT_MAX);
  store->SetInt("Gems", 10);
  EXPECT_FALSE(quests->RemoveGems(15));
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  EXPECT_TRUE(Active(quests->NoGemsPanel));
  EXPECT_EQ(Plays("Sounds/error"), 1);
  EXPECT_TRUE(quests->RemoveGems(10));
  EXPECT_EQ(store->GetInt("Gems", -1), 0);
}

}  // namespace
