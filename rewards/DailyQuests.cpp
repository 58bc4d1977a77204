#include "rewards/DailyQuests.h"

#include <algorithm>
#include <limits>

#include "platform/core/Runtime.h"
#include "rewards/Achievements.h"
#include "simulation/FinanceControlller.h"
#include "store/CustomMath.h"
#include "store/Keys.h"
#include "store/LanguageController.h"
#include "technology/Learning.h"
#include "rewards/AdsController.h"

namespace {

constexpr int64_t kDay = 86400;

int64_t DayOf(int64_t s) { return s >= 0 ? s / kDay : (s - kDay + 1) / kDay; }
// Seconds from `s` to the next midnight: 1 to a whole day.
int64_t ToMidnight(int64_t s) { return kDay - (s - DayOf(s) * kDay); }

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class C>
void Show(const cw::Handle<C>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// k of n, where a target of 0 or less counts as reached.
float Fill(int k, int n) { return n <= 0 ? 1.0f : static_cast<float>(k) / static_cast<float>(n); }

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

int64_t DailyQuests::Guarded(int64_t machineNow) {
  // The latest time the quests have taken from the machine: a clock set back holds there, so the
  // days it goes back over are not started a second time. Moving the clock about while it is held
  // starts nothing. The hold must also end, or a clock that was ahead once (a wrong time zone, a
  // test) would stop the quests until real time caught up with what it showed.
  const int64_t seen = store->Get(keys::QuestClockSeen, int64_t{0});
  const int64_t behind = store->Get(keys::QuestClockBehind, int64_t{0});
  auto& clock = runtime().services().clock;
  const std::optional<cw::BootReading> boot = clock ? clock->SinceBoot() : std::nullopt;
  // In the machine's start the hold began in, its boot clock (which nobody sets) tells when the
  // hold ends. A record that does not fit this start's clock is not trusted.
  const std::string heldIn = store->Get(keys::QuestClockHoldBoot, std::string{});
  const int64_t until = store->Get(keys::QuestClockHoldUntil, int64_t{0});
  const bool timed =
      boot && !heldIn.empty() && heldIn == boot->id && until > 0 && until - boot->seconds <= kDay;
  if (timed && boot->seconds >= until) return EndHold(machineNow, *boot, until);
  if (machineNow >= seen) {
    if (timed && DayOf(machineNow) == DayOf(seen)) {
      // Back at the held time on its own date, by the clock's running or by a move: that starts no
      // day, so the boot clock's end of the hold is still due and starts one.
      store->Set(keys::QuestClockBehind, int64_t{0});
      return TakeMachineTime(machineNow, boot, false);
    }
    return TakeMachineTime(machineNow, boot, behind != 0 || !heldIn.empty());
  }
  if (behind == 0) {
    Hold(machineNow, seen, boot);
    return seen;
  }
  if (timed) return seen;
  // Across a restart of the machine (or with no record of the hold) only the machine's clock is
  // left: the hold ends at its next midnight after it was found behind.
  if (machineNow < behind) {
    Hold(machineNow, seen, boot);  // set back again: held from here
    return seen;
  }
  if (DayOf(machineNow) == DayOf(behind)) return seen;
  return TakeMachineTime(machineNow, boot, true);
}

void DailyQuests::Hold(int64_t machineNow, int64_t seen, const std::optional<cw::BootReading>& boot) {
  store->Set(keys::QuestClockBehind, machineNow);
  if (!boot) {
    store->DeleteKey(keys::QuestClockHoldBoot);
    store->DeleteKey(keys::QuestClockHoldUntil);
    return;
  }
  // Either clock may be the right one: the set-back one (the other was ahead) or the held one (this
  // one was set back). The hold ends once the boot clock shows that the next midnight of both has
  // come, so a new real day has begun whichever it was, and at most a day from now. The held time's
  // midnight counts from when it was taken, if that was in this run and this start of the machine.
  const bool seenHere = seenBoot_ == boot->id && seenUptime_ >= 0 && seenUptime_ <= boot->seconds;
  const int64_t seenAt = seenHere ? seenUptime_ : boot->seconds;
  store->Set(keys::QuestClockHoldBoot, boot->id);
  store->Set(keys::QuestClockHoldUntil,
             std::max(boot->seconds + ToMidnight(machineNow), seenAt + ToMidnight(seen)));
}

int64_t DailyQuests::EndHold(int64_t machineNow, const cw::BootReading& boot, int64_t until) {
  // A new real day has begun whichever clock was right: it starts one quest day, whatever date the
  // clock shows (it may be the held day's own, or one before it), and the clock's dates go on from
  // there. Had the held time been right, its midnights fall a day apart from the hold's end; if the
  // clock's next midnight comes before the next of those, its date would start a second quest day
  // within one real day, so the day started now counts for that date too.
  dayDue_ = true;
  const int64_t nextRealMidnight = boot.seconds - (boot.seconds - until) % kDay + kDay;
  if (boot.seconds + ToMidnight(machineNow) + kMidnightSlack < nextRealMidnight)
    store->Set(keys::QuestClockAlsoCovers, (DayOf(machineNow) + 1) * kDay);
  else
    store->DeleteKey(keys::QuestClockAlsoCovers);
  return TakeMachineTime(machineNow, boot, true);
}

bool DailyQuests::TakeCoveredDate(int64_t t) {
  const int64_t covered = store->Get(keys::QuestClockAlsoCovers, int64_t{0});
  if (covered == 0 || DayOf(t) == DayOf(covered) - 1) return false;  // none, or still the day it began on
  store->DeleteKey(keys::QuestClockAlsoCovers);
  if (DayOf(t) != DayOf(covered)) return false;
  const cw::UtcFields f = cw::UtcFromSeconds(t);
  store->SetInt(resetDay_, f.day);
  store->SetInt(resetMonth_, f.month);
  return true;
}

int64_t DailyQuests::TakeMachineTime(int64_t machineNow, const std::optional<cw::BootReading>& boot, bool held) {
  if (held) {
    store->Set(keys::QuestClockBehind, int64_t{0});
    store->DeleteKey(keys::QuestClockHoldBoot);
    store->DeleteKey(keys::QuestClockHoldUntil);
  }
  store->Set(keys::QuestClockSeen, machineNow);
  seenBoot_ = boot ? boot->id : std::string{};
  seenUptime_ = boot ? boot->seconds : -1;
  return machineNow;
}

void DailyQuests::TakeServerTime(std::optional<int64_t> t) {
  if (t && MachineClock()) {
    t = Guarded(*t);
    TakeCoveredDate(*t);
  }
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
    if (dayDue_ || f.day != store->GetInt("QuestResetDay", 0) || f.month != store->GetInt("QuestResetMonth", 0))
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
  // while the game sleeps. A new date starts one quest day, however many days the clock jumped.
  if (fetching_) return;  // the frame takes that answer up
  auto& site = runtime().services().serverTime;
  site->Request();
  const auto answer = site->TakeResult();
  if (!answer || !*answer) return;
  const int64_t was = *dateTime, now = Guarded(**answer);
  dateTime = now;
  if (dayDue_ || (DayOf(now) != DayOf(was) && !TakeCoveredDate(now))) {
    ResetDailyQuests();
    CheckNewYear();
  }
  WriteCountdown();
}

std::string DailyQuests::CountdownText() const {
  int minuteOfDay = 0;
  if (dateTime) {
    const cw::UtcFields f = cw::UtcFromSeconds(*dateTime);
    minuteOfDay = 60 * f.hour + f.minute;
  }
  const int left = 1440 - minuteOfDay;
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
  if (dayDue_ || f.day != store->GetInt(resetDay_, 0) || f.month != store->GetInt(resetMonth_, 0)) ResetDailyQuests();
}

void DailyQuests::ResetDailyQuests() {
  if (!store) return;
  dayDue_ = false;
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
  const int64_t nextMidnight = (clock - ((clock % kDay) + kDay) % kDay) + kDay;
  const int64_t deviceNow = runtime().services().clock ? runtime().services().clock->UnixSeconds() : clock;
  notes->Schedule({"QuestsChannel", strings[4], strings[5], "icon_small", "icon_big", nextMidnight + (deviceNow - clock)});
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
