#include "simulation/RandomEvents.h"

// The events and the exhibition are written with their panels; until then a day brings none.
void RandomEvents::DailyUpdate() {}
void RandomEvents::OrganiseExhibition() {}
