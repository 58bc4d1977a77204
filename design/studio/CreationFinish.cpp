// The start of development: the design's checks, the product's number, its record, the kind's
// technology progress and the project with the development points it needs. Nothing is charged.
#include <algorithm>

#include "design/studio/CreationDesign.h"

#include "platform/core/Log.h"
#include "simulation/Siblings.h"

using namespace creation;

namespace {
std::string Str(std::string_view s) { return std::string(s); }

// Parameters whose highest level so far is tracked, and those counted for "all at the last level".
struct Progress {
  int first, last;  // ids first to last, inclusive
};
constexpr std::array<Progress, kComponentKinds> kProgress{{{0, 8}, {0, 9}, {0, 8}, {0, 4}, {0, 5}, {1, 3}}};
}  // namespace

int CreationDesign::NeededPoints(int kind, int cost) const {
  const PointsRow& row = creation::NeededPoints[static_cast<size_t>(kind)];
  const float multiplier = store->Get(keys::DevelopmentMultiplier, 2.5f);
  const float work = row.wholeA ? static_cast<float>(cost * static_cast<int>(row.A)) : static_cast<float>(cost) * row.A;
  float scale = static_cast<float>(cost) / static_cast<float>(row.B);
  scale = scale < 1 ? 1 : std::min(scale, 5.0f);
  return static_cast<int>(multiplier * work / scale);
}

void CreationDesign::FinishCreation(int kind) {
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
  host_.CloseWizard(kind);
  const std::string& counter = keys::Amount(kind);
  const int n = store->GetInt(counter, 0) + 1;
  store->SetInt(counter, n);
  if (kind == kDisk) {
    // The run of disks of one type; the first disk has no previous one to match.
    const bool same = n > 1 && store->GetInt(keys::Product(kDisk, "Type", n - 1), 0) == DiskValues[0];
    store->Set(keys::OneTypeDisks, same ? store->Get(keys::OneTypeDisks, 0) + 1 : 0);
  }
  WriteRecord(kind, n);
  store->SetInt(keys::Project(kind, keys::ProjectField::NeededPoints), needed);
  const int cost = ProductionCost(kind);
  store->SetString(keys::Product(kind, "Name", n), Name(kind));
  store->SetInt(keys::Product(kind, "Price", n), Price(kind));
  store->SetInt(keys::Product(kind, "ProductionCost", n), cost);
  store->SetInt(keys::OfKind(kind, "MaxProductionCost"), std::max(store->GetInt(keys::OfKind(kind, "MaxProductionCost"), 0), cost));
  store->SetString(keys::Project(kind, keys::ProjectField::Name), Name(kind));
  Play(ClickSound);
  host_.ProjectOpened();
}

void CreationDesign::WriteRecord(int kind, int n) {
  const auto& v = Values(kind);
  auto level = [&](int id) { return v[static_cast<size_t>(id)]; };
  const auto setInt = [&](std::string_view field, int value) { store->SetInt(keys::Product(kind, field, n), value); };
  const auto setString = [&](std::string_view field, const std::string& value) { store->SetString(keys::Product(kind, field, n), value); };

  // The parameters, each as its kind records it.
  for (int id = 0; id < ParameterCount(kind); ++id) {
    switch (kind) {
      case kCpu:
        if (id == 7 || id == 8) break;
        if (id == 3) setString(CpuRecordFields[3], store->GetString(keys::Tech("CpuRamType", "Value", level(3)), ""));
        else setInt(CpuRecordFields[static_cast<size_t>(id)], store->GetInt(keys::Tech(processorStatsNames[static_cast<size_t>(id)], "Value", level(id)), 0));
        break;
      case kGpu:
        if (id == 6 || id == 7 || id == 9) break;
        setInt(GpuRecordFields[static_cast<size_t>(id)], level(id));
        break;
      case kRAM:
        if (id <= 4) setString(RAMRecordFields[static_cast<size_t>(id)], store->GetString(keys::Tech(RAMKeys[static_cast<size_t>(id)], "Value", level(id)), ""));
        else setInt(RAMRecordFields[static_cast<size_t>(id)], level(id));
        break;
      case kMotherboard: setInt(MotherboardRecordFields[static_cast<size_t>(id)], level(id)); break;
      case kPowerSupply: setInt(PowerSupplyRecordFields[static_cast<size_t>(id)], level(id)); break;
      default:  // a disk keeps the three levels of its type by their stems (HDDSpeed3)
        if (id >= 1 && id <= 3) store->SetInt(keys::Indexed(DiskFinishKeys[static_cast<size_t>(id)], n), level(id));
        else setInt(DiskRecordFields[static_cast<size_t>(id)], level(id));
        break;
    }
  }

  // Technology progress: steps beyond every earlier design, and whether all are at their last level.
  const Progress& p = kProgress[static_cast<size_t>(kind)];
  int updates = 0, atEnd = 0;
  for (int id = p.first; id <= p.last; ++id) {
    const std::string_view stem = Stem(kind, id);
    const keys::Text maxKey = keys::MaxValue(kind, id, stem);
    const int old = store->GetInt(maxKey, 0);
    if (level(id) > old) {
      updates += level(id) - old;
      store->SetInt(maxKey, level(id));
    }
    if (store->GetInt(keys::Tech(stem, "ResearchPrice", level(id) + 1), -1) == -1) ++atEnd;
  }
  store->SetInt(keys::OfKind(kind, "TechUpdates"), atEnd == p.last - p.first + 1 ? -1 : updates);

  // The look.
  const auto& colors = look.DesignColors[static_cast<size_t>(kind)];
  for (size_t c = 0; c < colors.size(); ++c) {
    const keys::Text base = keys::ProductPart(kind, n, "Color", static_cast<int>(c));
    store->SetFloat(keys::Channel(base, 'R'), colors[c].r);
    store->SetFloat(keys::Channel(base, 'G'), colors[c].g);
    store->SetFloat(keys::Channel(base, 'B'), colors[c].b);
  }

  // The figures.
  switch (kind) {
    case kCpu:
      setInt("RAMType", level(3));
      setInt("Heat", CpuHeat);
      setInt("HeatRelease", CpuHeat);
      setInt("EnergyConsumption", CpuEnergyConsumption);
      break;
    case kGpu:
      setString("Bandwidth", std::to_string(GpuBandwidth) + "gb/s");
      setString("EnergyConsumption", std::to_string(GpuEnergyConsumption) + "w");
      setInt("EnergyConsumption", GpuEnergyConsumption);
      setInt("HeatRelease", GpuHeat);
      break;
    case kRAM:
      setInt("Type", level(0));
      setInt("Size", store->GetInt(keys::Tech("RAMMemorySize", "IntValue", level(1)), 0));
      setInt("Clock", store->GetInt(keys::Tech("RAMClock", "IntValue", level(2)), 0));
      setString("EnergyConsumption", std::to_string(RAMEnergyConsumption) + "w");
      setInt("EnergyConsumption", RAMEnergyConsumption);
      setString("HeatRelease", std::to_string(RAMHeatRelease) + "w");
      setInt("HeatRelease", RAMHeatRelease);
      break;
    default: break;
  }

  const auto slot = static_cast<size_t>(kind);
  store->SetColor(keys::Product(kind, "LogoColor", n), look.LogoColors[slot]);
  store->SetInt(keys::Product(kind, "LogoSize", n), look.logoSize);
  const cw::ui::Vec2 at = look.LogoPosition(kind);
  store->SetVector2(keys::Product(kind, "LogoPosition", n), {kind == kCpu ? at.x - CpuLogoX : at.x, at.y});
  if (kind == kCpu || kind == kGpu || kind == kRAM) store->SetInt(keys::Product(kind, "FontSize", n), look.FontSize);
  store->SetInt(keys::Product(kind, "BoxFontSize", n), look.BoxFontSize);
}
