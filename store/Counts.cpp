/*
 * Keeps one table from store key to allowed range, built on first use and unchanged afterwards.
 * Limit looks a key up in it, and Held clamps a single value by that answer. HoldAll goes the
 * other way, walking the table and correcting the values a store already holds. A key without an
 * entry has no limit and passes through as it is.
 */
#include "store/Counts.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "store/Keys.h"
#include "store/StateStore.h"

namespace counts {
namespace {
// The map's keys are views, so the strings built here live in static arrays beside it. Changing
// one of those strings after its view is filed would leave the map with a stale key.
const std::unordered_map<std::string_view, Range>& Table() {
  static const auto table = [] {
    static std::array<std::string, keys::kKinds * 3> perKind;  // the keys the map's views point into
    static std::array<std::string, kLaptopTemplateLevels> templates;
    std::unordered_map<std::string_view, Range> t{{"HistorySaves", {0, kHistoryRecords}},
                                                  {"SearchEmployeesAmount", {0, kCandidates}},
                                                  {"CompaniesAmount", {0, kRivals}},
                                                  {"MonthsStats", {0, kMonthRing}},
                                                  {"YearsStats", {0, kYearRing}},
                                                  {"day", {1, 31}},
                                                  {"month", {1, 12}},
                                                  {"year", {2012, kLastYear}},
                                                  {"TotalDays", {0, kTotalDays}}};
    const std::pair<const char*, int> fields[] = {
        {"EmployeesAmount", kEmployees}, {"OfficeCapacity", kEmployees}, {"CompaniesAmount", kRivals}};
    for (int k = 0; k < keys::kKinds; ++k) {
      t[keys::Amount(k)] = {0, kProducts};
      for (size_t f = 0; f < 3; ++f) {
        // Each kind owns three neighbouring strings: kind 2 with field 1 uses slot 7. The 3 has to
        // match both the number of fields and the array's size.
        std::string& key = perKind[static_cast<size_t>(k) * 3 + f];
        key = keys::KindWord(k) + fields[f].first;
        t[key] = {0, fields[f].second};
      }
    }
    for (int i = 0; i < kLaptopTemplateLevels; ++i) {
      templates[static_cast<size_t>(i)] = std::string(keys::Template(keys::kLaptop, "", i));
      t[templates[static_cast<size_t>(i)]] = {0, kTemplateLevel};
    }
    return t;
  }();
  return table;
}
}  // namespace

std::optional<Range> Limit(std::string_view key) {
  const auto& t = Table();
  if (auto it = t.find(key); it != t.end()) return it->second;
  return std::nullopt;
}

int Held(std::string_view key, int value) {
  const auto range = Limit(key);
  // For example, a day of 40 becomes 31 and a day of 0 becomes 1; the month's real length plays no
  // part.
  return range ? std::clamp(value, range->min, range->max) : value;
}

int HoldAll(StateStore& store) {
  int changed = 0;
  // Walking the table rather than the store leaves absent counts absent, and lets SetInt change
  // the store without disturbing this loop.
  for (const auto& [key, range] : Table()) {
    auto it = store.ints.find(key);
    if (it == store.ints.end()) continue;
    const int value = it->second, held = std::clamp(value, range.min, range.max);
    if (held == value) continue;
    cw::Log::Warning("The saved count " + std::string(key) + " = " + std::to_string(value) +
                     " is outside what the game can hold (" + std::to_string(range.min) + " to " +
                     std::to_string(range.max) + "); it is held at " + std::to_string(held));
    store.SetInt(key, held);
    ++changed;
  }
  return changed;
}

}  // namespace counts
