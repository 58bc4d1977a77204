/*
 * Builds the common window of an app, a panel with a title bar above an empty body, and registers
 * it with AppsController. AppFrame fills such a body with the app's icon and name. AppFrames does
 * this for the ids still without a panel, so it must run after the real builders.
 */
#include "shell/AppWindow.h"

namespace shell {

using namespace cw::ui;

namespace {
constexpr float kTitleBar = 60;
std::string TitleKey(int id) { return "app." + std::string(apps::kKeys[static_cast<size_t>(id)]); }
}  // namespace

// The id must be 0 to 19, because it indexes the name tables before AddApp checks it.
cw::GameObject* AppWindow(Kit& k, AppsController& apps, int id, std::function<void()> openHook) {
  const auto i = static_cast<size_t>(id);
  Node panel(k.scene.CreateObject(apps::kPanels[i], k.canvas, false));
  panel.Inset(0, 0, kTopBarHeight, 0).Image("", palette::Panel);

  Node bar = panel.Child("TitleBar").Top(kTitleBar).Image("", palette::TitleBar);
  bar.Child("Icon").At({0, 0.5f}, 16, 0, 44, 44).Image(apps::Icon(id));
  k.Label(bar, "Title", TitleKey(id), TextStyle{26, palette::TextLight, TextAlign::MiddleLeft}.Bold()).Inset(72, 88, 0, 0);
  // CloseApp takes an object, so the button passes the name the panel was created with; the two
  // must stay the same.
  k.IconButton(bar, "CloseButton", "Icons/close", palette::Bad, 44)
      .Calls(&apps, "CloseApp", {std::string(apps::kPanels[i])})
      .At({1, 0.5f}, -10, 0, 44, 44);

  Node body = panel.Child("Body").Inset(0, 0, kTitleBar, 0);
  apps.AddApp(id, panel, std::move(openHook));
  return body;
}

void AppFrame(Kit& k, AppsController& apps, int id, std::function<void()> openHook) {
  Node body(AppWindow(k, apps, id, std::move(openHook)));
  body.Child("FrameEmblem").At({0.5f, 0.5f}, 0, 40, 180, 180).Image(apps::Icon(id)).Passive();
  k.Label(body, "FrameTitle", TitleKey(id), TextStyle{34, palette::Text}.Bold()).At({0.5f, 0.5f}, 0, -90, 900, 60);
}

void AppFrames(Kit& k, AppsController& apps) {
  for (int id = 0; id < apps::kCount; ++id)
    if (!apps.AppPanels[static_cast<size_t>(id)]) AppFrame(k, apps, id);
}

}  // namespace shell
