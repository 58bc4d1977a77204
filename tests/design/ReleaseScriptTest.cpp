// The main road played through the headless driver as a player would: a processor designed in the
// studio from the desktop and developed, its copies chosen, placed on the office's first cell,
// rated, and sold for sixty days. The figures up to the placement follow from the new game's
// money; the sales after it are checked against each other and the books.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

TEST(ReleaseScript, DesignDevelopProducePlaceAndSellAProcessor) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Release Works", 0) +
      "store set int FactoriesInfoShown 1\n"  // the sales would bring the factories hint up

      "call AppsController.Download 1\n"
      "seconds 3\n"
      + cw::test::StartZenOneScript() +
      "expect-store int ProcessorsAmount 1\n"
      "call TimeController.TimeScaleButton 2\n"
      "seconds 400\n"  // the development ends on its own and pauses the game
      "expect-active CopiesProducingPanel yes\n"
      "expect-store int CpuCurrentProjectGeneratedPoints 449\n"
      "expect-store int CpuCurrentProjectNeededPoints 450\n"
      "expect-store long Balance 24729000\n"
      "# the dialog opens at half the balance: 12,364,500$ buys 247,290 copies at 50$ each\n"
      "click AgreeCopiesButton\n"
      "seconds 1\n"
      + cw::test::PlaceOnFirstCellScript("Cpu") +
      "expect-store long Balance 12364500\n"
      "expect-store long CpuCopiesMade1 247290\n";
  cw::test::StoreAfterDays run(dir, script, 60, 7);
  ASSERT_TRUE(run.ok());
  // Sixty days of sales: what sold, at its price, in the books, in the fans and in its weeks.
  StateStore& s = run.after.store;
  const int64_t sold = s.GetLong("CpuCopiesSold1", 0);
  EXPECT_GT(sold, 100'000);
  EXPECT_LE(sold, 247'290);
  EXPECT_EQ(s.GetInt("CpuCell0", -1), sold == 247'290 ? 0 : 1) << "a sold-out product frees its cell";
  EXPECT_EQ(s.GetLong("CpuTotalCopiesSold", 0), sold);
  EXPECT_EQ(s.GetLong("CpuEarned1", 0), sold * s.GetInt("CpuPrice1", 0));
  EXPECT_EQ(s.GetLong("CpuBenefit1", 0), sold * s.GetInt("CpuPrice1", 0) - 12'364'500);
  EXPECT_EQ(s.GetLong("CpuTotalEarned", 0), s.GetLong("CpuEarned1", 0));
  EXPECT_EQ(s.GetLong("Balance", 0), 25'000'000 + s.GetLong("TotalEarned", 0) - s.GetLong("TotalSpent", 0));
  EXPECT_GT(s.GetLong("Balance", 0), 25'000'000) << "the batch has paid for itself and the office";
  EXPECT_GT(s.GetLong("Fans", 0), 0) << "a well-rated product wins fans";
  EXPECT_EQ(s.GetInt("CpuSellingWeeks1", 0), 8);
  EXPECT_GE(s.GetInt("CpuPopularity1", 0), 1);
  EXPECT_LE(s.GetInt("CpuPopularity1", 0), 100);
}

// The development may end while the player is in an app: the batch ordered there is placed in the
// office, so the office view comes forward with the cell choice instead of leaving the game paused
// behind the app with nothing to do.
TEST(ReleaseScript, TheCellChoiceComesForwardWhenTheProductIsOrderedFromAnApp) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Release In App", 0) +
      "store set int FactoriesInfoShown 1\n"
      "call AppsController.Download 1\n"
      "call AppsController.Download 6\n"
      "seconds 3\n"
      + cw::test::StartZenOneScript() +
      "click AppBgIcons2\n"  // the offices app
      "seconds 2\n"
      "expect-active UpgradesPanel yes\n"
      "call TimeController.TimeScaleButton 2\n"
      "seconds 400\n"
      "expect-active CopiesProducingPanel yes\n"
      "click AgreeCopiesButton\n"
      "seconds 2\n"
      "expect-active UpgradesPanel no\n"
      "expect-active ChooseCellPanel yes\n"
      "click Cell0\n"
      "seconds 8\n"
      "expect-active RatingPanel yes\n"
      "click CloseRatingButton\n"
      "seconds 1\n"
      "expect-store int CpuCellId0 1\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
