#pragma once
// Wires a control to a registered operation of a component, the way a scene file would: the
// button calls `Type.Operation(args...)` through the registry, so a click, a test and the headless
// driver's `call` take the same path.
#include <string>
#include <vector>

#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"

namespace cw::ui {

// Throws OpError at wiring time when the operation is not registered with that many arguments.
void BindClick(Button* button, Component* target, const std::string& op, std::vector<OpArg> args = {});

}  // namespace cw::ui
