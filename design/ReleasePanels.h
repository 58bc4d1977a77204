#pragma once
// The release's panels: the copies dialog, the cell choice over the office screen, the press
// rating panel and the end-of-campaign notice.
#include "platform/ui/Kit.h"

class Creation;
class TimeController;

// The copies dialog's date is the clock's `CopiesDateText`.
void BuildReleasePanels(cw::ui::Kit& k, Creation& creation, TimeController& clock);
