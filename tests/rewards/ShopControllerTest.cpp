// The shop: money items by the balance, research items through the office choice, advert items,
// the instant advert reward, and what a refused payment or a left choice does.
#include <climits>

#include "rewards/QuestsFixture.h"
#include "rewards/ShopController.h"

namespace {

struct Shop : QuestsFixture {
  ShopController* shop = nullptr;
  FinanceControlller* ledger = nullptr;

  void EnterShop(int gems) {
    Enter([gems](StateStore& s) { s.SetInt("Gems", gems); });
    shop = quests->gameObject()->AddComponent<ShopController>();
    ledger = quests->gameObject()->GetComponent<FinanceControlller>();
    ledger->shopController = shop;
    shop->ChooseOfficePanel = rt->scene()->CreateObject("ChooseOfficePanel", nullptr, false);
    Frame();
  }
  int Gems() const { return store->GetInt("Gems", 0); }
  int64_t Balance() const { return store->GetLong("Balance", 0); }
};

TEST_F(Shop, MoneyItemsGrantTheirShareOfTheBalanceOrTheirLeast) {
  EnterShop(100'000);
  struct Case {
    int64_t balance;
    int id;
    int64_t grant;
  };
  for (const Case& c : {Case{30'000'000, 6, 25'000'000}, Case{30'000'000, 7, 50'000'000}, Case{30'000'000, 8, 100'000'000},
                        Case{80'000'001, 6, 40'000'000}, Case{80'000'000, 7, 80'000'000}, Case{80'000'000, 8, 160'000'000},
                        Case{-5'000'000, 6, 25'000'000}, Case{-5'000'000, 7, 50'000'000}, Case{-5'000'000, 8, 100'000'000}}) {
    store->SetLong("Balance", c.balance);
    const int gems = Gems();
    shop->BuyGemsItem(c.id);
    EXPECT_EQ(Balance() - c.balance, c.grant) << c.id << " at " << c.balance;
    EXPECT_EQ(gems - Gems(), ShopController::GemPrice(c.id));
  }
  // Twice a balance past 2^62 does not wrap round to the least amount: it holds at the limit.
  store->SetLong("Balance", (int64_t{1} << 62) + 1);
  EXPECT_EQ(shop->MoneyGrant(8), INT64_MAX);
  shop->BuyGemsItem(8);
  EXPECT_EQ(Balance(), INT64_MAX);
}

TEST_F(Shop, AnItemTheWalletCannotPayGrantsNothing) {
  EnterShop(149);
  const int64_t balance = Balance();
  shop->BuyGemsItem(11);
  shop->BuyGemsItem(8);
  EXPECT_EQ(Gems(), 149);
  EXPECT_EQ(Balance(), balance);
  EXPECT_TRUE(Active(quests->NoGemsPanel));
  EXPECT_FALSE(Active(shop->ChooseOfficePanel));
}

TEST_F(Shop, ResearchItemsBookTheirPointsToTheOfficeChosen) {
  EnterShop(300);
  shop->BuyGemsItem(10);
  EXPECT_EQ(Gems(), 200);  // paid before the choice
  EXPECT_TRUE(Active(shop->ChooseOfficePanel));
  EXPECT_EQ(shop->rewardId, 10);
  shop->SelectOffice("Disk");
  EXPECT_EQ(store->GetInt("DiskResearchPoints", 0), 625);
  EXPECT_FALSE(Active(shop->ChooseOfficePanel));
  EXPECT_EQ(shop->rewardId, -1);
  shop->SelectOffice("Disk");  // nothing waits for a choice now
  EXPECT_EQ(store->GetInt("DiskResearchPoints", 0), 625);

  shop->BuyAdsItem(5);  // the advert's reward opens the choice
  EXPECT_FALSE(Active(shop->ChooseOfficePanel));
  shop->Reward(true);
  shop->SelectOffice("Laptop");
  EXPECT_EQ(store->GetInt("LaptopResearchPoints", 0), 50);

  shop->ItemBought(3);  // outside the table: a choice that grants nothing
  EXPECT_TRUE(Active(shop->ChooseOfficePanel));
  shop->SelectOffice("Cpu");
  EXPECT_EQ(store->GetInt("CpuResearchPoints", -1), -1);
}

TEST_F(Shop, LeavingTheOfficeChoiceGivesBackTheGemsPaid) {
  EnterShop(120);
  shop->BuyGemsItem(9);
  ASSERT_EQ(Gems(), 70);
  shop->CloseChooseOfficePanel();
  EXPECT_EQ(Gems(), 120);
  EXPECT_FALSE(Active(shop->ChooseOfficePanel));
  shop->SelectOffice("Cpu");
  EXPECT_EQ(store->GetInt("CpuResearchPoints", -1), -1);
  // An advert item cost no gems: leaving its choice gives none.
  shop->BuyAdsItem(5);
  shop->Reward(true);
  shop->CloseChooseOfficePanel();
  EXPECT_EQ(Gems(), 120);
}

TEST_F(Shop, AdvertItemsPayOnlyWhenTheAdvertRewards) {
  EnterShop(0);
  const int64_t balance = Balance();
  shop->BuyAdsItem(4);
  shop->Reward(false);
  EXPECT_EQ(Balance(), balance);
  shop->Reward(true);
  EXPECT_EQ(Balance(), balance + 5'000'000);
  shop->BuyAdsItem(2);
  shop->Reward(true);
  EXPECT_EQ(Gems(), 10);
}

TEST_F(Shop, TheInstantRewardGoesToTheRefusedOfficeAndAShopAdvertClearsALeftoverOne) {
  EnterShop(0);
  store->SetLong("Balance", 10);
  EXPECT_FALSE(ledger->RemoveMoney(100, "Gpu"));
  EXPECT_EQ(shop->InstantRewardKey, "Gpu");
  shop->RewardedVideoPanel();
  EXPECT_TRUE(shop->InstantAdsReward);
  shop->Reward(true);
  EXPECT_FALSE(shop->InstantAdsReward);
  EXPECT_EQ(Balance(), 10 + 5'000'000);
  EXPECT_EQ(store->GetLong("GpuTotalEarned", 0), 5'000'000);

  // An instant offer whose advert never paid must not pay in place of the next item asked for.
  shop->RewardedVideoPanel();
  shop->BuyAdsItem(2);
  EXPECT_FALSE(shop->InstantAdsReward);
  shop->Reward(true);
  EXPECT_EQ(Gems(), 10);
  EXPECT_EQ(Balance(), 10 + 5'000'000);
}

}  // namespace
