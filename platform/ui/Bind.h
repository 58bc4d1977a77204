#pragma once
// Wires a control to a registered operation of a component, the way a scene file would: the
// control calls `Type.Operation(args...)` through the registry, so a tap, a test and the headless
// driver's `call` take the same path.
//
// Every binding is checked when it is wired: an operation that is not registered with the number
// of arguments the binding passes throws OpError naming the control's object, so a mistyped name
// fails while the scene is built, never at a tap. A call that fails later is logged, not thrown
// into the window's event loop.
#include <string>
#include <vector>

#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"

namespace cw::ui {

// A tap calls `op` with `args`.
void BindClick(Button* button, Component* target, const std::string& op, std::vector<OpArg> args = {});
// A change of the toggle calls `op`: with the new state when it takes one argument, else with none.
void BindToggle(Toggle* toggle, Component* target, const std::string& op);
// A change of the control's value calls `op` with the value (a slider's number, a drop-down's
// index, a field's text) when it takes one argument, else with none. The control is the Slider,
// Dropdown or InputField on `control`.
void BindValue(GameObject* control, Component* target, const std::string& op);
// A change of the control's value calls `op` with `args`, whatever the value.
void BindChange(GameObject* control, Component* target, const std::string& op, std::vector<OpArg> args);
// The end of an edit calls `op`: with the field's text when it takes one argument, else with none.
void BindEndEdit(InputField* field, Component* target, const std::string& op);

// The arity `op` is registered with on `target` among `accepted` (the first that is), or throws
// OpError naming `object`.
int CheckedArity(const GameObject* object, const Component* target, const std::string& op, std::vector<int> accepted);

}  // namespace cw::ui
