#pragma once
// The part: its own header and the shared one are fine.
#include "face/Shared.h"
#include "face/part/Inner.h"
