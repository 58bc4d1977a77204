#pragma once
// A scripted player for tests and benchmarks (not a part of the game): it plays a running game
// scene through the game's own operations. Every open office always develops its next component:
// the best design whose development its staff finishes within a few weeks, priced by the price
// slider (inside the market's trending price band when the slider reaches it). Every day it spends
// each office's research points on the cheapest next technology level. When a development ends it
// chooses the copies by its balance and places them in a free cell, or in place of its weakest
// product; it hires to capacity, takes every skill-up offer, buys cells, office upgrades and the
// next office when it can afford them; it runs an advertising campaign while none runs, upgrades
// the factory once the batch limit holds its production back, and gives every dilemma its first
// answer (the two that open outside links it declines, and it spends nothing of its reserve on
// damages, a stand or a gamble). It keeps the clock at the fastest speed and sees every animation
// at once.
#include <algorithm>
#include <climits>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <memory>
#include <sstream>

#include "app/GameScenes.h"
#include "design/Creation.h"
#include "design/OS.h"
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/ServerTime.h"
#include "support/DriverScript.h"
#include "support/TempDir.h"
#include "simulation/Employees.h"
#include "simulation/Factories.h"
#include "simulation/FinanceControlller.h"
#include "store/Keys.h"
#include "simulation/Marketing.h"
#include "simulation/OfficesController.h"
#include "simulation/RandomEvents.h"
#include "simulation/TimeController.h"
#include "technology/Learning.h"
#include "store/StateStore.h"

namespace cw::test {

class ScriptedPlayer {
 public:
  struct Counters {
    int designs = 0, releases = 0, refusedBatches = 0, hires = 0, cells = 0, upgrades = 0, offices = 0;
    int campaigns = 0, factoryUpgrades = 0, events = 0, dilemmas = 0, researched = 0, skillUps = 0;
  };
  Counters counters;
  // Called at the end of every day that begins a year (1 January), after the day's routine.
  std::function<void()> onYearEnd;
  // Called at the end of every day.
  std::function<void()> onDayEnd;

  // The price slider's position (times the production cost) outside a trending band.
  static constexpr float kPriceMultiple = 3.5f;
  // A design is as good as its office develops within this many days.
  static constexpr int kDevelopmentDays = 40;
  // A product this many weeks on sale has passed its best by the time its successor is developed.
  static constexpr int kFadingWeeks = 4;
  // The batch: this share of the money above the reserve, within the factory's budget.
  static constexpr double kBatchShare = 50;  // percent
  static constexpr double kLaptopShare = 10;  // percent, for a laptop's batch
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
        events(rt.FindObjectOfType<RandomEvents>()),
        research(rt.FindObjectOfType<Learning>()),
        os(rt.FindObjectOfType<OS>()) {
    for (int k = 0; k < keys::kKinds; ++k) {
      const auto i = static_cast<size_t>(k);
      opened[i] = StateStore::IntRef(keys::OfKind(K(k), "OfficeOpened"));
      employees[i] = StateStore::IntRef(keys::OfKind(K(k), "EmployeesAmount"));
      points[i] = StateStore::IntRef(keys::OfKind(K(k), "ResearchPoints"));
      rents[i] = StateStore::LongRef(keys::OfKind(K(k), "OfficeRent"));
      salaries[i] = StateStore::LongRef(keys::OfKind(K(k), "EmployeesTotalSalary"));
      for (int c = 0; c < keys::kCells; ++c) {
        auto& cell = cells[i][static_cast<size_t>(c)];
        cell.available = StateStore::IntRef(keys::Cell(k, keys::CellField::Available, c));
        cell.bought = StateStore::IntRef(keys::Cell(k, keys::CellField::Bought, c));
        cell.id = StateStore::IntRef(keys::Cell(k, keys::CellField::Id, c));
      }
    }
    for (int i = 0; i < 3; ++i) specialLevels[static_cast<size_t>(i)] = StateStore::IntRef(keys::Indexed("SpecialTechnologyLevel", i));
    for (int k = 0; k < 6; ++k)
      for (const std::string_view tech : Learning::CountedStems(k)) techs[static_cast<size_t>(k)].push_back({StateStore::IntRef(keys::Tech(tech, "Level")), tech, {}});
  }

  bool Ready() const {
    return store && clock && studio && offices && staff && marketing && factories && events && research && os;
  }

  // Takes the game over: animations at once, the fastest speed, and a look after every day step.
  void Start() {
    store->SetInt("AnimSpeed", 0);
    clock->DayStepDone.AddListener([this](int step) { AfterStep(step); });
    for (int k = 0; k < 6; ++k) Hire(k);
    DesignWhereIdle();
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
  Learning* research;
  OS* os;

  // The keys the player reads every day, each remembering where the store keeps its value.
  using IntRef = StateStore::IntRef;
  using LongRef = StateStore::LongRef;
  struct ProductRefs {
    int n = -1;
    LongRef made, sold;
    IntRef popularity, weeks;
  };
  struct CellRefs {
    IntRef available, bought, id;
    mutable ProductRefs product;  // of the product last found in the cell
  };
  struct TechRefs {
    IntRef level;
    std::string_view stem;
    mutable std::vector<IntRef> prices;  // by level
    mutable int unpriced = INT_MAX;      // the first level without a price (the tables are written once)
  };
  std::array<IntRef, keys::kKinds> opened, employees, points;
  std::array<LongRef, keys::kKinds> rents, salaries;
  std::array<IntRef, 3> specialLevels;
  LongRef balance{"Balance"};
  std::array<std::array<CellRefs, keys::kCells>, keys::kKinds> cells;
  mutable std::array<std::vector<IntRef>, keys::kKinds> skills;  // each employee's development skill
  std::array<std::vector<TechRefs>, 6> techs;
  std::vector<int> stepBefore;  // a design's values before its latest step

  int Read(const IntRef& r, int def) const { return store->GetInt(r, def); }
  const ProductRefs& ProductIn(int k, int c) const {
    const CellRefs& cell = cells[static_cast<size_t>(k)][static_cast<size_t>(c)];
    const int n = Read(cell.id, 0);
    if (cell.product.n != n) {
      cell.product.n = n;
      cell.product.made = LongRef(keys::Product(K(k), "CopiesMade", n));
      cell.product.sold = LongRef(keys::Product(K(k), "CopiesSold", n));
      cell.product.popularity = IntRef(keys::Product(K(k), "Popularity", n));
      cell.product.weeks = IntRef(keys::Product(K(k), "SellingWeeks", n));
    }
    return cell.product;
  }
  float StockLeft(const ProductRefs& p) const {
    return OfficesController::StockShare(keys::ReadCopies(*store, p));
  }
  int Price(const TechRefs& t, int level) const {
    if (level >= t.unpriced) return 0;
    while (t.prices.size() <= static_cast<size_t>(level)) t.prices.emplace_back(keys::Tech(t.stem, "ResearchPrice", static_cast<int>(t.prices.size())));
    const int price = Read(t.prices[static_cast<size_t>(level)], -1);
    if (price != -1) return price;
    t.unpriced = level;
    return 0;
  }

  int64_t Balance() const { return store->GetLong(balance, 0); }
  const std::string& K(int k) const { return keys::KindWord(k); }
  bool Open(int k) const { return Read(opened[static_cast<size_t>(k)], 0) == 1; }
  void Resume() {
    if (clock->TactSpeed != 1 && !studio->ReleaseOpen()) clock->TimeScaleButton(2);
  }
  void Show(int k) {
    if (offices->flight.inAnim) offices->SelectOffice(k);
    offices->SelectOffice(k);
  }
  // What a month of the company costs: rents and salaries of the open offices and the factory's rent.
  int64_t MonthlyCosts() const {
    int64_t sum = factories->Rent();
    for (int k = 0; k < keys::kKinds; ++k)
      if (Open(k)) sum += store->GetLong(rents[static_cast<size_t>(k)], 500) + store->GetLong(salaries[static_cast<size_t>(k)], 0);
    return sum;
  }
  int64_t Reserve() const { return std::max<int64_t>(5'000'000, 4 * MonthlyCosts()); }
  int64_t Spare() const { return std::max<int64_t>(0, Balance() - Reserve()); }

  void AfterStep(int step) {
    if (step == 2 && studio->ReleaseOpen()) Release();
    if (step == 3) Answer();  // what yesterday's events and dilemmas put on the screen
    if (step != 6) return;
    if (studio->ReleaseOpen()) Release();
    const int day = store->GetInt("day", 1);
    Research();
    TakeSkillUp();
    DesignWhereIdle();
    DesignOS();
    if (day == 15) Buy();
    if (onDayEnd) onDayEnd();
    if (day == 1 && store->GetInt("month", 1) == 1 && onYearEnd) onYearEnd();
    Resume();
  }

  void DesignWhereIdle() {
    for (int k = 0; k < 6; ++k) Design(k);
    DesignLaptop();
  }

  // The next laptop is due when the laptop's cell is free or the one on it has faded or sold down.
  bool LaptopNeeded() const {
    if (store->GetInt("LaptopCell0", 0) != 1) return true;
    const int n = store->GetInt("LaptopCellId0", 0);
    const float left = OfficesController::StockShare(keys::ReadCopies(*store, "Laptop", n));
    return store->GetInt(keys::Product("Laptop", "SellingWeeks", n), 0) >= kFadingWeeks || left < 0.4f;
  }

  // A laptop, once its office is open: each slot keeps the supplier a new design gives it (the
  // first rival with parts, else the own company), a slot whose processor and memory do not suit
  // each other tries the other memory suppliers, and the characteristics are raised one level at a
  // time while the office develops the laptop in time and it stays compatible.
  void DesignLaptop() {
    constexpr int k = 7;
    if (!Open(k) || studio->design.ProjectRunning(k) || studio->ReleaseOpen() || !LaptopNeeded()) return;
    const int budget = DailyPoints(k) * kDevelopmentDays;
    studio->ResetLaptopCreation();
    if (studio->laptop.LaptopValues.size() != 32) return;
    for (int tries = 0; tries < 6 && !studio->CheckLaptopCompatability(); ++tries) studio->UpLaptopComponentCompany(2);
    auto fits = [&] { return studio->CheckLaptopCompatability() && studio->design.NeededPoints(k, studio->laptop.LaptopRealProductionCost) <= budget; };
    std::vector<int>& before = stepBefore;
    for (bool moved = true; moved;) {
      moved = false;
      for (int id : Laptop::LaptopCharRange) {
        if (id == 28 || id == 29) continue;  // the studio sizes power and cooling itself
        before = studio->laptop.LaptopValues;
        studio->UpLaptopCreation(id);
        if (studio->laptop.LaptopValues[static_cast<size_t>(id)] == before[static_cast<size_t>(id)]) continue;
        if (fits()) {
          moved = true;
        } else {
          studio->laptop.LaptopValues = before;
          studio->UpdateLaptopParametrs(0);
        }
      }
    }
    studio->laptop.LaptopName = "Laptop " + std::to_string(store->GetInt("LaptopAmount", 0) + 1);
    if (studio->laptop.LaptopPriceSlider) studio->laptop.LaptopPriceSlider->SetValue(kPriceMultiple);
    studio->FinishLaptopCreation();
    if (studio->design.ProjectRunning(k)) ++counters.designs;
  }

  // The development points office k adds a day: development skill + 2 of every employee.
  int DailyPoints(int k) const {
    int sum = 0;
    auto& skill = skills[static_cast<size_t>(k)];
    for (int i = 0; i < Read(employees[static_cast<size_t>(k)], 0); ++i) {
      if (skill.size() <= static_cast<size_t>(i)) skill.emplace_back(keys::Product(K(k), "EmployeeManufacturing", i));
      sum += Read(skill[static_cast<size_t>(i)], 1) + 2;
    }
    return std::max(sum, 3);
  }

  // Each office's research points on the cheapest next level of the characteristics it counts,
  // while they last, bought as the research app's row buttons buy them.
  void Research() {
    for (int k = 0; k < 6; ++k) {
      if (!Open(k)) continue;
      for (int guard = 0; guard < 32; ++guard) {
        const auto& stems = techs[static_cast<size_t>(k)];
        int best = -1, cheapest = 0;
        for (size_t id = 0; id < stems.size(); ++id) {
          const int price = Price(stems[id], Read(stems[id].level, 0) + 1);
          if (price > 0 && (best < 0 || price < cheapest)) {
            best = static_cast<int>(id);
            cheapest = price;
          }
        }
        if (best < 0) {
          // Nothing left to research here: the points go to special research.
          research->SelectPaymentOffice(k);
          research->MaxPaymentClick();
          research->ApplyPayment();
          break;
        }
        if (Read(points[static_cast<size_t>(k)], 0) < cheapest) break;
        static constexpr std::array<void (Learning::*)(int), 6> kUpgrades{
            &Learning::UpgradeProcessorTechnology, &Learning::UpgradeGpuTechnology,         &Learning::UpgradeMotherboardTechnology,
            &Learning::UpgradeRAMTechnology,       &Learning::UpgradePowerSupplyTechnology, &Learning::UpgradeDiskTechnology};
        (research->*kUpgrades[static_cast<size_t>(k)])(best);
        ++counters.researched;
      }
    }
    SpecialResearch();
  }

  // Special research, the least advanced of more demand, more revenue and more copies first.
  void SpecialResearch() {
    for (int guard = 0; guard < 8; ++guard) {
      int id = 0;
      for (int i = 1; i < 3; ++i)
        if (Read(specialLevels[static_cast<size_t>(i)], 0) < Read(specialLevels[static_cast<size_t>(id)], 0)) id = i;
      const int level = Read(specialLevels[static_cast<size_t>(id)], 0);
      research->UpgradeSpecialTechnology(id);
      if (Read(specialLevels[static_cast<size_t>(id)], 0) == level) return;
      ++counters.researched;
    }
  }

  // A raise for whoever earned one: development first, since it brings products out sooner.
  void TakeSkillUp() {
    if (!staff->skillUpgradeShown()) return;
    const std::string& office = staff->skillUpgradeKey;
    const int i = staff->skillUpgradeId;
    const bool dev = store->GetInt(keys::Employee(office, "Manufacturing", i), 1) < 10;
    staff->UpgradeSkill(dev ? "Manufacturing" : "Learning");
    ++counters.skillUps;
  }

  // How well the product in cell c of office k still sells: its popularity, 0 once nearly sold out.
  float Strength(int k, int c) const {
    const ProductRefs& p = ProductIn(k, c);
    if (StockLeft(p) < 0.1f) return 0;
    return static_cast<float>(Read(p.popularity, 1));
  }

  // The cell a new product of office k takes: a free bought one, else the one that sells least.
  int CellFor(int k) const {
    int best = 0;
    float least = 1e9f;
    for (int c = 0; c < 3; ++c) {
      const CellRefs& cell = cells[static_cast<size_t>(k)][static_cast<size_t>(c)];
      if (c > 0 && Read(cell.available, 0) != 1) continue;
      if (Read(cell.bought, 0) != 1) return c;
      if (Strength(k, c) < least) {
        least = Strength(k, c);
        best = c;
      }
    }
    return best;
  }

  // Whether office k needs its next product: a cell is free, or the product that would make way
  // has faded by the time a new one is developed (its popularity past its peak, or its stock short).
  bool Needed(int k) const {
    const int c = CellFor(k);
    if (Read(cells[static_cast<size_t>(k)][static_cast<size_t>(c)].bought, 0) != 1) return true;
    const ProductRefs& p = ProductIn(k, c);
    return Read(p.weeks, 0) >= kFadingWeeks || StockLeft(p) < 0.4f || Strength(k, c) < 15;
  }

  cw::ui::Slider* PriceSlider(int kind) const {
    const std::array<const cw::Handle<cw::ui::Slider>*, 6> sliders{&studio->design.CpuPriceSlider,   &studio->design.GpuPriceSlider,
                                                                   &studio->design.MotherboardPriceSlider, &studio->design.RAMPriceSlider,
                                                                   &studio->design.PowerSupplyPriceSlider, &studio->design.DiskPriceSlider};
    const auto* h = sliders[static_cast<size_t>(kind)];
    return *h ? h->get() : nullptr;
  }

  // The price: inside the kind's trending band where the slider reaches it, else the usual multiple.
  void SetPrice(int kind) {
    cw::ui::Slider* slider = PriceSlider(kind);
    const float cost = static_cast<float>(studio->design.ProductionCost(kind));
    if (!slider || cost <= 0) return;
    float v = kPriceMultiple;
    const float lo = static_cast<float>(store->GetInt(keys::OfKind(K(kind), "TrendingPriceMin"), 0)) / cost;
    const float hi = static_cast<float>(store->GetInt(keys::OfKind(K(kind), "TrendingPriceMax"), 0)) / cost;
    if (hi >= slider->minValue && lo <= slider->maxValue && hi > 0) v = std::clamp(std::min(hi, v * 1.3f), lo, hi);
    slider->SetValue(std::clamp(v, slider->minValue, slider->maxValue));
    // A band edge the slider's truncation just missed: one hundredth further in.
    const int price = studio->design.Price(kind), min = store->GetInt(keys::OfKind(K(kind), "TrendingPriceMin"), 0);
    if (hi > 0 && price < min && slider->value < slider->maxValue) slider->SetValue(std::min(slider->maxValue, slider->value + 0.01f));
  }

  // The disk alternates between its two types once solid-state disks are researched, for the
  // press marks a run of one type down.
  void ChooseDiskType() {
    const int n = store->GetInt("DiskAmount", 0);
    if (n > 0 && store->GetInt(keys::Product("Disk", "Type", n), 0) == 0 && store->GetInt("DiskTypeLevel", 0) >= 1)
      studio->design.Step(creation::kDisk, 0, true);
  }

  void Design(int kind) {
    if (!Open(kind) || studio->design.ProjectRunning(kind) || studio->ReleaseOpen() || !Needed(kind)) return;
    // The studio still shows the kind's last design: it is the start while the office still
    // develops it in time (the levels only grow), else the design starts afresh.
    const int budget = DailyPoints(kind) * kDevelopmentDays;
    const std::vector<int>& last = studio->Values(kind);
    const bool keep = kind != creation::kDisk && static_cast<int>(last.size()) == Creation::ParameterCount(kind) &&
                      std::ranges::all_of(last, [](int v) { return v >= 0; }) &&
                      studio->design.NeededPoints(kind, studio->design.ProductionCost(kind)) <= budget;
    if (kind == creation::kDisk) {
      studio->OpenDiskCreation();
      ChooseDiskType();
    } else if (!keep) {
      studio->design.ResetDesign(kind);
    }
    // One level at a time round the parameters, as long as the office develops the design within
    // its days; a step that would take longer is taken back, and so is one that heats a graphics
    // card beyond its cooling (tried again once the fans or the cooler have grown).
    std::vector<bool> done(static_cast<size_t>(Creation::ParameterCount(kind)), false);
    std::vector<int>& before = stepBefore;
    if (kind == creation::kDisk) done[0] = true;  // the disk's type is a choice, not a step
    for (bool moved = true; moved;) {
      moved = false;
      for (int id = 0; id < Creation::ParameterCount(kind); ++id) {
        if (done[static_cast<size_t>(id)]) continue;
        before = studio->Values(kind);
        studio->design.Step(kind, id, true);
        if (studio->Values(kind) == before) {
          done[static_cast<size_t>(id)] = true;
        } else if (studio->design.NeededPoints(kind, studio->design.ProductionCost(kind)) > budget) {
          studio->design.Step(kind, id, false);
          done[static_cast<size_t>(id)] = true;
        } else if (kind == creation::kGpu && studio->design.GpuCoolingCapacity() < studio->design.GpuHeat) {
          studio->design.Step(kind, id, false);
        } else {
          moved = true;
        }
      }
    }
    const int n = store->GetInt(keys::Amount(kind), 0) + 1;
    studio->design.Name(kind) = K(kind) + " " + std::to_string(n);
    SetPrice(kind);
    studio->design.FinishCreation(kind);
    if (studio->design.ProjectRunning(kind)) ++counters.designs;
  }

  // The copies the product now released should have in stock to stay on sale until its successors
  // push it out: twice the most that one of the three before it sold, counting one that sold out
  // as having wanted twice its batch; 0 for the first of its kind.
  int64_t ExpectedCopies(int k) const {
    const int n = store->GetInt(keys::Amount(k), 0);
    int64_t most = 0;
    for (int i = std::max(1, n - 3); i < n; ++i) {
      const int64_t made = store->GetLong(keys::Product(K(k), "CopiesMade", i), 0);
      const int64_t sold = store->GetLong(keys::Product(K(k), "CopiesSold", i), 0);
      most = std::max(most, sold >= made ? 2 * made : sold);
    }
    return 2 * most;
  }

  // The copies: as many as the product should sell, within a share of the money above the reserve
  // and the factory's budget.
  void Release() {
    if (!studio->release.inCells) {
      const int64_t budget = std::max<int64_t>(1, std::min(Balance(), store->GetLong("FactoryMaxProductionCost", 50'000'000)));
      int k = 0;
      while (k < 6 && K(k) != studio->release.key) ++k;
      double spend = static_cast<double>(Spare()) * kBatchShare / 100;
      if (studio->release.key == "Laptop") {  // a laptop buys its parts: a smaller share, and no more than it sells
        k = 7;
        spend *= kLaptopShare / kBatchShare;
      }
      if (k < 6 || k == 7) {
        const int n = store->GetInt(keys::Amount(k), 0);
        const int64_t expected = ExpectedCopies(k);
        if (expected > 0)
          spend = std::min(spend, static_cast<double>(expected) * store->GetInt(keys::Product(K(k), "ProductionCost", n), 0));
      }
      studio->release.SetCopiesPercent(static_cast<float>(std::clamp(spend * 100 / static_cast<double>(budget), 1.0, 100.0)));
      studio->AgreeCopies();
    }
    int k = 0;
    while (k < keys::kKinds && K(k) != studio->release.CellsKey) ++k;
    if (k == keys::kKinds) return;
    Show(k);
    const int cell = CellFor(k);
    const bool taken = store->GetInt(keys::Cell(K(k), keys::CellField::Bought, cell), 0) == 1;
    offices->OnCellClick(cell);
    if (taken) offices->Agree();
    if (studio->ReleaseOpen()) {  // the balance fell short: the batch was cut, place it again
      ++counters.refusedBatches;
      offices->OnCellClick(cell);
      if (taken) offices->Agree();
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
    for (int k = 0; k < keys::kKinds; ++k)
      for (int c = 0; c < 3; ++c)
        if (store->GetInt(keys::Cell(K(k), keys::CellField::Bought, c), 0) == 1) return true;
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

  // Hires to capacity: from the candidate list while money is short, to order (the best skills, at
  // 40, an age that pays less and stays long) once a year's salary of the hire is spare money four
  // times over.
  void Hire(int k) {
    if (!Open(k)) return;
    auto full = [&] { return store->GetInt(keys::OfKind(K(k), "EmployeesAmount"), 0) >= store->GetInt(keys::OfKind(K(k), "OfficeCapacity"), 1); };
    if (full()) return;
    staff->OpenInstantSearch();
    for (int which = 1; which < 3; ++which)
      for (int guard = 0; guard < 10 && staff->InstantSearchValues[static_cast<size_t>(which)] < 10; ++guard)
        staff->UpInstantSearchCharacteristic(which);
    for (int guard = 0; guard < 50 && staff->InstantSearchValues[0] != 40; ++guard)
      staff->InstantSearchValues[0] < 40 ? staff->UpInstantSearchCharacteristic(0) : staff->DownInstantSearchCharacteristic(0);
    for (int guard = 0; guard < 8 && staff->InstantSearchOffice != k + 1; ++guard) staff->OnInstantOfficeChanged();
    for (int guard = 0; guard < 40 && !full() && Spare() >= 4 * int64_t{staff->InstantSearchPrice}; ++guard) {
      const int n = store->GetInt(keys::OfKind(K(k), "EmployeesAmount"), 0);
      staff->EmployInstantly();
      if (store->GetInt(keys::OfKind(K(k), "EmployeesAmount"), 0) == n) break;
      ++counters.hires;
    }
    staff->ClosePanels();
    if (full()) return;
    staff->OpenEmployeeList(0);
    staff->SelectSearchOffice(k + 1);
    for (int i = 0; i < 10 && !full(); ++i) {
      const int n = store->GetInt(keys::OfKind(K(k), "EmployeesAmount"), 0);
      staff->ApproveEmployee();
      if (store->GetInt(keys::OfKind(K(k), "EmployeesAmount"), 0) > n) ++counters.hires;
      staff->MoveEmployeeList(true);
    }
    staff->ClosePanels();
  }

  void Buy() {
    if (studio->ReleaseOpen()) return;
    Advertise();
    UpgradeFactory();
    for (int k : {0, 1, 2, 3, 4, 5, 7}) {
      if (!Open(k)) continue;
      for (int c = 1; c < 3; ++c) {
        if (store->GetInt(keys::Cell(K(k), keys::CellField::Available, c), 0) == 1) continue;
        if (Balance() < OfficesController::CellPrices[static_cast<size_t>(c)] + Reserve()) break;
        Show(k);
        offices->OnCellClick(c);
        offices->Agree();
        if (store->GetInt(keys::Cell(K(k), keys::CellField::Available, c), 0) == 1) ++counters.cells;
        break;
      }
      const int level = offices->Level(k);
      const int64_t price = store->GetLong(keys::Indexed("OfficePrice", level + 1), 0) * store->GetInt(keys::OfKind(K(k), "OfficeUpgradeMultiplier"), 1);
      // An upgrade pays for itself only with two years of its higher rent already in the bank.
      const int64_t rent = store->GetLong(keys::Indexed("OfficeRent", level + 1), 0) * store->GetInt(keys::OfKind(K(k), "OfficeUpgradeMultiplier"), 1);
      const bool full = store->GetInt(keys::OfKind(K(k), "EmployeesAmount"), 0) >= store->GetInt(keys::OfKind(K(k), "OfficeCapacity"), 1);
      if (full && level < 10 && price > 0 && Balance() > price + 24 * rent + Reserve()) {
        offices->UpgradeOfficeId = k;
        offices->UpgradeOffice();
        if (offices->Level(k) > level) ++counters.upgrades;
      }
      Hire(k);
    }
    // The next office, in kind order, while the studio designs its kind.
    const int unlocked = store->GetInt("OfficesUnlocked", 0);
    if (unlocked > 6) return;
    for (int k : {1, 2, 3, 4, 5, 7}) {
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
    OpenOSOffice();
  }

  // The operating-system office comes after the studio's five, on the same terms, and is staffed
  // like them.
  void OpenOSOffice() {
    constexpr int kOS = 6;
    if (!Open(kOS)) {
      const int unlocked = store->GetInt("OfficesUnlocked", 0);
      if (unlocked > 6 || store->GetInt("year", 2012) < OfficesController::OfficeUnlockYears[static_cast<size_t>(unlocked)] ||
          Balance() < offices->unlockPrices[static_cast<size_t>(unlocked)] + 2 * Reserve())
        return;
      Show(kOS);
      offices->UnlockOfficeClick();
      if (!Open(kOS)) return;
      ++counters.offices;
    }
    Hire(kOS);
  }

  // An operating system whenever the office is idle and its cell wants one: the lowest parameter
  // first, one step at a time, while the office's research points, the money above the reserve and
  // the office's development days allow, at the recommended price.
  void DesignOS() {
    constexpr int kOS = 6;
    if (!Open(kOS) || studio->design.ProjectRunning(kOS) || studio->ReleaseOpen() || !Needed(kOS)) return;
    os->CancelClick();
    const int budget = DailyPoints(kOS) * kDevelopmentDays;
    for (int guard = 0; guard < OS::kParameters * OS::kSteps; ++guard) {
      int id = -1;
      for (int j = 0; j < OS::kParameters; ++j)
        if (os->CanRaise(j) && (id < 0 || os->Level(j) < os->Level(id))) id = j;
      if (id < 0 || os->price + OS::UpgradePrices(os->Level(id)) > Spare()) break;
      const int points = os->OSPoints + os->AddOSPoints + OS::OSPointValues(os->Level(id) + 1) - OS::OSPointValues(os->Level(id));
      if (points * 6 > budget) break;
      os->UpgradeClick(id);
    }
    os->ContinueClick();
    if (os->OSNameInput) os->OSNameInput->SetText("OS " + std::to_string(store->GetInt("OSAmount", 0) + 1));
    os->CreateClick();
    if (studio->design.ProjectRunning(kOS)) ++counters.designs;
  }
};

// A new game founded through the start menu, as a player does it, on real files in `dataDir`;
// the game scene is running when it returns (null when the founding failed, with the driver's
// output in `log`). The daily quests read the machine's clock unless `questClock` is given, which
// then stands in for it (Unix seconds), so a game crosses the quests' midnights where it says.
inline std::unique_ptr<Runtime> FoundGame(const std::string& dataDir, uint64_t seed, int difficulty, std::string& log,
                                          std::function<int64_t()> questClock = {}) {
  Services services = Services::Real(dataDir);
  if (questClock) services.serverTime = std::make_unique<MachineTime>(std::move(questClock));
  auto rt = std::make_unique<Runtime>(std::move(services), seed);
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

// A new game on `seed` in a folder of its own, with the scripted player ready to take it over;
// `rt` is null when the founding failed (the driver's output is in `log`).
struct ScriptedGame {
  TempDir dir;
  std::string log;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<ScriptedPlayer> player;
  explicit ScriptedGame(uint64_t seed, int difficulty = 0, std::function<int64_t()> questClock = {})
      : rt(FoundGame(dir.path, seed, difficulty, log, std::move(questClock))) {
    if (rt) player = std::make_unique<ScriptedPlayer>(*rt);
  }
  bool Ready() const { return rt && player->Ready(); }
};

}  // namespace cw::test
