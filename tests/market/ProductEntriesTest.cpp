/*
 * Checks the builders that turn a list of technology levels into one timeline entry. Each test
 * fills small tables in the store, calls a builder with the levels and the entry number, then
 * reads back the cost, the price and the display lines. A level is an index into its table, and a
 * table left out adds nothing to the sums, so the expected numbers come from the few tables a test
 * writes. The tables must be in place before the builder is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "market/TimelineFixture.h"

namespace {

// Adds helpers that write a table under the keys the builders read: key, family and level joined,
// as in GpuMemorySizeProductionCost0.
struct ProductEntries : TimelineFixture {
  void SetUp() override {
    TimelineFixture::SetUp();
    // Makes prices twice the cost, so that 44 sells for 88. It follows the base SetUp because that
    // creates the store.
    store->SetFloat("AverageExtraCharge", 2.0f);
  }
  void Table(const std::string& key, const std::string& family, std::vector<int> values) {
    for (size_t n = 0; n < values.size(); ++n) SetInt(keys::Tech(key, family, static_cast<int>(n)), values[n]);
  }
  // Display texts belong to the family Value, so a test names just the key.
  void Texts(const std::string& key, std::vector<std::string> values) {
    for (size_t n = 0; n < values.size(); ++n) store->SetString(keys::Tech(key, "Value", static_cast<int>(n)), values[n]);
  }
};

}  // namespace

TEST_F(ProductEntries, MotherboardMultipliesMemoryAndSataTerms) {
  Table("MotherboardMemorySlots", "IntValue", {1, 2, 4, 8});
  Table("MotherboardMemorySlots", "ProductionCost", {3, 6, 12, 24});
  Table("MotherboardMemoryChannels", "IntValue", {1, 2, 4, 8});
  Table("MotherboardMemoryType", "ProductionCost", {0, 3, 10, 20});
  Table("MotherboardMemoryClock", "ProductionCost", {0, 2, 4});
  Table("MotherboardSATASpeed", "ProductionCost", {0, 1, 2, 3});
  Texts("MotherboardSATASpeed", {"1gb/s", "2gb/s", "4gb/s", "6gb/s"});
  store->SetString("MotherboardSATASpeedTitle", "SATA speed");
  // Level 2 gives 4 slots for 12, and the two levels of 1 give 2 channels and a memory type
  // costing 3. The clock at level 2 costs 4, and SATA speed at level 3 costs 3 a port. A port
  // level of 3 means four ports.
  init->InitializeMotherboardNew({2, 1, 1, 2, 0, 3, 0, 3, 0}, "03.02.2012", 3, "A100", 4);
  // slots 12 + memory type 3 x 4 slots + clock 4 x 2 channels + SATA speed 3 x (3 + 1) ports
  EXPECT_EQ(Int("TimeNewProductionCost4"), 12 + 12 + 8 + 12);
  EXPECT_EQ(Int("TimeNewPrice4"), 88);
  EXPECT_EQ(Int("TimeNewType4"), 2);
  // The day number of 3 February: 31 days of January plus 3.
  EXPECT_EQ(Int("TimeNewScriptDate4"), 34);
  EXPECT_EQ(Line(4, 0), "NSI A100");
  EXPECT_EQ(Line(4, 8), "SATA speed: 6gb/s");
  EXPECT_EQ(Line(4, 10), "Price: 88$");
  EXPECT_EQ(Line(4, 12), "<absent>");
}

TEST_F(ProductEntries, DiskTypePicksTheKeyListAndPriceDefaultsToTwoAndAHalf) {
  // SetUp stored a charge of 2; without the key the builder falls back to 2.5, so a cost of 2
  // sells for 5.
  store->DeleteKey("AverageExtraCharge");
  Table("HDDMemorySize", "ProductionCost", {1, 2});
  Table("SSDMemorySize", "ProductionCost", {7, 9});
  store->SetString("HDDCacheTitle", "Cache");
  Texts("HDDCache", {"0mb", "4mb"});
  // The first level is the disk type: 0 reads the HDD tables and 1 the SSD tables. The second is
  // the size, so level 1 costs 2 here and 9 for the SSD below.
  init->InitializeDiskNew("20.02.2012", 11, "D100", {0, 1, 1, 0}, 5);
  EXPECT_EQ(Int("TimeNewProductionCost5"), 2);
  EXPECT_EQ(Int("TimeNewPrice5"), 5);
  EXPECT_EQ(Line(5, 3), "Cache: 4mb");
  init->InitializeDiskNew("21.02.2012", 11, "S100", {1, 1, 0, 0}, 6);
  EXPECT_EQ(Int("TimeNewProductionCost6"), 9);
  EXPECT_EQ(Int("TimeNewPrice6"), 22);  // 2.5 x 9, truncated
  EXPECT_EQ(Int("TimeNewType6"), 5);
}

TEST_F(ProductEntries, MemoryHeatIsReducedInSinglePrecision) {
  // The cases fit one reduction level per 70 of cost, held at 10, with 5% taken off per level. A
  // cost of 140 gives level 2: heat 40 becomes 36 and energy 20 becomes 18. Results are truncated,
  // so half of 53 is 26.
  struct Case {
    int cost, heat, energy;
    int level, keptHeat, keptEnergy;
  } cases[] = {
      {10, 53, 29, 0, 52, 29},    // 53 / 100 x 100 is 52.999996 in floats
      {69, 10, 10, 0, 10, 10},    // below 70: no reduction
      {140, 40, 20, 2, 36, 18},
      {700, 53, 41, 10, 26, 20},  // 700 and more: halved
      {5000, 80, 80, 10, 40, 40},
  };
  // The reduction has a price of its own: level 2 adds 34, so the module costing 140 ends at 174.
  Table("RAMHeatReductionProductionCost", "", {0, 17, 34, 51, 68, 86, 103, 120, 137, 154, 172});
  for (const auto& c : cases) {
    SetInt("RAMMemoryTypeProductionCost0", c.cost);
    SetInt("RAMMemoryTypeHeatRelease0", c.heat);
    SetInt("RAMMemoryTypeEnergyConsumption0", c.energy);
    // All levels are 0, so the three memory type values set above are the whole input; the size
    // and clock tables are absent.
    init->InitializeRamNew(6, "D10", "05.03.2012", {0, 0, 0}, 7);
    const int reduction[] = {0, 17, 34, 51, 68, 86, 103, 120, 137, 154, 172};
    EXPECT_EQ(Int("TimeNewProductionCost7"), c.cost + reduction[c.level]) << c.cost;
    EXPECT_EQ(Int("TimeNewHeatRelease7"), c.keptHeat) << c.cost;
    EXPECT_EQ(Int("TimeNewEnergyConsumption7"), c.keptEnergy) << c.cost;
    EXPECT_EQ(Line(7, 4), "Heat release: " + std::to_string(c.keptHeat) + "w");
    EXPECT_EQ(Line(7, 5), "Max energy consumption: " + std::to_string(c.keptEnergy) + "w");
  }
}

TEST_F(ProductEntries, MemoryStoresWhatTheLaptopBuilderCompares) {
  Table("RAMMemorySize", "IntValue", {0, 1, 2, 3});
  Table("RAMClock", "IntValue", {800, 850, 900, 950});
  init->InitializeRamNew(7, "HiperX-1", "20.07.2012", {2, 3, 3}, 16);
  // The type is stored as the level itself, while the clock is looked up: level 3 becomes 950.
  EXPECT_EQ(Int("TimeNewRAMType16"), 2);
  EXPECT_EQ(Int("TimeNewRAMSize16"), 3);
  EXPECT_EQ(Int("TimeNewRAMClock16"), 950);
  EXPECT_EQ(Line(16, 0), "Kinkston HiperX-1");
}

TEST_F(ProductEntries, OperatingSystemsArePricedByPoints) {
  // Ten parts at the same level give ten times its points: level 35 is worth 750, so 7500. Company
  // 14 charges a 25th of that, 300. Company 16 stores a price of 0 and reads Free, while company
  // 15 keeps 300 in the store and only its line says it is not for sale.
  struct Case {
    int company, level, points, price;
    std::string priceLine;
  } cases[] = {{14, 0, 50, 2, "2$"}, {14, 35, 7500, 300, "300$"}, {16, 10, 2180, 0, "Free"},
               {15, 35, 7500, 300, "Not for sale"}};
  for (const auto& c : cases) {
    init->InitializeOSNew("25.04.2012", c.company, "Vindows", std::vector<int>(10, c.level), 10);
    EXPECT_EQ(Int("TimeNewProductionCost10"), c.points);
    EXPECT_EQ(Int("TimeNewPrice10"), c.price);
    EXPECT_EQ(Line(10, 0), "Vindows");
    // Levels count from 0 in the store and from 1 on the card, so 35 reads Level 36.
    EXPECT_EQ(Line(10, 1), "Level " + std::to_string(c.level + 1));
    EXPECT_EQ(Line(10, 11), std::to_string(c.points));
    EXPECT_EQ(Line(10, 12), c.priceLine);
    // The rating is drawn, so only its label can be checked.
    EXPECT_EQ(Line(10, 13).rfind("Rating: ", 0), 0u);
  }
}

TEST_F(ProductEntries, ProcessorScalesClocksByCoresAndReducesInSinglePrecision) {
  Table("CpuCoresValue", "", {1, 8});
  Table("BasicTactSpeed", "ProductionPrice", {3});
  Table("BasicTactSpeed", "Heat", {85});  // 85 x 8 = 680
  Table("BasicTactSpeed", "EnergyConsumption", {10});
  Table("CpuMaxRam", "ProductionPrice", {1, 2});
  Table("RamChannelsValue", "", {1, 2, 4});
  Table("CpuMaxRamValue", "", {16, 32});
  Table("MaxRamSpeedValue", "", {2000, 2100});
  store->SetString("BasicTactSpeedTitle", "Base clock");
  Table("BasicTactSpeedValue", "", {1500});
  store->SetString("BasicTactSpeedUnit", "mHz");
  // Core level 1 means 8 cores, which multiply the clock's cost, heat and energy. The last two
  // levels are the reductions: 9 takes 45% off the heat of 680, and 2 takes 10% off the energy of
  // 80, leaving 72.
  init->InitializeNew({1, 0, 0, 1, 2, 1, 1, 9, 2}, 0, "11.04.2012", 99.0f, 0, "Core 2 Duo", 9);
  EXPECT_EQ(Int("TimeNewProductionCost9"), 3 * 8 + 2 * 4);
  EXPECT_EQ(Int("TimeNewHeatRelease9"), 373);  // 374 in exact arithmetic
  EXPECT_EQ(Int("TimeNewEnergyConsumption9"), 72);
  EXPECT_EQ(Int("TimeNewCpuRAMType9"), 1);
  EXPECT_EQ(Int("TimeNewCpuMaxRAMSize9"), 32);
  EXPECT_EQ(Int("TimeNewCpuMaxRAMClock9"), 2100);
  EXPECT_EQ(Line(9, 1), "8 cores");
  EXPECT_EQ(Line(9, 2), "Base clock: 1500mHz");
  EXPECT_EQ(Line(9, 4), "RAM: DDR4, 4 channels up to 32gb and 2100mhz");
  EXPECT_EQ(Line(9, 5), "Heat release: 373w");
  EXPECT_EQ(Line(9, 7), std::to_string(Int("TimeNewPrice9")) + "$");
  // With neither title nor value in the store, the line keeps its separator and shows 0.
  EXPECT_EQ(Line(9, 9), ": 0");
  // The 99 passed in as a rating must not reach the store.
  EXPECT_NE(store->GetFloat("TimeNewRaiting9", 0), 99.0f);
}

TEST_F(ProductEntries, GraphicsCardHasBandwidthAndNoHeat) {
  // A leftover from an earlier product in this slot; the builder must remove it, which the absent
  // value below proves.
  SetInt("TimeNewHeatRelease11", 5);
  Table("GpuClockIntValue", "", {1500});
  Table("GpuMemoryBusIntValue", "", {16, 128});
  Table("GpuMemorySize", "ProductionCost", {3000});
  Table("GpuMemorySize", "EnergyConsumption", {100});
  // The cooling's cost and energy are written to show that they stay out of the totals, which
  // remain 3000 and half of 100.
  Table("GpuCooling", "ProductionCost", {500});
  Table("GpuCooling", "EnergyConsumption", {500});
  store->SetString("GpuCoolingTitle", "Cooling");
  store->SetString("GpuFansNumberTitle", "Fans");
  init->InitializeNew({0, 4, 0, 0, 0, 0, 1, 1}, 1, "10.05.2012", 0.0f, 2, "GT 100", 11);
  EXPECT_EQ(Int("TimeNewProductionCost11"), 3000);
  EXPECT_EQ(Int("TimeNewEnergyConsumption11"), 50);  // reduction level 10
  EXPECT_EQ(Int("TimeNewHeatRelease11"), -12345);
  EXPECT_EQ(Int("TimeNewGpuResolution11"), 4);
  EXPECT_EQ(Line(11, 4), "Cooling: 0");
  EXPECT_EQ(Line(11, 7), "x2");
  EXPECT_EQ(Line(11, 10), "Price: 6000$");
  // The clock times the bus width over 4000: 1500 x 128 / 4000 = 48.
  EXPECT_EQ(Line(11, 11), "Bandwidth: 48gb/s");
  // At 289 the cost is still too low for a first reduction level, so the full energy of 100 stays.
  SetInt("GpuMemorySizeProductionCost0", 289);
  init->InitializeNew({0, 0, 0, 0, 0, 0, 0, 0}, 1, "10.05.2012", 0.0f, 2, "GT 100", 11);
  EXPECT_EQ(Int("TimeNewEnergyConsumption11"), 100);
  EXPECT_EQ(Line(11, 11), "Bandwidth: 6gb/s");  // a 16-bit bus at 1500 MHz
}

TEST_F(ProductEntries, LevelBeyondItsTableUsesTheLastLevelAndSaysSoOnce) {
  // Seven values, so the last level is 6; a higher one falls back to it and gives 2048gb at a cost
  // of 15.
  Texts("MotherboardMaxMemory", {"32gb", "64gb", "128gb", "256gb", "512gb", "1024gb", "2048gb"});
  Table("MotherboardMaxMemory", "ProductionCost", {0, 2, 4, 6, 9, 11, 15});
  cw::Log::Capture log;
  init->InitializeMotherboardNew({3, 3, 3, 6, 7, 7, 3, 5, 9}, "05.11.2034", 5, "H400", 603);
  // The same build again, to show that the message is not repeated.
  init->InitializeMotherboardNew({3, 3, 3, 6, 7, 7, 3, 5, 9}, "05.11.2034", 5, "H400", 603);
  EXPECT_EQ(Line(603, 5), ": 2048gb");
  EXPECT_EQ(Int("TimeNewProductionCost603"), 15);
  EXPECT_EQ(log.Count("MotherboardMaxMemory"), 1);
}
