// The laptop configurator: its costs in single precision, the automatic power and cooling, the
// battery, the compatibility rules, the angles' screen-size limit, the component slots and their
// suppliers, and the record a development start writes.
#include <gtest/gtest.h>

#include "design/LaptopFixture.h"
#include "store/LanguageController.h"

namespace {

struct Laptop : ::testing::Test {
  LaptopScene s;
  Creation& c = s.c;

  // A processor, a graphics card and a memory module from one rival each, a disk and a system too.
  void RivalParts() {
    for (const char* k : {"Cpu", "Gpu", "RAM", "Disk", "OS"}) s.Int(keys::OfKind(k, "CompaniesAmount"), 1);
    s.Rival("Cpu", 0, 0, {10});
    s.Rival("Gpu", 0, 2, {11});
    s.Rival("RAM", 0, 5, {12});
    s.Rival("Disk", 0, 7, {13});
    s.Rival("OS", 0, 14, {14});
    s.Entry(10, 200, 100, 30, 25);
    s.Entry(11, 150, 90, 40, 35);
    s.Entry(12, 50, 20, 3, 2);
    s.Entry(13, 60, 30);
    s.Entry(14, 40, 500);
  }
  void Reset() { c.ResetLaptopCreation(); }
  void Level(const std::string& stem, int level) { s.Int(keys::Tech(stem, "Level"), level); }
};

// --- costs ------------------------------------------------------------------------------------------

// Each case sets some levels over the bare body and names the cost the player pays and the real cost.
TEST_F(Laptop, TheCostsFollowTheTablesAndTheComponentsInSinglePrecision) {
  s.AmplePowerAndCooling();
  RivalParts();
  // The screen's keys are scaled by f = 1 + 0.1 x size in single precision: 1.3f x 10 is 13 (widened
  // to double first it would be 12.9999995), and 1.4f x 45 is 63 (62.99999 in double).
  s.Row("LaptopScreenSize", 0, 10);
  s.Row("LaptopScreenSize", 1, 15);
  s.Row("LaptopScreenSize", 2, 45);
  for (int L = 0; L <= 4; ++L) s.Row("LaptopSize", L, 0);
  s.Row("LaptopCameraResolution", 1, 12);
  s.Row("LaptopCamera", 2, 20);
  s.Int("LaptopRAMAmountIntValue0", 1);
  s.Int("LaptopRAMAmountIntValue2", 4);
  const int parts = 200 + 150 + 50 + 60 + 40, real = 100 + 90 + 20 + 30 + 500 / 25;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> levels;  // characteristic id, level
    int cost, real;
  };
  const std::vector<Case> cases{
      {"bare", {}, 10 + parts, 10 + real},
      {"size 3 scales the screen by 1.3f", {{0, 3}}, 13 + parts, 13 + real},
      {"size 4 and screen size 1: 1.4f x 15", {{0, 4}, {3, 1}}, 21 + parts, 21 + real},
      {"size 4 and screen size 2: 1.4f x 45", {{0, 4}, {3, 2}}, 63 + parts, 63 + real},
      {"two cameras double the resolution's cost", {{7, 2}, {8, 1}}, 10 + 20 + 24 + parts, 10 + 20 + 24 + real},
      {"no camera makes the resolution free", {{8, 1}}, 10 + parts, 10 + real},
      {"four memory modules", {{14, 2}}, 10 + parts + 3 * 50, 10 + real + 3 * 20},
      {"three disks", {{15, 2}}, 10 + parts + 2 * 60, 10 + real + 2 * 30},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Reset();
    for (auto [id, L] : t.levels) c.laptop.LaptopValues[static_cast<size_t>(id)] = L;
    c.UpdateLaptopParametrs(0);
    EXPECT_EQ(c.laptop.LaptopProductionCost, t.cost);
    EXPECT_EQ(c.laptop.LaptopRealProductionCost, t.real);
  }
  EXPECT_EQ(s.Param(0), std::to_string(10 + parts + 2 * 60) + "$");
}

TEST_F(Laptop, AnOwnSystemIsFreeToThePlayerAndAnOwnCardAddsNoHeat) {
  s.AmplePowerAndCooling();
  RivalParts();
  s.Own("OS", 1, 0);
  s.Int("OSPoints1", 250);
  s.Own("Gpu", 1, 80, 45, 60);  // the record's heat is not the laptop's
  s.Int("GpuHeatRelease1", 60);
  Reset();
  c.laptop.LaptopComponentCompanies[1] = -1;
  c.laptop.LaptopComponentCompanies[4] = -1;
  c.UpdateLaptopComponents(1);
  c.UpdateLaptopComponents(4);
  EXPECT_EQ(c.laptop.LaptopProductionCost, 200 + 80 + 50 + 60);
  EXPECT_EQ(c.laptop.LaptopRealProductionCost, 100 + 80 + 20 + 30 + 250 / 25);
  EXPECT_EQ(c.laptop.LaptopHeatRelease, 25 + 2);
  EXPECT_EQ(c.laptop.LaptopEnergyConsumption, 30 + 45 + 3);
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentHeatReleases, 1), "0w");
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentDescriptions, 4), LanguageController::GetCapString("os_points") + ": 250");
}

// The price is the slider's multiple of the cost the player pays, cut to whole dollars (not
// rounded), and it follows every recalculation; without a slider the multiple is the start one.
TEST_F(Laptop, ThePriceIsTheSlidersMultipleOfTheCostCutToWholeDollars) {
  s.AmplePowerAndCooling();
  RivalParts();
  Reset();
  ASSERT_EQ(c.laptop.LaptopProductionCost, 500);
  EXPECT_EQ(c.laptop.LaptopPrice, 750);
  auto* slider = s.scene->CreateObject("LaptopPriceSlider")->AddComponent<cw::ui::Slider>();
  slider->minValue = 1;
  slider->maxValue = 3;
  slider->SetValue(1.333f, false);
  c.laptop.LaptopPriceSlider = slider;
  c.laptop.LaptopPriceText = s.scene->CreateObject("LaptopPriceText")->AddComponent<cw::ui::Text>();
  c.laptop.LaptopProfitText = s.scene->CreateObject("LaptopProfitText")->AddComponent<cw::ui::Text>();
  c.OnLaptopPriceChanged();
  EXPECT_EQ(c.laptop.LaptopPrice, 666);  // 666.5
  EXPECT_TRUE(c.laptop.LaptopPriceText->text.ends_with(": 666$")) << c.laptop.LaptopPriceText->text;
  EXPECT_TRUE(c.laptop.LaptopProfitText->text.ends_with(": 166$")) << c.laptop.LaptopProfitText->text;
  s.Entry(13, 90, 30);  // the disk's price rises by 30
  c.UpdateLaptopComponents(3);
  EXPECT_EQ(c.laptop.LaptopPrice, static_cast<int>(1.333f * 530.0f));
}

// --- power, cooling and the battery --------------------------------------------------------------

struct Sizing : Laptop {
  void SetUp() override {
    RivalParts();  // 73 w of energy, 62 w of heat from the parts
    Level("LaptopPower", 3);
    Level("LaptopCooling", 3);
    for (int L = 0; L <= 3; ++L) {
      s.Int(keys::Tech("LaptopPower", "IntValue", L), 60 + 10 * L);
      s.Int(keys::Tech("LaptopPower", "HeatRelease", L), 1);
      s.Int(keys::Tech("LaptopCooling", "IntValue", L), 55 + 5 * L);
      s.Int(keys::Tech("LaptopCooling", "EnergyConsumption", L), 2);
      s.Int(keys::Tech("LaptopBattery", "IntValue", L), 50);
    }
    Reset();
  }
};

TEST_F(Sizing, PowerAndCoolingAreRaisedUntilTheyCoverTheLoadButNeverLowered) {
  // 73 + 2 needs 80 w of power (level 2); 62 + 1 needs 65 w of cooling (level 2).
  EXPECT_EQ(c.laptop.LaptopValues[28], 2);
  EXPECT_EQ(c.laptop.LaptopValues[29], 2);
  EXPECT_EQ(c.laptop.LaptopEnergyConsumption, 73 + 2);
  EXPECT_EQ(c.laptop.LaptopHeatRelease, 62 + 1);
  EXPECT_TRUE(c.CheckLaptopCompatability());
  c.UpLaptopCreation(28);
  c.UpdateLaptopParametrs(0);
  EXPECT_EQ(c.laptop.LaptopValues[28], 3) << "a level above the need stands";
  // The player's own step of power is not corrected in its own recalculation.
  c.DownLaptopCreation(28);
  c.DownLaptopCreation(28);
  EXPECT_EQ(c.laptop.LaptopValues[28], 1);
  EXPECT_EQ(c.laptop.IncompatabilitiesMessage, "rule5");
  EXPECT_TRUE(c.laptop.IncompatabilityPing->activeSelf());
  c.UpdateLaptopParametrs(0);
  EXPECT_EQ(c.laptop.LaptopValues[28], 2);
  EXPECT_EQ(c.laptop.IncompatabilitiesMessage, "");
  EXPECT_FALSE(c.laptop.IncompatabilityPing->activeSelf());
}

TEST_F(Sizing, AtTheResearchedMaximumTheSizingStopsAndTheEnergyRuleFails) {
  s.Entry(10, 200, 100, 90, 25);
  c.UpdateLaptopParametrs(0);
  EXPECT_EQ(c.laptop.LaptopValues[28], 3);
  EXPECT_FALSE(c.CheckLaptopCompatability());
  EXPECT_EQ(c.laptop.IncompatabilitiesMessage, "rule5");
}

TEST_F(Sizing, TheBatteryShowsHoursOfWorkAndADashWithoutLoad) {
  // 50 w·h over 75 w, four times: 2.666... to one decimal.
  EXPECT_FLOAT_EQ(c.laptop.LaptopBatteryHours, 2.7f);
  EXPECT_NE(s.Param(4).find("2.7"), std::string::npos);
  for (int L = 0; L <= 3; ++L) s.store->DeleteKey(keys::Tech("LaptopCooling", "EnergyConsumption", L));
  for (int e : {10, 11, 12}) s.Entry(e, 1, 1, 0, 0);
  c.UpdateLaptopParametrs(0);
  EXPECT_EQ(c.laptop.LaptopEnergyConsumption, 0);
  EXPECT_EQ(s.Param(4), "\u2014");
}

// --- compatibility ---------------------------------------------------------------------------------

TEST_F(Laptop, EachCompatibilityRuleFailsOnItsOwnAndTwoFailuresAreJoined) {
  s.AmplePowerAndCooling();
  RivalParts();
  auto fields = [&](int cpuType, int ramType, int maxRam, int ramSize, int maxClock, int clock, int gpuRes) {
    s.Int("TimeNewCpuRAMType10", cpuType);
    s.Int("TimeNewRAMType12", ramType);
    s.Int("TimeNewCpuMaxRAMSize10", maxRam);
    s.Int("TimeNewRAMSize12", ramSize);
    s.Int("TimeNewCpuMaxRAMClock10", maxClock);
    s.Int("TimeNewRAMClock12", clock);
    s.Int("TimeNewGpuResolution11", gpuRes);
  };
  Level("LaptopScreenResolution", 5);
  Reset();
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* message;
  };
  const std::vector<Case> cases{
      {"all pass", [&] { fields(1, 1, 16, 8, 1600, 1600, 2); }, ""},
      {"memory type", [&] { fields(0, 1, 16, 8, 1600, 1600, 2); }, "rule1"},
      {"memory size", [&] { fields(1, 1, 16, 17, 1600, 1600, 2); }, "rule2"},
      {"memory clock", [&] { fields(1, 1, 16, 8, 1600, 1866, 2); }, "rule3"},
      {"heat", [&] { fields(1, 1, 16, 8, 1600, 1600, 2); s.Int("LaptopCoolingIntValue0", 10); }, "rule4"},
      {"energy", [&] { s.Int("LaptopCoolingIntValue0", 100000); s.Int("LaptopPowerIntValue0", 10); }, "rule5"},
      {"resolution", [&] { s.Int("LaptopPowerIntValue0", 100000); c.laptop.LaptopValues[17] = 3; }, "rule6"},
      {"type and resolution", [&] { fields(0, 1, 16, 8, 1600, 1600, 2); }, "rule1, rule6"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    t.set();
    c.UpdateLaptopParametrs(0);
    EXPECT_EQ(c.laptop.IncompatabilitiesMessage, t.message);
    EXPECT_EQ(c.laptop.IncompatabilitiesText->text, t.message);
    EXPECT_EQ(c.CheckLaptopCompatability(), std::string(t.message).empty());
  }
  // Four modules count against the processor's maximum.
  c.laptop.LaptopValues[17] = 0;
  fields(1, 1, 16, 8, 1600, 1600, 2);
  s.Int("LaptopRAMAmountIntValue1", 2);
  Level("LaptopRAMAmount", 1);
  c.SelectLaptopRAMAmount(1);
  EXPECT_EQ(c.laptop.IncompatabilitiesMessage, "");
  s.Int("TimeNewCpuMaxRAMSize10", 15);
  c.UpdateLaptopParametrs(0);
  EXPECT_EQ(c.laptop.IncompatabilitiesMessage, "rule2");
}

// --- stepping ----------------------------------------------------------------------------------------

TEST_F(Laptop, TheAnglesLimitTheScreenSizeStepByStep) {
  s.AmplePowerAndCooling();
  Level("LaptopAngles", 4);
  Level("LaptopScreenSize", 4);
  s.store->SetString("LaptopScreenSizeValue2", "two");
  Reset();
  for (int i = 0; i < 4; ++i) c.UpLaptopCreation(1);
  for (int i = 0; i < 4; ++i) c.UpLaptopCreation(3);
  ASSERT_EQ(c.laptop.LaptopValues[3], 4);
  const std::vector<int> expected{4, 3, 3, 2};  // at angles 3, 2, 1, 0
  for (int angles = 3; angles >= 0; --angles) {
    c.DownLaptopCreation(1);
    EXPECT_EQ(c.laptop.LaptopValues[3], expected[static_cast<size_t>(3 - angles)]) << angles;
  }
  EXPECT_EQ(s.RowText(c.laptop.LaptopTexts, 3), "two");
  c.UpLaptopCreation(3);  // at the limit of angles 0
  EXPECT_EQ(c.laptop.LaptopValues[3], 2);
}

TEST_F(Laptop, StepsStayWithinTheResearchedLevelsAndColourTheirButtons) {
  s.AmplePowerAndCooling();
  Level("LaptopUSB-A", 1);
  Reset();
  auto up = [&] { return c.laptop.LaptopUpButtons[23]->color == c.EnabledColor; };
  auto down = [&] { return c.laptop.LaptopDownButtons[23]->color == c.EnabledColor; };
  EXPECT_TRUE(up());
  EXPECT_FALSE(down());
  c.UpLaptopCreation(23);
  c.UpLaptopCreation(23);
  EXPECT_EQ(c.laptop.LaptopValues[23], 1);
  EXPECT_FALSE(up());
  EXPECT_TRUE(down());
  c.DownLaptopCreation(23);
  c.DownLaptopCreation(23);
  EXPECT_EQ(c.laptop.LaptopValues[23], 0);
  // Unresearched: the special function and the touch screen are refused.
  c.LaptopSpecialFunction(0);
  EXPECT_EQ(c.laptop.LaptopValues[20], 0);
  c.SelectLaptopScreenTechnology(1);
  EXPECT_EQ(c.laptop.LaptopValues[16], 0);
  Level("LaptopWaterResistance", 1);
  c.LaptopSpecialFunction(0);
  EXPECT_EQ(c.laptop.LaptopValues[20], 1);
  c.LaptopSpecialFunction(0);
  EXPECT_EQ(c.laptop.LaptopValues[20], 0);
  // The battery's maximum button.
  Level("LaptopBattery", 5);
  c.MaxLaptopBattery();
  EXPECT_EQ(c.laptop.LaptopValues[27], 5);
}

TEST_F(Laptop, TheTouchScreenToggleIsSwitchedBackWithoutRunningItsHandlerAgain) {
  s.AmplePowerAndCooling();
  cw::GameObject* o = s.scene->CreateObject("LaptopTouchScreenToggle");
  auto* toggle = o->AddComponent<cw::ui::Toggle>();
  int calls = 0;
  toggle->onValueChanged.AddListener([&](bool) {
    ++calls;
    c.OnTouchScreenValueChaned();
  });
  c.laptop.LaptopTouchScreenToggle = toggle;
  Reset();
  EXPECT_EQ(calls, 0);
  toggle->SetIsOn(true);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(c.laptop.LaptopValues[19], 0);
  Level("LaptopTouchScreen", 1);
  toggle->SetIsOn(true);
  EXPECT_EQ(c.laptop.LaptopValues[19], 1);
}

// --- component slots ---------------------------------------------------------------------------------

TEST_F(Laptop, SuppliersCycleThroughRivalsWithProductsAndTheOwnCompanyOnceItHasReleasedOne) {
  s.AmplePowerAndCooling();
  s.Int("CpuCompaniesAmount", 3);
  s.Rival("Cpu", 0, 0, {1, 4});
  s.Rival("Cpu", 1, 1, {});  // nothing released yet
  s.Rival("Cpu", 2, 3, {2});
  c.CompanyNames[0] = "Infel";
  c.CompanyNames[3] = "NSI";
  Reset();
  EXPECT_EQ(s.Supplier(0), 0);
  std::vector<int> forward, backward;
  for (int i = 0; i < 4; ++i) {
    c.UpLaptopComponentCompany(0);
    forward.push_back(s.Supplier(0));
  }
  EXPECT_EQ(forward, (std::vector<int>{2, 0, 2, 0}));
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentCompanyTexts, 0), "Infel");
  s.Own("Cpu", 1, 70);
  s.store->SetString("CompanyName", "Acme");
  for (int i = 0; i < 4; ++i) {
    c.DownLaptopComponentCompany(0);
    backward.push_back(s.Supplier(0));
  }
  EXPECT_EQ(backward, (std::vector<int>{-1, 2, 0, -1}));
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentCompanyTexts, 0), "Acme");
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentPrices, 0), "70$");
}

TEST_F(Laptop, AProductIndexWrapsAndSurvivesASupplierWithEnoughProducts) {
  s.AmplePowerAndCooling();
  s.Int("CpuCompaniesAmount", 2);
  s.Rival("Cpu", 0, 0, {1, 4, 6});
  s.Rival("Cpu", 1, 3, {2, 5});
  s.Entry(4, 111, 50, 0, 0, "Second");
  Reset();
  c.DownLaptopComponent(0);
  EXPECT_EQ(s.Product(0), 2) << "down from the first goes to the last";
  c.UpLaptopComponent(0);
  EXPECT_EQ(s.Product(0), 0) << "up from the last goes to the first";
  c.UpLaptopComponent(0);
  EXPECT_EQ(c.laptop.LaptopComponentNewIDs[0], 4);
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentTexts, 0), "Second");
  EXPECT_EQ(c.laptop.LaptopProductionCost, 111);
  c.UpLaptopComponentCompany(0);  // rival 1 has two products: index 1 stays
  EXPECT_EQ(s.Product(0), 1);
  EXPECT_EQ(c.laptop.LaptopComponentNewIDs[0], 5);
  c.UpLaptopComponent(0);
  c.UpLaptopComponent(0);
  c.UpLaptopComponent(0);
  EXPECT_EQ(s.Product(0), 0);
  c.DownLaptopComponent(0);
  c.UpLaptopComponentCompany(0);
  EXPECT_EQ(s.Product(0), 1);
}

TEST_F(Laptop, ASlotNobodySuppliesIsEmptyAddsNothingAndStopsTheDevelopmentStart) {
  s.AmplePowerAndCooling();
  RivalParts();
  s.Int("GpuCompaniesAmount", 2);
  s.Rival("Gpu", 0, 2, {});
  s.Rival("Gpu", 1, 3, {});
  s.Int("LaptopSizeProductionCost0", 10);
  s.NameLaptop();
  Reset();
  EXPECT_EQ(s.Supplier(1), ::Laptop::kNoSupplier);
  EXPECT_EQ(c.laptop.LaptopComponentNewIDs[1], -1);
  c.UpLaptopComponentCompany(1);
  c.DownLaptopComponentCompany(1);
  c.UpLaptopComponent(1);
  c.DownLaptopComponent(1);
  EXPECT_EQ(s.Supplier(1), ::Laptop::kNoSupplier);
  EXPECT_EQ(c.laptop.LaptopProductionCost, 10 + 200 + 50 + 60 + 40);
  EXPECT_EQ(c.laptop.LaptopCostBars(1), (std::array<float, 2>{0, 0}));
  EXPECT_EQ(c.laptop.LaptopEmptySlots(), std::vector<int>{1}) << "the summary names it before the start refuses";
  EXPECT_NE(c.laptop.LaptopEmptySlotsText(), "");
  c.FinishLaptopCreation();
  EXPECT_EQ(s.store->GetInt("LaptopAmount", 0), 0);
  EXPECT_TRUE(c.design.EmptySlotError->activeSelf());
  // Once the rival publishes a card the slot takes it.
  s.Rival("Gpu", 1, 3, {11});
  c.UpLaptopComponentCompany(1);
  EXPECT_EQ(s.Supplier(1), 1);
  EXPECT_EQ(c.laptop.LaptopComponentNewIDs[1], 11);
  EXPECT_TRUE(c.laptop.LaptopEmptySlots().empty());
  EXPECT_EQ(c.laptop.LaptopEmptySlotsText(), "");
}

// The studio reads its levels and texts through places the store remembers: a rewritten text, a
// store that has since erased a key and moved another into its place, and a text erased read as
// the store holds them now.
TEST_F(Laptop, LevelsAndTextsFollowTheStoreAfterRewritesAndErasures) {
  s.store->SetString("Filler", "x");
  s.store->SetInt("FillerLevel", 1);
  s.store->SetString("LaptopSizeValue1", "13 inch");
  s.store->SetString("LaptopSizeTitle", "size");
  Level("LaptopSize", 1);
  Reset();
  c.UpLaptopCreation(0);
  EXPECT_EQ(s.RowText(c.laptop.LaptopTexts, 0), "13 inch");
  EXPECT_EQ(c.laptop.LaptopTitle(0), "size");
  s.store->DeleteKey("Filler");  // the last text moves into its place
  s.store->DeleteKey("FillerLevel");
  s.store->SetString("LaptopSizeValue1", "14 inch");
  s.store->SetString("LaptopSizeTitle", "Size");
  Level("LaptopSize", 2);
  c.DownLaptopCreation(0);
  c.UpLaptopCreation(0);
  EXPECT_EQ(s.RowText(c.laptop.LaptopTexts, 0), "14 inch");
  EXPECT_EQ(c.laptop.LaptopTitle(0), "Size");
  EXPECT_EQ(c.laptop.LaptopLevel(0), 2);
  EXPECT_EQ(c.laptop.LaptopUpButtons[0]->color, c.EnabledColor) << "a level above";
  s.store->DeleteKey("LaptopSizeTitle");
  EXPECT_EQ(c.laptop.LaptopTitle(0), "LaptopSize");
}

TEST_F(Laptop, DiskTabsShareARowAndFollowTheDiskAmount) {
  s.AmplePowerAndCooling();
  RivalParts();
  s.Own("Disk", 1, 35);
  Level("LaptopDiskAmount", 2);
  Reset();
  auto shown = [&] {
    std::vector<bool> tabs;
    for (auto& t : c.laptop.LaptopDiskImages) tabs.push_back(t->gameObject()->activeSelf());
    return tabs;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "one disk, one tab";
  c.SelectLaptopDisk(1);
  EXPECT_EQ(c.laptop.LaptopSelectedDisk, 0) << "a tab above the disk amount is ignored";
  c.UpLaptopCreation(15);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  c.UpLaptopCreation(15);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
  c.SelectLaptopDisk(2);
  c.UpLaptopComponentCompany(3);  // the third disk from the own company
  EXPECT_EQ(s.Supplier(6), -1);
  EXPECT_EQ(s.Supplier(3), 0);
  c.SelectLaptopDisk(0);
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentPrices, 3), "60$");
  c.UpdateLaptopComponents(6);  // the third disk recomputed behind the chosen tab
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentPrices, 3), "60$");
  c.SelectLaptopDisk(2);
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentPrices, 3), "35$");
  EXPECT_FLOAT_EQ(c.laptop.LaptopDiskImages[2]->color.a, 0.4f);
  EXPECT_FLOAT_EQ(c.laptop.LaptopDiskImages[0]->color.a, 0.15f);
  c.DownLaptopCreation(15);  // the last remaining tab is chosen
  EXPECT_EQ(c.laptop.LaptopSelectedDisk, 1);
  EXPECT_FLOAT_EQ(c.laptop.LaptopDiskImages[2]->color.a, 0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  // A new design shows the first disk's line and tab, whichever tab showed another disk before.
  c.UpLaptopCreation(15);
  c.SelectLaptopDisk(2);
  ASSERT_EQ(s.RowText(c.laptop.LaptopComponentPrices, 3), "35$");
  Reset();
  EXPECT_EQ(c.laptop.LaptopSelectedDisk, 0);
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentPrices, 3), "60$");
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_FLOAT_EQ(c.laptop.LaptopDiskImages[0]->color.a, 0.4f);
}

TEST_F(Laptop, RivalLinesDescribeTheEntryAndCostBarsSurviveMissingBenchmarks) {
  s.AmplePowerAndCooling();
  RivalParts();
  for (int j = 1; j <= 4; ++j) s.store->SetString(keys::Entry(10, "Characteristic", j), "c" + std::to_string(j));
  Reset();
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentDescriptions, 0), "c1, c2, c3, c4");
  EXPECT_EQ(s.RowText(c.laptop.LaptopComponentDescriptions, 4), LanguageController::GetCapString("os_points") + ": 500");
  // No benchmark keys: the bars measure against 1 and fill.
  EXPECT_EQ(c.laptop.LaptopCostBars(0), (std::array<float, 2>{1, 1}));
  s.Int("CpuProductionCost", 400);
  s.Int("CpuMaxProductionCost", 100);
  EXPECT_EQ(c.laptop.LaptopCostBars(0), (std::array<float, 2>{0.5f, 0}));
  // One system maker and no own system: nothing to switch to.
  EXPECT_EQ(c.laptop.LaptopOSCompanyButtons[0]->color, c.DisabledColor);
  s.Own("OS", 1, 0);
  c.UpdateLaptopComponents(4);
  EXPECT_EQ(c.laptop.LaptopOSCompanyButtons[0]->color, c.EnabledColor);
}

// --- the development start ----------------------------------------------------------------------------

TEST_F(Laptop, TheStartWritesTheRecordWithEachSlotsSupplierAndProduct) {
  s.AmplePowerAndCooling();
  RivalParts();
  s.Own("Gpu", 1, 80, 45);
  s.Own("Gpu", 2, 90, 50);
  s.Int("LaptopSizeProductionCost0", 10);
  s.Int("LaptopTouchIDLevel", 1);
  s.Int("LaptopSizeResearchPrice1", 50);  // the size is not at its table's end
  s.NameLaptop();
  Reset();
  c.UpLaptopComponentCompany(1);  // the own cards
  c.UpLaptopComponent(1);
  ASSERT_EQ(s.Supplier(1), -1);
  ASSERT_EQ(s.Product(1), 1);
  c.LaptopSpecialFunction(1);
  c.look.laptopLogoSize = 3;
  c.look.logoSize = 2;
  c.FinishLaptopCreation();
  auto I = [&](const std::string& k) { return s.store->GetInt(k, -99); };
  // The two logos are recorded at the size the studio draws them: a square of 20 × their size.
  EXPECT_FLOAT_EQ(s.store->GetVector2("LaptopLogoSize1", {}).x, 60);
  EXPECT_FLOAT_EQ(s.store->GetVector2("LaptopBoxLogoSize1", {}).y, 40);
  EXPECT_EQ(I("LaptopAmount"), 1);
  EXPECT_EQ(I("Laptop1ComponentCompany0"), 0);
  EXPECT_EQ(I("Laptop1Component0"), 10);
  EXPECT_EQ(I("Laptop1ComponentCompany1"), -1);
  EXPECT_EQ(I("Laptop1Component1"), 1);
  EXPECT_EQ(I("Laptop1Component4"), 14);
  EXPECT_EQ(I("LaptopTouchID1"), 1);
  EXPECT_EQ(I("LaptopSize1"), 0);
  EXPECT_EQ(I("LaptopMaxValue21"), 1);
  EXPECT_EQ(I("LaptopProductionCost1"), c.laptop.LaptopProductionCost);
  EXPECT_EQ(I("LaptopRealProductionCost1"), 10 + 100 + 90 + 20 + 30 + 20);
  EXPECT_EQ(I("LaptopPrice1"), c.laptop.LaptopPrice);
  EXPECT_EQ(s.store->GetString("LaptopName1", ""), "Aero");
  EXPECT_EQ(I("LaptopCurrentProjectNeededPoints"), c.design.NeededPoints(7, c.laptop.LaptopRealProductionCost));
  EXPECT_GT(I("LaptopCurrentProjectNeededPoints"), 0);
  EXPECT_EQ(I("LaptopTechUpdates"), 1);
  // A second start while it runs changes nothing; a new design is refused too.
  c.FinishLaptopCreation();
  EXPECT_EQ(I("LaptopAmount"), 1);
  c.ResetLaptopCreation();
  EXPECT_TRUE(c.design.WaitForDevEnding->activeSelf());
}

TEST_F(Laptop, AnIncompatibleLaptopOrOneWithoutItsOfficeIsNotStarted) {
  s.AmplePowerAndCooling();
  RivalParts();
  s.Int("TimeNewRAMType12", 2);
  s.NameLaptop();
  Reset();
  c.FinishLaptopCreation();
  EXPECT_EQ(s.store->GetInt("LaptopAmount", 0), 0);
  EXPECT_EQ(c.laptop.IncompatabilitiesMessage, "rule1");
  s.Int("TimeNewRAMType12", 0);
  s.Int("LaptopOfficeOpened", 0);
  c.UpdateLaptopParametrs(0);
  c.FinishLaptopCreation();
  EXPECT_EQ(s.store->GetInt("LaptopAmount", 0), 0);
  EXPECT_TRUE(c.design.OfficeClosedError->activeSelf());
}

}  // namespace

namespace {

// A laptop's look saved as its template comes back on the next laptop whose name is confirmed with
// the template switched on; a level the template holds above this game's research is held to it.
TEST_F(Laptop, ATemplateRestoresTheLidAndItsLevelsWithinTheResearch) {
  s.AmplePowerAndCooling();
  Level("LaptopDesign", 3);
  Level("LaptopNameFont", 2);
  Reset();
  for (int i = 0; i < 3; ++i) c.UpLaptopCreation(5);
  c.UpLaptopCreation(12);
  c.look.LaptopColors[1] = {0.6f, 0.1f, 0.7f, 1};
  c.look.LaptopSections = {false, true, false};
  c.look.LaptopNameColor = {1, 0, 0, 0.5f};
  c.look.LaptopNameYPosition = -42;
  c.look.LaptopCameraX = 12;
  c.look.CompanyNameFontSize = 90;
  c.look.laptopLogoSize = 8;
  c.SaveDesignTemplate(7);
  EXPECT_EQ(s.store->GetInt("LaptopDesignTemplate5", -1), 3);

  // The next game has less research; the template outlived it.
  Level("LaptopDesign", 1);
  Reset();
  auto* input = s.scene->CreateObject("LaptopNameInput")->AddComponent<cw::ui::InputField>();
  auto* use = s.scene->CreateObject("Template")->AddComponent<cw::ui::Toggle>();
  c.laptop.LaptopNameInput = input;
  c.look.DesignTemplateToggles[6] = use;
  use->SetIsOn(true, false);
  input->text = "Book";
  c.ConfirmLaptopName();
  EXPECT_EQ(c.laptop.LaptopValues[5], 1);
  EXPECT_EQ(c.laptop.LaptopValues[12], 1);
  EXPECT_EQ(c.look.LaptopColors[1], (cw::ui::Color{0.6f, 0.1f, 0.7f, 1}));
  EXPECT_EQ(c.look.LaptopSections, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(c.look.LaptopNameColor, (cw::ui::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(c.look.LaptopNameYPosition, -42);
  EXPECT_EQ(c.look.LaptopCameraX, 12);
  EXPECT_EQ(c.look.CompanyNameFontSize, 90);
  EXPECT_EQ(c.look.laptopLogoSize, 8);
}

// The quick fill takes every characteristic to its researched level, and the switches and selectors
// show it: the touch screen switched on, the chosen screen lit, each researched special function on.
TEST_F(Laptop, AQuickFillSwitchesTheTouchScreenTheScreenAndTheResearchedFunctionsOn) {
  s.AmplePowerAndCooling();
  Level("LaptopTouchScreen", 1);
  Level("LaptopTouchID", 1);
  Level("LaptopScreenResolution", 2);
  Reset();
  auto* input = s.scene->CreateObject("LaptopNameInput")->AddComponent<cw::ui::InputField>();
  auto* fill = s.scene->CreateObject("QuickFill")->AddComponent<cw::ui::Toggle>();
  auto* touch = s.scene->CreateObject("Touch")->AddComponent<cw::ui::Toggle>();
  c.laptop.LaptopNameInput = input;
  c.design.MaxCharcateristicsToggles[6] = fill;
  c.laptop.LaptopTouchScreenToggle = touch;
  fill->SetIsOn(true, false);
  input->text = "Book";
  c.ConfirmLaptopName();
  EXPECT_EQ(c.laptop.LaptopValues[19], 1);
  EXPECT_TRUE(touch->isOn);
  EXPECT_EQ(c.laptop.LaptopValues[17], 2);
  EXPECT_EQ(c.laptop.LaptopValues[20], 0);  // water resistance is not researched
  EXPECT_EQ(c.laptop.LaptopValues[21], 1);
  EXPECT_EQ(c.laptop.LaptopValues[22], 0);
}

}  // namespace
