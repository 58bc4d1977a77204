#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "market/TimelineFixture.h"

namespace {

// Earlier timeline entries written by hand: the parts a rival laptop is assembled from.
struct LaptopEntries : TimelineFixture {
  void Part(int i, int type, int company, std::map<std::string, int> fields = {}) {
    SetInt(Entry("Type", i), type);
    SetInt(Entry("Company", i), company);
    for (auto& [f, v] : fields) SetInt(Entry(f, i), v);
  }
  // Suppliers of row 0 (makers 15 and 16): processors 0, cards 1, memory 1, disks 13, systems 15.
  void RowZeroParts() {
    Part(0, 0, 0, {{"CpuRAMType", 1}, {"CpuMaxRAMClock", 3000}, {"CpuMaxRAMSize", 64}, {"ProductionCost", 100},
                   {"HeatRelease", 30}, {"EnergyConsumption", 40}});
    Part(1, 1, 1, {{"GpuResolution", 3}, {"ProductionCost", 50}, {"EnergyConsumption", 20}});
    Part(2, 3, 1, {{"RAMType", 1}, {"RAMClock", 2000}, {"RAMSize", 8}, {"ProductionCost", 10}, {"HeatRelease", 2},
                   {"EnergyConsumption", 3}});
    Part(3, 5, 13, {{"ProductionCost", 7}});
    Part(4, 5, 13, {{"ProductionCost", 5}});
    Part(5, 6, 15, {{"ProductionCost", 300}});
    init->NewsAmount = 6;
  }
  std::vector<int> Levels(std::map<int, int> set = {}) {
    std::vector<int> lv(21, 0);
    for (auto& [k, v] : set) lv[k] = v;
    return lv;
  }
  void Cooling() {
    for (int n = 0; n <= 80; ++n) {
      SetInt(keys::Tech("LaptopCooling", "IntValue", n), 9 * n + 10);
      SetInt(keys::Tech("LaptopCooling", "EnergyConsumption", n), (9 * n + 10) / 2);
    }
    for (int n = 0; n <= 75; ++n) {
      int v = n <= 20 ? 35 * n + 60 : 40 * n - 40;
      SetInt(keys::Tech("LaptopPower", "IntValue", n), v);
      SetInt(keys::Tech("LaptopPower", "HeatRelease", n), v / 60);
      SetInt(keys::Tech("LaptopBattery", "IntValue", n), 35 * n + 50);
      store->SetString(keys::Tech("LaptopBattery", "Value", n), std::to_string(35 * n + 50) + "w\u2219h");
    }
  }
};

}  // namespace

TEST_F(LaptopEntries, AssemblesFromTheSuppliersNewestParts) {
  RowZeroParts();
  Cooling();
  SetInt("LaptopRAMAmountIntValue1", 2);
  store->SetFloat("AverageExtraCharge", 2.0f);
  init->InitializeLaptopNew("15.09.2013", 15, "Mucbook", Levels({{7, 1}, {8, 2}, {10, 3}, {16, 2}}));
  EXPECT_EQ(init->NewsAmount, 7);
  EXPECT_EQ(Int("TimeNewType6"), 7);
  int parts[] = {0, 1, 2, 4, 5, 3, 4};  // the second disk is older than the first, the third repeats it
  for (int c = 0; c < 7; ++c) EXPECT_EQ(Int(keys::Entry(6, "Component", c)), parts[c]) << c;
  // heat 30 + 2 x 2 = 34, energy 40 + 20 + 2 x 3 = 66: cooling level 3 (37w, 18w), power level 1 (95w)
  int cost = 100 + 50 + 2 * 10 + 5 + 300 + 7 + 5;
  EXPECT_EQ(Int("TimeNewProductionCost6"), cost);
  EXPECT_EQ(Line(6, 3), "85w\u2219h");
  EXPECT_EQ(Line(6, 4), "Up to 4 hours of battery life");  // 85 / (66 + 18) x 4, to one decimal
  EXPECT_EQ(Int("TimeNewLaptopDiskAmount6"), 2);
  EXPECT_EQ(Int("TimeNewLaptopScreen6"), 3);
  EXPECT_EQ(Int("TimeNewLaptopUSB-A6"), 2);
  EXPECT_EQ(Line(6, 0), "Appel Mucbook");
  EXPECT_EQ(Line(6, 9), "Price: " + std::to_string(Int("TimeNewPrice6")) + "$");
}

TEST_F(LaptopEntries, SuppliersAndFallbacks) {
  RowZeroParts();
  Cooling();
  // Maker 16 shares row 0 with maker 15; one disk gives five parts.
  init->InitializeLaptopNew("15.09.2013", 16, "X", Levels());
  EXPECT_EQ(init->NewsAmount, 7);
  EXPECT_EQ(Int("TimeNew6Component0"), 0);
  EXPECT_EQ(Int("TimeNew6Component4"), 5);
  EXPECT_EQ(Int("TimeNew6Component5"), -12345);

  // A newer card that cannot show the screen is passed over for an older one that can; a newer
  // processor that takes no memory of the supplier gives way to the older one.
  Part(7, 1, 1, {{"GpuResolution", 1}});
  Part(8, 0, 0, {{"CpuRAMType", 1}, {"CpuMaxRAMClock", 1000}, {"CpuMaxRAMSize", 64}});
  init->NewsAmount = 9;
  init->InitializeLaptopNew("15.09.2014", 15, "Y", Levels({{10, 2}}));
  EXPECT_EQ(Int("TimeNew9Component1"), 1);
  EXPECT_EQ(Int("TimeNew9Component0"), 0);
  EXPECT_EQ(Int("TimeNew9Component2"), 2);
}

TEST_F(LaptopEntries, FailuresWriteNothingAndLogTheirLine) {
  struct Case {
    int company;
    int level, value;  // one level set in the laptop's array
    std::string message;
  } cases[] = {
      {15, 0, 0, "Cooling error: 6, 01.01.2014, level 1"},  // before any cooling table exists
      {18, 0, 0, "Cpu company not found: 6, 01.01.2014"},   // nothing of row 2's processor maker
      {15, 10, 4, "Gpu company not found: 6, 01.01.2014"},
      {20, 0, 0, "Laptop company has no suppliers: 6, 01.01.2014"},
  };
  RowZeroParts();
  for (const auto& c : cases) {
    std::vector<int> lv(21, 0);
    lv[c.level] = c.value;
    cw::Log::Capture log;
    init->InitializeLaptopNew("01.01.2014", c.company, "Z", lv);
    EXPECT_TRUE(log.Contains(c.message)) << c.message;
    EXPECT_EQ(init->NewsAmount, 6) << c.message;
    EXPECT_EQ(Int("TimeNewType6"), -12345) << c.message;
    EXPECT_EQ(Str("TimeNewName6"), "<absent>") << c.message;
    Cooling();
  }
}

TEST_F(LaptopEntries, MemoryWithoutAnyFittingProcessorFails) {
  RowZeroParts();
  SetInt(Entry("RAMType", 2), 3);  // newer than every processor takes
  cw::Log::Capture log;
  init->InitializeLaptopNew("01.01.2014", 15, "Z", Levels());
  EXPECT_TRUE(log.Contains("Cpu company not found RAM: 6, 01.01.2014"));
}

TEST_F(LaptopEntries, NoEnergyAtAllGivesZeroHoursInsteadOfNaN) {
  // The rebuild before any game has no tables: every figure reads 0.
  Part(0, 0, 0);
  Part(1, 1, 1);
  Part(2, 3, 1);
  Part(3, 5, 13);
  Part(4, 6, 15);
  init->NewsAmount = 5;
  init->InitializeLaptopNew("15.09.2013", 15, "Mucbook", Levels());
  EXPECT_EQ(Int("TimeNewType5"), 7);
  EXPECT_EQ(Line(5, 3), "0w~h");
  EXPECT_EQ(Line(5, 4), "Up to 0 hours of battery life");
  EXPECT_EQ(Line(5, 1), "Camera: No");
  EXPECT_EQ(Line(5, 5), "No: ");
}

TEST_F(LaptopEntries, ScreenCostsScaleWithSizeInSinglePrecision) {
  RowZeroParts();
  SetInt("LaptopScreenSizeProductionCost0", 90);
  SetInt("LaptopSizeProductionCost3", 50);
  SetInt("LaptopCameraResolutionProductionCost2", 12);
  SetInt("LaptopWaterResistanceEnergyConsumption1", 10);
  SetInt("LaptopWaterResistanceProductionCost1", 30);
  Cooling();
  init->InitializeLaptopNew("15.09.2013", 15, "M", Levels({{0, 3}, {5, 2}, {6, 2}, {15, 1}}));
  // 1.3 x 90 is 116.99999 in floats; camera resolution counts once per camera
  int parts = 100 + 50 + 10 + 5 + 300;
  int coolPower = Int("TimeNewProductionCost6") - parts - 116 - 50 - 24 - 30;
  EXPECT_EQ(coolPower, 0);  // no cooling, power or battery costs in this table
  EXPECT_EQ(Int("TimeNew6SpecialFunction3"), 1);
}
