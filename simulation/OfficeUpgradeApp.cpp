// The office-upgrade app (app 6): one office at a time, its level now and after the upgrade.
#include "platform/ui/Build.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"

namespace cw {

using namespace ui;

// Lays out the card from top to bottom: the head with its arrows, the money, two columns to
// compare, and the upgrade button. Only the frame is made here; the changing texts and covers are
// stored in the controller.
void BuildOfficeUpgradeApp(Kit& k, OfficesController& offices, GameObject* body) {
  Node card = Node(body).Child("OfficeUpgradeCard").At({0.5f, 0.5f}, 0, 0, 820, 540).Image("ui/panel", palette::Panel);
  Node head = card.Row("UpgradeHead", 56, 14).At({0.5f, 1}, 0, -24, 700, 56).Pivot({0.5f, 1});
  // Both arrows call the same method, and the flag gives the direction: false for the previous
  // office, true for the next.
  const auto arrow = [&](const std::string& name, const char* icon, bool up) {
    Node b = head.Child(name).Size(48, 48).Image("ui/panel-small", palette::TitleBar).Calls(&offices, "SwitchUpgradeOffice", {up});
    b.Child("Icon").At({0.5f, 0.5f}, 0, 0, 28, 28).Image(icon, palette::TextLight).Passive();
  };
  arrow("PreviousUpgradeOfficeButton", "Icons/arrow-left", false);
  offices.UpgradeTitle = head.Literal("UpgradeTitle", "", style::Title.Shrink(16)).Size(520, 50).Get<Text>();
  arrow("NextUpgradeOfficeButton", "Icons/arrow-right", true);
  offices.UpgradeMoneyText = card.Literal("UpgradeMoneyText", "", TextStyle{24, palette::Good}.Bold()).At({0.5f, 1}, 0, -86, 400, 34).Pivot({0.5f, 1}).Get<Text>();
  // The insets clear what is pinned to the card: the money text ends 86 + 34 = 120 below the top
  // and the buttons end 24 + 60 = 84 above the bottom.
  Node columns = card.Child("UpgradeColumns").Inset(30, 30, 130, 100);
  const char* heads[2] = {"current_level", "next_level"};
  for (int side = 0; side < 2; ++side) {
    Node col = columns.Child(side == 0 ? "UpgradeNow" : "UpgradeNext")
                   .Anchors({0.5f * static_cast<float>(side), 0}, {0.5f * static_cast<float>(side + 1), 1})
                   .Size(-16, 0)
                   .Image("ui/panel", side == 0 ? palette::PanelAlt : Rgb(0x27AE60, 0.14f));
    // From here to the end of the loop, body means this column and hides the parameter of the same
    // name.
    Node body = col.Column("Lines", 4, {20, 20, 14, 14});
    body.Key(std::string(heads[side]) + "Title", heads[side], style::Body.Bold().Tint(palette::TitleBar)).Height(40);
    for (int i = 0; i < 4; ++i)
      offices.OfficeUpgradeTexts[static_cast<size_t>(side * 4 + i)] =
          body.Literal("OfficeUpgradeText" + std::to_string(side * 4 + i), "", style::Body.Size(21).Align(TextAlign::MiddleLeft)).Height(40).Get<Text>();
    // Only the right column has covers. Both stretch over its lines and start hidden, one for an
    // office that is not open, the other for one at its highest level.
    if (side == 1) {
      Node closed = col.Child("UpgradeOfficeClosed").Stretch().Image("ui/panel", palette::PanelAlt).Active(false);
      closed.Key("UpgradeOfficeClosedText", "office_not_open", style::Body.Bold().Tint(palette::TextMuted)).Inset(20, 20, 20, 20);
      offices.UpgradeOfficeClosed = closed.object;
      Node max = col.Child("maximumHider").Stretch().Image("ui/panel", Rgb(0xF2D675)).Active(false);
      max.Key("MaximumLevelText", "maximum_level", style::Body.Bold()).Inset(20, 20, 20, 20);
      offices.maximumHider = max.object;
    }
  }
  Node buttons = card.Row("UpgradeButtons", 60, 20).At({0.5f, 0}, 0, 24, 700, 60).Pivot({0.5f, 0});
  offices.UpgradeButton = k.Button(buttons, "UpgradeButton", "upgrade", Tone::Good, {260, 56}).Calls(&offices, "UpgradeOffice").object;
}

}  // namespace cw
