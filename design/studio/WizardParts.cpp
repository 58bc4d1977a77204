// The pieces the studio's wizards are built from (see WizardParts.h).
#include "design/studio/WizardParts.h"

#include "design/CreationTables.h"

namespace design {

using namespace cw::ui;
using namespace creation;

namespace parts {

// A line of a page: children side by side, each as wide as it prefers, a flexible one taking the rest.
Node Line(const Node& parent, const std::string& name, float height, float spacing) {
  Node r = parent.Child(name);
  r.Size(0, height).Preferred(0, height).Horizontal(spacing);
  auto* g = r.Get<HorizontalLayoutGroup>();
  g->childControlWidth = true;
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = false;
  g->childAlignment = TextAlign::MiddleLeft;
  return r;
}

// A region of the parent between anchor columns `from` and `to`, in by the given margins.
Node Region(const Node& parent, const std::string& name, float from, float to, float left, float right, float top, float bottom) {
  Node n = parent.Child(name);
  n.Anchors({from, 0}, {to, 1});
  n.rect->sizeDelta = {-(left + right), -(top + bottom)};
  n.rect->anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  return n;
}

// A round step button with its arrow; the studio colours the button by whether it can step.
Image* StepButton(Node row, const std::string& name, const char* arrow, cw::Component& target, const char* op, int id,
                  const cw::ui::Color& color) {
  Node b = row.Child(name).Size(48, 48).Preferred(48, 48).Image("ui/circle", color).Button();
  b.Child("Arrow").Stretch(12).Image(arrow, palette::TextLight).Passive();
  b.Calls(&target, op, {id});
  return b.Get<Image>();
}

cw::ui::Slider* PriceSlider(Node parent, const std::string& name) {
  Node track = parent.Child(name).Size(0, 40).Preferred(0, 40).Image("ui/panel-small", palette::PanelAlt);
  auto* s = track.Add<Slider>();
  s->minValue = kPriceMin;
  s->maxValue = kPriceMax;
  s->SetValue(kPriceStart, false);
  Node area = track.Child(name + "FillArea").Stretch(4).Passive();
  Node fill = area.Child(name + "Fill").Image("ui/panel-small", palette::Accent).Passive();
  fill.rect->anchorMin = {0, 0};
  fill.rect->anchorMax = {0, 1};
  fill.rect->sizeDelta = {0, 0};
  s->fillRect = fill.rect;
  Node handle = track.Child(name + "Handle").Image("ui/circle", palette::AccentDark).Passive();
  handle.rect->anchorMin = handle.rect->anchorMax = {0, 0.5f};
  handle.rect->sizeDelta = {36, 36};
  s->handleRect = handle.rect;
  return s;
}

}  // namespace parts

}  // namespace design
