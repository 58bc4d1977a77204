#pragma once
// The operating-system designer's window: the parameter list with its totals, the price and name
// panel, the notice while a system is in development, and the cover while the office is closed.
#include "platform/ui/Kit.h"

class OS;

// `body` is the app window's body; its parent is the app's panel.
void BuildOSApp(cw::ui::Kit& k, cw::GameObject* body, OS& os);
