#pragma once
// The history of finished games: one record per game, kept across new games.
#include <cstdint>

#include "platform/core/Object.h"
#include "store/StateStore.h"

class HistoryController : public cw::Component {
  CW_COMPONENT(HistoryController)
 public:
  cw::Handle<StateStore> store;

  // Score thresholds.
  int64_t Level1Earnings = 10'000'000, Level2Earnings = 100'000'000, Level3Earnings = 1'000'000'000;
  int TotalDevelopped = 20;
  int64_t CopiesSold = 100'000;
  int64_t FinishBalance1 = 10'000'000, FinishBalance2 = 1'000'000'000, FinishBalance3 = 100'000'000'000;
  int64_t Level1TotalEarnings = 100'000'000, Level2TotalEarnings = 10'000'000'000, Level3TotalEarnings = 1'000'000'000'000;
  int AllTotalDevelopped1 = 50, AllTotalDevelopped2 = 150;
  int64_t TotalCopiesSold1 = 1'000'000, TotalCopiesSold2 = 100'000'000;
  // Per category: the company, then the eight kinds.
  static constexpr float OfficeMultipliers[9] = {1, 6, 12.5f, 30, 50, 62.5f, 50, 20, 3.5f};

  // Appends the running game as record `HistorySaves` and raises the count.
  void SaveToHistory();
  // The running game's score; changes nothing.
  int CountPoints() const;

  void Awake() override;
};
