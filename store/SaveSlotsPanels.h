#pragma once
// The start menu's three save slots and the questions around restoring a backup. `closer` is the
// menu's settings component, whose "ClosePanel(name)" hides a panel.
#include "platform/ui/Kit.h"
#include "store/StateStore.h"

void BuildSaveSlotPanels(cw::ui::Kit& k, StateStore& store, cw::Component& closer);
