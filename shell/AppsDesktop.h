#pragma once
// The desktop (`pcMenuPanel`) with its 28 app slots, the taskbar with the fast-access bar and the
// clock, the gem button, and the office view (`Object3D`) behind it.
#include "platform/core/Scene.h"

class AppsController;

namespace shell {
// Returns the desktop, on which the widgets and the assistant are placed.
cw::GameObject* BuildAppsDesktop(cw::Scene& s, cw::GameObject* canvas, AppsController* apps);
}  // namespace shell
