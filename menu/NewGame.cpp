// The new-game pipeline: the difficulty values, the 29 reset steps that clear the previous game
// and write the starting state, and the ring animation that saves and loads the game scene.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "design/OS.h"
#include "menu/Initialization.h"
#include "menu/SettingsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "rewards/Achievements.h"
#include "store/Keys.h"

namespace {

// One row per difficulty, indexed by the chosen number. The four floats go into the store, while
// expenses stays in expensesMultiplier for the office steps that run later in the pipeline.
struct DifficultyRow {
  float averageExtraCharge, difficultyMultiplier, developmentMultiplier, salaryMultiplier;
  double expenses;
};
constexpr DifficultyRow kDifficulties[3] = {
    {2.0f, 1.0f, 1.5f, 1.5f, 1.5}, {1.75f, 0.8f, 1.75f, 2.0f, 2.0}, {1.5f, 0.6f, 2.0f, 3.0f, 3.0}};

// The values of one office level before the difficulty is applied. InitializeOffice scales rent
// and price by expensesMultiplier and leaves the capacity as it is.
struct OfficeRow {
  int capacity;
  int64_t rent, price;
};
constexpr OfficeRow kOfficeLevels[10] = {
    {1, 10000, 0},           {2, 50000, 250000},         {4, 200000, 2000000},       {8, 1000000, 10000000},
    {12, 3000000, 30000000}, {16, 5000000, 50000000},    {20, 10000000, 100000000},  {24, 15000000, 150000000},
    {28, 20000000, 200000000}, {32, 25000000, 250000000}};

// Indexed by company number, 0 to 19. InitializeCompanies reads exactly 20 entries, the same
// number it stores as CompaniesAmount.
constexpr int kBudgets[20] = {80000, 70000, 250000, 2000, 1500, 5000, 500, 600, 250, 350,
                              300,   5000,  1000,   6000, 800000, 1000000, 50, 2000, 15000, 4000};

// The makers of one product kind, as company numbers. An initializer_list only points at its
// array, which lives as long as the object it initialises: fine for these namespace-scope tables,
// but a row filled later from a temporary list would dangle.
struct SupplierRow {
  const char* kind;
  std::initializer_list<int> makers;
};
// The order inside a row matters here, because a maker's place in the list becomes the index of
// its stored key: for Gpu, index 0 holds company 2 and index 1 holds company 1. In the counters
// table below, the company number itself is the index, so order is free there.
const SupplierRow kSuppliers[] = {{"Cpu", {0, 1}},         {"Gpu", {2, 1}},          {"Motherboard", {3, 4, 5}},
                                  {"RAM", {6, 7, 1}},      {"PowerSupply", {8, 9, 10}}, {"Disk", {11, 12, 13}},
                                  {"OS", {14, 16}}};
// The rivals' released-product counters cleared at a new game (operating-system maker 15 included).
const SupplierRow kRivalCounters[] = {{"Cpu", {0, 1}},       {"Gpu", {2, 1}},          {"Motherboard", {3, 4, 5}},
                                      {"RAM", {6, 1, 7}},    {"PowerSupply", {8, 9, 10}}, {"Disk", {11, 12, 13}},
                                      {"OS", {14, 15, 16}}};

// Describes what ResetProducts has to delete for one product kind. A new stored product field must
// be added to the kind's list, or its old values outlive a new game.
struct ProductKind {
  int kind;
  std::initializer_list<const char*> fields;  // the product fields, "<K><field><n>"
  bool templates;                             // whether the kind keeps design templates
  // Deletion runs from this number up to and including 20, and ResetProducts leaves lower-numbered
  // templates alone. For the disk's 4 that means 4 to 20 go and 0 to 3 stay.
  int firstTemplate;
};
const ProductKind kCpu{
    keys::kCpu,
    {"CoresNumber", "Name", "BasicTactSpeed", "MaximumTactSpeed", "RamType", "MaxRam", "RamChannels", "RamSpeedMax", "Heat",
     "EnergyConsumption", "ProductionCost", "Price", "CopiesSold", "Earned", "SellingWeeks"},
    true,
    9};
const ProductKind kGpu{keys::kGpu,
                       {"Name", "MemorySize", "Clock", "MemoryType", "MemoryBus", "Bandwidth", "RTX", "Resolution",
                        "EnergyConsumption", "ProductionCost", "Price", "CopiesSold", "FansNumber", "Earned", "SellingWeeks"},
                       true,
                       10};
const ProductKind kMotherboard{
    keys::kMotherboard,
    {"Name", "FormFactor", "MemorySlots", "MemoryType", "MaxMemory", "SATAPorts", "SATASpeed", "VideoSlots", "ProductionCost",
     "Price", "CopiesSold", "Earned", "Benefit", "BoxDesign", "BoxFont", "SellingWeeks"},
    true,
    9};
const ProductKind kRAM{keys::kRAM,
                       {"Name", "MemoryType", "MemorySize", "Clock", "EnergyConsumption", "HeatRelease", "ProductionCost",
                        "Price", "CopiesSold", "Earned", "Benefit", "SellingWeeks"},
                       true,
                       6};
// The strings here and in the other tables are parts of store keys. They have to match the
// spelling used where the value is written, letter for letter, or the deletion finds nothing.
const ProductKind kPowerSupply{keys::kPowerSupply,
                               {"Name", "Power", "SATACabels", "PCIECabels", "MolexCabels", "FloppyCabels", "DetachableCabels",
                                "ProductionCost", "Price", "CopiesSold", "Earned", "Benefit", "SellingWeeks"},
                               true,
                               6};
const ProductKind kDisk{
    keys::kDisk, {"Name", "Type", "ProductionCost", "Price", "CopiesSold", "Earned", "Benefit", "SellingWeeks"}, true, 4};
// With templates false, ResetProducts never reads the first template number, so the 0 has no
// effect.
const ProductKind kOS{
    keys::kOS,
    {"Design", "Performance", "Usability", "Security", "ResourceIntensity", "StorgaeUsage", "IntegratedApps", "WebServices",
     "Compatibility", "Localization", "Price", "CopiesSold", "Earned", "Benefit", "Points", "SellingWeeks"},
    false,
    0};

// A laptop's record: its 32 parameters by id, and its design, look, release and sales fields.
constexpr auto kLaptopParameters = keys::Fields(keys::kLaptop, keys::kStudioLaptopKeys);
constexpr const char* kLaptopFields[] = {
    "Name",          "Price",          "ProductionCost",   "RealProductionCost", "EnergyConsumption", "LogoColor",
    "BoxLogoColor",  "LogoPosition",   "BoxLogoPosition",  "LogoSize",           "BoxLogoSize",       "NameColor",
    "CompanyNameColor", "NameFontSize", "CompanyNameFontSize", "NameYPosition",  "CompanyNameYPosition",
    "CameraPosition", "BoxNameFontSize", "Rating",         "Popularity",         "SellingWeeks",      "CopiesMade",
    "Benefit",       "CopiesSold",     "Earned"};

// ResetStatistic uses each name twice: bare for the company total, and once for each product kind.
// EmployeesAmount is among them, which is why ApplyNewGame copies the head counts beforehand.
constexpr const char* kStatistics[] = {"TotalEarned",     "TotalSpent",     "TotalCopiesSold",        "TotalDevelopped",
                                       "Balance",         "EmployeesAmount", "TechnologiesResearched", "Fans"};
constexpr const char* kEmployeeFields[] = {"EmployeeApproved",      "EmployeeName",   "EmployeeAge",
                                           "EmployeeGender",        "EmployeeManufacturing", "EmployeeSalary",
                                           "EmployeeLearning",      "EmployeePortrait", "EmployeeXP",
                                           "EmployeeNextResearch"};
// Deleted for each product kind. CellAvailable0 is absent because ResetOffices writes that cell as
// available instead.
constexpr const char* kOfficeDeletions[] = {
    "OfficeCapacity",  "Cell0",       "Cell1",          "Cell2",
    "CellId0",         "CellId1",     "CellId2",        "CellAvailable1",
    "CellAvailable2",  "CurrentProjectNeededPoints",    "CurrentProjectGeneratedPoints",
    "CurrentProjectName", "MaxOfficeLevel",             "TrendingPriceMin", "TrendingPriceMax"};
constexpr const char* kGpuTechs[] = {"GpuClock",      "GpuMemorySize",    "GpuResolution", "GpuRTX",
                                     "GpuMemoryBus",  "GpuMemoryType",    "GpuHeatReduction",
                                     "GpuEnergyConsumptionReduction", "GpuFansNumber", "GpuCooling", "GpuDesign",
                                     "GpuBacklight",  "GpuFont",          "GpuBoxDesign",  "GpuBoxFont"};
constexpr const char* kCpuTechs[] = {"CpuCores",     "BasicTactSpeed",      "MaximumTactSpeed", "CpuRamType",
                                     "RamChannels",  "CpuMaxRam",           "MaxRamSpeed",      "HeatReduction",
                                     "EnergyConsumptionReducing", "ProcessorMarkingFont", "ProcessorBoxDesign",
                                     "ProcessorNameFont"};
constexpr const char* kMotherboardTechs[] = {"MotherboardFormFactor", "MotherboardMemorySlots",
                                             "MotherboardMemoryType", "MotherboardMaxMemory",
                                             "MotherboardSATAPorts",  "MotherboardSATASpeed",
                                             "MotherboardVideoSlots", "MotherboardBoxDesign", "MotherboardBoxFont"};
// The disk parameters whose best design level is kept as DiskMax<stem>.
constexpr const char* kDiskStems[] = {"DiskType",         "HDDMemorySize",  "HDDSpeed",        "HDDCache",
                                      "SSDMemorySize",    "SSDWritingSpeed", "SSDReadingSpeed", "DiskBoxDesign",
                                      "DiskBoxFont"};

// Deletes a kind's products, its templates and finally its product count. The count must be read
// first and deleted last, because it bounds the loop. The loop includes the count itself: a count
// of 3 clears numbers 0 to 3, and a missing count still clears number 0.
void ResetProducts(StateStore& s, const ProductKind& k) {
  const int c = s.GetInt(keys::Amount(k.kind), 0);
  for (int n = 0; n <= c; ++n)
    for (const char* f : k.fields) s.DeleteKey(keys::Product(k.kind, f, n));
  if (k.templates)
    for (int i = k.firstTemplate; i <= 20; ++i) s.DeleteKey(keys::Template(k.kind, "", i));
  s.DeleteKey(keys::Amount(k.kind));
}
}  // namespace

// --- ApplyNewGame -----------------------------------------------------------------------------------

void Initialization::ApplyNewGame() {
  // A negative difficulty means none has been chosen yet: nothing is written and the pipeline does
  // not start.
  if (difficulty < 0) return;
  if (leaving) return;  // the pipeline already runs: a second tap must not start another
  // The table has rows for 0 to 2 only, so this check also guards the index. A larger number is
  // still stored as the difficulty below, but leaves the multipliers as they were.
  if (difficulty <= 2) {
    const DifficultyRow& d = kDifficulties[difficulty];
    store->Set(keys::AverageExtraCharge, d.averageExtraCharge);
    store->Set(keys::DifficultyMultiplier, d.difficultyMultiplier);
    store->Set(keys::DevelopmentMultiplier, d.developmentMultiplier);
    store->Set(keys::SalaryMultiplier, d.salaryMultiplier);
    expensesMultiplier = d.expenses;
  }
  store->Set(keys::Difficulty, difficulty);
  store->DeleteKey(keys::GameLost);
  if (settings) settings->SaveLogo();
  LockLeavingButtons();
  // Until the pipeline ends the store holds a mix of both games: no pause, focus change or quit
  // may write that over the old save.
  store->autoSavesSuspended = true;
  // Taken now because ResetStatistic deletes these counts one step before ResetEmployees needs
  // them to know how many records to clear. In this class keys[k] is the member list of product
  // kinds, while keys:: is the namespace that builds store keys.
  for (int k = 0; k < 8; ++k) employeeCounts[k] = store->GetInt(keys::OfKind(keys[k], "EmployeesAmount"), 0);
  // Must be false before InitAnimation starts. Left true from an earlier run, it would let the
  // animation save a half-reset store once its minimum number of frames had passed.
  inited = false;
  if (InitPanel) InitPanel->SetActive(true);
  // Two routines run side by side: this one turns the rings and waits, ResetAll does the work.
  // They meet through inited, which ResetAll sets at its end and InitAnimation checks every frame
  // before it saves.
  StartCoroutine(InitAnimation());
  StartCoroutine(ResetAll());
}

// The index points into ProgressStrings, which UpdateLanguage fills. An index outside the list, or
// a missing text object, leaves the display as it is.
void Initialization::SetStepText(int index) {
  if (InitializationStepText && index >= 0 && static_cast<size_t>(index) < ProgressStrings.size())
    InitializationStepText->text = ProgressStrings[index];
}

// Clears the old game first and writes the starting state afterwards, since several starting
// values use keys that earlier steps delete. The waits between steps let frames be drawn and the
// step text be read: 26 waits of 0.15 seconds and one of 0.05 make about 3.95 seconds, plus the
// time the news timeline takes.
cw::Routine Initialization::ResetAll() {
  const cw::WaitSeconds step{0.15f};
  reset = true;  // 0
  store->DeleteKey(keys::Fans);
  SetStepText(1);
  co_await step;
  SetStepText(2);  // 1
  co_await step;
  ResetCreatedCpu();  // 2
  SetStepText(3);
  co_await step;
  ResetCreatedGpu();  // 3
  SetStepText(4);
  co_await step;
  ResetCreatedMotherboards();  // 4
  // The text numbers do not follow the order of the steps: 18 to 21 come between 4 and 5. They are
  // indices into ProgressStrings, so renumbering them here would show the wrong lines.
  SetStepText(18);
  co_await step;
  ResetCreatedRAM();  // 5
  SetStepText(19);
  co_await step;
  ResetCreatedPowerSupply();  // 6
  SetStepText(20);
  co_await step;
  ResetCreatedDisks();  // 7
  SetStepText(21);
  co_await step;
  ResetCreatedOs();  // 8
  ResetCreatedLaptops();
  SetStepText(5);
  co_await step;
  ResetStatistic();  // 9
  SetStepText(6);
  co_await step;
  ResetEmployees();  // 10
  SetStepText(7);
  co_await step;
  ResetNews();  // 11
  SetStepText(8);
  co_await step;
  ResetOffices();  // 12
  SetStepText(9);
  co_await step;
  // This step and the next set no text, so text 9 stays on screen until ResetAchievements is done.
  ResetTechnologies();  // 13
  co_await step;
  ResetTime();  // 14
  co_await step;
  ResetAchievements();  // 15
  SetStepText(10);
  co_await step;
  // Has to come after ResetStatistic, which deletes the balance along with the other totals.
  store->Set(keys::Balance, 25000000);  // 16
  store->SetInt("CpuResearchPoints", 0);
  store->Set(keys::CompanyName, name);
  // Depends on expensesMultiplier, which ApplyNewGame set from the chosen difficulty before this
  // routine started.
  InitializeOffice();
  co_await step;
  SetStepText(11);  // 17
  co_await step;
  InitializeCpu();  // 18
  SetStepText(12);
  co_await step;
  InitializeGpu();  // 19
  SetStepText(13);
  co_await step;
  MotherboardsInitialization();  // 20
  SetStepText(14);
  co_await step;
  RAMInitialization();  // 21
  SetStepText(16);
  co_await step;
  PowerSupplyInitialization();  // 22
  SetStepText(17);
  co_await step;
  DisksInitialization();  // 23
  SetStepText(23);
  co_await step;
  LaptopsInitialization();  // 24
  co_await step;
  // Cleared before the call, because a true value left from an earlier run would let the wait
  // below pass at once, with the timeline still being written.
  newsInited = false;  // 25: the timeline routine (on fixed steps) sets it after its last entry
  NewsInitialization();
  // Has no time limit. As long as the flag stays false, GameStarted is not written, inited stays
  // false and InitAnimation neither saves nor leaves the menu.
  co_await cw::WaitUntil{[this] { return newsInited; }};
  InitializeCompanies();  // 26
  SetStepText(22);
  co_await step;
  ResetRandomEvents();  // 27
  co_await cw::WaitSeconds{0.05f};
  // Written near the very end, so the store is marked as a started game only after the reset and
  // starting values are in place.
  store->Set(keys::GameStarted, 1);  // 28
  store->Set(keys::GameFinished, 0);
  // Must stay the last statement: from here on InitAnimation may save the store, and anything
  // written later could miss that save.
  inited = true;
}

// Turns the rings each frame and, once the reset is over, saves the new game and moves on to the
// game scene. The speeds are degrees per second with alternating signs, so neighbouring rings turn
// opposite ways and outer ones turn faster: the first needs 14.4 seconds for a turn, the fifth
// about 1.1.
cw::Routine Initialization::InitAnimation() {
  static constexpr float kSpeeds[5] = {-25, 100, -175, 250, -325};
  if (InitPanel) InitPanel->SetActive(true);
  long long frames = 0;
  co_await cw::EndOfFrame;
  for (;;) {
    const float dt = runtime().time().deltaTime;
    // The limit of 5 is the length of kSpeeds: a further ring in the list would stand still rather
    // than read past the table.
    for (size_t i = 0; i < InitProgressBars.size() && i < 5; ++i)
      if (InitProgressBars[i]) InitProgressBars[i]->rotation += dt * kSpeeds[i];
    ++frames;
    // Both conditions are needed: the reset must be complete, and the rings must have turned for
    // more than 150 frames. At 60 frames a second that is 2.5 seconds, so the reset decides; at 30
    // it is 5 seconds, so the frame count can decide.
    if (inited && frames > 150) {
      // Lifted only now that the store holds one complete game, and before the explicit save.
      store->autoSavesSuspended = false;
      // AsyncLoading(0) is an argument, so it is called before Save itself runs and its result is
      // handed over. A failed save is only logged, and the routine ends either way.
      if (!store->Save(true, AsyncLoading(0)))
        cw::Log::Error("The new game could not be written to the save file");
      co_return;
    }
    co_await cw::EndOfFrame;
  }
}

// --- the reset steps ---------------------------------------------------------------------------------

void Initialization::ResetCreatedCpu() { ResetProducts(*store, kCpu); }
void Initialization::ResetCreatedGpu() { ResetProducts(*store, kGpu); }
void Initialization::ResetCreatedMotherboards() { ResetProducts(*store, kMotherboard); }
void Initialization::ResetCreatedRAM() { ResetProducts(*store, kRAM); }
void Initialization::ResetCreatedPowerSupply() { ResetProducts(*store, kPowerSupply); }
// Besides the products, the best design level reached for each disk parameter is dropped, since
// those levels lie outside the product records.
void Initialization::ResetCreatedDisks() {
  ResetProducts(*store, kDisk);
  for (const char* stem : kDiskStems) store->DeleteKey(keys::DiskMax(stem));
}
// The technology levels are keyed by the stems in OS::keys, separately from the products, so
// ResetProducts alone would leave them behind.
void Initialization::ResetCreatedOs() {
  for (std::string_view stem : OS::keys) store->DeleteKey(keys::Tech(stem, "Level"));
  ResetProducts(*store, kOS);
}

// Works like ResetProducts, count included, but a laptop also has numbered parts: 7 components
// with their makers, 9 colours and 3 toggles. Its templates are deleted from 0 to 31, with no
// lower ones kept. The count again goes last, because it bounds the loop.
void Initialization::ResetCreatedLaptops() {
  const int c = store->GetInt(keys::Amount(keys::kLaptop), 0);
  for (int n = 0; n <= c; ++n) {
    for (std::string_view f : kLaptopParameters) store->DeleteKey(keys::Product(keys::kLaptop, f, n));
    for (const char* f : kLaptopFields) store->DeleteKey(keys::Product(keys::kLaptop, f, n));
    for (int s = 0; s < 7; ++s) {
      store->DeleteKey(keys::ProductPart(keys::kLaptop, n, "ComponentCompany", s));
      store->DeleteKey(keys::ProductPart(keys::kLaptop, n, "Component", s));
    }
    for (int col = 0; col < 9; ++col) store->DeleteKey(keys::ProductPart(keys::kLaptop, n, "Color", col));
    for (int t = 0; t < 3; ++t) store->DeleteKey(keys::ProductPart(keys::kLaptop, n, "Toggle", t));
  }
  for (int i = 0; i < 32; ++i) store->DeleteKey(keys::Template(keys::kLaptop, "", i));
  store->DeleteKey(keys::Amount(keys::kLaptop));
}

// Clears each statistic for the whole company and for every product kind, then the yearly and
// market values that exist only once.
void Initialization::ResetStatistic() {
  for (const char* f : kStatistics) {
    store->DeleteKey(f);
    for (auto& k : keys) store->DeleteKey(keys::OfKind(k, f));
  }
  for (const char* k : {"RealTimeMinutes", "YearEarned", "YearSpent", "YearCopiesSold", "MarketMultiplier",
                        "MonthsStats", "YearsStats"})
    store->DeleteKey(k);
}

// Relies on employeeCounts from ApplyNewGame, as the stored counts are gone by now. Employees are
// numbered from 0 to one below the count, so unlike the products the loop stops before the count:
// with 3 employees it clears 0, 1 and 2.
void Initialization::ResetEmployees() {
  for (int k = 0; k < 8; ++k) {
    const std::string& K = keys[k];
    for (int i = 0; i < employeeCounts[k]; ++i)
      for (const char* f : kEmployeeFields) store->DeleteKey(keys::KindIndexed(K, f, i));
    if (employeeCounts[k] > 0) store->DeleteKey(keys::OfKind(K, "EmployeesTotalSalary"));
  }
  store->DeleteKey(keys::SearchEmployeesAmount);
  store->DeleteKey(keys::UpdateListPrice);
}

void Initialization::ResetNews() {
  store->DeleteKey(keys::TimeNewId);
  store->DeleteKey(keys::UnreadNews);  // the previous game's unread count must not carry over
}

void Initialization::ResetOffices() {
  // The base rent of 10000 equals the first row of kOfficeLevels, so it matches the level 1 rent
  // that InitializeOffice writes later: 15000, 20000 or 30000 for the three difficulties.
  const int64_t rent = static_cast<int64_t>(expensesMultiplier * 10000);
  for (auto& K : keys) {
    store->DeleteKey(keys::OfKind(K, "OfficeLevel"));
    store->SetLong(keys::OfKind(K, "OfficeRent"), rent);
    for (const char* f : kOfficeDeletions) store->DeleteKey(keys::OfKind(K, f));
    // Every kind starts with its first cell available, while the loop above has removed the flags
    // of cells 1 and 2.
    store->SetInt(keys::Cell(K, keys::CellField::Available, 0), 1);
    store->DeleteKey(keys::OfKind(K, "OfficeOpened"));
    store->DeleteKey(keys::OfKind(K, "TechUpdates"));
    // Both costs restart at 1 instead of being deleted, so a later read finds a stored value.
    store->SetInt(keys::OfKind(K, "ProductionCost"), 1);
    store->SetInt(keys::OfKind(K, "MaxProductionCost"), 1);
    for (int i = 0; i < 30; ++i) store->DeleteKey(keys::KindIndexed(K, "MaxValue", i));
  }
  for (const char* k : {"FactoryRent", "FactoryLevel", "FactoryPrice", "FactoryMaxProductionCost"}) store->DeleteKey(k);
  // Has to follow the loop, which deletes the opened flag of every kind. This leaves the Cpu
  // office as the only one open at the start.
  store->SetInt("CpuOfficeOpened", 1);
  for (const char* k : {"OfficesUnlocked", "PensionAge", "OneMaxOfficeLevel", "AllMaxOfficeLevel", "MaxNew", "OneTypeDisks"})
    store->DeleteKey(k);
}

// The technology tables hold complete stems, so they are deleted once each, outside the loop over
// the kinds. That loop handles only the research points and the all-researched flag, which are
// kept per kind.
void Initialization::ResetTechnologies() {
  for (const char* t : kGpuTechs) store->DeleteKey(keys::Tech(t, "Level"));
  for (auto& K : keys) {
    store->DeleteKey(keys::OfKind(K, "ResearchPoints"));
    store->DeleteKey(keys::OfKind(K, "AllTechnologiesResearched"));
  }
  for (const char* t : kCpuTechs) store->DeleteKey(keys::Tech(t, "Level"));
  for (const char* t : kMotherboardTechs) store->DeleteKey(keys::Tech(t, "Level"));
  for (int i = 0; i < 4; ++i) {
    store->DeleteKey(keys::Indexed("SpecialTechnologyLevel", i));
    store->DeleteKey(keys::Indexed("SpecialTechnologyMult", i));
  }
  for (const char* k : {"MarketingMultiplier", "MarketingDuration", "MarketingBonus", "Marketing",
                        "SpecialResearchPoints", "AllTechnologiesResearched"})
    store->DeleteKey(k);
}

// Some of these keys are cleared by other steps too, which does no harm. GameFinished comes back
// as 0 in the last step of ResetAll.
void Initialization::ResetTime() {
  for (const char* k : {"TotalDays", "day", "year", "month", "EndGameAnimated", "TimeNewId", "PensionAge", "GameFinished"})
    store->DeleteKey(k);
}

// Starts at 3, so achievements 0 to 2 and their collected marks stay. The gem total comes from
// GemsAfterNewGame, and when that is 0 the key is deleted instead of being written as 0.
void Initialization::ResetAchievements() {
  store->DeleteKey(keys::SandboxUsed);
  for (int i = 3; i <= 39; ++i) {
    store->DeleteKey(keys::Indexed("Achievement", i));
    store->DeleteKey(keys::Indexed("AchievementGemCollected", i));
  }
  // The first three achievements survive: their gems not yet claimed stay to be claimed.
  if (const int gems = Achievements::GemsAfterNewGame(*store)) store->Set(keys::AchievementGems, gems);
  else store->DeleteKey(keys::AchievementGems);
}

// Writes the table of office levels that applies to the whole game. Level L uses row L - 1, and
// the products are cut to whole numbers: on difficulty 1, with a multiplier of 2.0, level 3 gets a
// rent of 400000 and a price of 4000000, while its capacity stays 4.
void Initialization::InitializeOffice() {
  const double m = expensesMultiplier;
  for (int L = 1; L <= 10; ++L) store->SetInt(keys::Indexed("OfficeCapacity", L), kOfficeLevels[L - 1].capacity);
  for (int L = 1; L <= 10; ++L)
    store->SetLong(keys::Indexed("OfficeRent", L), static_cast<int64_t>(m * static_cast<double>(kOfficeLevels[L - 1].rent)));
  for (int L = 1; L <= 10; ++L)
    store->SetLong(keys::Indexed("OfficePrice", L),
                   L == 1 ? 0 : static_cast<int64_t>(m * static_cast<double>(kOfficeLevels[L - 1].price)));
}

// Stores for each kind how many makers it has and which company stands at each place. For
// Motherboard that is a count of 3, with companies 3, 4 and 5 at indices 0, 1 and 2. The
// released-product counters are then deleted by company number, not by place.
void Initialization::InitializeCompanies() {
  store->Set(keys::CompaniesAmount, 20);
  for (auto& row : kSuppliers) {
    const std::string kind = row.kind;
    store->SetInt(keys::OfKind(kind, "CompaniesAmount"), static_cast<int>(row.makers.size()));
    int k = 0;
    for (int maker : row.makers) store->SetInt(keys::KindIndexed(kind, "CompanyName", k++), maker);
  }
  for (auto& row : kRivalCounters)
    for (int maker : row.makers) store->DeleteKey(keys::KindIndexed(row.kind, "CompanyComponents", maker));
  for (int i = 0; i < 20; ++i) store->SetInt(keys::Indexed("CompanyBudjet", i), kBudgets[i]);
}

// Removes the demand changes of every kind and the state of running events. The crisis timer is
// the exception: it is set to 100, so the new game begins with a defined value.
void Initialization::ResetRandomEvents() {
  for (auto& K : keys) {
    store->DeleteKey(keys::OfKind(K, "DemandTimer"));
    store->DeleteKey(keys::OfKind(K, "DemandMultiplier"));
  }
  store->DeleteKey(keys::CrysisStage);
  store->Set(keys::CrysisTimer, 100);
  for (const char* k : {"CrysisMultiplier", "CryptoCurrencyCreated", "ResellPanelShown", "MailOpened", "GpuMult",
                        "ResellMult", "RandomEventTimer"})
    store->DeleteKey(k);
}
