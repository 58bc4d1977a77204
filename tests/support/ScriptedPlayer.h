#pragma once
// A scripted player for tests and benchmarks (not a part of the game): it plays a running game
// scene through the game's own operations. Each quarter it designs, in every open office whose
// project is free, the best component its researched levels allow; when a development ends it
// chooses the copies by its balance and places them in a free cell (or in place of its oldest
// product); it hires to capacity and buys cells, office upgrades and the next office when it can
// afford them; it runs an advertising campaign while none runs, upgrades the factory once the
// batch limit holds its production back, and gives every dilemma its first answer (the two that
// open outside links it declines, and it spends nothing of its reserve on damages, a stand or a
// gamble). It keeps the clock at the fastest speed and sees every animation at once.
#include <algorithm>
#include <functional>
#include <string>

#include <memory>
#include <sstream>

#include "app/GameScenes.h"
#include "design/Creation.h"
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/DriverScript.h"
#include "simulation/Employees.h"
#include "simulation/Factories.h"
#include "simulation/FinanceControlller.h"
#include "simulation/Kinds.h"
#include "simulation/Marketing.h"
#include "simulation/OfficesController.h"
#include "simulation/RandomEvents.h"
#include "simulation/TimeController.h"
#include "store/StateStore.h"

namespace cw::test {

class ScriptedPlayer {
 public:
  struct Counters {
    int designs = 0, releases = 0, refusedBatches = 0, hires = 0, cells = 0, upgrades = 0, offices = 0;
    int campaigns = 0, factoryUpgrades = 0, events = 0, dilemmas = 0;
  };
  Counters counters;
  // Called at the end of every day that begins a year (1 January), after the day's routine.
  std::function<void()> onYearEnd;
  // Called at the end of every day.
  std::function<void()> onDayEnd;

  static constexpr float kPriceMultiple = 2.2f;
  static constexpr double kBatchShare = 35;  // percent
  // A campaign of this many weeks, of the dearest tier that costs at most this share of the money
  // above the reserve; off, the player never advertises (to weigh what campaigns bring).
  static constexpr int kCampaignWeeks = 4;
  static constexpr int64_t kCampaignShare = 10;  // percent
  bool advertise = true;

  explicit ScriptedPlayer(Runtime& rt)
      : store(StateStore::instance.get()),
        clock(rt.FindObjectOfType<TimeController>()),
        studio(rt.FindObjectOfType<Creation>()),
        offices(rt.FindObjectOfType<OfficesController>()),
        staff(rt.FindObjectOfType<Employees>()),
        marketing(rt.FindObjectOfType<Marketing>()),
        factories(rt.FindObjectOfType<Factories>()),
        events(rt.FindObjectOfType<RandomEvents>()) {}

  bool Ready() const { return store && clock && studio && offices && staff && marketing && factories && events; }

  // Takes the game over: animations at once, the fastest speed, and a look after every day step.
  void Start() {
    store->SetInt("AnimSpeed", 0);
    clock->DayStepDone.AddListener([this](int step) { AfterStep(step); });
    for (int k = 0; k < 6; ++k) Hire(k);
    Quarter();
    Resume();
  }

 private:
  StateStore* store;
  TimeController* clock;
  Creation* studio;
  OfficesController* offices;
  Employees* staff;
  Marketing* marketing;
  Factories* factories;
  RandomEvents* events;

  int64_t Balance() const { return store->GetLong("Balance", 0); }
  const std::string& K(int k) const { return kinds::Word(k); }
  bool Open(int k) const { return store->GetInt(K(k) + "OfficeOpened", 0) == 1; }
  void Resume() {
    if (clock->TactSpeed != 1 && !studio->ReleaseOpen()) clock->TimeScaleButton(2);
  }
  void Show(int k) {
    if (offices->flight.inAnim) offices->SelectOffice(k);
    offices->SelectOffice(k);
  }
  // What a month of the company costs: rents and salaries of the open offices.
  int64_t MonthlyCosts() const {
    int64_t sum = 0;
    for (int k = 0; k < kinds::kCount; ++k)
      if (Open(k)) sum += store->GetLong(K(k) + "OfficeRent", 500) + store->GetLong(K(k) + "EmployeesTotalSalary", 0);
    return sum;
  }
  int64_t Reserve() const { return std::max<int64_t>(10'000'000, 6 * MonthlyCosts()); }

  void AfterStep(int step) {
    if (step == 2 && studio->ReleaseOpen()) Release();
    if (step == 3) Answer();  // what yesterday's events and dilemmas put on the screen
    if (step != 6) return;
    if (studio->ReleaseOpen()) Release();
    const int day = store->GetInt("day", 1), month = store->GetInt("month", 1);
    if (day == 1 && (month - 1) % 3 == 0) Quarter();
    if (day == 15) Buy();
    if (onDayEnd) onDayEnd();
    if (day == 1 && month == 1 && onYearEnd) onYearEnd();
    Resume();
  }

  void Quarter() {
    for (int k = 0; k < 6; ++k)
      if (CellFor(k) >= 0) Design(k);
  }

  // The cell a new product of office k would take: a free bought one, else the one whose product
  // has the least stock left once that is under a fifth of its batch or has faded to a popularity
  // of 10; -1 when every product still sells well.
  int CellFor(int k) const {
    int best = -1;
    float least = 0.2f;
    for (int c = 0; c < 3; ++c) {
      if (c > 0 && store->GetInt(kinds::Key(K(k), "CellAvailable", c), 0) != 1) continue;
      if (store->GetInt(kinds::Key(K(k), "Cell", c), 0) != 1) return c;
      const int n = store->GetInt(kinds::Key(K(k), "CellId", c), 0);
      float left = OfficesController::StockShare(store->GetLong(kinds::Key(K(k), "CopiesMade", n), 0),
                                                 store->GetLong(kinds::Key(K(k), "CopiesSold", n), 0));
      if (store->GetInt(kinds::Key(K(k), "Popularity", n), 1) <= 10) left = std::min(left, 0.1f);
      if (left < least) {
        least = left;
        best = c;
      }
    }
    return best;
  }

  void Design(int kind) {
    if (!Open(kind) || studio->ProjectRunning(kind) || studio->ReleaseOpen()) return;
    if (kind == creation::kDisk) studio->OpenDiskCreation();
    else studio->ResetDesign(kind);
    for (int id = 0; id < Creation::ParameterCount(kind); ++id) {
      if (kind == creation::kDisk && id == 0) continue;  // the disk's type is a choice, not a step
      for (int guard = 0; guard < 64; ++guard) {
        const std::vector<int> before = studio->Values(kind);
        studio->Step(kind, id, true);
        if (studio->Values(kind) == before) break;
      }
    }
    const int n = store->GetInt(kind == 0 ? std::string("ProcessorsAmount") : K(kind) + "Amount", 0) + 1;
    studio->Name(kind) = K(kind) + " " + std::to_string(n);
    // The price set as the price slider at `kPriceMultiple` times the cost would set it.
    studio->Price(kind) = static_cast<int>(kPriceMultiple * static_cast<float>(studio->ProductionCost(kind)));
    studio->FinishCreation(kind);
    if (studio->ProjectRunning(kind)) ++counters.designs;
  }

  // The copies by the balance: a share of what is left above the reserve, within the factory's
  // budget (a product's popularity fades within months: a batch bigger than that is money lost).
  void Release() {
    if (!studio->inCells) {
      const int64_t budget = std::max<int64_t>(1, std::min(Balance(), store->GetLong("FactoryMaxProductionCost", 50'000'000)));
      const double share = static_cast<double>(Balance() - Reserve()) / static_cast<double>(budget);
      studio->SetCopiesPercent(static_cast<float>(std::clamp(share * kBatchShare, 5.0, kBatchShare)));
      studio->AgreeCopies();
    }
    int k = 0;
    while (k < kinds::kCount && K(k) != studio->CellsKey) ++k;
    if (k == kinds::kCount) return;
    Show(k);
    int cell = CellFor(k);
    if (cell < 0) cell = 0;
    const bool taken = store->GetInt(kinds::Key(K(k), "Cell", cell), 0) == 1;
    offices->OnCellClick(cell);
    if (taken) offices->Agree();
    if (studio->ReleaseOpen()) {  // the balance fell short: the batch was cut, place it again
      ++counters.refusedBatches;
      offices->OnCellClick(cell);
    }
    if (!studio->ReleaseOpen()) ++counters.releases;
    studio->CloseRating();
  }

  void Answer() {
    if (events->EventOpen()) {
      events->CloseRandomEvent();
      ++counters.events;
    }
    if (!events->DilemmaOpen()) return;
    // The first answer, but no money it needs for its reserve goes on damages, a stand or a gamble.
    const int id = events->dilemmaId;
    const bool spare = Balance() > Reserve() + 10'000'000;
    const int answer = id == 5 ? 1 : id == 6 ? 3 : (!spare && (id == 0 || id == 7)) ? 1 : (!spare && id == 1) ? 3 : 0;
    events->DilemmaButtonClick(answer);
    if (events->DilemmaOpen()) events->CloseDilemma();  // an answer shown, or a payment refused
    ++counters.dilemmas;
  }

  bool OnSale() const {
    for (int k = 0; k < kinds::kCount; ++k)
      for (int c = 0; c < 3; ++c)
        if (store->GetInt(kinds::Key(K(k), "Cell", c), 0) == 1) return true;
    return false;
  }

  void Advertise() {
    if (!advertise || store->GetInt("MarketingDuration", 0) > 0 || !OnSale()) return;
    const int64_t spare = (Balance() - Reserve()) * kCampaignShare / 100;
    int tier = -1;
    for (int t = 0; t < static_cast<int>(marketing->Prices.size()); ++t)
      if (marketing->CampaignCost(kCampaignWeeks, t) <= spare) tier = t;
    if (tier < 0) return;
    marketing->SelectMarketing(tier);
    marketing->DurationSlider->SetValue(static_cast<float>(kCampaignWeeks));
    marketing->BuyMarketing();
    if (store->GetInt("MarketingDuration", 0) > 0) ++counters.campaigns;
  }

  // The next factory level once a batch could cost more than the limit allows, with two years of
  // its rent in the bank besides.
  void UpgradeFactory() {
    const int64_t cost = factories->UpgradeCost();
    if (Balance() < 2 * factories->MaxProductionCost() || Balance() < cost + 24 * 3 * factories->Rent() + Reserve()) return;
    const int level = store->GetInt("FactoryLevel", 0);
    factories->UpgradeFactory();
    if (store->GetInt("FactoryLevel", 0) > level) ++counters.factoryUpgrades;
  }

  void Hire(int k) {
    if (!Open(k)) return;
    staff->OpenEmployeeList(0);
    staff->SelectSearchOffice(k + 1);
    for (int i = 0; i < 10; ++i) {
      const int n = store->GetInt(K(k) + "EmployeesAmount", 0);
      if (n >= store->GetInt(K(k) + "OfficeCapacity", 1)) break;
      staff->ApproveEmployee();
      if (store->GetInt(K(k) + "EmployeesAmount", 0) > n) ++counters.hires;
      staff->MoveEmployeeList(true);
    }
    staff->ClosePanels();
  }

  void Buy() {
    if (studio->ReleaseOpen()) return;
    Advertise();
    UpgradeFactory();
    for (int k = 0; k < 6; ++k) {
      if (!Open(k)) continue;
      for (int c = 1; c < 3; ++c) {
        if (store->GetInt(kinds::Key(K(k), "CellAvailable", c), 0) == 1) continue;
        if (Balance() < OfficesController::CellPrices[static_cast<size_t>(c)] + Reserve()) break;
        Show(k);
        offices->OnCellClick(c);
        offices->Agree();
        if (store->GetInt(kinds::Key(K(k), "CellAvailable", c), 0) == 1) ++counters.cells;
        break;
      }
      const int level = offices->Level(k);
      const int64_t price = store->GetLong(kinds::Key("OfficePrice", level + 1), 0) * store->GetInt(K(k) + "OfficeUpgradeMultiplier", 1);
      // An upgrade pays for itself only with two years of its higher rent already in the bank.
      const int64_t rent = store->GetLong(kinds::Key("OfficeRent", level + 1), 0) * store->GetInt(K(k) + "OfficeUpgradeMultiplier", 1);
      if (level < 10 && price > 0 && Balance() > price + 24 * rent + Reserve()) {
        offices->UpgradeOfficeId = k;
        offices->UpgradeOffice();
        if (offices->Level(k) > level) ++counters.upgrades;
      }
      Hire(k);
    }
    // The next office, in kind order, while the studio designs its kind.
    const int unlocked = store->GetInt("OfficesUnlocked", 0);
    if (unlocked > 6) return;
    for (int k = 1; k < 6; ++k) {
      if (Open(k)) continue;
      const int64_t price = offices->unlockPrices[static_cast<size_t>(unlocked)];
      if (store->GetInt("year", 2012) < OfficesController::OfficeUnlockYears[static_cast<size_t>(unlocked)] ||
          Balance() < price + 2 * Reserve())
        return;
      Show(k);
      offices->UnlockOfficeClick();
      if (Open(k)) {
        ++counters.offices;
        Hire(k);
      }
      return;
    }
  }
};

// A new game founded through the start menu, as a player does it, on real files in `dataDir`;
// the game scene is running when it returns (null when the founding failed, with the driver's
// output in `log`).
inline std::unique_ptr<Runtime> FoundGame(const std::string& dataDir, uint64_t seed, int difficulty, std::string& log) {
  auto rt = std::make_unique<Runtime>(Services::Real(dataDir), seed);
  RegisterGameScenes(*rt);
  RegisterGameDriverCommands();
  std::ostringstream out;
  HeadlessDriver driver(*rt, out);
  std::istringstream script(NewGameScript("Scripted Works", difficulty) + "click DailyRewardCloseButton\n");
  const int rc = driver.Run(script);
  log = out.str();
  if (rc != 0) return nullptr;
  return rt;
}

}  // namespace cw::test
