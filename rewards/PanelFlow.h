#pragma once
// The rewards' panels lay their rows and columns out by preferred size: along a row or a column
// each child takes the size it prefers (its LayoutElement), children marked flexible share what
// room is left; across a row each child keeps its preferred height, across a column it is as wide
// as the column.
#include "platform/ui/Ui.h"

namespace rewards {

inline void FlowLayouts(cw::GameObject* root) {
  for (auto* g : root->GetComponentsInChildren<cw::ui::HorizontalLayoutGroup>(true)) {
    g->childControlWidth = g->childControlHeight = true;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
  }
  for (auto* g : root->GetComponentsInChildren<cw::ui::VerticalLayoutGroup>(true)) {
    g->childControlWidth = g->childControlHeight = g->childForceExpandWidth = true;
    g->childForceExpandHeight = false;
  }
}

}  // namespace rewards
