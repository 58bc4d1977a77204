// Rival motherboards, power supplies, disks, operating systems and memory modules on the timeline.
#include <algorithm>

#include "market/TimelineKeys.h"
#include "menu/Initialization.h"
#include "platform/core/Log.h"
#include "store/LanguageController.h"


// Pads the list with zeros up to count, then passes each level that has a key through TableLevel.
// A longer list keeps its extra levels untouched. Afterwards the caller can index the levels by
// key without a range check.
void Initialization::FitLevels(std::vector<int>& levels, const std::vector<std::string>& keys, size_t count) const {
  if (levels.size() < count) levels.resize(count, 0);
  for (size_t k = 0; k < keys.size() && k < levels.size(); ++k) levels[k] = TableLevel(keys[k], levels[k]);
}

// Outside a run the language controller is asked on each call. Within a run the first call fills
// runCopy and later calls return it without looking at key, so a cache slot must belong to one
// label only.
std::string Initialization::CapLabel(const char* key, std::optional<std::string>& runCopy) const {
  if (!newsRunning) return LanguageController::GetCapString(key);
  if (!runCopy) runCopy = LanguageController::GetCapString(key);
  return *runCopy;
}

std::string Initialization::PriceLine(int price) const {
  return CapLabel("price", runPriceLabel) + ": " + std::to_string(price) + "$";
}

std::string Initialization::EnergyLine(int energy) const {
  return CapLabel("max_energy_consumption", runEnergyLabel) + ": " + std::to_string(energy) + "w";
}

namespace {

// The builders of this file share everything but the cost rule: the entry, the key lines, the price
// line and the rating line close it.
template <class Put>
struct Lines {
  Put put;  // writes display line j
  // Callers that write a line by other means, such as PutKeyLine, must advance this themselves, or
  // the next Add writes over that line.
  int next = 0;
  void Add(const std::string& text) { put(next++, text); }
  void Set(int j, const std::string& text) { put(j, text); }
};
template <class Put>
Lines(Put) -> Lines<Put>;

}  // namespace

// The component entries whose cost is a sum over their key list: entry, price, key lines, price and
// rating lines.
void Initialization::WriteKeyedEntry(int type, const std::string& date, int companyId, const std::string& name,
                    float rating, int cost, const std::vector<std::string>& keys, const std::vector<int>& levels,
                    int newsAmount) {
  WriteCommon(type, date, companyId, name, rating, cost, newsAmount);
  int price = PriceOf(cost);
  PutInt("Price", newsAmount, price);
  Lines out{[this, newsAmount](int j, const std::string& text) { PutLine(newsAmount, j, text); }};
  out.Add(CompanyNames.at(companyId) + " " + name);
  for (size_t k = 0; k < keys.size(); ++k) PutKeyLine(newsAmount, out.next++, keys[k], levels[k], "");
  out.Add(PriceLine(price));
  out.Add(timeline::FloatText(rating));
}

void Initialization::InitializeMotherboardNew(std::vector<int> characteristic, const std::string& date, int companyId,
                                              const std::string& name, int newsAmount) {
  ShowProgress(newsAmount);
  float rating = EntryRating(newsAmount);
  FitLevels(characteristic, TimelineMotherboardKeys, TimelineMotherboardKeys.size());
  const auto& lv = characteristic;
  int cost = 0;
  for (size_t k = 0; k < TimelineMotherboardKeys.size(); ++k) {
    int c = KeyInt(TimelineMotherboardKeys, k, Family::ProductionCost, lv[k], 0);
    // This key is priced per slot, and the slot count is looked up from level 0: a cost of 5 with
    // 4 slots adds 20.
    if (k == 2) c *= RunInt("MotherboardMemorySlots", "IntValue", lv[0], 0);
    if (k == 3) c *= RunInt("MotherboardMemoryChannels", "IntValue", lv[1], 0);
    // Level 5 counts from zero, so the + 1 makes level 0 one unit and level 3 four.
    if (k == 7) c *= lv[5] + 1;
    cost += c;
  }
  WriteKeyedEntry(2, date, companyId, name, rating, cost, TimelineMotherboardKeys, lv, newsAmount);
}

void Initialization::InitializePowerSupplyNew(const std::string& date, int companyId, const std::string& name,
                                              std::vector<int> characteristics, int newsAmount) {
  ShowProgress(newsAmount);
  float rating = EntryRating(newsAmount);
  FitLevels(characteristics, TimelinePowerSupplyKeys, TimelinePowerSupplyKeys.size());
  int cost = 0;
  for (size_t k = 0; k < TimelinePowerSupplyKeys.size(); ++k)
    cost += KeyInt(TimelinePowerSupplyKeys, k, Family::ProductionCost, characteristics[k], 0);
  WriteKeyedEntry(4, date, companyId, name, rating, cost, TimelinePowerSupplyKeys, characteristics, newsAmount);
}

void Initialization::InitializeDiskNew(const std::string& date, int companyId, const std::string& name,
                                       std::vector<int> characteristics, int newsAmount) {
  ShowProgress(newsAmount);
  float rating = EntryRating(newsAmount);
  // Element 0 picks the key list below, and FitLevels cannot pad the list before the keys are
  // known. An empty list therefore gets a zero here, which selects the HDD keys.
  if (characteristics.empty()) characteristics.push_back(0);
  const auto& keys = characteristics[0] == 0 ? TimelineHDDKeys : TimelineSSDKeys;
  FitLevels(characteristics, keys, keys.size());
  int cost = 0;
  for (size_t k = 0; k < keys.size(); ++k) cost += KeyInt(keys, k, Family::ProductionCost, characteristics[k], 0);
  WriteKeyedEntry(5, date, companyId, name, rating, cost, keys, characteristics, newsAmount);
}

void Initialization::InitializeRamNew(int companyId, const std::string& name, const std::string& date,
                                      std::vector<int> characteristics, int newsAmount) {
  ShowProgress(newsAmount);
  float rating = EntryRating(newsAmount);
  FitLevels(characteristics, TimelineRAMKeys, TimelineRAMKeys.size());
  const auto& lv = characteristics;
  int cost = 0, heat = 0, energy = 0;
  for (size_t k = 0; k < TimelineRAMKeys.size(); ++k) {
    cost += KeyInt(TimelineRAMKeys, k, Family::ProductionCost, lv[k], 0);
    heat += KeyInt(TimelineRAMKeys, k, Family::HeatRelease, lv[k], 0);
    energy += KeyInt(TimelineRAMKeys, k, Family::EnergyConsumption, lv[k], 0);
  }
  // One reduction step per 70 of cost, at most 10. A cost of 350 gives r = 5 and keep = 75, so a
  // heat of 200 drops to 150.
  int r = std::clamp(timeline::Truncate(static_cast<float>(cost) / 70.0f), 0, 10);
  // r comes from the cost before this surcharge, so the surcharge cannot raise its own step. The
  // stored cost and the price both include it.
  cost += RunInt("RAMHeatReductionProductionCost", "", r, 0);
  float keep = static_cast<float>(100 - 5 * r);
  heat = timeline::Truncate(static_cast<float>(heat) / 100.0f * keep);
  energy = timeline::Truncate(static_cast<float>(energy) / 100.0f * keep);
  WriteCommon(3, date, companyId, name, rating, cost, newsAmount);
  int price = PriceOf(cost);
  PutInt("Price", newsAmount, price);
  PutInt("HeatRelease", newsAmount, heat);
  PutInt("EnergyConsumption", newsAmount, energy);
  // Size and clock are stored as table values and the type as a bare level; InitializeLaptopNew
  // compares all three with the processor's limits.
  PutInt("RAMSize", newsAmount, RunInt("RAMMemorySize", "IntValue", lv[1], 0));
  PutInt("RAMType", newsAmount, lv[0]);
  PutInt("RAMClock", newsAmount, RunInt("RAMClock", "IntValue", lv[2], 0));
  Lines out{[this, newsAmount](int j, const std::string& text) { PutLine(newsAmount, j, text); }};
  out.Add(CompanyNames.at(companyId) + " " + name);
  for (size_t k = 0; k < TimelineRAMKeys.size(); ++k) PutKeyLine(newsAmount, out.next++, TimelineRAMKeys[k], lv[k], "");
  out.Add(strings.at(4) + std::to_string(heat) + "w");
  out.Add(EnergyLine(energy));
  out.Add(PriceLine(price));
  out.Add(timeline::FloatText(rating));
}

// An operating system has no key list: ten levels are turned into points, and the points serve as
// both the production cost and the base of the price.
void Initialization::InitializeOSNew(const std::string& date, int companyId, const std::string& name,
                                     std::vector<int> characteristics, int newsAmount) {
  ShowProgress(newsAmount);
  float rating = EntryRating(newsAmount);
  if (characteristics.size() < 10) characteristics.resize(10, 0);
  Lines out{[this, newsAmount](int j, const std::string& text) { PutLine(newsAmount, j, text); }};
  out.Add(name);
  int points = 0;
  // This is -1 when the point table is empty; then each level is logged, becomes 0 and adds no
  // points.
  int top = static_cast<int>(OSPointValues.size()) - 1;
  for (int k = 0; k < 10; ++k) {
    int v = characteristics[k];
    if (v < 0 || v > top) {
      cw::Log::Warning("Operating-system level " + std::to_string(v) + " at entry " + std::to_string(newsAmount) +
                       " is outside 0 to " + std::to_string(top));
      // std::clamp needs an upper bound that is not below the lower one, hence the max when top is
      // -1.
      v = std::clamp(v, 0, std::max(top, 0));
    }
    points += top >= 0 ? OSPointValues[v] : 0;
    out.Add(strings.at(1) + std::to_string(v + 1));
  }
  // Integer division drops the remainder: 1010 points make a price of 40.
  int price = points / 25;
  out.Add(std::to_string(points));
  out.Add(std::to_string(price) + "$");
  out.Add(strings.at(0) + timeline::FloatText(rating));
  int day = DayNumber(date);
  PutInt("Type", newsAmount, 6);
  PutInt("ScriptDate", newsAmount, day);
  PutString("Date", newsAmount, date);
  PutString("Name", newsAmount, name);
  PutFloat("Raiting", newsAmount, rating);
  PutInt("Company", newsAmount, companyId);
  if (companyId == 16) {
    out.Set(12, strings.at(3));
    price = 0;
  } else if (companyId == 15) {
    out.Set(12, strings.at(2));
  }
  // A laptop that uses this system adds this value to its own cost.
  PutInt("ProductionCost", newsAmount, points);
  PutInt("Price", newsAmount, price);
}
