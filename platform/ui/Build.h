#pragma once
// A compact way to declare UI objects in code, so a panel's builder reads like its description:
//
//   using namespace cw::ui;
//   Node panel = Node::Create(scene, "SettingsPanel", canvas).Stretch(40).Image("ui/panel", palette::Panel);
//   panel.Child("Title").Top(64, 16).Label("Settings", 32, palette::Text);
//   Node ok = panel.Child("OkButton").At({0.5f, 0}, 0, 32, 200, 56).Image("ui/panel-small", palette::Accent).Button();
//   ok.Child("Label").Stretch().Label("OK", 24, palette::TextLight);
//   BindClick(ok.Get<Button>(), settings, "Close");
//
// Each call adds or sets one thing and returns the node; Get<T>() reads a component back.
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Ui.h"

namespace cw::ui {

class Node {
 public:
  explicit Node(GameObject* o) : object(o), rect(EnsureRect(o)) {}
  static Node Create(Scene& s, const std::string& name, GameObject* parent = nullptr) {
    return Node(s.CreateObject(name, parent));
  }
  GameObject* object;
  RectTransform* rect;

  Node Child(const std::string& name) const { return Node(object->scene()->CreateObject(name, object)); }
  template <class T>
  T* Get() const {
    return object->GetComponent<T>();
  }
  operator GameObject*() const { return object; }

  // --- placement ---------------------------------------------------------------------------------
  // Fills the parent, `inset` in from every edge.
  Node& Stretch(float inset = 0) {
    rect->Stretch();
    rect->sizeDelta = {-2 * inset, -2 * inset};
    return *this;
  }
  // Anchored at one point of the parent (and pivoted there), offset and sized.
  Node& At(Vec2 anchor, float x, float y, float w, float h) {
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {w, h};
    return *this;
  }
  // A band across the top of the parent, `height` tall and `margin` below its top edge.
  Node& Top(float height, float margin = 0) {
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -margin};
    rect->sizeDelta = {0, height};
    return *this;
  }
  Node& Bottom(float height, float margin = 0) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, margin};
    rect->sizeDelta = {0, height};
    return *this;
  }
  Node& Anchors(Vec2 min, Vec2 max) {
    rect->anchorMin = min;
    rect->anchorMax = max;
    return *this;
  }
  Node& Pivot(Vec2 p) {
    rect->pivot = p;
    return *this;
  }
  Node& Pos(float x, float y) {
    rect->anchoredPosition = {x, y};
    return *this;
  }
  Node& Size(float w, float h) {
    rect->sizeDelta = {w, h};
    return *this;
  }
  Node& Active(bool on) {
    object->SetActive(on);
    return *this;
  }

  // --- content -------------------------------------------------------------------------------------
  Node& Image(const std::string& sprite, Color color = {}) {
    auto* i = Add<ui::Image>();
    i->sprite = sprite;
    i->color = color;
    return *this;
  }
  // A horizontal, vertical or radial fill (a progress bar or ring).
  Node& Fill(FillMethod method, float amount, int origin = 0) {
    auto* i = Add<ui::Image>();
    i->filled = true;
    i->fillMethod = method;
    i->fillAmount = amount;
    i->fillOrigin = origin;
    return *this;
  }
  Node& Label(const std::string& text, int size = 24, Color color = palette::Text, TextAlign align = TextAlign::MiddleCenter) {
    auto* t = Add<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return *this;
  }
  Node& BestFit(int minSize, int maxSize) {
    auto* t = Add<ui::Text>();
    t->bestFit = true;
    t->minSize = minSize;
    t->maxSize = maxSize;
    return *this;
  }
  Node& Bold() {
    Add<ui::Text>()->fontStyle = Text::Style::Bold;
    return *this;
  }
  Node& Button() {
    Add<ui::Button>();
    return *this;
  }
  Node& Group(float alpha = 1) {
    Add<CanvasGroup>()->alpha = alpha;
    return *this;
  }
  Node& Masked() {
    Add<Mask>();
    return *this;
  }
  Node& Vertical(float spacing = 0, Padding padding = {}) {
    auto* g = Add<VerticalLayoutGroup>();
    g->spacing = spacing;
    g->padding = padding;
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    return *this;
  }
  Node& Horizontal(float spacing = 0, Padding padding = {}) {
    auto* g = Add<HorizontalLayoutGroup>();
    g->spacing = spacing;
    g->padding = padding;
    g->childControlWidth = false;
    g->childForceExpandWidth = false;
    g->childControlHeight = true;
    g->childForceExpandHeight = true;
    return *this;
  }
  Node& FitHeight() {
    Add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    return *this;
  }
  Node& Preferred(float w, float h) {
    auto* le = Add<LayoutElement>();
    le->preferredWidth = w;
    le->preferredHeight = h;
    return *this;
  }

  template <class T>
  T* Add() {
    if (auto* c = object->GetComponent<T>()) return c;
    return object->AddComponent<T>();
  }
};

}  // namespace cw::ui
