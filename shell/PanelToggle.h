#pragma once
// Moved beside the panel kit; kept so existing includes still build.
#include "platform/ui/PanelToggle.h"
