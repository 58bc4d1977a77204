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

// The game scene's manual backup: a button to the right of `exitButton` (it moves with it) that
// calls Backup, with `BackupCheckmark` beside it, hidden until a backup blinks it. A tutorial
// game, which writes nothing, shows no button.
void BuildBackupButton(cw::ui::Kit& k, cw::ui::Node exitButton, StateStore& store);
// `AutosaveImage` in `parent`, for the caller to place: hidden until an autosave blinks it (when
// the settings show it).
cw::ui::Node BuildAutosaveMark(cw::ui::Node parent, StateStore& store);
