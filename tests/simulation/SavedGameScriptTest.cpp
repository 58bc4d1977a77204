// A headless script on the game scene entered from a save file: the store reads the file when the
// scene is created, the clock plays on from the saved date across a month end.
#include <fstream>
#include <sstream>

#include "platform/headless/HeadlessDriver.h"
#include "simulation/MainSceneFixture.h"
#include "store/SaveFormat.h"
#include "support/TempDir.h"

namespace {

using SavedGameScript = MainSceneFixture;

StateStore::SaveObject PreparedSave() {
  StateStore::SaveObject s;
  s.intKeys = {"day", "month", "year", "TotalDays", "CpuOfficeOpened", "Language", "AutosaveInterval",
                "SearchEmployeesAmount"};
  s.intValues = {30, 1, 2012, 29, 1, 2, 0, 10};
  s.longKeys = {"Balance", "CpuOfficeRent", "CpuEmployeesTotalSalary", "FactoryRent", "TotalSpent"};
  s.longValues = {5000, 500, 1000, 2000, 700};
  s.stringKeys = {"CompanyName"};
  s.stringValues = {"Zoë & Söhne"};
  s.floatKeys = {"SalaryMultiplier"};  // normal difficulty: far from the factories hint's threshold
  s.floatValues = {1.5f};
  return s;
}

TEST_F(SavedGameScript, PlaysOnFromTheSavedDateAcrossAMonthEnd) {
  ts.data->files["/save.txt"] = savefile::Write(PreparedSave());
  ts.prefs->SetInt("JsonCreated", 1);
  cw::RegisterGameDriverCommands();
  cw::test::TempDir dir;
  const std::string dump = dir / "after.txt";
  std::ostringstream out;
  cw::HeadlessDriver driver(*rt, out);
  std::istringstream script(
      "scene MainScene\n"
      "expect-text DateText 30.01.2012\n"
      "expect-text BalanceText 5,000$\n"
      "expect-store long Balance 5000\n"
      "expect-store string CompanyName \"Zoë & Söhne\"\n"
      "expect-active BankruptPanel no\n"
      "seconds 1\n"  // the desktop fades in first; its cover takes taps until then
      "click DailyRewardCloseButton\n"  // the day's login reward comes up over everything
      "click NormalSpeedButton\n"
      "days 1\n"
      "expect-text DateText 31.01.2012\n"
      "expect-store long Balance 5000\n"
      "# 31 January ends: rent 500 and salaries 1,000 of the processor office, factory rent 2,000\n"
      "days 1\n"
      "expect-text DateText 01.02.2012\n"
      "expect-store long Balance 1500\n"
      "expect-text BalanceText 1,500$\n"
      "expect-store long nTotalSpent 3500\n"
      "expect-store long TotalSpent 4200\n"
      "expect-store int MonthsStats 1\n"
      "expect-store long MonthBalance0 1500\n"
      "days 1\n"
      "expect-text DateText 02.02.2012\n"
      "expect-store int TotalDays 32\n"
      "expect-store int month 2\n"
      "# the save's language is German\n"
      "call FinanceControlller.RemoveMoney 999999 Cpu\n"
      "expect-text NoMoneyText \"Nicht genug Geld!\"\n"
      "dump-store " + dump + "\n");
  ASSERT_EQ(driver.Run(script), 0) << out.str();

  // The dump is the save-file text of the state the script reached.
  std::ifstream f(dump);
  std::stringstream text;
  text << f.rdbuf();
  StateStore::SaveObject after;
  std::string error;
  ASSERT_TRUE(savefile::Read(text.str(), after, error)) << error;
  EXPECT_EQ(text.str(), StateStore::instance->SaveText());
  auto longOf = [&](const std::string& key) {
    for (size_t i = 0; i < after.longKeys.size(); ++i)
      if (after.longKeys[i] == key) return after.longValues[i];
    return int64_t{-1};
  };
  EXPECT_EQ(longOf("Balance"), 1500);
  EXPECT_EQ(longOf("CpuTotalSpent"), -1);  // absent: the month's charges are booked to "n"
  EXPECT_EQ(longOf("nTotalSpent"), 3500);
  // Playing changed memory only: the file on disk is still the prepared one.
  EXPECT_EQ(ts.data->files["/save.txt"], savefile::Write(PreparedSave()));
}

}  // namespace
