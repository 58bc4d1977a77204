#pragma once
// The store's keys, named once. The store's keys are the save file: every spelling here is the one
// written to disk, so a key is never renamed.
//
// - The eight product kinds, their words and icons, in their fixed order.
// - Each key family is one function: a grep for the function finds every reader and writer.
// - Fixed keys are typed constants, read as `store.Get(keys::Balance, 0)`; the default stays at the
//   call site (readers' defaults differ on purpose).
// Keys read every day (cells, project points, counters) come from tables built once.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/KeyBytes.h"

namespace cw::ui {
struct Color;
}

namespace keys {

// --- the product kinds -------------------------------------------------------------------------
inline constexpr int kKinds = 8;
inline constexpr int kCpu = 0, kGpu = 1, kMotherboard = 2, kRAM = 3, kPowerSupply = 4, kDisk = 5, kOS = 6, kLaptop = 7;
// The word that prefixes every office, product, selling and statistics key of a kind.
inline constexpr std::array<const char*, kKinds> kKindWords{"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"};
inline constexpr std::array<const char*, kKinds> kKindIcons{"Icons/cpu", "Icons/gpu", "Icons/motherboard", "Icons/ram",
                                                          "Icons/powersupply", "Icons/disk", "Icons/os", "Icons/laptop"};

// A local table of some kinds' words or icons comes from these: Pick(kKindWords, {kCpu, kGpu}) is
// {"Cpu", "Gpu"}, With("", kKindWords) is "" and the eight words. The table's length is the count
// of kinds listed, so a table declared with another length fails to compile.
template <class T = const char*, size_t N>
constexpr std::array<T, N> Pick(const std::array<const char*, kKinds>& table, const int (&kinds)[N]) {
  std::array<T, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = T(table[static_cast<size_t>(kinds[i])]);
  return out;
}
template <class T = const char*>
constexpr std::array<T, kKinds> All(const std::array<const char*, kKinds>& table) {
  return Pick<T>(table, {kCpu, kGpu, kMotherboard, kRAM, kPowerSupply, kDisk, kOS, kLaptop});
}
// Every kind's entry behind a first one of another meaning ("Search", the hiring list's office), or
// before a last one ("Special", research's pseudo-kind).
template <class T = const char*>
constexpr std::array<T, kKinds + 1> With(const char* first, const std::array<const char*, kKinds>& table) {
  std::array<T, kKinds + 1> out{};
  out[0] = T(first);
  for (size_t i = 0; i < kKinds; ++i) out[i + 1] = T(table[i]);
  return out;
}
template <class T = const char*>
constexpr std::array<T, kKinds + 1> With(const std::array<const char*, kKinds>& table, const char* last) {
  std::array<T, kKinds + 1> out{};
  for (size_t i = 0; i < kKinds; ++i) out[i] = T(table[i]);
  out[kKinds] = T(last);
  return out;
}

// Research adds the pseudo-kind "Special" behind the eight.
inline constexpr int kSpecial = 8;

// The kind word of kind k (0 to 7, or kSpecial) as a string, built once.
inline const std::string& KindWord(int k) {
  static const std::array<std::string, kKinds + 1> words{kKindWords[0], kKindWords[1], kKindWords[2], kKindWords[3], kKindWords[4],
                                                         kKindWords[5], kKindWords[6], kKindWords[7], "Special"};
  return words[static_cast<size_t>(k)];
}
// The kind of a kind word, or -1.
inline int KindIndex(std::string_view word) {
  for (int k = 0; k < kKinds; ++k)
    if (word == kKindWords[static_cast<size_t>(k)]) return k;
  return -1;
}

// A kind named by its index or by its word, as the callers hold it.
struct Kind {
  std::string_view word;
  Kind(int k) : word(KindWord(k)) {}
  Kind(std::string_view w) : word(w) {}
  Kind(const char* w) : word(w) {}
  Kind(const std::string& w) : word(w) {}
};

// --- a key put together on the stack -----------------------------------------------------------
// Keys are short; a longer one spills into a string, so any length works. Reads as a string_view
// (what the store takes) and converts to a string where one is kept.
class Text {
 public:
  Text() = default;
  template <class... Parts>
  explicit Text(const Parts&... parts) {
    (Add(parts), ...);
  }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  std::string_view view() const { return spill_.empty() ? std::string_view(buf_, size_) : std::string_view(spill_); }
  std::string str() const { return std::string(view()); }
  bool operator==(std::string_view o) const { return view() == o; }
  friend std::string operator+(const Text& t, std::string_view s) { return t.str().append(s); }

 private:
  void Add(std::string_view s) {
    if (spill_.empty() && size_ + s.size() <= sizeof buf_) {
      keybytes::Copy(buf_ + size_, s.data(), s.size());
      size_ += s.size();
      return;
    }
    if (spill_.empty()) spill_.assign(buf_, size_);
    spill_ += s;
  }
  void Add(const char* s) { Add(std::string_view(s)); }
  void Add(const std::string& s) { Add(std::string_view(s)); }
  void Add(int n) {
    // Product numbers, indices and levels: below 1000 nearly always, written digit by digit.
    if (n >= 0 && n < 1000 && spill_.empty() && size_ + 3 <= sizeof buf_) {
      const unsigned u = static_cast<unsigned>(n);
      if (u >= 100) buf_[size_++] = static_cast<char>('0' + u / 100);
      if (u >= 10) buf_[size_++] = static_cast<char>('0' + u / 10 % 10);
      buf_[size_++] = static_cast<char>('0' + u % 10);
      return;
    }
    if (spill_.empty() && size_ + 11 <= sizeof buf_) {
      size_ = static_cast<size_t>(std::to_chars(buf_ + size_, buf_ + sizeof buf_, n).ptr - buf_);
      return;
    }
    if (spill_.empty()) spill_.assign(buf_, size_);
    spill_ += std::to_string(n);
  }

  char buf_[80];
  size_t size_ = 0;
  std::string spill_;
};

// --- the key families --------------------------------------------------------------------------
// A field of a kind: office, statistics, selling and market keys, and the technology stem of a
// characteristic the kind's products keep as their field, "<K><field>" (CpuOfficeLevel, GpuClock).
inline Text OfKind(Kind k, std::string_view field) { return Text(k.word, field); }
// A field of the kind's product n, "<K><field><n>" (GpuPrice3); products are numbered from 1.
// A design's characteristics are fields too: graphics card 3 keeps its level of the technology
// "GpuClock" as the field "Clock" (GpuClock3).
inline Text Product(Kind k, std::string_view field, int n) { return Text(k.word, field, n); }
// A product's counts of copies made and sold, "<K>CopiesMade<n>" and "<K>CopiesSold<n>", as the
// game takes them: a count below zero (a damaged record) is none. Every reader of the two counts
// goes through ReadCopies, by the product's kind and number or by a record's refs to them (any
// struct that holds them as `made` and `sold`), so none of them meets a count below zero.
struct Copies {
  int64_t made = 0, sold = 0;
  // The copies still in stock: none when more were sold than made.
  int64_t Unsold() const { return made > sold ? made - sold : 0; }
  static Copies Held(int64_t made, int64_t sold) { return {made < 0 ? 0 : made, sold < 0 ? 0 : sold}; }
};
template <class Store>
Copies ReadCopies(const Store& s, Kind k, int n) {
  return Copies::Held(s.GetLong(Product(k, "CopiesMade", n), 0), s.GetLong(Product(k, "CopiesSold", n), 0));
}
template <class Store, class Refs>
Copies ReadCopies(const Store& s, const Refs& r) {
  return Copies::Held(s.GetLong(r.made, 0), s.GetLong(r.sold, 0));
}
// The product fields of a table of kind k's technology stems, each stem without the kind word
// ({"GpuClock", "GpuRTX"} gives {"Clock", "RTX"}); an empty entry stays empty. A stem that does
// not begin with the kind word fails to compile.
template <size_t N>
constexpr std::array<std::string_view, N> Fields(int k, const std::array<std::string_view, N>& stems) {
  const std::string_view word = kKindWords[static_cast<size_t>(k)];
  std::array<std::string_view, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (stems[i].empty()) continue;
    if (!stems[i].starts_with(word) || stems[i].size() == word.size()) throw "a stem without its kind word";
    out[i] = stems[i].substr(word.size());
  }
  return out;
}
// An entry i of a numbered family without a kind word, "<family><i>" (OfficeRent4, Achievement12).
inline Text Indexed(std::string_view family, int i) { return Text(family, i); }
// An entry i of a kind's numbered family, "<K><family><i>" (GpuCompanyName2).
inline Text KindIndexed(Kind k, std::string_view family, int i) { return Text(k.word, family, i); }

// Employee slot i of an office (a kind word, or "Search" for the hiring list),
// "<office>Employee<field><i>" (GpuEmployeeSalary2); slots are numbered from 0.
inline Text Employee(std::string_view office, std::string_view field, int slot) { return Text(office, "Employee", field, slot); }
// Part i of a kind's product n, the product number inside the key: "<K><n><part><i>"
// (Laptop3Color1, Laptop3Component0).
inline Text ProductPart(Kind k, int n, std::string_view part, int i) { return Text(k.word, n, part, i); }
// Product j of rival company c of a kind, "<K>Company<c>NewId<j>": the timeline entry of that product.
inline Text RivalProduct(Kind k, int company, int j) { return Text(k.word, "Company", company, "NewId", j); }
// A field of entry i of a numbered family, the index inside the key: "<family><i><field>" (Save2Name).
inline Text IndexedField(std::string_view family, int i, std::string_view field) { return Text(family, i, field); }

// A colour kept as float channels: channel 'R', 'G', 'B' or 'A' of colour key `color`,
// "<color><channel>" (Gpu3Color1R, DesktopColorA).
inline Text Channel(std::string_view color, char channel) { return Text(color, std::string_view(&channel, 1)); }
// A field of a kind's design template, "<K>DesignTemplate<field>" (GpuDesignTemplateFontSize,
// LaptopDesignTemplateBackLogo), and numbered, "<K>DesignTemplate<field><i>" (CpuDesignTemplate9,
// RAMDesignTemplateColor1).
inline Text Template(Kind k, std::string_view field) { return Text(k.word, "DesignTemplate", field); }
inline Text Template(Kind k, std::string_view field, int i) { return Text(k.word, "DesignTemplate", field, i); }
// The highest level of characteristic `id` (technology stem `stem`) of a kind's designs so far,
// "<K>MaxValue<id>", but disks keep theirs by stem: "DiskMax<stem>" (DiskMaxHDDSpeed).
inline Text DiskMax(std::string_view stem) { return Text("DiskMax", stem); }
inline Text MaxValue(int k, int id, std::string_view stem) { return k == kDisk ? DiskMax(stem) : Text(KindWord(k), "MaxValue", id); }
// Snapshot i of a ring of company figures (ring "Month" or "Year"), "<ring><figure><i>"
// (MonthBalance4, YearTotalEarned0); oldest first.
inline Text Snapshot(std::string_view ring, std::string_view figure, int i) { return Text(ring, figure, i); }
// A figure of a category of finished game n in the history, "Save<n><category><figure>"
// (Save2CpuTotalEarned); the company as a whole is the empty category (Save0TotalSpent).
inline Text HistoryFigure(int n, std::string_view category, std::string_view figure) { return Text("Save", n, category, figure); }

// The product counter of a kind: products are numbered 1 to it. "<K>Amount", but processors
// count in "ProcessorsAmount".
inline const std::string& Amount(int k) {
  static const auto table = [] {
    std::array<std::string, kKinds> t;
    for (int i = 0; i < kKinds; ++i) t[static_cast<size_t>(i)] = i == kCpu ? "ProcessorsAmount" : KindWord(i) + "Amount";
    return t;
  }();
  return table[static_cast<size_t>(k)];
}
inline const std::string& Amount(std::string_view word) {
  const int k = KindIndex(word);
  static const std::string none;
  return k < 0 ? none : Amount(k);
}

// The project in development in a kind's office, "<K>CurrentProject<field>".
enum class ProjectField { Name, NeededPoints, GeneratedPoints };
inline const std::string& Project(int k, ProjectField f) {
  static const auto table = [] {
    std::array<std::array<std::string, 3>, kKinds> t;
    for (int i = 0; i < kKinds; ++i)
      t[static_cast<size_t>(i)] = {KindWord(i) + "CurrentProjectName", KindWord(i) + "CurrentProjectNeededPoints",
                                   KindWord(i) + "CurrentProjectGeneratedPoints"};
    return t;
  }();
  return table[static_cast<size_t>(k)][static_cast<size_t>(f)];
}
inline Text Project(Kind k, ProjectField f) {
  static constexpr std::array<std::string_view, 3> kFields{"CurrentProjectName", "CurrentProjectNeededPoints",
                                                           "CurrentProjectGeneratedPoints"};
  return Text(k.word, kFields[static_cast<size_t>(f)]);
}
// The research points an office has gathered, "<K>ResearchPoints"; k = kSpecial gives
// "SpecialResearchPoints".
inline const std::string& ResearchPoints(int k) {
  static const auto table = [] {
    std::array<std::string, kKinds + 1> t;
    for (int i = 0; i < kKinds; ++i) t[static_cast<size_t>(i)] = KindWord(i) + "ResearchPoints";
    t[kSpecial] = "SpecialResearchPoints";
    return t;
  }();
  return table[static_cast<size_t>(k)];
}

// Selling cell c (0 to 2) of a kind's office.
enum class CellField { Available, Bought, Id, DailyEarned, TotalEarned };
inline constexpr int kCells = 3;
inline constexpr std::array<std::string_view, 5> kCellFields{"CellAvailable", "Cell", "CellId", "DailyEarnedCell", "TotalEarnedCell"};
// "<K>CellAvailable<c>", "<K>Cell<c>", "<K>CellId<c>", "<K>DailyEarnedCell<c>", "<K>TotalEarnedCell<c>".
inline const std::string& Cell(int k, CellField f, int c) {
  static const auto table = [] {
    std::array<std::array<std::array<std::string, kCells>, 5>, kKinds> t;
    for (int i = 0; i < kKinds; ++i)
      for (size_t f = 0; f < kCellFields.size(); ++f)
        for (int j = 0; j < kCells; ++j) t[static_cast<size_t>(i)][f][static_cast<size_t>(j)] = Text(KindWord(i), kCellFields[f], j);
    return t;
  }();
  return table[static_cast<size_t>(k)][static_cast<size_t>(f)][static_cast<size_t>(c)];
}

// The same keys of a kind named by its word.
inline Text Cell(Kind k, CellField f, int c) {
  return Text(k.word, kCellFields[static_cast<size_t>(f)], c);
}

// A technology value of a stem at level L, "<stem><family><L>" (LaptopCoolingIntValue4,
// HDDSpeedResearchPrice2); levels are numbered from 0.
inline Text Tech(std::string_view stem, std::string_view family, int level) { return Text(stem, family, level); }
// A technology field without a level, "<stem><family>" (GpuClockLevel).
inline Text Tech(std::string_view stem, std::string_view family) { return Text(stem, family); }

// A field of market timeline entry i, "TimeNew<field><i>" (TimeNewName12).
inline Text Entry(std::string_view field, int i) { return Text("TimeNew", field, i); }
// A numbered part j of timeline entry i, the index inside the key: "TimeNew<i><part><j>"
// (TimeNew12Characteristic3).
inline Text Entry(int i, std::string_view part, int j) { return Text("TimeNew", i, part, j); }

// --- the characteristics that the studio and the research app number alike -------------------
// A kind's technology stems by characteristic id: the design's levels, the research lines and the
// technology tables are read by these indices.
inline constexpr std::array<std::string_view, 12> kCpuCharacteristicKeys{
    "CpuCores",    "BasicTactSpeed", "MaximumTactSpeed",          "CpuRamType",           "RamChannels",
    "CpuMaxRam",   "MaxRamSpeed",    "HeatReduction",             "EnergyConsumptionReducing",
    "ProcessorMarkingFont", "ProcessorBoxDesign", "ProcessorNameFont"};
inline constexpr std::array<std::string_view, 15> kGpuCharacteristicKeys{
    "GpuClock",      "GpuMemorySize",    "GpuResolution", "GpuRTX",       "GpuMemoryBus",
    "GpuMemoryType", "GpuHeatReduction", "GpuEnergyConsumptionReduction", "GpuFansNumber", "GpuCooling",
    "GpuDesign",     "GpuBacklight",     "GpuFont",       "GpuBoxDesign", "GpuBoxFont"};
inline constexpr std::array<std::string_view, 9> kRAMCharacteristicKeys{
    "RAMMemoryType", "RAMMemorySize", "RAMClock",     "RAMHeatReduction", "RAMEnergyConsumptionReduction",
    "RAMDesign",     "RAMFont",       "RAMBoxDesign", "RAMBoxFont"};
inline constexpr std::array<std::string_view, 8> kPowerSupplyCharacteristicKeys{
    "PowerSupplyPower",        "PowerSupplySATACabels",       "PowerSupplyPCIECabels", "PowerSupplyMolexCabels",
    "PowerSupplyFloppyCabels", "PowerSupplyDetachableCabels", "PowerSupplyBoxDesign",  "PowerSupplyBoxFont"};

// --- the motherboard's characteristics, in two orders ------------------------------------------
// The studio numbers them by its design steps (the video slots come before the SATA ports, as on
// the board), the research app by its list, which keeps the two SATA rows together and the video
// slots last. Both orders are read by index from saves and tables, so neither may change.
inline constexpr std::array<std::string_view, 11> kStudioMotherboardKeys{
    "MotherboardFormFactor",  "MotherboardMemorySlots", "MotherboardMemoryType", "MotherboardMemoryChannels",
    "MotherboardMemoryClock", "MotherboardMaxMemory",   "MotherboardVideoSlots", "MotherboardSATAPorts",
    "MotherboardSATASpeed",   "MotherboardBoxDesign",   "MotherboardBoxFont"};
inline constexpr std::array<std::string_view, 11> kResearchMotherboardKeys{
    "MotherboardFormFactor",  "MotherboardMemorySlots", "MotherboardMemoryType", "MotherboardMemoryChannels",
    "MotherboardMemoryClock", "MotherboardMaxMemory",   "MotherboardSATAPorts",  "MotherboardSATASpeed",
    "MotherboardVideoSlots",  "MotherboardBoxDesign",   "MotherboardBoxFont"};

// --- the laptop's characteristics, in two orders -----------------------------------------------
// The studio numbers them by its wizard's pages (the record and the templates follow it), the
// research app by its list, which keeps the screen, the ports and the power together and the
// look's lines last. Both orders are read by index from saves and tables, so neither may change.
inline constexpr std::array<std::string_view, 32> kStudioLaptopKeys{
    "LaptopSize",             "LaptopAngles",           "LaptopSideAngles",        "LaptopScreenSize",
    "LaptopThickness",        "LaptopDesign",           "LaptopKeypadBacklight",   "LaptopCamera",
    "LaptopCameraResolution", "LaptopLogoBacklight",    "LaptopCompanyNameFont",   "LaptopCompanyNameBacklight",
    "LaptopNameFont",         "LaptopNameBacklight",    "LaptopRAMAmount",         "LaptopDiskAmount",
    "LaptopScreenTechnology", "LaptopScreenResolution", "LaptopScreenRefreshRate", "LaptopTouchScreen",
    "LaptopWaterResistance",  "LaptopTouchID",          "LaptopFaceID",            "LaptopUSB-A",
    "LaptopUSB-C",            "LaptopHDMI",             "LaptopMiniJack",          "LaptopBattery",
    "LaptopPower",            "LaptopCooling",          "LaptopBoxDesign",         "LaptopBoxFont"};
inline constexpr std::array<std::string_view, 32> kResearchLaptopKeys{
    "LaptopSize",             "LaptopAngles",           "LaptopSideAngles",        "LaptopScreenSize",
    "LaptopThickness",        "LaptopCamera",           "LaptopCameraResolution",  "LaptopRAMAmount",
    "LaptopDiskAmount",       "LaptopScreenTechnology", "LaptopScreenResolution",  "LaptopScreenRefreshRate",
    "LaptopTouchScreen",      "LaptopWaterResistance",  "LaptopTouchID",           "LaptopFaceID",
    "LaptopUSB-A",            "LaptopUSB-C",            "LaptopHDMI",              "LaptopMiniJack",
    "LaptopBattery",          "LaptopPower",            "LaptopCooling",           "LaptopKeypadBacklight",
    "LaptopCompanyNameBacklight", "LaptopLogoBacklight", "LaptopNameBacklight",    "LaptopDesign",
    "LaptopCompanyNameFont",  "LaptopNameFont",         "LaptopBoxDesign",         "LaptopBoxFont"};

// --- fixed keys ----------------------------------------------------------------------------------
// A key of one store type; the store's Get and Set take it with a value of that type. Every fixed key
// that more than one file reads or writes is here, and the game's code names it only so.
template <class T>
struct Fixed {
  std::string_view name;
  constexpr operator std::string_view() const { return name; }
};
using IntKey = Fixed<int>;
using LongKey = Fixed<int64_t>;
using FloatKey = Fixed<float>;
using StringKey = Fixed<std::string>;
using BoolKey = Fixed<bool>;
using ColorKey = Fixed<cw::ui::Color>;

// The calendar, and the play time in minutes of the machine's clock.
inline constexpr IntKey day{"day"}, month{"month"}, year{"year"}, TotalDays{"TotalDays"}, RealTimeMinutes{"RealTimeMinutes"};
// Money and the company.
inline constexpr LongKey Balance{"Balance"}, TotalEarned{"TotalEarned"}, TotalSpent{"TotalSpent"}, Fans{"Fans"},
    FactoryRent{"FactoryRent"}, TotalCopiesSold{"TotalCopiesSold"}, YearEarned{"YearEarned"}, YearSpent{"YearSpent"},
    YearCopiesSold{"YearCopiesSold"}, FactoryPrice{"FactoryPrice"}, FactoryMaxProductionCost{"FactoryMaxProductionCost"};
inline constexpr StringKey CompanyName{"CompanyName"};
inline constexpr IntKey Difficulty{"Difficulty"}, OfficesUnlocked{"OfficesUnlocked"}, GameLost{"GameLost"},
    SpecialResearchPoints{"SpecialResearchPoints"}, OneTypeDisks{"OneTypeDisks"}, TotalDevelopped{"TotalDevelopped"},
    AllTechnologiesResearched{"AllTechnologiesResearched"};
inline constexpr FloatKey SalaryMultiplier{"SalaryMultiplier"}, MarketMultiplier{"MarketMultiplier"},
    DifficultyMultiplier{"DifficultyMultiplier"}, DevelopmentMultiplier{"DevelopmentMultiplier"},
    AverageExtraCharge{"AverageExtraCharge"}, MarketingMultiplier{"MarketingMultiplier"};
// The game's course: started, lost, finished and its end shown, and the tutorial.
inline constexpr IntKey GameStarted{"GameStarted"}, GameFinished{"GameFinished"}, EndGameAnimated{"EndGameAnimated"},
    Training{"Training"};
// The hiring list and the staff.
inline constexpr IntKey SearchEmployeesAmount{"SearchEmployeesAmount"}, UpdateListPrice{"UpdateListPrice"},
    PensionAge{"PensionAge"};
// The market: the rival companies, the timeline's next entry, the news.
inline constexpr IntKey CompaniesAmount{"CompaniesAmount"}, TimeNewId{"TimeNewId"}, UnreadNews{"UnreadNews"};
// The marketing campaign.
inline constexpr IntKey MarketingDuration{"MarketingDuration"}, MarketingBonus{"MarketingBonus"},
    NotifyMarketing{"NotifyMarketing"};
// The crisis and the resale event.
inline constexpr IntKey CrysisTimer{"CrysisTimer"}, CrysisStage{"CrysisStage"};
inline constexpr FloatKey CrysisMultiplier{"CrysisMultiplier"}, ResellMult{"ResellMult"};
// The rewards: gems, quests, the games of chance, the sandbox.
inline constexpr IntKey Gems{"Gems"}, AchievementGems{"AchievementGems"}, CompletedQuests{"CompletedQuests"},
    Lottery{"Lottery"}, SlotMachine{"SlotMachine"}, DailyOfficeUpgrades{"DailyOfficeUpgrades"}, SandboxUsed{"SandboxUsed"};
// The daily quests: the latest time their clock took from the machine (Unix seconds).
inline constexpr LongKey QuestClockSeen{"QuestClockSeen"};
// The machine's time when its clock was found behind `QuestClockSeen` (0: it is not): where the boot
// clock tells nothing (a restart of the machine, or none), the quests hold at the seen time until the
// clock shows a date after this one.
inline constexpr LongKey QuestClockBehind{"QuestClockBehind"};
// The quests' clock in one start of the machine, whose boot id `QuestClockBoot` holds: the boot
// clock's reading at the last quest day's start (or at the first reading in that start) and when
// the next is due, the most any clock setting read there has been ahead of the boot clock (machine
// clock minus boot clock, seconds), and the boot clock's times of day at which the settings read
// there reach their midnights: spans "FIRST+WIDTH" (seconds into the day), one for the settings
// within the drift allowance of one another, apart by spaces.
inline constexpr StringKey QuestClockBoot{"QuestClockBoot"}, QuestClockMidnights{"QuestClockMidnights"};
inline constexpr LongKey QuestClockStart{"QuestClockStart"}, QuestClockDue{"QuestClockDue"},
    QuestClockAhead{"QuestClockAhead"};
// The settings kept in the game's state.
inline constexpr IntKey AnimSpeed{"AnimSpeed"}, OfficeAnim{"OfficeAnim"}, Theme{"Theme"}, Music{"Music"}, Sounds{"Sounds"},
    Language{"Language"}, AutosaveIcon{"AutosaveIcon"}, AutosaveInterval{"AutosaveInterval"}, AutoResuming{"AutoResuming"},
    LogoID{"LogoID"}, LogoFromGallery{"LogoFromGallery"};
inline constexpr BoolKey Snow{"Snow"}, PausePanels{"PausePanels"};
inline constexpr StringKey LogoPath{"LogoPath"};
inline constexpr ColorKey DevUtileColor{"DevUtileColor"};

}  // namespace keys
