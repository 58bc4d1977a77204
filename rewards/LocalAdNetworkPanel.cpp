// The stand-in advert: a card over a dark veil that takes every tap, with our own tip of the day,
// a countdown bar and the skip button that appears when the reward is paid.
#include "platform/ui/Bind.h"
#include "rewards/LocalAdNetwork.h"
#include "rewards/RewardsPanels.h"

namespace rewards {

using namespace cw::ui;

void BuildAdvertPanel(cw::Scene& s, cw::GameObject* canvas, LocalAdNetwork* network) {
  Node panel(s.CreateObject("AdvertPanel", canvas, false));
  panel.Stretch().Image("", Rgb(0x05080F, 0.88f));
  network->AdvertPanel = panel.object;

  Node card = panel.Child("AdvertCard");
  card.At({0.5f, 0.5f}, 0, 0, 820, 500).Image("ui/panel", palette::PanelDark).Vertical(14, {36, 36, 28, 30});
  card.Get<VerticalLayoutGroup>()->childAlignment = TextAlign::UpperCenter;

  Node head = card.Child("AdvertHead").Preferred(0, 34).Horizontal(0);
  Node tag = head.Child("AdvertLabel").Preferred(150, 34).Image("ui/pill", palette::Warning);
  Node tagText = tag.Child("Text");
  tagText.Stretch(4);
  Localised(tagText, "ad_label", 18, palette::TextLight).Bold();

  // The advert itself: tapping it counts as a click, as on a real network.
  Node body = card.Child("AdvertBody").Preferred(0, 300).Image("ui/panel", palette::TitleBar).Button();
  BindClick(body.Get<Button>(), network, "ClickAdvert");
  body.Vertical(10, {24, 24, 22, 18});
  body.Get<VerticalLayoutGroup>()->childAlignment = TextAlign::UpperCenter;
  Node art = body.Child("AdvertArt").Preferred(0, 120);
  art.Child("Ring").At({0.5f, 0.5f}, 0, 0, 120, 120).Image("ui/circle", palette::Accent);
  art.Child("Chip").At({0.5f, 0.5f}, 0, 0, 76, 76).Image("Icons/cpu", palette::TextLight);
  Node title = body.Child("AdvertTitle").Preferred(0, 48);
  Localised(title, "ad_body_title", 34, palette::TextLight, TextAlign::MiddleCenter, 18).Bold();
  Node text = body.Child("AdvertText").Preferred(0, 70);
  Localised(text, "ad_body_text", 22, Rgb(0xC9D6EE), TextAlign::MiddleCenter, 13);

  Node foot = card.Child("AdvertFoot").Preferred(0, 64).Horizontal(20);
  foot.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleLeft;
  Node timer = foot.Child("AdvertTimer").Preferred(480, 64).Vertical(6);
  network->AdvertCountdownText =
      timer.Child("AdvertCountdownText").Preferred(0, 30).Label("", 20, Rgb(0xC9D6EE), TextAlign::MiddleLeft).BestFit(12, 20).Get<Text>();
  Node barBack = timer.Child("AdvertCountdownBack").Preferred(0, 12).Image("ui/pill", palette::DesktopLight);
  network->AdvertCountdownBar = barBack.Child("AdvertCountdownBar").Stretch().Image("ui/pill", palette::Good).Get<Image>();
  network->AdvertCountdownBar->filled = true;
  network->AdvertCountdownBar->fillMethod = FillMethod::Horizontal;
  network->AdvertCountdownBar->fillAmount = 0;
  Node skip = foot.Child("AdvertSkipButton").Preferred(240, 56).Image("ui/panel-small", palette::Accent).Button().Active(false);
  BindClick(skip.Get<Button>(), network, "SkipAdvert");
  Node skipText = skip.Child("Label");
  skipText.Stretch(8);
  Localised(skipText, "ad_skip", 22, palette::TextLight).Bold();
  network->AdvertSkipButton = skip.object;
}

}  // namespace rewards
