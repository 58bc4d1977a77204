#include "records/HistoryController.h"

#include "simulation/Kinds.h"

void HistoryController::Awake() {
  if (!store) store = StateStore::instance;
}

void HistoryController::SaveToHistory() {
  if (!store) return;
  const int n = store->GetInt("HistorySaves", 0);
  const std::string rec = "Save" + std::to_string(n);
  store->SetInt(rec + "Minutes", store->GetInt("RealTimeMinutes", 0));
  store->SetInt(rec + "GameDays", store->GetInt("TotalDays", 0));
  store->SetInt(rec + "Points", CountPoints());
  store->SetString(rec + "Name", store->GetString("CompanyName", "No name"));
  store->SetInt(rec + "Difficulty", store->GetInt("Difficulty", 0));
  store->SetInt("HistorySaves", n + 1);
}

int HistoryController::CountPoints() const {
  if (!store) return 0;
  int points = 0;
  for (int k = 0; k < kinds::kCount; ++k) {
    const std::string K = kinds::kWords[k];
    if (store->GetInt(K + "OfficeOpened", 0) != 1) continue;
    const int64_t e = store->GetLong(K + "TotalEarned", 0);
    if (e < Level1Earnings) points += 1;
    else points += 2 + (e >= Level2Earnings) + (e >= Level3Earnings);
    points += store->GetInt(K + "AllTechnologiesResearched", 0) == 1;
    points += store->GetInt(K + "TotalDevelopped", 0) >= TotalDevelopped;
    points += store->GetInt(K + "OfficeLevel", 1) >= 10;
    points += OfficeMultipliers[k + 1] * static_cast<float>(CopiesSold) <= static_cast<float>(store->GetLong(K + "TotalCopiesSold", 0));
  }
  const int64_t balance = store->GetLong("Balance", 0);
  points += (balance >= FinishBalance1) + 2 * (balance >= FinishBalance2) + 2 * (balance >= FinishBalance3);
  const int64_t earned = store->GetLong("TotalEarned", 0);
  points += (earned >= Level1TotalEarnings) + 2 * (earned >= Level2TotalEarnings) + 2 * (earned >= Level3TotalEarnings);
  const int developed = store->GetInt("TotalDevelopped", 0);
  points += (developed >= AllTotalDevelopped1) + (developed >= AllTotalDevelopped2);
  const int64_t copies = store->GetLong("TotalCopiesSold", 0);
  points += (copies >= TotalCopiesSold1) + 2 * (copies >= TotalCopiesSold2);
  return points;
}
