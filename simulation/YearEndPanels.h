#pragma once
// The clock's panels: the copies' date, the year's summary and the finale with its score card.
#include "platform/ui/Kit.h"
#include "simulation/TimeController.h"

void BuildYearEndPanels(cw::ui::Kit& k, TimeController& clock);
