#pragma once
// The component's face: it includes every part.
#include "face/other/Other.h"
#include "face/part/Part.h"
