/*
 * Connects control events to operations called by name. Each Bind function checks the operation
 * through CheckedArity while wiring, then adds a listener that holds a handle to the target, the
 * name and what it needs to build the arguments as text. When the event fires, the listener goes
 * through SafeCall, which finds the target again and calls the registry. BindValue and BindChange
 * share OnChange, which picks the event by the kind of control.
 */
#include "platform/ui/Bind.h"

#include "platform/core/Log.h"

namespace cw::ui {

namespace {

// Calls through a handle, so a control outliving its target does nothing; failures are logged.
void SafeCall(const Handle<Component>& h, const std::string& op, const std::vector<std::string>& args) {
  // Resolved at each call and not kept, since the target may be destroyed between two events.
  Component* c = h.get();
  if (!c) return;
  try {
    OpRegistry::Global().Call(*c, op, args);
  } catch (const std::exception& e) {
    Log::Error(std::string("Control call failed: ") + e.what());
  }
}

std::string ObjectName(const GameObject* o) { return o ? o->name : std::string("(no object)"); }

}  // namespace

// The order of `accepted` is the preference: with {1, 0} and both forms registered, the
// one-argument form is chosen.
int CheckedArity(const GameObject* object, const Component* target, const std::string& op, std::vector<int> accepted) {
  if (!target) throw OpError("cannot wire " + ObjectName(object) + " to " + op + ": no target component");
  for (int arity : accepted)
    for (auto* info : OpRegistry::Global().ForType(target->TypeName()))
      if (info->name == op && info->arity == arity) return arity;
  // Lists what was tried for the message: {1, 0} reads "1 or 0 argument(s)".
  std::string counts;
  for (int a : accepted) counts += (counts.empty() ? "" : " or ") + std::to_string(a);
  throw OpError("cannot wire " + ObjectName(object) + " to " + target->TypeName() + "." + op + " with " + counts +
                " argument(s)");
}

void BindClick(Button* button, Component* target, const std::string& op, std::vector<OpArg> args) {
  std::vector<std::string> texts;
  for (auto& a : args) texts.push_back(a.text);
  // The number of fixed arguments is the one arity accepted, so an operation registered only with
  // another count throws here.
  CheckedArity(button ? button->gameObject() : nullptr, target, op, {static_cast<int>(texts.size())});
  Handle<Component> h(target);
  // Captures copies, because the listener runs long after this function's locals and parameters
  // are gone.
  button->onClick.AddListener([h, op, texts] { SafeCall(h, op, texts); });
}

void BindToggle(Toggle* toggle, Component* target, const std::string& op) {
  if (!toggle) throw OpError("cannot wire " + op + ": no toggle");
  // Zero comes first here, so an operation registered in both forms is called without the state.
  const int arity = CheckedArity(toggle->gameObject(), target, op, {0, 1});
  Handle<Component> h(target);
  toggle->onValueChanged.AddListener([h, op, arity](bool on) {
    SafeCall(h, op, arity ? std::vector<std::string>{on ? "true" : "false"} : std::vector<std::string>{});
  });
}

namespace {
// Calls `op` on every change of the slider, drop-down or field on `control` with what `pass`
// makes of the new value (as text).
template <class Pass>
void OnChange(GameObject* control, const Handle<Component>& h, const std::string& op, Pass pass) {
  // The first kind found wins, in the order slider, drop-down, field; just that one gets a
  // listener. Each value becomes text before `pass` sees it, so one `pass` serves all three.
  if (auto* s = control->GetComponent<Slider>())
    s->onValueChanged.AddListener([h, op, pass](float v) { SafeCall(h, op, pass(OpArg(v).text)); });
  else if (auto* d = control->GetComponent<Dropdown>())
    d->onValueChanged.AddListener([h, op, pass](int v) { SafeCall(h, op, pass(std::to_string(v))); });
  else if (auto* f = control->GetComponent<InputField>())
    f->onValueChanged.AddListener([h, op, pass](const std::string& v) { SafeCall(h, op, pass(v)); });
  else
    throw OpError("cannot wire " + control->name + " to " + op + ": it has no slider, drop-down or field");
}
}  // namespace

void BindValue(GameObject* control, Component* target, const std::string& op) {
  if (!control) throw OpError("cannot wire " + op + ": no control");
  const int arity = CheckedArity(control, target, op, {1, 0});
  // The arity is settled once at wiring. With arity 1, choosing index 2 of a drop-down calls `op`
  // with "2"; with arity 0 the value is dropped.
  OnChange(control, Handle<Component>(target), op,
           [arity](std::string v) { return arity ? std::vector<std::string>{std::move(v)} : std::vector<std::string>{}; });
}

void BindChange(GameObject* control, Component* target, const std::string& op, std::vector<OpArg> args) {
  if (!control) throw OpError("cannot wire " + op + ": no control");
  std::vector<std::string> texts;
  for (auto& a : args) texts.push_back(a.text);
  CheckedArity(control, target, op, {static_cast<int>(texts.size())});
  // Ignores the new value: the texts fixed at wiring are sent on every change.
  OnChange(control, Handle<Component>(target), op, [texts](const std::string&) { return texts; });
}

void BindEndEdit(InputField* field, Component* target, const std::string& op) {
  if (!field) throw OpError("cannot wire " + op + ": no input field");
  // One argument is preferred here, so an operation with both forms receives the field's text.
  const int arity = CheckedArity(field->gameObject(), target, op, {1, 0});
  Handle<Component> h(target);
  field->onEndEdit.AddListener([h, op, arity](const std::string& v) {
    SafeCall(h, op, arity ? std::vector<std::string>{v} : std::vector<std::string>{});
  });
}

}  // namespace cw::ui
