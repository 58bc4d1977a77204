#include "simulation/OfficesController.h"

// The office screen and its daily refresh come with the offices app.
void OfficesController::DailyUpdate() {}
void OfficesController::ChangePoints(std::string, int64_t, int) {}
