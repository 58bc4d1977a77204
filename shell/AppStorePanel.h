#pragma once
// The app store (app 0): one row per app, with its icon, name, description and the install or
// delete button and the installation's progress bar.
#include "platform/ui/Kit.h"

class AppsController;

namespace shell {
void BuildAppStore(cw::ui::Kit& k, cw::GameObject* body, AppsController& apps);
}  // namespace shell
