// Starting a design and stepping its parameters within the researched levels, with each kind's
// own rules, on the new game's technology tables.
#include <gtest/gtest.h>

#include "design/ProductPreview.h"
#include "design/StudioFixture.h"
#include "store/LanguageController.h"

namespace {

using namespace creation;

struct Steps : ::testing::Test {
  StudioScene s;
  Creation& c = *s.creation;

  // The last level of a parameter's table: the one with no research price past it.
  int LastLevel(std::string_view stem) {
    int L = 0;
    while (s.store->GetInt(keys::Tech(stem, "ResearchPrice", L + 1), -1) != -1) ++L;
    return L;
  }
};

TEST_F(Steps, AResetWithNothingResearchedPutsEveryParameterOnLevelZeroWithEveryButtonDisabled) {
  for (int k = 0; k < kComponentKinds; ++k) {
    SCOPED_TRACE(k);
    s.Reset(k);
    ASSERT_EQ(static_cast<int>(c.Values(k).size()), Creation::ParameterCount(k));
    for (int id = 0; id < Creation::ParameterCount(k); ++id) {
      if (k == kDisk && id == 0) continue;  // the disk type starts researched to the solid-state disk
      EXPECT_EQ(s.Value(k, id), 0) << id;
      EXPECT_FALSE(s.UpEnabled(k, id)) << id;
      EXPECT_FALSE(s.DownEnabled(k, id)) << id;
    }
  }
  EXPECT_EQ(s.Text(kCpu, 0), "1");
  EXPECT_EQ(s.Text(kCpu, 1), "1500mHz");
  EXPECT_EQ(s.Text(kCpu, 3), "DDR3");
  EXPECT_EQ(s.Text(kGpu, 0), "500MHz");
  EXPECT_EQ(s.Text(kMotherboard, 0), "MINI-ITX");
  EXPECT_EQ(s.Text(kDisk, 0), "HDD");
}

// One plain parameter of each kind researched to the end of its table: from level 0 it steps to the
// last level and no further, and back.
TEST_F(Steps, AParameterStepsFromLevelZeroToItsResearchedLastLevelAndBack) {
  struct Case {
    int kind, id;
  };
  for (Case t : {Case{kCpu, 0}, Case{kGpu, 0}, Case{kMotherboard, 7}, Case{kRAM, 1}, Case{kPowerSupply, 0}, Case{kDisk, 1}}) {
    SCOPED_TRACE(t.kind);
    s.Reset(t.kind);
    const std::string stem(c.design.Stem(t.kind, t.id));
    const int last = LastLevel(stem);
    ASSERT_GE(last, 2);
    s.Level(stem, last);
    s.Reset(t.kind);
    EXPECT_TRUE(s.UpEnabled(t.kind, t.id));
    EXPECT_FALSE(s.DownEnabled(t.kind, t.id));
    c.design.Step(t.kind, t.id, true);
    EXPECT_EQ(s.Value(t.kind, t.id), 1);
    EXPECT_TRUE(s.UpEnabled(t.kind, t.id));
    EXPECT_TRUE(s.DownEnabled(t.kind, t.id));
    for (int i = 1; i < last + 3; ++i) c.design.Step(t.kind, t.id, true);
    EXPECT_EQ(s.Value(t.kind, t.id), last);
    EXPECT_FALSE(s.UpEnabled(t.kind, t.id));
    EXPECT_EQ(s.Text(t.kind, t.id), c.design.ValueText(t.kind, t.id));
    for (int i = 0; i < last + 3; ++i) c.design.Step(t.kind, t.id, false);
    EXPECT_EQ(s.Value(t.kind, t.id), 0);
    EXPECT_FALSE(s.DownEnabled(t.kind, t.id));
    EXPECT_TRUE(s.UpEnabled(t.kind, t.id));
  }
  EXPECT_EQ(s.Text(kCpu, 0), "1");
}

TEST_F(Steps, AResetIsRefusedWhileTheKindsProjectRuns) {
  s.Level("CpuCores", 3);
  s.Reset(kCpu);
  c.UpProcessorCreation(0);
  s.store->SetInt("CpuCurrentProjectNeededPoints", 500);
  s.Reset(kCpu);
  EXPECT_EQ(s.Value(kCpu, 0), 1);
  EXPECT_TRUE(c.design.WaitForDevEnding->activeSelf());
  // The disk's own opener refuses without a notice.
  s.store->SetInt("DiskCurrentProjectNeededPoints", 500);
  c.design.WaitForDevEnding->SetActive(false);
  c.design.DiskValues = {1, 2, 3, 4, 5, 6};
  c.OpenDiskCreation();
  EXPECT_EQ(c.design.DiskValues, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(c.design.WaitForDevEnding->activeSelf());
}

// Base clocks run 1500 + 50n, maximum clocks 2000 + 50n.
TEST_F(Steps, TheProcessorsBaseClockNeverPassesItsMaximumClock) {
  s.Level("BasicTactSpeed", 20);
  s.Level("MaximumTactSpeed", 5);
  s.Reset(kCpu);
  for (int i = 0; i < 10; ++i) c.UpProcessorCreation(1);
  EXPECT_EQ(s.Value(kCpu, 1), 10);  // 2000 against 2000
  EXPECT_FALSE(c.design.CpuFrequencyErrors[0]->activeSelf());
  c.UpProcessorCreation(1);          // 2050 would pass it
  EXPECT_EQ(s.Value(kCpu, 1), 10);
  EXPECT_TRUE(c.design.CpuFrequencyErrors[0]->activeSelf());

  c.UpProcessorCreation(2);
  c.UpProcessorCreation(1);
  EXPECT_EQ(s.Value(kCpu, 1), 11);   // 2050 against 2050
  c.DownProcessorCreation(2);        // 2000 would fall below the base clock
  EXPECT_EQ(s.Value(kCpu, 2), 1);
  EXPECT_TRUE(c.design.CpuFrequencyErrors[1]->activeSelf());

  // At maximum-clock level 0 the level below counts as 0: the press is always refused.
  c.design.CpuFrequencyErrors[1]->SetActive(false);
  s.Reset(kCpu);
  c.DownProcessorCreation(2);
  EXPECT_TRUE(c.design.CpuFrequencyErrors[1]->activeSelf());
}

// Cooling values run 20 + 4n watts, one cooler per fan.
TEST_F(Steps, TheGraphicsCardShowsItsFansAndTheirCoolingCapacity) {
  design::BuildPreview(cw::ui::Node(s.scene->CreateObject("GpuPreview")), c.design, kGpu);
  auto fanShown = [&](int i) { return c.design.Previews[kGpu]->FindChild("Product/Fan" + std::to_string(i))->activeSelf(); };
  s.Level("GpuFansNumber", 2);
  s.Level("GpuCooling", 5);
  s.Reset(kGpu);
  EXPECT_EQ(s.Text(kGpu, 8), "x1");
  EXPECT_EQ(s.Text(kGpu, 9), "20w");
  c.UpGpuCreation(8);
  c.UpGpuCreation(8);
  for (int i = 0; i < 5; ++i) c.UpGpuCreation(9);
  EXPECT_EQ(s.Text(kGpu, 8), "x3");
  EXPECT_EQ(s.Text(kGpu, 9), "120w");
  EXPECT_TRUE(fanShown(2));
  c.DownGpuCreation(8);  // fewer fans: the cooling text and the preview follow
  EXPECT_EQ(s.Text(kGpu, 9), "80w");
  EXPECT_TRUE(fanShown(1));
  EXPECT_FALSE(fanShown(2));
  s.store->DeleteKey("GpuCoolingValue5");
  c.UpGpuCreation(8);
  EXPECT_EQ(s.Text(kGpu, 9), "90w");
}

// Form factors 0 to 3 allow memory-slot levels up to 1, 2, 3, 3 and video-slot levels up to 0, 1, 5, 9.
TEST_F(Steps, TheFormFactorsSlotLimitsHoldAfterEveryFormFactorStepUpOrDown) {
  s.Level("MotherboardFormFactor", 3);
  s.Level("MotherboardMemorySlots", 3);
  s.Level("MotherboardVideoSlots", 9);
  s.Reset(kMotherboard);
  for (int i = 0; i < 3; ++i) c.UpMotherboardCreation(0);
  for (int i = 0; i < 3; ++i) c.UpMotherboardCreation(1);
  for (int i = 0; i < 9; ++i) c.UpMotherboardCreation(6);
  EXPECT_EQ(s.Value(kMotherboard, 1), 3);
  EXPECT_EQ(s.Value(kMotherboard, 6), 9);
  EXPECT_FALSE(c.design.FormFactorMemoryError->activeSelf());

  c.DownMotherboardCreation(0);  // XL-ATX to ATX: the video slots must come down to x6
  EXPECT_EQ(s.Value(kMotherboard, 1), 3);
  EXPECT_EQ(s.Value(kMotherboard, 6), 5);
  EXPECT_TRUE(c.design.FormFactorGpuError->activeSelf());
  EXPECT_FALSE(c.design.FormFactorMemoryError->activeSelf());
  EXPECT_EQ(s.Text(kMotherboard, 6), c.design.ValueText(kMotherboard, 6));

  c.DownMotherboardCreation(0);
  c.DownMotherboardCreation(0);  // MINI-ITX
  EXPECT_EQ(s.Value(kMotherboard, 1), 1);
  EXPECT_EQ(s.Value(kMotherboard, 6), 0);
  EXPECT_TRUE(c.design.FormFactorMemoryError->activeSelf());
  EXPECT_TRUE(s.UpEnabled(kMotherboard, 1));  // the clamped rows are painted for their new levels

  // An Up on a slot row beyond the limit is clamped back.
  c.design.FormFactorMemoryError->SetActive(false);
  c.UpMotherboardCreation(1);
  EXPECT_EQ(s.Value(kMotherboard, 1), 1);
  EXPECT_TRUE(c.design.FormFactorMemoryError->activeSelf());
}

TEST_F(Steps, TheDiskTypeSwapsTheDisksParameterKeysAndTitles) {
  s.Level("HDDSpeed", 4);
  s.Level("SSDWritingSpeed", 4);
  cw::ui::Text* titles[2] = {s.scene->CreateObject("T0")->AddComponent<cw::ui::Text>(),
                             s.scene->CreateObject("T1")->AddComponent<cw::ui::Text>()};
  c.design.DiskTitleTexts = {titles[0], titles[1]};
  c.OpenDiskCreation();
  EXPECT_EQ(c.design.DiskKeys[2], "HDDSpeed");
  EXPECT_EQ(c.design.DiskFinishKeys[3], "HDDCache");
  EXPECT_EQ(titles[0]->text, LanguageController::GetCapString("speed"));
  c.UpDiskCreation(2);
  c.UpDiskCreation(2);
  EXPECT_EQ(s.Value(kDisk, 2), 2);
  EXPECT_TRUE(s.UpEnabled(kDisk, 0));

  c.UpDiskCreation(0);  // to the solid-state disk: the design starts over on its keys
  EXPECT_EQ(c.design.DiskValues, (std::vector<int>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(c.design.DiskKeys[1], "SSDMemorySize");
  EXPECT_EQ(c.design.DiskFinishKeys[2], "SSDWritingSpeed");
  EXPECT_EQ(titles[0]->text, LanguageController::GetCapString("writing_speed"));
  EXPECT_EQ(titles[1]->text, LanguageController::GetCapString("reading_speed"));
  EXPECT_FALSE(s.UpEnabled(kDisk, 0));
  EXPECT_TRUE(s.DownEnabled(kDisk, 0));
  EXPECT_TRUE(s.UpEnabled(kDisk, 2));
  EXPECT_EQ(c.design.DiskProductionCost, s.store->GetInt("SSDMemorySizeProductionCost0", 0) +
                                      s.store->GetInt("SSDWritingSpeedProductionCost0", 0) +
                                      s.store->GetInt("SSDReadingSpeedProductionCost0", 0) +
                                      s.store->GetInt("DiskTypeProductionCost1", 0) + s.store->GetInt("DiskBoxDesignProductionCost0", 0) +
                                      s.store->GetInt("DiskBoxFontProductionCost0", 0));

  c.DownDiskCreation(0);
  EXPECT_EQ(c.design.DiskKeys[3], "HDDCache");
  EXPECT_EQ(titles[1]->text, LanguageController::GetCapString("cache_memory"));
}

// The detachable-cables switch and its parameter always agree, whichever of the two moves.
TEST_F(Steps, TheDetachableCablesSwitchFollowsItsParameter) {
  auto* toggle = s.scene->CreateObject("DetachableCabelsToggle")->AddComponent<cw::ui::Toggle>();
  int changes = 0;
  toggle->onValueChanged.AddListener([&](bool) { ++changes; });
  c.design.DetachableCabelsToggle = toggle;
  s.Reset(kPowerSupply);
  toggle->SetIsOn(true, false);
  c.OnDetachableCabelsChanged();  // not researched: it switches back off
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(s.Value(kPowerSupply, 5), 0);

  s.Level("PowerSupplyDetachableCabels", 1);
  c.UpPowerSupplyCreation(5);
  EXPECT_TRUE(toggle->isOn);
  s.Reset(kPowerSupply);
  EXPECT_FALSE(toggle->isOn);
  toggle->SetIsOn(true, false);
  c.OnDetachableCabelsChanged();
  EXPECT_EQ(s.Value(kPowerSupply, 5), 1);
  c.DownPowerSupplyCreation(5);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(changes, 0);  // the studio moves the switch without running its change event
}

}  // namespace
