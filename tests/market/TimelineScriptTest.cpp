/*
 * Checks the whole scripted market, first the rows as plain data and then complete runs over them.
 * A new game starts with NewsInitialization and spreads its rows over fixed updates, while
 * UpdateNews rebuilds all entries within one call and keeps what was drawn. The tests compare the
 * store before and after such runs, with a changed language, changed tables or rows that fail.
 * Where costs and full texts matter, the technology tables must be written before the run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "market/TimelineFixture.h"
#include "market/TimelineKeys.h"
#include "market/TimelineScript.h"
#include "support/TablesScene.h"

namespace {

// Dates read dd.mm.yyyy, so the year starts at character 6.
int Year(const timeline::ScriptRow& r) { return std::stoi(std::string(r.date).substr(6)); }

// Adds ways to run the timeline to its end and to take a snapshot of its texts.
struct TimelineRun : TimelineFixture {
  // Steps fixed-rate updates until the run reports that it has finished; returns how many it took.
  long long RunToEnd() {
    // Steps are taken from the runtime's own counter, as a frame need not hold exactly one. The
    // guard ends a stuck run after 2000 frames, so a caller that needs a finished run has to check
    // newsInited or the entry count.
    long long before = rt->time().fixedStepCount;
    for (int guard = 0; guard < 2000 && !init->newsInited; ++guard) rt->Frame(0.01f);
    return rt->time().fixedStepCount - before;
  }
  void NewGame() {
    // A rebuild leaves reset false; without this line a new game after one would keep the old
    // drawn values.
    init->reset = true;
    init->NewsInitialization();
    RunToEnd();
  }
  void WriteRealTables() {
    WriteTechnologyTables(*init);
    store->SetFloat("AverageExtraCharge", 2.0f);
  }
  // Every display line of the timeline, by entry and line number.
  std::map<std::pair<int, int>, std::string> Lines() const {
    std::map<std::pair<int, int>, std::string> lines;
    for (int i = 0; i < 607; ++i)
      for (int j = 0; j <= 13; ++j)
        if (std::string l = Line(i, j); l != "<absent>") lines[{i, j}] = l;
    return lines;
  }
};

}  // namespace

TEST(TimelineScriptData, RowsCountsAndDatesAreAsScripted) {
  auto rows = timeline::Script();
  ASSERT_EQ(rows.size(), 607u);
  std::map<int, int> perType, perYear;
  std::set<std::string> dates;
  // Stands alone without a scene, because DayNumber needs nothing but the date.
  Initialization calendar;
  int waits = 0, previous = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    ++perType[rows[r].type];
    ++perYear[Year(rows[r])];
    EXPECT_TRUE(dates.insert(rows[r].date).second) << rows[r].date;
    int day = calendar.DayNumber(rows[r].date);
    // Row 306 is the one step back in time, to 25.04.2023. The rows after it rise again from that
    // day, as previous takes the earlier date.
    if (r == 306) EXPECT_LT(day, previous);
    else EXPECT_GT(day, previous) << r;
    previous = day;
    // Adds 1 for each row after which a new game pauses until the next fixed step.
    waits += timeline::WaitsAfterRow(r);
  }
  // The counts add up to the 607 rows. Types 0 to 7 are products, 10 to 17 price bands and 20 the
  // pension age; no row has type 16.
  std::map<int, int> expected = {{0, 47}, {1, 46}, {2, 53}, {3, 49}, {4, 47}, {5, 70}, {6, 67}, {7, 64},
                                 {10, 23}, {11, 23}, {12, 23}, {13, 23}, {14, 23}, {15, 23}, {17, 22}, {20, 4}};
  EXPECT_EQ(perType, expected);
  int years[] = {27, 27, 28, 27, 27, 27, 27, 26, 27, 26, 26, 26, 26, 26, 26, 27, 26, 26, 25, 26, 26, 26, 26};
  for (int y = 2012; y <= 2034; ++y) EXPECT_EQ(perYear[y], years[y - 2012]) << y;
  // The same 203 that a new game needs in fixed steps.
  EXPECT_EQ(waits, 203);
  EXPECT_FALSE(timeline::WaitsAfterRow(606));
  EXPECT_EQ(std::string(rows[306].date), "25.04.2023");
  // The number sign and 20 stand for roster name 20, so this row is stored as Rodeon S7.
  EXPECT_EQ(std::string(rows[606].name), "#20 S7");
}

TEST(TimelineScriptData, LevelArraysRiseMakerByMaker) {
  auto rows = timeline::Script();
  // The last level seen per maker, kind and (for disks) disk type.
  std::map<std::tuple<int, int, int>, std::array<int, 21>> last;
  int diskAmounts[3] = {0, 0, 0};
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // Price bands and pension ages have no levels to compare.
    if (row.type > 7) continue;
    // A processor's levels 7 and 8 are its heat and energy reductions, which run from 0 to 10.
    if (row.type == 0) {
      EXPECT_GE(row.levels[7], 0);
      EXPECT_LE(row.levels[7], 10) << r;
      EXPECT_GE(row.levels[8], 0);
      EXPECT_LE(row.levels[8], 10) << r;
    }
    // A laptop's level 8 is its number of extra disks, 0 to 2. The three counts below add up to
    // the 64 laptops.
    if (row.type == 7) ++diskAmounts[row.levels[8]];
    // HDD and SSD levels index different tables, so each disk type rises on its own.
    auto key = std::make_tuple(row.type, row.company, row.type == 5 ? row.levels[0] : 0);
    auto it = last.find(key);
    if (it != last.end() && r != 603) {  // the 2034 H400 goes back to a slower memory clock
      // Only the first LevelCount entries of the 21 belong to the kind.
      for (size_t k = 0; k < timeline::LevelCount(row.type); ++k) {
        EXPECT_GE(row.levels[k], it->second[k]) << "row " << r << " level " << k;
      }
    }
    last[key] = row.levels;
    for (size_t k = 0; k < timeline::LevelCount(row.type); ++k) EXPECT_GE(row.levels[k], 0) << r;
  }
  EXPECT_EQ(diskAmounts[0], 12);
  EXPECT_EQ(diskAmounts[1], 34);
  EXPECT_EQ(diskAmounts[2], 18);
}

TEST_F(TimelineRun, NewGameWritesRowZeroAtOnceAndTheRestOverFixedSteps) {
  init->newsInited = true;  // left over from a rebuild at the start of the menu
  init->NewsInitialization();
  // A flag still set would make RunToEnd return before the first step.
  EXPECT_FALSE(init->newsInited);
  EXPECT_EQ(Str("TimeNewName0"), "Core");
  EXPECT_EQ(Int("TimeNewType0"), 0);
  EXPECT_EQ(Str("TimeNewDate1"), "<absent>");  // row 1 waits for the first fixed step
  EXPECT_EQ(Int("TimeNewType1"), -12345);
  // One fixed step for each waiting row of the script.
  EXPECT_EQ(RunToEnd(), 203);
  EXPECT_TRUE(init->newsInited);
  EXPECT_EQ(init->NewsAmount, 607);
  // The script's placeholder has become the roster name.
  EXPECT_EQ(Str("TimeNewName606"), "Rodeon S7");
  EXPECT_EQ(Int("TimeNewType606"), 3);
  EXPECT_EQ(Line(606, 0), "AND Rodeon S7");
  EXPECT_EQ(Str("TimeNewName16"), "HiperX-1");
  EXPECT_EQ(Int("TimeNewScriptDate606"), 8367);
  // The text sets the number of entries against the last row number, hence 607 over 606.
  EXPECT_EQ(init->InitializationStepText->text, "Market timeline: 607/606");
}

TEST_F(TimelineRun, RebuildRunsInOneGoAndKeepsTheDrawnValues) {
  NewGame();
  // The game's place in the timeline and its count of published news; a rebuild in mid-game must
  // leave both alone.
  SetInt("TimeNewId", 40);
  SetInt("MaxNew", 40);
  const int pension = Int("TimeNewValue1");
  store->SetFloat("TimeNewRaiting0", 4.5f);
  SetInt("TimeNewMin3", 1000);  // the processor band of 2012
  init->CompanyNames[22] = "Doors";
  // Cleared so that the flag can only be set by the rebuild itself. No frame runs before it is
  // checked, which shows that all rows were done in the call.
  init->newsInited = false;
  init->UpdateNews();
  EXPECT_TRUE(init->newsInited);
  EXPECT_FALSE(init->reset);
  EXPECT_EQ(store->GetFloat("TimeNewRaiting0", 0), 4.5f);
  // The display line is written anew, but from the kept rating.
  EXPECT_EQ(Line(0, 8), "4.5");
  EXPECT_EQ(Int("TimeNewValue1"), pension);
  EXPECT_EQ(Int("TimeNewMin3"), 1000);
  // The maximum is worked out again from the kept minimum: 1000 x 1.25.
  EXPECT_EQ(Int("TimeNewMax3"), 1250);
  EXPECT_EQ(Str("TimeNewName10"), "Doors");  // roster words reach the names
  EXPECT_EQ(Str("TimeNewName35"), "Doors XP");
  EXPECT_EQ(Int("TimeNewId"), 40);
  EXPECT_EQ(Int("MaxNew"), 40);
  EXPECT_EQ(init->NewsAmount, 607);
}

TEST_F(TimelineRun, RebuildInAnotherLanguageRewritesTheTextsAndKeepsTheDrawnValues) {
  WriteRealTables();
  NewGame();
  SetInt("TimeNewId", 40);
  SetInt("MaxNew", 41);
  std::map<int, float> ratings;
  std::map<int, int> pensions, bandMins, prices;
  int bands = 0, labelledRatings = 0;
  for (int i = 0; i < 607; ++i) {
    int type = Int(Entry("Type", i));
    labelledRatings += type == 6 || type == 7;  // the other kinds show the bare number
    // The default of -1 lies outside the range of ratings, so a missing one shows up as a
    // difference later.
    if (type <= 7) ratings[i] = store->GetFloat(Entry("Raiting", i), -1.0f);
    if (type <= 7) prices[i] = Int(Entry("Price", i));
    if (type == 20) pensions[i] = Int(Entry("Value", i));
    // Stores the minimum and, in the same step, counts the band if it is above 0.
    if (type >= 10 && type <= 17) bands += (bandMins[i] = Int(Entry("Min", i))) > 0;
  }
  // Without a single band the comparison of minimums would prove little.
  ASSERT_GT(bands, 0);
  // Copied now, because the rebuild overwrites these lines in place.
  const auto english = Lines();

  SwitchLanguage(2);  // German, as the settings switch it
  init->UpdateNews();

  EXPECT_TRUE(init->newsInited);
  EXPECT_EQ(init->NewsAmount, 607);
  EXPECT_EQ(Int("TimeNewId"), 40);
  EXPECT_EQ(Int("MaxNew"), 41);
  EXPECT_EQ(init->InitializationStepText->text, "Marktchronik: 607/606");
  for (auto& [i, r] : ratings) EXPECT_EQ(store->GetFloat(Entry("Raiting", i), -1.0f), r) << i;
  for (auto& [i, p] : prices) EXPECT_EQ(Int(Entry("Price", i)), p) << i;
  for (auto& [i, a] : pensions) EXPECT_EQ(Int(Entry("Value", i)), a) << i;
  for (auto& [i, m] : bandMins) {
    EXPECT_EQ(Int(Entry("Min", i)), m) << i;
    EXPECT_EQ(Int(Entry("Max", i)), timeline::Truncate(static_cast<float>(m) * 1.25f)) << i;
  }

  // The same lines in the same places, the labels now German.
  const auto german = Lines();
  // Equal size, together with each German position being found among the English ones, means that
  // the same lines exist in both.
  ASSERT_EQ(german.size(), english.size());
  int changed = 0, ratingLines = 0;
  for (auto& [at, text] : german) {
    ASSERT_TRUE(english.count(at)) << at.first << "/" << at.second;
    changed += text != english.at(at);
    // Pieces of English labels; one left in a German line means a text that was not rebuilt.
    for (const char* word : {"Price: ", "Rating: ", "Heat release", "energy consumption", "Up to ", "battery life",
                             "Not for sale", "channels up to", "Level "})
      EXPECT_EQ(text.find(word), std::string::npos) << at.first << "/" << at.second << ": " << text;
    if (text.rfind("Bewertung: ", 0) == 0) {
      ++ratingLines;
      // The number behind the new label must be the rating drawn before the switch.
      EXPECT_EQ(text, "Bewertung: " + timeline::FloatText(ratings.at(at.first))) << at.first;
    }
  }
  EXPECT_GT(changed, 1000);
  // Laptops and operating systems label their rating, so each of them must have given one such
  // line.
  EXPECT_EQ(ratingLines, labelledRatings);
  const int laptop = 599;
  ASSERT_EQ(Int(Entry("Type", laptop)), 7);
  EXPECT_EQ(Line(laptop, 4).rfind("Bis zu ", 0), 0u) << Line(laptop, 4);
  EXPECT_NE(Line(laptop, 4).find(" Stunden Akkulaufzeit"), std::string::npos) << Line(laptop, 4);
}

// A rebuild remembers what it read of the tables only while it runs: the next one sees a table that
// changed in between, and a key that is still missing gives each reader its own default.
TEST_F(TimelineRun, RebuildReadsTablesThatChangedSinceTheLastOne) {
  WriteRealTables();
  init->UpdateNews();
  ASSERT_EQ(Int("TimeNewType0"), 0);
  const int cost = Int("TimeNewProductionCost0");
  const std::string title = Line(0, 2);
  // Entry 0 uses core level 0, so its cost must rise by exactly this 100. A price remembered from
  // the first rebuild would leave it unchanged.
  store->SetInt("CpuCoresProductionPrice0", store->GetInt("CpuCoresProductionPrice0", 0) + 100);
  store->SetString("BasicTactSpeedTitle", "Base clock");
  store->DeleteKey("CpuCoresValue0");  // read with defaults 1 and 0 for the same entry
  init->UpdateNews();
  EXPECT_EQ(Int("TimeNewProductionCost0"), cost + 100);
  EXPECT_NE(Line(0, 2), title);
  EXPECT_EQ(Line(0, 2).rfind("Base clock: ", 0), 0u) << Line(0, 2);
  EXPECT_EQ(Line(0, 1).rfind("1 ", 0), 0u) << Line(0, 1);  // the count defaults to 1 core
}

TEST_F(TimelineRun, RebuildBeforeAnyGameHasNoPriceBands) {
  // Nothing has been drawn yet and a rebuild does not draw bands, so each minimum reads as 0,
  // meaning no band.
  init->UpdateNews();
  EXPECT_TRUE(init->newsInited);
  EXPECT_EQ(init->NewsAmount, 607);
  for (int i = 0; i < 607; ++i) {
    int type = Int(Entry("Type", i));
    if (type >= 10 && type <= 17) {
      EXPECT_EQ(Int(Entry("Min", i)), 0) << i;
      EXPECT_EQ(Int(Entry("Max", i)), 0) << i;
    }
  }
}

TEST_F(TimelineRun, ShorterRunLeavesNoStaleTail) {
  NewGame();
  ASSERT_EQ(init->NewsAmount, 607);
  // Hot processors and no cooling table: every laptop row fails.
  for (int n = 0; n < 4; ++n) SetInt(keys::Tech("RamChannels", "Heat", n), 1000);
  cw::Log::Capture log;
  // A second game over the first, so the store still holds 607 full entries when it starts.
  NewGame();
  // A failed row takes no entry number. The rows behind it move up, and the last one, row 606,
  // lands in entry 542.
  EXPECT_EQ(init->NewsAmount, 607 - 64);
  EXPECT_EQ(log.Count("Cooling error: "), 64);
  EXPECT_EQ(Int("TimeNewType542"), 3);  // the last memory module moved down by 64
  // Entries 543 to 606 come from the first game and must be gone, or they would pass for part of
  // the new timeline.
  for (int i = 543; i <= 606; ++i) {
    EXPECT_EQ(Int(Entry("Type", i)), -12345) << i;
    EXPECT_EQ(Int(Entry("ScriptDate", i)), -12345) << i;
    EXPECT_EQ(Line(i, 0), "<absent>") << i;
  }
}

TEST_F(TimelineRun, WholeScriptOnTheRealTablesWritesEveryEntry) {
  WriteRealTables();
  cw::Log::Capture log;
  NewGame();
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    EXPECT_EQ(line.find("error"), std::string::npos) << line;
    EXPECT_EQ(line.find("no suppliers"), std::string::npos) << line;
    // A level past its table is accepted for the motherboard's memory limit alone; for another
    // table it would mean that script and tables disagree.
    if (line.find("beyond its table") != std::string::npos) {
      EXPECT_NE(line.find("MotherboardMaxMemory"), std::string::npos) << line;
      EXPECT_EQ(line.rfind("[info]", 0), 0u) << line;  // the log file only, not the terminal
    }
  }
  // Another test in the same process may already have used up the one message, so 0 is fine too.
  EXPECT_LE(log.Count("beyond its table"), 1);  // once per process, whatever the levels
  ASSERT_EQ(init->NewsAmount, 607);
  auto rows = timeline::Script();
  int laptops = 0;
  for (int i = 0; i < 607; ++i) {
    // With no row failing, entry i is row i, which lets the entries be checked against the script
    // directly.
    EXPECT_EQ(Int(Entry("Type", i)), rows[i].type) << i;
    EXPECT_EQ(Int(Entry("ScriptDate", i)), init->DayNumber(rows[i].date)) << i;
    if (rows[i].type != 7) continue;
    ++laptops;
    // Five parts that each laptop has, plus its extra disks: level 2 gives seven.
    int parts = 5 + rows[i].levels[8];
    // A laptop is built from products already in the timeline, so each part has a lower entry
    // number than the laptop.
    for (int c = 0; c < parts; ++c) EXPECT_LT(Int(keys::Entry(i, "Component", c)), i);
    EXPECT_GT(Int(Entry("ProductionCost", i)), 0) << i;
  }
  EXPECT_EQ(laptops, 64);
  // The 2034 laptop of the telling row: its parts stay within the biggest cooling and power.
  EXPECT_EQ(Int("TimeNewType599"), 7);
  EXPECT_NE(Line(599, 3), "0w~h");
}
