// The factory app (app 8): two tabs, the level the company has and the one it can buy, with the
// factory's price, rent and batch limit; the upgrade button on the second tab.
#include "platform/ui/Build.h"
#include "simulation/FacilityApps.h"
#include "simulation/Factories.h"

namespace cw {

using namespace ui;

void BuildFactoriesApp(Kit& k, Factories& factories, GameObject* body) {
  Node card = Node(body).Child("FactoryCard").At({0.5f, 0.5f}, 0, 0, 860, 520).Image("ui/panel", palette::Panel);
  Node tabs = card.Row("FactoryTabs", 60, 16).At({0.5f, 1}, 0, -24, 640, 60).Pivot({0.5f, 1});
  const char* tabKeys[2] = {"current_level", "next_level"};
  for (int id = 0; id < 2; ++id) {
    Node tab = tabs.Child(id == 0 ? "CurrentLevelTab" : "NextLevelTab").Size(300, 60).Image("ui/panel-small", palette::PanelAlt)
                   .Calls(&factories, "SelectFactoryLevel", {id});
    tab.Key("LevelTabText" + std::to_string(id), tabKeys[id], TextStyle{24, palette::TitleBar}.Bold().Shrink(14)).Inset(10, 10, 4, 4).Passive();
    // The highlight covers the tab with a light label of its own.
    Node on = tab.Child("LevelButtonHighliter" + std::to_string(id)).Stretch().Image("ui/panel-small", palette::Accent).Passive();
    factories.LevelButtonHighliters[static_cast<size_t>(id)] = on.object;
    on.Key("LevelTabOnText" + std::to_string(id), tabKeys[id], TextStyle{24, palette::TextLight}.Bold().Shrink(14)).Inset(10, 10, 4, 4).Passive();
  }
  Node info = card.Child("FactoryInfo").Inset(40, 40, 100, 150).Image("ui/panel", palette::PanelAlt);
  info.Child("FactoryEmblem").At({0, 0.5f}, 40, 0, 190, 190).Pivot({0, 0.5f}).Image("Apps/factories").Passive();
  Node lines = info.Column("FactoryLines", 4, {270, 24, 12, 12});
  factories.LevelText = lines.Literal("LevelText", "", TextStyle{32, palette::TitleBar, TextAlign::MiddleLeft}.Bold().Shrink(18)).Height(56).Get<Text>();
  const TextStyle line = TextStyle{24, palette::Text, TextAlign::MiddleLeft}.Shrink(13);
  factories.PriceText = lines.Literal("PriceText", "", line).Height(52).Get<Text>();
  factories.RentText = lines.Literal("RentText", "", line).Height(52).Get<Text>();
  factories.MaxPriceText = lines.Literal("MaxPriceText", "", line).Height(52).Get<Text>();
  // What the level is for: the copies dialog measures each batch against it.
  card.Key("FactoryExplained", "factory_explained", TextStyle{19, palette::TextMuted}.Shrink(12)).At({0.5f, 0}, 0, 92, 780, 52).Pivot({0.5f, 0});
  Node buttons = card.Row("FactoryButtons", 60).At({0.5f, 0}, 0, 26, 700, 60).Pivot({0.5f, 0});
  factories.UpgradeButton = k.Button(buttons, "UpgradeFactoryButton", "upgrade", Tone::Good, {300, 58}).Calls(&factories, "UpgradeFactory").object;
}

}  // namespace cw
