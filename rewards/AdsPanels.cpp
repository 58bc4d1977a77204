/*
 * Builds the notice that ShowRewardedAds raises when no advert is ready, and hands its panel,
 * sound and heading to the controller.
 */
#include "rewards/AdsPanels.h"

using namespace cw::ui;

namespace {
constexpr MessageRow kAdsError{.name = "AdsErrorPanel", .icon = "Icons/warning", .tone = Tone::Warning,
                               .textKey = "ads_not_ready", .closeKey = "no_money_close", .card = {520, 280}, .textSize = 22};
}

void BuildAdsPanels(Kit& k, AdsController& ads) {
  MessageNode error = k.Message(kAdsError);
  // The controller tests each of these handles before using it.
  ads.AdsError = error.panel.object;
  ads.ErrorSound = k.Sound(error.panel, "AdsErrorSound", "Sounds/error");
  // The network's own word on top, the explanation below it.
  ads.AdErrorText = error.card.Literal("AdErrorText", "", style::Title.Size(26)).Top(40, 52).Get<Text>();
  error.text.Inset(30, 30, 96, 100);
}
