#pragma once
// A higher-layer header that includes a lower one, as it may.
#include "low/Low.h"
