// A new game played through the headless driver: the processor office earns research points over
// game days, the research app is installed and opened from the desktop, and a level is bought.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

TEST(ResearchScript, PointsEarnedOverDaysBuyAProcessorLevel) {
  cw::test::TempDir dir;
  const std::string script = cw::test::NewGameScript("Research Works", 0) +
      "click DailyRewardCloseButton\n"  // the day's login reward comes up over the desktop
      + cw::test::QuietEventsScript() +
      "expect-store int CpuEmployeesAmount 1\n"
      "expect-store int BasicTactSpeedLevel 0\n"
      "expect-store int BasicTactSpeedResearchPrice1 5\n"
      "call TimeController.TimeScaleButton 2\n"
      "days 60\n"
      "# install the research app beside the app store and open it from its desktop icon\n"
      "call AppsController.Download 2\n"
      "seconds 3\n"
      "click AppBgIcons1\n"
      "seconds 2\n"
      "expect-active ResearchPanel yes\n"
      "expect-active ResearchObject0 yes\n"
      "expect-text ProcessorTechnologiesLevels1 \"Level 2\"\n"
      "click CpuTechnologyRow1Button\n"
      "expect-store int BasicTactSpeedLevel 1\n"
      "expect-store int CpuTechnologiesResearched 1\n"
      "expect-text ProcessorTechnologiesLevels1 \"Level 3\"\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
