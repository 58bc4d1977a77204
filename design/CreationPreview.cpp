// The product previews of the wizards, redrawn from a design's levels and look.
#include "design/Creation.h"

void Creation::UpdateDesign(int kind) {
  if (kind < 0 || kind >= creation::kComponentKinds || !Previews[static_cast<size_t>(kind)]) return;
}
