#pragma once
// The ledger's panels: the refused payment, the bankruptcy with its ways on, the lost game and the
// end of a product's sales.
#include "platform/ui/Kit.h"
#include "simulation/FinanceControlller.h"

void BuildFinancePanels(cw::ui::Kit& k, FinanceControlller& ledger);
