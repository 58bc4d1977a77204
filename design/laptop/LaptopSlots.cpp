// The laptop's seven component slots (processor, graphics card, memory, three disks, operating
// system): the supplier of each, the own company or a rival that has released products of the
// kind, its product, the slot's line on the components screen and the disk tabs that share a row.
// A slot whose kind nobody offers yet holds nothing and adds nothing.
#include <algorithm>

#include "design/Creation.h"
#include "design/laptop/Laptop.h"
#include "simulation/Siblings.h"
#include "store/Keys.h"
#include "store/LanguageController.h"

using namespace creation;

namespace {
std::string Str(std::string_view s) { return std::string(s); }

void Set(Laptop::TextList& texts, size_t i, const std::string& s) {
  if (i < texts.size() && texts[i]) texts[i]->text = s;
}
void Tint(Laptop::ImageList& list, size_t i, cw::ui::Color c) {
  if (i < list.size() && list[i]) list[i]->color = c;
}
void Alpha(Laptop::ImageList& list, size_t i, float a) { Tint(list, i, {1, 1, 1, a}); }
void Fill(Laptop::ImageList& list, size_t i, float f) {
  if (i < list.size() && list[i]) list[i]->fillAmount = std::clamp(f, 0.0f, 1.0f);
}
size_t Row(int s) { return static_cast<size_t>(s < 5 ? s : 3); }
// The three disks share row 3, which shows the disk of the chosen tab.
bool Shown(const Laptop& c, int s) { return c.LaptopSlotOf(static_cast<int>(Row(s))) == s; }
// A disk slot beyond the disk amount is not used.
bool SlotUsed(const std::vector<int>& values, int s) {
  const int disks = values.size() > 15 ? values[15] : 0;
  return !((s == 5 && disks < 1) || (s == 6 && disks < 2));
}
}  // namespace

// --- the slot model ------------------------------------------------------------------------------------

int Laptop::LaptopSlotOf(int id) const { return id == 3 && LaptopSelectedDisk > 0 ? 4 + LaptopSelectedDisk : id; }

std::string_view Laptop::LaptopSlotKind(int s) {
  return OfficeKeys[static_cast<size_t>(ComponentsIDs[static_cast<size_t>(std::clamp(s, 0, kLaptopSlots - 1))])];
}

std::string Laptop::RivalName(int roster) const {
  const auto& names = studio_.CompanyNames;
  return roster >= 0 && roster < static_cast<int>(names.size()) ? names[static_cast<size_t>(roster)] : "";
}

bool Laptop::LaptopOwnAllowed(int s) const {
  const std::string K = Str(LaptopSlotKind(s));
  return (store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) == 1 && store->GetInt(keys::Amount(K), 0) > 0) ||
         (s == 0 && store->GetInt(keys::Amount(keys::kCpu), 0) > 0);
}

int Laptop::LaptopOwnCount(int s) const {
  return store->GetInt(keys::Amount(LaptopSlotKind(s)), 0);
}

int Laptop::LaptopRivalRoster(int s, int k) const { return store->GetInt(keys::KindIndexed(LaptopSlotKind(s), "CompanyName", k), 0); }

int Laptop::LaptopRivalCount(int s, int k) const {
  return store->GetInt(keys::KindIndexed(LaptopSlotKind(s), "CompanyComponents", LaptopRivalRoster(s, k)), 0);
}

int Laptop::LaptopCandidateCount(int s) const {
  const int rivals = store->GetInt(keys::OfKind(LaptopSlotKind(s), "CompaniesAmount"), 0);
  int n = LaptopOwnAllowed(s) ? 1 : 0;
  for (int k = 0; k < rivals; ++k) n += LaptopRivalCount(s, k) > 0 ? 1 : 0;
  return n;
}

int Laptop::LaptopSupplierCount(int s) const {
  const int supplier = LaptopComponentCompanies[static_cast<size_t>(s)];
  return supplier == kNoSupplier ? 0 : supplier == -1 ? LaptopOwnCount(s) : LaptopRivalCount(s, supplier);
}

Laptop::LaptopPart Laptop::LaptopSlotPart(int s) const { return LaptopSlotPart(s, LaptopSupplierCount(s)); }

Laptop::SlotParts Laptop::LaptopUsedSlotParts() const {
  SlotParts parts{};
  for (int s = 0; s < kLaptopSlots; ++s)
    if (SlotUsed(LaptopValues, s)) parts[static_cast<size_t>(s)] = LaptopSlotPart(s);
  return parts;
}

std::vector<int> Laptop::LaptopEmptySlots() const { return LaptopEmptySlots(LaptopUsedSlotParts()); }

std::vector<int> Laptop::LaptopEmptySlots(const SlotParts& parts) const {
  std::vector<int> empty;
  for (int s = 0; s < kLaptopSlots; ++s)
    if (SlotUsed(LaptopValues, s) && parts[static_cast<size_t>(s)].empty) empty.push_back(s);
  return empty;
}

std::string Laptop::LaptopEmptySlotsText() const { return LaptopEmptySlotsText(LaptopUsedSlotParts()); }

// "Not chosen yet: Processor, Disk 2"; empty when every slot in use holds a part.
std::string Laptop::LaptopEmptySlotsText(const SlotParts& parts) const {
  std::string names;
  for (int s : LaptopEmptySlots(parts)) {
    if (!names.empty()) names += ", ";
    const int row = s < 5 ? s : 3;
    names += LanguageController::GetCapString("laptop_slot_" + std::to_string(row));
    if (s == 3 && LaptopValues.size() > 15 && LaptopValues[15] > 0) names += " 1";
    if (s >= 5) names += " " + std::to_string(s - 3);
  }
  return names.empty() ? names : LanguageController::GetCapString("laptop_empty_slots") + ": " + names;
}

Laptop::LaptopPart Laptop::LaptopSlotPart(int s, int count) const {
  LaptopPart p;
  const auto i = static_cast<size_t>(s);
  const int supplier = LaptopComponentCompanies[i];
  if (supplier == kNoSupplier || count <= 0) return p;
  if (supplier == -1) {
    p.empty = false;
    p.own = true;
    p.n = LaptopComponents[i] + 1;
    return p;
  }
  if (LaptopComponentNewIDs[i] < 0) return p;
  p.empty = false;
  p.e = LaptopComponentNewIDs[i];
  return p;
}

int Laptop::LaptopPartInt(const LaptopPart& p, int s, const char* ownField, const char* rivalField) const {
  if (p.empty) return 0;
  if (p.own) return store->GetInt(keys::Product(LaptopSlotKind(s), ownField, p.n), 0);
  return store->GetInt(keys::Entry(rivalField, p.e), 0);
}

// --- suppliers -------------------------------------------------------------------------------------------

// The cycle runs rival 0, rival 1, ..., the last rival, the own company (when allowed), rival 0 ...;
// rivals without released products are passed over. Every candidate is visited at most once: a
// slot with none is left empty.
void Laptop::LaptopSupplierStep(int s, bool up) {
  const auto i = static_cast<size_t>(s);
  const std::string K = Str(LaptopSlotKind(s));
  const int rivals = std::max(store->GetInt(keys::OfKind(K, "CompaniesAmount"), 0), 0);
  const bool own = LaptopOwnAllowed(s);
  const int current = LaptopComponentCompanies[i];
  // Position in the cycle: rival k at k, the own company at `rivals`.
  int pos = current == -1 ? rivals : current >= 0 ? current : (up ? rivals : 0);
  if (pos > rivals) pos = rivals;
  const int positions = rivals + 1;
  for (int step = 0; step < positions; ++step) {
    pos = ((up ? pos + 1 : pos - 1) % positions + positions) % positions;
    if (pos == rivals) {
      if (!own) continue;
      LaptopComponentCompanies[i] = -1;
      if (Shown(*this, s)) Set(LaptopComponentCompanyTexts, Row(s), store->Get(keys::CompanyName, "Your company"));
      LaptopProductStep(s, true, false);
      return;
    }
    if (LaptopRivalCount(s, pos) <= 0) continue;
    LaptopComponentCompanies[i] = pos;
    if (Shown(*this, s)) {
      const int c = LaptopRivalRoster(s, pos);
      Set(LaptopComponentCompanyTexts, Row(s), RivalName(c));
    }
    LaptopProductStep(s, true, false);
    return;
  }
  // Nobody offers the kind yet.
  LaptopComponentCompanies[i] = kNoSupplier;
  LaptopComponents[i] = 0;
  LaptopComponentNewIDs[i] = -1;
  UpdateLaptopComponents(s);
}

void Laptop::UpLaptopComponentCompany(int id) {
  if (id < 0 || id >= kLaptopSlots) return;
  LaptopSupplierStep(LaptopSlotOf(id), true);
}

void Laptop::DownLaptopComponentCompany(int id) {
  if (id < 0 || id >= kLaptopSlots) return;
  LaptopSupplierStep(LaptopSlotOf(id), false);
}

// --- products ----------------------------------------------------------------------------------------------

// A step moves the product index with wrap-around; without a step (the supplier changed) the same
// index is shown again when the new supplier has that many products, else its first.
void Laptop::LaptopProductStep(int s, bool up, bool step) {
  const auto i = static_cast<size_t>(s);
  Play(ClickSound);
  const int count = LaptopSupplierCount(s);
  int& index = LaptopComponents[i];
  if (count <= 0) {
    index = 0;
  } else if (!step) {
    if (index < 0 || index >= count) index = 0;
  } else if (up) {
    index = index + 1 >= count ? 0 : index + 1;
  } else {
    index = index - 1 < 0 ? count - 1 : index - 1;
  }
  UpdateLaptopComponents(s);
}

void Laptop::UpLaptopComponent(int id) {
  if (id < 0 || id >= kLaptopSlots) return;
  LaptopProductStep(LaptopSlotOf(id), true, true);
}

void Laptop::DownLaptopComponent(int id) {
  if (id < 0 || id >= kLaptopSlots) return;
  LaptopProductStep(LaptopSlotOf(id), false, true);
}

// --- a slot's line -------------------------------------------------------------------------------------------

std::string Laptop::LaptopComponentDescription(int s) const { return LaptopComponentDescription(s, LaptopSlotPart(s)); }

std::string Laptop::LaptopComponentDescription(int s, const LaptopPart& p) const {
  if (p.empty) return "";
  const auto title = [&](std::string_view key, const char* def) { return store->GetString(keys::Tech(key, "Title"), def); };
  std::string d;
  const auto part = [&](const std::string& t, const std::string& v) {
    if (!d.empty()) d += ", ";
    d += t + ": " + v;
  };
  if (!p.own) {
    if (s == 4) return LanguageController::GetCapString("os_points") + ": " + std::to_string(store->GetInt(keys::Entry("ProductionCost", p.e), 0));
    static constexpr std::array<int, 4> four{1, 2, 3, 4};
    static constexpr std::array<int, 3> three{1, 2, 3};
    static constexpr std::array<int, 7> gpu{1, 2, 3, 5, 7, 8, 11};
    const int* lines = s == 1 ? gpu.data() : s == 2 ? three.data() : four.data();
    const size_t count = s == 1 ? gpu.size() : s == 2 ? three.size() : four.size();
    for (size_t j = 0; j < count; ++j) {
      if (j) d += ", ";
      d += store->GetString(keys::Entry(p.e, "Characteristic", lines[j]), "None");
    }
    return d;
  }
  const int n = p.n;
  switch (ComponentsIDs[static_cast<size_t>(s)]) {
    case kCpu:
      for (size_t i = 0; i <= 6; ++i) {
        const keys::Text field = keys::Product(keys::kCpu, creation::CpuRecordFields[i], n);
        std::string v = i == 3 ? store->GetString(field, "") : std::to_string(store->GetInt(field, 0));
        if (i == 1 || i == 2 || i == 6) v += "mHz";
        if (i == 5) v += "gb";
        part(title(processorStatsNames[i], ""), v);
      }
      return d;
    case kGpu:
      for (size_t i = 0; i < 6; ++i) {
        const std::string_view key = GpuFinishStats[i];
        const int level = store->GetInt(keys::Product(keys::kGpu, creation::GpuRecordFields[i], n), 0);
        d += title(key, "None") + ": " + store->GetString(keys::Tech(key, "Value", level), "None") + ", ";
      }
      d += title("GpuBandwidth", "None") + ": " + store->GetString(keys::Product(keys::kGpu, "Bandwidth", n), "0gb/s");
      return d;
    case kRAM:
      for (size_t i = 0; i < 3; ++i) part(title(RAMFinishKeys[i], "None"), store->GetString(keys::Product(keys::kRAM, creation::RAMRecordFields[i], n), "None"));
      return d;
    case kDisk: {
      const bool ssd = store->GetInt(keys::Product(keys::kDisk, "Type", n), 0) == 1;
      const auto& stems = ssd ? SSDKeys : HDDKeys;
      for (size_t i = 0; i < 3; ++i)
        part(title(stems[i], "None"), store->GetString(keys::Tech(stems[i], "Value", store->GetInt(keys::Indexed(stems[i], n), 0)), "None"));
      return (ssd ? "SSD, " : "HDD, ") + d;
    }
    default:  // the operating system
      return LanguageController::GetCapString("os_points") + ": " + std::to_string(store->GetInt(keys::Product(keys::kOS, "Points", n), 0));
  }
}

std::array<float, 2> Laptop::LaptopCostBars(int s) const { return LaptopCostBars(s, LaptopSlotPart(s)); }

std::array<float, 2> Laptop::LaptopCostBars(int s, const LaptopPart& p) const {
  if (p.empty) return {0, 0};
  const std::string K = Str(LaptopSlotKind(s));
  const int v = !p.own ? store->GetInt(keys::Entry("ProductionCost", p.e), 0)
                       : s == 4 ? store->GetInt(keys::Product(keys::kOS, "Points", p.n), 0) : store->GetInt(keys::Product(K, "ProductionCost", p.n), 0);
  // The benchmarks are absent in an older save: a bar is then measured against 1.
  int m = std::max(store->GetInt(keys::OfKind(K, "ProductionCost"), 0), store->GetInt(keys::OfKind(K, "MaxProductionCost"), 0));
  if (m <= 0) m = 1;
  const float r = static_cast<float>(v) / static_cast<float>(m);
  return {std::clamp(2 * r, 0.0f, 1.0f), std::clamp(2 * (r - 0.5f), 0.0f, 1.0f)};
}

void Laptop::UpdateLaptopComponents(int s) {
  if (s < 0 || s >= kLaptopSlots) return;
  const auto i = static_cast<size_t>(s);
  const size_t r = Row(s);
  const std::string K = Str(LaptopSlotKind(s));
  // A rival's product is its timeline entry. The supplier's product count is read once for the
  // whole line.
  const int supplier = LaptopComponentCompanies[i];
  int count = 0;
  if (supplier >= 0) {
    const int roster = LaptopRivalRoster(s, supplier);
    LaptopComponentNewIDs[i] = store->GetInt(keys::RivalProduct(K, roster, LaptopComponents[i]), -1);
    count = store->GetInt(keys::KindIndexed(K, "CompanyComponents", roster), 0);
  } else if (supplier == -1) {
    count = LaptopOwnCount(s);
  }
  const LaptopPart p = LaptopSlotPart(s, count);
  if (p.empty) LaptopComponentNewIDs[i] = -1;
  // A disk whose tab is not chosen keeps its choice; the row shows the chosen tab's disk.
  if (!Shown(*this, s)) {
    UpdateLaptopParametrs(0);
    return;
  }
  if (p.empty) {
    Set(LaptopComponentTexts, r, LanguageController::GetString("laptop_no_supplier"));
    Set(LaptopComponentCompanyTexts, r, "\u2014");
    Set(LaptopComponentHeatReleases, r, "0w");
    Set(LaptopComponentEnergyConsumptions, r, "0w");
    Set(LaptopComponentPrices, r, "0$");
    Tint(LaptopComponentsUpButtons, r, DisabledColor);
    Tint(LaptopComponentsDownButtons, r, DisabledColor);
  } else if (p.own) {
    Set(LaptopComponentTexts, r, store->GetString(keys::Product(K, "Name", p.n), ""));
    // An own graphics card's record carries no heat for the laptop (the laptop's cooling takes it).
    const int heat = s == 1 ? 0 : store->GetInt(keys::Product(K, "HeatRelease", p.n), 0);
    Set(LaptopComponentHeatReleases, r, std::to_string(heat) + "w");
    Set(LaptopComponentEnergyConsumptions, r, std::to_string(store->GetInt(keys::Product(K, "EnergyConsumption", p.n), 0)) + "w");
    Set(LaptopComponentPrices, r, std::to_string(store->GetInt(keys::Product(K, "ProductionCost", p.n), 0)) + "$");
    const cw::ui::Color step = count < 2 ? DisabledColor : EnabledColor;
    Tint(LaptopComponentsUpButtons, r, step);
    Tint(LaptopComponentsDownButtons, r, step);
  } else {
    Set(LaptopComponentTexts, r, store->GetString(keys::Entry("Name", p.e), "No name"));
    Set(LaptopComponentHeatReleases, r, std::to_string(store->GetInt(keys::Entry("HeatRelease", p.e), 0)) + "w");
    Set(LaptopComponentEnergyConsumptions, r, std::to_string(store->GetInt(keys::Entry("EnergyConsumption", p.e), 0)) + "w");
    Set(LaptopComponentPrices, r, std::to_string(store->GetInt(keys::Entry("Price", p.e), 0)) + "$");
    const cw::ui::Color step = count < 2 ? DisabledColor : EnabledColor;
    Tint(LaptopComponentsUpButtons, r, step);
    Tint(LaptopComponentsDownButtons, r, step);
  }
  Set(LaptopComponentDescriptions, r, LaptopComponentDescription(s, p));
  // The OS buttons: another supplier to switch to.
  if (s == 4) {
    const cw::ui::Color os = LaptopCandidateCount(4) > 1 ? EnabledColor : DisabledColor;
    for (size_t b = 0; b < LaptopOSCompanyButtons.size(); ++b) Tint(LaptopOSCompanyButtons, b, p.own ? EnabledColor : os);
  }
  const auto bars = LaptopCostBars(s, p);
  Fill(ComponentProgressBars1, r, bars[0]);
  Fill(ComponentProgressBars2, r, bars[1]);
  UpdateLaptopParametrs(0);
}

// --- the disk tabs and the pages --------------------------------------------------------------------------

void Laptop::SelectLaptopDisk(int id) {
  const int amount = LaptopValues.size() > 15 ? LaptopValues[15] : 0;
  if (id < 0 || id > 2 || id > amount) return;
  Play(ClickSound);
  ShowLaptopDiskTabs(id);
  const int s = LaptopSlotOf(3);
  const int supplier = LaptopComponentCompanies[static_cast<size_t>(s)];
  if (supplier == -1) Set(LaptopComponentCompanyTexts, 3, store->Get(keys::CompanyName, "Your company"));
  else if (supplier >= 0) {
    const int c = LaptopRivalRoster(s, supplier);
    Set(LaptopComponentCompanyTexts, 3, RivalName(c));
  }
  UpdateLaptopComponents(s);
}

void Laptop::ShowLaptopDiskTabs(int id) {
  const int amount = LaptopValues.size() > 15 ? LaptopValues[15] : 0;
  // A tab beyond the disk amount is not there at all: its number would still show on a clear tab.
  for (size_t t = 0; t < LaptopDiskImages.size(); ++t) {
    Alpha(LaptopDiskImages, t, t <= static_cast<size_t>(amount) ? 0.15f : 0);
    if (LaptopDiskImages[t]) LaptopDiskImages[t]->gameObject()->SetActive(t <= static_cast<size_t>(amount));
  }
  Alpha(LaptopDiskImages, static_cast<size_t>(id), 0.4f);
  LaptopSelectedDisk = id;
}

void Laptop::SelectLaptopComponentSection(int id) {
  Play(ClickSound);
  for (size_t t = 0; t < LaptopComponentSectionButtons.size(); ++t) Alpha(LaptopComponentSectionButtons, t, 0.2f);
  for (size_t t = 0; t < LaptopComponentSections.size(); ++t) {
    cw::Handle<cw::GameObject>& page = LaptopComponentSections[t];
    // In a closed wizard switching the chosen page off and on again changes nothing but costs a
    // walk of its whole tree each way.
    if (static_cast<int>(t) == id && page && !page->activeInHierarchy()) continue;
    sim::Show(page, false);
  }
  Alpha(LaptopComponentSectionButtons, static_cast<size_t>(std::max(id, 0)), 0.4f);
  if (id >= 0 && static_cast<size_t>(id) < LaptopComponentSections.size()) sim::Show(LaptopComponentSections[static_cast<size_t>(id)], true);
}
