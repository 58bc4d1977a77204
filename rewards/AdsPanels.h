#pragma once
// The notice that no advert could be shown, and the stand-in network's advert over everything.
#include "platform/ui/Kit.h"
#include "rewards/AdsController.h"
#include "rewards/LocalAdNetwork.h"

void BuildAdsPanels(cw::ui::Kit& k, AdsController& ads);
void BuildAdvertPanel(cw::ui::Kit& k, LocalAdNetwork& network);
