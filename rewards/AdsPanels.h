#pragma once
// The notice that no advert could be shown.
#include "platform/ui/Kit.h"
#include "rewards/AdsController.h"

void BuildAdsPanels(cw::ui::Kit& k, AdsController& ads);
