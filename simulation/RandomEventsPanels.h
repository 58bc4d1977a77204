#pragma once
// The panels of the random events: the event panel (one text and its close) and the dilemma panel
// (the question, up to four answers and the close that follows an answer).
#include "platform/ui/Kit.h"

class RandomEvents;

void BuildRandomEventsPanels(cw::ui::Kit& k, RandomEvents& events);
