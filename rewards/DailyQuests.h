#pragma once
// The gem wallet, the daily quests with their main prize, the quests' clock and the seven-day
// login rewards; and the quests app's three small games: the slot machine, the lottery of six
// tickets and the Christmas and New-Year gift calendars, whose gifts open in an animated box.
//
// The quests' clock is a web server's date in UTC when a time site is set: it is fetched from the
// site, then advanced here one minute per 3,001 fixed steps, and fetched again when it passes
// 23:59. Fetches run away from the main thread; their answer is taken up on a later frame, and
// after a failed one the clock waits a while before it asks again. With no site set the clock is
// the machine's (in UTC too), read again every minute. A player can set that clock, so within one
// start of the machine the quests go by its boot clock, which setting the clock does not move (a
// process started in a time namespace has a boot clock of its own, though: put far enough ahead, it
// starts a quest day at once, as a jump forward does): every clock setting read there may be the
// right one, and the next quest day starts once a new day has begun whichever it was (or at once on
// a jump forward past every setting read, onto a later date). Across a restart of the machine, or
// where it tells no boot clock, or where the record kept of this start does not fit it, the
// machine's clock alone decides: a new date starts a quest day, and a clock set back holds at the
// latest time taken (`QuestClockSeen`) until it shows a date after the one it was set back to.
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
#include "rewards/AdsListener.h"
#include "rewards/GemButtonHost.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

namespace cw {
struct BootReading;
}
class Achievements;
class AdsController;
class DailyQuests;
class FinanceControlller;
class Learning;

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
  static void RegisterFields(cw::FieldRegistrar<QuestRow>& r);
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

// What a gift calendar's gift is: its box's look and what it pays (an index into BoxRewardKeys).
struct GiftDef {
  int box;
  int type;
  int value;
};
// Gift i of the New-Year calendar is the gift of 2..7 January = day i + 1 (index 0 is unused).
inline constexpr std::array<GiftDef, 7> kNewYearGifts{{
    {0, 0, 0}, {2, 0, 50}, {3, 3, 10'000}, {4, 0, 50}, {5, 1, 3}, {7, 0, 50}, {8, 2, 3}}};
inline constexpr std::array<GiftDef, 3> kChristmasGifts{{{6, 0, 150}, {9, 1, 3}, {10, 2, 3}}};

// The prize of one slot-machine reel value (0..299).
struct SlotPrize {
  enum class Kind { Nothing, Money, Fans, Gems, Ticket, Spin };
  Kind kind = Kind::Nothing;
  int tier = 0;        // money: the tier 0..5
  int64_t amount = 0;  // fans or gems; 1 for a ticket or a spin
};
SlotPrize SlotPrizeOf(int v);

class DailyQuests : public cw::Component, public AdsListener {
  CW_COMPONENT(DailyQuests)
 public:
  static constexpr int kStepsPerMinute = 3001;
  // How far apart the machine's clock and its boot clock may drift without anyone setting them
  // (seconds): they step by seconds, and are read a moment apart in whole seconds. It only ever
  // defers a quest day: settings this close share their midnights (the later counts), and a move
  // forward by no more is no jump. Below ten minutes, so that a clock moved on ten minutes a day,
  // as the whole-game soak moves the one it gives the quests, jumps forward at each new date.
  static constexpr int64_t kClockAllowance = 300;
  // How far a reading that the quests take by the boot clock may reach: its boot clock from 0 to
  // this many seconds, its setting (the machine's clock less its boot clock, the time the clock
  // showed when the machine started) as far either side of 1970. 2^40 s is some 34,800 years, far
  // past any machine's uptime or any date a clock is set to, and near enough that no sum of the
  // two leaves the range. A reading beyond it is taken by the machine's clock alone, and a record
  // whose most ahead setting lies beyond it does not fit.
  static constexpr int64_t kClockReach = int64_t{1} << 40;

  cw::Handle<cw::Component> appsController;  // a GemButtonHost; left empty, the one on this object
  cw::Handle<cw::GameObject> DailyRewardPanel;
  std::vector<cw::Handle<cw::ui::Image>> DailyRewardBackgrounds;  // 7, one per login day
  std::vector<cw::Handle<cw::GameObject>> DailyRewardCheckmarks;   // 7
  std::vector<cw::Handle<cw::GameObject>> DailyRewardCollectLabels;  // 7, shown on today's tile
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
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<StateStore> store;
  cw::Handle<AdsController> adsController;  // left empty, the one on this object
  cw::Handle<Learning> learning;            // left empty, the one on this object
  cw::Handle<Achievements> achievements;    // left empty, the one on this object
  sim::Link<sim::TransitionLink> transitions;  // the box view's black fades; left empty, the desktop's

  // --- the box view and the gift calendars ---
  cw::Handle<cw::GameObject> BoxOpenPanel;
  cw::Handle<cw::ui::Image> BoxMainImage, BoxCapImage;
  std::vector<std::string> BoxMainSprites, BoxCapSprites;  // box number n at index n - 1
  cw::Handle<cw::ui::RectTransform> BoxReward;
  cw::Handle<cw::ui::Image> BoxRewardIcon;
  cw::Handle<cw::ui::Text> BoxRewardText;
  cw::Handle<cw::GameObject> NewYearGiftsPanel;
  std::vector<cw::Handle<cw::GameObject>> NewYearGiftBoxes, NewYearGiftCheckmarks;  // 7, index 0 unused
  cw::Handle<cw::GameObject> ChristmasGiftsPanel;
  std::vector<cw::Handle<cw::GameObject>> ChristmasGiftBoxes, ChristmasGiftCheckmarks;  // 3
  // --- the slot machine ---
  std::vector<cw::Handle<cw::ui::Text>> SlotMachineTexts;    // 3, one per reel
  std::vector<cw::Handle<cw::ui::Image>> SlotMachineImages;  // 3
  // The looks of the six prize kinds: nothing, money, fans, gems, lottery ticket, free spin.
  std::vector<std::string> SlotMachineSprites;
  std::vector<cw::ui::Color> SlotMachineColors;
  std::vector<cw::Handle<cw::ui::Text>> SlotMachineMoneyRewardTexts;  // 6, one per money tier
  // The base money of each money tier, in millions, before the company's size and the year.
  std::array<int64_t, 6> SlotMachineDefaultRewards{1, 2, 5, 10, 20, 50};
  cw::Handle<cw::ui::Image> FreeSlotMachineImage;
  std::string AdsSprite = "Icons/advert";
  cw::Handle<cw::GameObject> SlotMachineUIObject, SlotMachineGetRewardObject;
  // --- the lottery ---
  std::vector<cw::Handle<cw::ui::Image>> RewardImages, NotRewardImages, SelectedImages;  // 6 each
  cw::Handle<cw::GameObject> LotteryUIObject;
  cw::Handle<cw::ui::Image> FreeLotteryImage;
  int BoxRewardType = 0, BoxRewardAmount = 0;
  std::vector<std::string> BoxRewardSprites;  // one per reward kind
  static constexpr std::array<const char*, 4> BoxRewardKeys{"Gems", "Lottery", "SlotMachine", "SpecialResearchPoints"};
  bool isBoxAnim = false;
  float f = 0;
  std::array<int, 3> rew{};
  std::array<int, 3> stLeft{};
  bool inLottery = false;
  int selTicket = -1;
  static constexpr int kPlayPrice = 15;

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

  // Adverts: 10 gems, or a play of the slot machine or the lottery.
  void Reward(bool b) override;
  void GetFreeGems();
  // The games. `id` 0 is the free play (or an advert without one), any other the paid one.
  void PlaySlotMachine(int id);
  void PlayLottery(int id);
  void OpenSlotMachine();
  void OpenLottery();
  void OpenSlotMachineRewards();
  void SelectTicket(int id);
  void GetSlotMachineRewards();
  void UpdateSlotMachineReward(int id);
  void SlotMachineEnumerator();
  void LotteryEnumerator();
  // The money of tier t now: its base scaled by the offices opened and the year.
  int64_t SlotMachineMoney(int t) const;
  // The label reel value v shows.
  std::string SlotMachineLabel(int v) const;
  bool SlotMachineSpinning() const { return spinning_; }
  bool LotteryRunning() const { return drawing_; }

  // Gift calendars.
  void CheckNewYear();
  void UpdateChristmasGifts();
  void UpdateNewYearGifts();
  void ClickChristmasGift(int id);
  void ClickNewYearGift(int id);
  void OpenBox(int id);
  void BoxClick();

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
    r.Add("GetFreeGems", &DailyQuests::GetFreeGems);
    r.Add("PlaySlotMachine", &DailyQuests::PlaySlotMachine);
    r.Add("PlayLottery", &DailyQuests::PlayLottery);
    r.Add("OpenSlotMachine", &DailyQuests::OpenSlotMachine);
    r.Add("OpenLottery", &DailyQuests::OpenLottery);
    r.Add("OpenSlotMachineRewards", &DailyQuests::OpenSlotMachineRewards);
    r.Add("SelectTicket", &DailyQuests::SelectTicket);
    r.Add("GetSlotMachineRewards", &DailyQuests::GetSlotMachineRewards);
    r.Add("UpdateSlotMachineReward", &DailyQuests::UpdateSlotMachineReward);
    r.Add("SlotMachineEnumerator", &DailyQuests::SlotMachineEnumerator);
    r.Add("LotteryEnumerator", &DailyQuests::LotteryEnumerator);
    r.Add("CheckNewYear", &DailyQuests::CheckNewYear);
    r.Add("UpdateChristmasGifts", &DailyQuests::UpdateChristmasGifts);
    r.Add("UpdateNewYearGifts", &DailyQuests::UpdateNewYearGifts);
    r.Add("ClickChristmasGift", &DailyQuests::ClickChristmasGift);
    r.Add("ClickNewYearGift", &DailyQuests::ClickNewYearGift);
    r.Add("OpenBox", &DailyQuests::OpenBox);
    r.Add("BoxClick", &DailyQuests::BoxClick);
  }
  static void RegisterFields(cw::FieldRegistrar<DailyQuests>& r);
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void TakeServerTime(std::optional<int64_t> t);
  bool MachineClock() const;
  // Whether the last reading of the machine's clock went by its boot clock: quest days then start
  // when `dayDue_` says, not on a new date.
  bool BootTimed() const;
  int64_t Guarded(int64_t machineNow);
  // The machine's clock alone: the time the quests take from it, held at the latest taken while the
  // clock is behind it.
  int64_t ClockAlone(int64_t machineNow);
  int64_t ByBootClock(int64_t machineNow, const cw::BootReading& boot);
  // The quests' record of this start of the machine (the QuestClock* keys); false when there is
  // none that fits it.
  struct BootRecord;
  bool LoadRecord(const cw::BootReading& boot, BootRecord& r) const;
  void SaveRecord(const BootRecord& r);
  // A quest day starts: the boot clock's next due from the reading it started at.
  void RecordStart();
  void MachineMinute();
  void WriteCountdown();
  void UpdateGemButton();
  void ScheduleNotification();
  void ReadTargets();
  std::string RowTitle(int i) const;
  int RewardDay() const;
  cw::Routine PingRoutine();
  cw::Routine SlotMachineRoutine();
  cw::Routine LotteryRoutine();
  cw::Routine BoxRoutine();
  void ShowAdvert();
  bool TakePlay(int id, const char* freeKey, int advert);
  void StartSlotMachine();
  void StartLottery();
  void OpenGift(const GiftDef& gift, const std::string& key);

  // A new day has begun whichever clock setting was right (or the clock jumped forward): the next
  // reset check starts a quest day, whatever the date.
  bool dayDue_ = false;
  bool bootTimed_ = false;
  // The machine's start and its boot clock at the last reading of the machine's clock.
  std::string readBoot_;
  int64_t readAt_ = 0;
  std::optional<int64_t> nextDayIn_;  // by the boot clock: seconds from that reading to the next quest day
  bool fetching_ = false;
  bool firstFetch_ = true;  // the scene start's fetch: its answer runs the start's reset check
  bool appOpening_ = false;
  double retryAt_ = 0;
  float backoff_ = 0;
  cw::RoutineHandle ping_;
  // What each quest row shows, as UpdateQuests last drew it: a redraw leaves a row whose progress,
  // target, reward and state have not moved as it is. Whatever else draws on the rows forgets it.
  struct RowShown {
    const QuestRow* row = nullptr;
    int progress = 0, needed = 0, reward = 0;
    bool done = false, collected = false;
    bool operator==(const RowShown&) const = default;
  };
  std::vector<RowShown> rowsShown_;
  // Where the store keeps each quest's counter, its collected mark and its announcement mark.
  struct QuestRefs {
    StateStore::IntRef counter, collected, ping;
  };
  std::vector<QuestRefs> questRefs_;
  QuestRefs& RefsOf(int quest);
  StateStore::IntRef resetDay_{"QuestResetDay"}, resetMonth_{"QuestResetMonth"};
  bool spinning_ = false;
  bool collecting_ = false;  // the reels have stopped and wait for the collect control
  bool drawing_ = false;     // a lottery draw runs
};
