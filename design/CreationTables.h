#pragma once
// The studio's fixed tables: per kind the parameter stems (the technology keys a design's levels
// are looked up in) and the product-record stems, the laptop tables, the rival names and the
// dialog texts. The orders the studio shares with the research app, and the two it does not
// (motherboard, laptop), are in store/Keys.h.
#include <array>
#include <string_view>

#include "store/Keys.h"

namespace creation {

// The six component kinds of the studio, by kind index.
enum Kind : int { kCpu = 0, kGpu = 1, kMotherboard = 2, kRAM = 3, kPowerSupply = 4, kDisk = 5 };
inline constexpr int kComponentKinds = 6;

inline constexpr std::array<std::string_view, 8> OfficeKeys = keys::All<std::string_view>(keys::kKindWords);

inline constexpr const auto& processorStatsNames = keys::kCpuCharacteristicKeys;
inline constexpr std::array<std::string_view, 12> finishingCpuStates{
    "CpuCoresNumber", "CpuBasicTactSpeed", "CpuMaximumTactSpeed", "CpuRamType", "CpuRamChannels", "CpuMaxRam",
    "CpuRamSpeedMax", "",                  "",                    "CpuMarkingFont", "CpuDesign",   "CpuBoxTitleFont"};

inline constexpr const auto& GpuStats = keys::kGpuCharacteristicKeys;
inline constexpr std::array<std::string_view, 15> GpuFinishStats{
    "GpuClock",      "GpuMemorySize",  "GpuResolution", "GpuRTX",    "GpuMemoryBus",
    "GpuMemoryType", "GpuBandwidth",   "GpuEnergyConsumption", "GpuFansNumber", "",
    "GpuDesign",     "GpuBacklight",   "GpuFont",       "GpuBoxDesign", "GpuBoxFont"};

inline constexpr const auto& MotherboardKeys = keys::kStudioMotherboardKeys;
inline constexpr auto MotherboardFinishKeys = MotherboardKeys;

inline constexpr const auto& RAMKeys = keys::kRAMCharacteristicKeys;
inline constexpr auto RAMFinishKeys = RAMKeys;

inline constexpr const auto& PowerSupplyKeys = keys::kPowerSupplyCharacteristicKeys;
inline constexpr auto PowerSupplyFinishKeys = PowerSupplyKeys;

// The record stems as fields of the kind's product records: graphics card 3 keeps its clock level
// in Product(kGpu, "Clock", 3).
inline constexpr auto CpuRecordFields = keys::Fields(keys::kCpu, finishingCpuStates);
inline constexpr auto GpuRecordFields = keys::Fields(keys::kGpu, GpuFinishStats);
inline constexpr auto MotherboardRecordFields = keys::Fields(keys::kMotherboard, MotherboardFinishKeys);
inline constexpr auto RAMRecordFields = keys::Fields(keys::kRAM, RAMFinishKeys);
inline constexpr auto PowerSupplyRecordFields = keys::Fields(keys::kPowerSupply, PowerSupplyFinishKeys);
// The disk's ids 1 to 3 are kept by their type's stems instead.
inline constexpr std::array<std::string_view, 6> DiskRecordFields{"Type", "", "", "", "BoxDesign", "BoxFont"};

// The disk's ids 1 to 3 come from one of these, by the disk type. A disk keeps their levels by
// the stem itself, "<stem><n>" (HDDSpeed3).
inline constexpr std::array<std::string_view, 3> HDDKeys{"HDDMemorySize", "HDDSpeed", "HDDCache"};
inline constexpr std::array<std::string_view, 3> SSDKeys{"SSDMemorySize", "SSDWritingSpeed", "SSDReadingSpeed"};
// Titles of the two type-dependent disk rows: hard disk, then solid-state disk.
inline constexpr std::array<std::string_view, 4> DiskTitleKeys{"speed", "cache_memory", "writing_speed", "reading_speed"};

inline constexpr const auto& LaptopKeys = keys::kStudioLaptopKeys;
inline constexpr auto LaptopRecordFields = keys::Fields(keys::kLaptop, LaptopKeys);
inline constexpr std::array<int, 23> LaptopCharRange{0, 1, 2, 3, 4, 7, 8, 14, 15, 16, 17, 18,
                                                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
inline constexpr std::array<int, 9> LaptopDesignRange{5, 6, 9, 10, 11, 12, 13, 30, 31};
inline constexpr std::array<int, 5> LaptopAnglesMaxScreenSize{2, 3, 3, 4, 4};
// The product kind of each laptop component slot.
inline constexpr std::array<int, 7> ComponentsIDs{0, 1, 3, 5, 6, 5, 5};
inline constexpr std::array<float, 5> CameraScreenSizeYs{171, 173, 174.5f, 176.5f, 172};
inline constexpr std::array<float, 5> CameraAnglesBounds{295, 300, 306, 313, 319};
inline constexpr std::array<float, 5> ConnectorThicknessYs{-185.5f, -184.5f, -183, -181.5f, -180};

inline constexpr std::array<std::string_view, 20> DefaultCompanyNames{
    "Infel",   "AND",   "Mvidia", "NSI",      "Gygabite",   "Asos",       "B-DATA", "Kinkston", "AeroCoal", "CoalerMaster",
    "Cheftec", "VD",    "Sigate", "Doshiba",  "Micronoft",  "Appel",      "Canonicool", "Lemovo", "HP",     "Aser"};

inline constexpr std::array<std::string_view, 6> IncompatabilityKeys{
    "incompatability_ram_type", "incompatability_ram_size", "incompatability_ram_clock",
    "incompatability_heat",     "incompatability_energy",   "incompatability_screen_res"};
inline constexpr std::array<std::string_view, 6> DefaultIncompatabilitiesStrings{
    "Процессор не поддерживает тип установленной оперативной памяти",
    "Объём установленной оперативной памяти превышает максимальный поддерживаемый для выбранного процессора",
    "Частота установленной оперативной памяти превышает максимальную поддерживаемую для выбранного процессора",
    "Тепловыделение превышает охлаждение",
    "Энергопотребление превышает питание",
    "Видеокарта не поддерживает выбранное разрешение экрана"};

// The figure labels: bandwidth, energy consumption, production cost, heat.
inline constexpr std::array<std::string_view, 4> DefaultStringKeys{"bandwidth", "max_energy_consumption", "production_cost",
                                                                   "heat_release"};

// Development points a project of each kind needs: cost x A / clamp(cost / B, 1, 5), scaled by the
// difficulty's multiplier. Index = kind index (the operating system has its own designer).
struct PointsRow {
  float A;
  int B;
  bool wholeA;  // cost x A is an integer product
};
inline constexpr std::array<PointsRow, 8> NeededPoints{{{6, 1500, true},
                                                        {12.5f, 600, false},
                                                        {30, 300, true},
                                                        {50, 150, true},
                                                        {62.5f, 120, false},
                                                        {50, 150, true},
                                                        {0, 1, true},
                                                        {4, 3500, true}}};

// The faces a font level picks, from Debian's DejaVu family (every face covers Latin, Cyrillic and
// Greek, so a name in any of the game's languages prints).
inline constexpr std::array<std::string_view, 7> Fonts{"DejaVuSans-Bold",      "DejaVuSerif",         "DejaVuSansMono-Bold",
                                                       "DejaVuSansCondensed",  "DejaVuSerif-BoldItalic", "DejaVuSans-ExtraLight",
                                                       "DejaVuSerifCondensed-Italic"};
// Colour slots of each kind's look by kind index (the operating system has none, the laptop nine).
inline constexpr std::array<int, 8> ColorSlots{6, 7, 4, 7, 4, 4, 0, 9};

// Per kind: the font-size controls of its name and box texts (-1: the kind prints no name), the
// sizes a new design and a template without its own give them, and its first look parameter
// (the template keeps the levels from there to the end).
struct LookRow {
  int fontControl, boxControl, fontSize, boxFontSize, firstLook;
};
inline constexpr std::array<LookRow, 6> LookRows{{{0, 1, 100, 100, 9},
                                                  {2, 3, 80, 100, 10},
                                                  {-1, 4, 100, 100, 9},
                                                  {5, 6, 60, 100, 5},
                                                  {-1, 7, 100, 100, 6},
                                                  {-1, 8, 100, 100, 4}}};
// Where a processor's logo sits at the start (its record keeps the offset from there).
inline constexpr float CpuLogoX = 486;

// The price slider: a multiple of the production cost.
inline constexpr float kPriceMin = 0.5f;
inline constexpr float kPriceMax = 4.0f;
inline constexpr float kPriceStart = 1.5f;

}  // namespace creation
