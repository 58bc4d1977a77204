// The rewards' panels in the game scene: the login-reward panel on the first start, the quests
// app's rows and main prize, and the stand-in advert's countdown.
#include <cmath>
#include <utility>

#include "simulation/MainSceneFixture.h"
#include "rewards/Achievements.h"
#include "rewards/DailyQuests.h"
#include "shell/AppsController.h"
#include "support/Contrast.h"

namespace {

using RewardsPanels = MainSceneFixture;

TEST_F(RewardsPanels, TheLoginRewardIsOfferedAtTheFirstStartAndCollectedByItsTile) {
  Enter();
  ASSERT_TRUE(Active("DailyRewardPanel"));
  EXPECT_EQ(TextOf("DailyRewardDay1/Body/DayLabel/DayWord"), "Day");
  EXPECT_EQ(TextOf("DailyRewardDay7/Body/Gems"), "+100");
  Click("DailyRewardDay2");  // not the day on offer
  EXPECT_TRUE(Active("DailyRewardPanel"));
  Click("DailyRewardDay1");
  EXPECT_FALSE(Active("DailyRewardPanel"));
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  EXPECT_EQ(TextOf("QuestsGemsText"), "10");
  EXPECT_EQ(store->GetInt("DailyRewardsDay", 0), 1);
}

TEST_F(RewardsPanels, TheQuestsAppShowsEveryQuestAndCollectsFromItsRow) {
  Enter([](StateStore& s) {
    s.SetInt("DailyRewardsCollected", 1);
    s.SetInt("DailyEmployees", 3);
    const cw::UtcFields day = cw::UtcFromSeconds(1'780'000'000);  // the date the time site answers
    s.SetInt("QuestResetDay", day.day);
    s.SetInt("QuestResetMonth", day.month);
  });
  auto* quests = rt->FindObjectOfType<DailyQuests>();
  ASSERT_EQ(quests->Quests.size(), 8u);
  // The completion was announced once: shown, then faded out and hidden after about four seconds.
  EXPECT_TRUE(Active("PingBG"));
  EXPECT_EQ(TextOf("PingProgressText"), "1/8");
  rt->RunSeconds(3.5);
  EXPECT_TRUE(Active("PingBG"));
  rt->RunSeconds(1.5);
  EXPECT_FALSE(Active("PingBG"));
  // A completed quest lights the desktop's gem button, which opens the quests app.
  EXPECT_TRUE(Active("GemButton"));
  rt->FindObjectOfType<AppsController>()->GemClick();
  rt->RunSeconds(1.5);
  EXPECT_TRUE(Active("DailyQuestsPanel"));
  EXPECT_TRUE(Active("NoConnectionPanel"));  // until the time site answers
  ts.serverTime->Answer(1'780'000'000);
  Frame();
  quests->UpdateQuests();
  EXPECT_EQ(quests->Quests[7]->Title->text, "Spend 20,000,000$ on marketing");
  EXPECT_EQ(quests->Quests[0]->ProgressText->text, "0/60");
  EXPECT_EQ(TextOf("DailyPriseMoneyText"), "25,000,000$");
  EXPECT_EQ(TextOf("DailyPriseTitle"), "Main prize");
  ASSERT_TRUE(quests->Quests[1]->GetRewardImage->activeInHierarchy());
  ASSERT_TRUE(quests->Quests[1]->GetRewardImage->GetComponent<cw::ui::Button>()->Click());
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  EXPECT_TRUE(quests->Quests[1]->Checkmark->activeInHierarchy());
  EXPECT_FALSE(Active("NoConnectionPanel"));
  ts.net->online = false;
  quests->OpenApp();
  EXPECT_TRUE(Active("NoConnectionPanel"));
}

// Shown, each notice says something its pill lets the player read: a text of its own, in a colour
// well apart from the pill's.
TEST_F(RewardsPanels, TheNoticesShowAReadableTextOnTheirPills) {
  Enter();
  rt->FindObjectOfType<DailyQuests>()->Ping();
  rt->FindObjectOfType<Achievements>()->AchievementPing();
  rt->RunSeconds(1.5);
  for (auto [pill, text] : {std::pair{"PingBG", "PingProgressText"}, std::pair{"AchievementsPing", "AchievementsPingText"}}) {
    ASSERT_TRUE(Active(pill)) << pill;
    const auto* t = rt->Find(text, true)->GetComponent<cw::ui::Text>();
    EXPECT_FALSE(t->text.empty()) << text;
    EXPECT_GT(cw::test::Contrast(rt->Find(pill, true)->GetComponent<cw::ui::Image>()->color, t->color), 2.0f) << pill;
  }
}

}  // namespace
