#pragma once
// Small parts the simulation's panels share: keyed labels shown capitalised.
#include <string>

#include "platform/ui/Kit.h"
#include "store/TextLanguage.h"

namespace sim {
// A keyed label shown capitalised ("closed" reads "Closed"), as the game's own texts from
// GetCapString are.
inline cw::ui::Node Capitalised(cw::ui::Node n) {
  if (auto* l = n.object->GetComponent<TextLanguage>()) l->isCap = true;
  return n;
}
}  // namespace sim
