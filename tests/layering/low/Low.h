#pragma once
// A lower-layer header that includes a header of the layer above it: the check must name it.
#include "high/High.h"
