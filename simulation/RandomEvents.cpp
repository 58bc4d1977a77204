/*
 * Once a game day the clock runs DailyUpdate, which first counts down what is already running and,
 * if nothing has ended that day, counts the quiet days and hands a number from 1 to 10000 to Roll.
 * Roll picks an outcome by bands, changes the stored state and shows the result through OpenEvent,
 * or passes the lower bands on to Dilemmas, which ends in OpenDilemma. Opening either panel holds
 * the clock's pause and restarts the quiet days, so a band whose condition fails leaves the next
 * day free to roll again. A dilemma's effects wait for DilemmaButtonClick, which reads dilemmaId
 * and the amounts stored when the question was asked. The timers, multipliers and shown-once flags
 * are kept in the StateStore, while the state of the open panels lives only in the component.
 */
#include "simulation/RandomEvents.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "store/Keys.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "simulation/TextFormat.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"
#include "store/Links.h"

namespace {
using cw::num::SaturatingAdd;
using cw::num::SaturatingInt;
using cw::num::SaturatingLong;
using textfmt::Composite;

// These amounts are also written out in the text tables (15 in DilemmaAnswers[8], 5,000,000 in
// DilemmaAnswers[0], 10,000,000 in DilemmaButtonTitles[8]), so a change here needs the texts and
// their translations changed too.
constexpr int kGems = 15;
constexpr int64_t kMailGift = 5'000'000;
constexpr int64_t kCryptoStake = 10'000'000;
constexpr int64_t kResaleFineCap = 5'000'000;
struct Stand {
  int64_t cost, fans;
};
// Indexed by the button's id, in the order of DilemmaButtonTitles[2] to [4], which repeat the same
// prices and fans. Each stand brings one fan per 1,000 paid.
constexpr std::array<Stand, 3> kStands{{{1'000'000, 1'000}, {5'000'000, 5'000}, {25'000'000, 25'000}}};

// Entry i is read from the key prefix + i, such as "dilemma_button.3", so a table's order is tied
// to the numbering of the keys. The code picks texts by index, and moving an entry changes which
// message an event shows.
template <size_t N>
void Localise(std::array<std::string, N>& table, const std::string& prefix) {
  for (size_t i = 0; i < N; ++i) table[i] = LanguageController::GetString(prefix + std::to_string(i));
}
}  // namespace

void RandomEvents::RegisterFields(cw::FieldRegistrar<RandomEvents>& r) {
  r.Add("RandomEventPanel", &RandomEvents::RandomEventPanel);
  r.Add("RandomEventText", &RandomEvents::RandomEventText);
  r.Add("DilemmaPanel", &RandomEvents::DilemmaPanel);
  r.Add("DilemmaText", &RandomEvents::DilemmaText);
  r.Add("DilemmaButtons", &RandomEvents::DilemmaButtons);
  r.Add("DilemmaButtonTexts", &RandomEvents::DilemmaButtonTexts);
  r.Add("DilemmaCloseButton", &RandomEvents::DilemmaCloseButton);
  r.Find("financeControlller", &RandomEvents::financeControlller);
  r.Find("officesController", &RandomEvents::officesController);
  r.Find("timeController", &RandomEvents::timeController);
  r.Find("dailyQuests", &RandomEvents::dailyQuests);
  r.Find("appsController", &RandomEvents::appsController);
}

void RandomEvents::RegisterOps(cw::OpRegistrar<RandomEvents>& r) {
  r.Add("DailyUpdate", &RandomEvents::DailyUpdate);
  r.Add("OrganiseExhibition", &RandomEvents::OrganiseExhibition);
  r.Add("DilemmaButtonClick", &RandomEvents::DilemmaButtonClick);
  r.Add("CloseDilemma", &RandomEvents::CloseDilemma);
  r.Add("CloseRandomEvent", &RandomEvents::CloseRandomEvent);
}

// The day callbacks are registered only if the clock is already linked here; without it no day
// reaches this component by this path.
void RandomEvents::Awake() {
  if (!store) store = StateStore::instance;
  if (timeController) {
    timeController->OnDay(sim::DayPart::Exhibition, *this, [this] { OrganiseExhibition(); });
    timeController->OnDay(sim::DayPart::Events, *this, [this] { DailyUpdate(); });
  }
}

void RandomEvents::Start() {
  Localise(RandomEventTitles, "random_event_title.");
  Localise(DilemmaTitles, "dilemma_title.");
  Localise(DilemmaAnswers, "dilemma_answer.");
  Localise(DilemmaButtonTitles, "dilemma_button.");
  youtubeUrl = links::Address(runtime().services(), "video_channel");
  telegramUrl = links::Address(runtime().services(), "messenger_channel");
  discordUrl = links::Address(runtime().services(), "chat_server");
}

// The generator's integer Range leaves out its upper end, hence the + 1: Draw(2, 3) gives 2 or 3.
int RandomEvents::Draw(int a, int b) { return runtime().random().Range(a, b + 1); }

// Both day entries test this before they count anything, so in a training game the timers stand
// still as well as the rolls.
bool RandomEvents::Training() const { return store->Get(keys::Training, 0) == 1; }

// --- the day ----------------------------------------------------------------------------------------------

void RandomEvents::DailyUpdate() {
  if (Training()) return;
  const int g = Draw(0, 3999);

  // The demand events of the kinds: the first to run out ends the day.
  for (int k = 0; k < keys::kKinds; ++k) {
    // A timer at 0 means no demand event for the kind. When one goes from 1 to 0, the kinds after
    // it, the boom cycle and the quiet days are not counted that day, which keeps a second event
    // from opening over the first.
    const std::string& K = keys::KindWord(k);
    StateStore::IntRef& timer = demandTimers_[static_cast<size_t>(k)];
    if (timer.key.empty()) timer = StateStore::IntRef(keys::OfKind(K, "DemandTimer"));
    const int t = store->GetInt(timer, 0);
    if (t < 1) continue;
    store->SetInt(timer, t - 1);
    if (t - 1 == 0) {
      OpenEvent(Composite(RandomEventTitles[4], {officesController ? officesController->OfficeTitles[static_cast<size_t>(k)] : K}));
      store->SetFloat(keys::OfKind(K, "DemandMultiplier"), 1);
      return;
    }
  }

  // The boom and the slump that follows it.
  const int t = store->Get(keys::CrysisTimer, 0);
  // Stage 0 is calm, 1 the boom, 2 the slump. One timer serves all three: the days left of the
  // boom or slump, or in stage 0 the cool-down before another boom may start.
  const int s = store->Get(keys::CrysisStage, 0);
  int timer = t;
  if (t >= 1) {
    timer = t - 1;
    store->Set(keys::CrysisTimer, timer);
    if (t == 1 && s == 1) {
      OpenEvent(RandomEventTitles[1]);
      // The slump lasts 80 to 149 days at a multiplier of 0.2 or 0.3. This overwrites the 0 just
      // stored by the countdown, so the cycle goes on without a gap.
      store->Set(keys::CrysisTimer, Draw(80, 149));
      store->Set(keys::CrysisStage, 2);
      store->Set(keys::CrysisMultiplier, static_cast<float>(Draw(2, 3)) / 10);
      return;
    }
    if (t == 1 && s == 2) {
      OpenEvent(RandomEventTitles[2]);
      store->Set(keys::CrysisStage, 0);
      // The cool-down reuses the crisis timer at stage 0. It is counted down by the same code
      // above, but reaching 0 there opens nothing and merely lets Roll start a new boom, from that
      // same day on.
      store->Set(keys::CrysisTimer, kCoolDown);
      store->Set(keys::CrysisMultiplier, 1);
      return;
    }
  }

  // The quiet days since the last event, then the roll.
  const int last = store->GetInt("RandomEventTimer", 0);
  // An opened panel sets the counter to 10, so the nine following days end at 9 to 1 and the
  // tenth, at 0, is the first to roll. It then keeps falling below zero as the measure of how long
  // nothing has happened; the test stops it at INT_MIN instead of overflowing.
  const int r = last > INT_MIN ? last - 1 : last;
  store->SetInt("RandomEventTimer", r);
  if (r > 0) return;
  // An ordinary roll is 6001 to 10000, and only the 221 values from 9780 up do anything, about
  // 5.5% a day. Once the counter is at -61 or lower the draw is made within those bands, though a
  // band's own condition can still leave the day empty.
  const int o = r <= -kSilentDays ? Draw(9780, 10000) : 10000 - g;
  Roll(o, s, timer);
}

// The bands are tested from the top down, so each branch relies on the ones above it for its upper
// bound: 9975 to 9984 is the fall in demand because 9985 and up is already taken. A roll below
// 9780 matches nothing.
void RandomEvents::Roll(int o, int crisisStage, int crisisTimer) {
  if (o >= 9995) {
    // Only once the cool-down is spent and no boom or slump runs.
    if (crisisStage != 0 || crisisTimer > 0) return;
    store->Set(keys::CrysisStage, 1);
    store->Set(keys::CrysisTimer, Draw(30, 49));
    // The boom multiplies by 1.5 to 2.0 for 30 to 49 days.
    store->Set(keys::CrysisMultiplier, static_cast<float>(Draw(15, 20)) / 10);
    OpenEvent(RandomEventTitles[0]);
  } else if (o >= 9985) {
    DemandEvent(true);
  } else if (o >= 9975) {
    DemandEvent(false);
  } else if (o == 9974) {
    // Only the points already made are cleared. The needed points stay, so a project under way
    // starts over instead of vanishing.
    for (int k = 0; k < keys::kKinds; ++k) store->SetInt(keys::Project(k, keys::ProjectField::GeneratedPoints), 0);
    OpenEvent(RandomEventTitles[7] + RandomEventTitles[8]);
  } else if (o == 9973) {
    for (int k = 0; k < keys::kKinds; ++k) store->SetInt(keys::ResearchPoints(k), 0);
    store->Set(keys::SpecialResearchPoints, 0);
    OpenEvent(RandomEventTitles[7] + RandomEventTitles[9]);
  } else if (o == 9972) {
    MoneyStolen();
  } else if (o >= 9970) {
    OpenEvent(RandomEventTitles[6]);
  } else if (o >= 9965) {
    OpenEvent(RandomEventTitles[11]);
  } else if (o >= 9940) {
    ProductEvent(true);
  } else if (o >= 9920) {
    ProductEvent(false);
  } else if (o >= 9915) {
    Fine();
  } else if (o >= 9780) {
    Dilemmas(o);
  }
}

// Only kinds whose timer is 0 can be drawn, so a running event is not replaced, and with all of
// them busy nothing opens. With k = 4 the change is 20%: the multiplier becomes 1.2 for a rise or
// 0.8 for a fall, for 50 to 499 days, until DailyUpdate sets it back to 1.
void RandomEvents::DemandEvent(bool rise) {
  std::vector<int> free;
  for (int k = 0; k < keys::kKinds; ++k)
    if (store->GetInt(keys::OfKind(k, "DemandTimer"), 0) == 0) free.push_back(k);
  if (free.empty()) return;
  const int kind = free[static_cast<size_t>(Draw(0, static_cast<int>(free.size()) - 1))];
  const std::string& K = keys::KindWord(kind);
  const int k = Draw(3, 11);
  store->SetInt(keys::OfKind(K, "DemandTimer"), Draw(50, 499));
  const float change = static_cast<float>(5 * k) / 100;
  store->SetFloat(keys::OfKind(K, "DemandMultiplier"), rise ? 1 + change : 1 - change);
  const std::string title = officesController ? officesController->OfficeTitles[static_cast<size_t>(kind)] : K;
  OpenEvent(Composite(RandomEventTitles[rise ? 3 : 5], {title, std::to_string(5 * k)}));
}

void RandomEvents::MoneyStolen() {
  const float share = runtime().random().Range(0.05f, 0.3f);
  const int64_t taken = std::max<int64_t>(0, SaturatingLong(static_cast<float>(store->Get(keys::Balance, 0)) * share));
  // The 5 to 30% share is cut down to whole 100,000s: 10% of 1,234,567 is 123,456, and 100,000 is
  // taken. A negative balance gives 0, and a small one may too; the message is shown all the same.
  const int64_t amount = taken / 100'000 * 100'000;
  if (financeControlller) financeControlller->RemoveMoney(amount, "N");
  OpenEvent(RandomEventTitles[7] + RandomEventTitles[10] + CustomMath::Money(amount));
}

// A defective batch (never an operating system) or a blogger's video, on a product on sale.
bool RandomEvents::ProductEvent(bool defective) {
  std::vector<std::pair<int, int>> cells;
  for (int k = 0; k < keys::kKinds; ++k) {
    if (defective && keys::KindWord(k) == "OS") continue;
    for (int c = 0; c < 3; ++c)
      if (store->GetInt(keys::Cell(k, keys::CellField::Bought, c), 0) == 1) cells.emplace_back(k, c);
  }
  if (cells.empty()) return false;
  const auto [k, c] = cells[static_cast<size_t>(Draw(0, static_cast<int>(cells.size()) - 1))];
  const std::string& K = keys::KindWord(k);
  // A cell can be marked as bought and hold no product id; then nothing is changed and no panel
  // opens.
  const int n = store->GetInt(keys::Cell(K, keys::CellField::Id, c), -1);
  if (n < 0) return false;
  const int v = Draw(1, 6);
  const std::string name = store->GetString(keys::Product(K, "Name", n), "No name");
  if (defective) {
    // The defective copies come out of the stock: those already sold stay sold.
    const std::string key = keys::Product(K, "CopiesMade", n);
    const int64_t sold = store->GetLong(keys::Product(K, "CopiesSold", n), 0);
    // With 20,000 made and v = 3, 200 * 85 leaves 17,000; if 18,000 were already sold, the figure
    // stays at 18,000, so stock cannot go below zero.
    store->SetLong(key, std::max(sold, store->GetLong(key, 0) / 100 * (100 - 5 * v)));
    OpenEvent(Composite(RandomEventTitles[13], {name, std::to_string(5 * v)}));
    return true;
  }
  const std::string key = keys::Product(K, "Popularity", n);
  // Popularity gains points, not a share of itself, and stops at 100: 90 with v = 4 would be 110
  // and becomes 100, while the message still says 20.
  store->SetInt(key, std::clamp(store->GetInt(key, 1) + 5 * v, 1, 100));
  OpenEvent(Composite(RandomEventTitles[14], {name, std::to_string(5 * v)}));
  if (officesController) officesController->DailyUpdate();
  return true;
}

void RandomEvents::Fine() {
  const int drawn = 100'000 * Draw(5, 99);
  const int64_t spare = SaturatingAdd(store->Get(keys::Balance, 0), -1);
  // At least 1 is left on the balance: with 300,001 the fine is at most 300,000. The comparison in
  // float is exact where it matters, as the drawn fine is at most 9,900,000 and whole numbers up
  // to 16,777,216 fit a float.
  const int amount = SaturatingInt(std::min(static_cast<float>(drawn), static_cast<float>(spare)));
  // A company with nothing left (the day of a bankruptcy) pays no fine, and hears of none.
  if (amount <= 0) return;
  if (financeControlller) financeControlller->RemoveMoney(amount, "N");
  OpenEvent(RandomEventTitles[15] + CustomMath::Money(amount));
}

// A roll whose dilemma is not available falls through to the next one down: 9912 without an
// operating system, in 2012, ends at the fans' help. That block returns in either case, so rolls
// of 9870 and up go no further.
void RandomEvents::Dilemmas(int o) {
  const int year = store->Get(keys::year, 2012);
  const auto& L = DilemmaButtonTitles;
  if (o >= 9910 && store->GetInt(keys::Amount(keys::kOS), 0) >= 1) {
    const int money = 50'000 * Draw(1, 200);
    const float fans = std::min(static_cast<float>(money / 100), static_cast<float>(store->Get(keys::Fans, 0)));
    dilemmaMoney = money;
    // The fans at stake are a hundredth of the money, no more than the company has, cut to whole
    // 10,000s: 2,350,000 gives 23,500, then 20,000. Any claim under 1,000,000 therefore puts no
    // fans at stake.
    dilemmaFans = SaturatingInt(fans) / 10'000 * 10'000;
    OpenDilemma(0, DilemmaTitles[0] + CustomMath::Money(money),
                {L[0], Composite(L[1], {CustomMath::FormatInt(dilemmaFans)}), "", ""}, 2);
    return;
  }
  if (o >= 9880 && year >= 2013 && store->GetInt("MailOpened", 0) == 0) {
    OpenDilemma(2, DilemmaTitles[2], {L[6], L[7], "", ""}, 2);
    return;
  }
  if (o >= 9870) {
    dilemmaOffice = keys::KindWord(Draw(0, keys::kKinds - 1));
    // Fans help only with a project that is being worked on: a closed office has nobody on it.
    if (store->GetInt(keys::OfKind(dilemmaOffice, "OfficeOpened"), 0) != 1 || store->GetInt(keys::Project(dilemmaOffice, keys::ProjectField::NeededPoints), 0) < 1) return;
    OpenDilemma(3, Composite(DilemmaTitles[3], {store->GetString(keys::Project(dilemmaOffice, keys::ProjectField::Name), "No name")}), {L[6], L[7], "", ""}, 2);
    return;
  }
  if (o >= 9860 && store->GetInt("GpuOfficeOpened", 0) == 1 && store->GetInt("CryptoCurrencyCreated", 0) == 0) {
    OpenDilemma(4, DilemmaTitles[4], {L[7], L[8], "", ""}, 2);
    return;
  }
  if (o >= 9820 && store->GetInt("RatePanelShown", 0) == 0 && (year > 2012 || store->Get(keys::month, 1) > 6)) {
    // The flag is set when the question is shown, so it is asked once whatever the answer. The
    // mail and the cryptocurrency set theirs only on acceptance and may come back after a refusal.
    store->SetInt("RatePanelShown", 1);
    OpenDilemma(5, DilemmaTitles[5], {L[6], L[7], "", ""}, 2);
    return;
  }
  if (o >= 9790 && store->GetInt("SocialNetworksShown", 0) == 0 && year >= 2013) {
    store->SetInt("SocialNetworksShown", 1);
    OpenDilemma(6, DilemmaTitles[6], {"YouTube", "Telegram", "Discord", L[7]}, 4);
    return;
  }
  if (o >= 9780 && store->GetInt("ResellPanelShown", 0) == 0) {
    store->SetInt("ResellPanelShown", 1);
    OpenDilemma(7, DilemmaTitles[7], {L[9], L[10], "", ""}, 2);
  }
}

void RandomEvents::OrganiseExhibition() {
  if (Training()) return;
  const auto& L = DilemmaButtonTitles;
  OpenDilemma(1, DilemmaTitles[1], {L[2], L[3], L[4], L[5]}, 4);
}

// --- the panels -------------------------------------------------------------------------------------------

void RandomEvents::OpenEvent(const std::string& text) {
  eventOpen_ = true;
  sim::SetText(RandomEventText, text);
  if (appsController && RandomEventPanel) appsController->StartBlackTransition(RandomEventPanel.get());
  else sim::Show(RandomEventPanel, true);
  // The event and the dilemma hold the pause under different names, so if both panels are open,
  // closing one leaves the clock stopped for the other.
  if (timeController) timeController->HoldPause("RandomEvent");
  store->SetInt("RandomEventTimer", kQuietDays);
}

void RandomEvents::CloseRandomEvent() {
  // Closed once: a second close must not release a pause that something else holds.
  if (!eventOpen_) return;
  eventOpen_ = false;
  if (appsController && RandomEventPanel) appsController->OutBlackTransition(RandomEventPanel.get());
  else sim::Show(RandomEventPanel, false);
  if (timeController) timeController->ReleasePause("RandomEvent");
}

void RandomEvents::OpenDilemma(int id, const std::string& question, std::array<std::string, 4> labels, int buttons) {
  if (timeController) timeController->HoldPause("Dilemma");
  store->SetInt("RandomEventTimer", kQuietDays);
  // A restore still waiting from the last close would otherwise fire on the new dilemma, and if
  // that was answered within the second, bring its two answers back and hide the close button.
  StopCoroutine(restore_);
  dilemmaId = id;
  open_ = true;
  answered_ = false;
  sim::SetText(DilemmaText, question);
  for (size_t i = 0; i < DilemmaButtons.size(); ++i) {
    sim::SetText(DilemmaButtonTexts[i], labels[i]);
    sim::Show(DilemmaButtons[i], static_cast<int>(i) < buttons);
  }
  sim::Show(DilemmaCloseButton, false);
  if (appsController && DilemmaPanel) appsController->StartBlackTransition(DilemmaPanel.get());
  else sim::Show(DilemmaPanel, true);
}

// Replaces the question with its outcome and leaves just the close control. Hiding the first two
// buttons is enough because the dilemmas that end here are opened with two; one with more answers
// would need the others hidden as well.
void RandomEvents::OnlyClose(const std::string& answer) {
  answered_ = true;
  sim::SetText(DilemmaText, answer);
  sim::Show(DilemmaButtons[0], false);
  sim::Show(DilemmaButtons[1], false);
  sim::Show(DilemmaCloseButton, true);
}

void RandomEvents::CloseDilemma() {
  if (!open_) return;
  open_ = false;
  if (appsController && DilemmaPanel) appsController->OutBlackTransition(DilemmaPanel.get());
  else sim::Show(DilemmaPanel, false);
  if (timeController) timeController->ReleasePause("Dilemma");
  restore_ = StartCoroutine(RestoreButtons());
}

cw::Routine RandomEvents::RestoreButtons() {
  co_await cw::WaitSeconds{1};
  sim::Show(DilemmaButtons[0], true);
  sim::Show(DilemmaButtons[1], true);
  sim::Show(DilemmaCloseButton, false);
}

// --- the answers ------------------------------------------------------------------------------------------

void RandomEvents::PayForFans(int64_t cost, int64_t fans) {
  // A payment that is refused leaves the dilemma open and unanswered, so the player can still pick
  // a cheaper stand or decline.
  if (!FinanceControlller::Pay(financeControlller.get(), cost, "N", "a dilemma's answer")) return;
  financeControlller->AddFans(fans, "N");
  CloseDilemma();
}

void RandomEvents::OpenSocial(const std::string& url) {
  links::Open(runtime().services(), url);
  // The gems are given for the first channel opened; later clicks only open their links. The
  // dilemma is not marked as answered, so the other channels and the fourth button, now labelled
  // as a close, keep working.
  if (dilemmaGemsAdded) return;
  sim::SetText(DilemmaText, DilemmaAnswers[8]);
  if (dailyQuests) dailyQuests->AddGems(kGems);
  dilemmaGemsAdded = true;
  sim::SetText(DilemmaButtonTexts[3], DilemmaButtonTitles[11]);
}

// What an id means depends on dilemmaId and on the order of the labels given to OpenDilemma, so
// the two must be changed together. A case that returns has closed the panel, shown its outcome or
// left the question standing; a break closes it without effect.
void RandomEvents::DilemmaButtonClick(int id) {
  // Only the dilemma on the panel is answered, and only once.
  if (!open_ || answered_ || id < 0 || id > 3 || !financeControlller) return;
  auto& ledger = *financeControlller;
  switch (dilemmaId) {
    case 0:  // the operating system's vulnerability
      if (id == 0 && !ledger.RemoveMoney(dilemmaMoney, "OS")) return;
      if (id == 1) ledger.RemoveFans(dilemmaFans, "N");
      CloseDilemma();
      return;
    case 1:  // the exhibition's stands
      if (id < 3) PayForFans(kStands[static_cast<size_t>(id)].cost, kStands[static_cast<size_t>(id)].fans);
      else CloseDilemma();
      return;
    case 2:  // the strange mail
      if (id != 0) break;
      OnlyClose(DilemmaAnswers[0]);
      ledger.AddMoney(kMailGift, "N");
      store->SetInt("MailOpened", 1);
      return;
    case 3: {  // the fans' help with the project
      if (id != 0) break;
      if (Draw(0, 1) == 0) {
        OnlyClose(DilemmaAnswers[1]);
        return;
      }
      const float r = runtime().random().Range(0.03f, 0.1f);
      const std::string need = keys::Project(dilemmaOffice, keys::ProjectField::NeededPoints);
      const std::string done = keys::Project(dilemmaOffice, keys::ProjectField::GeneratedPoints);
      const int needed = store->GetInt(need, 0);
      const int generated = store->GetInt(done, 0);
      // With 1,000 needed, 950 done and r = 0.08 the sum is 1,030, stored as 999. The outer max
      // keeps work that already stands above that limit from being reduced.
      const int helped = SaturatingInt(r * static_cast<float>(needed) + static_cast<float>(generated));
      // The project finishes through the day's work, never past its need.
      if (needed >= 1) store->SetInt(done, std::max(generated, std::min(helped, needed - 1)));
      OnlyClose(DilemmaAnswers[2] + std::to_string(static_cast<int>(r * 100)) + "%");
      return;
    }
    case 4:  // the cryptocurrency
      // Here the refusal is the first button and the acceptance the second, the reverse of the
      // other yes-or-no dilemmas.
      if (id != 1) break;
      if (!ledger.RemoveMoney(kCryptoStake, "Gpu")) return;
      // Set before the outcome is drawn, so a failed venture is not offered again either.
      store->SetInt("CryptoCurrencyCreated", 1);
      if (Draw(0, 1) == 0) {
        // Success pays back 5 to 25 million, so the lowest result returns half the stake. With k =
        // 3 the stored multiplier is 1.15 and the text says 15%.
        const int64_t a = 5'000'000LL * Draw(1, 5);
        const int k = Draw(1, 7);
        ledger.AddMoney(a, "Gpu");
        store->SetFloat("GpuMult", static_cast<float>(5 * k + 100) / 100);
        OnlyClose(Composite(DilemmaAnswers[4], {CustomMath::FormatInt(a), std::to_string(5 * k)}));
      } else {
        OnlyClose(DilemmaAnswers[3]);
      }
      return;
    case 5:  // rate the game
      if (id != 0) break;
      links::Open(runtime().services(), links::StorePage(runtime().services()));
      OnlyClose(DilemmaAnswers[7]);
      return;
    case 6:  // the maker's channels
      if (id == 3) break;
      OpenSocial(id == 0 ? youtubeUrl : id == 1 ? telegramUrl : discordUrl);
      return;
    case 7:  // the resale of used parts
      if (id != 0) break;
      if (Draw(0, 1) == 0) {
        const float spare = static_cast<float>(SaturatingAdd(store->Get(keys::Balance, 0), -1));
        // The fine leaves at least 1 on the balance and is capped at 5,000,000: a balance of
        // 2,000,001 pays 2,000,000. The fans lost are 20 to 50%, cut to whole thousands, so 30% of
        // 12,345 is 3,703 and 3,000 leave.
        const int64_t fine = std::max<int64_t>(0, SaturatingLong(std::min(spare, static_cast<float>(kResaleFineCap))));
        const float share = runtime().random().Range(0.2f, 0.5f);
        const int64_t lost = SaturatingLong(share * static_cast<float>(store->Get(keys::Fans, 0))) / 1000 * 1000;
        OnlyClose(Composite(DilemmaAnswers[6], {CustomMath::FormatInt(fine), CustomMath::FormatInt(lost)}));
        ledger.RemoveFans(lost, "N");
        ledger.RemoveMoney(fine, "N");  // nothing on the day of a bankruptcy
      } else {
        OnlyClose(DilemmaAnswers[5]);
        store->Set(keys::ResellMult, 1.1f);
      }
      return;
    default:
      break;
  }
  CloseDilemma();
}
