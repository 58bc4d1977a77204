// Achievements: what unlocks and when, the periodic check and what stops it, claims, the new
// game's recount, the titles, and the lifetime list of the start menu.
#include <cmath>
#include <limits>

#include "rewards/Achievements.h"
#include "rewards/QuestsFixture.h"

namespace {

const std::vector<AchievementDef> kList{
    {"zero", "", "Nothing", 0, 0},        // an absent key reads 0
    {"float", "10", "FloatKey", 1, 10},   // truncated toward zero
    {"long", "", "LongKey", 2, 5'000'000'000},
    {"int", "", "IntKey", 0, 3},
    {"odd", "", "IntKey", 7, 0},  // an unknown type reads 0
};

struct Achieve : QuestsFixture {
  Achievements* ach = nullptr;

  cw::GameObject* RowTemplate(cw::Scene& s, cw::GameObject* parent) {
    cw::ui::Node row(s.CreateObject("Row", parent));
    auto* r = row.object->AddComponent<AchievementRow>();
    r->bg = row.Image("").Get<cw::ui::Image>();
    r->icon = row.Child("Icon").Image("Icons/trophy").Get<cw::ui::Image>();
    r->title = row.Child("Title").Label("").Get<cw::ui::Text>();
    return row.object;
  }
  // The scene's achievements on the quests' manager: the game scene's, or with `menu` the start scene's.
  void EnterAchievements(const std::function<void(StateStore&)>& prepare = {}, bool menu = false) {
    Enter(prepare);
    for (const AchievementDef& a : kList) LanguageController::values[std::string("ach.") + a.key] = a.key;
    cw::GameObject* m = quests->gameObject();
    m->SetActive(false);
    ach = m->AddComponent<Achievements>();
    ach->SetList(kList);
    ach->inMainMenu = menu;
    ach->store = store;
    ach->appsController = gemButton;
    ach->AchievementsParent = rt->scene()->CreateObject("AchievementsParent");
    ach->AchievementRowTemplate = [this](cw::Scene& s, cw::GameObject* p) { return RowTemplate(s, p); };
    ach->AchievementsCollectedText = cw::ui::Node::Create(*rt->scene(), "AchievementsCollectedText").Label("").Get<cw::ui::Text>();
    ach->AchievementSound = rt->scene()->CreateObject("AchievementSound")->AddComponent<cw::AudioSource>();
    ach->AchievementSound->clip = "Sounds/achievement";
    m->SetActive(true);
    Frame();
  }
  int Int(const std::string& key) const { return store->GetInt(key, 0); }
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) rt->Frame(0.1f);
  }
  // The lifetime unlocks the analytics service was told of.
  std::vector<std::string> Unlocks() const {
    std::vector<std::string> ids;
    for (auto& e : ts.analytics->events)
      if (e.name == "unlock_achievement" && e.param == "achievement_id") ids.push_back(e.value);
    return ids;
  }
};

TEST_F(Achieve, TheFirstCheckUnlocksWhatHasReachedItsTarget) {
  EnterAchievements([](StateStore& s) {
    s.SetFloat("FloatKey", 9.9f);
    s.SetLong("LongKey", 5'000'000'000);
    s.SetInt("IntKey", 2);
  });
  EXPECT_EQ(Int("Achievement0"), 1);  // a target of 0
  EXPECT_EQ(Int("Achievement1"), 0);  // 9.9 is not 10
  EXPECT_EQ(Int("Achievement2"), 1);  // beyond 32 bits
  EXPECT_EQ(Int("Achievement3"), 0);
  EXPECT_EQ(Int("Achievement4"), 1);
  EXPECT_EQ(Int("AchievementGems"), 3);
  EXPECT_EQ(Int("TotalAchievement2"), 1);
  EXPECT_EQ(Plays("Sounds/achievement"), 3);
  EXPECT_GE(gemButton->updates, 3);
  EXPECT_EQ(Unlocks(), (std::vector<std::string>{"zero", "long", "odd"}));
  EXPECT_EQ(ach->AchievementsCollectedText->text, "Collected: 3 / 5");
}

TEST_F(Achieve, TheCheckRunsEveryTenSecondsAndAnInstallationCountsAnUnlockOnce) {
  EnterAchievements([](StateStore& s) { s.SetInt("TotalAchievement3", 1); });
  store->SetFloat("FloatKey", 10.0f);
  store->SetInt("IntKey", 3);
  Wait(9.7f);
  EXPECT_EQ(Int("Achievement1"), 0);
  Wait(0.5f);
  EXPECT_EQ(Int("Achievement1"), 1);
  EXPECT_EQ(Int("Achievement3"), 1);
  // Achievement 3 was unlocked in an earlier game: no second lifetime event for it.
  EXPECT_EQ(Unlocks(), (std::vector<std::string>{"zero", "odd", "float"}));
}

// Sets `key` to `stop`, then back to `after`: no achievement unlocks in that game any more.
void StopsForGood(Achieve& t, const char* key, int stop, int after) {
  t.EnterAchievements();
  ASSERT_TRUE(t.ach->Checking());
  t.store->SetInt(key, stop);
  t.Wait(10.2f);
  EXPECT_FALSE(t.ach->Checking());
  t.store->SetInt(key, after);
  t.store->SetInt("IntKey", 3);
  t.Wait(20.5f);
  EXPECT_EQ(t.Int("Achievement3"), 0);
}

TEST_F(Achieve, UsingTheSandboxStopsTheChecksForGood) { StopsForGood(*this, "SandboxUsed", 1, 0); }
TEST_F(Achieve, TheEndOfTheStoryStopsTheChecksForGood) { StopsForGood(*this, "year", 2035, 2030); }

TEST_F(Achieve, AClaimPaysOneGemOnceAndOnlyForAnUnlockedAchievement) {
  EnterAchievements();
  const int gems = Int("Gems");
  ach->GetAchievementGem(3);  // locked
  EXPECT_EQ(Int("Gems"), gems);
  EXPECT_EQ(ach->AchievementIcons[0]->sprite, ach->GemSprite);
  EXPECT_EQ(ach->AchievementImages[0]->color, ach->GemColor);
  ach->GetAchievementGem(0);
  ach->GetAchievementGem(0);
  EXPECT_EQ(Int("Gems"), gems + 1);
  EXPECT_EQ(Int("AchievementGemCollected0"), 1);
  EXPECT_EQ(Int("AchievementGems"), 1);
  EXPECT_EQ(ach->AchievementIcons[0]->sprite, ach->AchievementSprite);
  EXPECT_EQ(ach->AchievementImages[0]->color, ach->CollectedColor);
  EXPECT_EQ(ach->AchievementImages[1]->color, ach->UncollectedColor);
}

TEST_F(Achieve, ANewGameKeepsTheGemsOfTheSurvivingAchievementsAndTheCountNeverGoesNegative) {
  EnterAchievements([](StateStore& s) {
    s.SetInt("Achievement0", 1);  // unlocked in an earlier game, gem not claimed
    s.SetInt("Achievement1", 1);
    s.SetInt("AchievementGemCollected1", 1);
    s.SetInt("Achievement2", 1);
    s.SetInt("Achievement7", 1);  // deleted by the new game
  });
  EXPECT_EQ(Achievements::GemsAfterNewGame(*store), 2);
  // A count that was wiped anyway (an older save) does not go below 0 when the gem is claimed.
  store->SetInt("AchievementGems", 0);
  ach->GetAchievementGem(2);
  EXPECT_EQ(Int("AchievementGems"), 0);
  EXPECT_EQ(Int("AchievementGemCollected2"), 1);
  store->SetInt("AchievementGems", -4);
  store->SetInt("IntKey", 3);
  ach->CheckAchievements();
  EXPECT_EQ(Int("AchievementGems"), 1);  // the unlock shows on the gem button
}

TEST_F(Achieve, TitlesFillTheirPlaceholderLiterallyAndFollowTheLanguage) {
  EnterAchievements();
  LanguageController::values["ach.float"] = "Reach {0} of {1} {";
  LanguageController::values["ach.zero"] = "Nothing {0}";
  ach->UpdateLanguage();
  EXPECT_EQ(ach->AchievementTitles[1]->text, "Reach 10 of {1} {");
  EXPECT_EQ(ach->AchievementTitles[0]->text, "Nothing {0}");  // no fill value: as written
  EXPECT_EQ(ach->AchievementsNames[1], "Reach 10 of {1} {");
}

TEST_F(Achieve, ADamagedFloatValueIsHeldInRangeBeforeItIsCompared) {
  EnterAchievements();
  struct Case {
    float value;
    int64_t expected;
  };
  for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{std::numeric_limits<float>::infinity(), 0},
                        Case{-1e30f, INT64_MIN}, Case{1e30f, INT64_MAX}, Case{-9.9f, -9}, Case{9.99f, 9}}) {
    store->SetFloat("FloatKey", c.value);
    EXPECT_EQ(ach->Value(1), c.expected) << c.value;
  }
}

TEST_F(Achieve, TheStartMenuShowsTheLifetimeListAndTakesNoClaims) {
  EnterAchievements([](StateStore& s) {
    s.SetInt("TotalAchievement1", 1);
    s.SetInt("TotalAchievement3", 1);
    s.SetInt("Achievement3", 1);
  }, true);
  EXPECT_FALSE(ach->Checking());
  EXPECT_EQ(Int("Achievement0"), 0);  // nothing is checked in the menu
  EXPECT_EQ(ach->AchievementsCollectedText->text, "Collected: 2 / 5");
  EXPECT_EQ(ach->AchievementImages[1]->color, ach->CollectedColor);
  EXPECT_EQ(ach->AchievementImages[0]->color, ach->UncollectedColor);
  const int gems = Int("Gems");
  ach->GetAchievementGem(3);
  EXPECT_EQ(Int("Gems"), gems);
}

}  // namespace
