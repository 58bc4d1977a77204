// A new game played through the headless driver: the processor office earns research points over
// game days, the research app is installed and opened from the desktop, and a level is bought.
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/TempDir.h"

namespace {

TEST(ResearchScript, PointsEarnedOverDaysBuyAProcessorLevel) {
  cw::test::TempDir dir;
  cw::Runtime rt(cw::Services::Real(dir.path), 7);
  cw::RegisterGameScenes(rt);
  cw::RegisterGameDriverCommands();
  std::ostringstream out;
  cw::HeadlessDriver driver(rt, out);
  std::istringstream script(
      "scene 0\n"
      "seconds 2\n"  // the splash covers the language chooser until it fades
      "click FirstLanguageButton0\n"
      "click TrainingNoButton\n"
      "seconds 2\n"
      "click PlayButton\n"
      "seconds 1\n"
      "type CompanyNameInput \"Research Works\"\n"
      "click ApplyCompanyNameButton\n"
      "seconds 1\n"
      "click DifficultyButton0\n"
      "click StartGameButton\n"
      "seconds 12\n"
      "click DailyRewardCloseButton\n"  // the day's login reward comes up over the desktop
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
      "expect-text ProcessorTechnologiesLevels1 \"Level 3\"\n");
  ASSERT_EQ(driver.Run(script), 0) << out.str();
  rt.SendQuit();
}

}  // namespace
