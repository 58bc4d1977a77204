/*
 * Inline forwarders that turn a kind, given as a word or an index, plus a field into a store key;
 * they hold no state and check no range, so an index reaches the catalogue just as the caller gave
 * it.
 */
#pragma once
// The product kinds and their keys now live in the key catalogue; these names forward to it while
// the callers move over.
#include <string>

#include "store/Keys.h"

namespace kinds {
inline constexpr const auto& kWords = keys::kKindWords;
inline constexpr int kCount = keys::kKinds;

inline std::string Key(const std::string& kind, const char* field) { return keys::OfKind(kind, field); }
inline std::string Key(const std::string& kind, const char* field, int index) { return keys::Product(kind, field, index); }
inline std::string Key(const char* field, int index) { return keys::Indexed(field, index); }
inline std::string Key(const std::string& field, int index) { return keys::Indexed(field, index); }

inline const std::string& Word(int k) { return keys::KindWord(k); }

struct CellKeys {
  const std::string &available, &cell, &id, &dailyEarned, &totalEarned;
};
inline CellKeys CellKey(int k, int c) {
  using keys::CellField;
  // The order must follow the members of CellKeys: all five share one type, so a swap would
  // compile and read the wrong key. The member cell takes Bought.
  return {keys::Cell(k, CellField::Available, c), keys::Cell(k, CellField::Bought, c), keys::Cell(k, CellField::Id, c),
          keys::Cell(k, CellField::DailyEarned, c), keys::Cell(k, CellField::TotalEarned, c)};
}

enum class Field { NeededPoints, GeneratedPoints, ResearchPoints };
inline const std::string& KindKey(int k, Field f) {
  // Handled first because the conditional below sends whatever is not NeededPoints to
  // GeneratedPoints.
  if (f == Field::ResearchPoints) return keys::ResearchPoints(k);
  return keys::Project(k, f == Field::NeededPoints ? keys::ProjectField::NeededPoints : keys::ProjectField::GeneratedPoints);
}
}  // namespace kinds
