// The stand-in advert: a card over a dark veil that takes every tap, with our own tip of the day,
// a countdown bar and the skip button that appears when the reward is paid.
#include "rewards/AdsPanels.h"
#include "store/Keys.h"

using namespace cw::ui;

void BuildAdvertPanel(Kit& k, LocalAdNetwork& network) {
  Node panel = k.Screen("AdvertPanel", Rgb(0x05080F, 0.88f));
  network.AdvertPanel = panel.object;

  Node card = panel.Child("AdvertCard").At({0.5f, 0.5f}, 0, 0, 820, 500).Image("ui/panel", palette::PanelDark);
  Node column = card.FlowColumn("AdvertColumn", 14, {36, 36, 28, 30});

  Node head = column.FlowRow("AdvertHead", 34).Preferred(0, 34);
  head.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleLeft;
  Node tag = head.Child("AdvertLabel").Preferred(150, 34).Image("ui/pill", palette::Warning);
  tag.Key("AdvertLabelText", "ad_label", style::Light.Size(18).Shrink(11)).Stretch(4).Passive();

  // The advert itself: tapping it counts as a click, as on a real network.
  Node body = column.Child("AdvertBody").Preferred(0, 300).Image("ui/panel", palette::TitleBar);
  body.Calls(&network, "ClickAdvert");
  Node inner = body.FlowColumn("AdvertBodyColumn", 10, {24, 24, 22, 18});
  Node art = inner.Child("AdvertArt").Preferred(0, 120);
  art.Child("AdvertRing").At({0.5f, 0.5f}, 0, 0, 120, 120).Image("ui/circle", palette::Accent).Passive();
  art.Child("AdvertChip").At({0.5f, 0.5f}, 0, 0, 76, 76).Image(keys::kKindIcons[keys::kCpu], palette::TextLight).Passive();
  inner.Key("AdvertTitle", "ad_body_title", style::Light.Size(34).Shrink(18)).Preferred(0, 48).Passive();
  inner.Key("AdvertText", "ad_body_text", style::Light.Size(22).Tint(Rgb(0xC9D6EE)).Bold(false).Shrink(13)).Preferred(0, 70).Passive();

  Node foot = column.FlowRow("AdvertFoot", 64, 20).Preferred(0, 64);
  Node timer = foot.Child("AdvertTimer").Preferred(480, 64).Vertical(8, {0, 0, 8, 8}).Flow();
  network.AdvertCountdownText =
      timer.Literal("AdvertCountdownText", "", style::Muted.Tint(Rgb(0xC9D6EE))).Preferred(0, 26).Get<Text>();
  ProgressNode bar = k.Progress(timer, "AdvertCountdownBack", "AdvertCountdownBar", {480, 10}, "", palette::DesktopLight,
                                palette::Good);
  bar.track.Preferred(0, 10);
  network.AdvertCountdownBar = bar.image();
  ButtonNode skip = k.Button(foot, "AdvertSkipButton", "ad_skip", Tone::Accent, {240, 56}).Calls(&network, "SkipAdvert");
  skip.Preferred(240, 56).Active(false);
  network.AdvertSkipButton = skip.object;
}
