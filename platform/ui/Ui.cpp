#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace cw::ui {

namespace {
// Counts UTF-8 characters and cuts after `limit` of them.
std::string LimitChars(const std::string& s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == limit) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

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
  if (isOn == on) return;
  if (!on && group && !group->allowSwitchOff) {
    // A group keeps one toggle on: switching the lit one off does nothing.
    bool another = false;
    for (auto* t : group->scene().FindObjectsOfType<Toggle>(true))
      if (t != this && t->group == group.get() && t->isOn) another = true;
    if (!another) return;
  }
  isOn = on;
  if (on && group) {
    for (auto* t : group->scene().FindObjectsOfType<Toggle>(true))
      if (t != this && t->group == group.get() && t->isOn) t->SetIsOn(false, notify);
  }
  if (notify) onValueChanged.Invoke(isOn);
}

void Slider::SetValue(float v, bool notify) {
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = static_cast<float>(static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f)));
  if (v == value) return;
  value = v;
  if (notify) onValueChanged.Invoke(value);
}

void InputField::SetText(const std::string& t) {
  std::string next = LimitChars(FilterContent(t, contentType), characterLimit);
  if (next == text) return;
  text = next;
  onValueChanged.Invoke(text);
}

void InputField::EndEdit() { onEndEdit.Invoke(text); }

void Dropdown::SetValue(int v, bool notify) {
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  else v = 0;
  if (v == value) return;
  value = v;
  if (notify) onValueChanged.Invoke(value);
}

}  // namespace cw::ui
