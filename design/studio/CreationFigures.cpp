// The figures of a design in progress: production cost, heat, energy and bandwidth summed from the
// technology tables at the chosen levels, and the price the slider sets as a multiple of the cost.
// Single precision where the game's rules say so, truncated toward zero.
#include <algorithm>

#include "design/studio/CreationDesign.h"

#include "store/LanguageController.h"

using namespace creation;

namespace {

// A reduction at level r keeps (100 - 5r) % of a total, in single precision.
int Reduce(int total, int level) {
  // Level 0 keeps the whole total and levels up to 20 keep the result between 0 and the total. At
  // level 3 a total of 130 becomes 130 * 0.85 = 110.5, which the cast cuts to 110.
  const float keep = static_cast<float>(100 - 5 * level) / 100.0f;
  return static_cast<int>(static_cast<float>(total) * keep);
}

// Skips a slot that is past the end of the list or holds no text, so the figures can be computed
// while no wizard is built or when a page shows fewer of them.
void Set(CreationDesign::TextList& texts, size_t i, const std::string& s) {
  if (i < texts.size() && texts[i]) texts[i]->text = s;
}

// Looks the label up on each call, unlike the labels kept in `strings`, and adds the ": " those
// already carry.
std::string Cap(const char* key) { return LanguageController::GetCapString(key) + ": "; }

// Where a page shows energy, heat and cost, each bare and with its label.
struct FigureSlots {
  // Positions in one page's text list. Callers fill them by position, so the order of these
  // members must match the braces in the processor and memory recomputations.
  size_t energy, energyLabelled, heat, heatLabelled, cost, costLabelled;
};
// `heatLabel` must already end in ": ", since it is joined to the number as it stands; the energy
// and cost labels get theirs from `Cap`.
void ShowFigures(CreationDesign::TextList& texts, FigureSlots at, const std::string& heatLabel, int energy, int heat, int cost) {
  Set(texts, at.energy, std::to_string(energy) + "w");
  Set(texts, at.energyLabelled, Cap("max_energy_consumption") + std::to_string(energy) + "w");
  Set(texts, at.heat, std::to_string(heat) + "w");
  Set(texts, at.heatLabelled, heatLabel + std::to_string(heat) + "w");
  Set(texts, at.cost, std::to_string(cost) + "$");
  Set(texts, at.costLabelled, Cap("production_cost") + std::to_string(cost) + "$");
}
}  // namespace

// Brings a kind's figures up to date after its levels change. Each branch stores the new cost
// first and then runs `OnPriceChanged`, which derives price, profit and needed points from it.
void CreationDesign::Recompute(int kind) {
  switch (kind) {
    case kCpu: UpdateCpuParametrs(); break;
    case kGpu: UpdateGpuParametrs(); break;
    case kRAM: UpdateRAMParametrs(); break;
    default: UpdateCostOnly(kind); break;
  }
}

void CreationDesign::UpdateCpuParametrs() {
  // With too few levels it returns early, leaving the stored figures, texts and price as they
  // were. Only ids 0 to 11 enter the sums; later ids add nothing here.
  if (CpuValues.size() < 12) return;
  // Read ahead of the loop because ids 1 and 2 are multiplied by it: with 8 cores, a level priced
  // at 3 adds 24 to the cost.
  const int cores = store->GetInt(keys::Tech("CpuCores", "Value", CpuValues[0]), 0);
  int energy = 0, heat = 0, cost = 0;
  for (int i = 0; i < 12; ++i) {
    const std::string_view stem = processorStatsNames[static_cast<size_t>(i)];
    const int L = CpuValues[static_cast<size_t>(i)];
    const int e = store->GetInt(keys::Tech(stem, "EnergyConsumption", L), 0);
    const int h = store->GetInt(keys::Tech(stem, "Heat", L), 0);
    const int p = store->GetInt(keys::Tech(stem, "ProductionPrice", L), 0);
    if (i == 1 || i == 2) {
      energy += e * cores;
      heat += h * cores;
      cost += p * cores;
    } else if (i == 6) {
      // For id 6 only the price is multiplied, by the channel count chosen at id 4; energy and
      // heat count once.
      energy += e;
      heat += h;
      cost += p * store->GetInt(keys::Tech("RamChannels", "Value", CpuValues[4]), 0);
    } else {
      energy += e;
      heat += h;
      cost += p;
    }
  }
  // The reductions come after the loop so they apply to the full sums, including what ids 7 and 8
  // themselves add. The cost is not reduced.
  heat = Reduce(heat, CpuValues[7]);
  energy = Reduce(energy, CpuValues[8]);
  CpuCost = cost;
  CpuHeat = heat;
  CpuEnergyConsumption = energy;
  ShowFigures(CpuParametrs, {0, 1, 2, 3, 4, 5}, strings[3], energy, heat, cost);
  OnPriceChanged(kCpu);
}

void CreationDesign::UpdateGpuParametrs() {
  if (GpuValues.size() < 15) return;
  // A zero-based level, hence the `fans + 1` below: level 2 means three fans, so a cooling level
  // costing 5 adds 15.
  const int fans = GpuValues[8];
  int energy = 0, heat = 0, cost = 0;
  for (int i = 0; i < 15; ++i) {
    const std::string_view stem = GpuStats[static_cast<size_t>(i)];
    const int L = GpuValues[static_cast<size_t>(i)];
    const int e = store->GetInt(keys::Tech(stem, "EnergyConsumption", L), 0);
    const int c = store->GetInt(keys::Tech(stem, "ProductionCost", L), 0);
    if (i == 9) {  // the cooling counts once per fan and gives no heat
      energy += e * (fans + 1);
      cost += c * (fans + 1);
    } else {
      energy += e;
      heat += store->GetInt(keys::Tech(stem, "Heat", L), 0);
      cost += c;
    }
  }
  heat = Reduce(heat, GpuValues[6]);
  const int clock = store->GetInt(keys::Tech("GpuClock", "IntValue", GpuValues[0]), 100);
  const int bus = store->GetInt(keys::Tech("GpuMemoryBus", "IntValue", GpuValues[4]), 16);
  // Whole-number arithmetic throughout: a clock of 7000 on a bus of 256 gives 7000 * 32 / 500 =
  // 448. Multiplying before dividing by 500 keeps the remainder of the clock from being lost
  // early.
  const int bandwidth = clock * (bus / 8) / 500;
  energy = Reduce(energy, GpuValues[7]);
  GpuCost = cost;
  GpuHeat = heat;
  GpuEnergyConsumption = energy;
  GpuBandwidth = bandwidth;
  // This page has its own slot order, with a bandwidth text and no labelled heat, so it doesn't go
  // through `ShowFigures`.
  Set(GpuParametrs, 0, std::to_string(cost) + "$");
  Set(GpuParametrs, 1, std::to_string(energy) + "w");
  Set(GpuParametrs, 2, std::to_string(heat) + "w");
  Set(GpuParametrs, 3, strings[0] + std::to_string(bandwidth) + "gb/s");
  Set(GpuParametrs, 4, strings[1] + std::to_string(energy) + "w");
  Set(GpuParametrs, 5, strings[2] + std::to_string(cost) + "$");
  OnPriceChanged(kGpu);
}

void CreationDesign::UpdateRAMParametrs() {
  if (RAMValues.size() < 9) return;
  int energy = 0, heat = 0, cost = 0;
  for (int i = 0; i < 9; ++i) {
    const std::string_view stem = RAMKeys[static_cast<size_t>(i)];
    const int L = RAMValues[static_cast<size_t>(i)];
    energy += store->GetInt(keys::Tech(stem, "EnergyConsumption", L), 0);
    // Memory levels keep their heat under "HeatRelease", not the "Heat" used for processors and
    // graphics cards.
    heat += store->GetInt(keys::Tech(stem, "HeatRelease", L), 0);
    cost += store->GetInt(keys::Tech(stem, "ProductionCost", L), 0);
  }
  heat = Reduce(heat, RAMValues[3]);
  energy = Reduce(energy, RAMValues[4]);
  RAMProductionCost = cost;
  RAMHeatRelease = heat;
  RAMEnergyConsumption = energy;
  // The memory page puts the bare cost first, then energy and heat, and the labelled texts after
  // them in the order cost, heat, energy.
  ShowFigures(RAMParametrs, {1, 5, 2, 4, 0, 3}, strings[3], energy, heat, cost);
  OnPriceChanged(kRAM);
}

// Motherboards, power supplies and disks have a production cost only.
void CreationDesign::UpdateCostOnly(int kind) {
  const auto& values = Values(kind);
  const int count = ParameterCount(kind);
  // Motherboard and power supply levels start as empty lists, so until they are filled nothing is
  // computed or shown.
  if (static_cast<int>(values.size()) < count) return;
  int cost = 0;
  // `Stem` supplies the names instead of a fixed table because the disk's ids 1 to 3 change with
  // the disk type.
  for (int i = 0; i < count; ++i) cost += store->GetInt(keys::Tech(Stem(kind, i), "ProductionCost", values[static_cast<size_t>(i)]), 0);
  ProductionCost(kind) = cost;
  // Null entries belong to the kinds that have their own recomputation and fill their own texts.
  std::array<TextList*, kComponentKinds> texts{nullptr, nullptr, &MotherboardParametrs, nullptr, &PowerSupplyParametrs,
                                               &DiskParametrs};
  if (TextList* t = texts[static_cast<size_t>(kind)]) {
    Set(*t, 0, strings[2] + std::to_string(cost) + "$");
    Set(*t, 1, strings[2] + std::to_string(cost) + "$");
  }
  OnPriceChanged(kind);
}

// Returns the field itself, so callers can assign through it. Index 6 shares the disk's field; the
// index is not checked, so `kind` must be 0 to 6.
int& CreationDesign::ProductionCost(int kind) {
  std::array<int*, 7> t{&CpuCost, &GpuCost, &MotherboardProductionCost, &RAMProductionCost, &PowerSupplyProductionCost,
                        &DiskProductionCost, &DiskProductionCost};
  return *t[static_cast<size_t>(kind)];
}

int& CreationDesign::Price(int kind) {
  std::array<int*, 7> t{&CpuPrice, &GpuPrice, &MotherboardPrice, &RAMPrice, &PowerSupplyPrice, &DiskPrice, &DiskPrice};
  return *t[static_cast<size_t>(kind)];
}

float CreationDesign::PriceMultiple(int kind) const {
  const std::array<const cw::Handle<cw::ui::Slider>*, 7> sliders{&CpuPriceSlider,         &GpuPriceSlider, &MotherboardPriceSlider,
                                                                 &RAMPriceSlider,         &PowerSupplyPriceSlider, &DiskPriceSlider,
                                                                 nullptr};
  const auto* slider = sliders[static_cast<size_t>(kind)];
  // Tests both the table entry, null for index 6, and the handle, empty while no slider is built;
  // either way the start multiple applies.
  return slider && *slider ? (*slider)->value : kPriceStart;
}

void CreationDesign::OnPriceChanged(int kind) {
  const int cost = ProductionCost(kind);
  // The price is worked out afresh from the cost, so a design change keeps the slider's multiple,
  // not the old price. A cost of 75 at 1.5 gives 112.5, cut to 112, and a profit of 37.
  const int price = static_cast<int>(PriceMultiple(kind) * static_cast<float>(cost));
  Price(kind) = price;
  std::array<cw::Handle<cw::ui::Text>*, 7> priceTexts{&CpuPriceText, &GpuPriceText, &MotherboardPriceText, &RAMPriceText,
                                                      &PowerSupplyPriceText, &DiskPriceText, nullptr};
  std::array<cw::Handle<cw::ui::Text>*, 7> profitTexts{&CpuBenefitText, &GpuProfitText, &MotherboardProfitText, &RAMProfitText,
                                                       &PowerSupplyProfitText, &DiskProfitText, nullptr};
  const auto k = static_cast<size_t>(kind);
  if (priceTexts[k] && *priceTexts[k]) (*priceTexts[k])->text = Cap("price") + std::to_string(price) + "$";
  if (profitTexts[k] && *profitTexts[k]) (*profitTexts[k])->text = Cap("profit") + std::to_string(price - cost) + "$";
  // `NeededPoints` may return 0 or less when no development can run, so the text shows 0 at the
  // lowest. The size test is needed because this array may be shorter than the seven-entry tables
  // above.
  if (k < NeededPointsTexts.size() && NeededPointsTexts[k])
    NeededPointsTexts[k]->text = Cap("studio_development_points") + std::to_string(std::max(NeededPoints(kind, cost), 0));
}
