// Rival laptops on the timeline: assembled from earlier entries of the maker's suppliers, cooled and
// powered to fit, and priced from their own characteristics and their parts.
#include <algorithm>
#include <climits>
#include <utility>
#include <functional>
#include <iterator>

#include "market/TimelineKeys.h"
#include "menu/Initialization.h"
#include "platform/core/Log.h"
#include "store/CustomMath.h"


// Builds the entry at index NewsAmount from older entries only. Each failure returns before the
// first Put and before the increment at the end, so a laptop that cannot be assembled leaves its
// index free for the next entry.
void Initialization::InitializeLaptopNew(const std::string& date, int company, const std::string& name,
                                         std::vector<int> characteristics) {
  const int i = NewsAmount;
  ShowProgress(i);
  float rating = EntryRating(i);
  auto fail = [&](const std::string& message, const std::string& tail = "") {
    cw::Log::Warning(message + std::to_string(i) + ", " + date + tail);
  };
  if (company < 15 || company > 19) {
    fail("Laptop company has no suppliers: ");
    return;
  }
  // Companies 15 and 16 share row 0; 17, 18 and 19 take rows 1, 2 and 3.
  const int row = std::max(company - 16, 0);
  FitLevels(characteristics, TimelineLaptopKeys, TimelineLaptopKeys.size());
  const auto& lv = characteristics;
  // The components array has room for five fixed parts and two optional slots, so a higher amount
  // would run past it.
  const int diskAmount = std::clamp(lv[8], 0, 2);

  // Within a run the entries below i are final, so each field of theirs the search needs is read
  // once per run.
  enum Fact { kType, kCompany, kGpuResolution, kCpuRAMType, kCpuMaxRAMClock, kCpuMaxRAMSize, kRAMType, kRAMClock,
              kRAMSize, kProductionCost, kHeatRelease, kEnergyConsumption };
  static constexpr const char* kFactFields[] = {"Type", "Company", "GpuResolution", "CpuRAMType", "CpuMaxRAMClock",
                                                "CpuMaxRAMSize", "RAMType", "RAMClock", "RAMSize",
                                                "ProductionCost", "HeatRelease", "EnergyConsumption"};
  static_assert(std::size(kFactFields) == std::tuple_size_v<decltype(entryFacts)::value_type>);
  // Outside a run the store is read directly. Within one, INT_MIN marks a field not read yet, and
  // def counts only on the first read of a field, so callers should pass the same def for the same
  // field.
  auto fact = [&](Fact f, int k, int def = 0) {
    if (!newsRunning) return store->GetInt(keys::Entry(kFactFields[f], k), def);
    if (static_cast<size_t>(k) >= entryFacts.size()) {
      std::array<int, std::size(kFactFields)> unread;
      unread.fill(INT_MIN);
      entryFacts.resize(static_cast<size_t>(k) + 1, unread);
    }
    int& known = entryFacts[static_cast<size_t>(k)][f];
    if (known == INT_MIN) known = RunInt("TimeNew", kFactFields[f], k, def);
    return known;
  };
  // Walks from `from` down to 0 and returns the newest match, or -1, which is also the answer for
  // a negative `from`.
  auto search = [&](int from, int type, int maker, const std::function<bool(int)>& extra) {
    for (int k = from; k >= 0; --k) {
      if (fact(kType, k) == type && fact(kCompany, k) == maker && (!extra || extra(k))) return k;
    }
    return -1;
  };

  int cpu = search(i - 1, 0, LaptopCpuProducers[row], nullptr);
  if (cpu < 0) return fail("Cpu company not found: ");
  int gpu = search(i - 1, 1, LaptopGpuProducers[row], [&](int k) { return fact(kGpuResolution, k) >= lv[10]; });
  if (gpu < 0) return fail("Gpu company not found: ");
  const int modules = RunInt("LaptopRAMAmountIntValue", "", lv[7], 1);
  int ram = -1;
  // Starts with the maker's newest processor and steps back to an older one whenever no memory
  // fits it, until a pair is found or the processors run out. The graphics card search does not
  // depend on the processor, so its result stands.
  while (true) {
    int cpuType = fact(kCpuRAMType, cpu), cpuClock = fact(kCpuMaxRAMClock, cpu);
    int cpuSize = fact(kCpuMaxRAMSize, cpu, 16);
    // The size limit is for all modules together: with 2 modules and a limit of 16, a size of 8
    // fits and 16 does not.
    ram = search(i - 1, 3, LaptopRAMProducers[row], [&](int k) {
      return fact(kRAMType, k) <= cpuType && fact(kRAMClock, k) <= cpuClock &&
             fact(kRAMSize, k) * modules <= cpuSize;
    });
    if (ram >= 0) break;
    cpu = search(cpu - 1, 0, LaptopCpuProducers[row], nullptr);
    if (cpu < 0) return fail("Cpu company not found RAM: ");
  }
  int disk1 = search(i - 1, 5, LaptopDiskProducers[row], nullptr);
  if (disk1 < 0) return fail("Disk 1 not found: ");
  int os = search(i - 1, 6, LaptopOSProducers[row], nullptr);
  if (os < 0) return fail("OS not found: ");
  int disk2 = -1;
  if (diskAmount >= 1) {
    // Starting below disk1 makes the second disk a different, older entry.
    disk2 = search(disk1 - 1, 5, LaptopDiskProducers[row], nullptr);
    if (disk2 < 0) return fail("Disk 2 not found: ");
  }
  // The optional slots come last so that componentCount can cut them off: a disk amount of 0 uses
  // the first five, 1 adds disk2, and 2 also adds disk1 again. With 0, disk2 is still -1 and must
  // not be read.
  const int components[7] = {cpu, gpu, ram, disk1, os, disk2, disk1};
  const int componentCount = diskAmount + 5;

  // Its own characteristics; the screen's are scaled by the laptop's size.
  int cost = 0, heat = 0, energy = 0;
  // Size level 5 gives 1.5, so a screen part costing 100 adds 150.
  const float f = 1.0f + 0.1f * static_cast<float>(lv[0]);
  for (size_t k = 0; k < TimelineLaptopKeys.size(); ++k) {
    const std::string& key = TimelineLaptopKeys[k];
    int pc = KeyInt(TimelineLaptopKeys, k, Family::ProductionCost, lv[k], 0);
    if (key == "LaptopScreenSize" || key == "LaptopScreenTechnology" || key == "LaptopScreenResolution" ||
        key == "LaptopScreenRefreshRate" || key == "LaptopTouchScreen") {
      cost += timeline::Truncate(f * static_cast<float>(pc));
    } else if (key == "LaptopCameraResolution") {
      cost += pc * lv[5];
    } else {
      cost += pc;
      energy += KeyInt(TimelineLaptopKeys, k, Family::EnergyConsumption, lv[k], 0);
      heat += KeyInt(TimelineLaptopKeys, k, Family::HeatRelease, lv[k], 0);
    }
  }
  for (int c = 0; c < componentCount; ++c) {
    // Slot 2 is the memory, which counts once per module; the other parts count once.
    int e = components[c], m = c == 2 ? modules : 1;
    cost += fact(kProductionCost, e) * m;
    heat += fact(kHeatRelease, e) * m;
    energy += fact(kEnergyConsumption, e) * m;
  }

  // The search below reads the same levels over and over: each is read once per run.
  if (!newsRunning)
    for (auto& t : laptopTables) t.clear();
  auto level = [&](size_t table, const char* key, int n) {
    auto& t = laptopTables[table];
    while (t.size() <= static_cast<size_t>(n)) t.push_back(RunInt(key, "", static_cast<int>(t.size()), 0));
    return t[static_cast<size_t>(n)];
  };
  auto cooling = [&](int n) { return level(0, "LaptopCoolingIntValue", n); };
  auto coolingEnergy = [&](int n) { return level(1, "LaptopCoolingEnergyConsumption", n); };
  auto power = [&](int n) { return level(2, "LaptopPowerIntValue", n); };
  auto powerHeat = [&](int n) { return level(3, "LaptopPowerHeatRelease", n); };
  int N = 0, P = 0;
  // The supply adds heat and the cooling adds energy use, so raising one level can undo the other,
  // and the loop repeats until both fit. With heat 30, cooling values 20, 40, 60 and supply heat
  // 3, 12, N first stops at 1, as 40 covers 33; if the energy then pushes P to 1, 42 is needed and
  // N goes to 2.
  while (!(cooling(N) >= heat + powerHeat(P) && power(P) >= energy + coolingEnergy(N))) {
    while (cooling(N) < heat + powerHeat(P)) {
      // A value of zero or less marks the end of the table; without this stop the search might
      // never finish.
      if (cooling(++N) <= 0) return fail("Cooling error: ", ", level " + std::to_string(N));
    }
    while (power(P) < energy + coolingEnergy(N)) {
      if (power(++P) <= 0) return fail("Power error: ", ", level " + std::to_string(P));
    }
  }
  // The battery has no level of its own and follows P.
  cost += RunInt("LaptopCoolingProductionCost", "", N, 0) +
          RunInt("LaptopPowerProductionCost", "", P, 0) +
          RunInt("LaptopBatteryProductionCost", "", P, 0);
  // Includes the supply's own use, which the fit above leaves out. A battery value of 50 and a
  // drain of 40 give 50 / 40 * 4 = 5 hours.
  const int drain = energy + coolingEnergy(N) + RunInt("LaptopPowerEnergyConsumption", "", P, 0);
  // No energy use at all (no tables yet) gives 0 hours rather than a division by zero.
  float hours = 0.0f;
  if (drain > 0)
    hours = CustomMath::Round(
        static_cast<float>(RunInt("LaptopBatteryIntValue", "", P, 0)) / static_cast<float>(drain) * 4.0f, 1);
  const int price = PriceOf(cost);

  auto text = [&](const std::string& stem, int n, const std::string& def) {
    return RunText(stem, "Value", n, def);
  };
  auto line = [&](int j, const std::string& s) { PutLine(i, j, s); };
  auto label = [&](size_t k) { return k < LaptopStrings.size() ? LaptopStrings[k] : std::string(); };
  line(0, CompanyNames.at(company) + " " + name);
  line(1, label(0) + text("LaptopCamera", lv[5], "No") + (lv[5] > 0 ? " " + text("LaptopCameraResolution", lv[6], "No") : ""));
  line(2, label(1) + text("LaptopScreenTechnology", lv[9], "No") + ", " + text("LaptopScreenResolution", lv[10], "No") +
              ", " + text("LaptopScreenRefreshRate", lv[11], "No"));
  line(3, text("LaptopBattery", P, "0w~h"));
  line(4, label(4) + timeline::FloatText(hours) + label(5));
  const char* ports[4] = {"LaptopUSB-A", "LaptopUSB-C", "LaptopHDMI", "LaptopMiniJack"};
  for (int k = 0; k < 4; ++k)
    line(5 + k, RunText(ports[k], "Title", "No") + ": " + text(ports[k], lv[16 + k], ""));
  line(9, label(2) + std::to_string(price) + "$");
  line(10, label(3) + timeline::FloatText(rating));

  for (int c = 0; c < componentCount; ++c) PutPart(i, "Component", c, components[c]);
  for (int k = 0; k < 4; ++k) PutPart(i, "SpecialFunction", k, lv[12 + k]);
  PutInt("ProductionCost", i, cost);
  PutInt("Price", i, price);
  PutInt("LaptopKeypadBacklight", i, lv[20]);
  PutInt("LaptopRAMAmount", i, lv[7]);
  PutInt("LaptopDiskAmount", i, lv[8]);
  // Packs both levels into one number: technology 2 and resolution 3 give 15. The % 6 keeps the
  // resolution below 6 so it cannot spill into the next technology.
  PutInt("LaptopScreen", i, lv[9] * 6 + lv[10] % 6);
  PutInt("Type", i, 7);
  PutInt("ScriptDate", i, DayNumber(date));
  PutString("Date", i, date);
  PutString("Name", i, name);
  PutFloat("Raiting", i, rating);
  PutInt("Company", i, company);
  for (int k : {0, 1, 2, 3, 4, 5, 16, 17, 18, 19}) PutInt(TimelineLaptopKeys[k], i, lv[k]);
  ++NewsAmount;
}
