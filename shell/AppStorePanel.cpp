#include "shell/AppStorePanel.h"

#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "shell/AppsController.h"
#include "shell/PanelParts.h"

namespace shell {

using namespace cw::ui;

void BuildAppStore(cw::Scene& s, cw::GameObject* body, AppsController* apps) {
  (void)s;
  Node view = Node(body).Child("AppsView");
  view.Stretch(16).Masked();
  auto* scroll = view.Add<ScrollRect>();
  Node list = view.Child("AppsParent").Top(0).Vertical(10).FitHeight();
  scroll->content = list.rect;
  scroll->AddIndicator();  // a long list shows that it scrolls
  for (int id = 0; id < apps::kCount; ++id) {
    Node row = list.Child("AppItem" + std::to_string(id)).Size(0, 96).Image("ui/panel-small", palette::PanelAlt);
    auto* item = row.object->AddComponent<AppItem>();
    item->appsController = apps;
    item->id = id;
    item->store = apps->store;
    Node icon = row.Child("Icon").At({0, 0.5f}, 14, 0, 72, 72).Pivot({0, 0.5f}).Image(apps::Icon(id));
    icon.Get<Image>()->raycastTarget = false;
    Node title = row.Child("TitleText").Anchors({0, 0.5f}, {1, 1}).Pivot({0, 1});
    title.rect->sizeDelta = {-330, -6};
    title.rect->anchoredPosition = {100, -6};
    title.Label("", 22, palette::Text, TextAlign::MiddleLeft).Bold().BestFit(12, 22);
    Node text = row.Child("DescriptionText").Anchors({0, 0}, {1, 0.5f}).Pivot({0, 0});
    text.rect->sizeDelta = {-330, -4};
    text.rect->anchoredPosition = {100, 6};
    text.Label("", 16, palette::TextMuted, TextAlign::UpperLeft).BestFit(10, 16);

    auto button = [&](const std::string& name, const char* key, Color color, const char* op) {
      Node b = row.Child(name + std::to_string(id)).At({1, 0.5f}, -16, 0, 190, 52).Pivot({1, 0.5f}).Image("ui/panel-small", color).Button();
      Keyed(b.Child("Label").Stretch(6), key, 19, palette::TextLight).Bold();
      BindClick(b.Get<Button>(), item, op);
      return b;
    };
    item->DownloadButton = button("DownloadButtons", "app_install", palette::Accent, "Download").object;
    item->DeleteButton = button("RemoveButtons", "app_delete", palette::Bad, "Delete").object;
    Node bar = row.Child("MainProgressBars" + std::to_string(id)).At({1, 0.5f}, -16, 0, 190, 16).Pivot({1, 0.5f});
    bar.Image("", palette::Good).Fill(FillMethod::Horizontal, 0);
    item->ProgressBar = bar.Get<Image>();
    bar.object->SetActive(false);
    item->TitleText = title.Get<Text>();
    item->DescriptionText = text.Get<Text>();
    item->Icon = icon.Get<Image>();
    apps->appItems[static_cast<size_t>(id)] = item;
  }
}

}  // namespace shell
