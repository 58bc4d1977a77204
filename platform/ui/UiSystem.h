#pragma once
// Lays out the canvases of the running scenes, builds the list of what to draw, raycasts and sends
// pointer and keyboard events. The window backend owns one, feeds it the screen size and input,
// and draws its list; tests use it directly with no window.
//
//   cw::ui::UiSystem ui(runtime);
//   ui.SetScreenSize(1280, 720);
//   ui.Tap(ui.CanvasToScreen(button->GetComponent<RectTransform>()->worldRect.center()));
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Ui.h"

namespace cw {
class Runtime;
}

namespace cw::ui {

// Screen pixels, y down, and the sprite's texture coordinates (0..1, v down).
struct DrawVertex {
  float x = 0, y = 0, u = 0, v = 0;
};

struct PlacedLine {
  std::string text;
  float x = 0, y = 0;  // top-left, screen pixels
  float width = 0;
};

struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const GameObject* object = nullptr;
  const Graphic* graphic = nullptr;
  Color color;          // with state tint and canvas-group alpha
  UiRect rect;          // screen pixels, y down: (xMin, yMin) is the upper-left corner
  UiRect canvasRect;    // canvas units, y up
  bool clipped = false;
  UiRect clip;          // screen pixels, y down
  UiRect canvasClip;    // canvas units
  bool raycastTarget = false;  // takes raycasts (its own flag and no canvas group stopping them)
  // images: triangles (three vertices each); empty sprite means a plain colour
  std::string sprite;
  std::vector<DrawVertex> vertices;
  // The triangles pair up into axis-aligned quads, six vertices each: the first the upper-left
  // corner, the third the lower-right (every image but a radial fill). A renderer may blit them.
  bool quads = false;
  // texts
  std::string font;
  Text::Style style = Text::Style::Normal;
  int pixelSize = 0;
  std::vector<PlacedLine> lines;
  bool caret = false;
  UiRect caretRect;  // screen pixels
};

class UiSystem {
 public:
  explicit UiSystem(Runtime& rt);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  // The most recently made UI system still alive (the window's), for game code that asks whether
  // a finger is over the UI; null with no window.
  static UiSystem* Current();

  // The screen in pixels; the canvases scale the reference resolution onto it.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // Pixels per canvas unit.
  float scaleFactor() const { return scale_; }
  Vec2 canvasSize() const { return {width_ / scale_, height_ / scale_}; }

  // Lays out every canvas and rebuilds the draw list.
  void Update();
  // The same, only when something the layout reads has changed since this last laid the tree out
  // (the screen size, an object shown, hidden, made or destroyed, a UI component's field, the
  // mouse, the focus): true when it did, false when the last draw list stands as it is.
  bool UpdateIfChanged();
  const std::vector<DrawItem>& drawList() const { return items_; }

  Vec2 ScreenToCanvas(Vec2 px) const { return {px.x / scale_, (height_ - px.y) / scale_}; }
  // A screen pixel as the touch record counts it: y grows upwards from the lower-left corner.
  Vec2 TouchPosition(Vec2 px) const { return {px.x, height_ - px.y}; }
  Vec2 CanvasToScreen(Vec2 c) const { return {c.x * scale_, height_ - c.y * scale_}; }
  UiRect CanvasToScreen(const UiRect& r) const {
    return {r.xMin * scale_, height_ - r.yMax * scale_, r.xMax * scale_, height_ - r.yMin * scale_};
  }

  // The graphics that take raycasts at a canvas point, topmost first (from the last update).
  std::vector<const Graphic*> RaycastAll(Vec2 canvasPoint) const;
  GameObject* Raycast(Vec2 canvasPoint) const;
  // Where a player would tap `o` (from the last update): the centre of the first of its own or
  // its children's graphics that takes raycasts, cut to its masks and the screen. False when
  // nothing of it is there to tap (hidden, scrolled away or off the screen).
  bool TapPoint(const GameObject* o, Vec2& canvasPoint) const;
  bool IsPointerOverUi(Vec2 screenPx) const { return Raycast(ScreenToCanvas(screenPx)) != nullptr; }

  // Pointer input in screen pixels (y down). Each call lays the tree out first.
  // `touches`, when set, is the touch record the game reads each frame (the wizards' and the
  // news' swipes, the camera's drags): every press, move and release reaches it as well, so
  // whatever presses through here (the window, the headless driver) is seen as a player's finger.
  Input* touches = nullptr;
  void PointerDown(int id, Vec2 px);
  void PointerMove(int id, Vec2 px);
  void PointerUp(int id, Vec2 px);
  void PointerCancel(int id);
  void Scroll(Vec2 px, Vec2 steps);
  // Where the mouse rests with no button down (the control under it shows its hover state from
  // the next update on), and that it has left the window.
  void Hover(Vec2 px);
  void HoverEnd();
  Selectable* hovered() const { return hovered_.get(); }
  // Down and up at one point; a drag in `steps` moves (tests and the driver).
  void Tap(Vec2 px, int id = 0);
  void Drag(Vec2 fromPx, Vec2 toPx, int steps = 5, int id = 0);

  // The keyboard: typed text goes to the focused input field.
  void TextInput(const std::string& utf8);
  // True when the key was used (by the focused field).
  bool KeyDown(Key k);
  InputField* focused() const { return focus_.get(); }
  void Focus(InputField* f);

  // Moves past which a press becomes a drag, in screen pixels.
  float dragThreshold = 10;

 private:
  struct Frame {  // a parent's rectangle and its mapping to the canvas
    UiRect rect;
    float ax = 1, bx = 0, ay = 1, by = 0;
  };
  struct Pointer {
    Vec2 pos, pressPos;
    Handle<GameObject> pressHit, press, drag;
    Handle<Component> dragHandler;
    bool dragging = false, eligibleForClick = true;
  };

  // The UI components of an object, looked up once and kept while the object's components stay
  // the same (looking them up by type for every object every frame was most of the layout's cost).
  struct Parts {
    std::weak_ptr<Trackable*> token;
    size_t count = 0;
    const Component* last = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Mask* mask = nullptr;
    ScrollRect* scroll = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* axisGroup = nullptr;
    bool vertical = false;
    GridLayoutGroup* grid = nullptr;
    InputField* field = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    std::vector<Selectable*> selectables;
  };
  const Parts& PartsOf(GameObject* o);
  struct TextCache {
    std::string text, font;
    int style = 0, px = 0;
    float width = 0, height = 0, spacing = 1;
    bool wrap = true, truncate = true;
    const FontMetrics* metrics = nullptr;
    TextBlock block;
  };
  const TextBlock& CachedLayout(const Text& t, int px, bool wrap, float width, float height, bool truncate, int slot);
  // A best-fit text's size, found again only when the text, its font or box changed: the search
  // measures the whole text at several sizes.
  struct FitCache {
    std::string text, font;
    int style = 0, minSize = 0, maxSize = 0, size = 0;
    float width = 0, height = 0, spacing = 1, scale = 1;
    bool wrap = true;
    const FontMetrics* metrics = nullptr;
  };
  int CachedBestFit(const Text& t, float width, float height);

  std::vector<GameObject*> Canvases() const;
  // What the layout and the draw list are made from, without laying anything out.
  uint64_t InputsSignature();
  void Sign(GameObject* o, uint64_t& h);
  uint64_t laidOut_ = 0;  // the inputs' signature after the last UpdateIfChanged laid out (0: none)
  void LayoutNode(GameObject* o, const Frame& parent);
  void ArrangeChildren(GameObject* o, RectTransform* rt);
  std::vector<GameObject*> LayoutChildren(GameObject* o);
  Vec2 Preferred(GameObject* o, float widthHint);
  struct Context {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;  // canvas units
  };
  void Emit(GameObject* o, Context ctx);
  DrawItem& NewItem(GameObject* o, const Graphic& g, RectTransform& rt, const Context& ctx);
  void EmitImage(GameObject* o, Image& img, RectTransform& rt, const Context& ctx);
  void EmitText(GameObject* o, Text& t, RectTransform& rt, const Context& ctx);
  void SyncControls(GameObject* o);
  void ClampScroll(ScrollRect& s);
  void PlaceIndicator(ScrollRect& s, const Frame& inside);
  // The innermost active list below `o` whose view holds `pos`.
  static ScrollRect* ListUnder(GameObject* o, Vec2 pos);
  template <class F>
  Component* Send(GameObject* from, F&& f, GameObject* stopAt = nullptr);

  Runtime& rt_;
  int width_ = 1280, height_ = 720;
  float scale_ = 1;
  std::vector<DrawItem> items_;
  std::unordered_map<const RectTransform*, Frame> frames_;  // of scroll views' contents
  std::unordered_map<const GameObject*, Parts> parts_;
  std::unordered_map<const Text*, TextCache> textCache_[2];  // drawn, and measured for layout
  std::unordered_map<const Text*, FitCache> fitCache_;
  size_t updates_ = 0;
  std::map<int, Pointer> pointers_;
  Handle<InputField> focus_;
  bool hovering_ = false;
  Vec2 hoverPx_;
  Handle<Selectable> hovered_;
  void UpdateHover();
  UiSystem* previous_ = nullptr;
};

}  // namespace cw::ui
