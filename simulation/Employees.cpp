#include "simulation/Employees.h"

// The daily work is written together with the employees app; until then a day adds no points.
void Employees::CreationTick() {}
void Employees::ResearchTick() {}
