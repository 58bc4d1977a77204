// The quests' and the achievements' notices come and go over whatever the player has open: they
// ride in the top bar and never lie over a control, neither the offices app's upgrade button nor
// the copies dialog's foot.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// Both notices shown at once, well into their few seconds, then checked clear of the controls on
// the screen and of the named objects.
std::string NoticesClearOf(const std::string& objects) {
  return "call DailyQuests.Ping\n"
         "call Achievements.AchievementPing\n"
         "seconds 1\n"
         "expect-active PingBG yes\n"
         "expect-active AchievementsPing yes\n"
         "expect-clear PingBG " + objects + "\n"
         "expect-clear AchievementsPing " + objects + "\n"
         "seconds 5\n"
         "expect-active PingBG no\n"
         "expect-active AchievementsPing no\n";
}

TEST(NoticesScript, TheNoticesCoverNoControlOfTheAppOrTheDialogBeneath) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Notice Works", 0) +
      "store set int FactoriesInfoShown 1\n"
      "call AppsController.Download 1\n"
      "call AppsController.Download 6\n"
      "seconds 3\n" + NoticesClearOf("") + cw::test::StartZenOneScript() +
      "click AppBgIcons2\n"
      "seconds 2\n"
      "expect-active UpgradesPanel yes\n" + NoticesClearOf("OfficeUpgradeCard") +
      "call TimeController.TimeScaleButton 2\n"
      "seconds 400\n"
      "expect-active CopiesProducingPanel yes\n" + NoticesClearOf("CopiesProducingPanelCard");
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
