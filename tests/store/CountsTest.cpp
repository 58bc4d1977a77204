// Counts that size loops and lists, fed absurd values by a hand-edited save.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "records/HistoryController.h"
#include "store/Counts.h"
#include "store/SaveFormat.h"
#include "store/StoreFixture.h"

using namespace cw;
using cw::test::StoreFixture;

namespace {

// Each count of the table loaded from a save at an absurd value comes back within what the game
// can hold; a key that only looks like a count keeps its number.
TEST_F(StoreFixture, EveryCountLoadedFromASaveIsHeldToWhatTheGameCanHold) {
  struct Case {
    const char* key;
    int stored;
    int held;
  };
  const Case cases[] = {
      {"HistorySaves", 200000000, counts::kHistoryRecords},  {"ProcessorsAmount", 2147483647, counts::kProducts},
      {"GpuAmount", -5, 0},                                   {"OSAmount", 1 << 30, counts::kProducts},
      {"LaptopAmount", 10001, counts::kProducts},            {"CpuEmployeesAmount", 1000000000, counts::kEmployees},
      {"LaptopEmployeesAmount", -2147483647 - 1, 0},          {"DiskOfficeCapacity", 500000, counts::kEmployees},
      {"SearchEmployeesAmount", 99999, counts::kCandidates}, {"CompaniesAmount", 2000000000, counts::kRivals},
      {"GpuCompaniesAmount", 1 << 30, counts::kRivals},      {"MonthsStats", 400000000, counts::kMonthRing},
      {"YearsStats", -1, 0},                                  {"RAMAmount", 42, 42},
      {"LaptopRAMAmount", 2000000000, 2000000000},
      // The calendar and the laptop template's levels, which the day routine and the studio add to.
      {"day", 2147483647, 31},                                {"month", -2147483647 - 1, 1},
      {"year", 2147483647, counts::kLastYear},               {"TotalDays", 2147483647, counts::kTotalDays},
      {"LaptopDesignTemplate5", -2147483647 - 1, 0},          {"LaptopDesignTemplate31", 2147483647, counts::kTemplateLevel},
      {"LaptopDesignTemplate9", 4, 4},
  };
  StateStore::SaveObject record;
  for (const Case& c : cases) {
    record.intKeys.push_back(c.key);
    record.intValues.push_back(c.stored);
  }
  ts.data->files["/save.txt"] = savefile::Write(record);
  Log::Capture log;
  StateStore* s = MakeStore();
  for (const Case& c : cases) EXPECT_EQ(s->GetInt(c.key, -1), c.held) << c.key;
  EXPECT_TRUE(log.Contains("The saved count HistorySaves = 200000000 is outside what the game can hold"));
  EXPECT_EQ(log.Count("The saved count"), 19);
}

// The history's list of a save claiming two hundred million finished games: the list holds what
// the game keeps, and the next finished game takes the last place instead of a new one.
TEST_F(StoreFixture, TheHistoryOfAnAbsurdCountListsWhatTheGameKeeps) {
  StateStore* s = MakeStore();
  s->SetInt("HistorySaves", 200000000);  // as the console's own setter could once leave it
  auto* object = rt->scene()->CreateObject("History", nullptr, false);
  auto* h = object->AddComponent<HistoryController>();
  h->store = s;
  h->SavesDropdown = rt->scene()->CreateObject("SavesDropdown", object)->AddComponent<ui::Dropdown>();
  object->SetActive(true);
  h->OpenHistory();
  EXPECT_EQ(h->SavesDropdown->options.size(), static_cast<size_t>(counts::kHistoryRecords));
  s->SetString("CompanyName", "Newest");
  h->SaveToHistory();
  EXPECT_EQ(s->GetInt("HistorySaves", 0), counts::kHistoryRecords);
  EXPECT_EQ(s->GetString(keys::IndexedField("Save", counts::kHistoryRecords - 1, "Name"), ""), "Newest");
}

}  // namespace
