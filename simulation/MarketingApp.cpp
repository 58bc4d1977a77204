// The marketing app (app 9): the campaign tiers on the left, each with its weekly popularity
// bonus and price; on the right either the buying view (weeks on a slider, the total, the buy
// button) or the running campaign with its weeks left and the end-of-campaign notice toggle.
#include "platform/ui/Build.h"
#include "simulation/FacilityApps.h"
#include "simulation/Marketing.h"

namespace cw {

using namespace ui;

namespace {

// The slider's track and the notice box, darker than the side they lie on.
constexpr Color kTrack = Rgb(0xC3CCDA);

void BuildTiers(Node card, Marketing& m) {
  Node list = card.Column("MarketingTiers", 10, {0, 0, 0, 0}).At({0, 0.5f}, 30, 0, 590, 470).Pivot({0, 0.5f});
  const size_t tiers = std::min(m.Prices.size(), m.popularityBonus.size());
  for (size_t i = 0; i < tiers; ++i) {
    const std::string n = std::to_string(i);
    Node row = list.Child("MarketingTier" + n).Height(86).Image("ui/panel", palette::PanelAlt).Calls(&m, "SelectMarketing", {static_cast<int>(i)});
    m.SelectedImages.push_back(row.Child("SelectedImage" + n).Stretch().Image("ui/panel", Rgb(0x2F80ED, 0.22f)).Passive().Active(false).object);
    Node badge = row.Child("TierBadge" + n).At({0, 0.5f}, 16, 0, 60, 60).Pivot({0, 0.5f}).Image("ui/circle", palette::Accent).Passive();
    badge.Literal("TierNumber" + n, std::to_string(i + 1), TextStyle{28, palette::TextLight}.Bold()).Stretch().Passive();
    m.PopularityTexts.push_back(row.Literal("PopularityText" + n, "", TextStyle{22, palette::Text, TextAlign::MiddleLeft}.Bold().Shrink(12))
                                    .At({0, 0.5f}, 92, 0, 300, 60).Pivot({0, 0.5f}).Passive().Get<Text>());
    m.PriceTexts.push_back(row.Literal("TierPriceText" + n, "", TextStyle{24, palette::Bad, TextAlign::MiddleRight}.Bold().Shrink(12))
                               .At({1, 0.5f}, -20, 0, 170, 40).Pivot({1, 0.5f}).Passive().Get<Text>());
  }
}

void BuildBuying(Kit& k, Node side, Marketing& m) {
  Node buy = side.Child("SelectDurationObject").Stretch();
  m.SelectDurationObject = buy.object;
  Node body = buy.Column("SelectDurationBody", 14, {30, 30, 30, 0});
  body.Key("DurationTitle", "campaign_duration", TextStyle{24, palette::TextMuted}.Shrink(13)).Height(36);
  m.DurationText = body.Literal("DurationText", "", TextStyle{34, palette::TitleBar}.Bold().Shrink(18)).Height(54).Get<Text>();
  // weeks from the shortest campaign to the longest
  SliderNode weeks = k.Slider(body, "DurationSlider", 48, kTrack, "ui/circle", Marketing::kMinWeeks, Marketing::kMaxWeeks, 4);
  weeks.Values(&m, "UpdateDuration");
  m.DurationSlider = weeks.slider();
  body.Key("CampaignCostTitle", "campaign_cost", TextStyle{24, palette::TextMuted}.Shrink(13)).Height(36);
  m.PriceText = body.Literal("MarketingPriceText", "", TextStyle{36, palette::Bad}.Bold().Shrink(18)).Height(56).Get<Text>();
  Node buttons = buy.Row("BuyMarketingButtons", 60).Bottom(60, 30);
  k.Button(buttons, "BuyMarketingButton", "start_campaign", Tone::Good, {320, 58}).Calls(&m, "BuyMarketing");
}

void BuildRunning(Node side, Marketing& m) {
  Node run = side.Child("MarketingActiveObject").Stretch().Active(false);
  m.MarketingActiveObject = run.object;
  run.Child("MarketingActiveEmblem").At({0.5f, 1}, 0, -40, 140, 140).Pivot({0.5f, 1}).Image("Apps/marketing").Passive();
  m.MarketingActiveText = run.Literal("MarketingActiveText", "", TextStyle{32, palette::Good}.Bold().Shrink(16))
                              .At({0.5f, 0.5f}, 0, -20, 420, 60).Get<Text>();
  // The notice toggle: a box whose check shows while the notice is on.
  Node toggle = run.Child("NotifyButton").At({0.5f, 0}, 0, 60, 420, 48).Pivot({0.5f, 0}).Image("", {0, 0, 0, 0}).Calls(&m, "NotifyButtonClick");
  Node box = toggle.Child("NotifyButtonBox").At({0, 0.5f}, 2, 0, 36, 36).Pivot({0, 0.5f}).Image("ui/panel-small", kTrack).Passive();
  m.NotifyButtonActive = box.Child("NotifyButtonActive").At({0.5f, 0.5f}, 0, 0, 26, 26).Image("ui/check", palette::Accent).Passive().Active(false).object;
  toggle.Key("NotifyButtonText", "campaign_notify", TextStyle{22, palette::Text, TextAlign::MiddleLeft}.Shrink(12)).Inset(56, 0, 0, 0).Passive();
}

}  // namespace

void BuildMarketingApp(Kit& k, Marketing& marketing, GameObject* body) {
  Node card = Node(body).Child("MarketingCard").At({0.5f, 0.5f}, 0, 0, 1120, 540).Image("ui/panel", palette::Panel);
  BuildTiers(card, marketing);
  Node side = card.Child("MarketingSide").At({1, 0.5f}, -30, 0, 440, 470).Pivot({1, 0.5f}).Image("ui/panel", palette::PanelAlt);
  BuildBuying(k, side, marketing);
  BuildRunning(side, marketing);
}

}  // namespace cw
