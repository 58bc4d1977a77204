// The catalogue played through the headless driver: processors, a graphics card and a disk
// released as the studio and the offices release them, then the app opened and paged through.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// The kind's design started in the studio, its development finished at once, its batch agreed
// and placed on cell `cell` of its office, and its rating closed.
std::string Release(const std::string& kind, const std::string& reset, const std::string& finish, int cell) {
  const std::string c = std::to_string(cell);
  return "store set int " + kind + "OfficeOpened 1\n"  // a closed office starts no development
         "call Creation." + reset + "\n"
         "call Creation." + finish + "\n"
         "store set int " + kind + "CellAvailable" + c + " 1\n"
         "call Creation.FinishDeveloping " + kind + "\n"
         "seconds 2\n"
         "click AgreeCopiesButton\n"
         "seconds 1\n"
         "call OfficesController.OnCellClick " + c + "\n"
         "seconds 8\n"
         "click CloseRatingButton\n"
         "seconds 1\n";
}

const std::string kDiskPage = "Canvas/ItemListPanel/Body/DiskPage/";

TEST(CatalogueScript, ReleasedProductsOfThreeKindsArePagedThrough) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Catalogue Works", 0) + "store set int FactoriesInfoShown 1\n" +
                             Release("Cpu", "ResetProcessorCreation", "FinishProcessorCreation", 0) +
                             Release("Cpu", "ResetProcessorCreation", "FinishProcessorCreation", 1) +
                             Release("Gpu", "ResetGpuCreation", "FinishGpuCreation", 0) +
                             Release("Disk", "ResetDiskCreation", "FinishDiskCreation", 0) +
                             "expect-store int ProcessorsAmount 2\n"
                             "expect-store int GpuAmount 1\n"
                             "expect-store int DiskAmount 1\n"
                             "call AppsController.OpenTargetApp 7 1\n"
                             "seconds 2\n"
                             "expect-active ItemListPanel yes\n"
                             "expect-text CpuPageText 2/2\n"
                             "click CpuPrevButton\n"
                             "expect-text CpuPageText 1/2\n"
                             "expect-text CpuCharacteristicsTexts1 Number of cores: 1\n"
                             "click CpuPrevButton\n"
                             "expect-text CpuPageText 1/2\n"
                             "click CpuNextButton\n"
                             "expect-text CpuPageText 2/2\n"
                             "click GpuTab\n"
                             "expect-active CpuPage no\n"
                             "expect-text GpuPageText 1/1\n"
                             "expect-text GpuTexts2 Clock speed: 500MHz\n"
                             "click GpuNextButton\n"
                             "expect-text GpuPageText 1/1\n"
                             "click DiskTab\n"
                             // The news app's rows and the studio's disk counter share these names.
                             "expect-text " + kDiskPage + "DiskPictureSide/DiskPictureColumn/DiskPager/DiskPageText 1/1\n"
                             "expect-text " + kDiskPage + "DiskRowsSide/DiskRows/DiskTexts1 Disk type: HDD\n"
                             "expect-active NoDisksPanel no\n"
                             "click MotherboardTab\n"
                             "expect-active NoMotherboardPanel yes\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
