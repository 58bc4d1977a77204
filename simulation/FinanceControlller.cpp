#include "simulation/FinanceControlller.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <utility>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "records/HistoryController.h"
#include "rewards/AdsController.h"
#include "rewards/ShopController.h"
#include "simulation/CellRefs.h"
#include "simulation/Factories.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "store/CustomMath.h"
#include "store/Counts.h"
#include "store/LanguageController.h"

namespace {
using cw::num::SaturatingAdd;
using cw::num::SaturatingLong;

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void FinanceControlller::RegisterFields(cw::FieldRegistrar<FinanceControlller>& r) {
  r.Add("BalanceTexts", &FinanceControlller::BalanceTexts, 2);
  r.Add("ErrorSound", &FinanceControlller::ErrorSound);
  r.Add("NoMoneyPanel", &FinanceControlller::NoMoneyPanel);
  r.Add("BankruptPanel", &FinanceControlller::BankruptPanel);
  r.Add("TotalLoseGamePanel", &FinanceControlller::TotalLoseGamePanel);
  r.Add("BankruptButtons", &FinanceControlller::BankruptButtons);
  r.Add("BankruptObjects", &FinanceControlller::BankruptObjects);
  r.Add("SellingsFinishedPanel", &FinanceControlller::SellingsFinishedPanel);
  r.Add("SellingsFinishedText", &FinanceControlller::SellingsFinishedText);
  r.Add("SellingsFinishedBarCover", &FinanceControlller::SellingsFinishedBarCover);
  r.Find("officesController", &FinanceControlller::officesController);
  r.Find("shopController", &FinanceControlller::shopController);
  r.Find("timeController", &FinanceControlller::timeController);
  r.Find("adsController", &FinanceControlller::adsController);
  r.Find("historyController", &FinanceControlller::historyController);
  r.Find("helper", &FinanceControlller::helper);
}

void FinanceControlller::RegisterOps(cw::OpRegistrar<FinanceControlller>& r) {
  r.Add("AddMoney", &FinanceControlller::AddMoney);
  r.Add("RemoveMoney", &FinanceControlller::RemoveMoney);
  r.Add("AddFans", &FinanceControlller::AddFans);
  r.Add("RemoveFans", &FinanceControlller::RemoveFans);
  r.Add("TotalLoseGame", &FinanceControlller::TotalLoseGame);
  r.Add("FinishGame", &FinanceControlller::FinishGame);
  r.Add("MonthBankruptDelay", &FinanceControlller::MonthBankruptDelay);
  r.Add("OpenSandbox", &FinanceControlller::OpenSandbox);
  r.Add("Reward", &FinanceControlller::Reward);
}

void FinanceControlller::Awake() {
  if (!store) store = StateStore::instance;
  if (timeController) {
    timeController->OnDay(sim::DayPart::MonthEnd, *this, [this] { MonthlyFinancesUpdate(); });
    timeController->OnDay(sim::DayPart::Finances, *this, [this] { DailyFinancesUpdate(); });
  }
}

void FinanceControlller::Start() {
  AddMoney(0, "N");
  if (store->Get(keys::Balance, 0) <= 0) LoseGame();
  store->SetInt("CpuCellAvailable0", 1);
  store->SetInt("GpuCellAvailable0", 1);
  CheckGameLost();
  UpdateOffices(true);
}

void FinanceControlller::AddSaturating(const std::string& key, int64_t add) {
  store->SetLong(key, SaturatingAdd(store->GetLong(key, 0), add));
}

void FinanceControlller::ChangePoints(const std::string& office, int64_t value, int type) {
  if (officesController) officesController->ChangePoints(office, value, type);
}

void FinanceControlller::LateUpdate() {
  if (balanceChanged_) UpdateBalanceTexts();
}

void FinanceControlller::UpdateBalanceTexts() {
  balanceChanged_ = false;
  const std::string text = CustomMath::Money(store->Get(keys::Balance, 0));
  for (auto& t : BalanceTexts)
    if (t) t->text = text;
}

void FinanceControlller::AddMoney(int64_t add, std::string office) {
  add = std::max<int64_t>(add, 0);  // a negative credit would be a hidden charge
  AddSaturating(keys::Balance, add);
  ChangePoints(office, add, 0);
  AddSaturating(keys::TotalEarned, add);
  AddSaturating(keys::OfKind(office, "TotalEarned"), add);
  AddSaturating(keys::YearEarned, add);
  UpdateBalanceTexts();
}

bool FinanceControlller::Pay(FinanceControlller* ledger, int64_t amount, const std::string& office, const std::string& what) {
  if (ledger) return ledger->RemoveMoney(amount, office);
  if (amount <= 0) return true;
  cw::Log::Error("No ledger to pay for " + what + " (" + std::to_string(amount) + "$): the purchase is refused");
  return false;
}

bool FinanceControlller::RemoveMoney(int64_t remove, std::string office) {
  // Nothing to pay: a negative "payment" must never credit the balance.
  if (remove <= 0) return true;
  const int64_t balance = store->Get(keys::Balance, 0);
  if (balance < remove) {
    if (ErrorSound) ErrorSound->Play();
    Show(NoMoneyPanel, true);
    if (shopController) shopController->InstantRewardKey = office;
    return false;
  }
  store->Set(keys::Balance, balance - remove);
  ChangePoints(office, -remove, 0);
  AddSaturating(keys::TotalSpent, remove);
  AddSaturating(keys::OfKind(office, "TotalSpent"), remove);
  AddSaturating(keys::YearSpent, remove);
  UpdateBalanceTexts();
  return true;
}

void FinanceControlller::AddFans(int64_t add, std::string office) {
  if (add < 0) return;
  AddSaturating(keys::Fans, add);
  ChangePoints(office, add, 1);
}

void FinanceControlller::RemoveFans(int64_t remove, std::string office) {
  if (remove < 0) return;
  const int64_t fans = store->Get(keys::Fans, 0);
  ChangePoints(office, -std::min(remove, fans), 1);
  store->Set(keys::Fans, fans < remove ? 0 : fans - remove);
}

void FinanceControlller::MonthlyFinancesUpdate() {
  for (const char* kind : keys::kKindWords) {
    const std::string K = kind;
    if (store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) != 1) continue;
    const int64_t charge = SaturatingAdd(store->GetLong(keys::OfKind(K, "OfficeRent"), 500), store->GetLong(keys::OfKind(K, "EmployeesTotalSalary"), 0));
    if (!RemoveMoney(charge, "n")) {
      RemoveMoney(store->Get(keys::Balance, 0), K);
      LoseGame();
      Show(NoMoneyPanel, false);
      return;
    }
  }
  const int64_t rent = Factories::CurrentRent(*store);
  if (!RemoveMoney(rent, "n")) {
    RemoveMoney(store->Get(keys::Balance, 0), "n");
    store->Set(keys::Balance, 0);
    LoseGame();
    Show(NoMoneyPanel, false);
  }
  sim::PushSnapshot(*store, "Month", "MonthsStats", counts::kMonthRing);
}

namespace {

// The copies the market asks of one product today, before the stock limits it: the price weight
// times the product's pull and the economy, with the day's random factor `u`.
struct Demand {
  double w = 0;   // price weight
  int64_t q = 0;  // copies asked
};

using IntRef = StateStore::IntRef;
using LongRef = StateStore::LongRef;
using FloatRef = StateStore::FloatRef;

// The record keys of product n of kind K that a day of sales reads and writes.
struct ProductRefs {
  int n = -1;
  IntRef price, popularity, points;
  LongRef made, sold, earned, benefit;
  FloatRef rating;
  ProductRefs() = default;
  ProductRefs(const std::string& K, int number)
      : n(number),
        price(keys::Product(K, "Price", n)),
        popularity(keys::Product(K, "Popularity", n)),
        points(keys::Product(K, "Points", n)),
        made(keys::Product(K, "CopiesMade", n)),
        sold(keys::Product(K, "CopiesSold", n)),
        earned(keys::Product(K, "Earned", n)),
        benefit(keys::Product(K, "Benefit", n)),
        rating(keys::Product(K, "Rating", n)) {}
};

}  // namespace

struct FinanceControlller::DayRefs {
  struct Cell : CellRefs {
    ProductRefs product;  // of the product last seen in the cell
  };
  struct Kind {
    std::array<Cell, keys::kCells> cells;
    FloatRef demand, mult;
    LongRef copiesSold, earned;
  };
  std::array<Kind, keys::kKinds> kinds;
  LongRef fans{keys::Fans}, balance{keys::Balance}, totalCopiesSold{keys::TotalCopiesSold}, yearCopiesSold{keys::YearCopiesSold},
      totalEarned{keys::TotalEarned}, yearEarned{keys::YearEarned};
  FloatRef extraCharge{keys::AverageExtraCharge}, market{keys::MarketMultiplier}, crisis{keys::CrysisMultiplier},
      difficulty{keys::DifficultyMultiplier}, special0{"SpecialTechnologyMult0"}, special1{"SpecialTechnologyMult1"},
      resell{keys::ResellMult};
  DayRefs() {
    for (int k = 0; k < keys::kKinds; ++k) {
      Kind& kind = kinds[static_cast<size_t>(k)];
      for (int c = 0; c < keys::kCells; ++c) static_cast<CellRefs&>(kind.cells[static_cast<size_t>(c)]) = CellRefs(k, c);
      kind.demand = FloatRef(keys::OfKind(k, "DemandMultiplier"));
      kind.mult = FloatRef(keys::OfKind(k, "Mult"));
      kind.copiesSold = LongRef(keys::OfKind(k, "TotalCopiesSold"));
      kind.earned = LongRef(keys::OfKind(k, "TotalEarned"));
    }
  }
};

namespace {

// What every product of the day is sold against: the market's factors, read once a day.
struct DayFactors {
  float extraCharge, market, crisis, difficulty, special0, special1, resell;
  explicit DayFactors(const StateStore& s, const FinanceControlller::DayRefs& d)
      : extraCharge(s.GetFloat(d.extraCharge, 2)),
        market(s.GetFloat(d.market, 1)),
        crisis(s.GetFloat(d.crisis, 1)),
        difficulty(s.GetFloat(d.difficulty, 1)),
        special0(s.GetFloat(d.special0, 1)),
        special1(s.GetFloat(d.special1, 1)),
        resell(s.GetFloat(d.resell, 1)) {}
};

// The company's running totals through a day of sales: each cell adds to them in turn, and they
// are written back once the day's cells are done.
struct DayTotals {
  int64_t fans = 0, balance = 0, totalEarned = 0, yearEarned = 0, totalCopiesSold = 0, yearCopiesSold = 0;
};
using DayRefs = FinanceControlller::DayRefs;
constexpr std::array<std::pair<LongRef DayRefs::*, int64_t DayTotals::*>, 6> kDayTotals{{
    {&DayRefs::fans, &DayTotals::fans},
    {&DayRefs::balance, &DayTotals::balance},
    {&DayRefs::totalEarned, &DayTotals::totalEarned},
    {&DayRefs::yearEarned, &DayTotals::yearEarned},
    {&DayRefs::totalCopiesSold, &DayTotals::totalCopiesSold},
    {&DayRefs::yearCopiesSold, &DayTotals::yearCopiesSold},
}};

// A kind's factors and totals, read at its first cell that sells today.
struct KindDay {
  float demand, mult;
  int64_t earned, copiesSold;
};

// `price` is the product's price as read with 0 for a missing key; the weight reads a missing
// price as 1.
Demand BaseDemand(const StateStore& store, const DayFactors& day, const KindDay& kind, int k, const ProductRefs& product, int price,
                  float rating, float u) {
  const double om = FinanceControlller::OfficeMultipliers[static_cast<size_t>(k)];
  float w;
  if (k == keys::kOS) {
    if (price == 0) {
      w = 25;
    } else {
      float q = static_cast<float>(store.GetInt(product.points, 0) / 25) / static_cast<float>(price) * 0.5f + 0.5f;
      q = std::clamp(q, 0.1f, 5.0f);
      w = std::clamp(static_cast<float>(static_cast<double>(q) * 100.0 / price), 0.03f, 25.0f);
    }
  } else {
    const int weightPrice = price != 0 ? price : store.GetInt(product.price, 1);
    // Free (or damaged, negative) prices sell at the highest weight, without dividing by them.
    w = weightPrice <= 0 ? 2.0f : std::clamp(static_cast<float>(om * 1250.0 * day.extraCharge / weightPrice), 0.2f, 2.0f);
  }
  const double P = store.GetInt(product.popularity, 1);
  const double R = rating;
  const double pull =
      (P / 5 + 1) * R * day.market * day.crisis * kind.demand * kind.mult * om * u * day.difficulty;
  // A rating below zero (a long run of disks of one type) asks for nothing rather than a negative sale.
  return {w, std::max<int64_t>(0, SaturatingLong(w * pull * day.special0))};
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
  return r;
}

}  // namespace

FinanceControlller::DayRefs& FinanceControlller::Day() {
  if (!day_) day_ = std::make_shared<DayRefs>();
  return *day_;
}

void FinanceControlller::AddSaturating(StateStore::LongRef& key, int64_t add) {
  store->SetLong(key, SaturatingAdd(store->GetLong(key, 0), add));
}

void FinanceControlller::DailyFinancesUpdate() {
  auto& random = runtime().random();
  DayRefs& d = Day();
  std::optional<DayFactors> day;
  std::optional<DayTotals> totals;
  for (int k = 0; k < keys::kKinds; ++k) {
    const std::string& K = keys::KindWord(k);
    const bool os = k == keys::kOS;
    const double om = OfficeMultipliers[static_cast<size_t>(k)];
    DayRefs::Kind& kind = d.kinds[static_cast<size_t>(k)];
    std::optional<KindDay> kindDay;
    for (int c = 0; c < 3; ++c) {
      DayRefs::Cell& cell = kind.cells[static_cast<size_t>(c)];
      if (store->GetInt(cell.available, 0) != 1 || store->GetInt(cell.bought, 0) != 1) continue;
      const int n = store->GetInt(cell.id, -1);
      if (n < 0) continue;
      if (cell.product.n != n) cell.product = ProductRefs(K, n);
      ProductRefs& product = cell.product;
      if (!day) {
        day.emplace(*store, d);
        totals.emplace();
        for (const auto& [ref, total] : kDayTotals) (*totals).*total = store->GetLong(d.*ref, 0);
      }
      if (!kindDay)
        kindDay = KindDay{store->GetFloat(kind.demand, 1), store->GetFloat(kind.mult, 1), store->GetLong(kind.earned, 0),
                          store->GetLong(kind.copiesSold, 0)};
      DayTotals& t = *totals;
      const int m = store->GetInt(product.price, 0);
      const float R = store->GetFloat(product.rating, 1);
      // Neither count of copies is below zero: the stock between them is always within range.
      const auto [made, sold] = keys::ReadCopies(*store, product);
      const float u = random.Range(1.5f, 2.0f);
      const Demand demand = BaseDemand(*store, *day, *kindDay, k, product, m, R, u);
      const int64_t fans = t.fans;
      int64_t q = fans >= sold ? SaturatingMul(demand.q, 2) : demand.q;
      if (t.balance < 50'000'000 && SaturatingMul(q, m) < 25'000'000) q = SaturatingMul(q, 2);
      if (!os) {
        const int64_t stock = made - sold;
        if (q >= stock) {
          // A defective batch can leave fewer copies than were sold: nothing more is sold then.
          q = std::max<int64_t>(0, stock);
          store->SetInt(cell.bought, 0);
          if (SellingsFinishedText)
            SellingsFinishedText->text = LanguageController::GetCapString("sellings_of") + " " +
                                         store->GetString(keys::Product(K, "Name", n), "name not found") + " " +
                                         LanguageController::GetString("are_finished");
          // A notice that lets the clock run leaves the speed buttons at hand.
          const bool stops = store->Get(keys::PausePanels, false);
          Show(SellingsFinishedBarCover, stops);
          Show(SellingsFinishedPanel, true);
          if (stops && timeController) timeController->StopForNotice();
        }
      }
      const double b = static_cast<double>(q) / 10.0 / om;
      int64_t f;
      if (fans < sold) f = SaturatingLong(demand.w * (b * static_cast<double>(R - 3.0f)));
      else f = SaturatingLong(static_cast<double>(SaturatingLong(demand.w * (b * static_cast<double>(R - 5.0f)))) / 2.5);
      t.fans = std::max<int64_t>(0, SaturatingAdd(fans, f));
      ChangePoints(K, f, 2);
      int64_t money = SaturatingLong(static_cast<double>(SaturatingMul(q, m)) * day->special1);
      if (!os) money = SaturatingLong(static_cast<double>(money) * day->resell);
      money = std::max<int64_t>(0, money);  // the ledger books no negative revenue, nor do the records
      // The day's revenue as AddMoney books it.
      t.balance = SaturatingAdd(t.balance, money);
      ChangePoints(K, money, 0);
      t.totalEarned = SaturatingAdd(t.totalEarned, money);
      kindDay->earned = SaturatingAdd(kindDay->earned, money);
      t.yearEarned = SaturatingAdd(t.yearEarned, money);
      balanceChanged_ = true;
      store->SetLong(product.sold, SaturatingAdd(sold, q));
      const int64_t earned = SaturatingAdd(store->GetLong(product.earned, 0), money);
      store->SetLong(product.earned, earned);
      AddSaturating(product.benefit, money);
      store->SetLong(cell.daily, money);
      store->SetLong(cell.total, earned);
      t.totalCopiesSold = SaturatingAdd(t.totalCopiesSold, q);
      t.yearCopiesSold = SaturatingAdd(t.yearCopiesSold, q);
      kindDay->copiesSold = SaturatingAdd(kindDay->copiesSold, q);
    }
    if (kindDay) {
      store->SetLong(kind.earned, kindDay->earned);
      store->SetLong(kind.copiesSold, kindDay->copiesSold);
    }
  }
  if (!totals) return;
  for (const auto& [ref, total] : kDayTotals) store->SetLong(d.*ref, (*totals).*total);
}

void FinanceControlller::LoseGame() {
  // The player starts the clock again after choosing a way on.
  if (timeController) timeController->StopForNotice();
  Show(BankruptPanel, true);
}

void FinanceControlller::Continue() {
  Show(BankruptPanel, false);
  // The company goes on from nothing: money that came in since the notice leaves through the
  // ledger, so the totals still add up; a debt is written off.
  const int64_t balance = store->Get(keys::Balance, 0);
  if (balance > 0) RemoveMoney(balance, "N");
  else store->Set(keys::Balance, 0);
  AddMoney(1, "N");
  if (auto& analytics = runtime().services().analytics) analytics->Event("game_lost_continue");
  store->DeleteKey(keys::GameLost);
}

void FinanceControlller::Reward(bool b) {
  if (b) Continue();
}

void FinanceControlller::OpenSandbox() { Continue(); }

void FinanceControlller::MonthBankruptDelay() {
  if (adsController) adsController->ShowRewardedAds(this);
}

void FinanceControlller::TotalLoseGame() {
  store->Set(keys::GameLost, 1);
  Show(BankruptPanel, true);
  Show(TotalLoseGamePanel, true);
}

void FinanceControlller::CheckGameLost() {
  if (store->Get(keys::GameLost, 0) == 1) TotalLoseGame();
}

void FinanceControlller::FinishGame() {
  // The way to the menu takes a few frames; a second tap must not record the game twice.
  if (finishing_) return;
  finishing_ = true;
  store->Set(keys::GameFinished, 1);
  if (store->Get(keys::EndGameAnimated, 0) == 0 && historyController) historyController->SaveLostGame();
  if (auto& analytics = runtime().services().analytics) analytics->Event("game_lost");
  store->DeleteKey(keys::GameLost);
  if (helper) helper->MainMenu();
}

void FinanceControlller::UpdateOffices(bool b) {
  for (size_t k = 0; k < keys::kKindWords.size(); ++k) {
    const bool open = store->GetInt(keys::OfKind(keys::kKindWords[k], "OfficeOpened"), 0) == 1;
    // Each list by its own length: the scene may give a kind more buttons than objects.
    for (auto& o : BankruptObjects[k]) Show(o, !open);
    for (auto& o : BankruptButtons[k]) Show(o, open);
  }
  if (!b) return;
  // The closed-office label, for each widget index the processor buttons have, on every kind's
  // object of that index that the scene holds.
  const std::string closed = LanguageController::GetCapString("closed");
  for (size_t j = 0; j < BankruptButtons[0].size(); ++j)
    for (auto& objects : BankruptObjects)
      if (j < objects.size() && objects[j])
        if (auto* t = objects[j]->GetComponentInChildren<cw::ui::Text>(true)) t->text = closed;
}
