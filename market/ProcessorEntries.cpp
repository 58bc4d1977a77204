// Rival processors and graphics cards on the timeline.
#include <algorithm>

#include "market/TimelineKeys.h"
#include "menu/Initialization.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

using timeline::Truncate;

// Builds one rival processor (type 0) or graphics card entry in the store. The level chosen for
// each key is looked up as cost, heat and energy, the sums are adjusted, and the results are
// written as fields and as the text lines the news app shows. The rating, common fields, price and
// table reads come from the shared steps in TimelineEntries.cpp.
void Initialization::InitializeNew(std::vector<int> characteristics, int type, const std::string& date, float rating,
                                   int company, const std::string& name, int newsAmount) {
  (void)rating;  // the rating follows the shared rule
  ShowProgress(newsAmount);
  float entryRating = EntryRating(newsAmount);
  const bool cpu = type == 0;
  const auto& keys = cpu ? TimelineCpuKeys : TimelineGpuKeys;
  FitLevels(characteristics, keys, keys.size());
  auto& lv = characteristics;
  const Family costFamily = cpu ? Family::ProductionPrice : Family::ProductionCost;

  int cost = 0, heat = 0, energy = 0;
  int cores = cpu ? RunInt("CpuCoresValue", "", lv[0], 1) : 1;
  for (size_t k = 0; k < keys.size(); ++k) {
    // Left out of the sums because its cost and energy are multiplied by the number of fans
    // further down.
    if (!cpu && k == 3) continue;  // the graphics card's cooling
    int c = KeyInt(keys, k, costFamily, lv[k], 0);
    int h = KeyInt(keys, k, Family::Heat, lv[k], 0);
    int e = KeyInt(keys, k, Family::EnergyConsumption, lv[k], 0);
    // These two keys hold figures for one core: with 8 cores, a cost of 12 counts as 96.
    if (cpu && (k == 1 || k == 2)) {
      c *= cores;
      h *= cores;
      e *= cores;
    }
    // More memory channels raise the cost only; heat and energy were taken before this line and
    // stay as they are.
    if (cpu && k == 6) c *= RunInt("RamChannelsValue", "", lv[4], 1);
    cost += c;
    heat += h;
    energy += e;
  }
  WriteCommon(type, date, company, name, entryRating, cost, newsAmount);

  if (cpu) {
    // Each level takes off 5 percent: at level 5, a heat of 200 becomes 150.
    heat = Truncate((1.0f - 0.05f * static_cast<float>(lv[7])) * static_cast<float>(heat));
    energy = Truncate((1.0f - 0.05f * static_cast<float>(lv[8])) * static_cast<float>(energy));
  } else {
    // A card's saving follows from its cost before cooling: 1450 / 290 gives 5, so energy is
    // multiplied by 0.75. The cap of 10 limits the saving to half.
    int r = std::clamp(Truncate(static_cast<float>(cost) / 290.0f), 0, 10);
    energy = Truncate((1.0f - 0.05f * static_cast<float>(r)) * static_cast<float>(energy));
    // Rival cards are built without a cooling level: the lookups at -1 find nothing.
    lv[3] = -1;
    int fans = lv[6] + 1;
    cost += RunInt("GpuCoolingProductionCost", "", lv[3], 0) * fans;
    energy += RunInt("GpuCoolingEnergyConsumption", "", lv[3], 0) * fans;
  }
  // Replaces the cost WriteCommon stored, which for a card did not yet include the cooling.
  PutInt("ProductionCost", newsAmount, cost);
  int price = PriceOf(cost);
  PutInt("Price", newsAmount, price);

  if (cpu) {
    PutInt("HeatRelease", newsAmount, heat);
    PutInt("CpuRAMType", newsAmount, lv[3]);
    PutInt("CpuMaxRAMSize", newsAmount, RunInt("CpuMaxRamValue", "", lv[6], 0));
    PutInt("CpuMaxRAMClock", newsAmount, RunInt("MaxRamSpeedValue", "", lv[5], 0));
  } else {
    // An earlier run may have put a processor at this index, and its heat must not stay with the
    // card.
    store->DeleteKey(keys::Entry("HeatRelease", newsAmount));
    PutInt("GpuResolution", newsAmount, lv[1]);
  }
  PutInt("EnergyConsumption", newsAmount, energy);

  auto line = [&](int j, const std::string& text) { PutLine(newsAmount, j, text); };
  line(0, CompanyNames.at(company) + " " + name);
  const std::string energyLine = EnergyLine(energy);
  if (cpu) {
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string& text = KeyLineStart(keys[k]);
      text += std::to_string(KeyInt(keys, k, Family::Value, lv[k], 0));
      if (const std::string* unit = RunTextOf(keys[k], "Unit")) text += *unit;
      line(static_cast<int>(k) + 1, text);
    }
    int coreCount = RunInt("CpuCoresValue", "", lv[0], 1);
    line(1, std::to_string(coreCount) + " " +
                CustomMath::CpuCoresUnit(RunInt("CpuCoresValue", "", lv[0], 0), store->language));
    // Memory type levels start at DDR3, so level 1 reads DDR4.
    line(4, strings.at(5) + "DDR" + std::to_string(lv[3] + 3) + ", " +
                std::to_string(RunInt("RamChannelsValue", "", lv[4], 1)) + " " + strings.at(6) +
                std::to_string(RunInt("CpuMaxRamValue", "", lv[6], 1)) + "gb " + strings.at(7) +
                std::to_string(RunInt("MaxRamSpeedValue", "", lv[5], 1)) + "mhz");
    line(5, strings.at(4) + std::to_string(heat) + "w");
    line(6, energyLine);
    line(7, std::to_string(price) + "$");
    line(8, timeline::FloatText(entryRating));
  } else {
    for (size_t k = 0; k < keys.size(); ++k) PutKeyLine(newsAmount, static_cast<int>(k) + 1, keys[k], lv[k], "0");
    line(7, "x" + std::to_string(lv[6] + 1));
    // Whole-number arithmetic: a clock of 7000 on a 128 bit bus gives 7000 * 16 / 500 = 224.
    int bandwidth = RunInt("GpuClockIntValue", "", lv[5], 100) *
                    (RunInt("GpuMemoryBusIntValue", "", lv[7], 16) / 8) / 500;
    line(9, energyLine);
    line(10, PriceLine(price));
    line(11, strings.at(8) + std::to_string(bandwidth) + "gb/s");
    line(12, timeline::FloatText(entryRating));
  }
}
