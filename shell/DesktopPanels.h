#pragma once
// The desktop: the calm background and the top bar with the speed buttons, the date, the balance,
// the fans and the news.
#include "market/News.h"
#include "platform/ui/Kit.h"
#include "simulation/FinanceControlller.h"
#include "simulation/OfficesController.h"
#include "simulation/TimeController.h"

// The height of the top bar; the main scene's dialogs are centred in the room below it.
inline constexpr float kDesktopBarHeight = 56;

void BuildDesktopBackground(cw::ui::Kit& k);
void BuildDesktopBar(cw::ui::Kit& k, TimeController& clock, FinanceControlller& ledger, News& news, OfficesController& offices);
