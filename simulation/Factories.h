#pragma once
// The company's factory: the largest cost of one production batch and the monthly rent, raised
// level by level without a top level; the app shows the current level and the next one in two tabs.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class FinanceControlller;

class Factories : public cw::Component {
  CW_COMPONENT(Factories)
 public:
  cw::Handle<cw::ui::Text> LevelText, PriceText, RentText, MaxPriceText;
  // The highlights of the current-level (0) and next-level (1) tabs.
  std::array<cw::Handle<cw::GameObject>, 2> LevelButtonHighliters{};
  cw::Handle<cw::GameObject> UpgradeButton;
  int selFactoryLevel = 0;
  std::array<std::string, 5> strings{"Уровень", "Цена", "Обслуживание", "/мес.", "Макс. стоимость производства"};
  static constexpr std::array<const char*, 5> stringKeys{"level", "price", "service", "per_month", "max_production_cost"};

  cw::Handle<StateStore> store;
  cw::Handle<FinanceControlller> financeControlller;

  static constexpr int64_t kStartMaxProductionCost = 50'000'000;
  // The first level's price and rent for the difficulty's salary factor: (factor - 0.5) times ten
  // million and a hundred thousand, never below 0 (an old save without the factor pays nothing).
  static int64_t DefaultPrice(const StateStore& store);
  static int64_t DefaultRent(const StateStore& store);
  int64_t Price() const { return store->Get(keys::FactoryPrice, DefaultPrice(*store)); }
  // The month's rent: the stored one (the first level's while none is), never below 0, so that
  // no screen shows a negative rent and no month credits money for one.
  static int64_t CurrentRent(const StateStore& store);
  int64_t Rent() const { return CurrentRent(*store); }
  int64_t MaxProductionCost() const { return store->Get(keys::FactoryMaxProductionCost, kStartMaxProductionCost); }
  // What the next level costs: 2.5 times the price, held at the largest 64-bit value.
  int64_t UpgradeCost() const;

  void SelectFactoryLevel(int id);
  void UpgradeFactory();

  static void RegisterOps(cw::OpRegistrar<Factories>& r);
  static void RegisterFields(cw::FieldRegistrar<Factories>& r);
  void Awake() override;
  void Start() override;
};
