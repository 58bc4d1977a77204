#pragma once
// The rewards' panels lay their rows and columns out by preferred size: along a row or a column
// each child takes the size it prefers (its LayoutElement), children marked flexible share what
// room is left; across a row each child keeps its preferred height, across a column it is as wide
// as the column. And their buttons with an icon before the label.
#include "platform/ui/Build.h"
#include "platform/ui/Kit.h"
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

// A button of `size` with an icon ("<name>Icon") on the left of its keyed label, or of `literal`
// when `key` is empty ("<name>Text").
inline cw::ui::ButtonNode IconButton(const cw::ui::Node& parent, const std::string& name, const std::string& icon,
                                     const std::string& key, const std::string& literal, cw::ui::Color fill, cw::ui::Vec2 size) {
  using namespace cw::ui;
  ButtonNode b = parent.Button(name, "", ButtonLook{}.Fill(fill));
  b.Preferred(size.x, size.y);
  b.Child(name + "Icon").At({0, 0.5f}, 14, 0, size.y - 16, size.y - 16).Pivot({0, 0.5f}).Image(icon, palette::TextLight).Passive();
  const TextStyle label = style::Light.Size(20).Shrink(11);
  Node text = key.empty() ? b.Literal(name + "Text", literal, label) : b.Key(name + "Text", key, label);
  text.Passive().Inset(size.y, 10, 0, 0);
  return b;
}

}  // namespace rewards
