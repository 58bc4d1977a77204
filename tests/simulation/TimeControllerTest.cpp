/*
 * Checks the game clock by driving the loaded game scene in two ways: running frames, so the
 * countdown and the end-of-frame waits play out, or calling DayStep with a step number to get that
 * part of a day at once. A test first seeds the store through Enter, which builds the scene, then
 * reads results back from the store, the labels or the clock. Since one step can run alone, a date
 * moves only where step 1 runs. The last test needs no scene and checks the text helpers.
 */
#include <climits>
#include <string>
#include <vector>

#include "market/News.h"
#include "shell/VirtualHelper.h"
#include "simulation/DayRoutine.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/TextFormat.h"

namespace {

using Clock = MainSceneFixture;

TEST_F(Clock, StartsPausedOnTheStoredDate) {
  Enter([](StateStore& s) {
    s.SetInt("day", 28);
    s.SetInt("month", 2);
    s.SetInt("year", 2013);
  });
  EXPECT_EQ(clock->TactSpeed, 0);
  EXPECT_TRUE(clock->InPause);
  EXPECT_EQ(TextOf("DateText"), "28.02.2013");
  EXPECT_EQ(TextOf("CopiesDateText"), "28.02.2013");
  // 300 frames are five seconds at 60 frames a second, longer than two days at normal speed, so a
  // running clock would have counted days by now.
  Frame(300);
  EXPECT_EQ(clock->totalDays, 0);
  // The pause button is lit, the others dimmed.
  EXPECT_EQ(clock->TactSpeedButtons[0]->color.a, 1.0f);
  EXPECT_EQ(clock->TactSpeedButtons[1]->color.a, 0.2f);
  Click("NormalSpeedButton");
  RunDays(1);
  EXPECT_EQ(TextOf("DateText"), "01.03.2013");
  EXPECT_EQ(store->GetInt("month", 0), 3);
}

// The day routine: step 1 when the countdown runs out, every later step after an end-of-frame
// wait, so steps 1 and 2 share the frame and steps 3 to 6 come on the four frames after it.
TEST_F(Clock, ADaysStepsFollowFrameByFrameAndAPanelDoesNotStopThem) {
  Enter();
  std::vector<std::pair<int, long long>> steps;
  clock->DayStepDone.AddListener([&](int step) {
    steps.push_back({step, rt->time().frameCount});
    // The hold is taken in the middle of the routine: steps 5 and 6 must still come, because a
    // pause stops the countdown to the next day and not a day already begun.
    if (step == 4) clock->HoldPause("Event");  // an event panel opened by the day's roll
  });
  Click("FastSpeedButton");
  // A fast day lasts one second, about 60 frames, so 200 is just a ceiling that ends the loop if
  // the clock never fires. The loop leaves after the whole frame has run, which is why two steps
  // are recorded and not one.
  for (int i = 0; i < 200 && steps.empty(); ++i) Frame();
  ASSERT_EQ(steps.size(), 2u);
  Frame(10);
  ASSERT_EQ(steps.size(), 6u);
  const long long first = steps[0].second;
  const long long expected[6] = {first, first, first + 1, first + 2, first + 3, first + 4};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(steps[static_cast<size_t>(i)].first, i + 1);
    EXPECT_EQ(steps[static_cast<size_t>(i)].second, expected[i]) << "step " << i + 1;
  }
  // The panel paused the clock: no next day.
  EXPECT_EQ(clock->TactSpeed, 0);
  // 200 frames would be three more days at fast speed, so a count still at 1 shows that the hold
  // lasts.
  Frame(200);
  EXPECT_EQ(clock->totalDays, 1);
  clock->ReleasePause("Event");
  // TactSpeed is the length of a day in seconds, so the fast button gives 1 and the normal one 2;
  // 0 means stopped.
  EXPECT_EQ(clock->TactSpeed, 1);
}

TEST_F(Clock, ADayLastsItsSpeedInSeconds) {
  Enter();
  Click("NormalSpeedButton");
  // 119 frames make 1.98 s, just short of the two-second day; the three further frames reach 2.03
  // s and cover the frame that notices it.
  Frame(119);  // 2 s at 60 frames a second, plus the frame that finds the day spent
  EXPECT_EQ(clock->totalDays, 0);
  Frame(3);
  EXPECT_EQ(clock->totalDays, 1);
}

// Each step is a hold ("+name"), a release ("-name"), a notice ("!") or a speed button ("0".."2");
// the speed is read after the last step.
TEST_F(Clock, PanelsHoldThePauseByNameAndTheLastReleaseResumes) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    // The absent key is a case of its own: the clock must then resume, as it does with 1, while a
    // stored 0 keeps it stopped.
    int autoResuming;  // -1: absent
    int training;
    float expectedSpeed;
  } cases[] = {
      {"one panel, normal", {"1", "+A", "-A"}, -1, 0, 2},
      {"one panel, fast", {"2", "+A", "-A"}, 1, 0, 1},
      {"paused by the player stays paused", {"0", "+A", "-A"}, 1, 0, 0},
      {"the first of two to close resumes nothing", {"1", "+A", "+B", "-A"}, 1, 0, 0},
      {"the last of two resumes the speed before the first", {"2", "+A", "+B", "-A", "-B"}, 1, 0, 1},
      {"a name holds once", {"1", "+A", "+A", "-A"}, 1, 0, 2},
      {"a release of what holds nothing resumes nothing", {"1", "+A", "-B"}, 1, 0, 0},
      {"without a hold a release changes nothing", {"0", "-A"}, 1, 0, 0},
      {"the player's speed under an open panel is the one resumed", {"2", "+A", "1", "+B", "-B", "-A"}, 1, 0, 2},
      {"a notice under a panel keeps it stopped", {"1", "+A", "!", "-A"}, 1, 0, 0},
      {"auto-resume off", {"1", "+A", "-A"}, 0, 0, 0},
      {"tutorial game", {"2", "+A", "-A"}, 1, 1, 0},
  };
  // All cases share this one scene, so each must end with no holds and the clock stopped, or it
  // would change the next case's result.
  Enter();
  for (auto& c : cases) {
    if (c.autoResuming < 0) store->DeleteKey("AutoResuming");
    else store->SetInt("AutoResuming", c.autoResuming);
    store->SetInt("Training", c.training);
    for (const std::string& step : c.steps) {
      // For a one-character step such as "1" this is an empty string, not an error, since substr
      // accepts a start equal to the length.
      const std::string who = step.substr(1);
      if (step[0] == '+') clock->HoldPause(who);
      else if (step[0] == '-') clock->ReleasePause(who);
      else if (step[0] == '!') clock->StopForNotice();
      else clock->TimeScaleButton(step[0] - '0');
      if (step[0] == '+' || step[0] == '!') {
        EXPECT_EQ(clock->TactSpeed, 0) << c.name << " after " << step;
      }
    }
    // For the steps 2, +A, 1, +B, -B, -A the result is 2: the normal speed chosen under panel A
    // replaces the fast one remembered when A opened, and releasing B resumes nothing while A
    // still holds.
    EXPECT_EQ(clock->TactSpeed, c.expectedSpeed) << c.name;
    // Some cases end with a panel still open. The names are taken as a list of their own because
    // releasing changes the holders, and the stop comes after the releases because the last of
    // them may start the clock again.
    const std::vector<std::string> held = clock->PauseHolders();
    for (const std::string& who : held) clock->ReleasePause(who);
    clock->TimeScaleButton(0);
  }
}

TEST_F(Clock, AWholeYearHasItsMonthEndsAndOneYearEnd) {
  Enter();
  std::vector<std::string> monthEnds;
  int lastStats = 0;
  for (int i = 0; i < 365; ++i) {
    // Read before the step, because step 1 moves the date on: a month end found afterwards belongs
    // to the day that has just finished.
    const std::string before = TextOf("DateText");
    clock->DayStep(1);
    if (store->GetInt("MonthsStats", 0) != lastStats) {
      lastStats = store->GetInt("MonthsStats", 0);
      monthEnds.push_back(before);
    }
  }
  // The game's calendar has no leap day: February 2012 ends on the 28th, so 365 steps lead from 1
  // January 2012 to 1 January 2013.
  const std::vector<std::string> expected{"31.01.2012", "28.02.2012", "31.03.2012", "30.04.2012", "31.05.2012", "30.06.2012",
                                          "31.07.2012", "31.08.2012", "30.09.2012", "31.10.2012", "30.11.2012", "31.12.2012"};
  EXPECT_EQ(monthEnds, expected);
  EXPECT_EQ(TextOf("DateText"), "01.01.2013");
  EXPECT_EQ(store->GetInt("TotalDays", 0), 365);
  EXPECT_EQ(store->GetInt("YearsStats", 0), 1);  // one year end
  EXPECT_EQ(clock->TactSpeed, 0);  // the year-end summary paused the game
}

// Months above 12 count as December and those below 1 as January. So 31 in month 13 rolls into the
// next year, 31 in month 0 goes to 1 February, and day 5 in month -7 just becomes 6 January.
TEST_F(Clock, AStoredMonthOutsideTheCalendarIsClamped) {
  struct Case {
    int month;
    int day;
    const char* next;
  } cases[] = {{13, 31, "01.01.2031"}, {0, 31, "01.02.2030"}, {-7, 5, "06.01.2030"}, {12, 31, "01.01.2031"}};
  for (auto& c : cases) {
    Enter([&](StateStore& s) {
      s.SetInt("month", c.month);
      s.SetInt("day", c.day);
      s.SetInt("year", 2030);
    });
    clock->DayStep(1);
    EXPECT_EQ(TextOf("DateText"), c.next) << "month " << c.month;
  }
}

TEST_F(Clock, TheTimelinePublishesOneEntryADayOnceItsDateHasCome) {
  // Day numbers: 1 January 2012 is day 1, and the day that shows date d has TotalDays d - 1.
  Enter([](StateStore& s) {
    // Two entries share day 3, so the second has to wait for day 4; the third comes out on its own
    // day 5. The last date lies beyond the loop and must stay unpublished.
    const int dates[] = {3, 3, 5, 999};
    const int types[] = {0, 20, 12, 1};
    for (int i = 0; i < 4; ++i) {
      s.SetInt(keys::Entry("ScriptDate", i), dates[i]);
      s.SetInt(keys::Entry("Type", i), types[i]);
    }
    s.SetInt("TimeNewProductionCost0", 140);
    s.SetInt("TimeNewCompany0", 4);
    s.SetInt("TimeNewValue1", 67);
    s.SetInt("TimeNewMin2", 100);
    s.SetInt("TimeNewMax2", 300);
    s.SetInt("Notifications3", 1);
  });
  std::vector<int> publishedOn;  // day number on which each entry came out
  // Starts at 2 because the first step already leads from day 1 to day 2.
  for (int d = 2; d <= 8; ++d) {
    const int before = store->GetInt("TimeNewId", 0);
    clock->DayStep(1);
    // TimeNewId is the index of the next entry to publish, so a change during the step means that
    // something came out that day.
    if (store->GetInt("TimeNewId", 0) != before) publishedOn.push_back(d);
  }
  EXPECT_EQ(publishedOn, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(store->GetInt("CpuProductionCost", 0), 140);
  // Entry 0 names company 4, whose news list now has one item, and the item's slot 0 holds the
  // entry's index 0. The default of -1 below tells that stored 0 from a missing key.
  EXPECT_EQ(store->GetInt("CpuCompanyComponents4", 0), 1);
  EXPECT_EQ(store->GetInt("CpuCompany4NewId0", -1), 0);
  EXPECT_EQ(store->GetInt("PensionAge", 0), 67);
  EXPECT_EQ(store->GetInt("MotherboardTrendingPriceMin", 0), 100);
  EXPECT_EQ(store->GetInt("MotherboardTrendingPriceMax", 0), 300);
  EXPECT_EQ(store->GetInt("UnreadNews", 0), 3);
  EXPECT_EQ(store->GetInt("MaxNew", 0), 3);
  EXPECT_EQ(TextOf("UnreadNewsText"), "3");
  EXPECT_TRUE(Active("NewsPing"));
}

TEST_F(Clock, AfterTheLastEntryNothingMoreIsPublished) {
  Enter([](StateStore& s) {
    s.SetInt("TimeNewId", 2);
    s.SetInt("TimeNewScriptDate1", 1);
  });
  // With index 2 past the last dated entry, the next date becomes a number too high for the ten
  // steps below to reach.
  EXPECT_EQ(clock->nextNewDate, 999999);
  for (int i = 0; i < 10; ++i) clock->DayStep(1);
  EXPECT_EQ(store->GetInt("TimeNewId", 0), 2);
  EXPECT_EQ(store->GetInt("UnreadNews", 0), 0);
}

TEST_F(Clock, RivalBudgetsDriftInTheirBandAndSaturate) {
  Enter();
  struct Case {
    // The band depends on the budget: up to 10000 it reaches 1.05, above that 1.03. The pair 10000
    // and 10001 pins the border, with tops of 10500 and 10301.
    int budget;
    float low, high;
  } cases[] = {{10000, 0.975f, 1.05f}, {10001, 0.98f, 1.03f}, {500, 0.975f, 1.05f}};
  store->SetInt("CompaniesAmount", 1);
  for (auto& c : cases) {
    bool aboveNarrowBand = false;
    for (int i = 0; i < 200; ++i) {
      // Set back before each draw, so that one day's change is measured and not the sum of many.
      store->SetInt("CompanyBudjet0", c.budget);
      clock->UpdateCompanyBudjets();
      const int b = store->GetInt("CompanyBudjet0", 0);
      EXPECT_GE(b, static_cast<int>(c.low * static_cast<float>(c.budget))) << c.budget;
      EXPECT_LE(b, static_cast<int>(c.high * static_cast<float>(c.budget))) << c.budget;
      aboveNarrowBand = aboveNarrowBand || b > static_cast<int>(1.03f * static_cast<float>(c.budget));
    }
    // Staying inside the limits is not enough, as a narrow draw would pass for the wide band too.
    // Among 200 draws a wide one must go above 1.03 at least once, for 10000 above 10300, and a
    // narrow one never.
    EXPECT_EQ(aboveNarrowBand, c.high > 1.04f) << c.budget;
  }
  int saturated = 0;
  for (int i = 0; i < 50; ++i) {
    store->SetInt("CompanyBudjet0", INT_MAX);
    clock->UpdateCompanyBudjets();
    const int b = store->GetInt("CompanyBudjet0", 0);
    // A factor above 1 takes this budget past the int range. It must stop at INT_MAX, as a wrapped
    // value would be negative; the lowest factor, 0.98, still leaves about 2.1 billion.
    EXPECT_GT(b, 2'000'000'000);
    saturated += b == INT_MAX;
  }
  EXPECT_GT(saturated, 0);
}

TEST_F(Clock, AutosaveCountsDownInGameDays) {
  Enter([](StateStore& s) {
    s.SetInt("AutosaveInterval", 3);
    s.SetInt("day", 5);
    s.SetInt("month", 3);
    s.SetInt("year", 2015);
  });
  store->SetLong("Balance", 1234567);
  std::vector<int> timers, autosaves;
  for (int i = 0; i < 7; ++i) {
    // Step 6 alone does the autosave countdown and leaves the date as it is, so the slot line
    // below still shows 5 March after three rounds.
    clock->DayStep(6);
    timers.push_back(store->GetInt("AutosaveTimer", -1));
    autosaves.push_back(ts.data->Exists("/autosave.txt") ? 1 : 0);
  }
  // From 3 the timer goes to 2 and 1; the third round would reach 0, so it saves and starts again
  // at 3.
  EXPECT_EQ(timers, (std::vector<int>{2, 1, 3, 2, 1, 3, 2}));
  // The third day writes the autosave copy and its slot line.
  EXPECT_EQ(autosaves, (std::vector<int>{0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(ts.data->Read("/autosave.txt"), ts.data->Read("/save.txt"));
  EXPECT_EQ(ts.prefs->GetInt("AutosaveCreated", 0), 1);
  EXPECT_EQ(ts.prefs->GetString("AutosaveDate", ""), "05.03.2015");
  EXPECT_EQ(ts.prefs->GetString("AutosaveBalance", ""), "1,234,567$");
  Enter([](StateStore& s) {  // the scene now loads the save written above
    s.SetInt("AutosaveInterval", 0);
    // The reloaded save carries a timer, so it is removed here: reading -1 after the step then
    // proves that an interval of 0 never starts the countdown.
    s.DeleteKey("AutosaveTimer");
  });
  clock->DayStep(6);
  EXPECT_EQ(store->GetInt("AutosaveTimer", -1), -1);
}

TEST_F(Clock, DaysPlayedCountOnlyOnlineAndTheAssistantOnlyWhenOn) {
  Enter([](StateStore& s) { s.SetBool("Helper", true); });
  auto* helper = rt->FindObjectOfType<VirtualHelper>();
  // Step 1 counts the day played and step 4 runs the assistant's check, so each count can be
  // tested apart from the other.
  clock->DayStep(1);
  clock->DayStep(4);
  ts.net->online = false;
  clock->DayStep(1);
  EXPECT_EQ(store->GetInt("DailyDaysPlayed", 0), 1);
  EXPECT_EQ(helper->dailyChecks, 1);
  helper->EnableHelper(false);
  clock->DayStep(4);
  EXPECT_EQ(helper->dailyChecks, 1);
  // The default is true, so false can only come from a value that EnableHelper stored.
  EXPECT_FALSE(store->GetBool("Helper", true));
}

// A component with no behaviour of its own, so that a day part can have an owner other than the
// clock.
struct Probe : cw::Component {
  CW_COMPONENT(Probe)
};

// The subsystems' parts of the day run in their declared order, each at its step and on the days
// it is due; a part whose component is gone is skipped.
TEST_F(Clock, TheDaysPartsRunInTheirOrderOnTheDaysTheyAreDue) {
  using P = sim::DayPart;
  // The values are those before step 1, which moves the date on first: 13 May becomes the
  // exhibition's 14 May, and TotalDays 5 becomes 6, the seventh day, when Popularity is due.
  // Quests is missing from the offline case.
  struct Case {
    const char* what;
    int day, month, totalDays;
    bool online;
    std::vector<P> parts;
  } cases[] = {
      {"a month end online, a seventh day", 31, 1, 5, true,
       {P::Quests, P::MonthEnd, P::Development, P::Research, P::Assistant, P::Tutorial, P::Popularity, P::Finances, P::Events,
        P::Offices}},
      {"an ordinary day offline", 2, 2, 0, false,
       {P::Development, P::Research, P::Assistant, P::Tutorial, P::Finances, P::Events, P::Offices}},
      {"the exhibition in place of the events", 13, 5, 0, true,
       {P::Quests, P::Development, P::Research, P::Assistant, P::Tutorial, P::Finances, P::Exhibition, P::Offices}},
  };
  for (const Case& c : cases) {
    Enter([&](StateStore& s) {
      s.SetInt("day", c.day);
      s.SetInt("month", c.month);
      s.SetInt("TotalDays", c.totalDays);
    });
    ts.net->online = c.online;
    std::vector<P> ran;
    for (size_t i = 0; i < sim::kDayParts; ++i) {
      const auto part = static_cast<P>(i);
      clock->OnDay(part, *clock, [&ran, part] { ran.push_back(part); });
    }
    for (int step = 1; step <= 6; ++step) clock->DayStep(step);
    EXPECT_EQ(ran, c.parts) << c.what;
  }
  auto* owner = rt->scene()->CreateObject("Probe")->AddComponent<Probe>();
  int ran = 0;
  clock->OnDay(P::Offices, *owner, [&ran] { ++ran; });
  clock->DayStep(5);
  rt->DestroyImmediate(owner->gameObject());
  clock->DayStep(5);
  EXPECT_EQ(ran, 1);
}

TEST(TextFormat, DatesAndTolerantPlaceholders) {
  EXPECT_EQ(textfmt::Date(1, 2, 2012), "01.02.2012");
  EXPECT_EQ(textfmt::Date(31, 12, 12345), "31.12.12345");
  // A placeholder whose index has no argument stays in the text as written, here {2} with two
  // arguments.
  EXPECT_EQ(textfmt::Composite("{0} и {1}, {2}", {"а", "б"}), "а и б, {2}");
  // Arguments may be used in any order, and braces without a number, or never closed, pass through
  // unchanged.
  EXPECT_EQ(textfmt::Composite("{1}{0}{x}{}{", {"a", "b"}), "ba{x}{}{");
}

}  // namespace
