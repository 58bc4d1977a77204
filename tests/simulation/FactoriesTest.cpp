/*
 * Follows the factory's price, rent and batch limit from the defaults derived from the salary
 * factor, through paid upgrades, up to the largest 64-bit value. The store is filled before the
 * scene starts; the tests then drive the factory screen or its methods and compare stored figures
 * and shown texts. An upgrade takes the next price from the balance and writes the new level's
 * figures back, so consecutive upgrades build on each other.
 */
#include <climits>

#include "records/CompanyFigures.h"
#include "simulation/Factories.h"
#include "simulation/MainSceneFixture.h"

namespace {

struct Factory : MainSceneFixture {
  // Stays null until EnterWith has run; after a plain Enter only the static functions can be used.
  Factories* factories = nullptr;
  void EnterWith(const std::function<void(StateStore&)>& prepare) {
    Enter(prepare);
    factories = rt->FindObjectOfType<Factories>();
    OpenApp(8);
  }
  // A missing key reads as -1, so an expected 0 proves that the value was really stored.
  int64_t Long(const char* key) const { return store->GetLong(key, -1); }
};

// The cases fit 10,000,000 x factor - 5,000,000 for the price and 100,000 x factor - 50,000 for
// the rent. A factor of 0.2 would give -3,000,000 and -30,000, so both stop at 0.
TEST_F(Factory, TheFirstLevelIsPricedByTheDifficultyAndNeverBelowZero) {
  struct Case {
    bool present;
    float factor;
    int64_t price, rent;
  } cases[] = {{true, 1.5f, 10'000'000, 100'000}, {true, 2, 15'000'000, 150'000}, {true, 3, 25'000'000, 250'000},
               {false, 0, 0, 0},  // an old save without the factor
               {true, 0.2f, 0, 0}};
  Enter();
  for (const auto& c : cases) {
    // Without this the case that has no factor would still read the 3 stored by the case before
    // it.
    store->DeleteKey("SalaryMultiplier");
    if (c.present) store->SetFloat("SalaryMultiplier", c.factor);
    EXPECT_EQ(Factories::DefaultPrice(*store), c.price) << c.factor;
    EXPECT_EQ(Factories::DefaultRent(*store), c.rent) << c.factor;
  }
}

TEST_F(Factory, NoRentIsShownOrPaidBelowZero) {
  // A save without the salary factor, and one whose stored rent went below zero.
  for (bool stored : {false, true}) {
    EnterWith([stored](StateStore& s) {
      s.DeleteKey("SalaryMultiplier");
      if (stored) s.SetLong("FactoryRent", -50'000);
      s.SetLong("Balance", 1'000);
    });
    factories->SelectFactoryLevel(0);
    EXPECT_EQ(TextOf("RentText"), "Upkeep: 0$/month") << stored;
    EXPECT_EQ(figures::MonthlyCosts(*store, 0, true), figures::MonthlyCosts(*store, 0, false)) << stored;
    ledger->MonthlyFinancesUpdate();
    // A rent of -50,000 booked as a payment would have raised the balance to 51,000.
    EXPECT_EQ(Long("Balance"), 1'000) << stored;
  }
}

// Factor 1.5 starts the factory at a price of 10,000,000 and a rent of 100,000. Each upgrade
// multiplies the price by 2.5 and the rent by 3 and doubles the batch limit.
TEST_F(Factory, EachUpgradeCostsTwoAndAHalfPricesAndRaisesRentAndBatchLimit) {
  EnterWith([](StateStore& s) {
    s.SetFloat("SalaryMultiplier", 1.5f);
    s.SetLong("Balance", 100'000'000);
  });
  factories->SelectFactoryLevel(1);
  EXPECT_EQ(TextOf("LevelText"), "Level 2");
  EXPECT_EQ(TextOf("PriceText"), "Price: 25,000,000$");
  EXPECT_EQ(TextOf("RentText"), "Upkeep: 300,000$/month");
  EXPECT_EQ(TextOf("MaxPriceText"), "Max. batch cost: 100,000,000$");
  EXPECT_TRUE(Active("UpgradeFactoryButton"));
  EXPECT_TRUE(Active("LevelButtonHighliter1"));
  EXPECT_FALSE(Active("LevelButtonHighliter0"));

  Click("UpgradeFactoryButton");
  EXPECT_EQ(Long("Balance"), 75'000'000);
  EXPECT_EQ(Long("FactoryPrice"), 25'000'000);
  EXPECT_EQ(Long("FactoryRent"), 300'000);
  EXPECT_EQ(Long("FactoryMaxProductionCost"), 100'000'000);
  EXPECT_EQ(store->GetInt("FactoryLevel", 0), 1);
  // Back on the current level, which is now the bought one.
  EXPECT_EQ(TextOf("LevelText"), "Level 2");
  EXPECT_EQ(TextOf("PriceText"), "Price: 25,000,000$");
  EXPECT_FALSE(Active("UpgradeFactoryButton"));

  factories->UpgradeFactory();  // 62,500,000 of 75,000,000
  EXPECT_EQ(Long("FactoryPrice"), 62'500'000);
  EXPECT_EQ(Long("FactoryRent"), 900'000);
  EXPECT_EQ(Long("FactoryMaxProductionCost"), 200'000'000);
  factories->UpgradeFactory();  // 156,250,000: refused, nothing changes
  EXPECT_EQ(Long("Balance"), 12'500'000);
  EXPECT_EQ(Long("FactoryPrice"), 62'500'000);
  EXPECT_EQ(Long("FactoryRent"), 900'000);
  EXPECT_EQ(store->GetInt("FactoryLevel", 0), 2);
  EXPECT_TRUE(Active("NoMoneyPanel"));
}

// Tripling the rent of 4e18 and doubling the limit of 5e18 both pass the 64-bit maximum of about
// 9.22e18, so they stop there instead of wrapping to negative values.
TEST_F(Factory, PriceRentAndLimitStopAtTheLargestValueAndTheNextLevelIsOutOfReach) {
  EnterWith([](StateStore& s) {
    s.SetLong("Balance", INT64_MAX);
    s.SetLong("FactoryPrice", 3'000'000'000'000'000'000);
    s.SetLong("FactoryRent", 4'000'000'000'000'000'000);
    s.SetLong("FactoryMaxProductionCost", 5'000'000'000'000'000'000);
  });
  factories->UpgradeFactory();
  EXPECT_EQ(Long("Balance"), INT64_MAX - 7'500'000'000'000'000'000);
  EXPECT_EQ(Long("FactoryPrice"), 7'500'000'000'000'000'000);
  EXPECT_EQ(Long("FactoryRent"), INT64_MAX);
  EXPECT_EQ(Long("FactoryMaxProductionCost"), INT64_MAX);
  store->SetLong("Balance", INT64_MAX);
  factories->UpgradeFactory();  // 2.5 x 7.5e18 is past the limit: it costs the whole largest balance
  EXPECT_EQ(Long("FactoryPrice"), INT64_MAX);
  EXPECT_EQ(Long("Balance"), 0);
  factories->SelectFactoryLevel(1);
  EXPECT_EQ(TextOf("PriceText"), "Price: 9,223,372,036,854,775,807$");
  store->SetLong("Balance", INT64_MAX);
  // With the stored price already at the maximum the upgrade is refused, even though the balance
  // equals the price shown.
  factories->UpgradeFactory();
  EXPECT_EQ(Long("Balance"), INT64_MAX);
  EXPECT_EQ(store->GetInt("FactoryLevel", 0), 2);
  EXPECT_TRUE(Active("NoMoneyPanel"));
}

}  // namespace
