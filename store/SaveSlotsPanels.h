#pragma once
// The start menu's three save slots and the questions around restoring a backup. `closer` is the
// menu's settings component, whose "ClosePanel(name)" hides a panel.
#include "platform/ui/Kit.h"
#include "store/StateStore.h"

void BuildSaveSlotPanels(cw::ui::Kit& k, StateStore& store, cw::Component& closer);

// What the player is told of the saves themselves: `DataFolderPanel` when a save cannot be written
// (both scenes), and in the start scene `DamagedSavePanel` when the save could not be read, with
// the automatic backup offered. Built over the scene's other panels.
void BuildSaveProblemPanels(cw::ui::Kit& k, StateStore& store, bool startScene);
