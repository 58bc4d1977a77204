#pragma once
// The app store (app 0): one row per app, with its icon, name, description and the install or
// delete button and the installation's progress bar.
#include "platform/core/Scene.h"

class AppsController;

namespace shell {
void BuildAppStore(cw::Scene& s, cw::GameObject* body, AppsController* apps);
}  // namespace shell
