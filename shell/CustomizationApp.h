#pragma once
// The customisation app (its start screen, the miniature desktop it previews on, the picture and
// colour controls of its ten sections) and the desktop parts that the design paints.
#include "platform/core/Scene.h"
#include "shell/CustomizationScript.h"

class AppsController;

namespace shell {
// Fills the app's window (`window`: its body) and wires the parts of `desktop` the design paints.
void BuildCustomizationApp(cw::GameObject* window, cw::GameObject* desktop, CustomizationScript& c, AppsController& apps);
}  // namespace shell
