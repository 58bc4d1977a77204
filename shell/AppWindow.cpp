#include "shell/AppWindow.h"

#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "shell/PanelParts.h"

namespace shell {

using namespace cw::ui;

cw::GameObject* AppWindow(cw::Scene& s, cw::GameObject* canvas, AppsController* apps, int id, std::function<void()> openHook) {
  const auto i = static_cast<size_t>(id);
  Node panel(s.CreateObject(apps::kPanels[i], canvas, false));
  panel.Stretch().Image("", palette::Panel);
  panel.rect->sizeDelta = {0, -kTopBarHeight};
  panel.rect->anchoredPosition = {0, -kTopBarHeight / 2};

  Node bar = panel.Child("TitleBar").Top(60).Image("", palette::TitleBar);
  bar.Child("Icon").At({0, 0.5f}, 16, 0, 44, 44).Image(apps::Icon(id));
  Node title = bar.Child("Title").Anchors({0, 0}, {1, 1}).Pivot({0, 0.5f});
  title.rect->sizeDelta = {-160, 0};
  title.rect->anchoredPosition = {72, 0};
  Keyed(title, "app." + std::string(apps::kKeys[i]), 26, palette::TextLight, TextAlign::MiddleLeft).Bold();

  Node close = bar.Child("CloseButton").At({1, 0.5f}, -10, 0, 44, 44).Image("ui/circle", palette::Bad).Button();
  Decor(close.Child("Cross").Stretch(10).Image("Icons/close", palette::TextLight));
  BindClick(close.Get<Button>(), apps, "CloseApp", {std::string(apps::kPanels[i])});

  Node body = panel.Child("Body");
  body.Stretch();
  body.rect->sizeDelta = {0, -60};
  body.rect->anchoredPosition = {0, -30};
  apps->AddApp(id, panel, std::move(openHook));
  return body;
}

void AppFrame(cw::Scene& s, cw::GameObject* canvas, AppsController* apps, int id, std::function<void()> openHook) {
  Node body(AppWindow(s, canvas, apps, id, std::move(openHook)));
  Decor(body.Child("FrameEmblem").At({0.5f, 0.5f}, 0, 40, 180, 180).Image(apps::Icon(id)));
  Keyed(body.Child("FrameTitle").At({0.5f, 0.5f}, 0, -90, 900, 60), "app." + std::string(apps::kKeys[static_cast<size_t>(id)]), 34,
        palette::Text)
      .Bold();
}

void AppFrames(cw::Scene& s, cw::GameObject* canvas, AppsController* apps) {
  for (int id = 0; id < apps::kCount; ++id)
    if (!apps->AppPanels[static_cast<size_t>(id)]) AppFrame(s, canvas, apps, id);
}

}  // namespace shell
