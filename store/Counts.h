#pragma once
// The store's counts that size a loop, a list or an allocation: finished games in the history,
// products of a kind, employees and desks of an office, the candidates of a search, the rival
// companies (of the market and of each kind), the filled months and years of the statistics'
// rings. A hand-edited save or the console can put any number there, and a loop to two
// billion hangs the game, so each is held to what the game can hold: when the store is filled
// from a file (a load, a restored backup) and when the console sets one. The calendar (`day`,
// `month`, `year`, `TotalDays`) and the laptop template's levels are held the same way: the day
// routine and the template's use add to them, and a value at the end of the range would wrap.
#include <optional>
#include <string_view>

class StateStore;

namespace counts {

inline constexpr int kHistoryRecords = 1000;  // finished games the history keeps
inline constexpr int kProducts = 10000;       // designs of one kind (numbered 1 to the counter)
inline constexpr int kEmployees = 32;         // desks of the largest office
inline constexpr int kCandidates = 10;        // people a search shows
inline constexpr int kRivals = 20;            // rival companies on the market
inline constexpr int kMonthRing = 12;         // monthly snapshots the statistics keep
inline constexpr int kYearRing = 15;          // yearly snapshots the statistics keep
inline constexpr int kLastYear = 9999;        // the calendar's last year
inline constexpr int kTotalDays = 3000000;    // the days from 2012 to past kLastYear
inline constexpr int kTemplateLevel = 1000;   // beyond every table's last level
inline constexpr int kLaptopTemplateLevels = 32;  // the laptop's characteristics a template may name

// The range an int key is held to.
struct Range {
  int min, max;
};

// The range the int `key` is held to when it is such a count; nothing for any other key.
std::optional<Range> Limit(std::string_view key);
// `value` held within the key's range (unchanged for a key that is no count).
int Held(std::string_view key, int value);
// Holds every count the store's ints carry; logs each one changed. Returns how many changed.
int HoldAll(StateStore& store);

}  // namespace counts
