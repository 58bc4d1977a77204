// A processor designed through the headless driver as a player would: the studio is installed and
// opened from the desktop, a design is named, stepped and sent into development, and the office's
// employees work on it day by day until its points are reached.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// The design: two cores (level 1), everything else at level 0 of a new game's tables. Its cost is
// 26 (cores) + 2 x 1 (base clock) + 2 x 3 (maximum clock) + 13 (DDR3) + 5 (one channel) + 2 (16gb)
// + 5 x 1 (memory speed by the channel count) = 59; at difficulty 1 (multiplier 1.75) it needs
// 1.75 x 59 x 6 = 619 points.
TEST(StudioScript, AProcessorIsDesignedStartedAndDevelopedOverDays) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Studio Works", 1) +
      "store set int CpuCoresLevel 1\n"
      "call AppsController.Download 1\n"
      "seconds 3\n"
      "click AppBgIcons1\n"
      "seconds 2\n"
      "expect-active CreationManagerPanel yes\n"
      "click CpuCreationButton\n"
      "seconds 1\n"
      "expect-active CpuCreationTransforms0 yes\n"
      "expect-text ProcessorCreationPanelIdText 1/7\n"
      "click CpuPageNextButton\n"  // no name yet: the page stays
      "seconds 1\n"
      "expect-text ProcessorCreationPanelIdText 1/7\n"
      "type processorNameInput \"Zen One\"\n"
      "click CpuApplyNameButton\n"
      "expect-active swipeFirstProcessorPanelText yes\n"
      "click CpuPageNextButton\n"
      "seconds 1\n"
      "expect-text ProcessorCreationPanelIdText 2/7\n"
      "expect-text CpuSettingsValuesTexts0 1\n"
      "click CpuSettingsUpButtons0\n"
      "click CpuSettingsUpButtons0\n"  // level 1 is the last researched one
      "expect-text CpuSettingsValuesTexts0 2\n"
      "expect-text CpuParametrs5 \"Production cost: 59$\"\n"
      "click CpuCancelButton\n"  // leave and come back: a fresh design
      "seconds 2\n"
      "click CpuCreationButton\n"
      "seconds 1\n"
      "type processorNameInput \"Zen One\"\n"
      "click CpuApplyNameButton\n"
      "click CpuPageNextButton\n"
      "seconds 1\n"
      "expect-text CpuSettingsValuesTexts0 1\n"
      "click CpuSettingsUpButtons0\n"
      "click CpuPageBackButton\n"
      "seconds 1\n"
      "click CpuLastPageButton\n"
      "seconds 1\n"
      "expect-text ProcessorCreationPanelIdText 7/7\n"
      "expect-text CpuNeededPointsText \"Development points needed: 619\"\n"
      "click CpuStartDevelopmentButton\n"
      "seconds 2\n"
      "expect-active CpuCreationCanvas no\n"
      "expect-store int ProcessorsAmount 1\n"
      "expect-store string CpuName1 \"Zen One\"\n"
      "expect-store int CpuCoresNumber1 2\n"
      "expect-store int CpuBasicTactSpeed1 1500\n"
      "expect-store string CpuRamType1 DDR3\n"
      "expect-store int CpuProductionCost1 59\n"
      "expect-store int CpuPrice1 88\n"
      "expect-store int CpuMaxProductionCost 59\n"
      "expect-store int CpuTechUpdates 1\n"
      "expect-store int CpuCurrentProjectNeededPoints 619\n"
      "expect-store string CpuCurrentProjectName \"Zen One\"\n"
      "# a second processor cannot start while this one is developed\n"
      "click CpuCreationButton\n"
      "seconds 1\n"
      "expect-active CpuCreationCanvas no\n"
      "call TimeController.TimeScaleButton 2\n"
      "days 40\n"
      "expect-store int CpuCurrentProjectNeededPoints 619\n"
      "# the day the points are reached the game stops for the release\n"
      "seconds 60\n"
      "expect-store int CpuCurrentProjectGeneratedPoints 618\n"
      "expect-store int CpuCurrentProjectNeededPoints 619\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

// In January 2012 only the processor office is open: a design of any other kind may be drawn up
// but not started, since nobody would ever work on it, and the studio says why. Once the office
// opens the same start goes through.
TEST(StudioScript, NoDevelopmentStartsWhileTheKindsOfficeIsClosed) {
  cw::test::TempDir dir;
  std::string script = cw::test::QuietNewGameScript("Closed Offices", 0) +
                       "call AppsController.Download 1\n"
                       "seconds 3\n"
                       "click AppBgIcons1\n"
                       "seconds 2\n";
  const auto design = [](const std::string& word, const std::string& input) {
    return "click " + word + "CreationButton\nseconds 1\ntype " + input + " \"Early " + word + "\"\nclick " + word +
           "ApplyNameButton\nclick " + word + "LastPageButton\nseconds 1\nclick " + word + "StartDevelopmentButton\nseconds 1\n";
  };
  for (const auto& [word, input, counter] : {std::tuple{"Gpu", "GpuNameInput", "GpuAmount"},
                                            {"Motherboard", "MotherboardNameInput", "MotherboardAmount"},
                                            {"RAM", "RAMNameInput", "RAMAmount"},
                                            {"PowerSupply", "PowerSupplyNameInput", "PowerSupplyAmount"},
                                            {"Disk", "DiskNameInput", "DiskAmount"}}) {
    // Written as the defaults they are, so that the checks below can read them.
    script += "store set int " + std::string(counter) + " 0\nstore set int " + word + "CurrentProjectNeededPoints 0\n" +
              design(word, input) +
              "expect-active OfficeClosedError yes\n"
              "expect-store int " + std::string(counter) + " 0\n"
              "expect-store int " + word + "CurrentProjectNeededPoints 0\n"
              "click OfficeClosedErrorCloseButton\n"
              "click " + word + "CancelButton\n"
              "seconds 2\n";
  }
  script += "store set int GpuOfficeOpened 1\n" + design("Gpu", "GpuNameInput") +
            "expect-active OfficeClosedError no\n"
            "expect-store int GpuAmount 1\n"
            "expect-store string GpuCurrentProjectName \"Early Gpu\"\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

// The driver's drag is a finger: a long sideways one turns the named wizard's page, a short one
// does not.
TEST(StudioScript, ADragSwipesTheProcessorWizardsPages) {
  cw::test::TempDir dir;
  std::string out;
  const std::string script = cw::test::QuietNewGameScript("Swiped", 0) +
      "call AppsController.Download 1\n"
      "seconds 3\n"
      "click AppBgIcons1\n"
      "seconds 2\n"
      "click CpuCreationButton\n"
      "seconds 1\n"
      "type processorNameInput \"Zen One\"\n"
      "click CpuApplyNameButton\n"
      "expect-text ProcessorCreationPanelIdText 1/7\n"
      "drag processorCreationBG -400 0\n"
      "seconds 1\n"
      "expect-text ProcessorCreationPanelIdText 2/7\n"
      "drag processorCreationBG -200 0\n"
      "seconds 1\n"
      "expect-text ProcessorCreationPanelIdText 2/7\n"
      "drag processorCreationBG 400 0\n"
      "seconds 1\n"
      "expect-text ProcessorCreationPanelIdText 1/7\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
