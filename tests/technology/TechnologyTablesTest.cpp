/*
 * Checks the level tables that seven Initialization methods write into a StateStore as flat keys
 * such as "GpuClockValue44". The row vectors give the ends of the tables, and kWriters ties them
 * to the method that writes them, so the first test can run one method at a time on emptied maps.
 * LevelsByFamily reads the keys back to find gaps and levels past the end. The remaining tests
 * cover picked keys in the middle of the tables, the map a family is stored in, a second run over
 * a changed store, a comma locale and a missing store. They share the fixture's store and init.
 */
#include <gtest/gtest.h>

#include <locale>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "support/TablesScene.h"

namespace {

// TablesScene brings the store, the Initialization object and WriteAllTables. The two helpers
// count keys in the maps, because GetInt and GetString answer with the caller's default when a key
// is absent and so can't by themselves prove that nothing was written.
struct TechnologyTables : ::testing::Test, TablesScene {


  bool HasInt(const std::string& k) const { return store->ints.count(k) > 0; }
  bool HasString(const std::string& k) const { return store->strings.count(k) > 0; }
};


// --- characteristics: levels, first and last value, first and last research price, first and last cost

constexpr int kNone = -1000000;  // the family is absent for this characteristic

// A row needs at least two levels, because ResearchPrice1 is looked up for each of them. With
// exactly two, price1 and priceLast name the same key and must hold the same number, as in
// GpuBacklight with 25 and 25.
struct Characteristic {
  const char* tech;
  int levels;
  // The alternative held also picks the map: an int must be in ints and not in strings, a text the
  // other way round. A null pointer is still the const char* alternative and means that neither
  // map has the key.
  std::variant<int, const char*> first, last;  // Value0 and Value<levels-1>; int: stored as an integer
  // A 0 here is a price that was really written as 0, which is a different expectation from kNone.
  // BasicTactSpeed has no ResearchPrice0 at all, while CpuCores has one that holds 0.
  int price0;                                    // ResearchPrice0, kNone when not written
  int price1, priceLast;                         // ResearchPrice1 and ResearchPrice<levels-1>
  // The family's name differs between writers and comes from Writer::costFamily. kNone in both
  // fields expects no cost key at either end.
  int cost0, costLast;                           // cost family at level 0 and at the last level
};

// Values are bare integers except for CpuRamType; their units are separate keys, checked in
// kTelling. The last index is one less than the level count: BasicTactSpeed has 89 levels, so 6000
// is expected at Value88 and 402 at ResearchPrice88.
const std::vector<Characteristic> kCpu = {
    {"CpuCores", 22, 1, 64, 0, 18, 458, 21, 306},
    {"BasicTactSpeed", 89, 1500, 6000, kNone, 5, 402, 1, 45},
    {"MaximumTactSpeed", 118, 2000, 8000, kNone, 5, 418, 3, 58},
    {"CpuRamType", 4, "DDR3", "DDR6", 0, 50, 650, 13, 60},
    {"RamChannels", 4, 1, 8, 0, 50, 600, 5, 40},
    {"CpuMaxRam", 9, 16, 2048, kNone, 105, 945, 2, 256},
    {"MaxRamSpeed", 41, 2000, 6000, 0, 5, 335, 5, 45},
    {"HeatReduction", 11, 0, 50, 0, 65, 515, 0, 250},
    {"EnergyConsumptionReducing", 11, 0, 50, 0, 65, 515, 0, 250},
    {"ProcessorMarkingFont", 7, 1, 7, 10, 10, 10, kNone, kNone},
    {"ProcessorBoxDesign", 4, 1, 4, 10, 10, 10, kNone, kNone},
    {"ProcessorNameFont", 7, 1, 7, 10, 10, 10, kNone, kNone},
};

// Unlike the processor's, these values are texts with the unit inside, and even plain numbers such
// as "1" are quoted, since an unquoted 1 would be looked for in the ints map. GpuCooling is the
// exception and holds integers.
const std::vector<Characteristic> kGpu = {
    {"GpuClock", 93, "500MHz", "7500MHz", 0, 5, 340, 5, 75},
    {"GpuMemorySize", 65, "512mb", "64gb", 6, 12, 390, 5, 640},
    {"GpuResolution", 7, "SD", "16K", 0, 40, 410, 0, 50},
    {"GpuRTX", 51, "No", "Lvl. 50", 0, 105, 350, 0, 1100},
    {"GpuMemoryBus", 33, "16bit", "1024bit", 0, 17, 389, 5, 320},
    {"GpuMemoryType", 8, "DDR3", "GDDR8", 0, 50, 525, 0, 82},
    {"GpuHeatReduction", 11, "0%", "50%", 0, 65, 515, 0, 250},
    {"GpuEnergyConsumptionReduction", 11, "0%", "50%", 0, 65, 515, 0, 250},
    {"GpuFansNumber", 3, "x1", "x3", 0, 100, 300, 0, 50},
    {"GpuCooling", 28, 20, 128, 0, 5, 395, 5, 194},
    {"GpuDesign", 4, "1", "4", 0, 10, 10, kNone, kNone},
    {"GpuBacklight", 2, "No", "Yes", 0, 25, 25, kNone, kNone},
    {"GpuFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
    {"GpuBoxDesign", 4, "1", "4", 0, 10, 10, kNone, kNone},
    {"GpuBoxFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
};

const std::vector<Characteristic> kMotherboard = {
    {"MotherboardMemorySlots", 4, "x1", "x8", 0, 500, 3000, 3, 24},
    {"MotherboardMemoryChannels", 4, "x1", "x8", 0, 500, 3000, 2, 16},
    {"MotherboardMemoryType", 4, "DDR3", "DDR6", 0, 500, 3000, 0, 20},
    {"MotherboardMemoryClock", 14, "2000mHz", "6000mHz", 0, 50, 900, 0, 26},
    {"MotherboardMaxMemory", 7, "32gb", "2048gb", 0, 250, 1750, 0, 15},
    {"MotherboardSATAPorts", 8, "x1", "x8", 0, 700, 2450, 0, 14},
    {"MotherboardFormFactor", 4, "MINI-ITX", "XL-ATX", 0, 500, 3500, 0, 300},
    {"MotherboardSATASpeed", 7, "1gb/s", "12gb/s", 0, 550, 1750, 0, 6},
    {"MotherboardVideoSlots", 10, "x1", "x10", 0, 600, 1400, 5, 50},
    {"MotherboardBoxDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
    {"MotherboardBoxFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
};

const std::vector<Characteristic> kRAM = {
    {"RAMMemoryType", 4, "DDR3", "DDR6", 0, 200, 1300, 3, 50},
    {"RAMMemorySize", 137, "512mb", "256gb", 0, 3, 408, 0, 256},
    {"RAMClock", 143, "800mHz", "6000mHz", 0, 2, 371, 2, 100},
    {"RAMHeatReduction", 11, "0%", "50%", 0, 65, 515, 0, 172},
    {"RAMEnergyConsumptionReduction", 11, "0%", "50%", 0, 65, 515, 0, 172},
    {"RAMDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
    {"RAMFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
    {"RAMBoxDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
    {"RAMBoxFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
};

// The first field is the literal start of the stored keys, so its spelling, "Cabels" included, has
// to match what the writer puts down. A corrected spelling here alone would make the lookups miss.
const std::vector<Characteristic> kPowerSupply = {
    {"PowerSupplyPower", 275, "70w", "5550w", 0, 5, 403, 1, 490},
    {"PowerSupplySATACabels", 8, "x1", "x8", 0, 50, 950, 3, 24},
    {"PowerSupplyPCIECabels", 11, "x0", "x10", 0, 50, 950, 0, 40},
    {"PowerSupplyMolexCabels", 6, "x0", "x5", 0, 100, 900, 0, 20},
    {"PowerSupplyFloppyCabels", 4, "x0", "x3", 0, 300, 700, 0, 15},
    {"PowerSupplyDetachableCabels", 2, "No", "Yes", 0, 1000, 1000, 0, 10},
    {"PowerSupplyBoxDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
    {"PowerSupplyBoxFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
};

// DiskType has values but neither prices nor costs, so its numbers are all kNone. The first test
// also treats it apart by name: its starting level is 1 instead of 0, and the check for positive
// prices skips it.
const std::vector<Characteristic> kDisk = {
    {"DiskType", 2, "HDD", "SSD", kNone, kNone, kNone, kNone, kNone},
    {"HDDMemorySize", 21, "32gb", "16tb", 0, 17, 682, 1, 512},
    {"HDDSpeed", 66, "50mb/s", "700mb/s", 0, 2, 322, 2, 119},
    {"HDDCache", 66, "0mb", "64gb", 0, 2, 322, 2, 119},
    {"SSDMemorySize", 21, "8gb", "4tb", 0, 17, 682, 1, 512},
    {"SSDWritingSpeed", 66, "375mb/s", "6225mb/s", 0, 2, 322, 2, 119},
    {"SSDReadingSpeed", 66, "500mb/s", "8300mb/s", 0, 2, 322, 2, 119},
    {"DiskBoxDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
    {"DiskBoxFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
};

const std::vector<Characteristic> kLaptop = {
    {"LaptopSize", 5, "1", "5", 0, 50, 350, 5, 65},
    {"LaptopScreenSize", 5, "1", "5", 0, 50, 350, 10, 50},
    {"LaptopAngles", 5, "1", "5", 0, 50, 350, 0, 60},
    {"LaptopSideAngles", 5, "1", "5", 0, 50, 350, 0, 60},
    {"LaptopThickness", 5, "1", "5", 0, 50, 350, 0, 60},
    {"LaptopDiskAmount", 3, "x1", "x3", 0, 100, 250, 5, 15},
    {"LaptopCamera", 3, "No", "x2", 0, 200, 300, 0, 30},
    {"LaptopCameraResolution", 11, "5MP", "15MP", 0, 45, 135, 10, 30},
    {"LaptopRAMAmount", 3, "x1", "x4", 0, 150, 300, 5, 20},
    {"LaptopScreenTechnology", 5, "TN", "AMOLED", 0, 50, 400, 5, 30},
    {"LaptopScreenResolution", 6, "SD", "8K", 0, 100, 300, 3, 35},
    {"LaptopScreenRefreshRate", 8, "60", "360", 0, 50, 350, 2, 40},
    {"LaptopCooling", 81, "10w", "730w", 0, 5, 400, 3, 219},
    {"LaptopBattery", 76, "50w\u2219h", "2675w\u2219h", 0, 20, 390, 10, 535},
    {"LaptopPower", 76, "60w", "2960w", 0, 20, 390, 5, 246},
    {"LaptopUSB-A", 4, "x1", "x4", 0, 100, 300, 3, 12},
    {"LaptopUSB-C", 2, "x1", "x2", 0, 300, 300, 5, 10},
    {"LaptopHDMI", 2, "x0", "x1", 0, 300, 300, 0, 7},
    {"LaptopMiniJack", 2, "x0", "x1", 0, 150, 150, 0, 3},
    {"LaptopWaterResistance", 2, "No", "Yes", 0, 500, 500, 0, 30},
    {"LaptopTouchScreen", 2, "No", "Yes", 0, 500, 500, 0, 50},
    {"LaptopTouchID", 2, "No", "Yes", 0, 300, 300, 0, 10},
    {"LaptopFaceID", 2, "No", "Yes", 0, 500, 500, 0, 15},
    // The backlights' level names come from the settings: no value of ours.
    {"LaptopLogoBacklight", 3, nullptr, nullptr, 0, 15, 35, 0, 2},
    {"LaptopKeypadBacklight", 3, nullptr, nullptr, 0, 15, 35, 0, 2},
    {"LaptopNameBacklight", 3, nullptr, nullptr, 0, 15, 35, 0, 2},
    {"LaptopCompanyNameBacklight", 3, nullptr, nullptr, 0, 15, 35, 0, 2},
    {"LaptopNameFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
    {"LaptopCompanyNameFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
    {"LaptopBoxFont", 7, "1", "7", 0, 10, 10, kNone, kNone},
    {"LaptopDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
    {"LaptopBoxDesign", 5, "1", "5", 0, 10, 10, kNone, kNone},
};

// Joins a writing method with the rows it must produce. The method is a pointer to member, called
// on the fixture's init, and name is used just to label failures.
struct Writer {
  const char* name;
  void (Initialization::*write)();
  const std::vector<Characteristic>* rows;
  const char* costFamily;
};

// The first test walks this list, so a new table is checked from end to end only once it has an
// entry here. The processor's cost family is "ProductionPrice"; the other six use
// "ProductionCost".
const Writer kWriters[] = {
    {"InitializeCpu", &Initialization::InitializeCpu, &kCpu, "ProductionPrice"},
    {"InitializeGpu", &Initialization::InitializeGpu, &kGpu, "ProductionCost"},
    {"MotherboardsInitialization", &Initialization::MotherboardsInitialization, &kMotherboard, "ProductionCost"},
    {"RAMInitialization", &Initialization::RAMInitialization, &kRAM, "ProductionCost"},
    {"PowerSupplyInitialization", &Initialization::PowerSupplyInitialization, &kPowerSupply, "ProductionCost"},
    {"DisksInitialization", &Initialization::DisksInitialization, &kDisk, "ProductionCost"},
    {"LaptopsInitialization", &Initialization::LaptopsInitialization, &kLaptop, "ProductionCost"},
};

// Every key a writer puts down, by family, for one characteristic: "<tech><family><n>" -> n.
std::map<std::string, std::set<int>> LevelsByFamily(const StateStore& s, const std::string& tech) {
  // The pattern has to match everything after the tech name, so listing Heat before HeatRelease
  // does no harm: for "HeatRelease14" the shorter word fails at the "R" and the longer one is
  // tried.
  static const std::regex re("(Value|IntValue|ResearchPrice|ProductionCost|ProductionPrice|EnergyConsumption|"
                             "Heat|HeatRelease)([0-9]+)");
  std::map<std::string, std::set<int>> out;
  // Generic, because the two maps hold different value types. Both scans add to the same result,
  // so "Value" levels are found whichever map they are in.
  auto scan = [&](const auto& map) {
    for (const auto& [key, v] : map) {
      // With start position 0, rfind can match only at the beginning of the key, which makes this
      // a prefix test.
      if (key.rfind(tech, 0) != 0) continue;
      std::smatch m;
      // A named string, because the match results point into it and must not outlive it. For tech
      // "GpuClock", the key "GpuClockIntValue45" leaves "IntValue45" and adds 45 under "IntValue".
      // For tech "LaptopCamera", the key "LaptopCameraResolutionValue0" leaves "ResolutionValue0",
      // which doesn't match and is dropped.
      std::string rest = key.substr(tech.size());
      if (std::regex_match(rest, m, re)) out[m[1]].insert(std::stoi(m[2]));
    }
  };
  scan(s.ints);
  scan(s.strings);
  return out;
}

// Runs each writer alone and compares its keys with its rows: the starting level, both ends of the
// values, prices and costs, then the shape of the families in between.
TEST_F(TechnologyTables, EveryCharacteristicFromFirstToLastLevel) {
  for (const Writer& w : kWriters) {
    // Emptying both maps first means that a key found below was written by this writer and not
    // left over from the one before.
    store->ints.clear();
    store->strings.clear();
    (init->*w.write)();
    for (const Characteristic& c : *w.rows) {
      SCOPED_TRACE(std::string(w.name) + " " + c.tech);
      const std::string t = c.tech;
      const int last = c.levels - 1;
      EXPECT_EQ(store->GetInt(keys::Tech(t, "Level"), -1), t == "DiskType" ? 1 : 0);

      // Looks in the map that the variant calls for, then makes sure the other map lacks the key.
      // The defaults, kNone and "?", match no value in the rows, so a missing key fails as well.
      auto checkValue = [&](int n, const std::variant<int, const char*>& v) {
        if (std::holds_alternative<int>(v)) {
          EXPECT_EQ(store->GetInt(keys::Tech(t, "Value", n), kNone), std::get<int>(v)) << n;
          EXPECT_FALSE(HasString(keys::Tech(t, "Value", n)));
        } else if (std::get<const char*>(v)) {
          EXPECT_EQ(store->GetString(keys::Tech(t, "Value", n), "?"), std::get<const char*>(v)) << n;
          EXPECT_FALSE(HasInt(keys::Tech(t, "Value", n)));
        } else {
          EXPECT_FALSE(HasString(keys::Tech(t, "Value", n)) || HasInt(keys::Tech(t, "Value", n)));
        }
      };
      checkValue(0, c.first);
      checkValue(last, c.last);

      // kNone is both the default of the lookup and the row's mark for an absent key, so one
      // comparison covers a written price and one that must not exist.
      EXPECT_EQ(store->GetInt(keys::Tech(t, "ResearchPrice", 0), kNone), c.price0);
      EXPECT_EQ(store->GetInt(keys::Tech(t, "ResearchPrice", 1), kNone), c.price1);
      EXPECT_EQ(store->GetInt(keys::Tech(t, "ResearchPrice", last), kNone), c.priceLast);
      // Asks for the index equal to the level count, the first one past the end: for CpuCores,
      // with 22 levels, that is ResearchPrice22.
      EXPECT_FALSE(HasInt(keys::Tech(t, "ResearchPrice", c.levels))) << "a price past the last level";
      EXPECT_EQ(store->GetInt(keys::Tech(t, w.costFamily, 0), kNone), c.cost0);
      EXPECT_EQ(store->GetInt(keys::Tech(t, w.costFamily, last), kNone), c.costLast);

      // Every family stops at the last level, and the ones with rows have every level in between.
      for (const auto& [family, levels] : LevelsByFamily(*store, t)) {
        SCOPED_TRACE(family);
        // The set is sorted, so rbegin is the highest level. It can't be empty, because
        // LevelsByFamily creates a family only when it has a level to insert.
        EXPECT_LE(*levels.rbegin(), last);
        // Distinct levels without a gap number highest minus lowest plus one. BasicTactSpeed's
        // prices run from 1 to 88, and 88 - 1 + 1 = 88, so a family may start at 1 and still pass.
        // Families such as IntValue or Heat are left out of this check.
        if (family == "Value" || family == "ResearchPrice" || family == w.costFamily) {
          EXPECT_EQ(static_cast<int>(levels.size()), *levels.rbegin() - *levels.begin() + 1);
        }
      }
      // True for integer rows and for texts that aren't null, so the backlight rows skip the
      // count.
      if (!std::holds_alternative<const char*>(c.first) || std::get<const char*>(c.first)) {
        // Indexing gives an empty set if no value was written, and the count below then fails
        // instead of crashing. Together with the two checks above, a full count means that the
        // levels are exactly 0 to last.
        auto levels = LevelsByFamily(*store, t)["Value"];
        EXPECT_EQ(static_cast<int>(levels.size()), c.levels);
      }
      // No level from 1 on has a price of 0 or below, so every reader finds the end by its default.
      for (int n = 1; n <= last && t != "DiskType"; ++n) {
        // The default is 0, so a missing price fails here just like a price of 0.
        EXPECT_GT(store->GetInt(keys::Tech(t, "ResearchPrice", n), 0), 0) << n;
      }
    }
  }
}

// --- the rows the tables call out ---------------------------------------------------------------

struct Expected {
  // The complete key, not a tech name, so keys outside the characteristic families, such as
  // "FormFactorMaxGpuSlots0", can be listed too.
  std::string key;
  // A bare nullptr picks the nullptr_t alternative here because that is the exact match. In
  // Characteristic, which has no such alternative, it becomes a null const char* instead.
  std::variant<int, const char*, std::nullptr_t> value;  // nullptr: absent from both maps
};

// Many entries sit in pairs on both sides of a change of step or of rounding. LaptopPower rises by
// 35 up to level 20 (725, 760) and by 40 after it (800, 840). Its costs equal the watts divided by
// 12 with the fraction dropped: 760 / 12 = 63.3 gives 63, and 800 / 12 = 66.7 gives 66. Rounding
// to nearest would turn that 66 into 67.
const std::vector<Expected> kTelling = {
    // processor
    {"CpuCoresMultiplier0", 1}, {"CpuCoresMultiplier11", 21}, {"CpuCoresMultiplier21", 58},
    {"CpuCoresMultiplier22", nullptr}, {"CpuCoresProductionPrice1", 26}, {"CpuCoresProductionPrice12", 141},
    {"CpuCoresResearchPrice2", 40}, {"CpuCoresResearchPrice3", 62},
    {"BasicTactSpeedUnit", "mHz"}, {"MaximumTactSpeedUnit", "mHz"}, {"MaxRamSpeedUnit", "mHz"},
    {"CpuMaxRamUnit", "gb"}, {"HeatReductionUnit", "%"}, {"EnergyConsumptionReducingUnit", "%"},
    {"CpuCoresUnit", nullptr}, {"CpuRamTypeUnit", nullptr}, {"RamChannelsUnit", nullptr},
    {"ProcessorMarkingFontUnit", nullptr},
    {"BasicTactSpeedValue86", 5800}, {"BasicTactSpeedValue87", 5900},
    {"BasicTactSpeedResearchPrice39", 157}, {"BasicTactSpeedResearchPrice40", 162},
    {"BasicTactSpeedProductionPrice1", 2}, {"BasicTactSpeedProductionPrice2", 2},
    {"BasicTactSpeedEnergyConsumption4", 1}, {"BasicTactSpeedEnergyConsumption5", 2},
    {"BasicTactSpeedHeat14", 1}, {"BasicTactSpeedHeat15", 2},
    {"MaximumTactSpeedValue114", 7700}, {"MaximumTactSpeedValue115", 7800}, {"MaximumTactSpeedValue116", 7900},
    {"MaximumTactSpeedResearchPrice52", 158}, {"MaximumTactSpeedResearchPrice53", 162},
    {"MaximumTactSpeedProductionPrice2", 4}, {"MaximumTactSpeedProductionPrice100", 50},
    {"MaximumTactSpeedEnergyConsumption5", 1}, {"MaximumTactSpeedEnergyConsumption6", 2},
    {"MaximumTactSpeedEnergyConsumption117", 10}, {"MaximumTactSpeedHeat16", 1},
    {"MaximumTactSpeedHeat17", 2}, {"MaximumTactSpeedHeat117", 5},
    {"MaxRamSpeedResearchPrice13", 65}, {"MaxRamSpeedResearchPrice14", 75},
    {"CpuMaxRamProductionPrice7", 192}, {"CpuRamTypeValue1", "DDR4"},
    {"RamChannelsEnergyConsumption3", 20}, {"RamChannelsHeat0", 5}, {"RamChannelsHeat3", 40},
    {"ProcessorMarkingFontResearchPrice6", 10},
    // graphics card
    {"GpuClockIntValue0", 500}, {"GpuClockIntValue44", 2700}, {"GpuClockIntValue45", 2800},
    {"GpuClockIntValue92", 7500}, {"GpuClockValue44", "2700MHz"}, {"GpuClockValue45", "2800MHz"},
    {"GpuClockResearchPrice30", 92}, {"GpuClockResearchPrice31", 96},
    {"GpuClockProductionCost1", 5}, {"GpuClockProductionCost13", 15}, {"GpuClockProductionCost44", 38},
    {"GpuClockProductionCost45", 39},
    {"GpuClockEnergyConsumption0", 10}, {"GpuClockEnergyConsumption1", 11}, {"GpuClockEnergyConsumption13", 29},
    {"GpuClockEnergyConsumption45", 78}, {"GpuClockEnergyConsumption92", 150},
    {"GpuClockHeat0", 10}, {"GpuClockHeat1", 11}, {"GpuClockHeat13", 29}, {"GpuClockHeat45", 78},
    {"GpuClockHeat92", 150},
    {"GpuMemorySizeValue1", "1gb"}, {"GpuMemorySizeEnergyConsumption0", 2},
    {"GpuMemorySizeEnergyConsumption64", 256}, {"GpuMemorySizeHeat0", 1}, {"GpuMemorySizeHeat64", 128},
    {"GpuMemoryBusValue1", "32bit"}, {"GpuMemoryBusIntValue0", nullptr}, {"GpuMemoryBusIntValue1", 32},
    {"GpuMemoryBusIntValue32", 1024}, {"GpuMemoryBusEnergyConsumption0", 2}, {"GpuMemoryBusHeat32", 64},
    {"GpuRTXValue1", "Lvl. 1"}, {"GpuRTXProductionCost1", 120}, {"GpuRTXEnergyConsumption0", 0},
    {"GpuRTXHeat50", 300}, {"GpuResolutionValue2", "FULL HD"},
    {"GpuFansNumberEnergyConsumption0", 4}, {"GpuFansNumberEnergyConsumption2", 24}, {"GpuFansNumberHeat0", nullptr},
    {"GpuCoolingEnergyConsumption0", 12}, {"GpuCoolingEnergyConsumption27", 93}, {"GpuCoolingHeat0", nullptr},
    {"GpuHeatReductionValue1", "5%"},
    // motherboard
    {"MotherboardMemorySlotsIntValue0", 1}, {"MotherboardMemorySlotsIntValue3", 8},
    {"MotherboardMemoryChannelsIntValue2", 4}, {"MotherboardSATAPortsIntValue0", 1},
    {"MotherboardSATAPortsIntValue7", 8}, {"MotherboardMemoryTypeIntValue0", nullptr},
    {"MotherboardMemoryClockValue12", "5600mHz"}, {"MotherboardMemoryClockValue1", "2300mHz"},
    {"MotherboardSATASpeedValue3", "6gb/s"}, {"MotherboardSATASpeedValue4", "8gb/s"},
    {"MotherboardSATASpeedValue5", "10gb/s"}, {"MotherboardSATASpeedResearchPrice4", 1300},
    {"MotherboardSATASpeedProductionCost4", 4}, {"MotherboardVideoSlotsProductionCost0", 5},
    {"FormFactorMaxMemorySlots0", 1}, {"FormFactorMaxMemorySlots1", 2}, {"FormFactorMaxMemorySlots2", 3},
    {"FormFactorMaxMemorySlots3", 3}, {"FormFactorMaxMemorySlots4", nullptr},
    {"FormFactorMaxGpuSlots0", 0}, {"FormFactorMaxGpuSlots1", 1}, {"FormFactorMaxGpuSlots2", 5},
    {"FormFactorMaxGpuSlots3", 9}, {"FormFactorMaxGpuSlots4", nullptr},
    {"MotherboardMemorySlotsEnergyConsumption0", nullptr},
    // memory: the single-precision quotients and products
    {"RAMMemorySizeIntValue0", 0}, {"RAMMemorySizeValue16", "16gb"}, {"RAMMemorySizeValue17", "18gb"},
    {"RAMMemorySizeIntValue16", 16}, {"RAMMemorySizeIntValue17", 18}, {"RAMMemorySizeIntValue136", 256},
    {"RAMMemorySizeHeatRelease136", 10},
    {"RAMClockValue66", "4100mHz"}, {"RAMClockValue67", "4125mHz"}, {"RAMClockIntValue66", 4100},
    {"RAMClockIntValue67", 4125}, {"RAMClockIntValue142", 6000},
    {"RAMClockResearchPrice55", 110}, {"RAMClockResearchPrice56", 113},
    {"RAMClockProductionCost1", 2}, {"RAMClockProductionCost2", 3}, {"RAMClockProductionCost3", 4},
    {"RAMClockProductionCost36", 26}, {"RAMClockProductionCost72", 51},
    {"RAMClockEnergyConsumption7", 2}, {"RAMClockEnergyConsumption8", 3}, {"RAMClockEnergyConsumption142", 20},
    {"RAMClockHeatRelease14", 1}, {"RAMClockHeatRelease15", 2}, {"RAMClockHeatRelease142", 10},
    {"RAMClockHeat0", nullptr},
    {"RAMHeatReductionProductionCost1", 17}, {"RAMHeatReductionProductionCost5", 86},
    {"RAMHeatReductionProductionCost9", 154}, {"RAMEnergyConsumptionReductionProductionCost4", 68},
    {"RAMEnergyConsumptionReductionProductionCost6", 103},
    // power supply
    {"PowerSupplyPowerResearchPrice149", 153}, {"PowerSupplyPowerResearchPrice150", 155},
    {"PowerSupplyPowerProductionCost58", 59}, {"PowerSupplyPowerProductionCost59", 60},
    {"PowerSupplyPowerEnergyConsumption0", nullptr},
    // disks
    {"DiskTypeResearchPrice0", nullptr}, {"DiskTypeResearchPrice1", nullptr}, {"DiskTypeProductionCost0", nullptr},
    {"HDDMemorySizeValue4", "512gb"}, {"HDDMemorySizeValue5", "1tb"}, {"HDDMemorySizeProductionCost5", 32},
    {"HDDMemorySizeProductionCost6", 64}, {"HDDSpeedValue0", "50mb/s"},
    {"HDDCacheValue1", "4mb"}, {"HDDCacheValue8", "512mb"}, {"HDDCacheValue9", "1gb"}, {"HDDCacheValue58", "50gb"},
    {"HDDCacheValue59", "52gb"},
    {"HDDSpeedProductionCost1", 3}, {"HDDSpeedProductionCost2", 5}, {"HDDSpeedProductionCost3", 7},
    {"HDDSpeedProductionCost4", 9}, {"HDDSpeedProductionCost5", 11}, {"HDDSpeedProductionCost6", 12},
    {"SSDMemorySizeValue6", "512gb"}, {"SSDMemorySizeValue7", "768gb"}, {"SSDMemorySizeValue8", "1tb"},
    {"SSDMemorySizeValue9", "1.25tb"}, {"SSDMemorySizeValue10", "1.5tb"}, {"SSDMemorySizeValue11", "1.75tb"},
    {"SSDMemorySizeValue12", "2tb"},
    // laptop
    {"LaptopCoolingIntValue80", 730}, {"LaptopCoolingProductionCost1", 5}, {"LaptopCoolingProductionCost2", 8},
    {"LaptopCoolingProductionCost3", 11}, {"LaptopCoolingProductionCost4", 13},
    {"LaptopCoolingEnergyConsumption0", 5}, {"LaptopCoolingEnergyConsumption1", 9},
    {"LaptopCoolingEnergyConsumption2", 14}, {"LaptopCoolingEnergyConsumption80", 365},
    {"LaptopBatteryIntValue1", 85}, {"LaptopBatteryValue2", "120w\u2219h"},
    {"LaptopPowerValue1", "95w"}, {"LaptopPowerIntValue19", 725}, {"LaptopPowerIntValue20", 760},
    {"LaptopPowerIntValue21", 800}, {"LaptopPowerIntValue22", 840}, {"LaptopPowerIntValue75", 2960},
    {"LaptopPowerProductionCost1", 7}, {"LaptopPowerProductionCost2", 10}, {"LaptopPowerProductionCost19", 60},
    {"LaptopPowerProductionCost20", 63}, {"LaptopPowerProductionCost21", 66}, {"LaptopPowerProductionCost22", 70},
    {"LaptopPowerHeatRelease0", 1}, {"LaptopPowerHeatRelease1", 1}, {"LaptopPowerHeatRelease2", 2},
    {"LaptopPowerHeatRelease4", 3}, {"LaptopPowerHeatRelease19", 12}, {"LaptopPowerHeatRelease20", 12},
    {"LaptopPowerHeatRelease21", 13}, {"LaptopPowerHeatRelease22", 14}, {"LaptopPowerHeatRelease75", 49},
    {"LaptopPowerEnergyConsumption0", nullptr},
    {"LaptopRAMAmountIntValue0", 1}, {"LaptopRAMAmountIntValue2", 4},
    {"LaptopWaterResistanceEnergyConsumption0", nullptr}, {"LaptopWaterResistanceEnergyConsumption1", 10},
    {"LaptopScreenTechnologyEnergyConsumption2", 10}, {"LaptopScreenResolutionEnergyConsumption5", 16},
    {"LaptopScreenRefreshRateEnergyConsumption7", 12}, {"LaptopScreenRefreshRateValue3", "144"},
    {"LaptopScreenResolutionValue2", "Full HD"},
};

// The alternative held by an entry decides the check: integer, text, or absent from both maps. Two
// loops then cover whole runs of levels that would be tedious to list.
TEST_F(TechnologyTables, TellingRowsOfTheTables) {
  WriteAllTables();
  for (const Expected& e : kTelling) {
    SCOPED_TRACE(e.key);
    if (auto* i = std::get_if<int>(&e.value)) {
      EXPECT_EQ(store->GetInt(e.key, kNone), *i);
    } else if (auto* s = std::get_if<const char*>(&e.value)) {
      EXPECT_EQ(store->GetString(e.key, "(absent)"), *s);
    } else {
      EXPECT_FALSE(HasInt(e.key));
      EXPECT_FALSE(HasString(e.key));
    }
  }
  // Ties the processor cost to its multiplier at all 22 levels: level 0 gives 5 * 1 + 16 = 21 and
  // level 21 gives 5 * 58 + 16 = 306. Missing keys can't pass unnoticed, since two defaults of 0
  // would compare 0 with 16.
  for (int n = 0; n < 22; ++n)
    EXPECT_EQ(store->GetInt(keys::Tech("CpuCores", "ProductionPrice", n), 0),
              5 * store->GetInt(keys::Indexed("CpuCoresMultiplier", n), 0) + 16);
  // One entry for each level from 8 to 20, hence the index n - 8. The texts are spelled out
  // because their form matters: no trailing zeros, so "1.5" and not "1.50", and "2" without a
  // decimal point.
  const char* ssdTb[] = {"1", "1.25", "1.5", "1.75", "2", "2.25", "2.5", "2.75", "3", "3.25", "3.5", "3.75", "4"};
  for (int n = 8; n <= 20; ++n) EXPECT_EQ(store->GetString(keys::Tech("SSDMemorySize", "Value", n), ""), std::string(ssdTb[n - 8]) + "tb");
}

// Each family lives in one typed map; the processor values (but the memory type) and the
// graphics-card cooling values are integers, every other value is a text.
TEST_F(TechnologyTables, EachFamilyInItsOwnStoreType) {
  WriteAllTables();
  // The tables use just the integer and text maps; a value that slips into another typed map would
  // be caught here.
  EXPECT_TRUE(store->floats.empty());
  EXPECT_TRUE(store->longs.empty());
  EXPECT_TRUE(store->bools.empty());
  EXPECT_TRUE(store->Colors.empty());
  EXPECT_TRUE(store->Vectors.empty());
  // Must agree with the rows whose first and last are integers: the processor's without
  // CpuRamType, plus GpuCooling. A characteristic that changes its type has to be changed in both
  // places.
  const std::set<std::string> intValued = {"CpuCores", "BasicTactSpeed", "MaximumTactSpeed", "RamChannels",
                                           "CpuMaxRam", "MaxRamSpeed", "HeatReduction", "EnergyConsumptionReducing",
                                           "ProcessorMarkingFont", "ProcessorBoxDesign", "ProcessorNameFont",
                                           "GpuCooling"};
  // This also matches the IntValue family: "GpuClockIntValue0" gives the group "GpuClockInt". The
  // checks below therefore rule out groups ending in "Int", which are integers stored beside a
  // text value.
  const std::regex value("(.*)Value[0-9]+");
  const std::regex unit(".*Unit");
  for (const auto& [key, v] : store->strings) {
    std::smatch m;
    bool isValue = std::regex_match(key, m, value) && !m[1].str().ends_with("Int");
    // A text key must be either the value of a characteristic outside the integer set or a unit.
    // The group is read only when isValue is true, so a failed match is never consulted.
    EXPECT_TRUE((isValue && !intValued.count(m[1])) || std::regex_match(key, unit)) << key;
    EXPECT_FALSE(store->ints.count(key)) << key;
  }
  for (const auto& [key, v] : store->ints) {
    std::smatch m;
    // Applies to plain values alone; prices, costs, levels and the other integer families pass
    // through without a check on their name.
    if (std::regex_match(key, m, value) && !m[1].str().ends_with("Int")) {
      EXPECT_TRUE(intValued.count(m[1])) << key;
    }
    EXPECT_FALSE(std::regex_match(key, unit)) << key;
  }
}

TEST_F(TechnologyTables, SecondRunRewritesEverythingAndResetsTheLevels) {
  // Three entries the tables don't own, set before the first run. "GpuClockTitle" begins like a
  // table key on purpose, so a writer that cleared keys by prefix would be noticed.
  store->SetInt("Balance", 123);
  store->SetString("CompanyName", "Acme");
  store->SetString("GpuClockTitle", "Clock");
  WriteAllTables();
  // Full copies taken after the first run, to be compared with the whole maps after the second.
  const auto ints = store->ints;
  const auto strings = store->strings;

  // A game in progress: research has raised every level and a design has changed nothing else.
  int levels = 0;
  // The new levels are gathered first and stored in a second loop, so the map isn't written to
  // while it is being walked.
  std::vector<std::pair<std::string, int>> raised;
  // The size test comes first because size() - 5 is unsigned and would wrap around for a shorter
  // key. Adding 3 moves every level off its starting value, so DiskTypeLevel goes from 1 to 4.
  for (auto& [key, v] : store->ints)
    if (key.size() > 5 && key.compare(key.size() - 5, 5, "Level") == 0) raised.emplace_back(key, v + 3);
  for (auto& [key, v] : raised) store->SetInt(key, v);
  levels = static_cast<int>(raised.size());
  // One level key per row, in the order of kWriters, 96 in all. Adding a characteristic means
  // changing its term here, and so does any new integer key that ends in "Level".
  EXPECT_EQ(levels, 12 + 15 + 11 + 9 + 8 + 9 + 32);
  EXPECT_EQ(store->GetInt("DiskTypeLevel", 0), 4);

  WriteAllTables();
  // Comparing whole maps shows more than the reset levels: the second run neither added a key, nor
  // lost one, nor changed a number.
  EXPECT_EQ(store->ints, ints);
  EXPECT_EQ(store->strings, strings);
  EXPECT_EQ(store->GetInt("DiskTypeLevel", 0), 1);
  EXPECT_EQ(store->GetInt("Balance", 0), 123);
  EXPECT_EQ(store->GetString("GpuClockTitle", ""), "Clock");
}

// The texts go into the save file, so a comma locale must not change them.
TEST_F(TechnologyTables, DecimalTextsIgnoreTheLocale) {
  // A facet that differs from the classic one in its decimal point alone.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The new locale owns the facet and deletes it, so there is no delete here. global() returns the
  // locale it replaces, which is kept for putting back.
  std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  init->DisksInitialization();
  // The global locale belongs to the whole process, so it is restored before the checks and
  // doesn't reach later tests.
  std::locale::global(before);
  // Both levels have a fractional size; a whole one such as "2tb" would read the same under either
  // locale.
  EXPECT_EQ(store->GetString("SSDMemorySizeValue9", ""), "1.25tb");
  EXPECT_EQ(store->GetString("SSDMemorySizeValue19", ""), "3.75tb");
}

// Takes away both ways to a store, then gives back just StateStore::instance. The writer must log
// and write nothing in the first case, and use the instance in the second even though its own
// store pointer is still null.
TEST_F(TechnologyTables, WritesToTheSceneStoreWithoutAReference) {
  init->store = nullptr;
  StateStore::instance = nullptr;
  {
    // Lives in its own block, so capturing ends before the second half of the test.
    cw::Log::Capture log;
    init->InitializeGpu();  // no store anywhere: nothing written, and said so
    EXPECT_TRUE(log.Contains("InitializeGpu"));
  }
  // Read through the fixture's own store pointer, which still refers to the scene's store although
  // the writer could no longer reach it.
  EXPECT_TRUE(store->ints.empty());
  StateStore::instance = store;
  init->InitializeGpu();
  // Cleared again before the check, so the test leaves no global pointer to the scene's store
  // behind; the last lookup goes through the fixture's pointer.
  StateStore::instance = nullptr;
  EXPECT_EQ(store->GetString("GpuClockValue92", ""), "7500MHz");
}

}  // namespace
