// The notice that a product's copies are all sold, met as a player meets it: with the PausePanels
// setting off the clock runs on under it, and the speed buttons of the top bar stay within reach;
// with the setting on it stops the clock and covers the whole screen until it is closed.
#include "support/DriverScript.h"

namespace {

// A new company selling the last copy of its processor on the first day played at normal speed.
std::string LastCopyOnSale(bool pausePanels) {
  return cw::test::QuietNewGameScript("Sold Out", 0) +
         "store set bool PausePanels " + (pausePanels ? "1" : "0") + "\n"
         "store set int CpuCell0 1\n"
         "store set int CpuCellId0 1\n"
         "store set int ProcessorsAmount 1\n"
         "store set string CpuName1 \"Hiper One\"\n"
         "store set int CpuPrice1 100\n"
         "store set int CpuPopularity1 50\n"
         "store set float CpuRating1 5\n"
         "store set long CpuCopiesMade1 1\n"
         "store set long CpuCopiesSold1 0\n"
         "call TimeController.TimeScaleButton 1\n"
         "days 1\n"
         "expect-active SellingsFinishedPanel yes\n"
         "expect-store int CpuCell0 0\n";
}

TEST(SoldOutNoticeScript, WhileTheClockRunsTheSpeedButtonsStayWithinReach) {
  cw::test::TempDir dir;
  std::string out;
  // The clock is paused and started again through the top bar with the notice up, which is
  // closed afterwards.
  const std::string script = LastCopyOnSale(false) +
                             "expect-text DateText 02.01.2012\n"
                             "click PauseButton\n"
                             "seconds 10\n"
                             "expect-text DateText 02.01.2012\n"
                             "click NormalSpeedButton\n"
                             "seconds 10\n"
                             "expect-active SellingsFinishedPanel yes\n"
                             "click SellingsFinishedCloseButton\n"
                             "expect-active SellingsFinishedPanel no\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

TEST(SoldOutNoticeScript, ANoticeThatStopsTheClockCoversTheSpeedButtonsUntilClosed) {
  std::string out;
  {
    cw::test::TempDir dir;
    EXPECT_EQ(cw::test::RunDriverScript(dir.path, LastCopyOnSale(true) + "click NormalSpeedButton\n", out, 7), 2) << out;
    EXPECT_NE(out.find("SellingsFinishedPanel"), std::string::npos) << out;
  }
  cw::test::TempDir dir;
  const std::string script = LastCopyOnSale(true) +
                             "seconds 10\n"
                             "expect-text DateText 02.01.2012\n"
                             "click SellingsFinishedCloseButton\n"
                             "click NormalSpeedButton\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

// The other panels that let the clock run when the setting is off do the same: the notice that a
// marketing campaign has ended (the offer to raise an employee's skill lies below the top bar).
TEST(SoldOutNoticeScript, EveryPanelThatLetsTheClockRunLeavesTheSpeedButtonsWithinReach) {
  const struct {
    const char* panel;
    const char* upTo;  // from a new company at normal speed, with the setting off, to the panel up
  } cases[] = {
      {"MarketingNotifyPanel", "store set int MarketingDuration 1\nstore set int NotifyMarketing 1\ndays 8\n"},
      {"SkillUpgradePanel", "store set int CpuEmployeeXP0 100000\ndays 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    cw::test::TempDir dir;
    std::string out;
    const std::string script = cw::test::QuietNewGameScript("Run On", 0) +
                               "store set bool PausePanels 0\n"
                               "call TimeController.TimeScaleButton 1\n" +
                               c.upTo + "expect-active " + c.panel + " yes\n"
                               "click PauseButton\n"
                               "dump-store " + (dir / "paused.json") + "\n"
                               "seconds 10\n"
                               "dump-store " + (dir / "later.json") + "\n"
                               "click NormalSpeedButton\n"
                               "expect-active " + c.panel + " yes\n";
    ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
    cw::test::DumpedStore paused(dir / "paused.json"), later(dir / "later.json");
    EXPECT_EQ(paused.store.GetInt("TotalDays", -1), later.store.GetInt("TotalDays", -2));  // the pause held
  }
}

}  // namespace
