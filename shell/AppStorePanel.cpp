/*
 * Builds a scrolling list with one row per app id. Each row's AppItem receives the buttons' calls
 * by op name and passes them to AppsController, which finds the row again through appItems to show
 * progress. Titles and descriptions start empty until AppItem::Refresh fills them.
 */
#include "shell/AppStorePanel.h"

#include "shell/AppsController.h"

namespace shell {

using namespace cw::ui;

void BuildAppStore(Kit& k, cw::GameObject* body, AppsController& apps) {
  constexpr float kRow = 96;
  constexpr Vec2 kAction{190, 52};
  Node view = Node(body).Child("AppsView").Stretch(16).Masked();
  auto* scroll = view.Add<ScrollRect>();
  Node list = view.Child("AppsParent").Top(0).Vertical(10).FitHeight();
  scroll->content = list.rect;
  scroll->AddIndicator();  // a long list shows that it scrolls
  for (int id = 0; id < apps::kCount; ++id) {
    const std::string n = std::to_string(id);
    Node row = list.Child("AppItem" + n).Size(0, kRow).Image("ui/panel-small", palette::PanelAlt);
    auto* item = row.object->AddComponent<AppItem>();
    item->appsController = &apps;
    item->id = id;
    // The item takes the controller's store as it is now, so the store must be set before this
    // runs; a row without one shows its app as not installed.
    item->store = apps.store;
    Node icon = row.Child("Icon").At({0, 0.5f}, 14, 0, 72, 72).Image(apps::Icon(id)).Passive();
    // The name over the description, between the icon and the action on the right.
    constexpr float kLeft = 100, kRight = 230;
    // The right inset of 230 covers the 190-wide action and its 16 margin and leaves 24 free
    // beside the text.
    Node title = row.Literal("TitleText", "", TextStyle{22, palette::Text, TextAlign::MiddleLeft}.Bold().Shrink(12)).Inset(kLeft, kRight, 6, kRow / 2);
    Node text = row.Literal("DescriptionText", "", TextStyle{16, palette::TextMuted, TextAlign::UpperLeft}.Shrink(10)).Inset(kLeft, kRight, kRow / 2 - 2, 6);

    auto action = [&](const std::string& name, const char* key, Tone tone, const char* op) {
      return k.Button(row, name + n, key, tone, kAction).Calls(item, op).At({1, 0.5f}, -16, 0, kAction.x, kAction.y).object;
    };
    item->DownloadButton = action("DownloadButtons", "app_install", Tone::Accent, "Download");
    item->DeleteButton = action("RemoveButtons", "app_delete", Tone::Bad, "Delete");
    Node bar = row.Child("MainProgressBars" + n).At({1, 0.5f}, -16, 0, kAction.x, 16).Image("", palette::Good).Fill(FillMethod::Horizontal, 0);
    item->ProgressBar = bar.Get<Image>();
    // The bar lies where the buttons are, so it stays off until DownloadingAnimation hides the
    // button and shows it.
    bar.Active(false);
    item->TitleText = title.Get<Text>();
    item->DescriptionText = text.Get<Text>();
    item->Icon = icon.Get<Image>();
    apps.appItems[static_cast<size_t>(id)] = item;
  }
}

}  // namespace shell
