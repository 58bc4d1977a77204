#pragma once
// The info app's window: the questions with their search and answer, the apps with their
// descriptions, and the feedback form.
#include "platform/ui/Kit.h"
#include "shell/InfoApp.h"

namespace shell {
// Fills the info app's window body (from AppWindow) for `info`, the manager's component.
void BuildInfoApp(cw::ui::Kit& k, cw::GameObject* window, InfoApp& info);
}  // namespace shell
