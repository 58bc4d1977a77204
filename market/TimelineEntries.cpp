// Market timeline entries: the calendar, the steps every entry builder shares, the pension-age and
// price-band entries, and the clean-up of entries a shorter run no longer writes.
#include <charconv>
#include <climits>

#include "market/TimelineKeys.h"
#include "menu/Initialization.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Numbers.h"
#include "store/CustomMath.h"


namespace {

// Gives the entry builders their shared steps: turning a date into a day number, reading the
// technology tables, and writing an entry's fields and text lines to the store. While newsRunning
// is set, table reads go through caches that remember missing keys as well as values; otherwise
// they go to the store. The caches rely on the tables standing still, so ClearRunReads must come
// between a change to the tables and the next cached read. Random values are drawn anew on a
// reset, while other runs keep what is stored.
int ParsePart(std::string_view s) { return cw::num::ParseInt(s).value_or(0); }

// Fields written under TimeNew<Field><i>, for the clean-up of a stale tail.
constexpr const char* kEntryFields[] = {
    "Type", "Date", "ScriptDate", "Value", "Min", "Max", "Name", "Company", "Raiting", "ProductionCost",
    "Price", "HeatRelease", "EnergyConsumption", "CpuRAMType", "CpuMaxRAMSize", "CpuMaxRAMClock",
    "GpuResolution", "RAMType", "RAMSize", "RAMClock", "LaptopKeypadBacklight", "LaptopRAMAmount",
    "LaptopDiskAmount", "LaptopScreen", "LaptopSize", "LaptopAngles", "LaptopSideAngles", "LaptopScreenSize",
    "LaptopThickness", "LaptopCamera", "LaptopUSB-A", "LaptopUSB-C", "LaptopHDMI", "LaptopMiniJack"};

}  // namespace

// Counts days with 365 to every year, so leap years add nothing: 01.01.2012 gives 1 + 365 * 2012 -
// 734380 = 1. A part that isn't a number counts as 0, and a date without two dots gives 0 with a
// warning.
int Initialization::DayNumber(const std::string& date) const {
  std::string_view s(date);
  size_t a = s.find('.');
  // Without a first dot b is npos as well, so the single test below covers both.
  size_t b = a == std::string_view::npos ? a : s.find('.', a + 1);
  if (b == std::string_view::npos) {
    cw::Log::Warning("Timeline date is not dd.mm.yyyy: " + date);
    return 0;
  }
  int d = ParsePart(s.substr(0, a));
  int m = ParsePart(s.substr(a + 1, b - a - 1));
  int y = ParsePart(s.substr(b + 1));
  int day = d + 365 * y - 734380;
  for (int k = 0; k < m - 1 && k < static_cast<int>(monthDaysArray.size()); ++k) day += monthDaysArray[k];
  return day;
}

namespace {
// Returning a pointer keeps a missing key apart from a stored zero or empty text.
template <class M>
const typename M::value_type::second_type* Find(const M& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
// The entries a run writes are read straight from the store; everything else a builder reads is a
// table, which stays as it is while a run lasts. Outside a run every read goes to the store.
bool IsEntryKey(std::string_view stem) { return stem == "TimeNew"; }
}  // namespace

// The default is applied after the cache, which holds only the value or its absence. Callers may
// therefore ask for one key with different defaults, as InitializeNew does for CpuCoresValue.
int Initialization::RunInt(std::string_view a, std::string_view b, int n, int def) const {
  const keys::Text key = keys::Tech(a, b, n);
  if (!newsRunning || IsEntryKey(a)) return store->GetInt(key, def);
  const int* v = intReads.Get(key, [this](std::string_view k) { return Find(store->ints, k); });
  return v ? *v : def;
}

namespace {
// KeyInt indexes this by the number of the Family value, so the order here must match the enum.
constexpr std::string_view kFamilyNames[] = {"ProductionCost", "ProductionPrice", "Heat", "HeatRelease",
                                             "EnergyConsumption", "Value"};
}  // namespace

// Lists are recognised by address, not by content, so a copy of one gives kKeyLists, meaning
// unknown. The last answer is kept because a builder asks about the same list many times in a row.
size_t Initialization::ListIndex(const std::vector<std::string>& keys) const {
  if (&keys == lastList.first) return lastList.second;
  const std::vector<std::string>* lists[kKeyLists] = {&TimelineCpuKeys, &TimelineGpuKeys, &TimelineMotherboardKeys, &TimelineRAMKeys,
                                                      &TimelinePowerSupplyKeys, &TimelineHDDKeys, &TimelineSSDKeys, &TimelineLaptopKeys};
  size_t list = kKeyLists;
  for (size_t l = 0; l < kKeyLists; ++l)
    if (lists[l] == &keys) list = l;
  lastList = {&keys, list};
  return list;
}

// Reads a table value through an array of cells, which avoids building and hashing a key text on
// each repeat. Whatever has no cell, such as an unknown list or the level -1 of a rival card's
// cooling, goes through RunInt and gives the same result more slowly.
int Initialization::KeyInt(const std::vector<std::string>& keys, size_t k, Family family, int level, int def) const {
  const std::string_view familyName = kFamilyNames[static_cast<size_t>(family)];
  const size_t list = ListIndex(keys);
  // Table levels run to a few hundred; a level past that is read from the store each time rather
  // than given a column of that length.
  if (!newsRunning || list == kKeyLists || k >= kListKeys || level < 0 || level > 4096)
    return RunInt(keys.at(k), familyName, level, def);
  constexpr size_t families = static_cast<size_t>(Family::Count);
  if (keyCells.empty()) keyCells.resize(kKeyLists * kListKeys * families);
  // One column of levels for each combination of list, key and family, laid out flat with the
  // family changing fastest.
  auto& column = keyCells[(list * kListKeys + k) * families + static_cast<size_t>(family)];
  // Columns grow only as far as the highest level asked for; the new cells have state 0, not yet
  // read.
  if (column.size() <= static_cast<size_t>(level)) column.resize(static_cast<size_t>(level) + 1);
  KeyCell& cell = column[static_cast<size_t>(level)];
  if (cell.state == 0) ReadKeyCell(cell, keys[k], familyName, level);
  // State 1 means the store has no such key, so the caller's default applies; it is never stored
  // in the cell.
  return cell.state == 2 ? cell.value : def;
}

// Kept apart from KeyInt, so that the common case, a cell already read, stays a few instructions.
[[gnu::noinline]] void Initialization::ReadKeyCell(KeyCell& cell, std::string_view key, std::string_view family,
                                                   int level) const {
  // A missing key is recorded as well, so that it is looked up only once in a run.
  auto it = store->ints.find(keys::Tech(key, family, level));
  cell.state = it == store->ints.end() ? 1 : 2;
  if (cell.state == 2) cell.value = it->second;
}

// During a run the pointer may lead into textReads and holds only until the next text read, so use
// or copy the text before asking for another.
const std::string* Initialization::RunTextOf(std::string_view a, std::string_view b, int n) const {
  const keys::Text key = keys::Tech(a, b, n);
  if (!newsRunning || IsEntryKey(a)) return Find(store->strings, key);
  return textReads.Get(key, [this](std::string_view k) { return Find(store->strings, k); });
}

// This form has no test for entry keys, so during a run it is only for stems that belong to the
// tables.
const std::string* Initialization::RunTextOf(std::string_view a, std::string_view b) const {
  const keys::Text key = keys::Tech(a, b);
  if (!newsRunning) return Find(store->strings, key);
  return textReads.Get(key, [this](std::string_view k) { return Find(store->strings, k); });
}

std::string Initialization::RunText(std::string_view a, std::string_view b, int n, const std::string& def) const {
  const std::string* v = RunTextOf(a, b, n);
  return v ? *v : def;
}

std::string Initialization::RunText(std::string_view a, std::string_view b, const std::string& def) const {
  const std::string* v = RunTextOf(a, b);
  return v ? *v : def;
}

// Returns the shared lineText, which the next call clears; finish and store one line before
// starting another. A key without a title gives a line that starts with the colon.
std::string& Initialization::KeyLineStart(const std::string& key) {
  lineText.clear();
  if (const std::string* title = RunTextOf(key, "Title")) lineText += *title;
  lineText += ": ";
  return lineText;
}

void Initialization::PutKeyLine(int i, int j, const std::string& key, int level, std::string_view missing) {
  std::string& line = KeyLineStart(key);
  const std::string* value = RunTextOf(key, "Value", level);
  line += value ? std::string_view(*value) : missing;
  PutLine(i, j, line);
}

// The outer keyCells array keeps its size and only its columns are emptied, which puts every cell
// back to unread. lastList may stay, since it depends on the addresses of the lists and not on the
// store.
void Initialization::ClearRunReads() {
  tableTops.clear();
  entryFacts.clear();
  intReads.Clear();
  for (auto& column : keyCells) column.clear();
  textReads.Clear();
  runPriceLabel.reset();
  runEnergyLabel.reset();
  for (auto& t : laptopTables) t.clear();
}

void Initialization::PutInt(std::string_view field, int i, int value) {
  store->SetInt(keys::Entry(field, i), value);
}
void Initialization::PutFloat(std::string_view field, int i, float value) {
  store->SetFloat(keys::Entry(field, i), value);
}
void Initialization::PutString(std::string_view field, int i, const std::string& value) {
  store->SetString(keys::Entry(field, i), value);
}
void Initialization::PutLine(int i, int j, const std::string& text) {
  store->SetString(keys::Entry(i, "Characteristic", j), text);
}
void Initialization::PutPart(int i, std::string_view part, int j, int value) {
  store->SetInt(keys::Entry(i, part, j), value);
}

// Entries count from 0, so the first one is shown as 1.
void Initialization::ShowProgress(int newsAmount) {
  if (InitializationStepText)
    InitializationStepText->text = ProgressStrings.at(0) + std::to_string(newsAmount + 1) + totalNewString;
}

float Initialization::EntryRating(int newsAmount) {
  (void)newsAmount;
  // The check reads the entry the run is at, NewsAmount.
  float stored = store->GetFloat(keys::Entry("Raiting", NewsAmount), 0.0f);
  // A stored 0 means that no rating exists yet. Otherwise the old rating is kept, so a later run
  // doesn't change what the player has seen.
  if (reset || stored == 0.0f) return CustomMath::Round(runtime().random().Range(1.0f, 10.0f), 1);
  return stored;
}

int Initialization::PriceOf(int cost) const {
  // The fraction is dropped: a cost of 101 at the default charge of 2.5 gives 252.
  return timeline::Truncate(store->Get(keys::AverageExtraCharge, 2.5f) * static_cast<float>(cost));
}

// Brings a level past the end of its table down to the highest one present: with levels 0 to 5, a
// request for 7 tries 6 and returns 5. Levels of 0 and below come back unchanged.
int Initialization::TableLevel(const std::string& key, int level) const {
  if (level <= 0) return level;
  // Levels known to exist in the tables of this run; script levels rise, so most checks stop here.
  auto known = tableTops.find(key);
  // Accepts any level under a known one without a lookup, which relies on the tables having no
  // gaps.
  if (known != tableTops.end() && level <= known->second) return level;
  auto has = [&](int n) {
    const keys::Text k = keys::Tech(key, "Value", n);
    return store->ints.count(k) > 0 || store->strings.count(k) > 0;
  };
  if (has(level)) {
    // Reached only for a level above the known one, so the stored top never falls.
    tableTops[key] = level;
    return level;
  }
  if (!has(0)) return level;  // no table at all: every lookup reads its default
  // The search can stop at 0 without testing it, because the check above has found that level.
  int last = level - 1;
  while (last > 0 && !has(last)) --last;
  // Known data (the script names a level or two past a few tables): noted once a run, in the log
  // file only, rather than on the player's terminal at every new game.
  if (runtime().FirstTime("table level beyond " + key))
    cw::Log::Info("Timeline level " + std::to_string(level) + " of " + key + " is beyond its table; using level " +
                  std::to_string(last));
  return last;
}

void Initialization::WriteCommon(int type, const std::string& date, int companyId, const std::string& name,
                                 float rating, int cost, int newsAmount) {
  PutInt("Type", newsAmount, type);
  PutInt("ScriptDate", newsAmount, DayNumber(date));
  PutString("Date", newsAmount, date);
  PutInt("Company", newsAmount, companyId);
  PutString("Name", newsAmount, name);
  PutFloat("Raiting", newsAmount, rating);
  PutInt("ProductionCost", newsAmount, cost);
}

void Initialization::InitializePensionNew(const std::string& date, int newsAmount) {
  ShowProgress(newsAmount);
  // Drawn even when no reset is under way, to serve as the default for an entry that has no age
  // stored.
  int age = runtime().random().Range(11, 16) * 5;
  if (!reset) age = store->GetInt(keys::Entry("Value", newsAmount), age);
  int day = DayNumber(date);
  PutInt("Type", newsAmount, 20);
  PutString("Date", newsAmount, date);
  PutInt("ScriptDate", newsAmount, day);
  PutInt("Value", newsAmount, age);
}

void Initialization::InitializeTrendingPriceNew(int id, const std::string& date, int newsAmount) {
  ShowProgress(newsAmount);
  int a = runtime().random().Range(0, 3);
  int day = DayNumber(date);
  // Outside a reset the stored minimum takes the place of the draw, so an entry saved without a
  // band stays without one.
  if (!reset) a = store->GetInt(keys::Entry("Min", newsAmount), 0);
  int min = 0, max = 0;
  bool known = id >= 0 && id < static_cast<int>(MinTrendingPrices.size()) &&
               id < static_cast<int>(MaxTrendingPrices.size());
  if (!known) cw::Log::Warning("Price band of an unknown kind " + std::to_string(id) + " at entry " + std::to_string(newsAmount));
  // A draw of 0 or an unknown kind leaves both limits at 0; the entry is still written, so its
  // index is not left empty.
  if (a > 0 && known) {
    int e = runtime().random().Range(MinTrendingPrices[id], MaxTrendingPrices[id]);
    int drawn = timeline::Truncate(store->Get(keys::AverageExtraCharge, 2.5f) * static_cast<float>(e));
    min = reset ? drawn : store->GetInt(keys::Entry("Min", newsAmount), drawn);
    // The upper limit is always derived from the lower one: a minimum of 200 gives 250.
    max = timeline::Truncate(static_cast<float>(min) * 1.25f);
  }
  PutInt("Type", newsAmount, 10 + id);
  PutString("Date", newsAmount, date);
  PutInt("ScriptDate", newsAmount, day);
  PutInt("Min", newsAmount, min);
  PutInt("Max", newsAmount, max);
}

void Initialization::DeleteEntriesFrom(int first) {
  // Index 606 is included. A negative start counts as 0, and a start above 606 deletes nothing.
  for (int i = first < 0 ? 0 : first; i <= 606; ++i) {
    // A field that a builder newly writes must also be added to kEntryFields, or its old values
    // outlive the entry.
    for (const char* f : kEntryFields) store->DeleteKey(keys::Entry(f, i));
    for (int j = 0; j <= 13; ++j) store->DeleteKey(keys::Entry(i, "Characteristic", j));
    for (int j = 0; j <= 6; ++j) store->DeleteKey(keys::Entry(i, "Component", j));
    for (int j = 0; j <= 3; ++j) store->DeleteKey(keys::Entry(i, "SpecialFunction", j));
  }
}
