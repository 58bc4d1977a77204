#pragma once
// The retained UI model: components on scene objects that game code drives by setting properties
// ("the panel is shown", "the text shows ...", "the image's fill amount ..."). No SDL in here; the
// window backend draws this tree.
//
// Coordinates are canvas units of the reference resolution (1280x720), with y growing upwards as
// in a scene editor: anchors (0,0) are the parent's lower-left corner, (1,1) its upper-right, and
// a positive anchoredPosition.y moves an object up. The UI system (UiSystem.h) lays the tree out,
// raycasts and sends pointer events; the window backend draws the list it builds.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace cw::ui {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// A colour from 0xRRGGBB and an alpha.
constexpr Color Rgb(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// An axis-aligned rectangle by its corners.
struct UiRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  Vec2 center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  UiRect Intersect(const UiRect& o) const;
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
  bool operator==(const UiRect&) const = default;
};

// Receives pointer events from the UI system. An event goes to the nearest object, from the one
// under the pointer up to the canvas, with a component whose handler returns true; returning false
// means "not handled here" and the search goes on to the parent.
struct PointerEventData {
  int pointerId = 0;       // finger id; the mouse is finger 0
  Vec2 position;           // canvas units
  Vec2 delta;              // canvas units moved since the previous event
  Vec2 pressPosition;      // where the press began
  Vec2 scrollDelta;        // wheel steps (y > 0: away from the player)
  int clickCount = 1;
  GameObject* pointerPress = nullptr;  // the object that received the press
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool OnPointerDown(PointerEventData&) { return false; }
  virtual bool OnPointerUp(PointerEventData&) { return false; }
  virtual bool OnPointerClick(PointerEventData&) { return false; }
  virtual bool OnBeginDrag(PointerEventData&) { return false; }
  virtual bool OnDrag(PointerEventData&) { return false; }
  virtual bool OnEndDrag(PointerEventData&) { return false; }
  virtual bool OnScroll(PointerEventData&) { return false; }
};

// Position and size of a UI object relative to its parent's rectangle.
class RectTransform : public Component {
  CW_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise: an image turns about its centre (its children do not)

  // Set by the UI system's layout pass (canvas units): the rectangle in its parent's space, and
  // where it lies on the canvas with every parent's scale applied.
  UiRect localRect;
  UiRect worldRect;
  // The rectangle's size before scale (sizeDelta plus the anchors' span).
  Vec2 size() const { return {localRect.width(), localRect.height()}; }
  // Fills the parent: anchors at the corners, no offsets.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
};

class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;
  // Multiplied into `color` when drawn; a control sets it on its target graphic for its state
  // (pressed, disabled).
  Color stateTint{};
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  CW_COMPONENT(Text)
 public:
  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 24;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  enum class Style { Normal, Bold, Italic, BoldItalic };
  Style fontStyle = Style::Normal;
  // Lines that do not fit the rectangle's height are dropped unless this is set.
  bool verticalOverflow = false;
  // One line that keeps its end in view: when wider than the rectangle it is shifted left and cut
  // to the rectangle (a one-line input field's text, scrolling as it is typed).
  bool keepEndInView = false;
  float lineSpacing = 1;
  // The size drawn: fontSize, or the best-fit size the layout pass found.
  int resolvedFontSize = 0;
  Text() { raycastTarget = false; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  CW_COMPONENT(Image)
 public:
  std::string sprite;  // by name; empty draws a plain rectangle of `color`
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool preserveAspect = false;
  bool fillClockwise = true;  // radial fills
  // Draws a sprite that has borders as nine slices (corners kept, edges and centre stretched).
  bool sliced = true;
};

// The colours a control multiplies into its target graphic.
struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{1.18f, 1.18f, 1.18f, 1};  // under the mouse: a lighter shade
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // empty: the object's own graphic
  ColorBlock colors;
  bool transitionTint = true;
  // Set by the UI system while a finger holds the control down, and while the mouse rests on it.
  bool isPressed = false;
  bool isHovered = false;
  bool OnPointerDown(PointerEventData&) override;
  bool OnPointerUp(PointerEventData&) override;
  // The tint for the current state.
  Color StateColor() const;
};

class Button : public Selectable {
  CW_COMPONENT(Button)
 public:
  Event<> onClick;
  // A tap: raises onClick when the button can be pressed. False when it could not.
  bool Click();
  bool OnPointerClick(PointerEventData&) override;
};

class ToggleGroup;

class Toggle : public Selectable {
  CW_COMPONENT(Toggle)
 public:
  bool isOn = false;
  Handle<ToggleGroup> group;
  Event<bool> onValueChanged;
  void SetIsOn(bool on, bool notify = true);
  // Shown while the toggle is on (the check mark).
  Handle<Graphic> graphic;
  bool OnPointerClick(PointerEventData&) override;
  void OnEnable() override;
};

class ToggleGroup : public Component {
  CW_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;
};

class Slider : public Selectable {
  CW_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1, value = 0;
  bool wholeNumbers = false;
  Event<float> onValueChanged;
  void SetValue(float v, bool notify = true);
  // The fill's right edge and the handle follow the value (left to right).
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  float normalizedValue() const;
  bool OnPointerDown(PointerEventData&) override;
  bool OnBeginDrag(PointerEventData& e) override { return OnDrag(e); }
  bool OnDrag(PointerEventData&) override;
  bool OnEndDrag(PointerEventData&) override { return true; }
  // Sets the value from a point on the canvas, along the slider's own rectangle.
  void SetFromPoint(Vec2 canvasPoint);
};

class InputField : public Selectable {
  CW_COMPONENT(InputField)
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };
  std::string text;
  int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
  // One line unless set: the text never wraps and scrolls sideways to keep its end in view.
  bool multiLine = false;
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  // Sets the text as typing would (limit and content type applied), raising onValueChanged.
  void SetText(const std::string& t);
  // Ends editing, raising onEndEdit with the current text.
  void EndEdit();
  // The texts it shows: its content, and a hint while it is empty.
  Handle<Text> textComponent;
  Handle<Text> placeholder;
  // Set by the UI system while the keyboard types into this field.
  bool isFocused = false;
  // Typing: appends (limits applied) or removes the last character.
  void Append(const std::string& utf8);
  void Backspace();
  bool OnPointerClick(PointerEventData&) override;
  void LateUpdate() override;  // keeps the shown texts in step with `text`
};

class Dropdown : public Selectable {
  CW_COMPONENT(Dropdown)
 public:
  struct Option {
    std::string text;
    std::string image;
  };
  std::vector<Option> options;
  int value = 0;
  Event<int> onValueChanged;
  // Selects option `v` (clamped into range), refreshes the caption and raises onValueChanged when
  // the choice changed.
  void SetValue(int v, bool notify = true);
  // The caption shows the chosen option.
  Handle<Text> captionText;
  Handle<Image> captionImage;
  void RefreshShownValue();
  // The list of options, opened by a tap and closed by choosing one or tapping beside it.
  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }
  GameObject* list() const { return list_.get(); }
  float itemHeight = 40;
  int visibleItems = 6;  // more options scroll
  bool OnPointerClick(PointerEventData&) override;
  void Start() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }

 private:
  Handle<GameObject> list_;
  Handle<GameObject> blocker_;
};

// A scrolling list: `content` moves inside `viewport` (which masks it) when dragged or wheeled,
// and stays within it.
class ScrollRect : public Component, public PointerHandler {
  CW_COMPONENT(ScrollRect)
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // empty: the object's own rectangle
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel step
  // A bar, a child of this object anchored along its right edge, that the UI system stretches over
  // the share of the content in view and shows only while the content is taller than the view:
  // the sign that a list scrolls.
  Handle<RectTransform> verticalIndicator;
  // Makes that bar: a thin grey pill along the right edge, 4 units in.
  RectTransform* AddIndicator();
  // 0 at the bottom (left), 1 at the top (right) of the scroll range.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  Event<Vec2> onValueChanged;
  bool OnBeginDrag(PointerEventData&) override { return true; }
  bool OnDrag(PointerEventData&) override;
  bool OnEndDrag(PointerEventData&) override { return true; }
  bool OnScroll(PointerEventData&) override;
  // Moves the content by a canvas offset, kept within range (the layout pass calls it with zero
  // to re-clamp after the content changed size).
  void MoveContent(Vec2 delta);

 private:
  float pendingV_ = -1, pendingH_ = -1;
  friend class UiSystem;
};

// Clips the object's children to its rectangle, for drawing and for raycasts.
class Mask : public Component {
  CW_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
};

// Sizes and flexibility a layout group reads from a child. Negative: not set.
class LayoutElement : public Component {
  CW_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children one after another (vertical: from the top; horizontal: from the left).
// Children's anchors are set to the upper-left corner; a controlled axis also sets their size
// from their preferred sizes (LayoutElement, texts, nested groups, else their current size), and
// force-expand hands out the room left over.
class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  TextAlign childAlignment = TextAlign::UpperLeft;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
};

class VerticalLayoutGroup : public LayoutGroup {
  CW_COMPONENT(VerticalLayoutGroup)
};

class HorizontalLayoutGroup : public LayoutGroup {
  CW_COMPONENT(HorizontalLayoutGroup)
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public Component {
  CW_COMPONENT(GridLayoutGroup)
 public:
  Padding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  TextAlign childAlignment = TextAlign::UpperLeft;
};

// Resizes its own rectangle to what its content prefers (its layout group's or its text's size).
class ContentSizeFitter : public Component {
  CW_COMPONENT(ContentSizeFitter)
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
};

// Pointer events for game code that wants them without being a control (a swipe on a panel).
class EventTrigger : public Component, public PointerHandler {
  CW_COMPONENT(EventTrigger)
 public:
  Event<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;
  bool OnPointerDown(PointerEventData& e) override { return Fire(onPointerDown, e); }
  bool OnPointerUp(PointerEventData& e) override { return Fire(onPointerUp, e); }
  bool OnPointerClick(PointerEventData& e) override { return Fire(onPointerClick, e); }
  bool OnBeginDrag(PointerEventData& e) override { return Fire(onBeginDrag, e); }
  bool OnDrag(PointerEventData& e) override { return Fire(onDrag, e); }
  bool OnEndDrag(PointerEventData& e) override { return Fire(onEndDrag, e); }

 private:
  static bool Fire(Event<const PointerEventData&>& ev, const PointerEventData& e) {
    if (ev.ListenerCount() == 0) return false;
    ev.Invoke(e);
    return true;
  }
};

class CanvasGroup : public Component {
  CW_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class Canvas : public Component {
  CW_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};
  // How the reference resolution meets a screen of another shape. Expand: scaled so all of it stays
  // visible, the canvas growing beyond it along the longer side (stretched backgrounds fill the
  // rest). MatchWidthOrHeight: width and height weighted by matchWidthOrHeight, cropping one side.
  enum class ScreenMatch { Expand, MatchWidthOrHeight };
  ScreenMatch screenMatch = ScreenMatch::Expand;
  float matchWidthOrHeight = 0.5f;
};

// True when `s` can be pressed: it is active, enabled, interactable and no canvas group above it
// forbids interaction.
bool CanInteract(const Selectable& s);

// The product of the alphas of the canvas groups above and on `o`.
float GroupAlpha(const GameObject* o);
// False when a canvas group above or on `o` stops raycasts.
bool BlocksRaycasts(const GameObject* o);

// Adds a rectangle transform (and returns it) to an object that has none.
RectTransform* EnsureRect(GameObject* o);

}  // namespace cw::ui
