#pragma once
// The panels of the statistics app (game scene) and of the history viewer (start menu).
#include "platform/ui/Kit.h"
#include "records/HistoryController.h"
#include "records/ItemsList.h"
#include "records/Statistic.h"

// Fills the catalogue app's window `body`.
void BuildCatalogueApp(cw::ui::Kit& k, cw::GameObject* body, ItemsList& list);
// Fills the statistics app's window `body`.
void BuildStatisticApp(cw::ui::Kit& k, cw::GameObject* body, Statistic& st);
// The history viewer's panels; `buttons` is the row of the menu's buttons that gets the history
// button.
void BuildHistoryPanels(cw::ui::Kit& k, HistoryController& h, cw::GameObject* buttons);
