#include "rewards/AdsPanels.h"

using namespace cw::ui;

namespace {
constexpr MessageRow kAdsError{.name = "AdsErrorPanel", .icon = "Icons/warning", .tone = Tone::Warning,
                               .textKey = "ads_not_ready", .closeKey = "no_money_close", .card = {520, 260}, .textSize = 22};
}

void BuildAdsPanels(Kit& k, AdsController& ads) {
  MessageNode error = k.Message(kAdsError);
  ads.ErrorPanel = error.panel.object;
  ads.ErrorSound = k.Sound(error.panel, "AdsErrorSound", "Sounds/error");
}
