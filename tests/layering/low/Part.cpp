// A lower-folder source built with the layer above: it may include that layer's headers.
#include "high/High.h"
