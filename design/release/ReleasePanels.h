#pragma once
// The release's panels: the copies dialog, the cell choice over the office screen, the press
// rating panel and the end-of-campaign notice.
#include "platform/ui/Kit.h"

class Release;
class TimeController;

// `studio` carries the release's operations (the buttons call it); the copies dialog's date is the
// clock's `CopiesDateText`.
void BuildReleasePanels(cw::ui::Kit& k, cw::Component& studio, Release& release, TimeController& clock);
