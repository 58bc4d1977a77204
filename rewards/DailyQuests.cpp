#include "rewards/DailyQuests.h"

#include <algorithm>
#include <limits>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "rewards/Achievements.h"
#include "rewards/QuestMidnights.h"
#include "simulation/FinanceControlller.h"
#include "store/CustomMath.h"
#include "store/Keys.h"
#include "store/LanguageController.h"
#include "technology/Learning.h"
#include "rewards/AdsController.h"

namespace {

using quests::DayOf;
using quests::kDay;
using quests::Midnights;
using quests::ToMidnight;

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class C>
void Show(const cw::Handle<C>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// k of n, where a target of 0 or less counts as reached.
float Fill(int k, int n) { return n <= 0 ? 1.0f : static_cast<float>(k) / static_cast<float>(n); }

// Within DailyQuests::kClockReach: a boot clock from 0 on, a clock setting either side of 1970.
bool UptimeInReach(int64_t s) { return s >= 0 && s <= DailyQuests::kClockReach; }
bool SettingInReach(int64_t s) { return s >= -DailyQuests::kClockReach && s <= DailyQuests::kClockReach; }

std::string ReplacePlaceholder(std::string text, const std::string& value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void QuestRow::RegisterFields(cw::FieldRegistrar<QuestRow>& r) {
  r.Add("dailyQuests", &QuestRow::dailyQuests);
  r.Add("Title", &QuestRow::Title);
  r.Add("Reward", &QuestRow::Reward);
  r.Add("ProgressText", &QuestRow::ProgressText);
  r.Add("ProgressBar", &QuestRow::ProgressBar);
  r.Add("GetRewardImage", &QuestRow::GetRewardImage);
  r.Add("Checkmark", &QuestRow::Checkmark);
}

void QuestRow::GetReward() {
  if (dailyQuests) dailyQuests->GetReward(id);
}

void DailyQuests::RegisterFields(cw::FieldRegistrar<DailyQuests>& r) {
  r.Add("appsController", &DailyQuests::appsController);
  r.Add("DailyRewardPanel", &DailyQuests::DailyRewardPanel);
  r.Add("DailyRewardBackgrounds", &DailyQuests::DailyRewardBackgrounds, 7);
  r.Add("DailyRewardCheckmarks", &DailyQuests::DailyRewardCheckmarks, 7);
  r.Add("DailyRewardCollectLabels", &DailyQuests::DailyRewardCollectLabels);
  r.Add("NoGemsPanel", &DailyQuests::NoGemsPanel);
  r.Add("QuestsParent", &DailyQuests::QuestsParent);
  r.Add("Quests", &DailyQuests::Quests, 8);
  r.Add("GemTexts", &DailyQuests::GemTexts, 2);
  r.Add("DailyPriseTitle", &DailyQuests::DailyPriseTitle);
  r.Add("DailyPriseProgressBar", &DailyQuests::DailyPriseProgressBar);
  r.Add("DailyPriseMoneyText", &DailyQuests::DailyPriseMoneyText);
  r.Add("DailyPriseGetRewardImage", &DailyQuests::DailyPriseGetRewardImage);
  r.Add("TimeToUpdateText", &DailyQuests::TimeToUpdateText);
  r.Add("NoConnectionPanel", &DailyQuests::NoConnectionPanel);
  r.Add("PingBG", &DailyQuests::PingBG);
  r.Add("PingProgressBar", &DailyQuests::PingProgressBar);
  r.Add("PingProgressText", &DailyQuests::PingProgressText);
  r.Own("financeControlller", &DailyQuests::financeControlller);
  r.Own("timeController", &DailyQuests::timeController);
  r.Own("adsController", &DailyQuests::adsController);
  r.Own("learning", &DailyQuests::learning);
  r.Own("achievements", &DailyQuests::achievements);
  r.Find("transitions", &DailyQuests::transitions);
  r.Add("BoxOpenPanel", &DailyQuests::BoxOpenPanel);
  r.Add("BoxMainImage", &DailyQuests::BoxMainImage);
  r.Add("BoxCapImage", &DailyQuests::BoxCapImage);
  r.Add("BoxReward", &DailyQuests::BoxReward);
  r.Add("BoxRewardIcon", &DailyQuests::BoxRewardIcon);
  r.Add("BoxRewardText", &DailyQuests::BoxRewardText);
  r.Add("NewYearGiftsPanel", &DailyQuests::NewYearGiftsPanel);
  r.Add("NewYearGiftBoxes", &DailyQuests::NewYearGiftBoxes, 7, 1);
  r.Add("NewYearGiftCheckmarks", &DailyQuests::NewYearGiftCheckmarks, 7, 1);
  r.Add("ChristmasGiftsPanel", &DailyQuests::ChristmasGiftsPanel);
  r.Add("ChristmasGiftBoxes", &DailyQuests::ChristmasGiftBoxes, 3);
  r.Add("ChristmasGiftCheckmarks", &DailyQuests::ChristmasGiftCheckmarks, 3);
  r.Add("SlotMachineTexts", &DailyQuests::SlotMachineTexts, 3);
  r.Add("SlotMachineImages", &DailyQuests::SlotMachineImages, 3);
  r.Add("SlotMachineMoneyRewardTexts", &DailyQuests::SlotMachineMoneyRewardTexts, 6);
  r.Add("FreeSlotMachineImage", &DailyQuests::FreeSlotMachineImage);
  r.Add("SlotMachineUIObject", &DailyQuests::SlotMachineUIObject);
  r.Add("SlotMachineGetRewardObject", &DailyQuests::SlotMachineGetRewardObject);
  r.Add("RewardImages", &DailyQuests::RewardImages, 6);
  r.Add("NotRewardImages", &DailyQuests::NotRewardImages, 6);
  r.Add("SelectedImages", &DailyQuests::SelectedImages, 6);
  r.Add("LotteryUIObject", &DailyQuests::LotteryUIObject);
  r.Add("FreeLotteryImage", &DailyQuests::FreeLotteryImage);
  r.Add("RewardSound", &DailyQuests::RewardSound);
  r.Add("ErrorSound", &DailyQuests::ErrorSound);
  r.Add("ClickSound", &DailyQuests::ClickSound);
}

void DailyQuests::SetQuestList(const std::vector<QuestDef>& list) {
  rowsShown_.clear();
  Keys.clear();
  NeededValues.clear();
  Rewards.clear();
  for (const QuestDef& q : list) {
    Keys.emplace_back(q.key);
    NeededValues.push_back(q.target);
    Rewards.push_back(q.gems);
  }
}

void DailyQuests::Awake() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  if (!store) store = StateStore::instance;
  if (!appsController)
    for (auto& c : gameObject()->components())
      if (dynamic_cast<GemButtonHost*>(c.get())) appsController = c.get();
  if (timeController) timeController->OnDay(sim::DayPart::Quests, *this, [this] { UpdateQuests(); });
}

bool DailyQuests::Online() const {
  auto& net = runtime().services().net;
  return net && net->IsOnline();
}

void DailyQuests::ReadTargets() {
  if (NeededValues.size() > 7) {
    NeededValues[2] = store->GetInt("NeededComponents", 3);
    NeededValues[7] = store->GetInt("NeededMarketing", 20'000'000);
  }
}

void DailyQuests::Start() {
  if (!store) return;
  ReadTargets();
  CheckGlobalTime(true);
  Titles.clear();
  rowsShown_.clear();
  // Taken as the language files write them: forcing the rest of a text to lower case would
  // lower German nouns.
  for (int i = 0; i < QuestCount(); ++i) Titles.push_back(LanguageController::GetString("quest_" + std::to_string(i)));
  for (size_t i = 0; i < stringKeys.size(); ++i) strings[i] = LanguageController::GetString(stringKeys[i]);
  WriteCountdown();
  if (QuestRowTemplate && Quests.empty()) {
    for (int i = 0; i < QuestCount(); ++i) {
      cw::GameObject* o = runtime().Instantiate(QuestRowTemplate, QuestsParent.get());
      Quests.emplace_back(o ? o->GetComponent<QuestRow>() : nullptr);
    }
  }
  performed = 0;
  for (int i = 0; i < QuestCount(); ++i) performed += store->GetInt(keys::Indexed("RewardCollected", i), 0) == 1;
  if (store->GetInt("DailyRewardsCollected", 0) == 0) ShowDailyRewardsPanel();
  // The start's own reset check waits for the fetch's answer (TakeServerTime).
  UpdateQuests();
  UpdateMainPrise();
  UpdateGems();
}

// --- the quests' clock ----------------------------------------------------------------------------

void DailyQuests::CheckGlobalTime(bool now) {
  auto& site = runtime().services().serverTime;
  if (!site || fetching_) return;
  if (!now && runtime().time().time < retryAt_) return;
  fetching_ = true;
  site->Request();
}

void DailyQuests::Update() {
  if (!fetching_) return;
  auto& site = runtime().services().serverTime;
  if (!site) return;
  if (auto answer = site->TakeResult()) {
    fetching_ = false;
    TakeServerTime(*answer);
  }
}

bool DailyQuests::MachineClock() const {
  auto& site = runtime().services().serverTime;
  return site && site->MachineClock();
}

bool DailyQuests::BootTimed() const { return bootTimed_ && MachineClock(); }

struct DailyQuests::BootRecord {
  int64_t start = 0, due = 0, ahead = 0;
  Midnights midnights;
};

int64_t DailyQuests::Guarded(int64_t machineNow) {
  auto& clock = runtime().services().clock;
  const std::optional<cw::BootReading> boot = clock ? clock->SinceBoot() : std::nullopt;
  bootTimed_ = boot && UptimeInReach(boot->seconds) && SettingInReach(cw::num::SaturatingAdd(machineNow, -boot->seconds));
  if (bootTimed_) return ByBootClock(machineNow, *boot);
  nextDayIn_.reset();
  return ClockAlone(machineNow);
}

int64_t DailyQuests::ClockAlone(int64_t machineNow) {
  // The latest time the quests have taken from the machine: a clock set back holds there, so the
  // days it goes back over are not started a second time, and moving it about while it is held
  // starts nothing. The hold ends once the clock shows a date after the one it was found behind
  // on, so a clock that was ahead once (a wrong time zone, a test) does not stop the quests until
  // real time has caught up with what it showed.
  const int64_t seen = store->Get(keys::QuestClockSeen, int64_t{0});
  const int64_t behind = store->Get(keys::QuestClockBehind, int64_t{0});
  if (machineNow < seen && (behind == 0 || machineNow < behind)) {
    store->Set(keys::QuestClockBehind, machineNow);  // set back (again): held from here
    return seen;
  }
  if (machineNow < seen && DayOf(machineNow) == DayOf(behind)) return seen;
  if (behind != 0) store->Set(keys::QuestClockBehind, int64_t{0});
  store->Set(keys::QuestClockSeen, machineNow);
  return machineNow;
}

int64_t DailyQuests::ByBootClock(int64_t machineNow, const cw::BootReading& boot) {
  // Within one start of the machine each clock setting the game has read is the boot clock plus an
  // offset, and any of them may be the right one. After a quest day's start the next is due at the
  // first moment by which every setting has reached a midnight: a new day has begun then whichever
  // was right, and no setting's day gets two. That is at most a day later, so none is skipped
  // either. A setting first read after the start defers it further if its midnight comes later.
  readBoot_ = boot.id;
  readAt_ = boot.seconds;
  const int64_t at = boot.seconds, setting = machineNow - at;
  BootRecord r;
  if (LoadRecord(boot, r)) {
    // A jump forward, past every setting read here by more than the allowance and onto a later date
    // than the most ahead of them shows, starts one quest day, as any new date did before anyone
    // moved the clock. Moving back to a setting read before is no jump.
    if (setting > r.ahead + kClockAllowance && DayOf(machineNow) > DayOf(at + r.ahead)) dayDue_ = true;
    r.ahead = std::max(r.ahead, setting);
    r.midnights.Add(machineNow, at, kClockAllowance);
    r.due = std::max(r.due, r.midnights.Next(r.start));
    if (at >= r.due) dayDue_ = true;
  } else {
    // The first reading in this start of the machine, or a record that does not fit it: how long the
    // game was away the boot clock cannot tell. The machine's clock alone decides now (a date other
    // than the last quest day's starts one, unless the clock is behind the time last taken) and then
    // its next date that is not the last quest day's; settings read later defer that as above.
    const cw::UtcFields taken = cw::UtcFromSeconds(ClockAlone(machineNow));
    const int day = store->GetInt(resetDay_, 0), month = store->GetInt(resetMonth_, 0);
    if (taken.day != day || taken.month != month) dayDue_ = true;
    r.start = at;
    r.due = at + ToMidnight(machineNow);
    const cw::UtcFields next = cw::UtcFromSeconds(machineNow + ToMidnight(machineNow));
    if (next.day == day && next.month == month) r.due += kDay;
    r.ahead = setting;
    r.midnights.Add(machineNow, at, kClockAllowance);
  }
  SaveRecord(r);
  // Where the boot clock is lost (a restart of the machine), the clock alone goes on from here.
  if (store->Get(keys::QuestClockBehind, int64_t{0}) != 0) store->Set(keys::QuestClockBehind, int64_t{0});
  store->Set(keys::QuestClockSeen, machineNow);
  nextDayIn_ = r.due - at;
  return machineNow;
}

bool DailyQuests::LoadRecord(const cw::BootReading& boot, BootRecord& r) const {
  // Every field is checked here, for what the record can hold and for the sums made with it: it is
  // of this start of the machine and was begun at a reading of its boot clock no later than this
  // one (a reading in reach); its next quest day is due after its start and at most two days on
  // (the first reading's comes within two, any later one within a day); its most ahead setting is
  // one that a reading in reach has; and its midnights read whole. An absent number fails too.
  if (boot.id.empty() || store->Get(keys::QuestClockBoot, std::string{}) != boot.id) return false;
  r.start = store->Get(keys::QuestClockStart, int64_t{-1});
  r.due = store->Get(keys::QuestClockDue, int64_t{-1});
  r.ahead = store->Get(keys::QuestClockAhead, std::numeric_limits<int64_t>::min());
  const std::optional<Midnights> m = Midnights::Parse(store->Get(keys::QuestClockMidnights, std::string{}));
  if (!m || !UptimeInReach(boot.seconds) || r.start < 0 || r.start > boot.seconds || r.due <= r.start ||
      r.due - r.start > 2 * kDay || !SettingInReach(r.ahead))
    return false;
  r.midnights = *m;
  return true;
}

void DailyQuests::SaveRecord(const BootRecord& r) {
  store->Set(keys::QuestClockBoot, readBoot_);
  store->Set(keys::QuestClockStart, r.start);
  store->Set(keys::QuestClockDue, r.due);
  store->Set(keys::QuestClockAhead, r.ahead);
  store->Set(keys::QuestClockMidnights, r.midnights.Text());
}

void DailyQuests::RecordStart() {
  BootRecord r;
  if (!BootTimed() || !LoadRecord({readBoot_, readAt_}, r)) return;
  r.start = readAt_;
  r.due = r.midnights.Next(r.start);
  SaveRecord(r);
  nextDayIn_ = r.due - readAt_;
}

void DailyQuests::TakeServerTime(std::optional<int64_t> t) {
  if (t && MachineClock()) t = Guarded(*t);
  dateTime = t;
  if (t) {
    backoff_ = 0;
    timer = 50 * cw::UtcFromSeconds(*t).second;
    WriteCountdown();
  } else {
    backoff_ = backoff_ <= 0 ? kFirstBackoff : std::min(backoff_ * 2, kLongestBackoff);
    retryAt_ = runtime().time().time + backoff_;
  }
  const bool first = std::exchange(firstFetch_, false);
  const bool opening = std::exchange(appOpening_, false);
  if (first && dateTime) {
    const cw::UtcFields f = cw::UtcFromSeconds(*dateTime);
    if (dayDue_ || (!BootTimed() && (f.day != store->GetInt(resetDay_, 0) || f.month != store->GetInt(resetMonth_, 0))))
      ResetDailyQuests();
  }
  if (opening && dateTime && Online()) {
    Show(NoConnectionPanel, false);
    UpdateQuests();
  }
  if (first) {
    UpdateQuests();
    UpdateMainPrise();
  } else {
    CheckResetting();
  }
  if (dateTime) CheckNewYear();
}

void DailyQuests::FixedUpdate() {
  if (timer <= 2999) {
    ++timer;
    return;
  }
  timer = 0;
  if (!dateTime) return;
  if (MachineClock()) {
    MachineMinute();
    return;
  }
  const int64_t t = *dateTime;
  const int64_t minuteOfDay = ((t % kDay) + kDay) % kDay / 60;
  dateTime = t - ((t % 60) + 60) % 60 + 60;  // the next full minute, or the next full hour after :59
  if (minuteOfDay == 1439) {
    // The quest day ends. The new one records the date that has just begun, so the fetch that
    // follows finds the same day and starts nothing more.
    ResetDailyQuests();
    CheckGlobalTime(true);
  }
  WriteCountdown();
}

void DailyQuests::MachineMinute() {
  // The machine's clock is read again every minute rather than counted on: it keeps the time
  // while the game sleeps. A quest day starts when the boot clock says one is due, or without one,
  // on a new date, however many days the clock jumped; the gift calendars go by the dates.
  if (fetching_) return;  // the frame takes that answer up
  auto& site = runtime().services().serverTime;
  site->Request();
  const auto answer = site->TakeResult();
  if (!answer || !*answer) return;
  const int64_t was = *dateTime, now = Guarded(**answer);
  dateTime = now;
  const bool newDate = DayOf(now) != DayOf(was);
  if (dayDue_ || (!BootTimed() && newDate)) ResetDailyQuests();
  if (dayDue_ || newDate) CheckNewYear();
  WriteCountdown();
}

std::string DailyQuests::CountdownText() const {
  int minuteOfDay = 0;
  if (dateTime) {
    const cw::UtcFields f = cw::UtcFromSeconds(*dateTime);
    minuteOfDay = 60 * f.hour + f.minute;
  }
  int left = 1440 - minuteOfDay;
  // By the boot clock the next quest day need not come at the clock's midnight.
  if (BootTimed() && nextDayIn_) left = static_cast<int>(std::clamp<int64_t>((*nextDayIn_ + 59) / 60, 0, 2 * 1440));
  return LanguageController::GetString("next_update") + ": " + std::to_string(left / 60) +
         LanguageController::GetString("h") + " " + std::to_string(left % 60) + LanguageController::GetString("m");
}

void DailyQuests::WriteCountdown() {
  if (TimeToUpdateText) TimeToUpdateText->text = CountdownText();
}

// --- quest days ----------------------------------------------------------------------------------

void DailyQuests::CheckResetting() {
  if (!store || !Online()) return;
  if (!dateTime) {
    CheckGlobalTime();
    return;  // the answer runs this check again
  }
  const cw::UtcFields f = cw::UtcFromSeconds(*dateTime);
  if (dayDue_ || (!BootTimed() && (f.day != store->GetInt(resetDay_, 0) || f.month != store->GetInt(resetMonth_, 0))))
    ResetDailyQuests();
}

void DailyQuests::ResetDailyQuests() {
  if (!store) return;
  dayDue_ = false;
  RecordStart();
  for (int i = 0; i < QuestCount(); ++i) {
    store->DeleteKey(Keys[static_cast<size_t>(i)]);
    store->DeleteKey(keys::Indexed("RewardCollected", i));
    store->DeleteKey(keys::Indexed("DailyQuestPing", i));
  }
  // Whatever the reachability, the new day starts with nothing complete and nothing to collect:
  // offline the redraw below does nothing, and the old count must not unlock the new prize.
  performed = 0;
  rowsShown_.clear();
  for (auto& row : Quests) {
    if (!row) continue;
    Show(row->GetRewardImage, false);
    Show(row->Checkmark, false);
  }
  if (store->GetInt("DailyRewardsDay", 0) <= 6) {
    store->SetInt("DailyRewardsCollected", 0);
    ShowDailyRewardsPanel();
  }
  if (dateTime) {
    const cw::UtcFields f = cw::UtcFromSeconds(*dateTime);
    store->SetInt("QuestResetDay", f.day);
    store->SetInt("QuestResetMonth", f.month);
  }
  store->DeleteKey("MainRewardCollected");
  const int64_t u = store->Get(keys::OfficesUnlocked, 0), y = store->Get(keys::year, 2012);
  store->SetInt("NeededMarketing", static_cast<int>(std::clamp<int64_t>(20'000'000 * (u + 1), INT32_MIN, INT32_MAX)));
  store->SetInt("NeededComponents", static_cast<int>(std::clamp<int64_t>(3 * (u + 1), INT32_MIN, INT32_MAX)));
  store->SetLong("MainPriseMoney", 25'000'000 * (u + 1) * (y - 2011));
  ReadTargets();
  UpdateQuests();
  UpdateMainPrise();
  ScheduleNotification();
  store->Set(keys::CompletedQuests, 0);
  UpdateGemButton();
  bool allTop = financeControlller != nullptr;
  if (financeControlller)
    for (const char* kind : financeControlller->OfficeKeys())
      allTop = allTop && store->GetInt(keys::OfKind(kind, "OfficeLevel"), 1) > 9;
  if (allTop) {
    store->Set(keys::DailyOfficeUpgrades, 1);
    UpdateQuests();
  }
}

void DailyQuests::ScheduleNotification() {
  auto& notes = runtime().services().notifications;
  if (!notes || !dateTime) return;
  notes->CancelAll();
  notes->RegisterChannel("QuestsChannel", strings[4], strings[5], 3);
  const int64_t clock = *dateTime;
  const int64_t fireIn = BootTimed() && nextDayIn_ ? *nextDayIn_ : ToMidnight(clock);
  const int64_t deviceNow = runtime().services().clock ? runtime().services().clock->UnixSeconds() : clock;
  // Whatever the device's clock shows, at its ends too.
  const int64_t fireAt = cw::num::SaturatingAdd(deviceNow, fireIn);
  notes->Schedule({"QuestsChannel", strings[4], strings[5], "icon_small", "icon_big", fireAt});
}

std::string DailyQuests::RowTitle(int i) const {
  const std::string title = i < static_cast<int>(Titles.size()) ? Titles[static_cast<size_t>(i)] : std::string();
  if ((i == 2 || i == 7) && static_cast<size_t>(i) < NeededValues.size()) return ReplacePlaceholder(title, CustomMath::FormatInt(NeededValues[static_cast<size_t>(i)]));
  return title;
}

DailyQuests::QuestRefs& DailyQuests::RefsOf(int quest) {
  const auto at = static_cast<size_t>(quest);
  if (questRefs_.size() <= at) questRefs_.resize(at + 1);
  QuestRefs& q = questRefs_[at];
  if (q.collected.key.empty()) q = {{}, StateStore::IntRef(keys::Indexed("RewardCollected", quest)), StateStore::IntRef(keys::Indexed("DailyQuestPing", quest))};
  if (q.counter.key != Keys[at]) q.counter = StateStore::IntRef(Keys[at]);
  return q;
}

void DailyQuests::UpdateQuests() {
  if (!store || !Online()) return;
  CheckResetting();
  performed = 0;
  bool announced = false;
  for (int i = 0; i < QuestCount(); ++i) {
    const auto at = static_cast<size_t>(i);
    const int n = NeededValues[at];
    QuestRefs& refs = RefsOf(i);
    const int c = store->GetInt(refs.counter, 0);
    QuestRow* row = at < Quests.size() ? Quests[at].get() : nullptr;
    const int k = std::clamp(c, 0, std::max(n, 0));
    bool draw = row != nullptr;
    if (row) {
      if (rowsShown_.size() <= at) rowsShown_.resize(at + 1);
      const RowShown shown{row, k, n, Rewards[at], c >= n,
                           c >= n && store->GetInt(refs.collected, 0) != 0};
      draw = !(rowsShown_[at] == shown);
      rowsShown_[at] = shown;
    }
    if (draw) {
      Show(row->GetRewardImage, false);
      Show(row->Checkmark, false);
      Show(row->Reward, true);
      if (row->Title) row->Title->text = RowTitle(i);
      if (row->Reward) row->Reward->text = "x" + std::to_string(Rewards[at]);
      if (row->ProgressText) row->ProgressText->text = CustomMath::FormatInt(k) + "/" + CustomMath::FormatInt(n);
      if (row->ProgressBar) row->ProgressBar->fillAmount = Fill(k, n);
      row->dailyQuests = this;
      row->id = i;
    }
    if (c < n) continue;
    ++performed;
    if (draw) {
      if (row->ProgressText) row->ProgressText->text = strings[3];
      if (rowsShown_[at].collected) {
        Show(row->Reward, false);
        Show(row->Checkmark, true);
      } else {
        Show(row->GetRewardImage, true);
        if (row->Title) row->Title->text = strings[1];
      }
    }
    if (store->GetInt(refs.ping, 0) == 0) {
      store->Set(keys::CompletedQuests, std::max(0, store->Get(keys::CompletedQuests, 0)) + 1);
      store->SetInt(refs.ping, 1);
      announced = true;
    }
  }
  if (announced) {
    UpdateGemButton();
    Ping();
  }
}

void DailyQuests::GetReward(int id) {
  if (!store || id < 0 || id >= QuestCount()) return;
  const auto at = static_cast<size_t>(id);
  const std::string collected = keys::Indexed("RewardCollected", id);
  if (store->GetInt(collected, 0) == 1 || store->GetInt(Keys[at], 0) < NeededValues[at]) return;
  rowsShown_.clear();
  if (at < Quests.size() && Quests[at]) {
    Show(Quests[at]->Reward, false);
    Show(Quests[at]->Checkmark, true);
    Show(Quests[at]->GetRewardImage, false);
  }
  store->SetInt(collected, 1);
  // Counted down before the redraw: a redraw that starts a new quest day sets it to 0 itself.
  store->Set(keys::CompletedQuests, std::max(0, store->Get(keys::CompletedQuests, 0) - 1));
  AddGems(Rewards[at]);
  UpdateQuests();
  UpdateMainPrise();
  if (RewardSound) RewardSound->Play();
  UpdateGemButton();
}

void DailyQuests::UpdateMainPrise() {
  if (!store) return;
  if (DailyPriseMoneyText) DailyPriseMoneyText->text = CustomMath::Money(store->GetLong("MainPriseMoney", 25'000'000));
  if (DailyPriseProgressBar) DailyPriseProgressBar->fillAmount = std::min(1.0f, Fill(performed, QuestCount()));
  Show(DailyPriseGetRewardImage, false);
  std::string title = strings[0];
  if (performed >= QuestCount()) {
    if (store->GetInt("MainRewardCollected", 0) == 0) {
      Show(DailyPriseGetRewardImage, true);
      title = strings[1];
    } else {
      title = strings[2];
    }
  }
  if (DailyPriseTitle) DailyPriseTitle->text = title;
}

void DailyQuests::GetMainPrise() {
  if (!store || store->GetInt("MainRewardCollected", 0) != 0 || performed != QuestCount()) return;
  store->SetInt("MainRewardCollected", 1);
  if (financeControlller) financeControlller->AddMoney(store->GetLong("MainPriseMoney", 25'000'000), "N");
  AddGems(50);
  store->Add(keys::SlotMachine, 1);
  store->Add(keys::Lottery, 1);
  UpdateMainPrise();
  if (RewardSound) RewardSound->Play();
}

void DailyQuests::OpenApp() {
  Show(NoConnectionPanel, true);
  if (Online()) {
    if (!dateTime) {
      // Asked at once, whatever the wait after a failure: the player is looking at the cover.
      appOpening_ = true;
      CheckGlobalTime(true);
      return;
    }
    Show(NoConnectionPanel, false);
    UpdateQuests();
  }
  CheckResetting();
}

void DailyQuests::UpdateGemButton() {
  if (auto* host = dynamic_cast<GemButtonHost*>(appsController.get())) host->UpdateGemButton();
}

// --- the announcement -----------------------------------------------------------------------------

void DailyQuests::Ping() {
  StopCoroutine(ping_);
  ping_ = StartCoroutine(PingRoutine());
}

cw::Routine DailyQuests::PingRoutine() {
  const cw::ui::Color grey{0.6f, 0.6f, 0.6f, 1}, green{0.5f, 1, 0.5f, 1};
  auto paint = [&](float a) {
    if (PingBG) PingBG->color = {grey.r, grey.g, grey.b, a};
    if (PingProgressBar) PingProgressBar->color = {green.r, green.g, green.b, a};
    if (PingProgressText) PingProgressText->color = {green.r, green.g, green.b, a};
  };
  if (RewardSound) RewardSound->Play();
  if (achievements && achievements->AchievementSound) achievements->AchievementSound->Play();
  const int count = QuestCount();
  if (PingProgressBar) PingProgressBar->fillAmount = std::min(1.0f, Fill(performed, count));
  if (PingProgressText) PingProgressText->text = std::to_string(performed) + "/" + std::to_string(count);
  Show(PingBG, true);
  Show(PingProgressBar, true);
  Show(PingProgressText, true);
  paint(0);
  co_await cw::NextFrame;
  for (float a = 0; a <= 1; a += 2.5f * runtime().time().deltaTime) {
    paint(a);
    co_await cw::NextFrame;
  }
  paint(1);
  co_await cw::WaitSeconds{3};
  for (float a = 1; a >= 0; a -= runtime().time().deltaTime) {
    paint(a);
    co_await cw::NextFrame;
  }
  Show(PingBG, false);
  Show(PingProgressBar, false);
  Show(PingProgressText, false);
  paint(0);
  if (PingBG) PingBG->color = grey;
}

// --- wallet -----------------------------------------------------------------------------------------

void DailyQuests::AddGems(int add) {
  if (!store) return;
  const int64_t sum = static_cast<int64_t>(store->Get(keys::Gems, 0)) + add;
  store->Set(keys::Gems, static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  UpdateGems();
}

bool DailyQuests::RemoveGems(int remove) {
  if (!store) return false;
  if (store->Get(keys::Gems, 0) < remove) {
    Show(NoGemsPanel, true);
    if (timeController) timeController->HoldPause("NoGems");
    if (ErrorSound) ErrorSound->Play();
    return false;
  }
  AddGems(-remove);
  return true;
}

void DailyQuests::CloseNoGemsPanel() {
  Show(NoGemsPanel, false);
  if (timeController) timeController->ReleasePause("NoGems");
}

void DailyQuests::UpdateGems() {
  if (!store) return;
  const std::string text = std::to_string(store->Get(keys::Gems, 0));
  for (auto& t : GemTexts)
    if (t) t->text = text;
}

// --- login rewards ----------------------------------------------------------------------------------

int DailyQuests::RewardDay() const {
  const int d = store->GetInt("DailyRewardsDay", 0);
  return d >= 0 && d <= 6 ? d : 0;
}

void DailyQuests::ShowDailyRewardsPanel() {
  if (!store || store->training || store->Get(keys::Training, 0) == 1) return;
  Show(DailyRewardPanel, true);
  const int d = RewardDay();
  for (int k = 0; k < 7; ++k) {
    const auto at = static_cast<size_t>(k);
    if (at < DailyRewardCheckmarks.size()) Show(DailyRewardCheckmarks[at], k < d);
    if (at < DailyRewardCollectLabels.size()) Show(DailyRewardCollectLabels[at], k == d);
    if (at < DailyRewardBackgrounds.size() && DailyRewardBackgrounds[at])
      DailyRewardBackgrounds[at]->color = k == d ? DailyRewardActiveColor : DailyRewardColor;
  }
}

void DailyQuests::CollectDailyRewards(int id) {
  if (!store || id != RewardDay()) return;
  Show(DailyRewardPanel, false);
  if (ClickSound) ClickSound->Play();
  store->SetInt("DailyRewardsDay", id == 6 ? 0 : id + 1);
  store->SetInt("DailyRewardsCollected", 1);
  AddGems(DailyRewardGems[static_cast<size_t>(id)]);
  store->Add(keys::SpecialResearchPoints, DailyRewardSRP[static_cast<size_t>(id)]);
  if (learning) learning->UpdateResearchPoints();
}
