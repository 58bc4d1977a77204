#pragma once
// Advertising campaigns: the player picks a tier and a number of weeks and pays at once; while the
// campaign runs, the weekly popularity update adds the tier's bonus to every product on sale and
// counts the weeks down (store keys `MarketingBonus` and `MarketingDuration`).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class FinanceControlller;
class DailyQuests;

class Marketing : public cw::Component {
  CW_COMPONENT(Marketing)
 public:
  // The campaign tiers: the price of one week (before the offices and the research factor) and
  // the popularity points a week adds. From a local campaign a small company can pay to a
  // worldwide one that only a large company's sales repay.
  std::vector<int> Prices{50'000, 200'000, 800'000, 3'000'000, 10'000'000};
  std::vector<int> popularityBonus{3, 5, 8, 12, 16};
  // The duration slider's range in weeks; the weekly countdown never holds more than the longest.
  static constexpr int kMinWeeks = 1;
  static constexpr int kMaxWeeks = 10;
  // The daily quest's counter of marketing spending stops here.
  static constexpr int64_t kSpentQuestLimit = 200'000'000;

  int selId = 0;
  std::vector<cw::Handle<cw::ui::Text>> PriceTexts, PopularityTexts;
  std::vector<cw::Handle<cw::GameObject>> SelectedImages;
  cw::Handle<cw::ui::Slider> DurationSlider;
  cw::Handle<cw::ui::Text> DurationText, PriceText;
  cw::Handle<cw::GameObject> SelectDurationObject;
  cw::Handle<cw::GameObject> MarketingActiveObject;
  cw::Handle<cw::ui::Text> MarketingActiveText;
  cw::Handle<cw::GameObject> NotifyButtonActive;
  // The word after a number of weeks, by the number 0 to 10 (the Russian plural forms built in).
  std::array<std::string, 11> WeekStrings{"",        " неделя", " недели", " недели", " недели", " недель",
                                          " недель", " недель", " недель", " недель", " недель"};
  std::array<std::string, 3> strings{"Активно: ", "Популярность: ", "%/неделя"};

  cw::Handle<StateStore> store;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<DailyQuests> dailyQuests;

  // w weeks of tier t: w x week price x (offices unlocked + 1) x research factor, in single
  // precision, truncated; 0 for a tier that does not exist.
  int64_t CampaignCost(int weeks, int tier) const;
  // The weeks the slider shows, within its range.
  int SelectedWeeks() const;

  void UpdateMarketing();
  void SelectMarketing(int id);
  void UpdateDuration();
  void BuyMarketing();
  void NotifyButtonClick();
  void UpdateMarketingPrices();
  void UpdateMarketingPopularities();

  static void RegisterOps(cw::OpRegistrar<Marketing>& r);
  static void RegisterFields(cw::FieldRegistrar<Marketing>& r);
  void Awake() override;
  void Start() override;

 private:
  int Tiers() const { return static_cast<int>(std::min(Prices.size(), popularityBonus.size())); }
  float Multiplier() const { return store->Get(keys::MarketingMultiplier, 1.0f); }
};
