/*
 * Runs the game's calendar and the work of each day. Update counts NextDay down by frame time and
 * then starts Tick, which takes DayStep through six steps with a frame's end between them. Step 1
 * moves the date and writes it to the store, steps 1 to 5 run the parts that subsystems registered
 * through OnDay, and step 6 counts towards the autosave. Pauses gather in pauseHolders_, and
 * LastTactSpeed carries the speed from the first hold to the last release. Start has to load the
 * calendar from the store before the first day runs.
 */
#include "simulation/TimeController.h"

#include <algorithm>
#include <climits>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "simulation/TextFormat.h"
#include "store/Keys.h"

namespace {
// Read in place of a missing ScriptDate: a day number over 2,700 years away, so no further entry
// comes due in normal play.
constexpr int kNoEntry = 999999;

// The clamp keeps the index within 0 to 11. February has 28 days in each year, as the calendar
// knows no leap years.
int MonthLength(int month) { return TimeController::monthDaysArray[static_cast<size_t>(std::clamp(month, 1, 12) - 1)]; }
}  // namespace

void TimeController::RegisterFields(cw::FieldRegistrar<TimeController>& r) {
  r.Add("TactSpeedButtons", &TimeController::TactSpeedButtons, 3);
  r.Add("DateText", &TimeController::DateText);
  r.Add("CopiesDateText", &TimeController::CopiesDateText);
  r.Find("EmployeesController", &TimeController::EmployeesController);
  r.Find("helper", &TimeController::helper);
  r.Find("training", &TimeController::training);
  r.Find("newsController", &TimeController::newsController);
  r.Find("appsController", &TimeController::appsController);
  r.Find("cameraMovement", &TimeController::cameraMovement);
  r.Find("historyController", &TimeController::historyController);
  r.Add("EndYearPanel", &TimeController::EndYearPanel);
  r.Add("EndYearText", &TimeController::EndYearText);
  r.Add("WinGamePanel", &TimeController::WinGamePanel);
  r.Add("FinalTitleTexts", &TimeController::FinalTitleTexts);
  r.Add("PointsPanel", &TimeController::PointsPanel);
  r.Add("PointsText", &TimeController::PointsText);
  r.Add("PointsTitlesText", &TimeController::PointsTitlesText);
  r.Add("ButtonsTransform", &TimeController::ButtonsTransform);
}

void TimeController::RegisterOps(cw::OpRegistrar<TimeController>& r) {
  r.Add("TimeScaleButton", &TimeController::TimeScaleButton);
  r.Add("HoldPause", &TimeController::HoldPause);
  r.Add("ReleasePause", &TimeController::ReleasePause);
  r.Add("SetTactSpeed", &TimeController::SetTactSpeed);
  r.Add("UpdateCompanyBudjets", &TimeController::UpdateCompanyBudjets);
  r.Add("AddNew", &TimeController::AddNew);
  r.Add("CloseEndYear", &TimeController::CloseEndYear);
  r.Add("WinGame", &TimeController::WinGame);
  r.Add("OnPointsClick", &TimeController::OnPointsClick);
  r.Add("LoadMainMenu", &TimeController::LoadMainMenu);
  r.Add("ContinuePlaying", &TimeController::ContinuePlaying);
}

void TimeController::Awake() {
  if (!store) store = StateStore::instance;
}

void TimeController::Start() {
  Localise();
  newId = store->Get(keys::TimeNewId, 0);
  nextNewDate = store->GetInt(keys::Entry("ScriptDate", newId), kNoEntry);
  // An edited save may hold any month; the calendar only knows twelve.
  month = std::clamp(store->Get(keys::month, 1), 1, 12);
  monthDays = MonthLength(month);
  day = std::clamp(store->Get(keys::day, 1), 1, monthDays);  // nor a day beyond its month's end
  year = store->Get(keys::year, 2012);
  totalDays = store->Get(keys::TotalDays, 0);
  // No routine is under way after loading, so the days begun and the days finished start out
  // equal.
  fullDays = totalDays;
  ShowDate();
  // The countdown restarts at the full interval on loading; the stored AutosaveTimer is not read
  // here.
  autosaveInterval = timer = store->Get(keys::AutosaveInterval, 0);
  TimeScaleButton(0);
  if (year >= 2035 && store->Get(keys::EndGameAnimated, 0) == 0) WinGame();
}

void TimeController::Update() {
  if (TactSpeed <= 0) return;
  runtime().KeepAwake();  // the day counts down frame by frame
  // Step 1 of Tick refills NextDay, so the following frame counts down again and does not begin
  // another day.
  if (NextDay > 0) NextDay -= runtime().time().deltaTime;
  else StartCoroutine(Tick());
}

// Takes a button index, not a speed: 0 pauses, 1 gives 2 seconds a day and 2 gives 1 second. Other
// values leave the speed as it is.
void TimeController::TimeScaleButton(int i) {
  if (i == 0) {
    InPause = true;
    TactSpeed = 0;
  } else if (i == 1) {
    InPause = false;
    TactSpeed = 2;
  } else if (i == 2) {
    InPause = false;
    TactSpeed = 1;
  }
  // Restarts the wait for the next day, so time already counted at the old speed is dropped.
  NextDay = TactSpeed;
  for (auto& b : TactSpeedButtons)
    if (b) b->color = {1, 1, 1, 0.2f};
  if (i >= 0 && static_cast<size_t>(i) < TactSpeedButtons.size() && TactSpeedButtons[static_cast<size_t>(i)])
    TactSpeedButtons[static_cast<size_t>(i)]->color = {1, 1, 1, 1};
}

void TimeController::StopClock() {
  if (cameraMovement) cameraMovement->FixCamera();
  TimeScaleButton(0);
}

void TimeController::HoldPause(const std::string& who) {
  const bool first = pauseHolders_.empty();
  if (!PauseHeld(who)) pauseHolders_.push_back(who);
  // The speed to go on at: the clock's when the first panel opened, or the player's if they
  // started the clock again under an open panel.
  if (first || TactSpeed > 0) LastTactSpeed = TactSpeed;
  // Must follow the recording above, because it sets TactSpeed to 0.
  StopClock();
}

void TimeController::ReleasePause(const std::string& who) {
  const auto it = std::find(pauseHolders_.begin(), pauseHolders_.end(), who);
  if (it == pauseHolders_.end()) return;
  pauseHolders_.erase(it);
  if (!pauseHolders_.empty()) return;
  // The hold is already gone by now; with auto-resume off or a tutorial running, the clock just
  // stays as it is.
  if (store->Get(keys::AutoResuming, 1) != 1 || store->Get(keys::Training, 0) != 0) return;
  // Turns seconds per day back into a button index: 2 becomes button 1, and 1 becomes button 2.
  if (LastTactSpeed == 0) TimeScaleButton(0);
  else if (LastTactSpeed == 2) TimeScaleButton(1);
  else if (LastTactSpeed == 1) TimeScaleButton(2);
}

void TimeController::StopForNotice() {
  // With 0 recorded, the last release chooses pause. Without holders nothing needs changing, since
  // the next first hold records the stopped speed itself.
  if (!pauseHolders_.empty()) LastTactSpeed = 0;
  StopClock();
}

bool TimeController::PauseHeld(const std::string& who) const {
  return std::find(pauseHolders_.begin(), pauseHolders_.end(), who) != pauseHolders_.end();
}

void TimeController::OnDay(sim::DayPart part, cw::Component& owner, std::function<void()> step) {
  // One slot per part: registering a part again replaces its earlier owner and step.
  parts_[static_cast<size_t>(part)] = {&owner, std::move(step)};
}

// Reads the date as it stands when asked: parts of step 1 see the day that is ending, those of
// later steps the day after it.
bool TimeController::PartDue(sim::DayPart part) const {
  const bool exhibition = day == 14 && month == 5;
  switch (part) {
    case sim::DayPart::Quests:
      return online_;
    case sim::DayPart::MonthEnd:
      return day == monthDays;
    case sim::DayPart::Popularity:
      // Weekly: true when totalDays is 6, 13, 20 and so on.
      return (totalDays + 1) % 7 == 0;
    case sim::DayPart::Exhibition:
      return exhibition;
    case sim::DayPart::Events:
      return !exhibition;
    default:
      return true;
  }
}

void TimeController::RunParts(int step) {
  for (size_t i = 0; i < sim::kDayParts; ++i) {
    if (sim::kDayPartSteps[i] != step) continue;
    Part& p = parts_[i];
    // The owner's handle is tested first, so a step is not called once its component is gone.
    if (p.owner && p.step && PartDue(static_cast<sim::DayPart>(i))) p.step();
  }
}

cw::Routine TimeController::Tick() {
  DayStep(1);
  // The speed is not looked at here, so a day that has begun runs through to step 6 even if a
  // panel pauses the clock meanwhile.
  for (int step = 2; step <= 6; ++step) {
    co_await cw::EndOfFrame;
    DayStep(step);
  }
  fullDays += 1;
}

void TimeController::DayStep(int step) {
  switch (step) {
    case 1: {
      NextDay = TactSpeed;
      totalDays += 1;
      store->Set(keys::TotalDays, totalDays);
      auto& net = runtime().services().net;
      // Sampled once a day, so the answer stays the same through all six steps.
      online_ = net && net->IsOnline();
      if (online_) store->AddInt("DailyDaysPlayed", 1);
      // Has to run before the date moves, or month-end tests in this step would see the new day.
      RunParts(1);
      // For example, 31.01 becomes 01.02 with monthDays 28, and 31.12 becomes 01.01 of the next
      // year.
      if (day == monthDays) {
        UpdateCompanyBudjets();
        if (month < 12) {
          day = 1;
          month += 1;
          monthDays = MonthLength(month);
        } else {
          monthDays = 31;
          year += 1;
          // Called with the new year already set, while day and month still read 31 December.
          EndYear();
          day = 1;
          month = 1;
        }
        store->Set(keys::year, year);
        store->Set(keys::month, month);
      } else {
        day += 1;
      }
      ShowDate();
      store->Set(keys::day, day);
      // An entry dated 10 is added when totalDays reaches 9. One entry is taken a day, so overdue
      // ones follow on later days.
      if (totalDays >= nextNewDate - 1) AddNew();
      break;
    }
    case 2:
    case 3:
    case 4:
      RunParts(step);
      break;
    case 5:
      RunParts(5);
      if (year >= 2035 && store->Get(keys::EndGameAnimated, 0) == 0) WinGame();
      break;
    case 6:
      // An interval of 0 turns autosaving off; with 3, the timer goes 2, 1, 0 and each third day
      // saves.
      if (autosaveInterval >= 1) {
        timer -= 1;
        if (timer <= 0) {
          store->SetInt("AutosaveTimer", autosaveInterval);
          timer = autosaveInterval;
          RunAutoSave();
        } else {
          store->SetInt("AutosaveTimer", timer);
        }
      }
      break;
    default:
      return;
  }
  // Unknown steps have returned above, so listeners hear of 1 to 6 alone.
  DayStepDone.Invoke(step);
}

// Writes the automatic copy of the save and its slot line (the store's save slots).
void TimeController::RunAutoSave() {
  if (store) store->AutoSave();
}

void TimeController::UpdateCompanyBudjets() {
  const int companies = store->Get(keys::CompaniesAmount, 0);
  for (int i = 0; i < companies; ++i) {
    const std::string key = keys::Indexed("CompanyBudjet", i);
    const int b = store->GetInt(key, 0);
    // Budgets above 10000 move by -2% to +3%, smaller ones by -2.5% to +5%: 8000 ends between 7800
    // and 8400. A budget of 0 stays 0.
    const float r = b > 10000 ? runtime().random().Range(0.98f, 1.03f) : runtime().random().Range(0.975f, 1.05f);
    const float v = r * static_cast<float>(b);
    // Past the 32-bit range (decades of play after the story ends) the budget stays at the limit.
    store->SetInt(key, cw::num::SaturatingInt(v));
  }
}

// Applies the news entry at newId and moves on to the next. The effects on pension age and prices
// happen even when no news component is linked.
void TimeController::AddNew() {
  const int t = store->GetInt(keys::Entry("Type", newId), 0);
  if (newsController) newsController->AddNew(t);
  if (t == 20) {
    store->Set(keys::PensionAge, store->GetInt(keys::Entry("Value", newId), 65));
  } else if (t >= 10 && t < 10 + keys::kKinds) {
    const std::string kind = keys::kKindWords[static_cast<size_t>(t - 10)];
    store->SetInt(keys::OfKind(kind, "TrendingPriceMin"), store->GetInt(keys::Entry("Min", newId), 0));
    store->SetInt(keys::OfKind(kind, "TrendingPriceMax"), store->GetInt(keys::Entry("Max", newId), 0));
  }
  newId += 1;
  // Stored so that a loaded game goes on with the next entry and does not apply this one twice.
  store->Set(keys::TimeNewId, newId);
  nextNewDate = store->GetInt(keys::Entry("ScriptDate", newId), kNoEntry);
}

void TimeController::ShowDate() {
  const std::string date = textfmt::Date(day, month, year);
  if (DateText) DateText->text = date;
  if (CopiesDateText) CopiesDateText->text = date;
}
