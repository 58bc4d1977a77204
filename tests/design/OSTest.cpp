// The operating-system designer: pending steps priced in money and research points and checked
// for the whole pending design, the price field, the design committed by Create, and its release.
#include <numeric>

#include "design/OS.h"
#include "design/ReleaseFixture.h"
#include "store/CustomMath.h"

namespace {

// Adds to ReleaseFixture an operating-system designer that is already open. `os` is null until
// EnterOS has run, so each test calls that first. The store holds a parameter's level from 0 to 35
// and the screen shows it one higher: stored 3 reads "Level 4", and 35 reads "Maximum". In
// `Panels`, index 0 holds the parameters, 1 the price and name, and 2 the notice shown while a
// system is being developed.
struct OSDesigner : ReleaseFixture {
  OS* os = nullptr;
  // An open office with money and points to spare unless the test says otherwise.
  void EnterOS(const std::function<void(StateStore&)>& prepare = {}) {
    EnterGame([&](StateStore& s) {
      s.SetLong("Balance", 2'000'000'000);
      s.SetInt("OSOfficeOpened", 1);
      s.SetInt("OSResearchPoints", 10'000);
      // Runs after the defaults above, so a test can override any of them, such as a smaller
      // balance or a closed office.
      if (prepare) prepare(s);
    });
    os = rt->FindObjectOfType<OS>();
    ASSERT_NE(os, nullptr);
    OpenApp(19);
  }
  // Presses the button once per step, so every step goes through the check against the pending
  // total and may be refused on its own.
  void Raise(int id, int times) {
    for (int i = 0; i < times; ++i) os->UpgradeClick(id);
  }
  // Continue, name it and create it.
  void Create(const std::string& name, const std::string& price = "") {
    // Continue comes first because it fills the price field with the recommended price. A price
    // given by the test has to be typed after that, and an empty `price` leaves the recommendation
    // standing.
    os->ContinueClick();
    Frame(60);
    if (!price.empty()) os->OSPriceInput->SetText(price);
    os->OSNameInput->SetText(name);
    os->CreateClick();
  }
};

// Pins the tables the other tests calculate with. Leaving level L costs L + 1 million, so a whole
// run from 0 to 35 sums 1 to 35 and gives 630 million. Research points go 5, 15, 25 and so on up
// to 345, which gives 6,125. The last two checks are the smallest and the largest system, with all
// ten parameters at one level.
TEST(OSTables, PointValuesAreTruncatedInSinglePrecisionAndOneParameterCostsItsWholeRun) {
  const int first[] = {5, 26, 47, 68, 90};
  for (int L = 0; L < 5; ++L) EXPECT_EQ(OS::OSPointValues(L), first[L]) << L;
  EXPECT_EQ(OS::OSPointValues(34), 729);
  EXPECT_EQ(OS::OSPointValues(35), 750);
  int64_t money = 0;
  int points = 0;
  for (int L = 0; L < OS::kSteps; ++L) money += OS::UpgradePrices(L), points += OS::ResearchPrices(L);
  EXPECT_EQ(money, 630'000'000);
  EXPECT_EQ(points, 6'125);
  EXPECT_EQ(10 * OS::OSPointValues(0), 50);
  EXPECT_EQ(10 * OS::OSPointValues(35), 7'500);
}

// The cases share one design and nothing is cancelled between them, so the totals run on: money 6,
// 41, then 64 million; research points 45, 390, then 610; added points 63, 84, then 126. The added
// points are the difference of two table values, for example 68 - 5 = 63 for the first case.
TEST_F(OSDesigner, EachStepIsPricedByTheLevelItLeavesAndAddsUpInThePendingTotals) {
  struct Case {
    int id, from, steps;
    int64_t money;
    int points, added;
    const char *level, *nextPrice, *nextPoints;
  } cases[] = {
      {0, 0, 3, 6'000'000, 45, 63, "Level 4", "4,000,000$", "35"},
      {5, 34, 1, 35'000'000, 345, 21, "Maximum", "", "-"},  // the misspelt stem
      {9, 10, 2, 23'000'000, 220, 42, "Level 13", "13,000,000$", "125"},
  };
  // The starting levels are stored while the game is being set up, so the pending steps count from
  // them: parameter 9 starts at 10, and two steps cost 11 + 12 = 23 million.
  EnterOS([&](StateStore& s) {
    for (const Case& c : cases) s.SetInt(keys::Tech(OS::keys[static_cast<size_t>(c.id)], "Level"), c.from);
  });
  int64_t money = 0;
  int points = 0, added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto i = static_cast<size_t>(c.id);
    const int clicks = Sounds("Sounds/click");
    Raise(c.id, c.steps);
    money += c.money, points += c.points, added += c.added;
    EXPECT_EQ(Sounds("Sounds/click") - clicks, c.steps);
    EXPECT_EQ(os->price, money);
    EXPECT_EQ(os->researchPoints, points);
    EXPECT_EQ(os->AddOSPoints, added);
    EXPECT_EQ(os->upgrades[i], c.steps);
    EXPECT_EQ(os->LevelTexts[i]->text, c.level);
    EXPECT_EQ(os->PriceTexts[i]->text, c.nextPrice);
    EXPECT_EQ(os->ResearchPriceTexts[i]->text, c.nextPoints);
    EXPECT_EQ(os->UpgradePingTexts[i]->text, std::to_string(c.steps));
    EXPECT_TRUE(os->UpgradePings[i]->activeSelf());
    EXPECT_EQ(os->BalanceRemoveText->text, "-" + CustomMath::Money(money));
    EXPECT_EQ(os->ResearchPointsRemoveText->text, "-" + std::to_string(points));
    EXPECT_EQ(os->OSPointsAddText->text, "+" + std::to_string(added));
  }
  EXPECT_EQ(store->GetLong("Balance", 0), 2'000'000'000) << "nothing is paid before Create";
  EXPECT_EQ(store->GetInt("OSResearchPoints", 0), 10'000);
}

// Three steps of one parameter cost 6,000,000 and 45 points; the fourth would need 4,000,000 and
// 35 more: the step alone is affordable, the pending total with it is not.
TEST_F(OSDesigner, ARaiseIsRefusedWhenThePendingTotalWouldExceedTheMoneyOrThePoints) {
  // One dollar short of the 10,000,000 that four steps cost, yet enough for the three queued next.
  EnterOS([](StateStore& s) { s.SetLong("Balance", 9'999'999); });
  Raise(0, 3);
  struct Case {
    const char* what;
    int64_t balance;
    int points;
    bool taken;
  } cases[] = {{"money", 9'999'999, 1'000, false}, {"points", 100'000'000, 79, false}, {"both enough", 10'000'000, 80, true}};
  // The accepted case has to come last: a refusal leaves three steps pending for the next case,
  // while an accepted raise makes them four. Each refusal lacks exactly one unit, 9,999,999 of
  // 10,000,000 or 79 of 80, and the last case shows that an exact match is enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->SetLong("Balance", c.balance);
    store->SetInt("OSResearchPoints", c.points);
    const int errors = Sounds("Sounds/error");
    os->UpgradeClick(0);
    EXPECT_EQ(Sounds("Sounds/error") - errors, c.taken ? 0 : 1);
    EXPECT_EQ(os->upgrades[0], c.taken ? 4 : 3);
    EXPECT_EQ(os->price, c.taken ? 10'000'000 : 6'000'000);
    EXPECT_EQ(os->researchPoints, c.taken ? 80 : 45);
  }
}

// A stored level of 35 has no next step, so the click only sounds the error, although money and
// points would be plentiful. The design still counts the full 750 for this parameter and 5 for
// each of the nine others, 795 in all.
TEST_F(OSDesigner, AParameterAtTheTopShowsTheMaximumAndTakesNoMoreSteps) {
  EnterOS([](StateStore& s) { s.SetInt("OSSecurityLevel", 35); });
  EXPECT_EQ(os->LevelTexts[3]->text, "Maximum");
  EXPECT_EQ(os->ResearchPriceTexts[3]->text, "-");
  os->UpgradeClick(3);
  EXPECT_EQ(os->upgrades[3], 0);
  EXPECT_EQ(Sounds("Sounds/error"), 1);
  EXPECT_EQ(os->OSPoints, 9 * 5 + 750);
  EXPECT_EQ(os->OSPointsText->text, "795");
}

// Create turns the pending steps into stored levels, writes a numbered record and starts the
// project. With one system already made, the new record gets number 2. The bill is 6 + 5 = 11
// million and 45 + 45 = 90 research points.
TEST_F(OSDesigner, CreateCommitsTheLevelsTheRecordAndTheProjectAndPays) {
  EnterOS([](StateStore& s) {
    s.SetInt("OSAmount", 1);
    s.SetInt("OSPerformanceLevel", 4);
  });
  Raise(0, 3);
  Raise(1, 1);  // 4 -> 5: 5,000,000 and 45 points
  Create("Gates 2", "650");
  EXPECT_EQ(store->GetLong("Balance", 0), 2'000'000'000 - 11'000'000);
  EXPECT_EQ(store->GetInt("OSResearchPoints", 0), 10'000 - 90);
  EXPECT_EQ(store->GetInt("OSAmount", 0), 2);
  EXPECT_EQ(store->GetInt("OSDesignLevel", 0), 3);
  EXPECT_EQ(store->GetInt("OSPerformanceLevel", 0), 5);
  EXPECT_EQ(store->GetInt("OSDesign2", -1), 3);
  EXPECT_EQ(store->GetInt("OSPerformance2", -1), 5);
  // The default of -1 tells a level stored as 0 from a key that was never written, so untouched
  // parameters must be in the record too.
  EXPECT_EQ(store->GetInt("OSStorgaeUsage2", -1), 0);
  const int points = 68 + OS::OSPointValues(5) + 8 * 5;
  EXPECT_EQ(store->GetInt("OSPoints2", 0), points);
  EXPECT_EQ(store->GetInt("OSPrice2", 0), 500) << "the field limits 650 to 500";
  EXPECT_EQ(store->GetString("OSName2", ""), "Gates 2");
  // Development needs six times the design's points, and the generated points start again from 0.
  EXPECT_EQ(store->GetInt("OSCurrentProjectNeededPoints", 0), points * 6);
  EXPECT_EQ(store->GetInt("OSCurrentProjectGeneratedPoints", -1), 0);
  EXPECT_EQ(store->GetString("OSCurrentProjectName", ""), "Gates 2");
  // Counts the steps taken for this design over all parameters, here 3 + 1.
  EXPECT_EQ(store->GetInt("OSTechUpdates", 0), 4);
  EXPECT_EQ(store->GetInt("OSMaxProductionCost", 0), points);
  EXPECT_EQ(store->GetInt("OSAllTechnologiesResearched", 0), 0);
  // The committed levels now make up the total shown, while the pending sums and the step badges
  // are emptied.
  EXPECT_EQ(os->OSPointsText->text, std::to_string(points));
  EXPECT_EQ(os->BalanceRemoveText->text, "");
  EXPECT_FALSE(os->UpgradePings[0]->activeSelf());
  Frame(90);
  EXPECT_FALSE(Active("OSApp")) << "the app closes";
  // Reopened while the system is developed, it shows the notice alone.
  OpenApp(19);
  EXPECT_TRUE(os->Panels[2]->activeInHierarchy());
  EXPECT_FALSE(os->Panels[0]->activeInHierarchy());
  EXPECT_EQ(os->DevelopmentNameText->text, "Gates 2");
}

// Ten parameters at level 0 give 10 x 5 = 50 points, hence a recommended price of 50 / 25 = 2 and
// 50 x 6 = 300 points to develop. With no steps queued, Create costs nothing.
TEST_F(OSDesigner, AFirstDesignWithoutStepsIsTheSmallestSystem) {
  EnterOS();
  os->ContinueClick();
  EXPECT_EQ(os->OSPriceInput->text, "2");
  EXPECT_EQ(os->RecommendedPriceText->text, "Recommended price: 2$");
  Create("Tiny");
  EXPECT_EQ(store->GetInt("OSPoints1", 0), 50);
  EXPECT_EQ(store->GetInt("OSPrice1", 0), 2);
  EXPECT_EQ(store->GetInt("OSCurrentProjectNeededPoints", 0), 300);
  EXPECT_EQ(store->GetInt("OSTechUpdates", -9), 0);
  EXPECT_EQ(store->GetLong("Balance", 0), 2'000'000'000);
}

// Money and points may both fall after the steps were queued: the design is refused whole and
// stays pending as it was, until both suffice again.
TEST_F(OSDesigner, CreateIsRefusedWhenTheMoneyOrThePointsFellSinceTheStepsWereQueued) {
  EnterOS();
  Raise(2, 3);
  os->ContinueClick();
  Frame(60);
  os->OSNameInput->SetText("Late");
  struct Case {
    const char* what;
    int64_t balance;
    int points;  // a transfer or a research wipe took them
  } cases[] = {{"points", 2'000'000'000, 44}, {"money", 5'000'000, 10'000}};
  // The case short of points runs first because its check expects the money notice to be hidden;
  // the second case opens that notice and leaves it open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store->SetLong("Balance", c.balance);
    store->SetInt("OSResearchPoints", c.points);
    const int errors = Sounds("Sounds/error");
    os->CreateClick();
    EXPECT_EQ(Sounds("Sounds/error") - errors, 1);
    EXPECT_EQ(store->GetInt("OSAmount", 0), 0);
    EXPECT_EQ(store->GetInt("OSResearchPoints", 0), c.points) << "never below 0";
    EXPECT_EQ(store->GetLong("Balance", 0), c.balance);
    EXPECT_EQ(store->GetInt("OSUsabilityLevel", 0), 0);
    EXPECT_EQ(store->GetInt("OSCurrentProjectNeededPoints", 0), 0);
    EXPECT_EQ(os->upgrades[2], 3);
    EXPECT_EQ(os->researchPoints, 45);
    EXPECT_EQ(c.balance < 6'000'000, ledger->NoMoneyPanel->activeSelf()) << "only the payment shows its notice";
    EXPECT_TRUE(os->Panels[1]->activeInHierarchy());
  }
  ledger->NoMoneyPanel->SetActive(false);
  // Exactly the price of the three queued steps, so both the balance and the research points end
  // at 0.
  store->SetLong("Balance", 6'000'000);
  store->SetInt("OSResearchPoints", 45);
  os->CreateClick();
  EXPECT_EQ(store->GetInt("OSAmount", 0), 1);
  EXPECT_EQ(store->GetInt("OSResearchPoints", -1), 0);
  EXPECT_EQ(store->GetLong("Balance", -1), 0);
}

// Sounds counts from the start of the test, so the expected number of errors grows with each
// refused attempt: two for the missing price and the blank name, a third for the running project.
TEST_F(OSDesigner, CreateNeedsAPriceAndANameAndNoRunningProject) {
  EnterOS();
  os->ContinueClick();
  Frame(60);
  // Clearing the text directly bypasses the change handler that SetText raises, so the field is
  // still empty when Create reads it.
  os->OSPriceInput->text.clear();
  os->OSNameInput->SetText("No price");
  os->CreateClick();
  os->OSPriceInput->SetText("10");
  os->OSNameInput->SetText("   ");
  os->CreateClick();
  EXPECT_EQ(Sounds("Sounds/error"), 2);
  EXPECT_EQ(store->GetInt("OSAmount", 0), 0);
  store->SetInt("OSCurrentProjectNeededPoints", 900);  // the office took a project meanwhile
  os->OSNameInput->SetText("Second");
  os->CreateClick();
  EXPECT_EQ(Sounds("Sounds/error"), 3);
  EXPECT_EQ(store->GetInt("OSAmount", 0), 0);
  EXPECT_EQ(store->GetInt("OSCurrentProjectNeededPoints", 0), 900);
}

TEST_F(OSDesigner, ThePriceFieldKeepsWithinZeroToFiveHundred) {
  EnterOS();
  os->ContinueClick();
  struct Typed {
    const char *text, *shown;
  } typed[] = {{"650", "500"}, {"-3", "0"}, {"120", "120"}, {"-", "0"}};
  for (const Typed& t : typed) {
    os->OSPriceInput->SetText(t.text);  // raises the change handler, which writes back once
    EXPECT_EQ(os->OSPriceInput->text, t.shown) << t.text;
  }
  os->OSPriceInput->SetText("5");
  // The first press would lead from 5 to -5 and stops at 0; the next two must stay there.
  for (int i = 0; i < 3; ++i) os->OnPriceButtonClick(-10);
  EXPECT_EQ(os->OSPriceInput->text, "0");
  os->OSPriceInput->SetText("495");
  os->OnPriceButtonClick(10);
  EXPECT_EQ(os->OSPriceInput->text, "500");
  os->OnPriceButtonClick(-1);
  EXPECT_EQ(os->OSPriceInput->text, "499");
}

// Pending steps live in the designer and not in the panel shown, so neither the back button nor
// closing the app drops them. CancelClick does, and the rows return to the stored levels.
TEST_F(OSDesigner, PendingStepsSurviveClosingTheAppAndGoingBackFromThePricePanel) {
  EnterOS();
  Raise(4, 2);
  os->ContinueClick();
  Frame(60);
  Click("OSBackButton");
  Frame(60);
  EXPECT_TRUE(os->Panels[0]->activeInHierarchy());
  EXPECT_FALSE(os->Panels[1]->activeInHierarchy());
  rt->FindObjectOfType<AppsController>()->CloseApp(os->OSPanel.get());
  Frame(90);
  OpenApp(19);
  EXPECT_TRUE(os->Panels[0]->activeInHierarchy());
  EXPECT_EQ(os->upgrades[4], 2);
  EXPECT_EQ(os->LevelTexts[4]->text, "Level 3");
  EXPECT_EQ(os->OSPointsAddText->text, "+42");
  os->CancelClick();
  EXPECT_EQ(os->upgrades[4], 0);
  EXPECT_EQ(os->price, 0);
  EXPECT_EQ(os->LevelTexts[4]->text, "Level 1");
  EXPECT_EQ(os->OSPointsAddText->text, "");
}

TEST_F(OSDesigner, TheAppOpensTheCoverWhileTheOfficeIsClosedAndGroupsItsFigures) {
  EnterOS([](StateStore& s) {
    s.SetInt("OSOfficeOpened", 0);
    s.SetInt("OSResearchPoints", 12'345);
    s.SetLong("Balance", 7'654'321);
    for (const auto stem : OS::keys) s.SetInt(keys::Tech(stem, "Level"), 20);
  });
  // Guards the premise of the comma check below: a total under 1,000 would have no group separator
  // to find.
  ASSERT_GT(10 * OS::OSPointValues(20), 999);
  EXPECT_TRUE(os->OfficeClosedPanel->activeInHierarchy());
  EXPECT_EQ(os->OSPointsText->text, CustomMath::FormatInt(10 * OS::OSPointValues(20)));
  EXPECT_NE(os->OSPointsText->text.find(','), std::string::npos);
  EXPECT_EQ(os->ResearchPointsText->text, "12,345");
  EXPECT_EQ(os->BalanceText->text, "7,654,321$");
  // The cover follows the stored flag when the app is opened again, hence the second OpenApp.
  store->SetInt("OSOfficeOpened", 1);
  OpenApp(19);
  EXPECT_FALSE(os->OfficeClosedPanel->activeInHierarchy());
  store->language = 2;  // the rows follow a change of language
  LanguageController::UpdateLanguage();
  EXPECT_EQ(os->LevelTexts[0]->text, "Stufe 21");
}

// The last step of the last parameter completes the operating-system research: the release rates
// the design's technology at the top with a top-technology sentence.
TEST_F(OSDesigner, TheLastLevelOfEveryParameterCompletesTheResearchAndRatesTheTechnologyTen) {
  // Nine parameters stand at the top and one is a single step short, so the one click below
  // finishes the research.
  EnterOS([](StateStore& s) {
    s.SetInt("OSAmount", 3);
    for (const auto stem : OS::keys) s.SetInt(keys::Tech(stem, "Level"), stem == "OSLocalization" ? 34 : 35);
  });
  os->UpgradeClick(9);
  Create("Omega");
  // Finished research is stored as -1 in place of the number of steps, which would have been 1
  // here.
  EXPECT_EQ(store->GetInt("OSTechUpdates", 0), -1);
  EXPECT_EQ(store->GetInt("OSAllTechnologiesResearched", 0), 1);
  EXPECT_EQ(store->GetInt("OSPoints4", 0), 7'500);
  EXPECT_EQ(store->GetInt("OSPrice4", 0), 300);
  creation->LoadReleaseTexts();
  // Releases the system directly, without running the days the staff would need to develop it.
  creation->FinishDeveloping("OS");
  EXPECT_EQ(creation->release.CategoryRatings[1], 10);
  const std::string review = creation->release.Reviews[1];
  bool top = false;
  // The sentence is drawn at random and this test sets no seed, so any of the four is accepted.
  for (int i = 0; i < 4; ++i) top = top || review == LanguageController::GetString("tech_review.max." + std::to_string(i));
  EXPECT_TRUE(top) << review;
}

// The price rating reads price / (points / 25) x 1.8: a system at its recommended price stands
// as a component sold at 1.8 times its cost (16.5 / 1.8 - 2 = 7.17 at difficulty 0, 7.2 before the
// noise); at twice that price it falls to 2.6, at half of it the base is the top.
TEST_F(OSDesigner, ThePriceRatingComparesThePriceWithTheRecommendedOne) {
  struct Case {
    int price;
    float base;
  } cases[] = {{12, 7.2f}, {24, 2.6f}, {6, 10}};
  // Difficulty 0 fixes the 16.5 in the formula above. Price 24 gives a ratio of 3.6 and 16.5 / 3.6
  // - 2 = 2.58, so 2.6; price 6 gives 0.9 and 16.33, which is cut to 10.
  EnterGame([](StateStore& s) { s.SetInt("Difficulty", 0); });
  creation->LoadReleaseTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Seed(4);
    // The price's noise is the first number the rating draws, so a single draw from the twin after
    // seeding is enough to predict it.
    const float noise = twin.Range(-0.5f, 0.5f);
    creation->release.GetOsRating(300, c.price, 1);  // 300 points: recommended 12$
    EXPECT_EQ(creation->release.CategoryRatings[0], CustomMath::Round(std::clamp(c.base + noise, 1.0f, 10.0f), 1));
  }
}

}  // namespace
