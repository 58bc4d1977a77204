// The start of development: the design's checks, the product's number, its record, the kind's
// technology progress and the project with the development points it needs. Nothing is charged.
#include <algorithm>

#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "platform/core/Log.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"

using namespace creation;

namespace {
// Makes an owning string, because a string_view cannot be joined to a std::string with + in the
// log messages below.
std::string Str(std::string_view s) { return std::string(s); }

// Parameters whose highest level so far is tracked, and those counted for "all at the last level".
struct Progress {
  int first, last;  // ids first to last, inclusive
};
// Indexed by kind, so the rows must follow the kinds' numbering. The last row, {1, 3}, tracks 3 -
// 1 + 1 = 3 ids and leaves id 0 out of the progress.
constexpr std::array<Progress, kComponentKinds> kProgress{{{0, 8}, {0, 9}, {0, 8}, {0, 4}, {0, 5}, {1, 3}}};
}  // namespace

// Points are multiplier * cost * A, divided by cost / B held between 1 and 5. They grow with the
// cost up to B, stay level from B to 5B, then grow again at a fifth of the rate. With A 2, B 100
// and multiplier 2.5, a cost of 50 needs 250 points, 300 needs 2.5 * 600 / 3 = 500, and 1000 needs
// 2.5 * 2000 / 5 = 1000.
int Creation::NeededPoints(int kind, int cost) const {
  const PointsRow& row = creation::NeededPoints[static_cast<size_t>(kind)];
  const float multiplier = store->GetFloat("DevelopmentMultiplier", 2.5f);
  // With wholeA the fraction of A is dropped before the product: A 1.5 and cost 100 give 100, not
  // 150.
  const float work = row.wholeA ? static_cast<float>(cost * static_cast<int>(row.A)) : static_cast<float>(cost) * row.A;
  float scale = static_cast<float>(cost) / static_cast<float>(row.B);
  scale = scale < 1 ? 1 : std::min(scale, 5.0f);
  // The cast cuts the fraction off, so less than one point becomes 0, which both callers refuse.
  return static_cast<int>(multiplier * work / scale);
}

// Every check stands before the product counter is raised, so a refused design uses up no number
// and writes no record. The kind indexes tables directly and must be a component kind; the laptop
// goes through FinishLaptopCreation.
void Creation::FinishCreation(int kind) {
  // The wizard does not open while the kind's project runs; a call from elsewhere must not replace
  // the running project and its record either.
  if (ProjectRunning(kind)) {
    Refuse(WaitForDevEnding);
    return;
  }
  // Only an open office has staff to develop its kind: a project of a closed office would never
  // earn a point. The processor office is open from the first day.
  if (kind != kCpu && store->GetInt(keys::OfKind(kind, "OfficeOpened"), 0) != 1) {
    Refuse(OfficeClosedError);
    return;
  }
  // Capacity equal to the heat is enough; only a card hotter than its cooling is refused.
  if (kind == kGpu && GpuCoolingCapacity() < GpuHeat) {
    Refuse(GpuCoolingError);
    return;
  }
  // A project needs points to run: a design that costs nothing (possible only with edited
  // technology tables) or a multiplier of 0 would open a project that never ends.
  const int needed = NeededPoints(kind, ProductionCost(kind));
  if (needed <= 0) {
    cw::Log::Error("Development of a " + Str(OfficeKeys[static_cast<size_t>(kind)]) + " design refused: it needs " +
                   std::to_string(needed) + " development points at production cost " + std::to_string(ProductionCost(kind)));
    Refuse(ZeroCostError);
    return;
  }
  // The pointer may be null; the design is then recorded all the same.
  if (mainSceneUIAnimations) mainSceneUIAnimations->CloseCreation(kind);
  // The counter holds the last number given out, so products count from 1 and a missing counter
  // makes this one number 1.
  const std::string& counter = keys::Amount(kind);
  const int n = store->GetInt(counter, 0) + 1;
  store->SetInt(counter, n);
  if (kind == kDisk) {
    // The run of disks of one type; the first disk has no previous one to match.
    const bool same = n > 1 && store->GetInt(keys::Product(kDisk, "Type", n - 1), 0) == DiskValues[0];
    // Counts repeats, not disks: types A, A, A, B store 0, 1, 2, 0.
    store->SetInt("OneTypeDisks", same ? store->GetInt("OneTypeDisks", 0) + 1 : 0);
  }
  WriteRecord(kind, n);
  // The points were worked out before WriteRecord raised the stored technology maxima, and they
  // are stored as they were checked.
  store->SetInt(keys::Project(kind, keys::ProjectField::NeededPoints), needed);
  const int cost = ProductionCost(kind);
  store->SetString(keys::Product(kind, "Name", n), Name(kind));
  store->SetInt(keys::Product(kind, "Price", n), Price(kind));
  store->SetInt(keys::Product(kind, "ProductionCost", n), cost);
  // This maximum only rises: a design costing 300 after one costing 500 leaves it at 500.
  store->SetInt(keys::OfKind(kind, "MaxProductionCost"), std::max(store->GetInt(keys::OfKind(kind, "MaxProductionCost"), 0), cost));
  store->SetString(keys::Project(kind, keys::ProjectField::Name), Name(kind));
  Play(ClickSound);
  // Called last, when the record and the project's points and name are all in the store.
  if (officesController) officesController->DailyUpdate();
}

// Stores product n under keys that carry its number. The name, price and production cost are left
// to FinishCreation. Levels are read without a bounds check, so the kind's values must cover its
// parameter ids and its row in kProgress.
void Creation::WriteRecord(int kind, int n) {
  const auto& v = Values(kind);
  auto level = [&](int id) { return v[static_cast<size_t>(id)]; };
  const auto setInt = [&](std::string_view stem, int value) { store->SetInt(keys::Indexed(stem, n), value); };
  const auto setString = [&](std::string_view stem, const std::string& value) { store->SetString(keys::Indexed(stem, n), value); };

  // The parameters, each as its kind records it.
  for (int id = 0; id < ParameterCount(kind); ++id) {
    switch (kind) {
      case kCpu:
        // The break leaves only the switch, and the loop goes on with the next id. These ids get
        // no entry here, but the progress loop below has its own range and is not affected by the
        // skip.
        if (id == 7 || id == 8) break;
        // The processor's record holds what the technology table gives for the level, not the
        // level itself. Id 3 is stored as the table's text; its bare level follows later as
        // CpuRAMType.
        if (id == 3) setString(finishingCpuStates[3], store->GetString(keys::Tech("CpuRamType", "Value", level(3)), ""));
        else setInt(finishingCpuStates[static_cast<size_t>(id)], store->GetInt(keys::Tech(processorStatsNames[static_cast<size_t>(id)], "Value", level(id)), 0));
        break;
      case kGpu:
        if (id == 6 || id == 7 || id == 9) break;
        // Unlike the processor, the graphics card records the level itself.
        setInt(GpuFinishStats[static_cast<size_t>(id)], level(id));
        break;
      case kRAM:
        // Ids 0 to 4 are stored as the table's text and later ones as levels. The type, size and
        // clock are stored again as numbers among the figures below.
        if (id <= 4) setString(RAMFinishKeys[static_cast<size_t>(id)], store->GetString(keys::Tech(RAMKeys[static_cast<size_t>(id)], "Value", level(id)), ""));
        else setInt(RAMFinishKeys[static_cast<size_t>(id)], level(id));
        break;
      case kMotherboard: setInt(MotherboardFinishKeys[static_cast<size_t>(id)], level(id)); break;
      case kPowerSupply: setInt(PowerSupplyFinishKeys[static_cast<size_t>(id)], level(id)); break;
      default: setInt(DiskFinishKeys[static_cast<size_t>(id)], level(id)); break;
    }
  }

  // Technology progress: steps beyond every earlier design, and whether all are at their last level.
  const Progress& p = kProgress[static_cast<size_t>(kind)];
  int updates = 0, atEnd = 0;
  for (int id = p.first; id <= p.last; ++id) {
    const std::string_view stem = Stem(kind, id);
    const keys::Text maxKey = keys::MaxValue(kind, id, stem);
    const int old = store->GetInt(maxKey, 0);
    // Only a level above the old maximum counts, by the full difference: 4 after a maximum of 2
    // adds 2, while 1 after 3 adds nothing. The maximum is raised at once, so repeating the same
    // design adds 0.
    if (level(id) > old) {
      updates += level(id) - old;
      store->SetInt(maxKey, level(id));
    }
    // A level is the last when the next one has no research price. If prices end at level 5, level
    // 5 asks for level 6 and gets the default -1.
    if (store->GetInt(keys::Tech(stem, "ResearchPrice", level(id) + 1), -1) == -1) ++atEnd;
  }
  // -1 is a marker, not an amount: it replaces the sum, even a positive one, when every tracked
  // parameter is at its last level.
  store->SetInt(keys::OfKind(kind, "TechUpdates"), atEnd == p.last - p.first + 1 ? -1 : updates);

  // The look.
  const auto& colors = DesignColors[static_cast<size_t>(kind)];
  for (size_t c = 0; c < colors.size(); ++c) {
    const keys::Text base = keys::ProductPart(kind, n, "Color", static_cast<int>(c));
    // Alpha is not stored; the colour picker sets it to 1 for these slots.
    store->SetFloat(keys::Channel(base, 'R'), colors[c].r);
    store->SetFloat(keys::Channel(base, 'G'), colors[c].g);
    store->SetFloat(keys::Channel(base, 'B'), colors[c].b);
  }

  // The figures.
  switch (kind) {
    case kCpu:
      setInt("CpuRAMType", level(3));
      setInt("CpuHeat", CpuHeat);
      setInt("CpuHeatRelease", CpuHeat);
      setInt("CpuEnergyConsumption", CpuEnergyConsumption);
      break;
    case kGpu:
      setString("GpuBandwidth", std::to_string(GpuBandwidth) + "gb/s");
      setString("GpuEnergyConsumption", std::to_string(GpuEnergyConsumption) + "w");
      setInt("GpuEnergyConsumption", GpuEnergyConsumption);
      setInt("GpuHeatRelease", GpuHeat);
      break;
    case kRAM:
      setInt("RAMType", level(0));
      setInt("RAMSize", store->GetInt(keys::Tech("RAMMemorySize", "IntValue", level(1)), 0));
      setInt("RAMClock", store->GetInt(keys::Tech("RAMClock", "IntValue", level(2)), 0));
      setString("RAMEnergyConsumption", std::to_string(RAMEnergyConsumption) + "w");
      setInt("RAMEnergyConsumption", RAMEnergyConsumption);
      setString("RAMHeatRelease", std::to_string(RAMHeatRelease) + "w");
      setInt("RAMHeatRelease", RAMHeatRelease);
      break;
    default: break;
  }

  const auto look = static_cast<size_t>(kind);
  store->SetColor(keys::Product(kind, "LogoColor", n), LogoColors[look]);
  // This is the step from 1 to 15, not the side length; the laptop's record stores the sides
  // instead.
  store->SetInt(keys::Product(kind, "LogoSize", n), logoSize);
  const cw::ui::Vec2 at = LogoPosition(kind);
  // The processor's x is stored relative to CpuLogoX: a logo at 130 with CpuLogoX 100 is stored as
  // 30. Code that places the logo from the record has to add the offset back.
  store->SetVector2(keys::Product(kind, "LogoPosition", n), {kind == kCpu ? at.x - CpuLogoX : at.x, at.y});
  // Only these kinds have a control that edits FontSize; the other components use BoxFontSize
  // alone.
  if (kind == kCpu || kind == kGpu || kind == kRAM) store->SetInt(keys::Product(kind, "FontSize", n), FontSize);
  store->SetInt(keys::Product(kind, "BoxFontSize", n), BoxFontSize);
}

// --- the laptop --------------------------------------------------------------------------------------

void Creation::FinishLaptopCreation() {
  // Points other than 0 mean that a project is running. Storing the new points further down is
  // what makes this check refuse a second laptop.
  if (store->GetInt(keys::Project(keys::kLaptop, keys::ProjectField::NeededPoints), 0) != 0) {
    Refuse(WaitForDevEnding);
    return;
  }
  // WriteLaptopRecord reads one level per characteristic without a bounds check, so an incomplete
  // set stops here, silently.
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  if (store->GetInt("LaptopOfficeOpened", 0) != 1) {
    Refuse(OfficeClosedError);
    return;
  }
  if (!CheckLaptopCompatability()) {
    Play(ErrorSound);
    return;
  }
  // Every slot the laptop uses holds a component (a disk slot beyond the disk amount is not used).
  if (const std::vector<int> empty = LaptopEmptySlots(); !empty.empty()) {
    // Only the first empty slot is named in the log, though there may be more.
    const int s = empty.front();
    cw::Log::Warning("Development of a laptop refused: component slot " + std::to_string(s) + " (" + Str(LaptopSlotKind(s)) +
                     ") has no supplier yet");
    Refuse(EmptySlotError);
    return;
  }
  // The laptop is row 7 of the points table but number 6 for CloseCreation below; the two are not
  // interchangeable. The points follow the real cost, not the LaptopProductionCost stored in the
  // record.
  const int needed = NeededPoints(7, LaptopRealProductionCost);
  if (needed <= 0) {
    cw::Log::Error("Development of a laptop refused: it needs " + std::to_string(needed) + " development points at real cost " +
                   std::to_string(LaptopRealProductionCost));
    Refuse(ZeroCostError);
    return;
  }
  Play(ClickSound);
  if (mainSceneUIAnimations) mainSceneUIAnimations->CloseCreation(6);
  const int n = store->GetInt("LaptopAmount", 0) + 1;
  store->SetInt("LaptopAmount", n);
  WriteLaptopRecord(n);
  store->SetInt(keys::Project(keys::kLaptop, keys::ProjectField::NeededPoints), needed);
  store->SetString(keys::Product(keys::kLaptop, "Name", n), LaptopName);
  store->SetInt(keys::Product(keys::kLaptop, "Price", n), LaptopPrice);
  store->SetInt(keys::Product(keys::kLaptop, "ProductionCost", n), LaptopProductionCost);
  store->SetString(keys::Project(keys::kLaptop, keys::ProjectField::Name), LaptopName);
  if (officesController) officesController->DailyUpdate();
}

// Needs LaptopValues to hold all kLaptopCharacteristics levels, which the caller has checked. The
// caller also stores the name, price and production cost.
void Creation::WriteLaptopRecord(int n) {
  // The levels, and the technology progress: steps beyond every earlier laptop, and whether every
  // counted characteristic is at the last level of its table.
  int updates = 0, atEnd = 0, counted = 0;
  // The keys are built with the first laptop and kept for later ones. Every id gets an entry, even
  // those whose maximum is not tracked, so that the position in the list equals the id.
  if (laptopMaxRefs_.empty())
    for (int id = 0; id < kLaptopCharacteristics; ++id)
      laptopMaxRefs_.emplace_back(keys::MaxValue(keys::kLaptop, id, LaptopKeys[static_cast<size_t>(id)]));
  for (int id = 0; id < kLaptopCharacteristics; ++id) {
    const std::string_view stem = LaptopKeys[static_cast<size_t>(id)];
    const int level = LaptopValues[static_cast<size_t>(id)];
    store->SetInt(keys::Indexed(stem, n), level);
    // Later ids are recorded but take no part in the progress.
    if (id > 29) continue;
    // This list differs from the one below. Ids 5, 10 and 12 have no part in the progress, while
    // 6, 9 and 11 can add steps but are not counted for the last level.
    if (id != 5 && id != 10 && id != 12) {
      const StateStore::IntRef& maxKey = laptopMaxRefs_[static_cast<size_t>(id)];
      const int old = store->GetInt(maxKey, 0);
      if (level > old) {
        updates += level - old;
        store->SetInt(maxKey.key, level);
      }
    }
    if (id == 5 || id == 6 || (id >= 9 && id <= 12)) continue;
    ++counted;
    if (store->GetInt(keys::Tech(stem, "ResearchPrice", level + 1), -1) == -1) ++atEnd;
  }
  // Compared with the number counted in the loop, so changing the skipped ids needs no change
  // here.
  store->SetInt("LaptopTechUpdates", atEnd == counted ? -1 : updates);

  store->SetInt(keys::Product(keys::kLaptop, "RealProductionCost", n), LaptopRealProductionCost);
  store->SetInt(keys::Product(keys::kLaptop, "EnergyConsumption", n), LaptopEnergyConsumption);
  for (int s = 0; s < kLaptopSlots; ++s) {
    const auto i = static_cast<size_t>(s);
    const int supplier = LaptopComponentCompanies[i];
    store->SetInt(keys::ProductPart(keys::kLaptop, n, "ComponentCompany", s), supplier);
    // Which number is stored depends on the supplier: with new id 7 and component 4, supplier 2
    // stores 7 and supplier -1 stores 4. A reader must look at ComponentCompany first to know
    // which it has.
    store->SetInt(keys::ProductPart(keys::kLaptop, n, "Component", s), supplier >= 0 ? LaptopComponentNewIDs[i] : LaptopComponents[i]);
  }

  // The look.
  for (size_t c = 0; c < LaptopColors.size(); ++c) store->SetColor(keys::ProductPart(keys::kLaptop, n, "Color", static_cast<int>(c)), LaptopColors[c]);
  for (size_t k = 0; k < LaptopSections.size(); ++k) store->SetBool(keys::ProductPart(keys::kLaptop, n, "Toggle", static_cast<int>(k)), LaptopSections[k]);
  // Entry 6 of the logo arrays is the logo on the lid and entry 7 the one on the box.
  store->SetColor(keys::Product(keys::kLaptop, "LogoColor", n), LogoColors[6]);
  store->SetColor(keys::Product(keys::kLaptop, "BoxLogoColor", n), LogoColors[7]);
  store->SetVector2(keys::Product(keys::kLaptop, "LogoPosition", n), {LogoPositions[6].x, LogoPositions[6].y});
  store->SetVector2(keys::Product(keys::kLaptop, "BoxLogoPosition", n), {LogoPositions[7].x, LogoPositions[7].y});
  const float lid = LogoSide(laptopLogoSize), box = LogoSide(logoSize);
  store->SetVector2(keys::Product(keys::kLaptop, "LogoSize", n), {lid, lid});
  store->SetVector2(keys::Product(keys::kLaptop, "BoxLogoSize", n), {box, box});
  store->SetColor(keys::Product(keys::kLaptop, "NameColor", n), LaptopNameColor);
  store->SetColor(keys::Product(keys::kLaptop, "CompanyNameColor", n), LaptopCompanyNameColor);
  store->SetInt(keys::Product(keys::kLaptop, "NameFontSize", n), FontSize);
  store->SetInt(keys::Product(keys::kLaptop, "CompanyNameFontSize", n), CompanyNameFontSize);
  store->SetFloat(keys::Product(keys::kLaptop, "NameYPosition", n), LaptopNameYPosition);
  store->SetFloat(keys::Product(keys::kLaptop, "CompanyNameYPosition", n), LaptopCompanyNameYPosition);
  // The level of characteristic 3 picks the camera's height. The clamp keeps the index within 0 to
  // 4, so a level of 7 uses entry 4.
  store->SetVector2(keys::Product(keys::kLaptop, "CameraPosition", n), {LaptopCameraX, CameraScreenSizeYs[static_cast<size_t>(std::clamp(LaptopValues[3], 0, 4))]});
  store->SetInt(keys::Product(keys::kLaptop, "BoxNameFontSize", n), BoxFontSize);
}
