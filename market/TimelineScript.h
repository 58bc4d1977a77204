#pragma once
// The market timeline's fixed script: 607 dated rows from 2012 to 2034, each one call of an entry
// builder of Initialization.
#include <array>
#include <cstddef>
#include <span>

namespace timeline {

struct ScriptRow {
  const char* date;  // dd.mm.yyyy
  int type;          // 0 to 7 a product of that kind, 10 + k a price band of kind k, 20 the pension age
  int company = -1;  // roster index, product rows only
  // Product name; "#n" in front stands for roster word n, followed directly by the rest.
  const char* name = "";
  // One technology level per characteristic, in the order of the builder's key list.
  std::array<int, 21> levels{};
};

std::span<const ScriptRow> Script();
// Whether a new game's run waits for the next fixed step after script row r.
bool WaitsAfterRow(size_t r);
// Number of levels a product row of this type carries.
size_t LevelCount(int type);

}  // namespace timeline
