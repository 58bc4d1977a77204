#pragma once
// The retained UI model: components on scene objects that game code drives by setting properties
// ("the panel is shown", "the text shows ...", "the image's fill amount ..."). No SDL in here; the
// window backend draws this tree.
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
  float rotation = 0;  // degrees, counter-clockwise
};

class Graphic : public Component {
 public:
  Color color{};
  bool raycastTarget = true;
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
};

class Selectable : public Component {
 public:
  bool interactable = true;
};

class Button : public Selectable {
  CW_COMPONENT(Button)
 public:
  Event<> onClick;
  // A tap: raises onClick when the button can be pressed. False when it could not.
  bool Click();
};

class ToggleGroup;

class Toggle : public Selectable {
  CW_COMPONENT(Toggle)
 public:
  bool isOn = false;
  Handle<ToggleGroup> group;
  Event<bool> onValueChanged;
  void SetIsOn(bool on, bool notify = true);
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
};

class InputField : public Selectable {
  CW_COMPONENT(InputField)
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };
  std::string text;
  int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
  ContentType contentType = ContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  // Sets the text as typing would (limit and content type applied), raising onValueChanged.
  void SetText(const std::string& t);
  // Ends editing, raising onEndEdit with the current text.
  void EndEdit();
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
  // Selects option `v` (clamped into range) and raises onValueChanged when it changed.
  void SetValue(int v, bool notify = true);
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
  float matchWidthOrHeight = 0.5f;
};

// True when `s` can be pressed: it is active, enabled, interactable and no canvas group above it
// forbids interaction.
bool CanInteract(const Selectable& s);

}  // namespace cw::ui
