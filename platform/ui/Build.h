#pragma once
// A compact way to declare UI objects in code, so a panel's builder reads like its description:
//
//   using namespace cw::ui;
//   Node panel = Node::Create(scene, "SettingsPanel", canvas).Stretch(40).Image("ui/panel", palette::Panel);
//   Node body = panel.Column("SettingsBody", 12, {24, 24, 24, 24});
//   body.Key("Title", "settings", TextStyle{32, palette::TitleBar}.Bold()).Height(64);
//   body.Button("OkButton", "ok").Size(200, 56).Calls(settings, "Close");
//
// Each call adds or sets one thing and returns the node; Get<T>() reads a component back. Calls
// that take a name (Column, Row, FitRow, FlowRow, FlowColumn, Grid, List, Literal, Key, Button) add
// a child and return it.
// The game's composite controls (dialogs, message panels, toggles, fields) are in Kit.h.
#include <string>
#include <vector>

#include "platform/core/Ops.h"
#include "platform/core/Scene.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Ui.h"

namespace cw::ui {

// How a text is drawn. A positive minSize lets a long translation shrink down to it rather than
// spill out of its box.
struct TextStyle {
  int size = 24;
  Color color = palette::Text;
  TextAlign align = TextAlign::MiddleCenter;
  bool bold = false;
  int minSize = 0;
  bool italic = false;
  bool wrap = true;
  float lineSpacing = 1;
  constexpr TextStyle Size(int s) const { TextStyle t = *this; t.size = s; return t; }
  constexpr TextStyle Tint(Color c) const { TextStyle t = *this; t.color = c; return t; }
  constexpr TextStyle Align(TextAlign a) const { TextStyle t = *this; t.align = a; return t; }
  constexpr TextStyle Bold(bool on = true) const { TextStyle t = *this; t.bold = on; return t; }
  constexpr TextStyle Shrink(int min) const { TextStyle t = *this; t.minSize = min; return t; }
  constexpr TextStyle Italic(bool on = true) const { TextStyle t = *this; t.italic = on; return t; }
  constexpr TextStyle NoWrap() const { TextStyle t = *this; t.wrap = false; return t; }
  constexpr TextStyle Spacing(float s) const { TextStyle t = *this; t.lineSpacing = s; return t; }
};

// Applies a style to a text component.
void ApplyStyle(Text& t, const TextStyle& style);

// Language texts live above the platform: the game installs how an object follows a key (its
// language component), shown as written or with its first letter upper case. Without one a keyed
// text shows the key itself.
using KeyTextHook = void (*)(GameObject* o, const std::string& key, bool capitalised);
void SetKeyTextHook(KeyTextHook hook);
// Makes the text on `o` follow `key` through the installed hook.
void FollowKey(GameObject* o, const std::string& key, bool capitalised = false);

// Rows stamped from one template, one after another under a layout group (a list of products,
// of rivals, of news). Resize adds or removes rows at the end; rows keep their objects otherwise.
class RowList : public Component {
  CW_COMPONENT(RowList)
 public:
  ObjectTemplate row;
  size_t count() const { return rows_.size(); }
  GameObject* Row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
  GameObject* Add();
  void Resize(size_t n);
  void Clear() { Resize(0); }

 private:
  std::vector<Handle<GameObject>> rows_;
};

// How a button is drawn: its tile and its label. The label is named `labelName`, or the button's
// own name with "Text" after it when that is empty, and sits `inset` in from the tile's edges.
struct ButtonLook {
  std::string sprite = "ui/panel-small";
  Color fill = palette::Accent;
  TextStyle label{20, palette::TextLight, TextAlign::MiddleCenter, true};
  std::string labelName;
  Vec2 inset{8, 0};
  ButtonLook Fill(Color c) const { ButtonLook b = *this; b.fill = c; return b; }
  ButtonLook Label(const TextStyle& t) const { ButtonLook b = *this; b.label = t; return b; }
};

// A button built by Node::Button: the button and its label, which can be styled directly.
struct ButtonNode;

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

  Node& Height(float h) {
    rect->sizeDelta.y = h;
    return *this;
  }
  Node& Width(float w) {
    rect->sizeDelta.x = w;
    return *this;
  }
  // Fills the parent, in from each edge by its own amount.
  Node& Inset(float left, float right, float top, float bottom) {
    rect->Stretch();
    rect->sizeDelta = {-(left + right), -(top + bottom)};
    rect->anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return *this;
  }
  // Decoration only: the image lets taps through to what lies beneath.
  Node& Passive() {
    if (auto* g = object->GetComponent<ui::Image>()) g->raycastTarget = false;
    if (auto* t = object->GetComponent<ui::Text>()) t->raycastTarget = false;
    return *this;
  }
  // The share of a layout group's spare room this object takes.
  Node& Flexible(float w, float h) {
    auto* le = Add<LayoutElement>();
    le->flexibleWidth = w;
    le->flexibleHeight = h;
    return *this;
  }
  // Left out by its parent's layout group: it keeps the place it is given.
  Node& IgnoreLayout() {
    Add<LayoutElement>()->ignoreLayout = true;
    return *this;
  }

  // --- containers ----------------------------------------------------------------------------------
  // A column that fills this object (`padding` in from its edges) and stacks its children from the
  // top, each as wide as the column and as tall as it is set.
  Node Column(const std::string& name, float spacing = 0, Padding padding = {}) const {
    Node c = Child(name);
    c.Stretch().Vertical(spacing, padding);
    c.Get<VerticalLayoutGroup>()->childAlignment = TextAlign::UpperCenter;
    return c;
  }
  // A row `height` tall (in a column: the next band; elsewhere across the middle) whose children
  // sit side by side, centred both ways, each keeping the size it is set.
  Node Row(const std::string& name, float height, float spacing = 0) const {
    Node r = Child(name);
    r.Anchors({0, 0.5f}, {1, 0.5f}).Size(0, height).Horizontal(spacing);
    auto* g = r.Get<HorizontalLayoutGroup>();
    g->childAlignment = TextAlign::MiddleCenter;
    g->childControlHeight = g->childForceExpandHeight = false;
    return r;
  }
  // A row `height` tall exactly as wide as its children side by side with `spacing` between them,
  // centred across it: it grows and shrinks as they are shown, hidden or resized, and is placed as
  // any object is (At with no width, an anchor, a parent's layout).
  Node FitRow(const std::string& name, float height, float spacing = 0) const {
    Node r = Child(name);
    r.Size(0, height).Horizontal(spacing);
    auto* g = r.Get<HorizontalLayoutGroup>();
    g->childAlignment = TextAlign::MiddleLeft;
    g->childControlHeight = g->childForceExpandHeight = false;
    r.Add<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    return r;
  }
  // A row `height` tall whose children sit side by side each at the size it prefers, both ways:
  // its LayoutElement's size, its text's (a label as wide as its words, in whatever language),
  // its own row's or column's; children marked flexible share the room left along the row. Laid
  // out by a FlowColumn, the row itself is as tall as its tallest child unless it prefers a height.
  Node FlowRow(const std::string& name, float height, float spacing = 0) const {
    Node r = Row(name, height, spacing);
    r.Flow();
    return r;
  }
  // A column that fills this object (`padding` in from its edges) and stacks its children from
  // the top, each as wide as the column and as tall as it prefers (see FlowRow).
  Node FlowColumn(const std::string& name, float spacing = 0, Padding padding = {}) const {
    Node c = Column(name, spacing, padding);
    c.Flow();
    return c;
  }
  // This object's row or column (Horizontal, Vertical) sizes its children as FlowRow and
  // FlowColumn do.
  Node& Flow() {
    if (auto* g = object->GetComponent<HorizontalLayoutGroup>()) {
      g->childControlWidth = g->childControlHeight = true;
      g->childForceExpandWidth = g->childForceExpandHeight = false;
    }
    if (auto* g = object->GetComponent<VerticalLayoutGroup>()) {
      g->childControlWidth = g->childControlHeight = g->childForceExpandWidth = true;
      g->childForceExpandHeight = false;
    }
    return *this;
  }
  // Where a row or column puts its children as a group (MiddleLeft: from the left, centred
  // across); and in a column, children keep their own width rather than the column's.
  Node& Align(TextAlign a) {
    if (auto* g = object->GetComponent<HorizontalLayoutGroup>()) g->childAlignment = a;
    if (auto* g = object->GetComponent<VerticalLayoutGroup>()) g->childAlignment = a;
    return *this;
  }
  Node& Centered() {
    if (auto* g = object->GetComponent<VerticalLayoutGroup>()) g->childControlWidth = g->childForceExpandWidth = false;
    return *this;
  }
  // Lays this object's children out in cells of one size, filled row by row, `columns` to a row,
  // the whole block placed in the object by `align`.
  Node& Cells(Vec2 cell, Vec2 spacing, int columns, TextAlign align = TextAlign::MiddleCenter) {
    auto* grid = Add<GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = align;
    return *this;
  }
  // A child filling this object whose children are laid out in centred cells (see Cells).
  Node Grid(const std::string& name, Vec2 cell, Vec2 spacing, int columns) const {
    Node g = Child(name);
    g.Stretch();
    g.Cells(cell, spacing, columns);
    return g;
  }
  // A column whose rows are stamped from `row` (RowList::Resize adds them).
  Node List(const std::string& name, ObjectTemplate row, float spacing = 0) const {
    Node l = Column(name, spacing);
    l.Add<RowList>()->row = std::move(row);
    return l;
  }

  // --- texts ------------------------------------------------------------------------------------------
  // A child that shows `text` as it stands (a number, a name, a text the game writes later).
  Node Literal(const std::string& name, const std::string& text, const TextStyle& style = {}) const {
    Node t = Child(name);
    ApplyStyle(*t.Add<ui::Text>(), style);
    t.Get<ui::Text>()->text = text;
    return t;
  }
  // A child that shows the text of language key `key` and follows language changes.
  Node Key(const std::string& name, const std::string& key, const TextStyle& style = {}) const {
    Node t = Literal(name, key, style);
    FollowKey(t.object, key);
    return t;
  }

  // --- controls ---------------------------------------------------------------------------------
  // A button with a keyed label (an empty key: no label) drawn as `look`; see ButtonNode.
  ButtonNode Button(const std::string& name, const std::string& key, const ButtonLook& look = {}) const;

  // --- bindings (checked when wired: an unknown operation or argument count throws OpError naming
  // this object) ----------------------------------------------------------------------------------
  Node& Calls(Component* target, const std::string& op, std::vector<OpArg> args = {}) {
    BindClick(Add<ui::Button>(), target, op, std::move(args));
    return *this;
  }
  Node& Toggles(Component* target, const std::string& op) {
    BindToggle(Get<ui::Toggle>(), target, op);
    return *this;
  }
  Node& Values(Component* target, const std::string& op) {
    BindValue(object, target, op);
    return *this;
  }
  // A change of the control's value calls `op` with `args` alone (which of several controls
  // changed, where the operation reads the value itself).
  Node& Changes(Component* target, const std::string& op, std::vector<OpArg> args) {
    BindChange(object, target, op, std::move(args));
    return *this;
  }
  Node& EndsEdit(Component* target, const std::string& op) {
    BindEndEdit(Get<ui::InputField>(), target, op);
    return *this;
  }

  template <class T>
  T* Add() {
    if (auto* c = object->GetComponent<T>()) return c;
    return object->AddComponent<T>();
  }
};

struct ButtonNode : Node {
  Node label;
  ButtonNode(Node button, Node text) : Node(button), label(text) {}
  ui::Button* button() const { return Get<ui::Button>(); }
  // The label's text; null for a button without one.
  ui::Text* text() const { return label.object == object ? nullptr : label.Get<ui::Text>(); }
  // Every binding returns the button itself, so a field can take it straight away.
  ButtonNode& Calls(Component* target, const std::string& op, std::vector<OpArg> args = {}) {
    Node::Calls(target, op, std::move(args));
    return *this;
  }
  ButtonNode& Size(float w, float h) {
    Node::Size(w, h);
    return *this;
  }
  operator ui::Button*() const { return button(); }
};

inline ButtonNode Node::Button(const std::string& name, const std::string& key, const ButtonLook& look) const {
  Node b = Child(name);
  b.Image(look.sprite, look.fill).Button();
  if (key.empty()) return ButtonNode(b, b);
  Node text = b.Key(look.labelName.empty() ? name + "Text" : look.labelName, key, look.label).Passive();
  text.Stretch();
  text.rect->sizeDelta = {-2 * look.inset.x, -2 * look.inset.y};
  return ButtonNode(b, text);
}

}  // namespace cw::ui
