// Starting development: the product's number and record, the kind's technology progress and the
// project's needed points, on the new game's technology tables.
#include <gtest/gtest.h>

#include "design/StudioFixture.h"

namespace {

using namespace creation;

struct Finish : ::testing::Test {
  StudioScene s;
  Creation& c = *s.creation;
  StateStore& st = *s.store;
  // Every office is open: a closed one starts nothing.
  Finish() {
    for (std::string_view k : OfficeKeys) st.SetInt(keys::OfKind(k, "OfficeOpened"), 1);
  }
  // The previous project is released, so the next design of the kind may start.
  void Release(int k) { st.SetInt(keys::Project(k, keys::ProjectField::NeededPoints), 0); }
};

TEST_F(Finish, TheNeededPointsGrowWithTheCostThenHoldThenGrowAgain) {
  struct Case {
    int kind, cost;
    float multiplier;
    int needed;
  };
  for (Case t : {Case{kCpu, 1000, 2.5f, 15000}, Case{kCpu, 3000, 2.5f, 22500}, Case{kCpu, 7500, 2.5f, 22500},
                 Case{kCpu, 9000, 2.5f, 27000}, Case{kGpu, 300, 2.5f, 9375}, Case{kMotherboard, 150, 1.5f, 6750},
                 Case{kPowerSupply, 100, 2.0f, 12500}, Case{kDisk, 10, 1.75f, 875}}) {
    SCOPED_TRACE(t.cost);
    st.SetFloat("DevelopmentMultiplier", t.multiplier);
    EXPECT_EQ(c.design.NeededPoints(t.kind, t.cost), t.needed);
  }
}

TEST_F(Finish, TheFirstProcessorsRecordHoldsValuesItsProjectAndItsProgress) {
  s.Level("BasicTactSpeed", 2);
  s.Level("MaximumTactSpeed", 2);
  s.Level("CpuRamType", 1);
  s.Reset(kCpu);
  c.UpProcessorCreation(2);
  c.UpProcessorCreation(1);
  c.UpProcessorCreation(1);
  c.UpProcessorCreation(3);
  c.design.CpuName = "Zen One";
  const int cost = c.design.CpuCost, price = c.design.CpuPrice;
  ASSERT_GT(cost, 0);
  c.FinishProcessorCreation();

  EXPECT_EQ(st.GetInt("ProcessorsAmount", 0), 1);
  EXPECT_EQ(st.GetInt("CpuBasicTactSpeed1", 0), 1600);
  EXPECT_EQ(st.GetInt("CpuMaximumTactSpeed1", 0), 2050);
  EXPECT_EQ(st.GetInt("CpuCoresNumber1", 0), 1);
  EXPECT_EQ(st.GetString("CpuRamType1", ""), "DDR4");
  EXPECT_EQ(st.GetInt("CpuRAMType1", -1), 1);
  EXPECT_EQ(st.GetInt("CpuMarkingFont1", 0), 1);
  EXPECT_EQ(st.GetInt("CpuHeatRelease1", -1), c.design.CpuHeat);
  EXPECT_EQ(st.GetInt("CpuHeat1", -1), c.design.CpuHeat);
  EXPECT_EQ(st.GetInt("CpuEnergyConsumption1", -1), c.design.CpuEnergyConsumption);
  EXPECT_EQ(st.GetInt("None1", -7), -7);
  EXPECT_EQ(st.GetString("CpuName1", ""), "Zen One");
  EXPECT_EQ(st.GetInt("CpuPrice1", 0), price);
  EXPECT_EQ(st.GetInt("CpuProductionCost1", 0), cost);
  EXPECT_EQ(st.GetInt("CpuMaxProductionCost", 0), cost);
  EXPECT_EQ(st.GetInt("CpuCurrentProjectNeededPoints", 0), c.design.NeededPoints(kCpu, cost));
  EXPECT_EQ(st.GetString("CpuCurrentProjectName", ""), "Zen One");
  EXPECT_EQ(st.GetInt("CpuTechUpdates", -9), 4);  // base clock 2, maximum clock 1, memory type 1
  EXPECT_EQ(st.GetInt("CpuMaxValue1", 0), 2);
  // The default look: logo at rest (stored relative to x 486), fonts 100, the default colours.
  EXPECT_EQ(st.GetVector2("CpuLogoPosition1"), (cw::ui::Vec2{0, 0}));
  EXPECT_EQ(st.GetInt("CpuLogoSize1", 0), 5);
  EXPECT_EQ(st.GetInt("CpuFontSize1", 0), 100);
  EXPECT_EQ(st.GetInt("CpuBoxFontSize1", 0), 100);
  EXPECT_EQ(st.GetColor("CpuLogoColor1"), (cw::ui::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(st.GetFloat("Cpu1Color0R", -1), c.look.CpuDefaultColors[0].r);
  EXPECT_EQ(st.GetFloat(keys::Channel(keys::ProductPart(keys::kCpu, 1, "Color", static_cast<int>(c.look.CpuDefaultColors.size())), 'R'), -1), -1);

  // A second start while this project runs leaves it and its record alone.
  c.design.CpuName = "Zen Two";
  c.FinishProcessorCreation();
  EXPECT_EQ(st.GetInt("ProcessorsAmount", 0), 1);
  EXPECT_EQ(st.GetString("CpuCurrentProjectName", ""), "Zen One");
  EXPECT_TRUE(c.design.WaitForDevEnding->activeSelf());
}

TEST_F(Finish, TechUpdatesCountStepsBeyondEveryEarlierDesignOrMarkTheLastLevels) {
  s.Level("RAMClock", 5);
  s.Reset(kRAM);
  c.FinishRAMCreation();
  EXPECT_EQ(st.GetInt("RAMTechUpdates", -9), 0);
  Release(kRAM);
  s.Reset(kRAM);
  c.FinishRAMCreation();
  EXPECT_EQ(st.GetInt("RAMTechUpdates", -9), 0);
  Release(kRAM);
  s.Reset(kRAM);
  for (int i = 0; i < 3; ++i) c.UpRAMCreation(2);
  c.FinishRAMCreation();
  EXPECT_EQ(st.GetInt("RAMTechUpdates", -9), 3);
  EXPECT_EQ(st.GetInt("RAMAmount", 0), 3);
  EXPECT_EQ(st.GetInt("RAMClock3", 0), st.GetInt("RAMClockIntValue3", -1));
  EXPECT_EQ(st.GetString("RAMClock3", ""), st.GetString("RAMClockValue3", "?"));
  EXPECT_EQ(st.GetString("RAMHeatRelease3", ""), std::to_string(c.design.RAMHeatRelease) + "w");

  // Every counted parameter at the last level of its table: -1, also when nothing is new.
  for (int round = 0; round < 2; ++round) {
    Release(kPowerSupply);
    for (int id = 0; id <= 5; ++id) {
      int L = 0;
      const std::string stem(c.design.Stem(kPowerSupply, id));
      while (st.GetInt(keys::Tech(stem, "ResearchPrice", L + 1), -1) != -1) ++L;
      s.Level(stem, L);
    }
    s.Reset(kPowerSupply);
    for (int id = 0; id <= 5; ++id)
      for (int i = 0; i < 300; ++i) c.UpPowerSupplyCreation(id);
    c.FinishPowerSupplyCreation();
    EXPECT_EQ(st.GetInt("PowerSupplyTechUpdates", -9), -1);
  }
}

TEST_F(Finish, AGraphicsCardNeedsCoolingForItsHeat) {
  s.Reset(kGpu);
  ASSERT_EQ(c.design.GpuCoolingCapacity(), 20);
  c.design.GpuHeat = 20;  // heat equal to the capacity may start
  c.FinishGpuCreation();
  EXPECT_EQ(st.GetInt("GpuAmount", 0), 1);
  EXPECT_FALSE(c.design.GpuCoolingError->activeSelf());
  EXPECT_EQ(st.GetString("GpuEnergyConsumption1", ""), std::to_string(c.design.GpuEnergyConsumption) + "w");
  EXPECT_EQ(st.GetInt("GpuEnergyConsumption1", -1), c.design.GpuEnergyConsumption);
  EXPECT_EQ(st.GetString("GpuBandwidth1", ""), std::to_string(c.design.GpuBandwidth) + "gb/s");
  Release(kGpu);
  c.design.GpuHeat = 21;  // one watt more is refused, nothing written
  c.FinishGpuCreation();
  EXPECT_TRUE(c.design.GpuCoolingError->activeSelf());
  EXPECT_EQ(st.GetInt("GpuAmount", 0), 1);
  EXPECT_EQ(st.GetInt("GpuCurrentProjectNeededPoints", -1), 0);
}

// The run of same-type disks: the first disk has no previous disk to match.
TEST_F(Finish, OneTypeDisksCountsTheRunOfDisksOfTheSameType) {
  struct Case {
    std::vector<int> types;
    int after;
  };
  for (const Case& t : {Case{{0}, 0}, Case{{0, 0}, 1}, Case{{0, 0, 1}, 0}, Case{{0, 0, 1, 1}, 1}, Case{{1}, 0}}) {
    StudioScene fresh;
    Creation& d = *fresh.creation;
    fresh.store->SetInt("DiskOfficeOpened", 1);
    for (int type : t.types) {
      fresh.store->SetInt("DiskCurrentProjectNeededPoints", 0);
      d.OpenDiskCreation();
      if (type == 1) d.UpDiskCreation(0);
      d.FinishDiskCreation();
    }
    EXPECT_EQ(fresh.store->GetInt("OneTypeDisks", -1), t.after) << t.types.size();
  }
}

TEST_F(Finish, ADisksRecordKeepsOnlyItsTypesKeysAndItsMaximaByStem) {
  s.Level("SSDReadingSpeed", 2);
  c.OpenDiskCreation();
  c.UpDiskCreation(0);
  c.UpDiskCreation(3);
  c.UpDiskCreation(3);
  c.FinishDiskCreation();
  EXPECT_EQ(st.GetInt("DiskType1", -1), 1);
  EXPECT_EQ(st.GetInt("SSDReadingSpeed1", -1), 2);
  EXPECT_EQ(st.GetInt("HDDCache1", -1), -1);
  EXPECT_EQ(st.GetInt("DiskMaxSSDReadingSpeed", 0), 2);
  EXPECT_EQ(st.GetInt("DiskTechUpdates", -9), 2);
}

// Edited tables that make a design free would open a project no work can finish.
TEST_F(Finish, AFreeDesignDoesNotStartDevelopment) {
  s.Reset(kMotherboard);
  c.design.MotherboardProductionCost = 0;
  c.FinishMotherboardCreation();
  EXPECT_TRUE(c.design.ZeroCostError->activeSelf());
  EXPECT_EQ(st.GetInt("MotherboardAmount", 0), 0);
  EXPECT_EQ(st.GetInt("MotherboardCurrentProjectNeededPoints", -1), -1);
}

}  // namespace
