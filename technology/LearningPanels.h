#pragma once
// The research app's window (app 2).
#include "platform/core/Object.h"

namespace cw::ui {
class Kit;
}
class Learning;

namespace technology {
// Fills the app window's body with the tabs, the rows and the transfer, and wires them to `l`.
void BuildResearchApp(cw::ui::Kit& k, cw::GameObject* window, Learning& l);
}  // namespace technology
