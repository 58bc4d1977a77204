#pragma once
// The start scene's controller: start-up, Play, the new-game set-up and pipeline, the technology
// table writers and the texts the market timeline builds its lines from.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "market/RunReads.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class Animations;
class SettingsScript;

class Initialization : public cw::Component {
  CW_COMPONENT(Initialization)
 public:
  cw::Handle<StateStore> store;

  // --- technology tables (technology/) ------------------------------------------------------------
  void InitializeCpu();
  void InitializeGpu();
  void MotherboardsInitialization();
  void RAMInitialization();
  void PowerSupplyInitialization();
  void DisksInitialization();
  void LaptopsInitialization();

  // --- what the market timeline reads (market/) ---------------------------------------------------
  // The new-game screen's step text; the timeline builders write their progress into it.
  cw::Handle<cw::ui::Text> InitializationStepText;

  // Set for a new game, cleared by UpdateNews for a rebuild in the current language.
  bool reset = true;
  // Cleared when a timeline run starts, set when it has written its last row.
  bool newsInited = false;
  // The timeline entry written next.
  int NewsAmount = 0;
  std::string totalNewString = "/606";

  std::vector<std::string> ProgressStrings = std::vector<std::string>(24);
  // The rival roster: 0 to 19 the companies, 20 to 28 the product-line words.
  std::vector<std::string> CompanyNames = BuiltInCompanyNames();
  std::vector<int> monthDaysArray = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<int> OSPointValues = std::vector<int>(36);

  // The rival timeline's characteristics of each kind, in the order its entries keep their levels
  // (the studio's and the research app's orders are in store/Keys.h).
  std::vector<std::string> TimelineMotherboardKeys = {"MotherboardMemorySlots", "MotherboardMemoryChannels",
      "MotherboardMemoryType", "MotherboardMemoryClock", "MotherboardMaxMemory", "MotherboardSATAPorts",
      "MotherboardFormFactor", "MotherboardSATASpeed", "MotherboardVideoSlots"};
  // The last two entries are blanks: a processor's last two levels are its heat and energy reductions.
  std::vector<std::string> TimelineCpuKeys = {"CpuCores", "BasicTactSpeed", "MaximumTactSpeed", "CpuRamType",
      "RamChannels", "MaxRamSpeed", "CpuMaxRam", " ", " "};
  std::vector<std::string> TimelineGpuKeys = {"GpuMemorySize", "GpuResolution", "GpuRTX", "GpuCooling",
      "GpuMemoryType", "GpuClock", "GpuFansNumber", "GpuMemoryBus"};
  std::vector<std::string> TimelineRAMKeys = {"RAMMemoryType", "RAMMemorySize", "RAMClock"};
  std::vector<std::string> TimelinePowerSupplyKeys = {"PowerSupplyPower", "PowerSupplySATACabels",
      "PowerSupplyPCIECabels", "PowerSupplyMolexCabels", "PowerSupplyFloppyCabels",
      "PowerSupplyDetachableCabels"};
  std::vector<std::string> TimelineHDDKeys = {"DiskType", "HDDMemorySize", "HDDCache", "HDDSpeed"};
  std::vector<std::string> TimelineSSDKeys = {"DiskType", "SSDMemorySize", "SSDReadingSpeed", "SSDWritingSpeed"};
  std::vector<std::string> TimelineLaptopKeys = {"LaptopSize", "LaptopAngles", "LaptopSideAngles",
      "LaptopScreenSize", "LaptopThickness", "LaptopCamera", "LaptopCameraResolution", "LaptopRAMAmount",
      "LaptopDiskAmount", "LaptopScreenTechnology", "LaptopScreenResolution", "LaptopScreenRefreshRate",
      "LaptopTouchScreen", "LaptopTouchID", "LaptopFaceID", "LaptopWaterResistance", "LaptopUSB-A",
      "LaptopUSB-C", "LaptopHDMI", "LaptopMiniJack", "LaptopKeypadBacklight"};
  std::vector<std::string> LaptopStringKeys = {"camera", "screen", "price", "rating", "up_to", "hours_of_work"};
  std::vector<std::string> LaptopStrings = {"Камера: ", "Экран: ", "Цена: ", "Рейтинг: ", "До ",
      " часов автономной работы"};
  // Suppliers of the rival laptop makers, by row max(company - 16, 0).
  static constexpr int LaptopCpuProducers[4] = {0, 0, 1, 1};
  static constexpr int LaptopGpuProducers[4] = {1, 2, 2, 1};
  static constexpr int LaptopRAMProducers[4] = {1, 6, 7, 6};
  static constexpr int LaptopDiskProducers[4] = {13, 13, 11, 12};
  static constexpr int LaptopOSProducers[4] = {15, 14, 14, 14};
  std::vector<int> MinTrendingPrices = {50, 20, 10, 5, 4, 5, 0, 118};
  std::vector<int> MaxTrendingPrices = {6000, 2400, 160, 600, 480, 600, 0, 13600};
  std::vector<std::string> stringKeys = {"rating", "level", "not_for_sale", "free", "heat_release", "ram",
      "channels_up_to", "and", "bandwidth"};
  std::vector<bool> stringCaps = {true, true, true, true, true, true, false, false, true};
  std::vector<std::string> stringEnds = {": ", " ", "", "", ": ", ": ", " ", " ", ": "};
  std::vector<std::string> strings = std::vector<std::string>(9);

  static std::vector<std::string> BuiltInCompanyNames();
  // Start-up of the start scene: the roster on the first run, OSPointValues, the localised tables.
  void PrepareStartupTables();
  // Rebuilds ProgressStrings, LaptopStrings and strings in the current language.
  void UpdateLanguage();

  // Timeline entries (the Calendar day number of a "dd.mm.yyyy" text).
  int DayNumber(const std::string& date) const;
  void InitializePensionNew(const std::string& date, int newsAmount);
  void InitializeTrendingPriceNew(int id, const std::string& date, int newsAmount);
  void InitializeMotherboardNew(std::vector<int> characteristic, const std::string& date, int companyId,
                                const std::string& name, int newsAmount);
  void InitializePowerSupplyNew(const std::string& date, int companyId, const std::string& name,
                                std::vector<int> characteristics, int newsAmount);
  void InitializeDiskNew(const std::string& date, int companyId, const std::string& name,
                         std::vector<int> characteristics, int newsAmount);
  void InitializeOSNew(const std::string& date, int companyId, const std::string& name,
                       std::vector<int> characteristics, int newsAmount);
  void InitializeRamNew(int companyId, const std::string& name, const std::string& date,
                        std::vector<int> characteristics, int newsAmount);
  // Processors (type 0) and graphics cards (type 1); `rating` has no effect.
  void InitializeNew(std::vector<int> characteristics, int type, const std::string& date, float rating,
                     int company, const std::string& name, int newsAmount);
  void InitializeLaptopNew(const std::string& date, int company, const std::string& name,
                           std::vector<int> characteristics);

  // The timeline script: a new game runs it step-wise, a language change in one go.
  void NewsInitialization();
  cw::Routine IeNewsInitialization();
  void UpdateNews();
  // Removes every key of the entries from `first` to 606, so a shorter run leaves no stale tail.
  void DeleteEntriesFrom(int first);

 private:
  // The builders' shared steps.
  void ShowProgress(int newsAmount);
  float EntryRating(int newsAmount);
  int PriceOf(int cost) const;
  // A script level above its table's last level reads as that last level (logged once).
  int TableLevel(const std::string& key, int level) const;
  // Fits a level array to `count` entries and each level to its table.
  void FitLevels(std::vector<int>& levels, const std::vector<std::string>& keys, size_t count) const;
  std::string PriceLine(int price) const;
  std::string EnergyLine(int energy) const;
  // A capitalised label in the current language; a run looks each one up once.
  std::string CapLabel(const char* key, std::optional<std::string>& runCopy) const;
  // Writes an entry whose cost is a sum over its key list, with its key, price and rating lines.
  void WriteKeyedEntry(int type, const std::string& date, int companyId, const std::string& name, float rating,
                       int cost, const std::vector<std::string>& keys, const std::vector<int>& levels, int newsAmount);
  void WriteCommon(int type, const std::string& date, int companyId, const std::string& name, float rating,
                   int cost, int newsAmount);
  // Store reads of the key a + b + n (or a + b) through a key built on the stack.
  int RunInt(std::string_view a, std::string_view b, int n, int def) const;
  // The table families the builders read through their key lists.
  enum class Family : uint8_t { ProductionCost, ProductionPrice, Heat, HeatRelease, EnergyConsumption, Value, Count };
  // RunInt(keys[k], family, level, def) for a key list of this class; within a run each cell is
  // read from the store once and then found by its list, key and level, without a key text.
  int KeyInt(const std::vector<std::string>& keys, size_t k, Family family, int level, int def) const;
  std::string RunText(std::string_view a, std::string_view b, int n, const std::string& def) const;
  std::string RunText(std::string_view a, std::string_view b, const std::string& def) const;
  // The same reads without a copy: nullptr when the store has no such text. The text stays valid
  // until the next read.
  const std::string* RunTextOf(std::string_view a, std::string_view b, int n) const;
  const std::string* RunTextOf(std::string_view a, std::string_view b) const;
  // "<key's title>: " in the one reused line string, for the caller to finish.
  std::string& KeyLineStart(const std::string& key);
  // Display line j of entry i: "<key's title>: <key's value text at level>", `missing` for a
  // level without one.
  void PutKeyLine(int i, int j, const std::string& key, int level, std::string_view missing);
  std::string lineText;
  // Drops what a run remembers of the tables and of the entries below the one being written; those
  // stay as they are while it runs (and within one step of a new game's run).
  void ClearRunReads();
  // Writes of entry i's fields, "TimeNew" + field + i.
  void PutInt(std::string_view field, int i, int value);
  void PutFloat(std::string_view field, int i, float value);
  void PutString(std::string_view field, int i, const std::string& value);
  // "TimeNew" + i + part + j: display lines, components, special functions.
  void PutLine(int i, int j, const std::string& text);
  void PutPart(int i, std::string_view part, int j, int value);
  // The table reads of the current run besides KeyInt's: some 600 integer and 700 text keys. The
  // tables of reads stay small so that they do not push the store out of the cache.
  mutable RunReads<int, 1024> intReads;
  mutable RunReads<std::string, 1024> textReads;
  mutable std::optional<std::string> runPriceLabel, runEnergyLabel;
  // KeyInt's cells of this run, by list, key and family, then by level.
  struct KeyCell {
    int value = 0;
    int8_t state = 0;  // 0 not read yet, 1 absent, 2 present
  };
  mutable std::vector<std::vector<KeyCell>> keyCells;
  void ReadKeyCell(KeyCell& cell, std::string_view key, std::string_view family, int level) const;
  // The key lists KeyInt knows, by their place in ListIndex; kKeyLists for another.
  static constexpr size_t kKeyLists = 8;
  static constexpr size_t kListKeys = 24;  // room for the longest key list
  size_t ListIndex(const std::vector<std::string>& keys) const;
  mutable std::pair<const std::vector<std::string>*, size_t> lastList{nullptr, kKeyLists};
  // The laptop cooling and power tables by level, as far as a run has read them.
  std::array<std::vector<int>, 4> laptopTables;
  cw::RoutineHandle newsRoutine;
  // The highest level seen to exist per technology key, cleared when a run starts.
  mutable KeyMap<int> tableTops;
  // The fields of earlier entries a laptop's part search reads, each read once per run (INT_MIN:
  // not read yet). Indexed by entry, then by the field's place in the laptop builder's list.
  std::vector<std::array<int, 12>> entryFacts;
  bool newsRunning = false;

 public:

  // --- menu, new game and scene loading (menu/) ---------------------------------------------------
  cw::Handle<Animations> animations;
  cw::Handle<SettingsScript> settings;

  // Rival-name editor.
  cw::Handle<cw::ui::Dropdown> CompanyNamesDropdown;
  cw::ui::Dropdown::Option optionData;
  cw::Handle<cw::ui::InputField> CompaniesEditorInput;
  cw::Handle<cw::ui::Text> CompaniesEditorPlaceholder;

  // New-game panels: the name step and the difficulty step.
  cw::Handle<cw::ui::InputField> CompanyNameInput;
  cw::Handle<cw::ui::Text> CompanyNamePlaceholder;
  std::string name;
  int difficulty = -1;  // nothing chosen yet: the start button is shown disabled
  std::vector<cw::Handle<cw::GameObject>> DifficultyHighliters;
  cw::Handle<cw::GameObject> NewGamePanel;
  cw::Handle<cw::GameObject> DifficultyPanel;

  // Sounds and music.
  cw::Handle<cw::AudioSource> ClickSound;
  cw::Handle<cw::AudioSource> ErrorSound;
  cw::ObjectTemplate ClickAudioSource;
  cw::Handle<cw::AudioSource> MusicAudioSource;

  // The loading screen of the scene change.
  cw::Handle<cw::GameObject> LoadingPanel;
  cw::Handle<cw::ui::Image> LoadingProgressBar;
  cw::Handle<cw::ui::Text> LoadingProgressText;
  // The buttons that leave the menu; they lock after the first tap.
  cw::Handle<cw::ui::Button> PlayButton;
  cw::Handle<cw::ui::Button> TutorialButton;
  cw::Handle<cw::ui::Button> StartGameButton;

  // The new-game pipeline.
  double expensesMultiplier = 1;
  std::array<std::string, 8> keys = keys::All<std::string>(keys::kKindWords);
  cw::Handle<cw::GameObject> InitPanel;
  std::vector<cw::Handle<cw::ui::RectTransform>> InitProgressBars;
  bool inited = false;
  // True from the first tap that leaves the menu (Play, tutorial, new game) until the scene is gone.
  bool leaving = false;
  // The offices' employee counts as they stood when the pipeline began.
  std::array<int, 8> employeeCounts{};

  void Awake() override;
  void Start() override;

  void Update() override;

  void OnPlayClick();
  void PlayTutorial();
  void ApplyCompanyName();
  // Back one step of a new game: from the difficulty to the name, from the name to the menu (the
  // steps' back buttons and Escape).
  void CloseNewGameStep();
  void OnDifficultyClick(int id);
  void OnKeypadClick();
  void ChangeName();
  void UpdateDropdown();
  cw::Routine AsyncLoading(int training);
  cw::Routine MuteMusic();
  cw::Routine LateDestroy(cw::GameObject* target, float delay);

  void ApplyNewGame();
  cw::Routine ResetAll();
  cw::Routine InitAnimation();
  void ResetCreatedCpu();
  void ResetCreatedGpu();
  void ResetCreatedMotherboards();
  void ResetCreatedRAM();
  void ResetCreatedPowerSupply();
  void ResetCreatedDisks();
  void ResetCreatedOs();
  void ResetCreatedLaptops();
  void ResetStatistic();
  void ResetEmployees();
  void ResetNews();
  void ResetOffices();
  void ResetTechnologies();
  void ResetTime();
  void ResetAchievements();
  void InitializeOffice();
  void InitializeCompanies();
  void ResetRandomEvents();

  static void RegisterOps(cw::OpRegistrar<Initialization>& r);
  static void RegisterFields(cw::FieldRegistrar<Initialization>& r);

 private:
  void PlaySound(const cw::Handle<cw::AudioSource>& s);
  void SetStepText(int index);
  void LockLeavingButtons();
};
