/*
 * Plays the release of a finished product: the copies dialog, the cell choice, the payment, the
 * rating panel and the weekly popularity that follows. Tests write the store before the scene is
 * entered, then follow the game's own order: FinishDeveloping opens the dialog, AgreeCopies moves
 * on to the cells, OnCellClick pays and places, CloseRating ends the round. Between these steps
 * the pending batch lives in `creation->release`, and the store keeps the lasting result.
 * Popularity draws are checked against the fixture's twin generator, which holds only while both
 * have made the same number of draws since their common seed.
 */
#include <cmath>

#include "design/ReleaseFixture.h"
#include "rewards/DailyQuests.h"

namespace {

using Release = ReleaseFixture;

// A graphics card to release and an operating system to follow it.
void GpuAndOperatingSystem(StateStore& s) {
  // At half the balance this pays for 5,000,000 / 300 = 16,666 cards, charged 4,999,800. The
  // operating system gets a name, a price and points but no production cost.
  s.SetLong("Balance", 10'000'000);
  ReleaseFixture::WriteProduct(s, "Gpu", 1, "Vortex", 900, 300);
  s.SetInt("OSAmount", 1);
  s.SetString("OSName1", "Window");
  s.SetInt("OSPrice1", 60);
  s.SetInt("OSPoints1", 5000);
}

// The spend is the slider's share of the smaller of balance and factory limit, cut to whole
// copies. First case: 50% of 50,000,000 is 25,000,000, which buys 83,333 copies at 300 and charges
// 24,999,900; only then does the multiplier 1.15 raise the copies to 95,832. Shares are cut, not
// rounded: 49,999,800 of 50,000,000 reads 99%.
TEST_F(Release, CopiesFollowTheSliderTheBalanceAndTheFactory) {
  struct Case {
    int64_t balance, factory;
    int cost;
    float mult, slider;
    int64_t copies, charged;
    const char *budgetShare, *factoryShare;
  } cases[] = {
      // The batch is bounded by the factory, not the larger balance; the special research adds free copies.
      {80'000'000, 50'000'000, 300, 1.15f, 50, 95'832, 24'999'900, "31% of the budget", "Factory: 49% of its largest batch (50,000,000$)"},
      {80'000'000, 50'000'000, 300, 1.0f, 100, 166'666, 49'999'800, "62% of the budget", "Factory: 99% of its largest batch (50,000,000$)"},
      {10'000, 50'000'000, 3'000, 1.0f, 50, 1, 3'000, "30% of the budget", "Factory: 0% of its largest batch (50,000,000$)"},
      // Nothing to spend: no copies, nothing charged.
      {0, 50'000'000, 300, 1.0f, 50, 0, 0, "0% of the budget", "Factory: 0% of its largest batch (50,000,000$)"},
      {80'000'000, 50'000'000, 300, 1.0f, 0, 0, 0, "0% of the budget", "Factory: 0% of its largest batch (50,000,000$)"},
  };
  EnterGame([](StateStore& s) { WriteProduct(s, "Gpu", 1, "Vortex", 900, 300); });
  creation->FinishDeveloping("Gpu");
  EXPECT_EQ(creation->release.CopiesSlider->value, 50) << "the dialog opens at half the budget";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " at " + std::to_string(c.slider));
    // The four figures go into the store before the slider is set, since SetCopiesPercent is the
    // step that has to bring the batch up to date with them.
    store->SetLong("Balance", c.balance);
    store->SetLong("FactoryMaxProductionCost", c.factory);
    store->SetFloat("SpecialTechnologyMult2", c.mult);
    store->SetInt("GpuProductionCost1", c.cost);
    creation->release.SetCopiesPercent(c.slider);
    EXPECT_EQ(creation->release.CopiesAmount, c.copies);
    EXPECT_EQ(creation->release.NeededToProduce, c.charged);
    EXPECT_EQ(creation->release.BudjetPercentText->text, c.budgetShare);
    EXPECT_EQ(creation->release.FactoryText->text, c.factoryShare);
  }
  // These texts belong to the last case, the slider at 0; the charge keeps its minus sign even at
  // zero.
  EXPECT_EQ(creation->release.CopiesAmountText->text, "0 copies");
  EXPECT_EQ(creation->release.NeededToProduceText->text, "-0$");
}

TEST_F(Release, TheCopiesDialogShowsTodaysDateAsTheClockMovesOn) {
  // The last day of a year, so that a single day changes all three parts of the date.
  EnterGame([](StateStore& s) {
    s.SetInt("day", 31);
    s.SetInt("month", 12);
    s.SetInt("year", 2014);
  });
  cw::GameObject* date = rt->Find("CopiesDateText", true);
  ASSERT_NE(date, nullptr);
  cw::GameObject* panel = creation->release.CopiesProducingPanel.get();
  bool inDialog = false;
  // Climbs from the date towards the root and stops at the panel, or at null if the date hangs
  // elsewhere.
  for (cw::GameObject* o = date; o && !inDialog; o = o->parent()) inDialog = o == panel;
  EXPECT_TRUE(inDialog) << "the date belongs to the copies dialog";
  auto* text = date->GetComponent<cw::ui::Text>();
  EXPECT_EQ(text->text, "31.12.2014");
  clock->TimeScaleButton(2);
  RunDays(1);
  EXPECT_EQ(text->text, "01.01.2015") << "a new day, month and year";
  EXPECT_EQ(text->text, clock->DateText->text);
}

// Half of 10,000,000 at 50 each gives exactly 100,000 copies for 5,000,000, with no remainder to
// blur the checks.
TEST_F(Release, PlacingAProductPaysItsBatchAndWritesItsReleaseFigures) {
  EnterGame([](StateStore& s) {
    s.SetLong("Balance", 10'000'000);
    s.SetInt("CpuTrendingPriceMin", 100);
    s.SetInt("CpuTrendingPriceMax", 200);
    WriteProduct(s, "Cpu", 3, "Zen 3", 150, 50);
  });
  creation->FinishDeveloping("Cpu");
  EXPECT_FALSE(clock->TactSpeed > 0) << "a finished development pauses the game";
  EXPECT_EQ(creation->release.CopiesTitleText->text, "Release: processor Zen 3. How many copies shall we produce?");
  Frame(40);  // the black fade
  EXPECT_TRUE(Active("CopiesProducingPanel"));
  creation->AgreeCopies();
  EXPECT_TRUE(creation->release.inCells);
  EXPECT_EQ(creation->release.CellsKey, "Cpu");
  // The rating is already settled before a cell is chosen, so the expected launch popularity can
  // be worked out ahead of the click.
  const float rate = creation->release.rate;
  // Seeded right before the click: the popularity has to be the first draw the click makes, and a
  // draw added ahead of it would put the twin out of step.
  Seed(4);
  // The price 150 lies in the band 100 to 200, hence the factor 2.
  const float launch = std::clamp(rate * 4.0f * 2.0f + twin.Range(-10.0f, 10.0f), 1.0f, 100.0f);
  offices->OnCellClick(0);

  EXPECT_EQ(store->GetLong("Balance", 0), 10'000'000 - 5'000'000);
  EXPECT_EQ(store->GetLong("CpuTotalSpent", 0), 5'000'000);
  EXPECT_EQ(store->GetLong("CpuCopiesMade3", 0), 100'000);
  EXPECT_EQ(store->GetLong("CpuBenefit3", 0), -5'000'000);
  EXPECT_EQ(store->GetFloat("CpuRating3", 0), rate);
  EXPECT_EQ(store->GetInt("CpuPopularity3", 0), static_cast<int>(launch)) << "launch in the trend band";
  // A default of -1 tells a zero that was written from a key that was never set.
  EXPECT_EQ(store->GetInt("CpuSellingWeeks3", -1), 0);
  EXPECT_EQ(store->GetInt("CpuCurrentProjectNeededPoints", -1), 0);
  EXPECT_EQ(store->GetInt("CpuCurrentProjectGeneratedPoints", -1), 0);
  // The default comes back because the project's name is removed, not blanked, while its points
  // stay as zeros.
  EXPECT_EQ(store->GetString("CpuCurrentProjectName", "gone"), "gone");
  EXPECT_EQ(store->GetInt("TotalDevelopped", 0), 1);
  EXPECT_EQ(store->GetInt("CpuTotalDevelopped", 0), 1);
  EXPECT_EQ(store->GetInt("DailyComponentsCreated", 0), 1);
  // A cell takes two keys: CpuCell0 says it is occupied, CpuCellId0 holds the number of the
  // product.
  EXPECT_EQ(store->GetInt("CpuCell0", 0), 1);
  EXPECT_EQ(store->GetInt("CpuCellId0", -1), 3);
  EXPECT_FALSE(creation->release.inCells);
  // The rating panel opens once the product is on its cell and shows the product's name.
  Frame(40);
  EXPECT_TRUE(Active("RatingPanel"));
  EXPECT_EQ(creation->release.RatingTitle->text, "Zen 3");
}

TEST_F(Release, AnOperatingSystemSkipsTheBatchAndIsNeverChargedAnEarlierOne) {
  EnterGame([](StateStore& s) {
    GpuAndOperatingSystem(s);
    s.SetInt("OSCurrentProjectNeededPoints", 100);
  });
  creation->FinishDeveloping("Gpu");
  // Without a real charge left over from the graphics card, the zero expected further down would
  // prove nothing.
  ASSERT_GT(creation->release.NeededToProduce, 0);
  creation->AgreeCopies();
  offices->OnCellClick(0);
  creation->CloseRating();
  // Taken after the card's batch is paid, so charging that batch a second time would show.
  const int64_t balance = store->GetLong("Balance", 0);

  creation->FinishDeveloping("OS");
  EXPECT_TRUE(creation->release.inCells) << "straight to the cell choice";
  EXPECT_EQ(creation->release.CellsKey, "OS");
  EXPECT_FALSE(creation->release.CopiesProducingPanel->activeSelf());
  EXPECT_TRUE(creation->release.ChooseCellPanel->activeSelf());
  EXPECT_EQ(offices->selOffice, 6);
  EXPECT_EQ(creation->release.NeededToProduce, 0);
  EXPECT_EQ(creation->release.CopiesAmount, 0);
  store->SetInt("OSOfficeOpened", 1);
  offices->OnCellClick(0);
  EXPECT_EQ(store->GetInt("OSCell0", 0), 1);
  EXPECT_EQ(store->GetLong("Balance", 0), balance);
  EXPECT_EQ(store->GetLong("OSCopiesMade1", -1), 0);
  EXPECT_EQ(store->GetLong("OSBenefit1", -1), 0);
}

// A rating closed early ends its reveal there: nothing of it runs on behind the closed panel, and
// the cell choice of the next product, opened within the reveal's first second, stays open.
TEST_F(Release, ARatingClosedEarlyStopsItsRevealAndLeavesTheNextCellChoiceOpen) {
  EnterGame([](StateStore& s) {
    GpuAndOperatingSystem(s);
    s.SetInt("OSOfficeOpened", 1);
  });
  creation->FinishDeveloping("Gpu");
  creation->AgreeCopies();
  offices->OnCellClick(0);
  Frame(40);  // the panel has faded in; its reveal has a few seconds to go
  ASSERT_TRUE(creation->release.RatingPanel->activeSelf());
  creation->CloseRating();
  EXPECT_FALSE(creation->release.ChooseCellPanel->activeSelf()) << "the placed product's cell choice is over";
  creation->FinishDeveloping("OS");
  ASSERT_TRUE(creation->release.ChooseCellPanel->activeSelf());
  // Gives a reveal that was still running the time to close the cell choice or fill the rating's
  // bars.
  Frame(600);
  EXPECT_TRUE(creation->release.ChooseCellPanel->activeSelf());
  EXPECT_FALSE(creation->release.RatingPanel->activeSelf());
  EXPECT_EQ(creation->release.RatingBGs[0]->fillAmount, 0.0f) << "the reveal drew on after the panel closed";
  // The choice must still work, not just be visible.
  offices->OnCellClick(0);
  EXPECT_EQ(store->GetInt("OSCell0", 0), 1);
}

TEST_F(Release, ABatchTheBalanceNoLongerCoversIsCutAndPaidBeforeItIsPlaced) {
  EnterGame([](StateStore& s) {
    s.SetLong("Balance", 60'000'000);
    WriteProduct(s, "Cpu", 1, "Zen", 150, 300);
  });
  creation->FinishDeveloping("Cpu");
  // 50,000,000 / 300 gives 166,666 copies for 49,999,800. The balance of 60,000,000 would cover
  // more, so it is not the bound here.
  creation->release.SetCopiesPercent(100);
  ASSERT_EQ(creation->release.NeededToProduce, 49'999'800);
  creation->AgreeCopies();
  // While the cell choice is open the player buys the second cell.
  offices->OnCellClick(1);
  // The cell costs 50,000,000. The 10,000,000 left also shows that AgreeCopies took no money: the
  // batch is charged only on placement.
  offices->Agree();
  ASSERT_EQ(store->GetLong("Balance", 0), 10'000'000);

  // The first click refuses and cuts the batch to the money left: 10,000,000 / 300 = 33,333 copies
  // for 9,999,900. It places nothing and spends nothing, so the player sees the new figure before
  // paying.
  offices->OnCellClick(0);
  EXPECT_EQ(store->GetInt("CpuCell0", 0), 0) << "not placed on a refused payment";
  EXPECT_TRUE(creation->release.inCells);
  EXPECT_EQ(store->GetInt("CpuCurrentProjectNeededPoints", 0), 1000) << "the project stays open";
  EXPECT_EQ(store->GetLong("CpuCopiesMade1", -1), -1);
  EXPECT_EQ(store->GetLong("Balance", 0), 10'000'000);
  EXPECT_EQ(creation->release.NeededToProduce, 9'999'900);
  EXPECT_EQ(creation->release.CopiesAmount, 33'333);
  EXPECT_NE(creation->release.ChooseCellNote->text.find("33,333"), std::string::npos) << creation->release.ChooseCellNote->text;

  // The second click accepts the cut batch and leaves 10,000,000 - 9,999,900 = 100.
  offices->OnCellClick(0);
  EXPECT_EQ(store->GetInt("CpuCell0", 0), 1);
  EXPECT_EQ(store->GetLong("Balance", 0), 100);
  EXPECT_EQ(store->GetLong("CpuCopiesMade1", 0), 33'333);
  EXPECT_EQ(store->GetLong("CpuBenefit1", 0), -9'999'900);
  EXPECT_EQ(store->GetLong("CpuTotalSpent", 0), 50'000'000 + 9'999'900) << "the cell and the cut batch, nothing more";
}

// With no last popularity and no weeks on sale, the result is rating x 4 x factor plus a draw from
// -10 to 10, held between 1 and 100. Both ends of the band count as inside: 100 and 200 get the
// factor 2, 201 does not. A rating of 30 reaches 240 and is cut to 100.
TEST_F(Release, LaunchPopularityDoublesTheRatingInsideTheTrendBand) {
  struct Case {
    int min, max, price;
    float rating;
    float factor;
  } cases[] = {
      {100, 200, 100, 7, 2}, {100, 200, 200, 7, 2}, {100, 200, 201, 7, 1},
      {0, 0, 0, 7, 2},       {0, 0, 1, 7, 1},       {0, 0, 5, 0.1f, 1},  // never below 1
      {0, 0, 0, 30, 2},  // never above 100
  };
  EnterGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price));
    store->SetInt("RAMTrendingPriceMin", c.min);
    store->SetInt("RAMTrendingPriceMax", c.max);
    // Seeded again for each case, since each call uses up a draw.
    Seed(9);
    const float p = c.rating * 4.0f * c.factor + twin.Range(-10.0f, 10.0f);
    EXPECT_EQ(creation->release.ProductPopularity("RAM", c.rating, c.price, 0, 0), static_cast<int>(std::clamp(p, 1.0f, 100.0f)));
  }
}

// Once there is a last popularity no draw is made: last + 1.5 x rating - 2.5 x weeks, plus 10 in
// the trend band, cut to a whole number and held between 1 and 100. The fade reaches its limit of
// 40 at week 16, so weeks 16 and 30 both give 60 + 3 - 40 = 23. The last case is at week 0 yet
// still takes this path: 99 + 15 + 10 is cut to 100.
TEST_F(Release, WeeklyPopularityFadesWithTheWeeksOnSale) {
  struct Case {
    float rating;
    int price, last, weeks, expected;
  } cases[] = {
      {8, 500, 60, 3, 64},    // 60 + 12 - 7.5
      {8, 150, 60, 3, 74},    // in the trend band: + 10
      {2, 500, 60, 16, 23},   // the fade stops at 40
      {2, 500, 60, 30, 23},
      {1, 500, 5, 20, 1},
      {10, 150, 99, 0, 100},
  };
  EnterGame([](StateStore& s) {
    s.SetInt("LaptopTrendingPriceMin", 100);
    s.SetInt("LaptopTrendingPriceMax", 200);
  });
  for (const Case& c : cases)
    EXPECT_EQ(creation->release.ProductPopularity("Laptop", c.rating, c.price, c.last, c.weeks), c.expected) << c.last << " " << c.weeks;
}

TEST_F(Release, AWeekMovesEveryProductOnACellAndCountsTheCampaignDown) {
  EnterGame([](StateStore& s) {
    // On sale, sold out (its cell number kept), and a product that left every cell.
    s.SetInt("CpuCellId0", 1);
    s.SetInt("CpuCell0", 1);
    s.SetFloat("CpuRating1", 8);
    s.SetInt("CpuPrice1", 500);
    s.SetInt("CpuPopularity1", 60);
    s.SetInt("CpuSellingWeeks1", 3);
    s.SetInt("GpuCellId2", 4);
    s.SetInt("GpuCell2", 0);
    s.SetFloat("GpuRating4", 10);
    s.SetInt("GpuPopularity4", 99);
    s.SetInt("GpuSellingWeeks4", 0);
    s.SetInt("GpuPopularity5", 40);
    s.SetInt("MarketingBonus", 5);
    s.SetInt("MarketingDuration", 1);
    s.SetInt("NotifyMarketing", 1);
  });
  creation->UpdatePopularity();
  // 60 + 12 - 7.5 + 5 from the campaign = 69.5, cut to 69. The fade uses the 3 weeks from before
  // the count goes up to 4.
  EXPECT_EQ(store->GetInt("CpuPopularity1", 0), 69);
  EXPECT_EQ(store->GetInt("CpuSellingWeeks1", 0), 4);
  EXPECT_EQ(store->GetInt("GpuPopularity4", 0), 100) << "a campaign never lifts it past 100";
  // The cell number alone keeps a product moving, even with its cell marked empty; product 5,
  // named by no cell, keeps its 40.
  EXPECT_EQ(store->GetInt("GpuSellingWeeks4", 0), 1);
  EXPECT_EQ(store->GetInt("GpuPopularity5", 0), 40);
  EXPECT_EQ(store->GetInt("MarketingDuration", -1), 0);
  EXPECT_TRUE(creation->release.MarketingNotifyPanel->activeSelf()) << "the campaign's last week is announced";
  // Hidden by hand, so the next week would show if the notice came up a second time. The duration
  // also has to stop at 0 and not run below it.
  creation->release.MarketingNotifyPanel->SetActive(false);
  creation->UpdatePopularity();
  EXPECT_EQ(store->GetInt("MarketingDuration", -1), 0);
  EXPECT_FALSE(creation->release.MarketingNotifyPanel->activeSelf());
  // A product that takes a cell moves from the next week on; the one it replaced stays as it was.
  store->SetInt("GpuCellId2", 5);
  store->SetFloat("GpuRating5", 2);
  store->SetInt("GpuSellingWeeks5", 30);
  // Read after two weeks on the cell, which is why product 4 must still stand at 2 weeks after the
  // third.
  const int replaced = store->GetInt("GpuPopularity4", 0);
  creation->UpdatePopularity();
  EXPECT_EQ(store->GetInt("GpuSellingWeeks4", 0), 2);
  EXPECT_EQ(store->GetInt("GpuPopularity4", 0), replaced);
  EXPECT_EQ(store->GetInt("GpuSellingWeeks5", 0), 31);
  // 40 + 3 - 40 leaves 3; even with 10 for the trend band and 5 for a campaign it stays well under
  // 40.
  EXPECT_LT(store->GetInt("GpuPopularity5", 0), 40) << "its own rating and weeks, faded";
}

}  // namespace
