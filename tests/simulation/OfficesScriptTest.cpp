// A new game played through the headless driver: an office opened and upgraded, a hire and a
// dismissal, a second selling cell bought, then a month of work.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// The closing balance proves that each purchase was charged once: 3,000,000,000 - 50,000,000 for
// the graphics office - 375,000 for the upgrade - 50,000,000 for the cell = 2,899,625,000. It is
// the same after 30 days, so a charge or an income within them would fail the test. The last two
// purchases make up CpuTotalSpent, 50,375,000.
TEST(OfficesScript, OpenUpgradeHireDismissBuyACellAndWorkAMonth) {
  cw::test::TempDir dir;
  // The commands run in order and build on each other. SelectOffice is sent twice because the
  // second call ends the camera flight begun by the first. UpgradeOffice raises the processor
  // office although graphics is selected, as the upgrade screen keeps its own choice. The month is
  // split into 1 and 29 days so that the hint can be closed in between.
  const std::string script = cw::test::NewGameScript("Office Works", 0) + cw::test::QuietEventsScript() +
      "expect-text DateText 01.01.2012\n"
      "# the first start hires one person per office and draws the candidates\n"
      "expect-store int SearchEmployeesAmount 10\n"
      "expect-store int CpuEmployeesAmount 1\n"
      "expect-store int GpuEmployeesAmount 1\n"
      "expect-store int UpdateListPrice 100000\n"
      "store set long Balance 3000000000\n"
      "store set int year 2013\n"
      "# open the graphics office: 50,000,000 in 2013, multiplier 2\n"
      "call OfficesController.SelectOffice 1\n"
      "call OfficesController.SelectOffice 1\n"
      "call OfficesController.UnlockOfficeClick\n"
      "expect-store int GpuOfficeOpened 1\n"
      "expect-store int GpuOfficeUpgradeMultiplier 2\n"
      "expect-store int OfficesUnlocked 1\n"
      "expect-store long GpuTotalSpent 50000000\n"
      "# the processor office to level 2: 1.5 × 250,000, two desks\n"
      "call OfficesController.UpgradeOffice\n"
      "expect-store int CpuOfficeLevel 2\n"
      "expect-store int CpuOfficeCapacity 2\n"
      "expect-store long CpuOfficeRent 75000\n"
      "# hire the first candidate into processors, then dismiss the first-start employee\n"
      "call Employees.OpenEmployeeList 0\n"
      "call Employees.ApproveEmployee\n"
      "expect-store int CpuEmployeesAmount 2\n"
      "expect-store int EmployeeApproved0 1\n"
      "expect-store int EmployeesAmount 1\n"
      "call Employees.OpenEmployeeList 1\n"
      "call Employees.RemoveEmployee\n"
      "expect-store int CpuEmployeesAmount 1\n"
      "expect-store int EmployeesAmount 0\n"
      "# the second selling cell of processors\n"
      "call OfficesController.SelectOffice 0\n"
      "call OfficesController.SelectOffice 0\n"
      "call OfficesController.OnCellClick 1\n"
      "call OfficesController.Agree\n"
      "expect-store int CpuCellAvailable1 1\n"
      "expect-store long Balance 2899625000\n"
      "call TimeController.TimeScaleButton 2\n"
      "# the first day with money spent and this much in the bank brings the factories hint\n"
      "days 1\n"
      "call TrainingSceneController.CloseFactoriesTraining\n"
      "days 29\n"
      "expect-store int TotalDays 30\n"
      "expect-store long Balance 2899625000\n"
      "expect-store long CpuTotalSpent 50375000\n";
  std::string out;
  // A failed expectation in the script shows up here only as a nonzero result, so the driver's
  // output is printed with it.
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
