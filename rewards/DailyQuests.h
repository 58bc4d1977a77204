#pragma once
// The gem wallet, the daily quests with their main prize, the quests' clock and the seven-day
// login rewards.
//
// The quests' clock is a web server's date in UTC, never the device's: it is fetched from the
// time site, then advanced here one minute per 3,001 fixed steps, and fetched again when it passes
// 23:59. Fetches run away from the main thread; their answer is taken up on a later frame, and
// after a failed one the clock waits a while before it asks again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "rewards/GemButtonHost.h"
#include "store/StateStore.h"

class DailyQuests;
class FinanceControlller;
class TimeController;

// One row of the quest list.
class QuestRow : public cw::Component {
  CW_COMPONENT(QuestRow)
 public:
  int id = 0;
  cw::Handle<DailyQuests> dailyQuests;
  cw::Handle<cw::ui::Text> Title;
  cw::Handle<cw::ui::Text> Reward;
  cw::Handle<cw::ui::Text> ProgressText;
  cw::Handle<cw::ui::Image> ProgressBar;
  cw::Handle<cw::GameObject> GetRewardImage;  // the collect button
  cw::Handle<cw::GameObject> Checkmark;

  void GetReward();
  static void RegisterOps(cw::OpRegistrar<QuestRow>& r) { r.Add("GetReward", &QuestRow::GetReward); }
};

// The quest list we ship: which counter each quest counts, its target and its gems. Quest 2
// counts finished products against `NeededComponents` and quest 7 marketing spent against
// `NeededMarketing`; the office-upgrade quest needs one upgrade, so that a company whose offices
// are all at level 10 still completes it.
struct QuestDef {
  const char* key;
  int target;
  int gems;
};
inline constexpr std::array<QuestDef, 8> kQuestList{{
    {"DailyDaysPlayed", 60, 10},
    {"DailyEmployees", 3, 10},
    {"DailyComponentsCreated", 3, 25},
    {"DailyTechnologiesResearched", 5, 15},
    {"DailyOfficeUpgrades", 1, 20},
    {"SlotMachinePlays", 1, 5},
    {"LotteryPlays", 1, 5},
    {"DailyMarketingSpent", 20'000'000, 25},
}};

class DailyQuests : public cw::Component {
  CW_COMPONENT(DailyQuests)
 public:
  static constexpr int kStepsPerMinute = 3001;

  cw::Handle<cw::Component> appsController;  // a GemButtonHost; left empty, the one on this object
  cw::Handle<cw::GameObject> DailyRewardPanel;
  std::vector<cw::Handle<cw::ui::Image>> DailyRewardBackgrounds;  // 7, one per login day
  std::vector<cw::Handle<cw::GameObject>> DailyRewardCheckmarks;   // 7
  cw::ui::Color DailyRewardActiveColor{1.0f, 0.82f, 0.35f, 1};
  cw::ui::Color DailyRewardColor{1, 1, 1, 1};  // the other days
  static constexpr std::array<int, 7> DailyRewardGems{10, 20, 30, 40, 50, 75, 100};
  static constexpr std::array<int, 7> DailyRewardSRP{0, 0, 0, 0, 0, 1000, 5000};
  cw::Handle<cw::AudioSource> RewardSound, ClickSound, MoneySound, ErrorSound;
  int adId = 0;
  cw::Handle<cw::GameObject> NoGemsPanel;
  int performed = 0;
  int timer = 0;
  std::optional<int64_t> dateTime;  // Unix seconds, UTC; empty until a fetch succeeds
  cw::ObjectTemplate QuestRowTemplate;
  cw::Handle<cw::GameObject> QuestsParent;
  std::vector<cw::Handle<QuestRow>> Quests;
  std::vector<std::string> Titles;
  std::vector<std::string> Keys;
  std::vector<int> NeededValues;
  std::vector<int> Rewards;
  static constexpr std::array<const char*, 6> stringKeys{"main_prize", "collect",        "collected",
                                                         "completed",  "quests_updated", "quest_notitfication_text"};
  std::array<std::string, 6> strings{"Главный приз", "Забрать", "Получено", "Выполнено", "Задания обновлены",
                                     "Новые ежедневные задания уже ждут вас!"};
  std::vector<cw::Handle<cw::ui::Text>> GemTexts;
  cw::Handle<cw::ui::Text> DailyPriseTitle;
  cw::Handle<cw::ui::Image> DailyPriseProgressBar;
  cw::Handle<cw::ui::Text> DailyPriseMoneyText;
  cw::Handle<cw::GameObject> DailyPriseGetRewardImage;
  cw::Handle<cw::ui::Text> TimeToUpdateText;
  cw::Handle<cw::GameObject> NoConnectionPanel;
  cw::Handle<cw::ui::Image> PingBG, PingProgressBar;
  cw::Handle<cw::ui::Text> PingProgressText;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<TimeController> timeController;
  cw::Handle<StateStore> store;

  // After a failed fetch the clock waits this long before asking again, doubling up to the
  // longest wait; opening the quests app asks at once.
  static constexpr float kFirstBackoff = 30, kLongestBackoff = 900;

  DailyQuests() { SetQuestList(); }
  // The quest list (ours by default).
  void SetQuestList(const std::vector<QuestDef>& list = {kQuestList.begin(), kQuestList.end()});

  // Wallet.
  void AddGems(int add);
  bool RemoveGems(int remove);
  void UpdateGems();

  // Quests.
  void UpdateQuests();
  void CheckResetting();
  void ResetDailyQuests();
  // Asks the time site for the date; the answer is taken up on a later frame. Nothing while a
  // fetch runs or, unless `now`, while waiting after a failure.
  void CheckGlobalTime(bool now = false);
  void GetReward(int id);
  void UpdateMainPrise();
  void GetMainPrise();
  void OpenApp();
  void Ping();
  // The countdown to the next quest day.
  std::string CountdownText() const;

  // Login rewards.
  void ShowDailyRewardsPanel();
  void CollectDailyRewards(int id);
  void CloseNoGemsPanel();

  bool Online() const;
  int QuestCount() const { return static_cast<int>(Keys.size()); }

  static void RegisterOps(cw::OpRegistrar<DailyQuests>& r) {
    r.Add("AddGems", &DailyQuests::AddGems);
    r.Add("UpdateGems", &DailyQuests::UpdateGems);
    r.Add("RemoveGems", &DailyQuests::RemoveGems);
    r.Add("UpdateQuests", &DailyQuests::UpdateQuests);
    r.Add("CheckResetting", &DailyQuests::CheckResetting);
    r.Add("ResetDailyQuests", &DailyQuests::ResetDailyQuests);
    r.Add("UpdateMainPrise", &DailyQuests::UpdateMainPrise);
    r.Add("Ping", &DailyQuests::Ping);
    r.Add("GetReward", &DailyQuests::GetReward);
    r.Add("GetMainPrise", &DailyQuests::GetMainPrise);
    r.Add("OpenApp", &DailyQuests::OpenApp);
    r.Add("ShowDailyRewardsPanel", &DailyQuests::ShowDailyRewardsPanel);
    r.Add("CollectDailyRewards", &DailyQuests::CollectDailyRewards);
    r.Add("CloseNoGemsPanel", &DailyQuests::CloseNoGemsPanel);
  }
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void TakeServerTime(std::optional<int64_t> t);
  void WriteCountdown();
  void UpdateGemButton();
  void ScheduleNotification();
  void ReadTargets();
  std::string RowTitle(int i) const;
  int RewardDay() const;
  cw::Routine PingRoutine();

  bool fetching_ = false;
  bool firstFetch_ = true;  // the scene start's fetch: its answer runs the start's reset check
  bool appOpening_ = false;
  double retryAt_ = 0;
  float backoff_ = 0;
  cw::RoutineHandle ping_;
};
