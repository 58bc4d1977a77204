// An operating system's whole road through the headless driver: the office unlocked in the office
// view, the designer opened from its desktop icon, parameters raised (one raise refused for want of
// research points), the system priced and named, created, developed by the office's staff,
// placed on its cell without a batch, rated, and sold for thirty days.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

TEST(OSScript, DesignDevelopPlaceAndSellAnOperatingSystem) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("System Works", 0) +
      "store set int FactoriesInfoShown 1\n"
      "# the first office opens from 2013 on, and costs more than the company has\n"
      "store set int year 2013\n"
      "store set long Balance 300000000\n"
      "call AppsController.ClosePC\n"
      "seconds 2\n"
      "call OfficesController.SelectOffice 6\n"
      "seconds 3\n"
      "click UnlockOfficeButton\n"
      "seconds 1\n"
      "expect-store int OSOfficeOpened 1\n"
      "store set int OSResearchPoints 60\n"
      "call AppsController.Download 19\n"
      "seconds 3\n"
      "call AppsController.LoadOS\n"
      "seconds 3\n"
      "click AppBgIcons1\n"
      "seconds 2\n"
      "expect-active OSApp yes\n"
      "# three steps cost 45 of the 60 points; the fourth would need 35 more\n"
      "click OSUpgradeButton0\n"
      "click OSUpgradeButton0\n"
      "click OSUpgradeButton0\n"
      "click OSUpgradeButton0\n"
      "expect-text LevelTexts0 \"Level 4\"\n"
      "expect-text OSPointsAddText +63\n"
      "expect-text BalanceRemoveText -6,000,000$\n"
      "expect-text ResearchPointsRemoveText -45\n"
      "click OSContinueButton\n"
      "seconds 2\n"
      "expect-text RecommendedPriceText \"Recommended price: 4$\"\n"
      "click OSPriceButtonPlus10\n"
      "type OSNameInput \"Window One\"\n"
      "click OSCreateButton\n"
      "seconds 2\n"
      "expect-active OSApp no\n"
      "expect-store int OSAmount 1\n"
      "expect-store int OSDesignLevel 3\n"
      "expect-store int OSPrice1 14\n"
      "expect-store int OSPoints1 113\n"
      "expect-store int OSCurrentProjectNeededPoints 678\n"
      "expect-store int OSResearchPoints 15\n"
      "call TimeController.TimeScaleButton 2\n"
      "seconds 400\n"  // the office's staff develop it; the release pauses the game
      "expect-active CopiesProducingPanel no\n"
      + cw::test::PlaceOnFirstCellScript("OS") +
      "expect-store int OSCurrentProjectNeededPoints 0\n";
  cw::test::StoreAfterDays run(dir, script, 30, 7);
  ASSERT_TRUE(run.ok());
  StateStore& s = run.after.store;
  const int64_t sold = s.GetLong("OSCopiesSold1", 0);
  EXPECT_GT(sold, 1'000);
  EXPECT_EQ(s.GetLong("OSCopiesMade1", -1), 0) << "a system has no batch";
  EXPECT_EQ(s.GetLong("OSEarned1", 0), sold * 14);
  EXPECT_EQ(s.GetLong("OSBenefit1", 0), sold * 14) << "nothing to produce, nothing to subtract";
  EXPECT_EQ(s.GetInt("OSCell0", 0), 1) << "it never sells out";
  const float rating = s.GetFloat("OSRating1", 0);
  EXPECT_GE(rating, 1);
  EXPECT_LE(rating, 10);
}

}  // namespace
