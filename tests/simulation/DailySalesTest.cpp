#include <climits>
#include <cmath>

#include "platform/core/Random.h"
#include "store/Keys.h"
#include "simulation/MainSceneFixture.h"

namespace {

struct Sales : MainSceneFixture {
  cw::Random twin;
  void Seed(uint64_t seed) {
    rt->random().Seed(seed);
    twin.Seed(seed);
  }
  // Product n of kind K on cell c of its office.
  static void OnSale(StateStore& s, const std::string& K, int c, int n, int price, int64_t made, int64_t sold, int popularity,
                     float rating) {
    s.SetInt(keys::Cell(K, keys::CellField::Available, c), 1);
    s.SetInt(keys::Cell(K, keys::CellField::Bought, c), 1);
    s.SetInt(keys::Cell(K, keys::CellField::Id, c), n);
    s.SetString(keys::Product(K, "Name", n), K + " " + std::to_string(n));
    s.SetInt(keys::Product(K, "Price", n), price);
    s.SetLong(keys::Product(K, "CopiesMade", n), made);
    s.SetLong(keys::Product(K, "CopiesSold", n), sold);
    s.SetInt(keys::Product(K, "Popularity", n), popularity);
    s.SetFloat(keys::Product(K, "Rating", n), rating);
  }
  // The copies asked today of a product whose other factors are all 1.
  static int64_t Demand(double w, int popularity, float rating, double om, float u) {
    return static_cast<int64_t>(w * ((popularity / 5.0 + 1) * rating * om * u));
  }
};

TEST_F(Sales, ADayOfOneCellWorkedOutByHand) {
  Enter([](StateStore& s) {
    OnSale(s, "Cpu", 0, 1, 1000, 100'000, 0, 50, 7);
    s.SetLong("CpuBenefit1", -3'000'000);
  });
  Seed(17);
  const float u = twin.Range(1.5f, 2.0f);
  // The weight 6 × 1250 × 2 ÷ 1000 = 15 is held at 2; no fans yet covers no copies sold (0 ≥ 0),
  // and a small company selling less than 25,000,000 a day doubles again.
  const int64_t q = 4 * Demand(2, 50, 7, 6, u);
  const int64_t fans = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(2.0 * (q / 10.0 / 6.0 * 2.0))) / 2.5);
  ledger->DailyFinancesUpdate();
  EXPECT_EQ(store->GetLong("CpuCopiesSold1", 0), q);
  EXPECT_EQ(store->GetLong("CpuEarned1", 0), q * 1000);
  EXPECT_EQ(store->GetLong("CpuBenefit1", 0), q * 1000 - 3'000'000);
  EXPECT_EQ(store->GetLong("CpuDailyEarnedCell0", 0), q * 1000);
  EXPECT_EQ(store->GetLong("CpuTotalEarnedCell0", 0), q * 1000);
  EXPECT_EQ(store->GetLong("TotalCopiesSold", 0), q);
  EXPECT_EQ(store->GetLong("YearCopiesSold", 0), q);
  EXPECT_EQ(store->GetLong("CpuTotalCopiesSold", 0), q);
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000 + q * 1000);
  EXPECT_EQ(store->GetLong("CpuTotalEarned", 0), q * 1000);
  EXPECT_EQ(store->GetLong("Fans", 0), fans);
  EXPECT_EQ(store->GetInt("CpuCell0", 0), 1);
  EXPECT_GT(q, 0);
}

// The processor sells first: its revenue lifts the balance past the small company's help and its
// fans outnumber the graphics card's copies sold, so the card's demand is doubled once, not twice
// and not never; the company's totals hold both sales.
TEST_F(Sales, ACellSellsAgainstTheBalanceAndFansTheCellsBeforeItLeft) {
  Enter([](StateStore& s) {
    OnSale(s, "Cpu", 0, 1, 1000, 1'000'000, 0, 50, 7);
    OnSale(s, "Gpu", 0, 1, 1000, 1'000'000, 100, 50, 5);
    s.SetLong("Balance", 49'999'000);
    s.SetLong("TotalCopiesSold", 10);
    s.SetLong("TotalEarned", 20);
  });
  Seed(23);
  const int64_t cpu = 4 * Demand(2, 50, 7, 6, twin.Range(1.5f, 2.0f));
  const int64_t gpu = 2 * Demand(2, 50, 5, 12.5, twin.Range(1.5f, 2.0f));
  const int64_t fans = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(2.0 * (cpu / 10.0 / 6.0 * 2.0))) / 2.5);
  ASSERT_GE(fans, 100);
  ledger->DailyFinancesUpdate();
  EXPECT_EQ(store->GetLong("CpuCopiesSold1", 0), cpu);
  EXPECT_EQ(store->GetLong("GpuCopiesSold1", 0), 100 + gpu);
  EXPECT_EQ(store->GetLong("Balance", 0), 49'999'000 + (cpu + gpu) * 1000);
  EXPECT_EQ(store->GetLong("TotalCopiesSold", 0), 10 + cpu + gpu);
  EXPECT_EQ(store->GetLong("YearCopiesSold", 0), cpu + gpu);
  EXPECT_EQ(store->GetLong("TotalEarned", 0), 20 + (cpu + gpu) * 1000);
  EXPECT_EQ(store->GetLong("GpuTotalEarned", 0), gpu * 1000);
  EXPECT_EQ(store->GetLong("Fans", 0), fans) << "a rating of 5 neither wins nor loses fans";
}

TEST_F(Sales, OnlyBoughtOccupiedCellsWithAProductSellAndDrawTheirFactor) {
  Enter([](StateStore& s) {
    OnSale(s, "Gpu", 1, 1, 500, 1000, 0, 50, 5);
    s.SetInt("GpuCell1", 0);
    OnSale(s, "RAM", 2, 2, 500, 1000, 0, 50, 5);
    s.SetInt("RAMCellAvailable2", 0);
    OnSale(s, "Disk", 0, 3, 500, 1000, 0, 50, 5);
    s.SetInt("DiskCellId0", -1);
  });
  Seed(2);
  ledger->DailyFinancesUpdate();
  EXPECT_EQ(store->GetLong("TotalCopiesSold", 0), 0);
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
  EXPECT_EQ(rt->random().NextU32(), twin.NextU32()) << "no factor drawn for a cell that does not sell";
}

TEST_F(Sales, SellingOutFreesTheCellAndANegativeStockSellsNothing) {
  struct Case {
    int64_t made, sold, expected;
  } cases[] = {{1'000'000, 999'990, 10}, {700, 950, 0}, {500, 500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made - c.sold);
    Enter([&](StateStore& s) {
      OnSale(s, "Motherboard", 1, 4, 200, c.made, c.sold, 60, 8);
      s.SetLong("Fans", 5'000);
    });
    ledger->DailyFinancesUpdate();
    EXPECT_EQ(store->GetLong("MotherboardCopiesSold4", 0), c.sold + c.expected);
    EXPECT_EQ(store->GetLong("MotherboardEarned4", 0), c.expected * 200);
    EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000 + c.expected * 200);
    EXPECT_EQ(store->GetInt("MotherboardCell1", 1), 0);
    EXPECT_EQ(store->GetInt("MotherboardCellId1", 0), 4) << "the cell keeps its last product's number";
    EXPECT_GE(store->GetLong("Fans", 0), 5'000) << "a good product never loses fans by selling out";
    EXPECT_TRUE(Active("SellingsFinishedPanel"));
    EXPECT_EQ(TextOf("SellingsFinishedText"), "Sales of Motherboard 4 are over: every copy is sold.");
  }
}

// An edited save's counts of copies at the ends of their range: a count below zero is none, so the
// day sells within the stock that is left and the counts it writes back are sane.
TEST_F(Sales, DamagedCountsOfCopiesSellWithinTheStock) {
  constexpr int64_t kAsked = -1;  // the day's demand, far short of the stock
  struct Case {
    int64_t made, sold, sells, soldAfter;
  } cases[] = {
      {100, INT64_MIN, 100, 100},          // nothing counts as sold: the whole stock goes
      {100, -7, 100, 100},
      {INT64_MAX, -1, kAsked, kAsked},     // a stock without end sells what is asked
      {INT64_MIN, 1, 0, 1},                // none made: nothing to sell
      {-5, -10, 0, 0},
      {100, INT64_MAX, 0, INT64_MAX},      // more sold than made
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.made) + " made, " + std::to_string(c.sold) + " sold");
    Enter([&](StateStore& s) {
      OnSale(s, "Motherboard", 1, 4, 200, c.made, c.sold, 60, 8);
      s.SetLong("Fans", 5'000);
    });
    ledger->DailyFinancesUpdate();
    const int64_t sold = store->GetLong("MotherboardCopiesSold4", 0);
    const int64_t sells = c.sells == kAsked ? sold : c.sells;
    if (c.sells == kAsked) {
      EXPECT_GT(sold, 100);
      EXPECT_LT(sold, 1'000'000);
    } else {
      EXPECT_EQ(sold, c.soldAfter);
    }
    EXPECT_EQ(store->GetLong("MotherboardEarned4", 0), sells * 200);
    EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000 + sells * 200);
    EXPECT_EQ(store->GetLong("TotalCopiesSold", 0), sells);
    EXPECT_EQ(store->GetInt("MotherboardCell1", 1), c.sells == kAsked ? 1 : 0) << "sold out unless the stock lasts";
    EXPECT_GE(store->GetLong("Fans", 0), 5'000);
  }
}

TEST_F(Sales, SeveralSellOutsInADayNameTheLastOneAndPauseOnlyWhenAsked) {
  Enter([](StateStore& s) {
    OnSale(s, "Cpu", 0, 1, 100, 1, 0, 50, 5);
    OnSale(s, "PowerSupply", 2, 7, 100, 1, 0, 50, 5);
    s.SetBool("PausePanels", true);
  });
  clock->TimeScaleButton(1);
  ledger->DailyFinancesUpdate();
  EXPECT_EQ(TextOf("SellingsFinishedText"), "Sales of PowerSupply 7 are over: every copy is sold.");
  EXPECT_EQ(clock->TactSpeed, 0);
}

TEST_F(Sales, FansFollowTheRatingAndNeverLeaveTheirRange) {
  struct Case {
    float rating;
    int64_t fans, sold;
    int direction;  // -1 fewer, 0 unchanged, 1 more
  } cases[] = {
      {3, 0, 10, 0},           // fewer fans than copies sold: 3 is neutral
      {5, 1'000, 10, 0},       // otherwise 5 is
      {9, 1'000, 10, 1},       {1, 1'000, 10, -1},
      {1, 3, 10, -1},          // a bad day takes no more fans than there are
      {10, INT64_MAX - 5, 0, 1},  // near the top it stays at the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rating) + " " + std::to_string(c.fans));
    Enter([&](StateStore& s) {
      OnSale(s, "Gpu", 0, 2, 800, 1'000'000, c.sold, 80, c.rating);
      s.SetLong("Fans", c.fans);
    });
    ledger->DailyFinancesUpdate();
    const int64_t after = store->GetLong("Fans", -1);
    EXPECT_GE(after, 0);
    if (c.direction == 0) {
      EXPECT_EQ(after, c.fans);
    }
    if (c.direction > 0) {
      EXPECT_TRUE(after > c.fans || after == INT64_MAX);
    }
    if (c.direction < 0) {
      EXPECT_LT(after, c.fans);
    }
  }
}

TEST_F(Sales, PricesOfNothingSellAtTheHighestWeightAndEarnNothing) {
  Enter([](StateStore& s) {
    OnSale(s, "Disk", 0, 1, 0, 1'000'000, 0, 50, 6);
    OnSale(s, "OS", 0, 1, 0, 0, 0, 50, 6);
  });
  Seed(8);
  const float uDisk = twin.Range(1.5f, 2.0f);
  const float uOs = twin.Range(1.5f, 2.0f);
  ledger->DailyFinancesUpdate();
  EXPECT_EQ(store->GetLong("DiskCopiesSold1", 0), 4 * Demand(2, 50, 6, 50, uDisk));
  EXPECT_EQ(store->GetLong("OSCopiesSold1", 0), 4 * Demand(25, 50, 6, 4, uOs)) << "an operating system has no stock";
  EXPECT_EQ(store->GetInt("OSCell0", 0), 1);
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
  EXPECT_GT(store->GetLong("Fans", 0), 0);
}

TEST_F(Sales, ARatingBelowZeroAsksForNothing) {
  // A long run of disks of one type can take a total below zero.
  Enter([](StateStore& s) {
    OnSale(s, "Disk", 1, 6, 300, 10'000, 0, 40, -1.5f);
    s.SetLong("Fans", 700);
  });
  ledger->DailyFinancesUpdate();
  EXPECT_EQ(store->GetLong("DiskCopiesSold6", -1), 0);
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
  EXPECT_EQ(store->GetLong("Fans", 0), 700);
  EXPECT_EQ(store->GetInt("DiskCell1", 0), 1);
}

TEST_F(Sales, TheSmallCompanyHelpStopsAtFiftyMillion) {
  for (int64_t balance : {int64_t{49'999'999}, int64_t{50'000'000}}) {
    Enter([&](StateStore& s) {
      OnSale(s, "Laptop", 0, 1, 1000, 1'000'000, 0, 50, 5);
      s.SetLong("Balance", balance);
    });
    Seed(4);
    const int64_t q = 2 * Demand(2, 50, 5, 3.5, twin.Range(1.5f, 2.0f));
    ledger->DailyFinancesUpdate();
    EXPECT_EQ(store->GetLong("LaptopCopiesSold1", 0), balance < 50'000'000 ? 2 * q : q) << balance;
  }
}

TEST_F(Sales, TheResaleFactorSparesOperatingSystemsAndTheRevenueResearchCountsForAll) {
  Enter([](StateStore& s) {
    OnSale(s, "Cpu", 0, 1, 1000, 1'000'000, 0, 50, 5);
    OnSale(s, "OS", 1, 1, 100, 0, 0, 50, 5);
    s.SetInt("OSPoints1", 10'000);
    s.SetFloat("ResellMult", 0.5f);
    s.SetFloat("SpecialTechnologyMult1", 1.5f);
  });
  ledger->DailyFinancesUpdate();
  const int64_t cpu = store->GetLong("CpuCopiesSold1", 0), os = store->GetLong("OSCopiesSold1", 0);
  ASSERT_GT(cpu, 0);
  ASSERT_GT(os, 0);
  EXPECT_EQ(store->GetLong("CpuEarned1", 0), static_cast<int64_t>(static_cast<int64_t>(cpu * 1000 * 1.5) * 0.5));
  EXPECT_EQ(store->GetLong("OSEarned1", 0), static_cast<int64_t>(os * 100 * 1.5));
}

}  // namespace
