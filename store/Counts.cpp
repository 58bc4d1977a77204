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
const std::unordered_map<std::string_view, int>& Table() {
  static const auto table = [] {
    static std::array<std::string, keys::kKinds * 3> perKind;  // the keys the map's views point into
    std::unordered_map<std::string_view, int> t{{"HistorySaves", kHistoryRecords},
                                                {"SearchEmployeesAmount", kCandidates},
                                                {"CompaniesAmount", kRivals},
                                                {"MonthsStats", kMonthRing},
                                                {"YearsStats", kYearRing}};
    const std::pair<const char*, int> fields[] = {
        {"EmployeesAmount", kEmployees}, {"OfficeCapacity", kEmployees}, {"CompaniesAmount", kRivals}};
    for (int k = 0; k < keys::kKinds; ++k) {
      t[keys::Amount(k)] = kProducts;
      for (size_t f = 0; f < 3; ++f) {
        std::string& key = perKind[static_cast<size_t>(k) * 3 + f];
        key = keys::KindWord(k) + fields[f].first;
        t[key] = fields[f].second;
      }
    }
    return t;
  }();
  return table;
}
}  // namespace

std::optional<int> Limit(std::string_view key) {
  const auto& t = Table();
  if (auto it = t.find(key); it != t.end()) return it->second;
  return std::nullopt;
}

int Held(std::string_view key, int value) {
  const auto limit = Limit(key);
  return limit ? std::clamp(value, 0, *limit) : value;
}

int HoldAll(StateStore& store) {
  int changed = 0;
  for (const auto& [key, limit] : Table()) {
    auto it = store.ints.find(key);
    if (it == store.ints.end()) continue;
    const int value = it->second, held = std::clamp(value, 0, limit);
    if (held == value) continue;
    cw::Log::Warning("The saved count " + std::string(key) + " = " + std::to_string(value) +
                     " is outside what the game can hold (0 to " + std::to_string(limit) + "); it is held at " +
                     std::to_string(held));
    store.SetInt(key, held);
    ++changed;
  }
  return changed;
}

}  // namespace counts
