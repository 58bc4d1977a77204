/*
 * Describes the technologies of each kind of part level by level and writes them to the state
 * store. A table is a list of rows; a row names one or more technologies and gives their columns,
 * such as value, research price and cost, either as a list or as a rule computed from the level.
 * The small functions at the top are rules shared by rows or too long to write inline. Each table
 * is built on the first call of its function and then kept. WriteTable walks a table and hands
 * each column to Column or ValueColumn, which store one entry per level.
 */
#include "technology/TechnologyTables.h"

#include <charconv>
#include <cmath>

#include "platform/core/Numbers.h"
#include "store/Keys.h"
#include "store/StateStore.h"

namespace technology {

// Together with the float version below this turns figures into text. A double would fit both
// equally well and not compile, so the rules keep their fractions in float.
std::string Number(int n) { return std::to_string(n); }

std::string Number(float f) { return cw::num::FloatText(f); }

namespace {

// --- shared rules ----------------------------------------------------------------------------------

// Single-precision quotient or product of a level figure, truncated toward zero.
int Quotient(int n, float d) { return static_cast<int>(static_cast<float>(n) / d); }
// Takes the factor first, whereas Quotient takes the level first. Product(17.2f, 3) is 51.6 and
// gives 51.
int Product(float m, int n) { return static_cast<int>(m * static_cast<float>(n)); }
// The shift needs n from 0 to 30. The callers test the level before calling and stay at 7 or
// below.
int Pow2(int n) { return 1 << n; }

std::string Ordinal(int n) { return Number(n + 1); }            // "1", "2", ...
std::string Count(int n) { return "x" + Number(n + 1); }        // "x1", "x2", ...
std::string CountFrom0(int n) { return "x" + Number(n); }       // "x0", "x1", ...
std::string Percent(int n) { return Number(5 * n) + "%"; }      // "0%", "5%", ...
// The bare number, for a row that stores its percent sign as a separate unit; Percent above puts
// the sign into the text itself.
int FivePercent(int n) { return 5 * n; }
// Used from level 1 on, where it gives 65; level 10 costs 515. The price of level 0 comes from the
// row's research0, not from this rule.
int ReductionPrice(int n) { return 50 * n + 15; }
int Quarter(int n) { return 25 * n; }
// The level is ignored: fonts and designs cost the same at each step. Being a rule and not a list,
// it fits rows of different lengths.
int TenPoints(int) { return 10; }

// --- processor -----------------------------------------------------------------------------------

int BasicTactSpeed(int n) { return n <= 86 ? 1500 + 50 * n : n == 87 ? 5900 : 6000; }
// Steps of 50 up to 7700 at level 114, then steps of 100 from 7800 at level 115. The last level,
// 117, gives 8000.
int MaximumTactSpeed(int n) { return n <= 114 ? 2000 + 50 * n : 7800 + 100 * (n - 115); }
// Indexed by level without a check, so the CpuMaxRam row must not have more levels than the nine
// entries here. The row's cost is an eighth of the size: 2 for 16, 256 for 2048.
const std::vector<int> kCpuMaxRam = {16, 32, 64, 128, 256, 512, 1024, 1536, 2048};

// --- graphics card -------------------------------------------------------------------------------

int GpuClockMHz(int n) { return n <= 44 ? 500 + 50 * n : 100 * n - 1700; }
// Serves as both energy and heat of the clock row. Only the final sum is truncated: level 1 is 2 /
// 1.31 + 10 = 11.5 and gives 11, level 0 gives 10.
int GpuClockEnergy(int n) { return static_cast<int>(static_cast<float>(2 * n) / 1.31f + 10.0f); }

// --- memory --------------------------------------------------------------------------------------

int RAMMemorySizeGb(int n) { return n == 0 ? 0 : n <= 16 ? n : 2 * n - 16; }
// The two parts meet without a jump: level 66 gives 4100 and level 67 gives 4125, from where the
// steps are 25 instead of 50. The last level, 142, gives 6000.
int RAMClockMHz(int n) { return n <= 66 ? 800 + 50 * n : 2450 + 25 * n; }
// Shared by the size and clock rows. Level 10 is 10 / 7.5 = 1.33, truncated to 1, plus 2, so 3.
int RAMEnergy(int n) { return Quotient(n, 7.5f) + 2; }
// Whole-number division, so the heat rises by one every fifteen levels: 1 up to level 14, 2 from
// level 15.
int RAMHeatRelease(int n) { return n / 15 + 1; }
// Level 0 costs nothing; level 2 is 34.4 and gives 34.
int RAMReductionCost(int n) { return Product(17.2f, n); }

// --- disks ---------------------------------------------------------------------------------------

int DiskSizeCost(int n) { return n <= 5 ? Pow2(n) : 32 * n - 128; }
// Level 0 costs 2; level 5 is 9.05 + 2 and gives 11. The HDD and SSD speed rows and the cache row
// share it.
int DiskStepCost(int n) { return static_cast<int>(1.81f * static_cast<float>(n) + 2.0f); }
// Gives 2 at level 1 but would be negative at level 0, so the rows that use it set research0
// themselves.
int DiskStepPrice(int n) { return 5 * n - 3; }

// Doubles from 32gb to 512gb over levels 0 to 4, then counts whole terabytes: level 5 is 1tb,
// level 20 is 16tb.
std::string HDDMemorySize(int n) { return n <= 4 ? Number(32 * Pow2(n)) + "gb" : Number(n - 4) + "tb"; }
std::string HDDCache(int n) {
  // Level 0 has to leave first, because the next line would shift by -1.
  if (n == 0) return "0mb";
  // Doubles from 4mb at level 1 to 512mb at level 8.
  if (n <= 8) return Number(4 * Pow2(n - 1)) + "mb";
  // One gigabyte per level, from 1gb at level 9 to 50gb at level 58.
  if (n <= 58) return Number(n - 8) + "gb";
  // Two gigabytes per level: 52gb at level 59, 64gb at the last level, 65.
  return Number(2 * n - 66) + "gb";
}
std::string SSDMemorySize(int n) {
  // Doubles from 8gb to 512gb at level 6.
  if (n <= 6) return Number(8 * Pow2(n)) + "gb";
  // A single step between the doubling sizes and the terabytes, where the next line takes over at
  // level 8.
  if (n == 7) return "768gb";
  // A quarter of a terabyte per level: level 8 is 1, level 9 is 1.25 and the last level, 20, is 4.
  // Quarters are exact in float, so the rounding to two decimals below leaves them as they are.
  float tb = 1.0f + 0.25f * static_cast<float>(n - 8);
  return Number(std::round(tb * 100.0f) / 100.0f) + "tb";
}

// --- laptop --------------------------------------------------------------------------------------

int LaptopCoolingW(int n) { return 9 * n + 10; }
// From 50 at level 0 up to 2675 at level 75, the last one of the battery row.
int LaptopBatteryWh(int n) { return 35 * n + 50; }
// The steps grow from 35 to 40 after level 20: that level gives 760, level 21 gives 800. The power
// row also takes its cost and heat from this figure.
int LaptopPowerW(int n) { return n <= 20 ? 35 * n + 60 : 40 * n - 40; }
// A research price, shared by the battery and power rows: 20 points at level 1.
int LaptopPrice(int n) { return 5 * n + 15; }

}  // namespace

// One figure for each of the 22 CpuCores levels, in level order; a change in the number of levels
// has to be made in both. The list is made once and lives until the program ends, so the returned
// reference stays valid.
const std::vector<int>& CpuCoresMultipliers() {
  static const std::vector<int> v = {1, 2, 4, 6, 7, 9, 11, 12, 14, 16, 18, 21, 25, 29, 32, 36, 40, 43, 47, 50, 54, 58};
  return v;
}
// One limit per level of the MotherboardFormFactor row, in the same order: the first goes with
// MINI-ITX, the last with XL-ATX.
const std::vector<int>& FormFactorMaxMemorySlots() {
  static const std::vector<int> v = {1, 2, 3, 3};
  return v;
}
// Ordered by form factor like the list above, so a new form factor needs an entry in both.
const std::vector<int>& FormFactorMaxGpuSlots() {
  static const std::vector<int> v = {0, 1, 5, 9};
  return v;
}

// The cores' production price is not a row rule: the writer derives it from the multipliers it
// has stored (see InitializeCpu).
const Table& CpuTable() {
  // A research list is one shorter than its row's levels, because it starts at level 1: CpuRamType
  // has four levels and the prices 50, 300 and 650 for levels 1 to 3. Level 0 is covered by
  // research0. Values here are plain numbers with the unit beside them, unlike the graphics card
  // rows, which put the unit into the text.
  static const Table t{
      .costFamily = "ProductionPrice",
      .heatFamily = "Heat",
      .rows = {
          {.keys = {"CpuCores"}, .levels = 22,
           .value = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64},
           .research = [](int n) { return 22 * n - 4; }, .research0 = 0},
          {.keys = {"BasicTactSpeed"}, .levels = 89, .value = BasicTactSpeed, .unit = "mHz",
           .research = [](int n) { return n <= 39 ? 4 * n + 1 : 5 * n - 38; },
           .cost = [](int n) { return (n + 3) / 2; },
           .energy = [](int n) { return (n + 5) / 10 + 1; },
           .heat = [](int n) { return (n + 5) / 20 + 1; }},
          {.keys = {"MaximumTactSpeed"}, .levels = 118, .value = MaximumTactSpeed, .unit = "mHz",
           .research = [](int n) { return n <= 52 ? 3 * n + 2 : 4 * n - 50; },
           .cost = [](int n) { return Quotient(n + 7, 2.11f); },
           .energy = [](int n) { return (n + 20) / 13; },
           .heat = [](int n) { return (n + 35) / 26; }},
          {.keys = {"CpuRamType"}, .levels = 4, .value = {"DDR3", "DDR4", "DDR5", "DDR6"},
           .research = {50, 300, 650}, .research0 = 0, .cost = {13, 23, 40, 60}},
          {.keys = {"RamChannels"}, .levels = 4, .value = {1, 2, 4, 8},
           .research = {50, 300, 600}, .research0 = 0, .cost = {5, 10, 20, 40},
           .energy = {3, 5, 10, 20}, .heat = {5, 10, 20, 40}},
          {.keys = {"CpuMaxRam"}, .levels = 9, .value = [](int n) { return kCpuMaxRam[n]; }, .unit = "gb",
           .research = [](int n) { return 120 * n - 15; },
           .cost = [](int n) { return kCpuMaxRam[n] / 8; }},
          {.keys = {"MaxRamSpeed"}, .levels = 41, .value = [](int n) { return 2000 + 100 * n; }, .unit = "mHz",
           .research = [](int n) { return n <= 13 ? 5 * n : 10 * n - 65; }, .research0 = 0,
           .cost = [](int n) { return n + 5; }},
          {.keys = {"HeatReduction", "EnergyConsumptionReducing"}, .levels = 11, .value = FivePercent,
           .unit = "%", .research = ReductionPrice, .research0 = 0, .cost = Quarter},
          {.keys = {"ProcessorMarkingFont", "ProcessorNameFont"}, .levels = 7,
           .value = [](int n) { return n + 1; }, .research = TenPoints, .research0 = 10},
          {.keys = {"ProcessorBoxDesign"}, .levels = 4, .value = [](int n) { return n + 1; },
           .research = TenPoints, .research0 = 10},
      }};
  return t;
}

// "then": the first figure is level 0's, the rule holds from level 1.
const Table& GpuTable() {
  // Rows whose text carries a unit can give the bare number as intValue: clock level 0 is "500MHz"
  // and 500. Several rules treat level 0 apart because the formula would not suit it: GpuRTX level
  // 0 is "No" and costs 0, where 20 * n + 100 would charge 100. The clock rule moves from steps of
  // 50 to steps of 100 after level 44, from 2700 to 2800.
  static const Table t{
      .costFamily = "ProductionCost",
      .heatFamily = "Heat",
      .rows = {
          {.keys = {"GpuClock"}, .levels = 93, .value = [](int n) { return Number(GpuClockMHz(n)) + "MHz"; },
           .intValue = GpuClockMHz,
           .research = [](int n) { return n <= 30 ? 3 * n + 2 : 4 * n - 28; }, .research0 = 0,
           .cost = [](int n) { return static_cast<int>(static_cast<float>(n) / 1.3f + 5.0f); },
           .energy = GpuClockEnergy, .heat = GpuClockEnergy},
          {.keys = {"GpuMemorySize"}, .levels = 65,
           .value = [](int n) { return n == 0 ? std::string("512mb") : Number(n) + "gb"; },
           .research = [](int n) { return 6 * n + 6; }, .research0 = 6,
           .cost = [](int n) { return n == 0 ? 5 : 10 * n; },
           .energy = [](int n) { return n == 0 ? 2 : 4 * n; },
           .heat = [](int n) { return n == 0 ? 1 : 2 * n; }},
          {.keys = {"GpuResolution"}, .levels = 7, .value = {"SD", "HD", "FULL HD", "2K", "4K", "8K", "16K"},
           .research = {40, 90, 150, 220, 290, 410}, .research0 = 0, .cost = {0, 5, 10, 20, 30, 40, 50}},
          {.keys = {"GpuRTX"}, .levels = 51,
           .value = [](int n) { return n == 0 ? std::string("No") : "Lvl. " + Number(n); },
           .research = [](int n) { return 5 * n + 100; }, .research0 = 0,
           .cost = [](int n) { return n == 0 ? 0 : 20 * n + 100; },
           .energy = [](int n) { return n == 0 ? 0 : 5 * n + 50; },
           .heat = [](int n) { return n == 0 ? 0 : 5 * n + 50; }},
          {.keys = {"GpuMemoryBus"}, .levels = 33,
           .value = [](int n) { return n == 0 ? std::string("16bit") : Number(32 * n) + "bit"; },
           .intValue = Ints::FromLevel(1, [](int n) { return 32 * n; }),  // level 0 has none; readers take 16
           .research = [](int n) { return 12 * n + 5; }, .research0 = 0,
           .cost = [](int n) { return n == 0 ? 5 : 10 * n; },
           .energy = [](int n) { return n == 0 ? 2 : 4 * n; },
           .heat = [](int n) { return n == 0 ? 1 : 2 * n; }},
          {.keys = {"GpuMemoryType"}, .levels = 8,
           .value = {"DDR3", "GDDR3", "DDR4", "GDDR4", "GDDR5", "GDDR6", "GDDR7", "GDDR8"},
           .research = {50, 100, 150, 225, 325, 425, 525}, .research0 = 0,
           .cost = {0, 5, 15, 20, 35, 50, 65, 82}},
          {.keys = {"GpuHeatReduction", "GpuEnergyConsumptionReduction"}, .levels = 11, .value = Percent,
           .research = ReductionPrice, .research0 = 0, .cost = Quarter},
          {.keys = {"GpuFansNumber"}, .levels = 3, .value = {"x1", "x2", "x3"},
           .research = {100, 300}, .research0 = 0, .cost = {0, 25, 50}, .energy = {4, 14, 24}},
          {.keys = {"GpuCooling"}, .levels = 28, .value = [](int n) { return 20 + 4 * n; },
           .research = [](int n) { return 15 * n - 10; }, .research0 = 0,
           .cost = [](int n) { return 7 * n + 5; }, .energy = [](int n) { return 3 * n + 12; }},
          {.keys = {"GpuDesign", "GpuBoxDesign"}, .levels = 4, .value = Ordinal,
           .research = TenPoints, .research0 = 0},
          {.keys = {"GpuBacklight"}, .levels = 2, .value = {"No", "Yes"},
           .research = {25}, .research0 = 0},
          {.keys = {"GpuFont", "GpuBoxFont"}, .levels = 7, .value = Ordinal,
           .research = TenPoints, .research0 = 0},
      }};
  return t;
}

// Sets no cost or heat family, so the defaults of Table apply, and its rows have no energy or heat
// column. The memory clock is a list because its steps are uneven: 300 each until 5600mHz, then
// 400 to 6000mHz.
const Table& MotherboardTable() {
  static const Table t{
      .rows = {
          {.keys = {"MotherboardMemorySlots"}, .levels = 4, .value = {"x1", "x2", "x4", "x8"},
           .intValue = {1, 2, 4, 8}, .research = {500, 1500, 3000}, .research0 = 0, .cost = {3, 6, 12, 24}},
          {.keys = {"MotherboardMemoryChannels"}, .levels = 4, .value = {"x1", "x2", "x4", "x8"},
           .intValue = {1, 2, 4, 8}, .research = {500, 1500, 3000}, .research0 = 0, .cost = {2, 4, 8, 16}},
          {.keys = {"MotherboardMemoryType"}, .levels = 4, .value = {"DDR3", "DDR4", "DDR5", "DDR6"},
           .research = {500, 1500, 3000}, .research0 = 0, .cost = {0, 3, 10, 20}},
          {.keys = {"MotherboardMemoryClock"}, .levels = 14,
           .value = {"2000mHz", "2300mHz", "2600mHz", "2900mHz", "3200mHz", "3500mHz", "3800mHz", "4100mHz",
                     "4400mHz", "4700mHz", "5000mHz", "5300mHz", "5600mHz", "6000mHz"},
           .research = {50, 100, 150, 250, 300, 400, 450, 550, 600, 700, 750, 800, 900}, .research0 = 0,
           .cost = [](int n) { return 2 * n; }},
          {.keys = {"MotherboardMaxMemory"}, .levels = 7,
           .value = {"32gb", "64gb", "128gb", "256gb", "512gb", "1024gb", "2048gb"},
           .research = {250, 550, 850, 1150, 1450, 1750}, .research0 = 0, .cost = {0, 2, 4, 6, 9, 11, 15}},
          {.keys = {"MotherboardSATAPorts"}, .levels = 8, .value = Count, .intValue = [](int n) { return n + 1; },
           .research = {700, 1000, 1300, 1650, 1850, 2150, 2450}, .research0 = 0,
           .cost = [](int n) { return 2 * n; }},
          {.keys = {"MotherboardFormFactor"}, .levels = 4, .value = {"MINI-ITX", "MICRO-ATX", "ATX", "XL-ATX"},
           .research = {500, 1500, 3500}, .research0 = 0, .cost = {0, 10, 20, 300}},
          {.keys = {"MotherboardSATASpeed"}, .levels = 7,
           .value = {"1gb/s", "2gb/s", "4gb/s", "6gb/s", "8gb/s", "10gb/s", "12gb/s"},
           .research = {550, 800, 1050, 1300, 1550, 1750}, .research0 = 0, .cost = [](int n) { return n; }},
          {.keys = {"MotherboardVideoSlots"}, .levels = 10, .value = Count,
           .research = [](int n) { return 100 * n + 500; }, .research0 = 0,
           .cost = [](int n) { return 5 * n + 5; }},
          {.keys = {"MotherboardBoxDesign"}, .levels = 5, .value = Ordinal, .research = TenPoints, .research0 = 0},
          {.keys = {"MotherboardBoxFont"}, .levels = 7, .value = Ordinal, .research = TenPoints, .research0 = 0},
      }};
  return t;
}

// The size row counts single gigabytes to 16 at level 16, then pairs: 18 at level 17, 256 at level
// 136. Level 0 reads "512mb", but its whole-number size, and with it its cost, is 0. Clock
// research costs 110 at level 55 and 113 at level 56, where the steps grow from 2 to 3.
const Table& RAMTable() {
  static const Table t{
      .costFamily = "ProductionCost",
      .heatFamily = "HeatRelease",
      .rows = {
          {.keys = {"RAMMemoryType"}, .levels = 4, .value = {"DDR3", "DDR4", "DDR5", "DDR6"},
           .research = {200, 500, 1300}, .research0 = 0, .cost = {3, 10, 25, 50}},
          {.keys = {"RAMMemorySize"}, .levels = 137,
           .value = [](int n) { return n == 0 ? std::string("512mb") : Number(RAMMemorySizeGb(n)) + "gb"; },
           .intValue = RAMMemorySizeGb, .research = [](int n) { return 3 * n; }, .research0 = 0,
           .cost = RAMMemorySizeGb, .energy = RAMEnergy, .heat = RAMHeatRelease},
          {.keys = {"RAMClock"}, .levels = 143, .value = [](int n) { return Number(RAMClockMHz(n)) + "mHz"; },
           .intValue = RAMClockMHz, .research = [](int n) { return n <= 55 ? 2 * n : 3 * n - 55; }, .research0 = 0,
           .cost = [](int n) { return Quotient(n, 1.44f) + 2; }, .energy = RAMEnergy, .heat = RAMHeatRelease},
          {.keys = {"RAMHeatReduction", "RAMEnergyConsumptionReduction"}, .levels = 11, .value = Percent,
           .research = ReductionPrice, .research0 = 0, .cost = RAMReductionCost},
          {.keys = {"RAMDesign", "RAMBoxDesign"}, .levels = 5, .value = Ordinal, .research = TenPoints,
           .research0 = 0},
          {.keys = {"RAMFont", "RAMBoxFont"}, .levels = 7, .value = Ordinal, .research = TenPoints, .research0 = 0},
      }};
  return t;
}

// Power runs from 70w to 5550w at level 274. Its price and cost both change slope without a break:
// research goes from 153 at level 149 to 155 at level 150, and cost from 59 at level 58 to 60 at
// level 59, then up by 2. The rows store their values as text only, with no intValue.
const Table& PowerSupplyTable() {
  static const Table t{
      .rows = {
          {.keys = {"PowerSupplyPower"}, .levels = 275, .value = [](int n) { return Number(70 + 20 * n) + "w"; },
           .research = [](int n) { return n <= 149 ? n + 4 : 2 * n - 145; }, .research0 = 0,
           .cost = [](int n) { return n <= 58 ? n + 1 : 2 * n - 58; }},
          {.keys = {"PowerSupplySATACabels"}, .levels = 8, .value = Count,
           .research = [](int n) { return 150 * n - 100; }, .research0 = 0,
           .cost = [](int n) { return 3 * n + 3; }},
          {.keys = {"PowerSupplyPCIECabels"}, .levels = 11, .value = CountFrom0,
           .research = [](int n) { return 100 * n - 50; }, .research0 = 0, .cost = [](int n) { return 4 * n; }},
          {.keys = {"PowerSupplyMolexCabels"}, .levels = 6, .value = CountFrom0,
           .research = {100, 300, 500, 700, 900}, .research0 = 0, .cost = [](int n) { return 4 * n; }},
          {.keys = {"PowerSupplyFloppyCabels"}, .levels = 4, .value = CountFrom0,
           .research = {300, 500, 700}, .research0 = 0, .cost = [](int n) { return 5 * n; }},
          {.keys = {"PowerSupplyDetachableCabels"}, .levels = 2, .value = {"No", "Yes"},
           .research = {1000}, .research0 = 0, .cost = {0, 10}},
          {.keys = {"PowerSupplyBoxDesign"}, .levels = 5, .value = Ordinal, .research = TenPoints, .research0 = 0},
          {.keys = {"PowerSupplyBoxFont"}, .levels = 7, .value = Ordinal, .research = TenPoints, .research0 = 0},
      }};
  return t;
}

// Both disk types are there from the start: the type is never researched.
const Table& DiskTable() {
  // DiskType starts at level 1, the higher of its two levels, and has no research column. The HDD
  // and SSD size rows share one cost rule, which doubles up to 32 at level 5 and then adds 32 a
  // level: 64 at level 6, 512 at level 20.
  static const Table t{
      .rows = {
          {.keys = {"DiskType"}, .levels = 2, .value = {"HDD", "SSD"}, .level = 1},
          {.keys = {"HDDMemorySize"}, .levels = 21, .value = HDDMemorySize,
           .research = [](int n) { return 35 * n - 18; }, .research0 = 0, .cost = DiskSizeCost},
          {.keys = {"HDDSpeed"}, .levels = 66, .value = [](int n) { return Number(50 + 10 * n) + "mb/s"; },
           .research = DiskStepPrice, .research0 = 0, .cost = DiskStepCost},
          {.keys = {"HDDCache"}, .levels = 66, .value = HDDCache, .research = DiskStepPrice, .research0 = 0,
           .cost = DiskStepCost},
          {.keys = {"SSDMemorySize"}, .levels = 21, .value = SSDMemorySize,
           .research = [](int n) { return 35 * n - 18; }, .research0 = 0, .cost = DiskSizeCost},
          {.keys = {"SSDWritingSpeed"}, .levels = 66, .value = [](int n) { return Number(375 + 90 * n) + "mb/s"; },
           .research = DiskStepPrice, .research0 = 0, .cost = DiskStepCost},
          {.keys = {"SSDReadingSpeed"}, .levels = 66, .value = [](int n) { return Number(500 + 120 * n) + "mb/s"; },
           .research = DiskStepPrice, .research0 = 0, .cost = DiskStepCost},
          {.keys = {"DiskBoxDesign"}, .levels = 5, .value = Ordinal, .research = TenPoints, .research0 = 0},
          {.keys = {"DiskBoxFont"}, .levels = 7, .value = Ordinal, .research = TenPoints, .research0 = 0},
      }};
  return t;
}

// Level 0's research price is 0 in every laptop row. The backlights' level names are written by
// the settings in the player's language, so their rows have no value column here.
const Table& LaptopTable() {
  // Some columns derive from the row's own value with whole-number results. Cooling level 1 is
  // 19w: 19 / 3.3333 gives cost 5 and 19 / 2 gives energy 9. Power level 4 is 200w: cost 200 / 12
  // = 16 and heat 200 / 60 = 3. Water resistance has an energy figure from level 1 on, so nothing
  // is written for level 0.
  static const Table t{
      .costFamily = "ProductionCost",
      .heatFamily = "HeatRelease",
      .rows = {
          {.keys = {"LaptopSize"}, .levels = 5, .value = Ordinal, .research = {50, 150, 250, 350}, .research0 = 0,
           .cost = [](int n) { return 15 * n + 5; }},
          {.keys = {"LaptopScreenSize"}, .levels = 5, .value = Ordinal, .research = {50, 150, 250, 350},
           .research0 = 0, .cost = [](int n) { return 10 * n + 10; }},
          {.keys = {"LaptopAngles", "LaptopSideAngles", "LaptopThickness"}, .levels = 5, .value = Ordinal,
           .research = {50, 150, 250, 350}, .research0 = 0, .cost = [](int n) { return 15 * n; }},
          {.keys = {"LaptopDiskAmount"}, .levels = 3, .value = {"x1", "x2", "x3"}, .research = {100, 250},
           .research0 = 0, .cost = {5, 10, 15}},
          {.keys = {"LaptopCamera"}, .levels = 3, .value = {"No", "x1", "x2"}, .research = {200, 300},
           .research0 = 0, .cost = {0, 20, 30}},
          {.keys = {"LaptopCameraResolution"}, .levels = 11, .value = [](int n) { return Number(n + 5) + "MP"; },
           .research = [](int n) { return 10 * n + 35; }, .research0 = 0,
           .cost = [](int n) { return 2 * n + 10; }},
          {.keys = {"LaptopRAMAmount"}, .levels = 3, .value = {"x1", "x2", "x4"}, .intValue = {1, 2, 4},
           .research = {150, 300}, .research0 = 0, .cost = {5, 10, 20}},
          {.keys = {"LaptopScreenTechnology"}, .levels = 5, .value = {"TN", "VA", "IPS", "OLED", "AMOLED"},
           .research = {50, 150, 250, 400}, .research0 = 0, .cost = {5, 10, 20, 25, 30},
           .energy = {5, 5, 10, 5, 5}},
          {.keys = {"LaptopScreenResolution"}, .levels = 6, .value = {"SD", "HD", "Full HD", "2K", "4K", "8K"},
           .research = {100, 150, 200, 250, 300}, .research0 = 0, .cost = {3, 5, 7, 11, 19, 35},
           .energy = {2, 4, 6, 8, 12, 16}},
          {.keys = {"LaptopScreenRefreshRate"}, .levels = 8,
           .value = {"60", "90", "120", "144", "165", "240", "300", "360"},
           .research = [](int n) { return 50 * n; }, .research0 = 0, .cost = {2, 5, 10, 15, 20, 25, 30, 40},
           .energy = {2, 3, 4, 5, 6, 8, 10, 12}},
          {.keys = {"LaptopCooling"}, .levels = 81, .value = [](int n) { return Number(LaptopCoolingW(n)) + "w"; },
           .intValue = LaptopCoolingW, .research = [](int n) { return 5 * n; }, .research0 = 0,
           .cost = [](int n) { return Quotient(LaptopCoolingW(n), 3.3333f); },
           .energy = [](int n) { return LaptopCoolingW(n) / 2; }},
          {.keys = {"LaptopBattery"}, .levels = 76,
           .value = [](int n) { return Number(LaptopBatteryWh(n)) + "w\u2219h"; }, .intValue = LaptopBatteryWh,
           .research = LaptopPrice, .research0 = 0, .cost = [](int n) { return 7 * n + 10; }},
          {.keys = {"LaptopPower"}, .levels = 76, .value = [](int n) { return Number(LaptopPowerW(n)) + "w"; },
           .intValue = LaptopPowerW, .research = LaptopPrice, .research0 = 0,
           .cost = [](int n) { return LaptopPowerW(n) / 12; },
           .heat = [](int n) { return LaptopPowerW(n) / 60; }},
          {.keys = {"LaptopUSB-A"}, .levels = 4, .value = Count, .research = {100, 200, 300}, .research0 = 0,
           .cost = {3, 6, 9, 12}},
          {.keys = {"LaptopUSB-C"}, .levels = 2, .value = Count, .research = {300}, .research0 = 0, .cost = {5, 10}},
          {.keys = {"LaptopHDMI"}, .levels = 2, .value = CountFrom0, .research = {300}, .research0 = 0,
           .cost = {0, 7}},
          {.keys = {"LaptopMiniJack"}, .levels = 2, .value = CountFrom0, .research = {150}, .research0 = 0,
           .cost = {0, 3}},
          {.keys = {"LaptopWaterResistance"}, .levels = 2, .value = {"No", "Yes"}, .research = {500},
           .research0 = 0, .cost = {0, 30}, .energy = Ints::FromLevel(1, {10})},
          {.keys = {"LaptopTouchScreen"}, .levels = 2, .value = {"No", "Yes"}, .research = {500}, .research0 = 0,
           .cost = {0, 50}},
          {.keys = {"LaptopTouchID"}, .levels = 2, .value = {"No", "Yes"}, .research = {300}, .research0 = 0,
           .cost = {0, 10}},
          {.keys = {"LaptopFaceID"}, .levels = 2, .value = {"No", "Yes"}, .research = {500}, .research0 = 0,
           .cost = {0, 15}},
          {.keys = {"LaptopLogoBacklight", "LaptopKeypadBacklight", "LaptopNameBacklight",
                    "LaptopCompanyNameBacklight"},
           .levels = 3, .research = {15, 35}, .research0 = 0, .cost = {0, 1, 2}},
          {.keys = {"LaptopNameFont", "LaptopCompanyNameFont", "LaptopBoxFont"}, .levels = 7, .value = Ordinal,
           .research = TenPoints, .research0 = 0},
          {.keys = {"LaptopDesign", "LaptopBoxDesign"}, .levels = 5, .value = Ordinal, .research = TenPoints,
           .research0 = 0},
      }};
  return t;
}

// --- the writer ------------------------------------------------------------------------------------

namespace {

// Writes a technology column for levels [first, end) under keys::Tech(tech, family, n).
void Column(StateStore& store, const char* tech, const char* family, const Ints& col, int levels, int first = -1) {
  // A column the row leaves out writes nothing, so an entry already in the store under that name
  // stays as it is.
  if (col.empty()) return;
  // The caller's first level wins over the column's own start; the default of -1 means none was
  // given.
  int from = first >= 0 ? first : col.from;
  if (col.rule) {
    // The number of levels is an exclusive end: a rule starting at level 1 in a row of 33 levels
    // writes entries 1 to 32.
    for (int n = from; n < levels; ++n) store.SetInt(keys::Tech(tech, family, n), col.rule(n));
  } else {
    // A list is written at its own length and the level count is not consulted. Its length plus
    // its starting level must therefore equal the row's levels: three research prices from level 1
    // fill a row of four.
    for (size_t i = 0; i < col.list.size(); ++i) {
      int n = from + static_cast<int>(i);
      store.SetInt(keys::Tech(tech, family, n), col.list[i]);
    }
  }
}

// Stores the values as strings or as integers, depending on the row, so a reader has to ask for
// the matching type. A row without values ends up in Column with an empty list and writes nothing.
void ValueColumn(StateStore& store, const char* tech, const Values& v, int levels) {
  if (!v.text) return Column(store, tech, "Value", v.ints, levels);
  if (v.textRule) {
    for (int n = 0; n < levels; ++n) store.SetString(keys::Tech(tech, "Value", n), v.textRule(n));
  } else {
    // As in Column, the list's own length decides how many entries are written, so it has to match
    // the row's levels.
    for (size_t i = 0; i < v.texts.size(); ++i) store.SetString(keys::Tech(tech, "Value", static_cast<int>(i)), v.texts[i]);
  }
}

}  // namespace

// Sets the columns of each technology without looking at what the store holds. Running it again
// therefore puts the current level back to the row's starting level too. Technologies named in the
// same row get identical figures under their own names.
void WriteTable(StateStore& store, const Table& table) {
  for (const Row& row : table.rows) {
    for (const char* tech : row.keys) {
      store.SetInt(keys::Tech(tech, "Level"), row.level);
      ValueColumn(store, tech, row.value, row.levels);
      // One unit per technology, with no level in its key; a row whose unit is null writes none.
      if (row.unit) store.SetString(keys::Tech(tech, "Unit"), row.unit);
      Column(store, tech, "IntValue", row.intValue, row.levels);
      // Level 0 is written apart because the research column starts at level 1. With kNotWritten
      // the entry is left alone, which is different from storing a price of 0.
      if (row.research0 != kNotWritten) store.SetInt(keys::Tech(tech, "ResearchPrice", 0), row.research0);
      // The explicit 1 makes lists and rules start at level 1 whatever start the column itself
      // has. ReductionPrice thus begins with 65, not with the 15 it would give for level 0.
      Column(store, tech, "ResearchPrice", row.research, row.levels, 1);
      // The family becomes part of the key and differs between tables: ProductionPrice for
      // processors, ProductionCost for graphics cards. Changing it moves the entries to other
      // keys, so their readers must change with it.
      Column(store, tech, table.costFamily, row.cost, row.levels);
      Column(store, tech, "EnergyConsumption", row.energy, row.levels);
      // The heat family varies as well, Heat or HeatRelease, while the energy family above is the
      // same for each table.
      Column(store, tech, table.heatFamily, row.heat, row.levels);
    }
  }
}

// Stores the list under numbered keys from 0. The length is not stored and older entries are not
// removed, so after a shorter list the higher numbers of a longer one remain. An empty list writes
// nothing.
void WriteIntList(StateStore& store, const char* key, const std::vector<int>& values) {
  for (size_t i = 0; i < values.size(); ++i) store.SetInt(keys::Indexed(key, static_cast<int>(i)), values[i]);
}

}  // namespace technology
