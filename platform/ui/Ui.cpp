/*
 * Implements how the controls react to input and to code. Pointer handlers check CanInteract and
 * then go through the same setters that code calls; a setter cleans the value, stores it, and
 * raises the change event if it differs. Sliders, dropdowns and scroll views work from worldRect,
 * so they need rectangles that have already been laid out. A dropdown builds its list from
 * ordinary objects when shown and destroys them when hidden, while a scroll view moves its content
 * within clamped bounds.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace cw::ui {

namespace {
// Counts UTF-8 characters and cuts after `limit` of them.
std::string LimitChars(const std::string& s, int limit) {
  // Zero or less means no limit.
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes don't count, so the cut falls between characters: "héllo" limited to 2
    // keeps three bytes, "hé".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == limit) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

// Drops characters that don't belong instead of refusing the text: as a decimal number, "-1.2.3"
// becomes "-1.23". The result can be empty or a lone "-", so whoever parses it must allow for
// that.
std::string FilterContent(const std::string& s, InputField::ContentType type) {
  using CT = InputField::ContentType;
  if (type == CT::Standard || type == CT::Name) return s;
  std::string out;
  for (char ch : s) {
    bool digit = ch >= '0' && ch <= '9';
    bool ok = false;
    if (type == CT::IntegerNumber) ok = digit || (ch == '-' && out.empty());
    else if (type == CT::DecimalNumber) ok = digit || (ch == '-' && out.empty()) || (ch == '.' && out.find('.') == std::string::npos);
    else if (type == CT::Alphanumeric) ok = digit || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    if (ok) out += ch;
  }
  return out;
}
}  // namespace

bool CanInteract(const Selectable& s) {
  if (!s.isActiveAndEnabled() || !s.interactable) return false;
  // The walk starts at the control's own object, and one group with interactable off at any level
  // is enough to block it.
  for (GameObject* o = s.gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

bool Button::Click() {
  if (!CanInteract(*this)) return false;
  onClick.Invoke();
  return true;
}

void Toggle::SetIsOn(bool on, bool notify) {
  // Setting the current state raises no event and doesn't touch the graphic or the group.
  if (isOn == on) return;
  if (!on && group && !group->allowSwitchOff) {
    // A group keeps one toggle on: switching the lit one off does nothing.
    bool another = false;
    for (auto* t : group->scene().FindObjectsOfType<Toggle>(true))
      if (t != this && t->group == group.get() && t->isOn) another = true;
    if (!another) return;
  }
  // Must be set before the others are switched off: each of those calls runs the check above and
  // is let through because it finds this toggle lit. The others' off events therefore come before
  // this one's on event.
  isOn = on;
  if (on && group) {
    for (auto* t : group->scene().FindObjectsOfType<Toggle>(true))
      if (t != this && t->group == group.get() && t->isOn) t->SetIsOn(false, notify);
  }
  if (graphic) graphic->SetEnabled(isOn);
  if (notify) onValueChanged.Invoke(isOn);
}

void Slider::SetValue(float v, bool notify) {
  // Sorting the bounds allows a reversed slider, where minValue is above maxValue; std::clamp
  // needs them in order.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  // Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, as the cast by itself would just drop
  // the fraction.
  if (wholeNumbers) v = static_cast<float>(static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f)));
  if (v == value) return;
  value = v;
  if (notify) onValueChanged.Invoke(value);
}

void InputField::SetText(const std::string& t) {
  // Filtering comes first, so dropped characters don't use up the limit: "12a34" as an integer
  // limited to 3 gives "123".
  std::string next = LimitChars(FilterContent(t, contentType), characterLimit);
  if (next == text) return;
  text = next;
  onValueChanged.Invoke(text);
}

void InputField::EndEdit() { onEndEdit.Invoke(text); }

void Dropdown::SetValue(int v, bool notify) {
  // An out-of-range index moves to the nearest option; with no options the value is 0.
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  else v = 0;
  const bool changed = v != value;
  value = v;
  // the caption follows the options even when the choice stays (an option renamed in place)
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value);
}

}  // namespace cw::ui

// --- the pieces the UI system drives ---------------------------------------------------------------

namespace cw::ui {

// Rectangles that don't meet give zero size instead of a negative one: x 0 to 10 with 20 to 30
// becomes 20 to 20.
UiRect UiRect::Intersect(const UiRect& o) const {
  UiRect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
  if (r.xMax < r.xMin) r.xMax = r.xMin;
  if (r.yMax < r.yMin) r.yMax = r.yMin;
  return r;
}

// Nested groups multiply, so 0.5 inside 0.5 draws at 0.25; a disabled group has no effect.
float GroupAlpha(const GameObject* o) {
  float a = 1;
  for (; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
  return a;
}

bool BlocksRaycasts(const GameObject* o) {
  for (; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

RectTransform* EnsureRect(GameObject* o) {
  if (auto* r = o->GetComponent<RectTransform>()) return r;
  return o->AddComponent<RectTransform>();
}

bool Selectable::OnPointerDown(PointerEventData&) {
  isPressed = CanInteract(*this);
  return true;
}

// Clears the press without asking CanInteract, so a control disabled while held down doesn't stay
// pressed.
bool Selectable::OnPointerUp(PointerEventData&) {
  isPressed = false;
  return true;
}

// Disabled wins over pressed, and pressed over hovered.
Color Selectable::StateColor() const {
  if (!CanInteract(*this)) return colors.disabled;
  if (isPressed) return colors.pressed;
  return isHovered ? colors.highlighted : colors.normal;
}

bool Button::OnPointerClick(PointerEventData&) {
  Click();
  return true;
}

bool Toggle::OnPointerClick(PointerEventData&) {
  if (CanInteract(*this)) SetIsOn(!isOn);
  return true;
}

// Brings the graphic in line with an isOn that was set directly; SetIsOn with the same value would
// return early and leave it.
void Toggle::OnEnable() {
  if (graphic) graphic->SetEnabled(isOn);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. A reversed range works: 4 between 10 and 0 gives 0.6.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// Maps the point's x along the rectangle to the range: x 150 on a slider from 100 to 300 is 0.25,
// which is 2 in a range of 0 to 8. Points beyond the ends give the end values, so a drag may leave
// the slider.
void Slider::SetFromPoint(Vec2 p) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt || rt->worldRect.width() <= 0) return;
  float n = std::clamp((p.x - rt->worldRect.xMin) / rt->worldRect.width(), 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * n);
}

bool Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (CanInteract(*this)) SetFromPoint(e.position);
  return true;
}

bool Slider::OnDrag(PointerEventData& e) {
  if (CanInteract(*this)) SetFromPoint(e.position);
  return true;
}

// Goes through SetText, so typed characters are filtered and limited together with the text
// already there.
void InputField::Append(const std::string& utf8) { SetText(text + utf8); }

void InputField::Backspace() {
  if (text.empty()) return;
  // Steps back over continuation bytes to remove a whole character, not its last byte.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  SetText(text.substr(0, i));
}

bool InputField::OnPointerClick(PointerEventData&) { return true; }  // the UI system focuses it

// Copies the text over on each call, so a direct write to the field shows as well, though without
// a change event.
void InputField::LateUpdate() {
  if (textComponent) textComponent->text = text;
  if (placeholder && placeholder->enabled() != text.empty()) placeholder->SetEnabled(text.empty());
}

void Dropdown::RefreshShownValue() {
  // An index outside the options gives null, which blanks the caption and hides its image.
  const Option* o = value >= 0 && value < static_cast<int>(options.size()) ? &options[value] : nullptr;
  if (captionText) captionText->text = o ? o->text : "";
  if (captionImage) {
    captionImage->sprite = o ? o->image : "";
    captionImage->SetEnabled(o && !o->image.empty());
  }
}

bool Dropdown::OnPointerClick(PointerEventData&) {
  if (CanInteract(*this)) {
    if (expanded()) Hide();
    else Show();
  }
  return true;
}

void Dropdown::Show() {
  if (expanded() || !isActiveAndEnabled()) return;
  GameObject* root = gameObject();
  // There is no break, so the outermost canvas wins; with no canvas above, the dropdown's own
  // object is the root.
  for (GameObject* o = root; o; o = o->parent())
    if (o->GetComponent<Canvas>()) root = o;
  auto* self = gameObject()->GetComponent<RectTransform>();
  UiRect at = self ? self->worldRect : UiRect{};
  Scene& s = scene();

  // a see-through cover over the canvas: tapping beside the list closes it
  GameObject* blocker = s.CreateObject("Blocker", root);
  EnsureRect(blocker)->Stretch();
  blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
  // The listeners hold a handle instead of this, and test it, because the dropdown may be gone
  // when a click arrives.
  Handle<Dropdown> me(this);
  blocker->AddComponent<Button>()->onClick.AddListener([me] {
    if (me) me->Hide();
  });

  const int n = static_cast<int>(options.size());
  // The 8 is a margin of 4 above and below the rows: 20 options with 5 visible at height 30 give
  // 158.
  const float h = std::min(n, std::max(1, visibleItems)) * itemHeight + 8;
  GameObject* list = s.CreateObject("Dropdown List", root);
  auto* lr = EnsureRect(list);
  lr->anchorMin = lr->anchorMax = {0, 0};
  lr->sizeDelta = {at.width(), h};
  // Opens downwards if the list stays above y = 0, otherwise upwards. The pivot is the edge that
  // touches the control: with yMin 100 and height 158 the list's bottom sits at yMax.
  bool below = at.yMin - h >= 0;
  lr->pivot = {0, below ? 1.0f : 0.0f};
  lr->anchoredPosition = {at.xMin, below ? at.yMin : at.yMax};
  auto* bg = list->AddComponent<Image>();
  bg->sprite = "ui/panel-small";
  bg->color = Rgb(0xFFFFFF);
  auto* scroll = list->AddComponent<ScrollRect>();
  list->AddComponent<Mask>();
  GameObject* content = s.CreateObject("Content", list);
  auto* cr = EnsureRect(content);
  cr->anchorMin = {0, 1};
  cr->anchorMax = {1, 1};
  cr->pivot = {0.5f, 1};
  // Tall enough for all the rows, not just the visible ones; the difference from the list's height
  // is what scrolls.
  cr->sizeDelta = {0, n * itemHeight + 8};
  scroll->content = cr;
  // more options than fit: a bar along the right edge shows that the list scrolls, and how far
  const bool scrolls = n > std::max(1, visibleItems);
  const float barRoom = scrolls ? 12 : 0;
  if (scrolls) scroll->AddIndicator();
  for (int i = 0; i < n; ++i) {
    GameObject* item = s.CreateObject("Item " + std::to_string(i) + ": " + options[i].text, content);
    auto* ir = EnsureRect(item);
    ir->anchorMin = {0, 1};
    ir->anchorMax = {1, 1};
    ir->pivot = {0.5f, 1};
    // With a bar in a list 200 wide, a row is 180 wide and centred 6 left of the middle, so it
    // spans 4 to 184 and clears the bar at 190 to 196.
    ir->sizeDelta = {-8 - barRoom, itemHeight};
    ir->anchoredPosition = {-barRoom / 2, -4 - i * itemHeight};
    auto* img = item->AddComponent<Image>();
    img->sprite = "ui/panel-small";
    img->color = i == value ? Rgb(0xDCE8FB) : Color{1, 1, 1, 0};
    // The index is captured by value, since i changes as the loop goes on. The choice is stored
    // and announced before the list closes.
    item->AddComponent<Button>()->onClick.AddListener([me, i] {
      if (!me) return;
      me->SetValue(i);
      me->Hide();
    });
    float textLeft = 12;
    if (!options[i].image.empty()) {
      GameObject* icon = s.CreateObject("Item Image", item);
      auto* r = EnsureRect(icon);
      r->anchorMin = r->anchorMax = {0, 0.5f};
      r->pivot = {0, 0.5f};
      r->anchoredPosition = {8, 0};
      r->sizeDelta = {itemHeight - 10, itemHeight - 10};
      auto* im = icon->AddComponent<Image>();
      im->sprite = options[i].image;
      im->preserveAspect = true;
      im->raycastTarget = false;
      textLeft = itemHeight + 4;
    }
    GameObject* label = s.CreateObject("Item Label", item);
    auto* r = EnsureRect(label);
    r->Stretch();
    // Leaves textLeft free on the left and 8 on the right; the shift below is half the difference
    // of the two, as the offset moves the middle.
    r->sizeDelta = {-textLeft - 8, 0};
    r->anchoredPosition = {(textLeft - 8) / 2, 0};
    auto* t = label->AddComponent<Text>();
    t->text = options[i].text;
    if (captionText) t->font = captionText->font;  // the face the caption shows (a language's own)
    t->fontSize = 20;
    t->color = Rgb(0x1E2533);
    t->alignment = TextAlign::MiddleLeft;
    t->wrap = false;
  }
  list_ = list;
  blocker_ = blocker;
}

void Dropdown::Hide() {
  // Both handles are reset, so calling this with nothing open does nothing. Switching off before
  // Destroy makes the objects inactive from here on, whenever they are really removed.
  for (Handle<GameObject>* h : {&list_, &blocker_}) {
    if (GameObject* o = h->get()) {
      o->SetActive(false);
      o->runtime().Destroy(o);
    }
    h->reset();
  }
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* view = viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
  if (!content || !view) return 1;
  float range = content->worldRect.height() - view->worldRect.height();
  // Content that doesn't overflow counts as being at the top, and the division below is avoided.
  if (range <= 0) return 1;
  // 1 is the top and 0 the bottom: with content 300 high in a view of 100, a top edge 50 above the
  // view's gives 1 - 50 / 200 = 0.75.
  return std::clamp(1 - (content->worldRect.yMax - view->worldRect.yMax) / range, 0.0f, 1.0f);
}

// Just records the request; the content doesn't move in this call, so the getter still reports the
// old position right after it.
void ScrollRect::SetVerticalNormalizedPosition(float v) { pendingV_ = std::clamp(v, 0.0f, 1.0f); }

// Creates a new bar on each call and points verticalIndicator at it, so call it once per view. The
// bar takes no pointer hits.
RectTransform* ScrollRect::AddIndicator() {
  GameObject* bar = gameObject()->scene()->CreateObject("Scrollbar", gameObject());
  auto* br = EnsureRect(bar);
  br->anchorMin = {1, 0};
  br->anchorMax = {1, 1};
  br->pivot = {1, 0.5f};
  br->sizeDelta = {6, -8};
  br->anchoredPosition = {-4, 0};
  auto* bi = bar->AddComponent<Image>();
  bi->sprite = "ui/panel-small";
  bi->color = Rgb(0x6B768A, 0.8f);
  bi->raycastTarget = false;
  // Not one of the content's rows: the layout of the object leaves it where it is.
  bar->AddComponent<LayoutElement>()->ignoreLayout = true;
  verticalIndicator = br;
  return br;
}

// Counts from the left, 0 at the left edge, and gives 0 when nothing overflows.
float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* view = viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
  if (!content || !view) return 0;
  float range = content->worldRect.width() - view->worldRect.width();
  if (range <= 0) return 0;
  return std::clamp((view->worldRect.xMin - content->worldRect.xMin) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { pendingH_ = std::clamp(v, 0.0f, 1.0f); }

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* view = viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
  if (!content || !view) return;
  const UiRect c = content->worldRect, v = view->worldRect;
  // keeps the content covering the view; content smaller than the view sits at its top (left)
  auto clampAxis = [](float d, float cMin, float cMax, float vMin, float vMax, bool alignMax) {
    // This case has to come first: for smaller content the bounds below would be the wrong way
    // round for std::clamp.
    if (cMax - cMin <= vMax - vMin) return alignMax ? vMax - cMax : vMin - cMin;
    // With content from 0 to 300 and a view from 200 to 300, the move is held between 0 and 200,
    // so the content can rise but not drop below the view's top.
    return std::clamp(d, vMax - cMax, vMin - cMin);
  };
  Vec2 d{horizontal ? clampAxis(delta.x, c.xMin, c.xMax, v.xMin, v.xMax, false) : 0,
         vertical ? clampAxis(delta.y, c.yMin, c.yMax, v.yMin, v.yMax, true) : 0};
  // A drag against the end of the range stops here, so listeners hear of real moves only.
  if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) return;
  content->anchoredPosition.x += d.x;
  content->anchoredPosition.y += d.y;
  // Moved by hand along with anchoredPosition, so the positions sent below, and a further move
  // before the next layout, start from the new place.
  content->worldRect = {c.xMin + d.x, c.yMin + d.y, c.xMax + d.x, c.yMax + d.y};
  onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

bool ScrollRect::OnDrag(PointerEventData& e) {
  MoveContent(e.delta);
  return true;
}

bool ScrollRect::OnScroll(PointerEventData& e) {
  Vec2 d{-e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity};
  // Lets a plain wheel drive a view that scrolls sideways only: wheel y -1 at sensitivity 20 gives
  // d.x -20, moving the content left.
  if (!vertical && horizontal && d.x == 0) d.x = -d.y;
  MoveContent(d);
  return true;
}

}  // namespace cw::ui
