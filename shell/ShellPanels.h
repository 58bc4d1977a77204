#pragma once
// The shell's own layers: the black cover of the app transitions with its click, and the way back
// to the start menu.
#include "platform/ui/Kit.h"
#include "shell/AppsController.h"
#include "shell/VirtualHelper.h"

void BuildAppsPanels(cw::ui::Kit& k, AppsController& apps);
void BuildHelperPanels(cw::ui::Kit& k, VirtualHelper& helper);
