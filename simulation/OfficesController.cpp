#include "simulation/OfficesController.h"

#include "store/CustomMath.h"

// The office screen and its daily refresh come with the offices app.
void OfficesController::DailyUpdate() {}
void OfficesController::ChangePoints(std::string, int64_t, int) { UpdateStats(); }

void OfficesController::UpdateStats() {
  if (FansText && store) FansText->text = CustomMath::FormatInt(store->GetLong("Fans", 0));
}
