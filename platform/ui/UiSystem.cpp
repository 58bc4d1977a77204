/*
 * Turns a scene's UI objects into a flat draw list in screen pixels and routes pointer, wheel and
 * keyboard input back to them. An update finds the canvases, works out the canvas-to-screen scale,
 * lays the trees out from parent to child, then emits draw items from the rectangles that layout
 * left behind. Raycasts walk that same list backwards, so what is drawn last is hit first, and the
 * pointer entry points that need a hit update before they look. Component lookups and text layouts
 * are cached by address and checked before reuse, and a signature over the inputs lets an
 * unchanged frame skip the work.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/Runtime.h"
#include "platform/ui/Sprites.h"

namespace cw::ui {

namespace {
// Relies on TextAlign listing its values row by row, three to a row: MiddleRight is 5, which gives
// column 2 and row 1. Reordering the enum breaks both helpers.
int AlignCol(TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int AlignRow(TextAlign a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

// An object counts as inside itself, and a null `o` is inside nothing.
bool IsInside(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

void Quad(std::vector<DrawVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  // A rectangle without area adds no triangles, so callers may pass collapsed slices or empty
  // fills unchecked.
  if (x1 <= x0 || y1 <= y0) return;
  DrawVertex a{x0, y0, u0, v0}, b{x1, y0, u1, v0}, c{x1, y1, u1, v1}, d{x0, y1, u0, v1};
  v.insert(v.end(), {a, b, c, a, c, d});
}

// Turns an image's triangles about its centre, `degrees` counter-clockwise as seen on the screen
// (y down there); its rectangle becomes the turned shape's bounds.
void Rotate(DrawItem& it, float degrees) {
  if (it.vertices.empty()) return;
  // Degrees to radians. With y growing downwards the signs below differ from the textbook form: at
  // 90 degrees a point to the right of the centre, (1, 0), goes to (0, -1), which is above it on
  // the screen.
  const float a = degrees / 57.2957795f, c = std::cos(a), s = std::sin(a);
  const Vec2 mid = it.rect.center();
  // Starts inside out, so the first vertex sets all four sides.
  UiRect bounds{1e30f, 1e30f, -1e30f, -1e30f};
  for (DrawVertex& v : it.vertices) {
    const float dx = v.x - mid.x, dy = v.y - mid.y;
    v.x = mid.x + dx * c + dy * s;
    v.y = mid.y - dx * s + dy * c;
    bounds = {std::min(bounds.xMin, v.x), std::min(bounds.yMin, v.y), std::max(bounds.xMax, v.x), std::max(bounds.yMax, v.y)};
  }
  it.rect = bounds;
  // The triangles no longer form upright rectangles. canvasRect is left as it was, so raycasts go
  // on testing the unturned rectangle.
  it.quads = false;
}

template <class T>
T* LiveComponent(const GameObject* o) {
  T* c = o->GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}
}  // namespace

namespace {
// The most recently built system that is still current. Each system saves the one before it and
// puts it back when destroyed, so nested systems have to go in the reverse order of their
// creation.
UiSystem* g_current = nullptr;
}

UiSystem::UiSystem(Runtime& rt) : rt_(rt), previous_(g_current) { g_current = this; }
UiSystem::~UiSystem() {
  if (g_current == this) g_current = previous_;
}
UiSystem* UiSystem::Current() { return g_current; }

// Looks up the components of an object once and keeps the pointers. An entry is reused while the
// component count and the last component are the same and its token still leads to this object;
// otherwise it is rebuilt from scratch.
const UiSystem::Parts& UiSystem::PartsOf(GameObject* o) {
  auto& comps = o->components();
  const Component* last = comps.empty() ? nullptr : comps.back().get();
  Parts& p = parts_[o];
  if (p.count == comps.size() && p.last == last) {
    // The address alone proves nothing, since a new object can be allocated where a destroyed one
    // lay. The token expires with the old object, which exposes the stale entry.
    auto t = p.token.lock();
    if (t && *t == o) return p;
  }
  p = Parts{};
  p.token = o->Token();
  p.count = comps.size();
  p.last = last;
  p.rect = o->GetComponent<RectTransform>();
  p.canvas = o->GetComponent<Canvas>();
  p.group = o->GetComponent<CanvasGroup>();
  p.image = o->GetComponent<Image>();
  p.text = o->GetComponent<Text>();
  p.mask = o->GetComponent<Mask>();
  p.scroll = o->GetComponent<ScrollRect>();
  p.fitter = o->GetComponent<ContentSizeFitter>();
  p.element = o->GetComponent<LayoutElement>();
  // An object carrying both kinds of axis group is treated as vertical. With neither, axisGroup
  // ends up null.
  if (auto* v = o->GetComponent<VerticalLayoutGroup>()) {
    p.axisGroup = v;
    p.vertical = true;
  } else {
    p.axisGroup = o->GetComponent<HorizontalLayoutGroup>();
  }
  p.grid = o->GetComponent<GridLayoutGroup>();
  p.field = o->GetComponent<InputField>();
  p.toggle = o->GetComponent<Toggle>();
  p.slider = o->GetComponent<Slider>();
  p.selectables = o->GetComponents<Selectable>();
  return p;
}

// Returns the laid-out lines of a text, laying it out again only when an input differs from the
// cached one. Slot 0 holds the layout that is drawn and slot 1 the single unwrapped line measured
// by Preferred; sharing one slot would make the two evict each other in every update. Anything new
// that LayoutText depends on must join both the comparison and the stored key.
const TextBlock& UiSystem::CachedLayout(const Text& t, int px, bool wrap, float width, float height, bool truncate, int slot) {
  TextCache& c = textCache_[slot][&t];
  if (c.px != px || c.width != width || c.height != height || c.truncate != truncate || c.wrap != wrap ||
      c.spacing != t.lineSpacing || c.style != static_cast<int>(t.fontStyle) || c.metrics != &Metrics() || c.text != t.text ||
      c.font != t.font) {
    c.metrics = &Metrics();
    c.text = t.text;
    c.font = t.font;
    c.style = static_cast<int>(t.fontStyle);
    c.px = px;
    c.width = width;
    c.height = height;
    c.spacing = t.lineSpacing;
    c.wrap = wrap;
    c.truncate = truncate;
    // The height limits the layout only when truncating; -1 stands for no limit.
    c.block = LayoutText(Metrics(), t.text, t.font, t.fontStyle, px, t.lineSpacing, wrap, width, truncate ? height : -1, truncate);
  }
  return c.block;
}

// The same scheme for the best-fit search. The scale is part of the key because the search takes
// it as an input, so the same rectangle may resolve to another size on another screen.
int UiSystem::CachedBestFit(const Text& t, float width, float height) {
  FitCache& c = fitCache_[&t];
  if (c.metrics != &Metrics() || c.text != t.text || c.font != t.font || c.style != static_cast<int>(t.fontStyle) ||
      c.minSize != t.minSize || c.maxSize != t.maxSize || c.width != width || c.height != height ||
      c.spacing != t.lineSpacing || c.scale != scale_ || c.wrap != t.wrap) {
    c.metrics = &Metrics();
    c.text = t.text;
    c.font = t.font;
    c.style = static_cast<int>(t.fontStyle);
    c.minSize = t.minSize;
    c.maxSize = t.maxSize;
    c.width = width;
    c.height = height;
    c.spacing = t.lineSpacing;
    c.scale = scale_;
    c.wrap = t.wrap;
    c.size = BestFitSize(Metrics(), t, width, height, scale_);
  }
  return c.size;
}

void UiSystem::SetScreenSize(int width, int height) {
  // At least one pixel each way: Update takes the logarithm of these sizes, and a zero would make
  // the scale zero, by which Preferred later divides.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Collects the outermost live canvases of the current scene and of the persistent one, in drawing
// order. A canvas nested in another is not listed, because its parent's layout and emission reach
// it.
std::vector<GameObject*> UiSystem::Canvases() const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  auto addRoots = [&](Scene* s) {
    if (!s) return;
    for (size_t i = 0; i < s->RootCount(); ++i) stack.push_back(s->Root(i));
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // An inactive object hides its whole subtree, so nothing below it is pushed.
      if (!o->activeInHierarchy()) continue;
      if (LiveComponent<Canvas>(o)) {
        out.push_back(o);
        continue;
      }
      // Pushed last to first, so the stack hands the children back in sibling order.
      for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
  };
  addRoots(rt_.scene());
  addRoots(&rt_.persistent());
  // A stable sort keeps canvases of equal sortingOrder as they were found: those of the scene
  // before the persistent ones, which are therefore drawn on top.
  std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  return out;
}

// Rebuilds everything unconditionally. The order matters: the scale must be known before layout,
// since texts are measured in pixels, and layout must finish before Emit reads the world
// rectangles. Hovering comes last because it raycasts the new list.
void UiSystem::Update() {
  laidOut_ = 0;  // laid out from whatever the inputs are now
  items_.clear();
  frames_.clear();
  // forget objects that are gone now and then; a live object's entry is simply rebuilt
  if (++updates_ % 300 == 0) {
    parts_.clear();
    textCache_[0].clear();
    textCache_[1].clear();
    fitCache_.clear();
  }
  // A field that was disabled, hidden or blocked by a canvas group while being edited loses the
  // focus here, which also ends its edit.
  if (focus_ && (!CanInteract(*focus_))) Focus(nullptr);
  auto canvases = Canvases();
  // the canvas scaler: the reference resolution scaled to the screen, width and height weighted
  Vec2 ref{1280, 720};
  float match = 0.5f;
  bool expand = true;
  // There is one scale for the whole screen, taken from the first canvas in drawing order; the
  // scaler settings of the others have no effect.
  if (!canvases.empty()) {
    auto* c = canvases.front()->GetComponent<Canvas>();
    if (c->referenceResolution.x > 0 && c->referenceResolution.y > 0) ref = c->referenceResolution;
    match = std::clamp(c->matchWidthOrHeight, 0.0f, 1.0f);
    expand = c->screenMatch == Canvas::ScreenMatch::Expand;
  }
  // Weighting is done on logarithms, so twice as wide and half as wide pull equally hard. A
  // 2560x720 screen against 1280x720 gives lw 1 and lh 0: Expand takes the smaller and scales by
  // 1, while a match of 0.5 gives exp2(0.5), about 1.41. Match 0 follows the width alone and 1 the
  // height alone.
  float lw = std::log2(width_ / ref.x), lh = std::log2(height_ / ref.y);
  scale_ = expand ? std::exp2(std::min(lw, lh)) : std::exp2(lw + (lh - lw) * match);
  Vec2 size = canvasSize();
  for (GameObject* c : canvases) {
    Frame f;
    f.rect = {0, 0, size.x, size.y};
    LayoutNode(c, f);
  }
  for (GameObject* c : canvases) Emit(c, Context{});
  UpdateHover();
}

// The per-frame entry point: returns true when the draw list was rebuilt and false when the old
// one still stands. Update clears laidOut_, so a direct call to it, as the pointer methods make,
// causes one more rebuild here.
bool UiSystem::UpdateIfChanged() {
  if (laidOut_ != 0 && InputsSignature() == laidOut_) return false;
  Update();
  // the layout writes some of its inputs (a group places its children, a fitter sizes its object):
  // what it left is what the next frame compares with
  laidOut_ = InputsSignature();
  // Zero is reserved for "no valid layout". A signature that happens to be zero is stored as 1,
  // which costs at most a needless rebuild.
  if (laidOut_ == 0) laidOut_ = 1;
  return true;
}

namespace {
// Mixes the inputs into a 64-bit signature, a word at a time.
struct Mix {
  // A reference, so that the Mix made for each object in Sign carries on the same running value.
  uint64_t& h;
  void Word(uint64_t v) {
    // Each step scrambles what came before, so the order of the words counts: swapping two
    // siblings changes the result.
    h = (h ^ v) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  void Ptr(const void* p) { Word(reinterpret_cast<uintptr_t>(p)); }
  void F(float f) {
    // Mixes the bit pattern rather than the value, so no rounding hides a small change; 0 and -0
    // count as different, which merely costs a rebuild.
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    Word(u);
  }
  void V(Vec2 v) {
    F(v.x);
    F(v.y);
  }
  void C(const Color& c) {
    F(c.r);
    F(c.g);
    F(c.b);
    F(c.a);
  }
  void S(const std::string& s) {
    // The length goes in beside the hash, so two strings must agree in both to be taken for the
    // same.
    Word(s.size());
    Word(std::hash<std::string>{}(s));
  }
  void B(bool b) { Word(b ? 0x5bd1e995u : 0x27d4eb2du); }
  void Pad(const Padding& p) {
    F(p.left);
    F(p.right);
    F(p.top);
    F(p.bottom);
  }
  void G(const Graphic& g) {
    B(g.enabled());
    C(g.color);
    C(g.stateTint);
    B(g.raycastTarget);
  }
};
}  // namespace

// Reduces what layout and drawing depend on to one number: screen size, component changes, the
// resting mouse, focus, the number of pointers held and the tree under each canvas.
uint64_t UiSystem::InputsSignature() {
  uint64_t h = 0xcbf29ce484222325ull;
  Mix m{h};
  m.Word(static_cast<uint64_t>(width_));
  m.Word(static_cast<uint64_t>(height_));
  m.Word(rt_.componentChanges());
  m.B(hovering_);
  // The stored position goes in only while hovering, so a leftover one cannot matter.
  if (hovering_) m.V(hoverPx_);
  m.Ptr(focus_.get());
  m.Word(pointers_.size());
  for (GameObject* c : Canvases()) Sign(c, h);
  return h;
}

// Mixes in one object and then its active children. A property that layout or emission reads has
// to be listed here; one left out can change without UpdateIfChanged noticing, and the old picture
// stays on the screen.
void UiSystem::Sign(GameObject* o, uint64_t& h) {
  Mix m{h};
  m.Ptr(o);
  const Parts& p = PartsOf(o);
  m.Word(p.count);
  if (RectTransform* r = p.rect) {
    m.V(r->anchorMin);
    m.V(r->anchorMax);
    m.V(r->pivot);
    m.V(r->anchoredPosition);
    m.V(r->sizeDelta);
    m.V(r->scale);
    m.F(r->rotation);
  }
  if (Canvas* c = p.canvas) {
    m.B(c->enabled());
    m.Word(static_cast<uint64_t>(c->sortingOrder));
    m.V(c->referenceResolution);
    m.Word(static_cast<uint64_t>(c->screenMatch));
    m.F(c->matchWidthOrHeight);
  }
  if (CanvasGroup* g = p.group) {
    m.B(g->enabled());
    m.F(g->alpha);
    m.B(g->interactable);
    m.B(g->blocksRaycasts);
  }
  if (Image* i = p.image) {
    m.G(*i);
    m.S(i->sprite);
    m.B(i->filled);
    m.Word(static_cast<uint64_t>(i->fillMethod));
    m.Word(static_cast<uint64_t>(i->fillOrigin));
    m.F(i->fillAmount);
    m.B(i->preserveAspect);
    m.B(i->fillClockwise);
    m.B(i->sliced);
  }
  if (Text* t = p.text) {
    m.G(*t);
    m.S(t->text);
    m.S(t->font);
    m.Word(static_cast<uint64_t>(t->fontSize));
    m.B(t->bestFit);
    m.Word(static_cast<uint64_t>(t->minSize));
    m.Word(static_cast<uint64_t>(t->maxSize));
    m.Word(static_cast<uint64_t>(t->alignment));
    m.B(t->wrap);
    m.Word(static_cast<uint64_t>(t->fontStyle));
    m.B(t->verticalOverflow);
    m.B(t->keepEndInView);
    m.F(t->lineSpacing);
  }
  if (Mask* k = p.mask) {
    m.B(k->enabled());
    m.B(k->showMaskGraphic);
  }
  if (ScrollRect* s = p.scroll) {
    m.B(s->enabled());
    m.Ptr(s->content.get());
    m.Ptr(s->viewport.get());
    m.Ptr(s->verticalIndicator.get());
    m.B(s->horizontal);
    m.B(s->vertical);
    // A scroll position that was requested but not yet applied is an input too; without it the
    // request would wait for some unrelated change.
    m.F(s->pendingV_);
    m.F(s->pendingH_);
  }
  if (ContentSizeFitter* f = p.fitter) {
    m.B(f->enabled());
    m.Word(static_cast<uint64_t>(f->horizontalFit));
    m.Word(static_cast<uint64_t>(f->verticalFit));
  }
  if (LayoutElement* e = p.element) {
    m.B(e->enabled());
    m.B(e->ignoreLayout);
    for (float v : {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight, e->flexibleWidth, e->flexibleHeight}) m.F(v);
  }
  if (LayoutGroup* g = p.axisGroup) {
    m.B(g->enabled());
    m.Pad(g->padding);
    m.F(g->spacing);
    m.Word(static_cast<uint64_t>(g->childAlignment));
    for (bool b : {g->childControlWidth, g->childControlHeight, g->childForceExpandWidth, g->childForceExpandHeight}) m.B(b);
  }
  if (GridLayoutGroup* g = p.grid) {
    m.B(g->enabled());
    m.Pad(g->padding);
    m.V(g->cellSize);
    m.V(g->spacing);
    m.Word(static_cast<uint64_t>(g->constraint));
    m.Word(static_cast<uint64_t>(g->constraintCount));
    m.Word(static_cast<uint64_t>(g->childAlignment));
  }
  if (InputField* f = p.field) {
    m.S(f->text);
    m.B(f->multiLine);
    m.B(f->isFocused);
    m.Ptr(f->textComponent.get());
    m.Ptr(f->placeholder.get());
  }
  if (Toggle* t = p.toggle) {
    m.B(t->isOn);
    m.Ptr(t->graphic.get());
  }
  if (Slider* s = p.slider) {
    m.F(s->minValue);
    m.F(s->maxValue);
    m.F(s->value);
    m.Ptr(s->fillRect.get());
    m.Ptr(s->handleRect.get());
  }
  // The pressed and hovered flags and the colours decide the tint that Emit writes into the target
  // graphic.
  for (Selectable* s : p.selectables) {
    m.B(s->enabled());
    m.B(s->interactable);
    m.B(s->isPressed);
    m.B(s->isHovered);
    m.B(s->transitionTint);
    m.Ptr(s->targetGraphic.get());
    for (const Color* c : {&s->colors.normal, &s->colors.highlighted, &s->colors.pressed, &s->colors.disabled}) m.C(*c);
  }
  m.Word(o->ChildCount());
  for (size_t i = 0; i < o->ChildCount(); ++i) {
    GameObject* ch = o->Child(i);
    // The active flag is mixed in for each child, but the contents of a hidden one are not:
    // changes in a closed panel cost no rebuild, and opening it changes the flag.
    m.B(ch->activeSelf());
    if (ch->activeSelf()) Sign(ch, h);
  }
}

// Only records where the mouse rests, in screen pixels; the raycast waits for the next update,
// when the draw list is fresh.
void UiSystem::Hover(Vec2 px) {
  hovering_ = true;
  hoverPx_ = px;
}

void UiSystem::HoverEnd() { hovering_ = false; }

// The control under the resting mouse, by a raycast on the new draw list; its tint follows at
// the next update.
void UiSystem::UpdateHover() {
  // Climbs from the object hit to the nearest one with an enabled control. A control that is not
  // interactable still counts, and it hides the ones above it.
  Selectable* now = nullptr;
  if (hovering_)
    for (GameObject* o = Raycast(ScreenToCanvas(hoverPx_)); o && !now; o = o->parent())
      for (Selectable* s : PartsOf(o).selectables)
        if (s->enabled()) {
          now = s;
          break;
        }
  if (now == hovered_.get()) return;
  // Read through the handle, so a control destroyed since the last update is skipped rather than
  // written to.
  if (Selectable* old = hovered_.get()) old->isHovered = false;
  hovered_ = now;
  if (now) now->isHovered = true;
}

// --- layout ----------------------------------------------------------------------------------------

namespace {
template <class T>
T* Live(T* c) {
  return c && c->enabled() ? c : nullptr;
}

// Puts a child's rectangle at (x, y) from the parent's upper-left corner, y downwards.
void Place(RectTransform* c, float x, float y, float w, float h) {
  // Both anchors sit on one point, so sizeDelta is the full size.
  c->anchorMin = c->anchorMax = {0, 1};
  c->sizeDelta = {w, h};
  // The position is that of the pivot, and y is negated because canvas y grows upwards. At (10,
  // 20) with size 100x40 and a centred pivot it becomes (60, -40).
  c->anchoredPosition = {x + w * c->pivot.x, -y - h * (1 - c->pivot.y)};
}

int GridColumns(const GridLayoutGroup& g, size_t n, float width) {
  using C = GridLayoutGroup::Constraint;
  // Never below one, since the result divides in the callers and the count divides here.
  int count = std::max(1, g.constraintCount);
  if (g.constraint == C::FixedColumnCount) return count;
  // Rounded up: 7 children in 2 fixed rows need (7 + 2 - 1) / 2 = 4 columns.
  if (g.constraint == C::FixedRowCount) return std::max(1, static_cast<int>((n + count - 1) / count));
  float inner = width - g.padding.left - g.padding.right;
  // n columns have n - 1 gaps, so one extra gap is added to the width before dividing. Width 320
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns; the small addition keeps a
  // rounding error from turning an exact fit into 2.
  return std::max(1, static_cast<int>(std::floor((inner + g.spacing.x + 0.001f) / (g.cellSize.x + g.spacing.x))));
}
}  // namespace

// Pushes the state of a control into the objects that display it. LayoutNode calls it before it
// visits the children, so the changed texts and anchors below the control count in the same pass.
void UiSystem::SyncControls(GameObject* o) {
  const Parts& p = PartsOf(o);
  if (InputField* f = p.field) {
    if (Text* t = f->textComponent.get()) {
      t->text = f->text;
      t->wrap = f->multiLine;
      // A one-line field must not wrap: it scrolls sideways to keep its end visible.
      t->keepEndInView = !f->multiLine;
    }
    if (f->placeholder && f->placeholder->enabled() != f->text.empty()) f->placeholder->SetEnabled(f->text.empty());
  }
  if (Toggle* t = p.toggle)
    if (t->graphic && t->graphic->enabled() != t->isOn) t->graphic->SetEnabled(t->isOn);
  if (Slider* s = p.slider) {
    // The value is expressed through anchors, so fill and handle follow it at any slider width. At
    // 0.25 the fill ends a quarter of the way along its parent.
    float n = s->normalizedValue();
    if (s->fillRect) {
      s->fillRect->anchorMin.x = 0;
      s->fillRect->anchorMax.x = n;
    }
    if (s->handleRect) s->handleRect->anchorMin.x = s->handleRect->anchorMax.x = n;
  }
}

// Lays out one object and its subtree. A Frame holds the parent's rectangle in unscaled
// coordinates and the factors that bring such coordinates to the canvas: canvas = a * local + b on
// each axis.
void UiSystem::LayoutNode(GameObject* o, const Frame& parent) {
  SyncControls(o);
  const Parts& parts = PartsOf(o);
  RectTransform* rt = parts.rect;
  // An object without a rectangle is transparent to layout: its children are placed as if they
  // belonged to its parent.
  if (!rt) {
    for (size_t i = 0; i < o->ChildCount(); ++i)
      if (GameObject* ch = o->Child(i); ch->activeSelf()) LayoutNode(ch, parent);
    return;
  }
  // Only creates the entry; the next line fills it when the walk reaches the content itself.
  // ClampScroll needs that frame to lay the content out again without going through its parents.
  if (ScrollRect* s = Live(parts.scroll); s && s->content) frames_[s->content.get()];  // remember the content's frame
  if (auto it = frames_.find(rt); it != frames_.end()) it->second = parent;
  const UiRect& P = parent.rect;
  Frame f;
  // The test for an unscaled frame starting at the origin tells a screen-filling canvas from one
  // nested in a moved or scaled parent, which is laid out like any other rectangle.
  if (Live(parts.canvas) && parent.ax == 1 && parent.bx == 0 && P.xMin == 0 && P.yMin == 0) {
    rt->localRect = P;  // a root canvas covers the screen
    rt->worldRect = P;
    f.rect = P;
  } else {
    if (ContentSizeFitter* fit = Live(parts.fitter)) {
      using Fit = ContentSizeFitter::Fit;
      // The width of the previous layout serves as the wrapping hint. Before the first layout it
      // is zero, and sizeDelta stands in.
      Vec2 pref = Preferred(o, rt->localRect.width() > 0 ? rt->localRect.width() : rt->sizeDelta.x);
      // The anchors' span is added back when the width is computed below, so it is taken off here
      // to arrive at exactly the preferred size.
      if (fit->horizontalFit != Fit::Unconstrained) rt->sizeDelta.x = pref.x - (rt->anchorMax.x - rt->anchorMin.x) * P.width();
      if (fit->verticalFit != Fit::Unconstrained) rt->sizeDelta.y = pref.y - (rt->anchorMax.y - rt->anchorMin.y) * P.height();
    }
    // Anchors 0.25 and 0.75 in a parent from 0 to 400 lie at 100 and 300. With sizeDelta 20 the
    // width is 220, and with a centred pivot and no offset the pivot is at 200, so the rectangle
    // runs from 90 to 310.
    float a0x = P.xMin + rt->anchorMin.x * P.width(), a1x = P.xMin + rt->anchorMax.x * P.width();
    float a0y = P.yMin + rt->anchorMin.y * P.height(), a1y = P.yMin + rt->anchorMax.y * P.height();
    float w = a1x - a0x + rt->sizeDelta.x, h = a1y - a0y + rt->sizeDelta.y;
    float px = a0x + (a1x - a0x) * rt->pivot.x + rt->anchoredPosition.x;
    float py = a0y + (a1y - a0y) * rt->pivot.y + rt->anchoredPosition.y;
    rt->localRect = {px - w * rt->pivot.x, py - h * rt->pivot.y, px + w * (1 - rt->pivot.x), py + h * (1 - rt->pivot.y)};
    // scale about the pivot
    f.ax = parent.ax * rt->scale.x;
    // The offset is chosen so that the pivot stays where it was. With the pivot at 200, scale 2
    // and an unscaled parent, a is 2 and b is -200: 90 to 310 becomes -20 to 420, still centred on
    // 200.
    f.bx = parent.ax * px * (1 - rt->scale.x) + parent.bx;
    f.ay = parent.ay * rt->scale.y;
    f.by = parent.ay * py * (1 - rt->scale.y) + parent.by;
    f.rect = rt->localRect;
    rt->worldRect = {f.ax * rt->localRect.xMin + f.bx, f.ay * rt->localRect.yMin + f.by, f.ax * rt->localRect.xMax + f.bx,
                     f.ay * rt->localRect.yMax + f.by};
    // A negative scale mirrors the corners. They are put back in order because Contains and empty
    // expect the minimum first.
    if (rt->worldRect.xMax < rt->worldRect.xMin) std::swap(rt->worldRect.xMin, rt->worldRect.xMax);
    if (rt->worldRect.yMax < rt->worldRect.yMin) std::swap(rt->worldRect.yMin, rt->worldRect.yMax);
  }
  // Must come before the children are laid out, since it writes the anchors and sizes they are
  // laid out from.
  ArrangeChildren(o, rt);
  for (size_t i = 0; i < o->ChildCount(); ++i)
    if (GameObject* ch = o->Child(i); ch->activeSelf()) LayoutNode(ch, f);
  // Clamping compares the finished rectangles of content and viewport, so it waits for the
  // children; the bar comes after it because it shows where the content ended up.
  if (ScrollRect* s = Live(PartsOf(o).scroll)) {
    ClampScroll(*s);
    PlaceIndicator(*s, f);
  }
}

void UiSystem::PlaceIndicator(ScrollRect& s, const Frame& inside) {
  RectTransform* bar = s.verticalIndicator.get();
  RectTransform* view = s.viewport ? s.viewport.get() : s.gameObject()->GetComponent<RectTransform>();
  // The bar has to be a direct child of the scrolling object, because it is laid out below in that
  // object's frame.
  if (!bar || !s.content || !view || bar->gameObject()->parent() != s.gameObject()) return;
  const UiRect c = s.content->worldRect, v = view->worldRect;
  // Half a unit of slack keeps rounding from showing a bar on a list that just fits.
  const bool scrolls = s.vertical && c.height() > v.height() + 0.5f;
  if (bar->gameObject()->activeSelf() != scrolls) bar->gameObject()->SetActive(scrolls);
  if (!scrolls) return;
  // Both shares are fractions of the content's height. Content 1000 high in a view of 400, with
  // 150 of it above the view, gives shown 0.4 and above 0.15, so the bar spans the anchors 0.45 to
  // 0.85.
  const float shown = v.height() / c.height();
  const float above = std::clamp((c.yMax - v.yMax) / c.height(), 0.0f, 1 - shown);
  bar->anchorMax.y = 1 - above;
  bar->anchorMin.y = 1 - above - shown;
  // The children were laid out before these anchors were known, and a bar just switched on was
  // passed over entirely, so it gets a pass of its own.
  LayoutNode(bar->gameObject(), inside);
}

// The children a layout group places: active, with a rectangle, and not opted out through a live
// LayoutElement. The order is that of the siblings.
std::vector<GameObject*> UiSystem::LayoutChildren(GameObject* o) {
  std::vector<GameObject*> out;
  for (size_t i = 0; i < o->ChildCount(); ++i) {
    GameObject* ch = o->Child(i);
    if (!ch->activeSelf()) continue;
    const Parts& p = PartsOf(ch);
    if (!p.rect) continue;
    if (LayoutElement* le = Live(p.element); le && le->ignoreLayout) continue;
    out.push_back(ch);
  }
  return out;
}

// Answers how large an object wants to be. The first live source wins: grid, axis group, text,
// else its own sizeDelta; a LayoutElement then overrides the result. `widthHint` is the width
// available, used for wrapping texts and for counting flexible grid columns.
Vec2 UiSystem::Preferred(GameObject* o, float widthHint) {
  const Parts& parts = PartsOf(o);
  Vec2 p = parts.rect ? parts.rect->sizeDelta : Vec2{};
  LayoutElement* le = Live(parts.element);
  if (GridLayoutGroup* g = Live(parts.grid)) {
    auto kids = LayoutChildren(o);
    int cols = GridColumns(*g, kids.size(), widthHint);
    int rows = kids.empty() ? 0 : static_cast<int>((kids.size() + cols - 1) / cols);
    int shownCols = std::min<int>(cols, static_cast<int>(kids.size()));
    // Five cells of 100 with gaps of 10 in three columns take two rows: 3 * 100 + 2 * 10 = 320
    // wide and 210 high, before padding.
    p.x = g->padding.left + g->padding.right + shownCols * g->cellSize.x + std::max(0, shownCols - 1) * g->spacing.x;
    p.y = g->padding.top + g->padding.bottom + rows * g->cellSize.y + std::max(0, rows - 1) * g->spacing.y;
  } else if (LayoutGroup* lg = Live(parts.axisGroup)) {
    const bool vertical = parts.vertical;
    auto kids = LayoutChildren(o);
    float innerW = widthHint - lg->padding.left - lg->padding.right;
    float main = 0, cross = 0;
    for (GameObject* k : kids) {
      Vec2 cur = PartsOf(k).rect->sizeDelta;
      bool controlMain = vertical ? lg->childControlHeight : lg->childControlWidth;
      bool controlCross = vertical ? lg->childControlWidth : lg->childControlHeight;
      Vec2 kp = cur;
      // A child is measured only if the group controls one of its sizes. When a vertical group
      // will stretch it to the inner width, that width is the hint, so a text reports its height
      // as wrapped there.
      if (controlMain || controlCross)
        kp = Preferred(k, vertical && lg->childControlWidth && lg->childForceExpandWidth ? innerW : cur.x);
      main += vertical ? (controlMain ? kp.y : cur.y) : (controlMain ? kp.x : cur.x);
      cross = std::max(cross, vertical ? (controlCross ? kp.x : cur.x) : (controlCross ? kp.y : cur.y));
    }
    // The empty case is kept apart because size() - 1 is unsigned and would wrap round to a huge
    // number.
    main += kids.empty() ? 0 : lg->spacing * (kids.size() - 1);
    if (vertical) p = {cross + lg->padding.left + lg->padding.right, main + lg->padding.top + lg->padding.bottom};
    else p = {main + lg->padding.left + lg->padding.right, cross + lg->padding.top + lg->padding.bottom};
  } else if (Text* t = Live(parts.text); t && !(le && le->preferredWidth >= 0 && le->preferredHeight >= 0)) {
    // Measured at the pixel size that would be drawn and divided back by the scale, so the answer
    // is in canvas units yet fits the real glyphs.
    int px = std::max(1, static_cast<int>(std::lround(t->fontSize * scale_)));
    const TextBlock& line = CachedLayout(*t, px, false, 0, -1, false, 1);
    // Rounded up to a whole pixel, so a rectangle sized from this is not a fraction too narrow for
    // its own line.
    float width = std::ceil(line.width) / scale_;
    float height = line.height / scale_;
    // Too long for one line: laid out again with wrapping at the hint to find the height. The
    // width reported remains that of the single line.
    if (t->wrap && width > widthHint) height = LayoutText(Metrics(), t->text, t->font, t->fontStyle, px, t->lineSpacing, true,
                                                          widthHint * scale_, -1, false).height / scale_;
    p = {width, height};
  }
  if (le) {
    if (le->preferredWidth >= 0) p.x = le->preferredWidth;
    if (le->preferredHeight >= 0) p.y = le->preferredHeight;
    // Minimums come after the preferred sizes, so a minimum wins over a smaller preference.
    if (le->minWidth >= 0) p.x = std::max(p.x, le->minWidth);
    if (le->minHeight >= 0) p.y = std::max(p.y, le->minHeight);
  }
  return p;
}

// Writes the children's anchors, positions and sizes for a grid or an axis group; their rectangles
// follow when LayoutNode visits them. A live grid takes precedence over an axis group.
void UiSystem::ArrangeChildren(GameObject* o, RectTransform* rt) {
  const Parts& parts = PartsOf(o);
  GridLayoutGroup* g = Live(parts.grid);
  LayoutGroup* lg = Live(parts.axisGroup);
  if (!g && !lg) return;
  const float W = rt->localRect.width(), H = rt->localRect.height();
  auto kids = LayoutChildren(o);
  if (g) {
    int cols = GridColumns(*g, kids.size(), W);
    int rows = kids.empty() ? 0 : static_cast<int>((kids.size() + cols - 1) / cols);
    int shownCols = std::min<int>(cols, static_cast<int>(kids.size()));
    float usedW = shownCols * g->cellSize.x + std::max(0, shownCols - 1) * g->spacing.x;
    float usedH = rows * g->cellSize.y + std::max(0, rows - 1) * g->spacing.y;
    float innerW = W - g->padding.left - g->padding.right, innerH = H - g->padding.top - g->padding.bottom;
    // The alignment index halved gives 0, a half or the whole of the space left over, so centred
    // cells get equal margins.
    float ox = g->padding.left + (innerW - usedW) * AlignCol(g->childAlignment) / 2.0f;
    float oy = g->padding.top + (innerH - usedH) * AlignRow(g->childAlignment) / 2.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
      // Fills row by row: with three columns, child 4 lands in column 1 of row 1.
      int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
      Place(PartsOf(kids[i]).rect, ox + c * (g->cellSize.x + g->spacing.x), oy + r * (g->cellSize.y + g->spacing.y), g->cellSize.x,
            g->cellSize.y);
    }
    return;
  }
  const bool vertical = parts.vertical;
  // axis 0 is x, axis 1 is y; `m` is the main axis
  const int m = vertical ? 1 : 0, c = 1 - m;
  const float inner[2] = {W - lg->padding.left - lg->padding.right, H - lg->padding.top - lg->padding.bottom};
  const bool control[2] = {lg->childControlWidth, lg->childControlHeight};
  const bool expand[2] = {lg->childForceExpandWidth, lg->childForceExpandHeight};
  std::vector<std::array<float, 2>> sizes(kids.size());
  std::vector<float> flex(kids.size(), 0);
  float total = 0, flexSum = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    const Parts& kp = PartsOf(kids[i]);
    RectTransform* k = kp.rect;
    float cur[2] = {k->sizeDelta.x, k->sizeDelta.y};
    float pv[2] = {cur[0], cur[1]};
    if (control[0] || control[1]) {
      Vec2 pref = Preferred(kids[i], vertical && control[0] && expand[0] ? inner[0] : k->sizeDelta.x);
      pv[0] = pref.x;
      pv[1] = pref.y;
    }
    sizes[i][m] = control[m] ? pv[m] : cur[m];
    // Across the axis, a controlled child fills the inner size when expansion is forced and
    // otherwise takes its preferred size; an uncontrolled one keeps what it has.
    sizes[i][c] = control[c] ? (expand[c] ? inner[c] : pv[c]) : cur[c];
    LayoutElement* le = Live(kp.element);
    float f = le ? (m == 0 ? le->flexibleWidth : le->flexibleHeight) : -1;
    // Force-expand gives each child a weight of at least 1. An unset (negative) flexibility
    // becomes 0, so no weight is negative and the sum is a valid divisor once it is above zero.
    flex[i] = std::max(f, expand[m] ? 1.0f : 0.0f);
    flexSum += flex[i];
    total += sizes[i][m];
  }
  total += kids.empty() ? 0 : lg->spacing * (kids.size() - 1);
  float extra = inner[m] - total;
  // Spare room goes out by weight: three children of 50 in 300, weighted 1, 1 and 1, get 50 more
  // each. Children whose main size is not controlled are not stretched.
  if (control[m] && extra > 0 && flexSum > 0) {
    for (size_t i = 0; i < kids.size(); ++i) sizes[i][m] += extra * flex[i] / flexSum;
    // The room is used up, so alignment below must not shift the children as well.
    extra = 0;
  }
  float align[2] = {AlignCol(lg->childAlignment) / 2.0f, AlignRow(lg->childAlignment) / 2.0f};
  // Content longer than the group starts at the padding and runs over the far end, whatever the
  // alignment.
  float pos = (m == 0 ? lg->padding.left : lg->padding.top) + std::max(0.0f, extra) * align[m];
  for (size_t i = 0; i < kids.size(); ++i) {
    float crossPos = (c == 0 ? lg->padding.left : lg->padding.top) + (inner[c] - sizes[i][c]) * align[c];
    float x = m == 0 ? pos : crossPos, y = m == 1 ? pos : crossPos;
    Place(PartsOf(kids[i]).rect, x, y, sizes[i][0], sizes[i][1]);
    pos += sizes[i][m] + lg->spacing;
  }
}

// Applies a requested scroll position, then keeps the content within its view. It needs the world
// rectangles of this pass.
void UiSystem::ClampScroll(ScrollRect& s) {
  RectTransform* content = s.content.get();
  if (!content || !content->gameObject()->activeSelf()) return;
  RectTransform* view = s.viewport ? s.viewport.get() : s.gameObject()->GetComponent<RectTransform>();
  if (!view) return;
  Vec2 before = content->anchoredPosition;
  const UiRect c = content->worldRect, v = view->worldRect;
  Vec2 d{0, 0};
  // A negative value means no request. Position 1 puts the content's top at the view's top and 0
  // its bottom at the view's bottom: content 1000 in a view of 400 has a range of 600, so 0.25
  // puts the top 450 above the view's.
  if (s.pendingV_ >= 0 && s.vertical) {
    float range = std::max(0.0f, c.height() - v.height());
    d.y = v.yMax + (1 - s.pendingV_) * range - c.yMax;
  }
  if (s.pendingH_ >= 0 && s.horizontal) {
    float range = std::max(0.0f, c.width() - v.width());
    d.x = v.xMin - s.pendingH_ * range - c.xMin;
  }
  s.pendingV_ = s.pendingH_ = -1;
  // Called even with a zero offset, because the content may have shrunk and left the old position
  // out of range.
  s.MoveContent(d);
  if (!(content->anchoredPosition == before)) {
    auto it = frames_.find(content);
    // Moving the content makes the rectangles below it out of date, so that subtree alone is laid
    // out again. The frame is copied because LayoutNode writes to frames_ as it runs.
    if (it != frames_.end()) LayoutNode(content->gameObject(), Frame(it->second));
  }
}

// --- the draw list -----------------------------------------------------------------------------------

DrawItem& UiSystem::NewItem(GameObject* o, const Graphic& g, RectTransform& rt, const Context& ctx) {
  DrawItem& it = items_.emplace_back();
  it.object = o;
  it.graphic = &g;
  it.color = g.color * g.stateTint;
  it.color.a *= ctx.alpha;
  // Two versions of the same rectangle are kept: canvas units for raycasts and screen pixels for
  // drawing. The clip is stored both ways for the same reason.
  it.canvasRect = rt.worldRect;
  it.rect = CanvasToScreen(rt.worldRect);
  it.clipped = ctx.clipped;
  it.canvasClip = ctx.clip;
  if (ctx.clipped) it.clip = CanvasToScreen(ctx.clip);
  it.raycastTarget = g.raycastTarget && ctx.blocks;
  return it;
}

// Adds an object's own graphics and then its children's, so children cover their parent. The
// context is passed by value: alpha, raycast blocking and clipping changed here reach this subtree
// and not the siblings.
void UiSystem::Emit(GameObject* o, Context ctx) {
  if (!o->activeSelf()) return;
  const Parts& p = PartsOf(o);
  if (CanvasGroup* g = Live(p.group)) {
    ctx.alpha *= g->alpha;
    ctx.blocks = ctx.blocks && g->blocksRaycasts;
  }
  // Tints are written before the graphics are emitted, since NewItem multiplies them into the
  // colour. Without an explicit target the object's image is tinted, or its text if it has no
  // image.
  for (Selectable* s : p.selectables) {
    if (!s->transitionTint || !s->enabled()) continue;
    Graphic* target = s->targetGraphic ? s->targetGraphic.get() : (p.image ? static_cast<Graphic*>(p.image) : p.text);
    if (target) target->stateTint = s->StateColor();
  }
  if (RectTransform* rt = p.rect) {
    if (Image* img = Live(p.image)) {
      EmitImage(o, *img, *rt, ctx);
      if (rt->rotation != 0) Rotate(items_.back(), rt->rotation);
    }
    if (Text* t = Live(p.text)) EmitText(o, *t, *rt, ctx);
    if (Mask* mask = Live(p.mask)) {
      // A hidden mask graphic is made transparent rather than removed, so it still takes part in
      // raycasts. Only this object's items, at the end of the list, are touched.
      if (!mask->showMaskGraphic)
        for (size_t i = items_.size(); i-- > 0 && items_[i].object == o;) items_[i].color.a = 0;
      // Set after the object's own graphics, so the mask clips its children but not itself. Nested
      // masks leave the area common to them.
      ctx.clip = ctx.clipped ? ctx.clip.Intersect(rt->worldRect) : rt->worldRect;
      ctx.clipped = true;
    }
  }
  for (size_t i = 0; i < o->ChildCount(); ++i) Emit(o->Child(i), ctx);
}

void UiSystem::EmitImage(GameObject* o, Image& img, RectTransform& rt, const Context& ctx) {
  DrawItem& it = NewItem(o, img, rt, ctx);
  it.kind = DrawItem::Kind::Image;
  it.sprite = img.sprite;
  UiRect r = it.rect;
  auto info = img.sprite.empty() ? std::nullopt : FindSprite(img.sprite);
  if (img.preserveAspect && info && info->width > 0 && info->height > 0) {
    float aspect = static_cast<float>(info->width) / info->height;
    float w = r.width(), h = r.height();
    // The larger side gives way: a 200x100 sprite (aspect 2) in a 300x300 rectangle is drawn
    // 300x150 about the same centre. The item's own rectangle stays whole.
    if (w / std::max(h, 0.001f) > aspect) w = h * aspect;
    else h = w / aspect;
    Vec2 c = r.center();
    r = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  const float w = r.width(), h = r.height();
  // Returning here leaves an item without triangles in the list: nothing is drawn, but it can
  // still be hit.
  if (w <= 0 || h <= 0) return;
  it.quads = !(img.filled && img.fillAmount < 1 && img.fillMethod == FillMethod::Radial360);
  if (img.filled && img.fillAmount < 1) {
    float a = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (a <= 0) return;
    switch (img.fillMethod) {
      case FillMethod::Horizontal:
        // Texture coordinates are cut along with the rectangle, so a partial fill uncovers the
        // sprite instead of squeezing it. Origin 1 fills from the right, others from the left.
        if (img.fillOrigin == 1) Quad(it.vertices, r.xMax - w * a, r.yMin, r.xMax, r.yMax, 1 - a, 0, 1, 1);
        else Quad(it.vertices, r.xMin, r.yMin, r.xMin + w * a, r.yMax, 0, 0, a, 1);
        return;
      case FillMethod::Vertical:
        // Screen y grows downwards, so origin 1 keeps the top edge fixed and others the bottom.
        if (img.fillOrigin == 1) Quad(it.vertices, r.xMin, r.yMin, r.xMax, r.yMin + h * a, 0, 0, 1, a);
        else Quad(it.vertices, r.xMin, r.yMax - h * a, r.xMax, r.yMax, 0, 1 - a, 1, 1);
        return;
      case FillMethod::Radial360: {
        // angles in screen space (y down), so increasing angles turn clockwise on screen
        const float starts[4] = {90, 0, 270, 180};  // bottom, right, top, left
        float start = starts[std::clamp(img.fillOrigin, 0, 3)];
        float sign = img.fillClockwise ? 1.0f : -1.0f, sweep = 360 * a;
        Vec2 c = r.center();
        // The fill is a fan of triangles around the centre. Its rim is the rectangle's edge, so
        // each corner inside the sweep must be a point of the fan or it would be cut off.
        std::vector<float> offsets{0, sweep};
        const float corners[4][2] = {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
        for (auto& k : corners) {
          float ang = std::atan2((k[1] - c.y) / (h / 2), (k[0] - c.x) / (w / 2)) * 57.29578f;
          // The difference can go down to -450, so 720 is added to keep fmod's argument positive.
          // For a clockwise quarter from the top (start 270, sweep 90) the upper right corner at
          // -45 gives 405, hence 45: the offsets are 0, 45 and 90, two triangles.
          float off = std::fmod((ang - start) * sign + 720.0f, 360.0f);
          if (off > 0 && off < sweep) offsets.push_back(off);
        }
        std::sort(offsets.begin(), offsets.end());
        auto point = [&](float off) {
          float ang = (start + sign * off) / 57.29578f;
          float dx = std::cos(ang), dy = std::sin(ang);
          // the angle turns evenly over the image's own square (as over its texture), so a
          // quarter fill is one quadrant whatever the image's shape
          float t = std::min(std::fabs(dx) > 1e-6f ? 1 / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? 1 / std::fabs(dy) : 1e9f);
          float x = c.x + dx * t * w / 2, y = c.y + dy * t * h / 2;
          return DrawVertex{x, y, (x - r.xMin) / w, (y - r.yMin) / h};
        };
        DrawVertex cv{c.x, c.y, 0.5f, 0.5f};
        for (size_t i = 0; i + 1 < offsets.size(); ++i) {
          // Skips slivers that arise when the sweep ends almost exactly on a corner.
          if (offsets[i + 1] - offsets[i] <= 1e-4f) continue;
          it.vertices.insert(it.vertices.end(), {cv, point(offsets[i]), point(offsets[i + 1])});
        }
        return;
      }
    }
  }
  if (img.sliced && info && info->hasBorder() && !img.filled) {
    float s = scale_;
    float l = info->borderLeft * s, rgt = info->borderRight * s, t = info->borderTop * s, b = info->borderBottom * s;
    // Borders too large for the rectangle shrink in proportion: 30 and 10 in a width of 20 become
    // 15 and 5, so opposite slices meet without overlapping.
    if (l + rgt > w) {
      float k = w / (l + rgt);
      l *= k;
      rgt *= k;
    }
    if (t + b > h) {
      float k = h / (t + b);
      t *= k;
      b *= k;
    }
    const float sw = static_cast<float>(info->width), sh = static_cast<float>(info->height);
    // slice edges on whole pixels, so at any scale the nine parts meet without a seam between them
    const float xs[4] = {std::round(r.xMin), std::round(r.xMin + l), std::round(r.xMax - rgt), std::round(r.xMax)};
    // Taken from the sprite's real borders, not the shrunken ones: corners are scaled down as a
    // whole rather than cropped.
    const float us[4] = {0, info->borderLeft / sw, 1 - info->borderRight / sw, 1};
    const float ys[4] = {std::round(r.yMin), std::round(r.yMin + t), std::round(r.yMax - b), std::round(r.yMax)};
    const float vs[4] = {0, info->borderTop / sh, 1 - info->borderBottom / sh, 1};
    for (int yi = 0; yi < 3; ++yi)
      for (int xi = 0; xi < 3; ++xi) Quad(it.vertices, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi], us[xi + 1], vs[yi + 1]);
    return;
  }
  Quad(it.vertices, r.xMin, r.yMin, r.xMax, r.yMax, 0, 0, 1, 1);
}

void UiSystem::EmitText(GameObject* o, Text& t, RectTransform& rt, const Context& ctx) {
  // The caret belongs to the text component of the focused field.
  bool caret = focus_ && focus_->textComponent.get() == &t;
  // a text scrolled out of its view or off the screen is not laid out
  UiRect visible = ctx.clipped ? ctx.clip.Intersect(UiRect{0, 0, canvasSize().x, canvasSize().y}) : UiRect{0, 0, canvasSize().x, canvasSize().y};
  // A text that may spill out of its rectangle is laid out regardless, since part of it can be
  // visible while the rectangle is not.
  bool shown = !rt.worldRect.Intersect(visible).empty() || t.verticalOverflow || !t.wrap;
  int size = t.bestFit && shown ? CachedBestFit(t, rt.worldRect.width(), rt.worldRect.height()) : t.fontSize;
  if (shown || !t.bestFit) t.resolvedFontSize = size;
  // An empty text adds no item unless it has to carry the caret.
  if (t.text.empty() && !caret) return;
  DrawItem& it = NewItem(o, t, rt, ctx);
  if (!shown) return;
  it.kind = DrawItem::Kind::Text;
  it.font = t.font;
  it.style = t.fontStyle;
  it.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
  const UiRect r = it.rect;
  const TextBlock& b = CachedLayout(t, it.pixelSize, t.wrap, r.width(), r.height(), !t.verticalOverflow, 0);
  int col = AlignCol(t.alignment), row = AlignRow(t.alignment);
  float top = r.yMin + (r.height() - b.height) * row / 2.0f;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    auto& l = b.lines[i];
    float x = r.xMin + (r.width() - l.width) * col / 2.0f;
    // Lines up the end of the line with the right edge and leaves room for the caret: at scale 1.5
    // it is 3 pixels wide plus a gap of 1, so the text moves 4 pixels further left.
    if (t.keepEndInView && l.width > r.width()) x = r.xMax - l.width - (caret ? std::max(1.0f, scale_ * 2) + 1 : 0);
    it.lines.push_back({l.text, std::floor(x), std::floor(top + i * b.lineHeight), l.width});
  }
  // The shifted line sticks out on the left, so the item is clipped to its own rectangle, within
  // any mask already in force.
  if (t.keepEndInView && !b.lines.empty() && b.lines.front().width > r.width()) {  // cut to its own rectangle
    it.canvasClip = it.clipped ? it.canvasClip.Intersect(rt.worldRect) : rt.worldRect;
    it.clip = CanvasToScreen(it.canvasClip);
    it.clipped = true;
  }
  if (caret) {
    it.caret = true;
    // With no laid-out line to give a height, one is estimated from the font size, so an empty
    // field still shows a caret.
    float lh = b.lineHeight > 0 ? b.lineHeight : it.pixelSize * 1.17f;
    float x = it.lines.empty() ? r.xMin + r.width() * col / 2.0f : it.lines.back().x + it.lines.back().width;
    float y = it.lines.empty() ? r.yMin + (r.height() - lh) * row / 2.0f : it.lines.back().y;
    it.caretRect = {x + 1, y, x + 1 + std::max(1.0f, scale_ * 2), y + lh};
  }
}

// --- raycasts and events ------------------------------------------------------------------------------

std::vector<const Graphic*> UiSystem::RaycastAll(Vec2 p) const {
  // Lists the graphics under a point, topmost first. Neighbouring items of one graphic are
  // reported once.
  std::vector<const Graphic*> out;
  for (size_t i = items_.size(); i-- > 0;) {
    const DrawItem& it = items_[i];
    if (!it.raycastTarget || !it.canvasRect.Contains(p) || (it.clipped && !it.canvasClip.Contains(p))) continue;
    if (out.empty() || out.back() != it.graphic) out.push_back(it.graphic);
  }
  return out;
}

// The topmost raycast target at a canvas point, or null. It tests rectangles and clips, not the
// sprite's pixels.
GameObject* UiSystem::Raycast(Vec2 p) const {
  for (size_t i = items_.size(); i-- > 0;) {
    const DrawItem& it = items_[i];
    if (it.raycastTarget && it.canvasRect.Contains(p) && (!it.clipped || it.canvasClip.Contains(p)))
      return const_cast<GameObject*>(it.object);
  }
  return nullptr;
}

// Finds where to tap `o`: the centre of the visible part of the first raycast target, in drawing
// order, that belongs to it or its descendants. Items lying over that point are not considered.
// When it returns false, `canvasPoint` is left unchanged.
bool UiSystem::TapPoint(const GameObject* o, Vec2& canvasPoint) const {
  const UiRect screen{0, 0, canvasSize().x, canvasSize().y};
  auto within = [o](const GameObject* x) {
    for (; x; x = x->parent())
      if (x == o) return true;
    return false;
  };
  for (const DrawItem& it : items_) {
    if (!it.raycastTarget || !within(it.object)) continue;
    UiRect r = it.canvasRect.Intersect(screen);
    if (it.clipped) r = r.Intersect(it.canvasClip);
    if (r.empty()) continue;
    canvasPoint = r.center();
    return true;
  }
  return false;
}

// Offers an event to the handlers from `from` upwards, up to and including `stopAt`, and returns
// the component that accepted it, or null. With no `stopAt` it goes on to the root.
template <class F>
Component* UiSystem::Send(GameObject* from, F&& f, GameObject* stopAt) {
  for (GameObject* o = from; o; o = o->parent()) {
    Handle<GameObject> alive(o);
    for (auto* c : o->GetComponents<Component>()) {
      auto* h = dynamic_cast<PointerHandler*>(c);
      if (h && c->isActiveAndEnabled() && f(*h, o)) return c;
      // A handler may have destroyed this object; its remaining components and its parent must not
      // be touched then.
      if (!alive) return nullptr;
    }
    if (o == stopAt) break;
  }
  return nullptr;
}

namespace {
PointerEventData MakeEvent(int id, Vec2 pos, Vec2 delta, Vec2 press) {
  PointerEventData e;
  e.pointerId = id;
  e.position = pos;
  e.delta = delta;
  e.pressPosition = press;
  return e;
}
}  // namespace

void UiSystem::PointerDown(int id, Vec2 px) {
  if (touches) touches->FingerDown(id, TouchPosition(px));
  // Game code may have changed the tree since the last frame, so the list is rebuilt before it is
  // raycast.
  Update();
  Vec2 pos = ScreenToCanvas(px);
  GameObject* hit = Raycast(pos);
  // Pressing anywhere outside the field being edited ends the edit, before the press reaches its
  // new target.
  if (focus_ && (!hit || !IsInside(hit, focus_->gameObject()))) Focus(nullptr);
  // Starts from a clean state, even if this id was already down.
  Pointer& p = pointers_[id] = Pointer{};
  p.pos = p.pressPos = pos;
  p.pressHit = hit;
  // A press on nothing is still recorded, so its later moves and release are recognised.
  if (!hit) return;
  PointerEventData e = MakeEvent(id, pos, {0, 0}, pos);
  if (Component* c = Send(hit, [&](PointerHandler& h, GameObject*) { return h.OnPointerDown(e); })) p.press = c->gameObject();
}

void UiSystem::PointerMove(int id, Vec2 px) {
  if (touches) touches->FingerMove(id, TouchPosition(px));
  auto it = pointers_.find(id);
  // Ids that are not down are ignored beyond the touch report, such as a mouse moving with no
  // button held.
  if (it == pointers_.end()) return;
  Update();
  Pointer& p = it->second;
  Vec2 pos = ScreenToCanvas(px);
  PointerEventData e = MakeEvent(id, pos, {pos.x - p.pos.x, pos.y - p.pos.y}, p.pressPos);
  e.pointerPress = p.press.get();
  p.pos = pos;
  if (!p.dragging && p.pressHit) {
    // Distances are in canvas units; multiplied by the scale, they meet the threshold in screen
    // pixels.
    float moved = std::hypot(pos.x - p.pressPos.x, pos.y - p.pressPos.y) * scale_;
    if (moved >= dragThreshold) {
      // The first drag event covers the whole way from the press, and OnDrag below receives it
      // too, so dragged content does not lag behind by the threshold.
      e.delta = {pos.x - p.pressPos.x, pos.y - p.pressPos.y};
      if (Component* c = Send(p.pressHit.get(), [&](PointerHandler& h, GameObject*) { return h.OnBeginDrag(e); })) {
        p.dragging = true;
        p.drag = c->gameObject();
        p.dragHandler = c;
        // Something else took over the drag, such as a list around a pressed button. The pressed
        // object gets its release now and the click is dropped, so scrolling does not press
        // buttons.
        if (p.press && p.press.get() != p.drag.get()) {
          GameObject* press = p.press.get();
          Send(press, [&](PointerHandler& h, GameObject*) { return h.OnPointerUp(e); }, press);
          p.eligibleForClick = false;
          p.press.reset();
        }
      }
    }
  }
  // Drag events go straight to the component that accepted the start, wherever the pointer is now;
  // its handle is empty if it was destroyed.
  if (p.dragging)
    if (Component* c = p.dragHandler.get()) {
      e.dragging = true;
      dynamic_cast<PointerHandler*>(c)->OnDrag(e);
    }
}

void UiSystem::PointerUp(int id, Vec2 px) {
  if (touches) touches->FingerUp(id, TouchPosition(px));
  auto found = pointers_.find(id);
  if (found == pointers_.end()) return;
  Update();
  // Copied and erased before handlers run, so a handler that starts or cancels a pointer cannot
  // disturb this one. They are called in the order release, click, end of drag.
  Pointer p = found->second;
  pointers_.erase(found);
  Vec2 pos = ScreenToCanvas(px);
  PointerEventData e = MakeEvent(id, pos, {pos.x - p.pos.x, pos.y - p.pos.y}, p.pressPos);
  e.pointerPress = p.press.get();
  if (GameObject* press = p.press.get()) Send(press, [&](PointerHandler& h, GameObject*) { return h.OnPointerUp(e); }, press);
  GameObject* upHit = Raycast(pos);
  if (p.eligibleForClick && p.pressHit && upHit) {
    // the nearest click handler above the pressed object that the finger is still over; leaving
    // a control cancels its click
    for (GameObject* o = p.pressHit.get(); o; o = o->parent()) {
      if (IsInside(upHit, o)) {
        // Limited to this one object, because the loop must check for each ancestor that the
        // finger is still over it.
        Component* c = Send(o, [&](PointerHandler& h, GameObject*) { return h.OnPointerClick(e); }, o);
        if (c) {
          if (auto* f = dynamic_cast<InputField*>(c); f && CanInteract(*f)) Focus(f);
          break;
        }
      } else if (o->GetComponent<Selectable>()) {
        // The finger has left the control that was pressed: no ancestor gets the click instead.
        break;
      }
    }
  }
  if (p.dragging)
    if (Component* c = p.dragHandler.get()) dynamic_cast<PointerHandler*>(c)->OnEndDrag(e);
}

// Ends a press without a click. The pressed object still gets its release and the dragged one its
// end, at the last known position, so neither remains held.
void UiSystem::PointerCancel(int id) {
  if (touches) touches->FingerCancel(id);
  auto found = pointers_.find(id);
  if (found == pointers_.end()) return;
  Pointer p = found->second;
  pointers_.erase(found);
  PointerEventData e = MakeEvent(id, p.pos, {0, 0}, p.pressPos);
  if (GameObject* press = p.press.get()) Send(press, [&](PointerHandler& h, GameObject*) { return h.OnPointerUp(e); }, press);
  if (p.dragging)
    if (Component* c = p.dragHandler.get()) dynamic_cast<PointerHandler*>(c)->OnEndDrag(e);
}

void UiSystem::Scroll(Vec2 px, Vec2 steps) {
  Update();
  Vec2 pos = ScreenToCanvas(px);
  GameObject* hit = Raycast(pos);
  if (!hit) return;
  PointerEventData e = MakeEvent(0, pos, {0, 0}, pos);
  e.scrollDelta = steps;
  // The object hit and its ancestors come first, so the innermost list around the pointer scrolls.
  if (Send(hit, [&](PointerHandler& h, GameObject*) { return h.OnScroll(e); })) return;
  // Between two rows the pointer hits what lies behind the list: the wheel still moves the list
  // whose view it is over, or it would stick there for good.
  if (ScrollRect* list = ListUnder(hit, pos)) list->OnScroll(e);
}

// Searches below `o` for a live list whose view contains the point, trying the deeper ones first
// so that a nested list wins over the one around it. `o` itself is not tested, as Send has already
// offered it the event.
ScrollRect* UiSystem::ListUnder(GameObject* o, Vec2 pos) {
  for (GameObject* c : o->Children()) {
    if (!c->activeInHierarchy()) continue;
    if (ScrollRect* inner = ListUnder(c, pos)) return inner;
    auto* list = c->GetComponent<ScrollRect>();
    if (!list || !list->isActiveAndEnabled()) continue;
    RectTransform* view = list->viewport ? list->viewport.get() : c->GetComponent<RectTransform>();
    if (view && view->worldRect.Contains(pos)) return list;
  }
  return nullptr;
}

void UiSystem::Tap(Vec2 px, int id) {
  PointerDown(id, px);
  PointerUp(id, px);
}

void UiSystem::Drag(Vec2 from, Vec2 to, int steps, int id) {
  PointerDown(id, from);
  // At least one step, so the pointer is moved to the end before release. Four steps from 0 to 100
  // visit 25, 50, 75 and 100.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    PointerMove(id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  PointerUp(id, to);
}

// The one place where the focus changes, so isFocused and focus_ stay in step; null just drops the
// focus.
void UiSystem::Focus(InputField* f) {
  if (focus_.get() == f) return;
  if (InputField* old = focus_.get()) {
    old->isFocused = false;
    // Cleared before EndEdit, because its listeners may call back in here; they find no focus and
    // cannot end the same edit twice.
    focus_.reset();
    old->EndEdit();
  }
  focus_ = f;
  if (f) f->isFocused = true;
}

void UiSystem::TextInput(const std::string& utf8) {
  if (InputField* f = focus_.get(); f && CanInteract(*f)) f->Append(utf8);
}

// Returns true when a focused field used the key, so the caller can tell whether to act on it
// otherwise.
bool UiSystem::KeyDown(Key k) {
  InputField* f = focus_.get();
  if (!f) return false;
  switch (k) {
    case Key::Backspace:
      f->Backspace();
      return true;
    case Key::Return:
    case Key::Escape:
    case Key::Back:
      // Dropping the focus ends the edit through Focus. Escape and Back keep the typed text just
      // as Return does.
      Focus(nullptr);
      return true;
    default:
      return false;
  }
}

}  // namespace cw::ui
