#pragma once
// The research app's characteristic lists: per kind, the technology stems in row order, and how
// many leading ones count as the kind's research (the rest are appearance options).
#include <array>
#include <span>
#include <string_view>

#include "platform/core/Object.h"

class Learning : public cw::Component {
  CW_COMPONENT(Learning)
 public:
  static constexpr std::array<std::string_view, 12> processorStatsNames{
      "CpuCores",  "BasicTactSpeed", "MaximumTactSpeed", "CpuRamType",           "RamChannels",       "CpuMaxRam",
      "MaxRamSpeed", "HeatReduction", "EnergyConsumptionReducing", "ProcessorMarkingFont", "ProcessorBoxDesign",
      "ProcessorNameFont"};
  static constexpr std::array<std::string_view, 15> GpuStats{
      "GpuClock",         "GpuMemorySize",  "GpuResolution", "GpuRTX",    "GpuMemoryBus",
      "GpuMemoryType",    "GpuHeatReduction", "GpuEnergyConsumptionReduction", "GpuFansNumber", "GpuCooling",
      "GpuDesign",        "GpuBacklight",   "GpuFont",       "GpuBoxDesign", "GpuBoxFont"};
  static constexpr std::array<std::string_view, 11> MotherboardKeys{
      "MotherboardFormFactor",  "MotherboardMemorySlots", "MotherboardMemoryType", "MotherboardMemoryChannels",
      "MotherboardMemoryClock", "MotherboardMaxMemory",   "MotherboardSATAPorts",  "MotherboardSATASpeed",
      "MotherboardVideoSlots",  "MotherboardBoxDesign",   "MotherboardBoxFont"};
  static constexpr std::array<std::string_view, 9> RAMKeys{
      "RAMMemoryType", "RAMMemorySize", "RAMClock",   "RAMHeatReduction", "RAMEnergyConsumptionReduction",
      "RAMDesign",     "RAMFont",       "RAMBoxDesign", "RAMBoxFont"};
  static constexpr std::array<std::string_view, 8> PowerSupplyKeys{
      "PowerSupplyPower",        "PowerSupplySATACabels",      "PowerSupplyPCIECabels", "PowerSupplyMolexCabels",
      "PowerSupplyFloppyCabels", "PowerSupplyDetachableCabels", "PowerSupplyBoxDesign", "PowerSupplyBoxFont"};
  static constexpr std::array<std::string_view, 9> DiskKeys{
      "DiskType",        "HDDMemorySize",  "HDDSpeed",       "HDDCache", "SSDMemorySize",
      "SSDWritingSpeed", "SSDReadingSpeed", "DiskBoxDesign", "DiskBoxFont"};
  static constexpr std::array<std::string_view, 32> LaptopKeys{
      "LaptopSize",           "LaptopAngles",         "LaptopSideAngles",          "LaptopScreenSize",
      "LaptopThickness",      "LaptopCamera",         "LaptopCameraResolution",    "LaptopRAMAmount",
      "LaptopDiskAmount",     "LaptopScreenTechnology", "LaptopScreenResolution",  "LaptopScreenRefreshRate",
      "LaptopTouchScreen",    "LaptopWaterResistance", "LaptopTouchID",            "LaptopFaceID",
      "LaptopUSB-A",          "LaptopUSB-C",          "LaptopHDMI",                "LaptopMiniJack",
      "LaptopBattery",        "LaptopPower",          "LaptopCooling",             "LaptopKeypadBacklight",
      "LaptopCompanyNameBacklight", "LaptopLogoBacklight", "LaptopNameBacklight",  "LaptopDesign",
      "LaptopCompanyNameFont", "LaptopNameFont",      "LaptopBoxDesign",           "LaptopBoxFont"};
  // Per kind 0 to 7, how many leading characteristics of its list are research.
  static constexpr std::array<int, 8> LastIDs{9, 10, 9, 5, 6, 7, 0, 27};

  // The counted stems of kind `id` (none for the operating system, 6).
  static std::span<const std::string_view> CountedStems(int id) {
    std::span<const std::string_view> all;
    switch (id) {
      case 0: all = processorStatsNames; break;
      case 1: all = GpuStats; break;
      case 2: all = MotherboardKeys; break;
      case 3: all = RAMKeys; break;
      case 4: all = PowerSupplyKeys; break;
      case 5: all = DiskKeys; break;
      case 7: all = LaptopKeys; break;
      default: return {};
    }
    return all.first(static_cast<size_t>(LastIDs[static_cast<size_t>(id)]));
  }
};
