// The shop and the reward games in the game scene, through their buttons and our own advert
// network: a refused payment's instant offer, a gem item, and an advert-paid lottery ticket.
#include "rewards/DailyQuests.h"
#include "rewards/LocalAdNetwork.h"
#include "rewards/ShopController.h"
#include "shell/AppsController.h"
#include "simulation/MainSceneFixture.h"

namespace {

struct RewardsScene : MainSceneFixture {
  // Frames until our advert has loaded, then through its countdown to the reward.
  void WatchAdvert() {
    auto* net = rt->FindObjectOfType<LocalAdNetwork>(true);
    for (int i = 0; i < 600 && !net->showing(); ++i) Frame();
    ASSERT_TRUE(net->showing());
    for (int i = 0; i < 60 * 8 && net->showing(); ++i) {
      Frame();
      if (Active("AdvertSkipButton")) Click("AdvertSkipButton");
    }
    ASSERT_FALSE(net->showing());
  }
};

// The login reward is collected by a tap on the day's tile, which says so; the close button
// leaves it for later.
TEST_F(RewardsScene, TheDaysTileIsTheButtonThatCollectsTheLoginReward) {
  Enter([](StateStore& s) { s.SetInt("DailyRewardsDay", 2); });
  auto* quests = rt->FindObjectOfType<DailyQuests>();
  quests->ShowDailyRewardsPanel();
  Frame();
  EXPECT_TRUE(Active("DailyRewardCollect3"));
  EXPECT_FALSE(Active("DailyRewardCollect1"));
  EXPECT_FALSE(Active("DailyRewardCollect4"));
  const int gems = store->GetInt("Gems", 0);
  Click("DailyRewardDay3");
  EXPECT_FALSE(Active("DailyRewardPanel"));
  EXPECT_EQ(store->GetInt("Gems", 0), gems + DailyQuests::DailyRewardGems[2]);
}

TEST_F(RewardsScene, TheInstantOfferOfTheRefusedPaymentPaysTheOfficeAfterItsAdvert) {
  Enter([](StateStore& s) { s.SetLong("Balance", 10); });
  Frame(90);  // the first advert loads
  EXPECT_FALSE(ledger->RemoveMoney(1000, "Disk"));
  ASSERT_TRUE(Active("InstantRewardButton"));
  Click("InstantRewardButton");
  EXPECT_FALSE(Active("NoMoneyPanel"));
  WatchAdvert();
  EXPECT_EQ(store->GetLong("Balance", 0), 10 + 5'000'000);
  EXPECT_EQ(store->GetLong("DiskTotalEarned", 0), 5'000'000);
}

TEST_F(RewardsScene, AGemItemAndAnAdvertPaidLotteryTicketFromTheirButtons) {
  Enter([](StateStore& s) {
    s.SetInt("Gems", 60);
    s.SetLong("Balance", 80'000'000);
  });
  auto* apps = rt->FindObjectOfType<AppsController>(true);
  apps->OpenTargetApp(11, false);
  Frame(60);
  Click("BuyGemsItem6");
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  EXPECT_EQ(store->GetLong("Balance", 0), 120'000'000);
  apps->CloseApp(apps->AppPanels[11].get());
  Frame(60);
  apps->OpenTargetApp(12, false);
  Frame(60);
  Click("LotteryButton");
  Frame(30);
  Click("FreeLotteryButton");  // no free ticket: an advert first
  auto* quests = rt->FindObjectOfType<DailyQuests>(true);
  EXPECT_FALSE(quests->LotteryRunning());
  WatchAdvert();
  EXPECT_TRUE(quests->LotteryRunning());
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  Click("Ticket4");
  for (int i = 0; i < 60 * 4 && quests->LotteryRunning(); ++i) Frame();
  EXPECT_FALSE(quests->LotteryRunning());
  EXPECT_EQ(store->GetInt("LotteryPlays", 0), 1);
  EXPECT_TRUE(store->GetInt("Gems", 0) == 10 || store->GetInt("Gems", 0) == 60);
}

}  // namespace
