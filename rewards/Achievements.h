#pragma once
// Achievements: goals over values of the game state (a store key reaching a target), checked every
// ten seconds in the game scene until the sandbox is used or the story has ended. Each unlocked
// achievement earns one gem, claimed by tapping its row; the lifetime record of every achievement
// ever unlocked is shown in the start menu.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class Achievements;
class DailyQuests;

// One row of the list: tapping it claims the achievement's gem.
class AchievementRow : public cw::Component {
  CW_COMPONENT(AchievementRow)
 public:
  cw::Handle<cw::ui::Text> title;
  cw::Handle<cw::ui::Image> icon;
  cw::Handle<cw::ui::Image> bg;
  int id = 0;

  void Click();
  static void RegisterOps(cw::OpRegistrar<AchievementRow>& r) { r.Add("Click", &AchievementRow::Click); }
  static void RegisterFields(cw::FieldRegistrar<AchievementRow>& r);
};

// An achievement of our list: its key (the title is "ach." + key), the value put into the title's
// "{0}", the store key it watches with that key's type (0 Int, 1 Float, 2 Long) and its target.
struct AchievementDef {
  const char* key;
  const char* fill;
  const char* charKey;
  int type;
  int64_t needed;
};
// The first three stay unlocked across new games; the rest start again with every game.
extern const std::array<AchievementDef, 40> kAchievementList;

class Achievements : public cw::Component {
  CW_COMPONENT(Achievements)
 public:
  static constexpr float kCheckSeconds = 10;
  static cw::Handle<Achievements> instance;

  std::vector<std::string> AchievementKeys, AchievementFillValues, CharKeys;
  std::vector<int> types;
  std::vector<int64_t> neededValues;
  bool inMainMenu = false;
  std::vector<std::string> AchievementsNames;
  std::vector<cw::Handle<cw::ui::Image>> AchievementIcons, AchievementImages;
  std::vector<cw::Handle<cw::ui::Text>> AchievementTitles;
  cw::Handle<cw::ui::Text> AchievementsCollectedText;
  std::string AchievementSprite = "Icons/trophy";  // a claimed achievement
  std::string GemSprite = "Icons/gem";             // a gem waiting to be claimed
  cw::ui::Color CollectedColor{0.85f, 0.95f, 0.88f, 1}, UncollectedColor{0.89f, 0.91f, 0.94f, 1}, GemColor{0.9f, 0.86f, 1, 1};
  cw::Handle<cw::ui::Image> AchievementsPing;
  cw::Handle<cw::AudioSource> AchievementSound;
  cw::Handle<cw::GameObject> AchievementsParent;
  cw::ObjectTemplate AchievementRowTemplate;
  cw::Handle<cw::Component> appsController;  // the desktop's gem button (a GemButtonHost); left empty, the one on this object
  cw::Handle<DailyQuests> dailyQuests;
  cw::Handle<StateStore> store;

  Achievements() { SetList(); }
  // The achievement list (ours by default).
  void SetList(const std::vector<AchievementDef>& list = {kAchievementList.begin(), kAchievementList.end()});
  int Count() const { return static_cast<int>(AchievementKeys.size()); }
  // The title of achievement i in the current language.
  std::string Title(int i) const;
  // The value achievement i compares with its target now.
  int64_t Value(int i) const;
  // What a new game leaves of the gems to claim: the achievements that survive it, unlocked and
  // not yet claimed.
  static int GemsAfterNewGame(const StateStore& store);

  void GenerateAchievements();
  void UpdateLanguage();
  void AchievementsVisualUpdate();
  void TimeChecking();
  void CheckAchievements();
  void AchievementPing();
  void GetAchievementGem(int id);
  bool Checking() const { return checking_; }

  static void RegisterOps(cw::OpRegistrar<Achievements>& r) {
    r.Add("GenerateAchievements", &Achievements::GenerateAchievements);
    r.Add("UpdateLanguage", &Achievements::UpdateLanguage);
    r.Add("AchievementsVisualUpdate", &Achievements::AchievementsVisualUpdate);
    r.Add("CheckAchievements", &Achievements::CheckAchievements);
    r.Add("AchievementPing", &Achievements::AchievementPing);
    r.Add("GetAchievementGem", &Achievements::GetAchievementGem);
  }
  static void RegisterFields(cw::FieldRegistrar<Achievements>& r);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  cw::Routine CheckRoutine();
  cw::Routine PingRoutine();
  void UpdateGemButton();
  bool checking_ = false;
};
