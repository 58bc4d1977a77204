// The achievements' list, stamped from one row template: the icon (a gem to claim, a trophy once
// claimed), the title, the row's colour by its state. The game scene's app, the unlock notice, and
// the start menu's lifetime list.
#include "rewards/AchievementsPanels.h"

#include "platform/ui/PanelToggle.h"

using namespace cw::ui;

namespace {

constexpr Color kGem = Rgb(0x7B61FF);
constexpr float kRowWidth = 584, kRowHeight = 64;

cw::GameObject* AchievementRowObject(cw::Scene& s, cw::GameObject* parent) {
  Node row(s.CreateObject("AchievementRow", parent));
  row.Image("ui/panel-small", palette::PanelAlt);
  auto* r = row.object->AddComponent<AchievementRow>();
  r->bg = row.Get<Image>();
  row.Calls(r, "Click");
  Node tile = row.Child("IconTile").At({0, 0.5f}, 10, 0, 48, 48).Pivot({0, 0.5f}).Image("ui/circle", Rgb(0xFFFFFF, 0.7f)).Passive();
  r->icon = tile.Child("Icon").At({0.5f, 0.5f}, 0, 0, 32, 32).Image("Icons/trophy", palette::TitleBar).Passive().Get<Image>();
  r->title = row.Literal("Title", "", style::Body.Size(19).Align(TextAlign::MiddleLeft).Shrink(12)).Inset(70, 14, 4, 4).Get<Text>();
  return row.object;
}

// The list: a scrolling grid of two columns under `parent`, filling it below `top`.
void BuildList(const Node& parent, Achievements& a, float top) {
  Node view = parent.Child("AchievementsView").Inset(0, 0, top, 0).Masked();
  view.Image("", Rgb(0xFFFFFF, 0));
  auto* scroll = view.Add<ScrollRect>();
  Node list = view.Child("AchievementsParent").Top(0).FitHeight();
  list.Cells({kRowWidth, kRowHeight}, {14, 10}, 2, TextAlign::UpperCenter);
  scroll->content = list.rect;
  scroll->AddIndicator();  // a long list shows that it scrolls
  a.AchievementsParent = list.object;
  a.AchievementRowTemplate = AchievementRowObject;
}

void Palette(Achievements& a) {
  a.CollectedColor = Rgb(0xBFE8CC);
  a.UncollectedColor = palette::PanelAlt;
  a.GemColor = Rgb(0xD9D0FF);
}

}  // namespace

void BuildAchievementsApp(cw::GameObject* window, Achievements& a) {
  Palette(a);
  Node area(window);
  Node body = area.Child("AchievementsBody").Inset(40, 40, 18, 18);
  Node head = body.FlowRow("AchievementsHead", 40, 12).Top(40);
  a.AchievementsCollectedText = head.Literal("AchievementsCollectedText", "", style::Body.Size(24).Bold().Align(TextAlign::MiddleLeft).Shrink(14))
                                    .Preferred(360, 40)
                                    .Get<Text>();
  head.Key("AchievementsHint", "achievements_hint", style::Muted.Size(19).Align(TextAlign::MiddleRight)).Preferred(10, 40).Flexible(1, 0);
  head.Child("AchievementsGemIcon").Preferred(30, 30).Image("Icons/gem", kGem).Passive();
  BuildList(body, a, 56);
}

void BuildAchievementsPing(Kit& k, Achievements& a) {
  // In the top bar's right end, over the fans and the news count for the notice's few seconds: no
  // control lies there on any screen, and it lets every tap through.
  Node ping = k.canvas.Child("AchievementsPing").At({1, 1}, -12, -5, 330, 46).Image("ui/pill", palette::TitleBar).Passive().Active(false);
  ping.Group(1);
  ping.Child("Icon").At({0, 0.5f}, 14, 0, 30, 30).Image("Icons/trophy", Rgb(0xFFD166)).Passive();
  ping.Key("AchievementsPingText", "achievement_unlocked", style::Light.Size(20).Bold().Shrink(11).NoWrap()).Inset(54, 16, 0, 0).Passive();
  a.AchievementsPing = ping.Get<Image>();
  a.AchievementSound = k.Sound(ping, "AchievementSound", "Sounds/install_finished");
}

void BuildAchievementsMenuPanel(Kit& k, Achievements& a, cw::Component* opener, const std::string& op) {
  Palette(a);
  a.inMainMenu = true;
  // The menu's button: a trophy in the top right corner, beside the theme switch.
  Node button = k.canvas.Child("AchievementsButton").At({1, 1}, -250, -38, 64, 64).Image("ui/circle", palette::TitleBar);
  button.Calls(opener, op, {std::string("AchievementsPanel")});
  button.Child("Icon").At({0.5f, 0.5f}, 0, 0, 40, 40).Image("Icons/trophy", Rgb(0xFFD166)).Passive();
  DialogNode d = k.Dialog("AchievementsPanel", {1240, 640}, "Icons/trophy", Tone::Warning);
  Node body = d.card.Child("AchievementsBody").Inset(28, 28, 50, 96);
  Node head = body.FlowRow("AchievementsHead", 40, 12).Top(40);
  a.AchievementsCollectedText = head.Literal("AchievementsCollectedText", "", style::Body.Size(24).Bold().Align(TextAlign::MiddleLeft).Shrink(14))
                                    .Preferred(330, 40)
                                    .Get<Text>();
  head.Key("AchievementsLifetime", "achievements_lifetime", style::Muted.Size(19).Align(TextAlign::MiddleRight)).Preferred(10, 40).Flexible(1, 0);
  BuildList(body, a, 52);
  ButtonNode close = d.card.Button("AchievementsCloseButton", "close", ButtonLook{}.Fill(palette::TitleBar).Label(style::Light.Size(20).Shrink(11)));
  close.At({0.5f, 0}, 0, 24, 240, 56);
  close.Calls(d.panel.Add<PanelToggle>(), "Close");
}
