#pragma once
// An app's window on the desktop: the panel named after the app's panel field, with a title bar
// (the app's icon and name) and a close control, registered with the shell under the app's id.
//
//   GameObject* body = AppWindow(k, apps, 4, [news] { news->OpenNews(); });
//   BuildNewsApp(k, body, news);  // the app's own builder fills the body
#include <functional>

#include "platform/ui/Kit.h"
#include "shell/AppsController.h"

namespace shell {
// The height of the game scene's top bar; app windows and the desktop lie below it.
constexpr float kTopBarHeight = 56;
// Returns the window's body, the area below its title bar.
cw::GameObject* AppWindow(cw::ui::Kit& k, AppsController& apps, int id, std::function<void()> openHook = {});
// A window that shows only the app's icon and title, for an app whose panel comes later.
void AppFrame(cw::ui::Kit& k, AppsController& apps, int id, std::function<void()> openHook = {});
// A frame for each app that no builder has registered yet.
void AppFrames(cw::ui::Kit& k, AppsController& apps);
}  // namespace shell
