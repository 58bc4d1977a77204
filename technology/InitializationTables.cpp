// The technology-table writers of the start scene's controller. The new game calls each once, in
// the order processor, graphics card, motherboard, memory, power supply, disk, laptop; each
// rewrites its whole table and puts every level back to its starting value.
#include "menu/Initialization.h"
#include "platform/core/Log.h"
#include "technology/TechnologyTables.h"

namespace {

StateStore* TableStore(const Initialization& init, const char* writer) {
  StateStore* s = init.store ? init.store.get() : StateStore::instance.get();
  if (!s) cw::Log::Error(std::string("Initialization.") + writer + ": no state store, table not written");
  return s;
}

}  // namespace

void Initialization::InitializeCpu() {
  StateStore* s = TableStore(*this, "InitializeCpu");
  if (!s) return;
  technology::WriteIntList(*s, "CpuCoresMultiplier", technology::CpuCoresMultipliers());
  technology::WriteTable(*s, technology::CpuTable());
  // The cores' price follows the multipliers as stored.
  for (size_t n = 0; n < technology::CpuCoresMultipliers().size(); ++n) {
    const int level = static_cast<int>(n);
    int multiplier = s->GetInt(keys::Tech("CpuCores", "Multiplier", level), 1);
    s->SetInt(keys::Tech("CpuCores", "ProductionPrice", level), 5 * multiplier + 16);
  }
}

void Initialization::InitializeGpu() {
  if (StateStore* s = TableStore(*this, "InitializeGpu")) technology::WriteTable(*s, technology::GpuTable());
}

void Initialization::MotherboardsInitialization() {
  StateStore* s = TableStore(*this, "MotherboardsInitialization");
  if (!s) return;
  technology::WriteTable(*s, technology::MotherboardTable());
  technology::WriteIntList(*s, "FormFactorMaxMemorySlots", technology::FormFactorMaxMemorySlots());
  technology::WriteIntList(*s, "FormFactorMaxGpuSlots", technology::FormFactorMaxGpuSlots());
}

void Initialization::RAMInitialization() {
  if (StateStore* s = TableStore(*this, "RAMInitialization")) technology::WriteTable(*s, technology::RAMTable());
}

void Initialization::PowerSupplyInitialization() {
  if (StateStore* s = TableStore(*this, "PowerSupplyInitialization"))
    technology::WriteTable(*s, technology::PowerSupplyTable());
}

void Initialization::DisksInitialization() {
  if (StateStore* s = TableStore(*this, "DisksInitialization")) technology::WriteTable(*s, technology::DiskTable());
}

void Initialization::LaptopsInitialization() {
  if (StateStore* s = TableStore(*this, "LaptopsInitialization"))
    technology::WriteTable(*s, technology::LaptopTable());
}
