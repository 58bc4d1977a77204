#pragma once
// Helpers shared by the simulation's components.
#include <array>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

namespace sim {
// Null-safe setters for a panel's objects.
inline void Show(cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
inline void SetText(cw::Handle<cw::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Copies employee slot `from` of office `K` into slot `to` (name and the six numbers; absent values
// copy as an empty name and 0). Experience and research countdown stay with their slots.
inline void CopyEmployeeSlot(StateStore& store, const std::string& K, int from, int to) {
  const auto key = [&](const char* field, int i) { return keys::Employee(K, field, i); };
  store.SetString(key("Name", to), store.GetString(key("Name", from), ""));
  for (const char* f : {"Age", "Gender", "Manufacturing", "Learning", "Salary", "Portrait"})
    store.SetInt(key(f, to), store.GetInt(key(f, from), 0));
}

// Adds balance, fans and total earnings to a ring of `capacity` snapshots kept under
// "<prefix>Balance<i>", "<prefix>Fans<i>", "<prefix>TotalEarned<i>" (oldest first), whose filled
// count is `countKey`. A full ring drops its oldest entry.
inline void PushSnapshot(StateStore& store, const std::string& prefix, const std::string& countKey, int capacity) {
  const std::array<std::string, 3> fields{prefix + "Balance", prefix + "Fans", prefix + "TotalEarned"};
  const std::array<const char*, 3> sources{"Balance", "Fans", "TotalEarned"};
  const int filled = store.GetInt(countKey, 0);
  int slot;
  if (filled >= capacity) {
    for (int i = 1; i < capacity; ++i)
      for (const auto& f : fields) store.SetLong(keys::Indexed(f, i - 1), store.GetLong(keys::Indexed(f, i), 0));
    slot = capacity - 1;
  } else {
    slot = std::max(filled, 0);
    store.SetInt(countKey, slot + 1);
  }
  for (size_t k = 0; k < fields.size(); ++k) store.SetLong(keys::Indexed(fields[k], slot), store.GetLong(sources[k], 0));
}
}  // namespace sim
