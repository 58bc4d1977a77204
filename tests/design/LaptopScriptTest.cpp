// A laptop designed through the headless driver as a player would: the laptop office and the
// player's own memory, graphics card, disk and system are there, a month of news brings a rival's
// processor; the laptop is configured in the studio from that processor and the own memory,
// started, developed, produced, placed and sold.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "store/StateStore.h"
#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// The player's own product n of a kind, as its development start writes its record.
std::string Own(const std::string& kind, const std::string& fields) {
  return "store set int " + kind + "OfficeOpened 1\n"
         "store set int " + kind + "Amount 1\n"
         "store set string " + kind + "Name1 \"Own " + kind + "\"\n" + fields;
}

// The studio installed, opened from the desktop and its laptop wizard started.
std::string OpenLaptopWizard() {
  return "call AppsController.Download 1\n"
         "seconds 3\n"
         "click AppBgIcons1\n"
         "seconds 2\n"
         "click LaptopCreationButton\n"
         "seconds 1\n";
}

TEST(LaptopScript, ALaptopFromARivalProcessorAndOwnMemoryIsDesignedStartedReleasedAndSold) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Laptop Works", 0) +
      "store set int FactoriesInfoShown 1\n"
      "store set int LaptopOfficeOpened 1\n" +
      Own("RAM", "store set int RAMProductionCost1 20\nstore set int RAMType1 0\nstore set int RAMSize1 4\n"
                 "store set int RAMClock1 1333\nstore set int RAMEnergyConsumption1 3\nstore set int RAMHeatRelease1 2\n") +
      Own("Gpu", "store set int GpuProductionCost1 60\nstore set int GpuEnergyConsumption1 30\nstore set int GpuResolution1 2\n") +
      Own("Disk", "store set int DiskProductionCost1 25\nstore set int DiskType1 0\n") +
      Own("OS", "store set int OSPoints1 200\n") +
      "call TimeController.TimeScaleButton 2\n"
      "days 30\n"  // the news has published the first rival processor by now
      "expect-store int CpuCompanyComponents0 1\n"
      "call TimeController.TimeScaleButton 0\n" +
      OpenLaptopWizard() +
      "expect-text LaptopPageText 1/10\n"
      "type LaptopNameInput \"Aero Book\"\n"
      "click LaptopApplyNameButton\n"
      "click LaptopPageNextButton\n"
      "seconds 1\n"
      "click LaptopUpButtons0\n"  // nothing researched: the size stays
      "expect-text LaptopPageText 2/10\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "expect-text LaptopPageText 8/10\n"
      "expect-active PreviewTransform no\n"
      "# the processor is the rival's, the memory the player's own\n"
      "expect-text LaptopComponentCompanyTexts0 Infel\n"
      "click LaptopComponentSectionButtons1\n"
      "expect-text LaptopComponentCompanyTexts2 \"Laptop Works\"\n"
      "expect-text LaptopComponentTexts2 \"Own RAM\"\n"
      "expect-text LaptopComponentPrices2 20$\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "click LaptopPageNextButton\nseconds 1\n"
      "expect-text IncompatabilitiesText \"\"\n"
      "click LaptopStartDevelopmentButton\n"
      "seconds 2\n"
      "expect-active LaptopCreationCanvas no\n"
      "expect-store int LaptopAmount 1\n"
      "expect-store string LaptopName1 \"Aero Book\"\n"
      "expect-store int Laptop1ComponentCompany0 0\n"
      "expect-store int Laptop1Component0 0\n"
      "expect-store int Laptop1ComponentCompany2 -1\n"
      "expect-store int Laptop1Component2 0\n"
      "click Canvas/CreationManagerPanel/TitleBar/CloseButton\n"
      "seconds 2\n"
      "# the office's staff would develop it; the points are taken as done\n"
      "call Creation.FinishDeveloping Laptop\n"
      "seconds 1\n"
      "expect-active CopiesProducingPanel yes\n"
      "click AgreeCopiesButton\n"
      "seconds 1\n"
      + cw::test::PlaceOnFirstCellScript("Laptop") +
      "call TimeController.TimeScaleButton 2\n";
  cw::test::StoreAfterDays run(dir, script, 30, 7);
  ASSERT_TRUE(run.ok());
  StateStore& s = run.after.store;
  EXPECT_GT(s.GetLong("LaptopCopiesMade1", 0), 0);
  EXPECT_GT(s.GetLong("LaptopCopiesSold1", 0), 0);
  EXPECT_GT(s.GetLong("LaptopEarned1", 0), 0);
  EXPECT_GT(s.GetInt("LaptopRealProductionCost1", 0), 0);
}

// The lid's product name is dragged up the back cover with the pointer: the studio keeps where it
// was let go through a change of view, and the template saves it there; the company name stays.
TEST(LaptopScript, TheLidsNameIsDraggedAndKeptWhereItWasLetGo) {
  cw::test::TempDir dir;
  const std::string before = dir / "before.json", after = dir / "after.json";
  const std::string script = cw::test::NewGameScript("Lid Works", 0) +
      "click DailyRewardCloseButton\n"
      "store set int LaptopOfficeOpened 1\n" +
      OpenLaptopWizard() +
      "type LaptopNameInput \"Aero Book\"\n"
      "click LaptopApplyNameButton\n"
      "click LaptopPageNextButton\n"
      "seconds 1\n"
      "click PreviewModeButtons3\n"
      "seconds 1\n"
      "call Creation.SaveDesignTemplate 7\n"
      "dump-store " + before + "\n"
      "drag LaptopNameHandle 0 -40\n"
      "click PreviewModeButtons0\n"
      "click PreviewModeButtons3\n"
      "seconds 1\n"
      "call Creation.SaveDesignTemplate 7\n"
      "dump-store " + after + "\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out), 0) << out;
  auto position = [&](const std::string& file, const std::string& key) {
    std::ifstream in(file);
    const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    const auto& keys = save.at("floatKeys");
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return save.at("floatValues")[i].get<float>();
    ADD_FAILURE() << key << " is not saved in " << file;
    return 0.0f;
  };
  EXPECT_GT(position(after, "LaptopDesignTemplateNamePosition"), position(before, "LaptopDesignTemplateNamePosition") + 40);
  EXPECT_EQ(position(after, "LaptopDesignTemplateCompanyNamePosition"), position(before, "LaptopDesignTemplateCompanyNamePosition"));
}

}  // namespace
