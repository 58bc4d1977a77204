#include "design/Creation.h"

// Popularity comes with the product release; until then a week changes nothing.
void Creation::UpdatePopularity() {}
