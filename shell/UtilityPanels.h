#pragma once
// The utility apps' windows: the developer console (app 3), the sandbox (app 14) and the info app
// (app 17), and the frames-per-second counter over the game scene.
#include "platform/ui/Kit.h"
#include "shell/AppsController.h"

class DevellopingUtile;
class Sandbox;
class ShowFPS;

namespace shell {
// Each fills its app's window body (from AppWindow) and puts its component there.
DevellopingUtile& BuildConsoleApp(cw::ui::Kit& k, cw::GameObject* window, AppsController& apps);
Sandbox& BuildSandboxApp(cw::ui::Kit& k, cw::GameObject* window, AppsController& apps);
// The counter in a corner of the scene's canvas; with buttons and toggle only where a panel
// builds them (the start scene's settings).
ShowFPS& BuildFpsCounter(cw::ui::Kit& k);
// The frame-rate buttons (30, 60, 120) and the counter's toggle for `fps`, at the foot of `parent`.
void BuildFpsChoice(cw::ui::Kit& k, cw::GameObject* parent, ShowFPS& fps);
}  // namespace shell
