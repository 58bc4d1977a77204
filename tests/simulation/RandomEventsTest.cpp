/*
 * Drives the random events of the game through a loaded scene and checks what they do to the saved
 * state, the panels and the clock. Most tests hand RandomEvents::Roll a chosen roll with a crisis
 * stage and timer, so the event is picked by number, while others go through DailyUpdate or the
 * clock's day step. Effects are read back from the shared StateStore, and dilemmas are finished by
 * clicking an answer. Where an amount is random, the game's generator and a local twin get the
 * same seed, and the test must repeat the game's draws in the same order and ranges to predict the
 * result.
 */
#include <climits>

#include "platform/core/Random.h"
#include "rewards/DailyQuests.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/RandomEvents.h"
#include "store/CustomMath.h"

namespace {

// A company a year into the game with money, fans, a processor on sale in its first cell, an
// operating system on sale and a processor in development.
struct Events : MainSceneFixture {
  // Null until EnterWith has loaded the scene and looked the component up, so a test must call
  // EnterWith before anything that rolls or answers.
  RandomEvents* events = nullptr;
  static constexpr uint64_t kSeed = 42;

  // The state is written inside the Enter callback and the component is looked up afterwards. The
  // five frames that follow let the scene run a little before the test acts on it.
  void EnterWith(const std::function<void(StateStore&)>& prepare = {}) {
    Enter([&](StateStore& s) {
      s.SetLong("Balance", 100'000'000);
      s.SetLong("Fans", 500'000);
      s.SetInt("year", 2013);
      s.SetInt("month", 3);
      s.SetInt("CpuOfficeOpened", 1);
      s.SetInt("CpuCell0", 1);
      s.SetInt("CpuCellId0", 0);
      s.SetString("CpuName0", "Hiper One");
      // These starting values are awkward on purpose for the checks below: the copies are not a
      // whole hundred, so rounding shows, the popularity is 3 short of 100, and the project is 10
      // points short of its need.
      s.SetLong("CpuCopiesMade0", 1'234'567);
      s.SetInt("CpuPopularity0", 97);
      s.SetInt("CpuCurrentProjectNeededPoints", 1000);
      s.SetInt("CpuCurrentProjectGeneratedPoints", 990);
      s.SetString("CpuCurrentProjectName", "Hiper Two");
      // Runs last, so a test can override any default above, such as a Balance of 300,000 in place
      // of 100,000,000.
      if (prepare) prepare(s);
    });
    events = rt->FindObjectOfType<RandomEvents>();
    Frame(5);
  }
  // The generator as the game will draw from it next, and a copy that foretells those draws.
  cw::Random Foretell(uint64_t seed = kSeed) {
    // Seeding both with one value puts them in step. Call this right before the action under test,
    // because a draw made by the game in between would shift every later prediction.
    rt->random().Seed(seed);
    return cw::Random(seed);
  }
  // Both ends are included here, while the integer Range leaves out its upper end, hence the b +
  // 1: Draw(r, 30, 49) asks for Range(30, 50).
  static int Draw(cw::Random& r, int a, int b) { return r.Range(a, b + 1); }
  std::string EventText() const { return events->RandomEventText->text; }
  // An event that opens sets the timer to kQuietDays. Tests therefore put some small negative
  // number there first, and finding it unchanged shows that the roll brought nothing.
  bool EventOpened() const { return store->GetInt("RandomEventTimer", 0) == RandomEvents::kQuietDays; }
  // The frames after the click give the panel time to finish closing or to show its reply, so the
  // checks that follow see the settled state.
  void Answer(int id) {
    events->DilemmaButtonClick(id);
    Frame(70);
  }
};

TEST_F(Events, EachBandOfTheRollStartsItsEvent) {
  EnterWith();
  // Each case holds a roll and a test for the event it should start. The wider bands are entered
  // at their highest and lowest value, for example 9964 and 9940 for the defective batch, so a
  // limit moved by one fails here.
  struct Case {
    int o;
    std::function<bool(Events&)> happened;
  } cases[] = {
      {10000, [](Events& t) { return t.store->GetInt("CrysisStage", 0) == 1; }},
      {9995, [](Events& t) { return t.store->GetInt("CrysisStage", 0) == 1; }},
      {9994, [](Events& t) { return t.EventText().find(": demand is high") != std::string::npos && t.EventText().find("rise") != std::string::npos; }},
      {9985, [](Events& t) { return t.EventText().find("rise") != std::string::npos; }},
      {9984, [](Events& t) { return t.EventText().find("fall") != std::string::npos; }},
      {9975, [](Events& t) { return t.EventText().find("fall") != std::string::npos; }},
      {9974, [](Events& t) { return t.store->GetInt("CpuCurrentProjectGeneratedPoints", -1) == 0; }},
      {9973, [](Events& t) { return t.store->GetInt("CpuResearchPoints", -1) == 0 && t.store->GetInt("SpecialResearchPoints", -1) == 0; }},
      {9972, [](Events& t) { return t.EventText().starts_with("Unknown hackers broke into your servers. The attack cost"); }},
      {9971, [](Events& t) { return t.EventText().starts_with("Unknown hackers tried"); }},
      {9970, [](Events& t) { return t.EventText().starts_with("Unknown hackers tried"); }},
      {9969, [](Events& t) { return t.EventText().starts_with("A fire"); }},
      {9965, [](Events& t) { return t.EventText().starts_with("A fire"); }},
      {9964, [](Events& t) { return t.EventText().starts_with("Several batches of Hiper One"); }},
      {9940, [](Events& t) { return t.EventText().starts_with("Several batches of Hiper One"); }},
      {9939, [](Events& t) { return t.EventText().starts_with("A famous blogger"); }},
      {9920, [](Events& t) { return t.EventText().starts_with("A famous blogger"); }},
      {9919, [](Events& t) { return t.EventText().starts_with("Somehow we broke the law"); }},
      {9915, [](Events& t) { return t.EventText().starts_with("Somehow we broke the law"); }},
      {9914, [](Events& t) { return t.events->dilemmaId == 2; }},  // no operating system yet: the mail
      {9779, [](Events& t) { return !t.EventOpened(); }},
  };
  for (const auto& c : cases) {
    // Everything a case looks at is put back first. Without this, a text, a dilemma id or a zeroed
    // counter left by the previous roll could make the next case pass.
    store->SetInt("RandomEventTimer", -1);
    store->SetInt("CrysisStage", 0);
    store->SetInt("CpuResearchPoints", 50);
    store->SetInt("SpecialResearchPoints", 5);
    store->SetInt("CpuCurrentProjectGeneratedPoints", 990);
    events->RandomEventText->text.clear();
    events->dilemmaId = -1;
    // The two zeros are the crisis stage and timer, meaning no crisis and no cool-down, which the
    // boom at the top of the range needs in order to start.
    events->Roll(c.o, 0, 0);
    EXPECT_TRUE(c.happened(*this)) << c.o << ": " << EventText();
    // An event shows itself either on the event panel or as a dilemma, so both are closed before
    // the next roll.
    events->CloseRandomEvent();
    events->CloseDilemma();
  }
}

TEST_F(Events, TheBoomAndTheSlumpRunTheirDrawnLengthsThenCoolDown) {
  EnterWith();
  auto r = Foretell();
  events->Roll(10000, 0, 0);
  // The length is drawn before the factor, and swapping these two lines would break the
  // prediction. The factor is drawn in tenths and cast before the division, so a draw of 17 gives
  // 1.7 and not 1.
  const int boomDays = Draw(r, 30, 49);
  const float boom = static_cast<float>(Draw(r, 15, 20)) / 10;
  EXPECT_EQ(store->GetInt("CrysisTimer", 0), boomDays);
  EXPECT_FLOAT_EQ(store->GetFloat("CrysisMultiplier", 0), boom);
  EXPECT_GE(boom, 1.5f);
  EXPECT_EQ(EventText(), "An economic crisis has broken out. People are rushing to stock up on electronics");

  // With one day left, the next daily update ends the boom and moves straight on to the slump.
  store->SetInt("CrysisTimer", 1);
  r = Foretell(7);
  events->DailyUpdate();
  // The daily update takes this draw before those of the slump. Its value is not needed, but
  // skipping it would put the twin one draw behind.
  Draw(r, 0, 3999);
  EXPECT_EQ(store->GetInt("CrysisStage", 0), 2);
  EXPECT_EQ(store->GetInt("CrysisTimer", 0), Draw(r, 80, 149));
  // A draw of 2 or 3 gives a factor of 0.2 or 0.3, so the slump cuts sales far more than a low
  // demand event does.
  EXPECT_FLOAT_EQ(store->GetFloat("CrysisMultiplier", 0), static_cast<float>(Draw(r, 2, 3)) / 10);
  EXPECT_EQ(EventText(), "The electronics boom is over, and sales have dropped sharply");

  store->SetInt("CrysisTimer", 1);
  events->DailyUpdate();
  EXPECT_EQ(store->GetInt("CrysisStage", -1), 0);
  EXPECT_EQ(store->GetInt("CrysisTimer", 0), RandomEvents::kCoolDown);
  EXPECT_FLOAT_EQ(store->GetFloat("CrysisMultiplier", 0), 1);

  // Neither a slump nor the cool-down lets a boom start, even on the highest roll.
  for (auto [stage, timer] : {std::pair{2, 0}, {0, 5}}) {
    store->SetInt("RandomEventTimer", -3);
    events->Roll(10000, stage, timer);
    EXPECT_EQ(store->GetInt("CrysisStage", -1), 0);
    EXPECT_EQ(store->GetInt("RandomEventTimer", 0), -3);
  }
}

TEST_F(Events, OnlyTheFirstKindWhoseDemandEventEndsIsCountedThatDay) {
  // Both demand timers run out on the same day, and the crisis timer is there to show how far the
  // day's work gets.
  EnterWith([](StateStore& s) {
    s.SetInt("CpuDemandTimer", 1);
    s.SetFloat("CpuDemandMultiplier", 1.4f);
    s.SetInt("GpuDemandTimer", 1);
    s.SetFloat("GpuDemandMultiplier", 0.6f);
    s.SetInt("CrysisTimer", 20);
  });
  events->DailyUpdate();
  EXPECT_EQ(EventText(), "Processors: demand is back to normal");
  EXPECT_FLOAT_EQ(store->GetFloat("CpuDemandMultiplier", 0), 1);
  // Ending the processors' demand event finishes the day's work, so the graphics timer keeps its
  // last day and runs out on the next update.
  EXPECT_EQ(store->GetInt("GpuDemandTimer", 0), 1);
  EXPECT_EQ(store->GetInt("CrysisTimer", 0), 20);  // the day ended before the crisis
  events->DailyUpdate();
  EXPECT_FLOAT_EQ(store->GetFloat("GpuDemandMultiplier", 0), 1);
  EXPECT_EQ(store->GetInt("GpuDemandTimer", -1), 0);
}

TEST_F(Events, ADemandEventPicksAKindWithoutOneAndDrawsItsFactor) {
  EnterWith([](StateStore& s) {
    // Seven of the eight kinds already have a running demand event, which leaves only Laptop to be
    // picked.
    for (const char* k : {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS"}) s.SetInt(keys::OfKind(k, "DemandTimer"), 9);
  });
  auto r = Foretell();
  events->Roll(9980, 0, 0);
  Draw(r, 0, 0);  // the one kind left
  // The percentage moves in steps of 5, from 15 to 55: k = 4 gives a fall of 20% and a factor of
  // 0.8. It is drawn before the length of 50 to 499 days.
  const int k = Draw(r, 3, 11);
  EXPECT_EQ(store->GetInt("LaptopDemandTimer", 0), Draw(r, 50, 499));
  EXPECT_FLOAT_EQ(store->GetFloat("LaptopDemandMultiplier", 0), 1 - static_cast<float>(5 * k) / 100);
  EXPECT_EQ(EventText(), "Laptops: demand is low. Sales are expected to fall by " + std::to_string(5 * k) + "%");
  // With every kind busy the band brings nothing.
  events->CloseRandomEvent();
  // The roll above gave Laptop a timer as well, so no kind is free now. The next roll is from the
  // band for rising demand, to show that it obeys the same rule.
  store->SetInt("RandomEventTimer", -2);
  events->Roll(9990, 0, 0);
  EXPECT_EQ(store->GetInt("RandomEventTimer", 0), -2);
}

TEST_F(Events, AfterSixtyOneSilentDaysEveryRollComesFromTheTopBand) {
  // Every band from 9780 up opens something in this company.
  EnterWith([](StateStore& s) {
    s.SetInt("OSAmount", 1);
    s.SetInt("GpuOfficeOpened", 1);
    s.SetInt("OSCell0", 1);
    s.SetInt("OSCellId0", 0);
    // The fans' offer of help draws an office and needs an open one with a project, so each kind
    // gets both. Otherwise some forced rolls would open nothing and the count of 40 could not
    // hold.
    for (const char* k : keys::kKindWords) {
      s.SetInt(keys::Project(k, keys::ProjectField::NeededPoints), 1000);
      s.SetInt(keys::OfKind(k, "OfficeOpened"), 1);
    }
  });
  int opened[2] = {0, 0};
  for (int silent = 0; silent < 2; ++silent)
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      rt->random().Seed(seed);
      // The two starting values lie on either side of the limit: from -60 the coming day is the
      // sixty-first silent one and its roll is forced, from -59 it is still an ordinary roll.
      store->SetInt("RandomEventTimer", silent ? -60 : -59);
      // Events that come only once leave these marks behind. Clearing them, the demand timers, the
      // crisis and the spent money gives each seed the same chance of opening something.
      for (const char* k : {"MailOpened", "CryptoCurrencyCreated", "RatePanelShown", "SocialNetworksShown", "ResellPanelShown"}) store->SetInt(k, 0);
      for (const char* k : keys::kKindWords) store->SetInt(keys::OfKind(k, "DemandTimer"), 0);
      store->SetInt("CrysisStage", 0);
      store->SetInt("CrysisTimer", 0);
      store->SetLong("Balance", 100'000'000);
      events->DailyUpdate();
      opened[silent] += EventOpened();
      events->CloseRandomEvent();
      events->CloseDilemma();
    }
  EXPECT_EQ(opened[1], 40);
  // An ordinary day may still hit a high roll by chance, so this side has a loose upper bound and
  // not zero.
  EXPECT_LT(opened[0], 10);
}

TEST_F(Events, TheFineNeverTakesTheWholeBalanceAndSkipsAnEmptyOne) {
  EnterWith([](StateStore& s) { s.SetLong("Balance", 300'000); });
  events->Roll(9917, 0, 0);
  // The fine is held to the balance less one: 300,000 is cut to 299,999, so the company keeps 1.
  EXPECT_EQ(store->GetLong("Balance", 0), 1);
  EXPECT_EQ(EventText(), "Somehow we broke the law of one of the countries and had to pay a fine of 299,999$");
  events->CloseRandomEvent();
  // On the day of a bankruptcy there is nothing to fine: no payment, no text.
  for (int64_t balance : {int64_t{0}, int64_t{1}}) {
    store->SetLong("Balance", balance);
    store->SetInt("RandomEventTimer", -4);
    events->RandomEventText->text.clear();
    events->Roll(9915, 0, 0);
    EXPECT_EQ(store->GetLong("Balance", -1), balance);
    EXPECT_EQ(EventText(), "");
    EXPECT_EQ(store->GetInt("RandomEventTimer", 0), -4);
  }
}

TEST_F(Events, ProductEventsTakeCopiesOrAddPopularityWithinBounds) {
  EnterWith();
  auto r = Foretell();
  events->Roll(9950, 0, 0);
  Draw(r, 0, 0);  // the one processor cell
  const int v = Draw(r, 1, 6);
  // The copies are divided by 100 before the multiplication, which drops the odd 67. With v = 2
  // the batch takes 10%, and 12,345 * 90 leaves 1,111,050.
  EXPECT_EQ(store->GetLong("CpuCopiesMade0", 0), 12'345 * (100 - 5 * v));
  events->CloseRandomEvent();
  // Copies already sold are never taken back: at most the stock goes.
  store->SetLong("CpuCopiesSold0", store->GetLong("CpuCopiesMade0", 0) - 10);
  events->Roll(9950, 0, 0);
  EXPECT_EQ(store->GetLong("CpuCopiesMade0", 0), store->GetLong("CpuCopiesSold0", 0));
  events->CloseRandomEvent();
  events->Roll(9930, 0, 0);
  EXPECT_EQ(store->GetInt("CpuPopularity0", 0), 100);  // 97 plus at least 5, held at 100

  // A defective batch never hits an operating system; a blogger may film one.
  store->SetInt("CpuCell0", 0);
  store->SetInt("OSCell0", 1);
  store->SetInt("OSCellId0", 0);
  store->SetInt("OSPopularity0", 10);
  store->SetInt("RandomEventTimer", -1);
  events->Roll(9940, 0, 0);
  EXPECT_EQ(store->GetInt("RandomEventTimer", 0), -1);
  events->Roll(9920, 0, 0);
  EXPECT_GT(store->GetInt("OSPopularity0", 0), 10);
}

TEST_F(Events, NothingHappensInATutorialGame) {
  EnterWith([](StateStore& s) {
    s.SetInt("Training", 1);
    s.SetInt("CpuDemandTimer", 3);
    s.SetInt("CrysisTimer", 3);
  });
  events->DailyUpdate();
  events->OrganiseExhibition();
  Frame(70);
  EXPECT_EQ(store->GetInt("CpuDemandTimer", 0), 3);
  EXPECT_EQ(store->GetInt("CrysisTimer", 0), 3);
  // The fallback of 99 comes back because the key was never written: in a tutorial game the daily
  // update does not even count silent days.
  EXPECT_EQ(store->GetInt("RandomEventTimer", 99), 99);
  EXPECT_FALSE(Active("DilemmaPanel"));
}

TEST_F(Events, On14MayTheExhibitionReplacesTheDaysCountdowns) {
  EnterWith([](StateStore& s) { s.SetInt("CpuDemandTimer", 5); });
  // The date is set by hand and the clock makes the day step itself, so this also covers the path
  // from the clock to the exhibition.
  clock->day = 14;
  clock->month = 5;
  clock->DayStep(4);
  Frame(70);
  // The demand timer still has its 5 days, because the exhibition took the place of the daily
  // update. The step on the 15th at the end takes it to 4.
  EXPECT_EQ(store->GetInt("CpuDemandTimer", 0), 5);
  EXPECT_TRUE(Active("DilemmaPanel"));
  EXPECT_EQ(events->dilemmaId, 1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Active(("DilemmaButton" + std::to_string(i)).c_str())) << i;
  EXPECT_EQ(TextOf("DilemmaButton2/DilemmaButton2Text"), "Large stand - 25,000,000$ (+25000 fans)");

  // The large stand is out of reach: the dilemma stays; the middle one is paid.
  store->SetLong("Balance", 10'000'000);
  const int64_t fans = store->GetLong("Fans", 0);  // after the day's sales
  // The large stand costs 25,000,000 against a balance of 10,000,000. A refused answer must change
  // nothing and leave the panel open so another can be chosen.
  Answer(2);
  EXPECT_TRUE(Active("DilemmaPanel"));
  EXPECT_EQ(store->GetLong("Fans", 0), fans);
  Answer(1);
  EXPECT_EQ(store->GetLong("Balance", 0), 5'000'000);
  EXPECT_EQ(store->GetLong("Fans", 0), fans + 5'000);
  EXPECT_FALSE(Active("DilemmaPanel"));
  clock->day = 15;
  clock->DayStep(4);
  EXPECT_EQ(store->GetInt("CpuDemandTimer", 0), 4);
}

TEST_F(Events, TheVulnerabilityCostsMoneyOrFans) {
  EnterWith([](StateStore& s) {
    // Having an operating system turns this roll into the vulnerability; without one the same band
    // brings the strange mail.
    s.SetInt("OSAmount", 1);
    s.SetLong("Fans", 9'999);
  });
  auto r = Foretell();
  events->Roll(9912, 0, 0);
  // The compensation lies between 50,000 and 10,000,000, in steps of 50,000.
  const int money = 50'000 * Draw(r, 1, 200);
  EXPECT_EQ(events->dilemmaMoney, money);
  EXPECT_EQ(events->dilemmaFans, 0);  // fewer than 10,000 fans: none to lose
  EXPECT_EQ(TextOf("DilemmaButton1/DilemmaButton1Text"), "Don't compensate (-0 fans)");
  EXPECT_FALSE(Active("DilemmaButton2"));
  // One dollar short must be refused and the exact sum accepted, which leaves a balance of 0.
  store->SetLong("Balance", money - 1);
  Answer(0);
  EXPECT_TRUE(Active("DilemmaPanel"));
  store->SetLong("Balance", money);
  Answer(0);
  EXPECT_EQ(store->GetLong("Balance", -1), 0);
  EXPECT_FALSE(Active("DilemmaPanel"));

  store->SetLong("Fans", 1'000'000);
  events->Roll(9910, 0, 0);
  // The loss of fans is a hundredth of the money, rounded down to whole ten thousands by integer
  // division: 3,050,000 gives 30,500 and then 30,000. Sums under 1,000,000 cost no fans at all.
  EXPECT_EQ(events->dilemmaFans, events->dilemmaMoney / 100 / 10'000 * 10'000);
  Answer(1);
  EXPECT_EQ(store->GetLong("Fans", 0), 1'000'000 - events->dilemmaFans);
}

TEST_F(Events, TheStrangeMailPaysOnceWhenOpened) {
  EnterWith();
  events->Roll(9900, 0, 0);
  ASSERT_EQ(events->dilemmaId, 2);
  Answer(1);  // declined: it may come again
  EXPECT_EQ(store->GetInt("MailOpened", 0), 0);
  events->Roll(9900, 0, 0);
  ASSERT_EQ(events->dilemmaId, 2);
  Answer(0);
  Answer(0);  // its answer is on the panel: a second tap pays nothing
  // The mail adds 5,000,000 to the starting 100,000,000, and a second payment would show here as
  // 110,000,000.
  EXPECT_EQ(store->GetLong("Balance", 0), 105'000'000);
  EXPECT_EQ(store->GetInt("MailOpened", 0), 1);
  EXPECT_FALSE(Active("DilemmaButton0"));
  EXPECT_TRUE(Active("DilemmaCloseButton"));
  Click("DilemmaCloseButton");
  Frame(70);
  EXPECT_FALSE(Active("DilemmaPanel"));
  // A second later the answers are back for the next dilemma, and the close is gone.
  EXPECT_TRUE(events->DilemmaButtons[0]->activeSelf());
  EXPECT_FALSE(events->DilemmaCloseButton->activeSelf());
  // The id is cleared by hand so that a 2 found afterwards could only come from this roll.
  events->dilemmaId = -1;
  events->Roll(9900, 0, 0);  // opened once: the mail comes no more
  EXPECT_NE(events->dilemmaId, 2);
}

TEST_F(Events, TheFansHelpNeverPushesAProjectPastItsNeed) {
  EnterWith();
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    store->SetInt("CpuCurrentProjectGeneratedPoints", 990);
    events->dilemmaId = -1;
    // Tries one seed after another until the offer is for the processors. Any other office is
    // closed and its id cleared, which keeps the loop going. Each outer pass starts at its own
    // hundred, so the passes use different draws.
    for (uint64_t s = seed * 100; events->dilemmaId != 3; ++s) {
      rt->random().Seed(s);
      events->Roll(9875, 0, 0);  // the office is drawn: wait for the processors
      if (events->dilemmaId != 3) continue;
      if (events->dilemmaOffice != "Cpu") {
        events->CloseDilemma();
        events->dilemmaId = -1;
      }
    }
    EXPECT_EQ(TextOf("DilemmaText"), "Your fans have offered to help you develop Hiper Two. Accept?");
    Answer(0);
    const int generated = store->GetInt("CpuCurrentProjectGeneratedPoints", 0);
    // The help may fail, and then the points stay at 990. If it works they stop at 999, one below
    // the need of 1000, so the fans alone never complete the project.
    if (TextOf("DilemmaText").starts_with("Unfortunately")) EXPECT_EQ(generated, 990);
    else EXPECT_EQ(generated, 999);
    events->CloseDilemma();
  }
}

TEST_F(Events, TheFansHelpWithoutAProjectBringsNothing) {
  EnterWith([](StateStore& s) { s.SetInt("CpuCurrentProjectNeededPoints", 0); });
  events->Roll(9875, 0, 0);
  EXPECT_FALSE(EventOpened());
}

// A project left in a closed office (an older save could hold one) has nobody working on it, so
// the fans are never asked to help with it; the draw of the office still happens.
TEST_F(Events, TheFansHelpNeverPicksAProjectOfAClosedOffice) {
  EnterWith([](StateStore& s) {
    for (const char* k : {"Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"}) {
      s.SetInt(keys::Project(k, keys::ProjectField::NeededPoints), 500);
      s.SetString(keys::Project(k, keys::ProjectField::Name), "Stuck");
    }
  });
  int opened = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    rt->random().Seed(seed);
    events->dilemmaId = -1;
    events->Roll(9875, 0, 0);
    // When no offer opens, the drawn office must be something other than Cpu. That holds even
    // right after a seed that did open for Cpu, so an old office name must not linger.
    if (events->dilemmaId != 3) {
      EXPECT_NE(events->dilemmaOffice, "Cpu");
      continue;
    }
    EXPECT_EQ(events->dilemmaOffice, "Cpu");
    ++opened;
    events->CloseDilemma();
  }
  EXPECT_GT(opened, 0) << "the open processor office is still helped";
  // Fewer than 40 offers shows that closed offices still take part in the draw and use up the
  // roll. If they were left out beforehand, every seed would land on Cpu.
  EXPECT_LT(opened, 40);
}

TEST_F(Events, TheCryptocurrencyIsPaidForAndWinsOrLoses) {
  EnterWith([](StateStore& s) {
    s.SetInt("GpuOfficeOpened", 1);
    s.SetLong("Balance", 9'000'000);
  });
  events->Roll(9865, 0, 0);
  ASSERT_EQ(events->dilemmaId, 4);
  Answer(1);  // 10,000,000 it does not have
  EXPECT_TRUE(Active("DilemmaPanel"));
  EXPECT_EQ(store->GetInt("CryptoCurrencyCreated", 0), 0);
  store->SetLong("Balance", 10'000'000);
  // The outcome is drawn when the answer is given, not when the dilemma opens, so the generators
  // are put in step only here.
  auto r = Foretell();
  Answer(1);
  EXPECT_EQ(store->GetInt("CryptoCurrencyCreated", 0), 1);
  if (Draw(r, 0, 1) == 0) {
    const int64_t a = 5'000'000LL * Draw(r, 1, 5);
    const int k = Draw(r, 1, 7);
    // The stake used up the whole 10,000,000, so the balance is exactly the prize, between
    // 5,000,000 and 25,000,000.
    EXPECT_EQ(store->GetLong("Balance", 0), a);
    // The bonus is a multiple of 5%, from 1.05 to 1.35: k = 4 gives 1.2.
    EXPECT_FLOAT_EQ(store->GetFloat("GpuMult", 0), static_cast<float>(5 * k + 100) / 100);
  } else {
    EXPECT_EQ(store->GetLong("Balance", -1), 0);
    EXPECT_EQ(TextOf("DilemmaText"), "Unfortunately, the venture failed. We lost all the money we put in");
  }
}

TEST_F(Events, RatingAndTheChannelsOpenTheirLinksAndPayGemsOnce) {
  EnterWith();
  events->Roll(9825, 0, 0);
  ASSERT_EQ(events->dilemmaId, 5);
  // The mark is set as soon as the question appears, before any answer, so declining would use it
  // up too.
  EXPECT_EQ(store->GetInt("RatePanelShown", 0), 1);
  Answer(0);
  ASSERT_EQ(ts.urls->opened.size(), 1u);
  EXPECT_EQ(ts.urls->opened[0], "https://chipwright.example/store/" + rt->services().app.identifier);
  EXPECT_EQ(TextOf("DilemmaText"), "Thank you!");
  events->CloseDilemma();

  auto* quests = rt->FindObjectOfType<DailyQuests>();
  const int gems = store->GetInt("Gems", 0);
  events->Roll(9795, 0, 0);
  ASSERT_EQ(events->dilemmaId, 6);
  EXPECT_TRUE(Active("DilemmaButton3"));
  Answer(0);
  Answer(2);
  EXPECT_EQ(ts.urls->opened.size(), 3u);
  EXPECT_EQ(ts.urls->opened[1], "https://chipwright.example/videos");
  EXPECT_EQ(ts.urls->opened[2], "https://chipwright.example/chat");
  // Two channels were opened but the 15 gems came once. The count of 3 opened links above includes
  // the one from the rating.
  EXPECT_EQ(store->GetInt("Gems", 0), gems + 15);
  EXPECT_EQ(TextOf("DilemmaText"), "Thank you! You received 15 gems");
  // After the reward the panel stays open for the other channels, and its last button turns into
  // the way out.
  EXPECT_EQ(TextOf("DilemmaButton3/DilemmaButton3Text"), "Close");
  EXPECT_TRUE(Active("DilemmaPanel"));
  Answer(3);
  EXPECT_FALSE(Active("DilemmaPanel"));
  (void)quests;
}

TEST_F(Events, ResaleIsFinedOrPaysTenPercentMore) {
  EnterWith([](StateStore& s) { s.SetLong("Balance", 0); });
  bool caught = false, paid = false;
  // Seeds are tried until both outcomes have been seen. The mark, the fans and the multiplier are
  // put back each time, so the offer can open again and the sums start from the same numbers.
  for (uint64_t seed = 1; seed <= 8 && !(caught && paid); ++seed) {
    store->SetInt("ResellPanelShown", 0);
    store->SetLong("Fans", 500'000);
    store->DeleteKey("ResellMult");
    events->Roll(9785, 0, 0);
    ASSERT_EQ(events->dilemmaId, 7);
    EXPECT_EQ(store->GetInt("ResellPanelShown", 0), 1);
    auto r = Foretell(seed);
    Answer(0);
    if (Draw(r, 0, 1) == 0) {
      caught = true;
      // The share is a fraction from 0.2 to 0.5, so it uses the float form of Range and not Draw.
      // The loss is cut to whole thousands: a share of 0.2537 is 126,850 fans, and 126,000 are
      // lost.
      const int64_t lost = static_cast<int64_t>(r.Range(0.2f, 0.5f) * 500'000.0f) / 1000 * 1000;
      EXPECT_EQ(store->GetLong("Fans", 0), 500'000 - lost);
      EXPECT_EQ(store->GetLong("Balance", -1), 0);  // a fine of -1 would have credited a dollar
      EXPECT_EQ(TextOf("DilemmaText"), "Our scheme was uncovered. We have to pay a fine of 0$. We also lost " +
                                           CustomMath::FormatInt(lost) + " of our fans");
    } else {
      paid = true;
      EXPECT_FLOAT_EQ(store->GetFloat("ResellMult", 0), 1.1f);
    }
    events->CloseDilemma();
  }
  EXPECT_TRUE(caught && paid);
}

TEST_F(Events, ThePanelsPauseTheClockAndTheirCloseReleasesIt) {
  EnterWith();
  // The clock is set running first, so that the 0 seen while a panel is open is the panel's doing
  // and there is a speed to come back to.
  clock->TimeScaleButton(2);
  events->Roll(9966, 0, 0);
  Frame(70);
  EXPECT_TRUE(Active("RandomEventPanel"));
  EXPECT_EQ(clock->TactSpeed, 0);
  Click("RandomEventCloseButton");
  Frame(70);
  EXPECT_FALSE(Active("RandomEventPanel"));
  EXPECT_EQ(clock->TactSpeed, 1);

  events->OrganiseExhibition();
  Frame(70);
  EXPECT_EQ(clock->TactSpeed, 0);
  // The exhibition's last answer closes the panel directly, with no close button involved, and has
  // to release the clock just the same.
  Answer(3);
  EXPECT_FALSE(Active("DilemmaPanel"));
  EXPECT_EQ(clock->TactSpeed, 1);
}

}  // namespace
