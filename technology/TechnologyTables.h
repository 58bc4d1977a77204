#pragma once
// The per-level technology tables of every product characteristic, kept as data: one row per
// characteristic with its rules, and one writer that turns a table into store keys.
//
// For a characteristic key <Tech> a table writes
//   <Tech>Level               int     0 (the researched level; DiskType starts at 1)
//   <Tech>Value<n>            string  display text of level n (int for most processor rows)
//   <Tech>IntValue<n>         int     the number behind a text value, where a row has one
//   <Tech>Unit                string  unit behind an integer value (processor rows only)
//   <Tech>ResearchPrice<n>    int     points that raise the level from n - 1 to n
//   <Tech><cost family><n>    int     ProductionPrice for processors, ProductionCost elsewhere
//   <Tech>EnergyConsumption<n> int
//   <Tech><heat family><n>    int     Heat for processors and graphics cards, HeatRelease elsewhere
// The last level L is the one whose ResearchPrice<L+1> is absent, so a row never writes a price
// past its last level and never a price of 0 or below from level 1 on.
#include <climits>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

class StateStore;

namespace technology {

using IntRule = int (*)(int n);
using TextRule = std::string (*)(int n);

// A column of integers over the levels: a rule of the level, or a literal list. Either starts at
// level `from`; a rule runs up to the row's last level, a list as far as it goes.
struct Ints {
  IntRule rule = nullptr;
  std::vector<int> list;
  int from = 0;

  Ints() = default;
  template <class F>
    requires std::is_convertible_v<F, IntRule>
  Ints(F f, int first = 0) : rule(f), from(first) {}  // NOLINT: rows read as lambdas
  Ints(std::initializer_list<int> l, int first = 0) : list(l), from(first) {}

  // The column starts at a later level than 0.
  static Ints FromLevel(int first, std::initializer_list<int> l) { return Ints(l, first); }
  template <class F>
    requires std::is_convertible_v<F, IntRule>
  static Ints FromLevel(int first, F f) {
    return Ints(f, first);
  }

  bool empty() const { return rule == nullptr && list.empty(); }
};

// The value column: texts (most kinds) or integers (processor rows, graphics-card cooling).
struct Values {
  TextRule textRule = nullptr;
  std::vector<std::string> texts;
  Ints ints;
  bool text = true;

  Values() = default;
  template <class F>
    requires std::is_convertible_v<F, TextRule>
  Values(F f) : textRule(f) {}  // NOLINT
  template <class F>
    requires std::is_convertible_v<F, IntRule>
  Values(F f) : ints(f), text(false) {}  // NOLINT
  Values(std::initializer_list<const char*> l) : texts(l.begin(), l.end()) {}
  Values(std::initializer_list<int> l) : ints(l), text(false) {}

  bool empty() const { return textRule == nullptr && texts.empty() && ints.empty(); }
};

constexpr int kNotWritten = INT_MIN;

struct Row {
  std::vector<const char*> keys{};  // characteristics that share the row
  int levels = 0;
  Values value{};                   // empty: written by someone else (the laptop backlights)
  const char* unit = nullptr;
  Ints intValue{};
  Ints research{};                  // levels 1 and up; a list's first entry is level 1
  int research0 = kNotWritten;    // what level 0's research price stores, if anything
  Ints cost{};
  Ints energy{};
  Ints heat{};
  int level = 0;                  // the level a new game starts with
};

struct Table {
  const char* costFamily = "ProductionCost";
  const char* heatFamily = "Heat";
  std::vector<Row> rows{};
};

// The tables, in the order the new game writes them.
const Table& CpuTable();
const Table& GpuTable();
const Table& MotherboardTable();
const Table& RAMTable();
const Table& PowerSupplyTable();
const Table& DiskTable();
const Table& LaptopTable();

// Cost factors of the core levels, from which the processor cores' production price is derived.
const std::vector<int>& CpuCoresMultipliers();
// Highest memory-slot and video-slot level a board of each form-factor level may have.
const std::vector<int>& FormFactorMaxMemorySlots();
const std::vector<int>& FormFactorMaxGpuSlots();

// Writes every row of a table into the store.
void WriteTable(StateStore& store, const Table& table);
// Writes key<n> = values[n] as integers for n = 0, 1, ...
void WriteIntList(StateStore& store, const char* key, const std::vector<int>& values);

// Decimal text of a number, never locale-dependent: "1.25", "2", "-3".
std::string Number(int n);
std::string Number(float f);

}  // namespace technology
