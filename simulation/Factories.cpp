/*
 * Works out the factory's price, rent and upgrade cost, shows the present level or a preview of
 * the next, and buys the upgrade. Default amounts derive from the salary multiplier, while an
 * upgrade stores its own. Buying takes the money first, then writes the new figures, then redraws
 * the present level. The preview repeats the factors for rent and production limit that the
 * purchase applies, so the two places have to change together.
 */
#include "simulation/Factories.h"

#include <algorithm>
#include <climits>

#include "platform/core/Numbers.h"
#include "simulation/FinanceControlller.h"
#include "simulation/Siblings.h"
#include "store/CustomMath.h"
#include "store/Keys.h"
#include "store/LanguageController.h"

namespace {
int64_t FromFactor(const StateStore& store, double scale) {
  const double factor = static_cast<double>(store.Get(keys::SalaryMultiplier, 0.0f));
  // A multiplier of 1.0 gives a price of 5,000,000 and a rent of 50,000. At 0.5 or below, or with
  // none stored, the result is 0 and not a negative amount.
  return std::max<int64_t>(0, cw::num::SaturatingLong((factor - 0.5) * scale));
}
// a * k for a small k, held at the 64-bit limit (a factory upgraded some thirty times).
int64_t Times(int64_t a, int64_t k) { return a > INT64_MAX / k ? INT64_MAX : a < INT64_MIN / k ? INT64_MIN : a * k; }
}  // namespace

int64_t Factories::DefaultPrice(const StateStore& store) { return FromFactor(store, 10'000'000.0); }
int64_t Factories::DefaultRent(const StateStore& store) { return FromFactor(store, 100'000.0); }
int64_t Factories::CurrentRent(const StateStore& store) { return std::max<int64_t>(0, store.Get(keys::FactoryRent, DefaultRent(store))); }

int64_t Factories::UpgradeCost() const { return cw::num::SaturatingLong(static_cast<double>(Price()) * 2.5); }

void Factories::RegisterFields(cw::FieldRegistrar<Factories>& r) {
  r.Add("LevelText", &Factories::LevelText);
  r.Add("PriceText", &Factories::PriceText);
  r.Add("RentText", &Factories::RentText);
  r.Add("MaxPriceText", &Factories::MaxPriceText);
  r.Add("LevelButtonHighliters", &Factories::LevelButtonHighliters);
  r.Add("UpgradeButton", &Factories::UpgradeButton);
  r.Find("financeControlller", &Factories::financeControlller);
}

void Factories::RegisterOps(cw::OpRegistrar<Factories>& r) {
  r.Add("SelectFactoryLevel", &Factories::SelectFactoryLevel);
  r.Add("UpgradeFactory", &Factories::UpgradeFactory);
}

void Factories::Awake() {
  if (!store) store = StateStore::instance;
}

void Factories::Start() {
  for (size_t i = 0; i < strings.size(); ++i) strings[i] = LanguageController::GetCapString(stringKeys[i]);
  SelectFactoryLevel(0);
}

void Factories::SelectFactoryLevel(int id) {
  id = std::clamp(id, 0, 1);
  // The stored level counts from 0 and the shown one from 1: a stored 0 reads as 1, and as 2 in
  // the preview.
  sim::SetText(LevelText, strings[0] + " " + std::to_string(store->GetInt("FactoryLevel", 0) + id + 1));
  for (size_t i = 0; i < LevelButtonHighliters.size(); ++i) sim::Show(LevelButtonHighliters[i], static_cast<int>(i) == id);
  selFactoryLevel = id;
  const int64_t price = id == 0 ? Price() : UpgradeCost();
  sim::SetText(PriceText, strings[1] + ": " + CustomMath::Money(price));
  // The factor is 1 for the present level and 3 for the next, the same tripling that
  // UpgradeFactory stores.
  sim::SetText(RentText, strings[2] + ": " + CustomMath::Money(Times(Rent(), 2 * id + 1)) + strings[3]);
  sim::SetText(MaxPriceText, strings[4] + ": " + CustomMath::Money(Times(MaxProductionCost(), id + 1)));
  sim::Show(UpgradeButton, id == 1);
}

void Factories::UpgradeFactory() {
  const int64_t cost = UpgradeCost();
  if (!financeControlller) {
    FinanceControlller::Pay(nullptr, cost, "N", "a factory upgrade");  // refused, and the log says so
    return;
  }
  // Past the limit of the price no balance buys the next level, not even the largest one.
  if (Price() == INT64_MAX) {
    if (financeControlller->ErrorSound) financeControlller->ErrorSound->Play();
    sim::Show(financeControlller->NoMoneyPanel, true);
    return;
  }
  if (!financeControlller->RemoveMoney(cost, "N")) return;
  // The cost paid becomes the new price, so costs compound: from 5,000,000 the upgrades cost
  // 12,500,000, then 31,250,000. A refused payment has returned above, leaving the store
  // unchanged.
  store->Set(keys::FactoryPrice, cost);
  store->Set(keys::FactoryRent, Times(Rent(), 3));
  store->Set(keys::FactoryMaxProductionCost, Times(MaxProductionCost(), 2));
  store->SetInt("FactoryLevel", store->GetInt("FactoryLevel", 0) + 1);
  SelectFactoryLevel(0);
}
