/*
 * Plays marketing campaigns in the built game scene and checks both the stored keys and the
 * panel's texts. A test fills the store, opens the marketing app, chooses a tier and a length, and
 * buys. The purchase leaves its state in MarketingDuration and MarketingBonus, which
 * UpdateMarketing reads to show or end the campaign and which the weekly popularity update works
 * through. Cost, refusal for lack of money, the daily quest's counter, the notice toggle and the
 * Russian week forms are checked around that path.
 */
#include <algorithm>
#include <vector>

#include "design/Creation.h"
#include "rewards/DailyQuests.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/Marketing.h"
#include "store/CustomMath.h"

namespace {

struct Campaigns : MainSceneFixture {
  Marketing* marketing = nullptr;
  // The component is looked up only after Enter has loaded the scene; OpenApp then waits out the
  // fade, so a test starts with the app fully open.
  void EnterWith(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    marketing = rt->FindObjectOfType<Marketing>();
    OpenApp(9);
  }
  // Moving the slider must refresh the texts within the call: tests read DurationText straight
  // after it without stepping a frame.
  void Weeks(int w) { marketing->DurationSlider->SetValue(static_cast<float>(w)); }
};

TEST_F(Campaigns, TheCostIsWeeksTimesPriceTimesOfficesTimesResearchInSinglePrecision) {
  EnterWith([](StateStore& s) {
    s.SetInt("OfficesUnlocked", 2);
    s.SetFloat("MarketingMultiplier", 1.2f);
  });
  // Prices are overwritten after the scene is up, so the figures do not hang on the game's own
  // tiers. The office factor is OfficesUnlocked + 1: 4 × 100,000 × 3 × 1.2 = 1,440,000.
  marketing->Prices[0] = 100'000;
  EXPECT_EQ(marketing->CampaignCost(4, 0), 1'440'000);
  // The dearest campaign of a company with every office and all research: past 32 bits.
  marketing->Prices[1] = 20'000'000;
  store->SetInt("OfficesUnlocked", 7);
  store->SetFloat("MarketingMultiplier", 2);
  // 10 × 20,000,000 × 8 × 2. An id past the last tier, as 99 below, costs 0 and reads no price.
  EXPECT_EQ(marketing->CampaignCost(10, 1), 3'200'000'000);
  EXPECT_EQ(marketing->CampaignCost(1, 99), 0);
  marketing->UpdateMarketingPrices();
  EXPECT_EQ(TextOf("TierPriceText1"), "-320,000,000$");
}

TEST_F(Campaigns, ABoughtCampaignRunsLockedUntilItsLastWeekIsCountedDown) {
  ts.net->online = true;
  EnterWith([](StateStore& s) {
    s.SetLong("Balance", 100'000'000);
    s.SetFloat("MarketingMultiplier", 1.5f);
  });
  marketing->SelectMarketing(2);
  Weeks(3);
  const int64_t cost = marketing->CampaignCost(3, 2);
  EXPECT_EQ(TextOf("DurationText"), "3 weeks");
  EXPECT_EQ(TextOf("MarketingPriceText"), CustomMath::Money(cost));
  marketing->BuyMarketing();
  EXPECT_EQ(store->GetLong("Balance", 0), 100'000'000 - cost);
  EXPECT_EQ(store->GetInt("Marketing", -1), 2);
  EXPECT_EQ(store->GetInt("MarketingDuration", 0), 3);
  // The research multiplier goes into the bonus at purchase, and the product is cut to a whole
  // number, not rounded.
  EXPECT_EQ(store->GetInt("MarketingBonus", 0), static_cast<int>(1.5f * static_cast<float>(marketing->popularityBonus[2])));
  EXPECT_EQ(store->GetInt("DailyMarketingSpent", 0), cost);
  EXPECT_TRUE(Active("MarketingActiveObject"));
  EXPECT_FALSE(Active("SelectDurationObject"));
  EXPECT_EQ(TextOf("MarketingActiveText"), "Active: 3 weeks");

  // While it runs, another tier cannot be chosen or bought.
  marketing->SelectMarketing(0);
  marketing->BuyMarketing();
  EXPECT_EQ(marketing->selId, 2);
  EXPECT_TRUE(Active("SelectedImage2"));
  EXPECT_FALSE(Active("SelectedImage0"));
  EXPECT_EQ(store->GetLong("Balance", 0), 100'000'000 - cost);

  // The weekly countdown: the last week still carries the bonus; at 0 it ends.
  store->SetInt("MarketingDuration", 1);
  // UpdateMarketing takes no week off itself: a stored 1 is still shown as 1 week, and only a
  // stored 0 clears the bonus and frees the choice of tier.
  marketing->UpdateMarketing();
  EXPECT_EQ(TextOf("MarketingActiveText"), "Active: 1 week");
  EXPECT_NE(store->GetInt("MarketingBonus", 0), 0);
  store->SetInt("MarketingDuration", 0);
  marketing->UpdateMarketing();
  EXPECT_EQ(store->GetInt("MarketingBonus", -1), 0);
  EXPECT_TRUE(Active("SelectDurationObject"));
  marketing->SelectMarketing(0);
  EXPECT_EQ(marketing->selId, 0);
}

TEST_F(Campaigns, ALongestCampaignAddsItsBonusInEachOfItsWeeks) {
  EnterWith([](StateStore& s) {
    s.SetLong("Balance", 1'000'000'000);
    s.SetInt("CpuCellId0", 0);
    s.SetInt("CpuSellingWeeks0", 20);
  });
  auto* studio = rt->FindObjectOfType<Creation>();
  marketing->SelectMarketing(1);
  Weeks(Marketing::kMaxWeeks);
  marketing->BuyMarketing();
  ASSERT_GT(store->GetInt("MarketingBonus", 0), 0);
  // Each week from the same popularity: the weeks that end higher carried the bonus.
  std::vector<int> after;
  // Two weeks more than the campaign lasts, so the last one is surely without a bonus and serves
  // as the baseline.
  for (int w = 0; w < Marketing::kMaxWeeks + 2; ++w) {
    store->SetInt("CpuPopularity0", 60);
    studio->UpdatePopularity();
    after.push_back(store->GetInt("CpuPopularity0", 0));
  }
  const int plain = after.back();
  // An exact count catches both a bonus dropped in the last week and one that runs a week too
  // long.
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](int p) { return p > plain; }), Marketing::kMaxWeeks);
  EXPECT_EQ(store->GetInt("MarketingDuration", -1), 0);
  EXPECT_EQ(store->GetInt("MarketingBonus", -1), 0);
  EXPECT_TRUE(Active("SelectDurationObject"));
}

TEST_F(Campaigns, ARefusedOrOfflinePurchase) {
  ts.net->online = false;
  EnterWith([](StateStore& s) { s.SetLong("Balance", 150'000); });
  marketing->Prices[0] = 100'000;
  marketing->SelectMarketing(0);
  Weeks(2);
  marketing->BuyMarketing();  // 200,000: refused, nothing starts
  EXPECT_EQ(store->GetInt("MarketingDuration", 0), 0);
  EXPECT_EQ(store->GetInt("MarketingBonus", 0), 0);
  EXPECT_EQ(store->GetLong("Balance", 0), 150'000);
  EXPECT_TRUE(Active("NoMoneyPanel"));
  Weeks(1);
  marketing->BuyMarketing();  // bought offline: runs, but the daily quest does not count it
  EXPECT_EQ(store->GetInt("MarketingDuration", 0), 1);
  EXPECT_EQ(store->GetLong("Balance", 0), 50'000);
  // The default of -1 comes back, so the offline purchase did not even create the key.
  EXPECT_EQ(store->GetInt("DailyMarketingSpent", -1), -1);
}

TEST_F(Campaigns, TheQuestCounterStopsAtItsLimit) {
  ts.net->online = true;
  EnterWith([](StateStore& s) {
    s.SetLong("Balance", 10'000'000'000);
    s.SetInt("OfficesUnlocked", 7);
    s.SetInt("DailyMarketingSpent", 150'000'000);
  });
  marketing->SelectMarketing(static_cast<int>(marketing->Prices.size()) - 1);
  Weeks(Marketing::kMaxWeeks);
  marketing->BuyMarketing();
  // From 150,000,000 the purchase needs to add only 50,000,000 to reach the limit; the rest of its
  // cost is not counted, yet the campaign runs its full length.
  EXPECT_EQ(store->GetInt("DailyMarketingSpent", 0), 200'000'000);
  EXPECT_EQ(store->GetInt("MarketingDuration", 0), Marketing::kMaxWeeks);
}

TEST_F(Campaigns, TheNoticeToggleFlipsBetweenOffAndOn) {
  EnterWith([](StateStore& s) { s.SetInt("MarketingDuration", 2); });
  EXPECT_FALSE(Active("NotifyButtonActive"));
  Click("NotifyButton");
  EXPECT_EQ(store->GetInt("NotifyMarketing", 0), 1);
  EXPECT_TRUE(Active("NotifyButtonActive"));
  Click("NotifyButton");
  EXPECT_EQ(store->GetInt("NotifyMarketing", -1), 0);
  EXPECT_FALSE(Active("NotifyButtonActive"));
}

struct RussianCampaigns : Campaigns {
  // Set in the constructor because Enter compares this field with the store's language and reloads
  // the texts when they differ.
  RussianCampaigns() { language = 1; }
};

TEST_F(RussianCampaigns, WeeksTakeTheRussianPluralForms) {
  EnterWith();
  // One form for 1, another for 3, and a third shared by 5 and 10.
  for (auto [w, text] : {std::pair{1, "1 неделя"}, {3, "3 недели"}, {5, "5 недель"}, {10, "10 недель"}}) {
    Weeks(w);
    EXPECT_EQ(TextOf("DurationText"), text);
  }
}

}  // namespace
