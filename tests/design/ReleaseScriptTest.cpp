// The main road played through the headless driver as a player would: a processor designed in the
// studio from the desktop and developed, its copies chosen, placed on the office's first cell,
// rated, and sold for sixty days. The figures are those of the seeded game.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

TEST(ReleaseScript, DesignDevelopProducePlaceAndSellAProcessor) {
  cw::test::TempDir dir;
  const std::string script = cw::test::NewGameScript("Release Works", 0) +
      "click DailyRewardCloseButton\n"
      "call AppsController.Download 1\n"
      "seconds 3\n"
      "click AppBgIcons1\n"
      "seconds 2\n"
      "click CpuCreationButton\n"
      "seconds 1\n"
      "type processorNameInput \"Zen One\"\n"
      "click CpuApplyNameButton\n"
      "click CpuLastPageButton\n"
      "seconds 1\n"
      "click CpuStartDevelopmentButton\n"
      "seconds 2\n"
      "click Canvas/CreationManagerPanel/TitleBar/CloseButton\n"
      "seconds 2\n"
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
      "expect-active ChooseCellPanel yes\n"
      "click Cell0\n"
      "seconds 8\n"
      "expect-active RatingPanel yes\n"
      "click CloseRatingButton\n"
      "seconds 1\n"
      "expect-store int CpuCell0 1\n"
      "expect-store int CpuCellId0 1\n"
      "expect-store long Balance 12364500\n"
      "expect-store long CpuCopiesMade1 247290\n"
      "days 60\n"
      "expect-store long CpuCopiesSold1 247290\n"
      "expect-store long Balance 30369250\n"
      "expect-store long Fans 42158\n"
      "expect-store int CpuPopularity1 61\n"
      "expect-store float CpuRating1 8.2\n"
      "expect-store long CpuEarned1 18546750\n"
      "expect-store int CpuCell0 0\n"  // sold out within the sixty days: the cell is free again
      "expect-active SellingsFinishedPanel yes\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
