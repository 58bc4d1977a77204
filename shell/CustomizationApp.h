#pragma once
// The customisation app (its start screen, the miniature desktop it previews on, the picture and
// colour controls of its ten sections) and the desktop parts that the design paints.
#include "platform/ui/Kit.h"
#include "shell/CustomizationScript.h"

class AppsController;

namespace shell {
// Fills the app's window (`window`: its body).
void BuildCustomizationApp(const cw::ui::Kit& k, cw::GameObject* window, CustomizationScript& c, AppsController& apps);
// The desktop parts the design paints, found by the names the desktop's builders give them: the
// picture behind the apps, the two bars' wallpaper, the taskbar's buttons, icons and stroke, the
// clock and the apps' names. Runs once the whole scene is built.
void WireDesktopDesign(cw::GameObject* desktop, CustomizationScript& c);
}  // namespace shell
