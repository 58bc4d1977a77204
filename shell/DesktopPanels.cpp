#include "shell/DesktopPanels.h"

using namespace cw;
using namespace cw::ui;

// Deep blue, a shade lighter towards the bottom (in plain bands, so it stays smooth at any window
// size).
void BuildDesktopBackground(Kit& k) {
  Node back = Node::Create(k.scene, "DesktopBackground", k.canvas);
  // The bands cover the whole of it: the base itself draws nothing (a clear colour costs no pixels).
  back.Stretch().Image("", Rgb(0x1D2B45, 0)).Passive();
  constexpr int kBands = 24;
  const Color from = palette::Desktop, to = Rgb(0x26395E);
  for (int i = 0; i < kBands; ++i) {
    const float t0 = static_cast<float>(i) / kBands, t1 = static_cast<float>(i + 1) / kBands;
    const float m = (t0 + t1) / 2;
    back.Child("Band")
        .Anchors({0, 1 - t1}, {1, 1 - t0})
        .Size(0, 2)  // a pixel over each neighbour: no seams where the edges round apart
        .Image("", {from.r + (to.r - from.r) * m, from.g + (to.g - from.g) * m, from.b + (to.b - from.b) * m, 1})
        .Passive();
  }
}

void BuildDesktopBar(Kit& k, TimeController& clock, FinanceControlller& ledger, News& news, OfficesController& offices) {
  Node bar = Node::Create(k.scene, "Desktop", k.canvas);
  bar.Top(kDesktopBarHeight).Image("", palette::PanelDark);
  bar.Child("BarEdge").Bottom(2).Image("", Rgb(0x000000, 0.3f)).Passive();
  const TextStyle figure = TextStyle{22, palette::TextLight, TextAlign::MiddleLeft}.Bold();
  const Color dim = Rgb(0xFFFFFF, 0.8f);

  // Speed buttons: each on its own tile; the clock lights the chosen one and dims the others.
  Node speeds = bar.Row("TactSpeedButtons", 44, 6).At({0, 0.5f}, 12, 0, 156, 44);
  const char* names[3] = {"PauseButton", "NormalSpeedButton", "FastSpeedButton"};
  const char* sprites[3] = {"Icons/pause", "Icons/play", "Icons/fast"};
  for (int i = 0; i < 3; ++i) {
    Node tile = speeds.Child(std::string(names[i]) + "Tile").Size(46, 42).Image("ui/panel-small", palette::DesktopLight).Passive();
    Node b = tile.Child(names[i]).At({0.5f, 0.5f}, 0, 0, 38, 38).Image(sprites[i]).Calls(&clock, "TimeScaleButton", {i});
    clock.TactSpeedButtons.push_back(b.Get<Image>());
  }

  Node date = bar.Row("DateGroup", 44, 6).At({0, 0.5f}, 186, 0, 220, 44).Align(TextAlign::MiddleLeft);
  date.Child("DateIcon").Size(28, 28).Image("Icons/calendar", dim).Passive();
  clock.DateText = date.Literal("DateText", "", figure).Size(180, 40).Get<Text>();

  // A good company's balance runs into the trillions before the story ends: room for
  // "9,999,999,999,999,999$", and the text shrinks rather than cut the last digits.
  Node right = bar.Row("FiguresGroup", 44, 10).At({1, 0.5f}, -12, 0, 700, 44).Align(TextAlign::MiddleLeft);
  right.Child("BalanceIcon").Size(28, 28).Image("Icons/coin", palette::Good).Passive();
  ledger.BalanceTexts.push_back(right.Literal("BalanceText", "", figure.Shrink(14)).Size(330, 40).Get<Text>());
  right.Child("FansIcon").Size(30, 30).Image("Icons/fans", palette::Warning).Passive();
  offices.FansText = right.Literal("FansText", "", figure).Size(180, 40).Get<Text>();
  Node newsIcon = right.Child("NewsIcon").Size(28, 28).Image("Icons/news", dim).Passive();
  news.NewsPing = newsIcon.Child("NewsPing").At({1, 1}, -2, -2, 12, 12).Pivot({0.5f, 0.5f}).Image("ui/circle", palette::Bad).Active(false).object;
  news.UnreadNewsText = right.Literal("UnreadNewsText", "0", figure.Size(20).Bold(false)).Size(40, 40).Get<Text>();
  news.NotificationSound = k.Sound(bar, "NotificationSound", "Sounds/notification");
}
