// The figures of a design from its levels, on small hand-written tables, and the price the slider
// sets.
#include <gtest/gtest.h>

#include "design/StudioFixture.h"
#include "store/LanguageController.h"

namespace {

using namespace creation;

// Each test writes just the table keys it needs, and a cost, heat or energy key left unset adds
// nothing to the sums. The reference c is bound from s, so s has to stay declared first.
struct Figures : ::testing::Test {
  StudioScene s{false};
  Creation& c = *s.creation;
  void Int(const std::string& key, int v) { s.store->SetInt(key, v); }
};

// Clock figures are multiplied by the cores and the memory speed's cost by the channels: cost 4 x
// (10 + 20) + 2 x 7 = 134, heat 4 x (20 + 5) + 1 = 101, energy 4 x 3 = 12. The memory type's heat
// is added once, not per core.
TEST_F(Figures, TheProcessorsClocksCountPerCoreAndItsReductionsTruncate) {
  c.design.CpuValues.assign(12, 0);
  Int("CpuCoresValue0", 4);
  Int("BasicTactSpeedProductionPrice0", 10);
  Int("MaximumTactSpeedProductionPrice0", 20);
  Int("BasicTactSpeedHeat0", 20);
  Int("MaximumTactSpeedHeat0", 5);
  Int("BasicTactSpeedEnergyConsumption0", 3);
  Int("RamChannelsValue0", 2);
  Int("MaxRamSpeedProductionPrice0", 7);
  Int("CpuRamTypeHeat0", 1);
  c.UpdateCpuParametrs();
  EXPECT_EQ(c.design.CpuCost, 120 + 14);
  EXPECT_EQ(c.design.CpuHeat, 101);
  EXPECT_EQ(c.design.CpuEnergyConsumption, 12);
  c.design.CpuValues[7] = 2;  // 101 x 0.9 = 90.9
  c.design.CpuValues[8] = 4;  // 12 x 0.8 = 9.6
  // Each level of these two parameters takes off 5%, the first from heat and the second from
  // energy; the fraction left is cut, not rounded.
  c.UpdateCpuParametrs();
  EXPECT_EQ(c.design.CpuHeat, 90);
  EXPECT_EQ(c.design.CpuEnergyConsumption, 9);
  // In single precision 180 x 0.65 lands below 117.
  Int("CpuRamTypeHeat0", 80);
  // Heat before the reduction is now 4 x 25 + 80 = 180, and level 7 leaves 65% of it. Rounding, or
  // a change of precision, could turn the expected 116 into 117.
  c.design.CpuValues[7] = 7;
  c.UpdateCpuParametrs();
  EXPECT_EQ(c.design.CpuHeat, 116);
}

TEST_F(Figures, TheGraphicsCardsCoolingCountsPerFanAndItsBandwidthFollowsClockAndBus) {
  c.design.GpuValues.assign(15, 0);
  // Level 2 stands for three fans, so the cooling's cost is 3 x 7 = 21 and its energy 3 x 2 = 6.
  c.design.GpuValues[8] = 2;
  Int("GpuCoolingProductionCost0", 7);
  Int("GpuCoolingEnergyConsumption0", 2);
  Int("GpuCoolingHeat0", 50);  // coolers give no heat
  c.UpdateGpuParametrs();
  EXPECT_EQ(c.design.GpuCost, 21);
  EXPECT_EQ(c.design.GpuEnergyConsumption, 6);
  EXPECT_EQ(c.design.GpuHeat, 0);
  EXPECT_EQ(c.design.GpuBandwidth, 0);  // neither key: 100 x 2 / 500
  Int("GpuClockIntValue0", 1750);
  Int("GpuMemoryBusIntValue0", 192);
  c.UpdateGpuParametrs();
  // 1750 x (192 / 8) / 500 = 84.
  EXPECT_EQ(c.design.GpuBandwidth, 84);
}

TEST_F(Figures, CostOnlyKindsSumEachParameterAtItsOwnLevel) {
  c.design.MotherboardValues.assign(11, 0);
  c.design.MotherboardValues[1] = 2;
  Int("MotherboardFormFactorProductionCost0", 30);
  Int("MotherboardMemorySlotsProductionCost2", 12);
  // A decoy: the slots are at level 2, so the sum is 30 + 12 + 5 = 47 and this level 0 cost must
  // stay out of it.
  Int("MotherboardMemorySlotsProductionCost0", 1000);
  Int("MotherboardSATAPortsProductionCost0", 5);
  c.UpdateMotherboardParametrs();
  EXPECT_EQ(c.design.MotherboardProductionCost, 47);
  c.design.RAMValues.assign(9, 0);
  Int("RAMClockHeatRelease0", 10);
  Int("RAMClockEnergyConsumption0", 4);
  Int("RAMClockProductionCost0", 9);
  // Level 2 here takes 10% off the heat, 10 to 9, and leaves energy and cost as they were.
  c.design.RAMValues[3] = 2;
  c.UpdateRAMParametrs();
  EXPECT_EQ(c.design.RAMHeatRelease, 9);
  EXPECT_EQ(c.design.RAMEnergyConsumption, 4);
  EXPECT_EQ(c.design.RAMProductionCost, 9);
}

TEST_F(Figures, ThePriceIsTheSlidersMultipleOfTheCostTruncated) {
  auto* slider = s.scene->CreateObject("CpuPriceSlider")->AddComponent<cw::ui::Slider>();
  slider->minValue = kPriceMin;
  slider->maxValue = kPriceMax;
  c.design.CpuPriceSlider = slider;
  c.design.CpuPriceText = s.scene->CreateObject("CpuPriceText")->AddComponent<cw::ui::Text>();
  c.design.CpuBenefitText = s.scene->CreateObject("CpuBenefitText")->AddComponent<cw::ui::Text>();
  struct Case {
    float multiple;
    int cost, price;
    int profit;
  };
  // 1.5 x 333 = 499.5 gives 499 and 0.5 x 333 = 166.5 gives 166. Profit is the truncated price
  // minus the cost, so it goes negative below a multiple of 1; a cost of 0 gives price and profit
  // 0.
  for (Case t : {Case{1.5f, 333, 499, 166}, Case{0.5f, 333, 166, -167}, Case{3.0f, 0, 0, 0}}) {
    slider->SetValue(t.multiple, false);
    c.design.CpuCost = t.cost;
    // The handler works from the slider and cost it finds, so both are set before it is called.
    c.OnCpuPriceChanged();
    EXPECT_EQ(c.design.CpuPrice, t.price);
    EXPECT_EQ(c.design.CpuPriceText->text, LanguageController::GetCapString("price") + ": " + std::to_string(t.price) + "$");
    EXPECT_EQ(c.design.CpuBenefitText->text, LanguageController::GetCapString("profit") + ": " + std::to_string(t.profit) + "$");
  }
}

}  // namespace
