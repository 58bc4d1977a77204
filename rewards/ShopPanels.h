#pragma once
// The shop app, its office choice, and the instant advert offer on the ledger's not-enough-money
// notice.
#include "platform/ui/Kit.h"
#include "rewards/ShopController.h"

class DailyQuests;
class FinanceControlller;

// Fills the shop's window (`window`: its body, below the title bar).
void BuildShopApp(cw::ui::Kit& k, cw::GameObject* window, ShopController& shop, DailyQuests& quests);
// The office choice, the shop's sounds and the instant offer under the ledger's notice.
void BuildShopPanels(cw::ui::Kit& k, ShopController& shop, FinanceControlller& ledger);
