/*
 * Sells and shows one advertising campaign at a time, with the store's countdown of weeks deciding
 * between the running view and the buying view. Picking a tier or moving the slider only changes
 * the selection and the shown price; buying works the price out again, takes the payment, then
 * writes tier, weeks and bonus and refreshes the view. The countdown is set here but not reduced
 * here. Awake must have set the store before the other methods run.
 */
#include "simulation/Marketing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "simulation/Siblings.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

void Marketing::RegisterFields(cw::FieldRegistrar<Marketing>& r) {
  r.Add("PriceTexts", &Marketing::PriceTexts);
  r.Add("PopularityTexts", &Marketing::PopularityTexts);
  r.Add("SelectedImages", &Marketing::SelectedImages);
  r.Add("DurationSlider", &Marketing::DurationSlider);
  r.Add("DurationText", &Marketing::DurationText);
  r.Add("PriceText", &Marketing::PriceText);
  r.Add("SelectDurationObject", &Marketing::SelectDurationObject);
  r.Add("MarketingActiveObject", &Marketing::MarketingActiveObject);
  r.Add("MarketingActiveText", &Marketing::MarketingActiveText);
  r.Add("NotifyButtonActive", &Marketing::NotifyButtonActive);
  r.Find("financeControlller", &Marketing::financeControlller);
  r.Find("dailyQuests", &Marketing::dailyQuests);
}

void Marketing::RegisterOps(cw::OpRegistrar<Marketing>& r) {
  r.Add("UpdateMarketing", &Marketing::UpdateMarketing);
  r.Add("SelectMarketing", &Marketing::SelectMarketing);
  r.Add("UpdateDuration", &Marketing::UpdateDuration);
  r.Add("BuyMarketing", &Marketing::BuyMarketing);
  r.Add("NotifyButtonClick", &Marketing::NotifyButtonClick);
  r.Add("UpdateMarketingPrices", &Marketing::UpdateMarketingPrices);
  r.Add("UpdateMarketingPopularities", &Marketing::UpdateMarketingPopularities);
}

void Marketing::Awake() {
  if (!store) store = StateStore::instance;
}

void Marketing::Start() {
  // Language 1 keeps the words built into the arrays. Otherwise index 1 takes the singular, 2 to
  // 10 share one plural, and index 0 stays empty.
  if (store->language != 1) {
    WeekStrings[1] = " " + LanguageController::GetString("week");
    for (size_t i = 2; i < WeekStrings.size(); ++i) WeekStrings[i] = " " + LanguageController::GetString("weeks");
  }
  strings = {LanguageController::GetCapString("active") + ": ", LanguageController::GetCapString("popularity") + ": ",
             "%" + LanguageController::GetString("per_week")};
  UpdateMarketing();
  UpdateMarketingPrices();
  UpdateMarketingPopularities();
}

int64_t Marketing::CampaignCost(int weeks, int tier) const {
  if (tier < 0 || tier >= Tiers()) return 0;
  const float offices = static_cast<float>(store->Get(keys::OfficesUnlocked, 0) + 1);
  // Example: 3 weeks of tier 1 with 2 offices unlocked and a factor of 1 cost 3 x 200,000 x 3 =
  // 1,800,000.
  const float cost = static_cast<float>(weeks) * static_cast<float>(Prices[static_cast<size_t>(tier)]) * offices * Multiplier();
  return cw::num::SaturatingLong(cost);
}

int Marketing::SelectedWeeks() const {
  // Without a slider the shortest campaign counts. The result can be 0, which BuyMarketing turns
  // away, and the upper bound of 10 keeps it a valid index into WeekStrings.
  const float v = DurationSlider ? DurationSlider->value : static_cast<float>(kMinWeeks);
  return std::clamp(static_cast<int>(v), 0, kMaxWeeks);
}

void Marketing::UpdateMarketing() {
  const int duration = store->Get(keys::MarketingDuration, 0);
  if (duration > 0) {
    sim::Show(MarketingActiveObject, true);
    sim::Show(SelectDurationObject, false);
    // Only the word's index is clamped, not the number shown: a stored 12 would print 12 with the
    // word for 10.
    const int shown = std::clamp(duration, 0, kMaxWeeks);
    sim::SetText(MarketingActiveText, strings[0] + std::to_string(duration) + WeekStrings[static_cast<size_t>(shown)]);
    sim::Show(NotifyButtonActive, store->Get(keys::NotifyMarketing, 0) == 1);
    // Taking over the stored tier also means the buying view preselects it once the campaign has
    // ended.
    selId = store->GetInt("Marketing", 0);
    for (size_t i = 0; i < SelectedImages.size(); ++i) sim::Show(SelectedImages[i], static_cast<int>(i) == selId);
    return;
  }
  sim::Show(MarketingActiveObject, false);
  sim::Show(SelectDurationObject, true);
  // No campaign runs at this point, so SelectMarketing passes its own guard and refreshes the
  // marks, the duration and the price.
  SelectMarketing(selId);
  store->Set(keys::MarketingBonus, 0);
}

void Marketing::SelectMarketing(int id) {
  // While a campaign runs, the marks must stay on the tier that was paid for.
  if (store->Get(keys::MarketingDuration, 0) > 0) return;
  if (id < 0 || id >= Tiers()) return;
  for (size_t i = 0; i < SelectedImages.size(); ++i) sim::Show(SelectedImages[i], static_cast<int>(i) == id);
  selId = id;
  UpdateDuration();
}

void Marketing::UpdateDuration() {
  const int w = SelectedWeeks();
  sim::SetText(DurationText, std::to_string(w) + WeekStrings[static_cast<size_t>(w)]);
  sim::SetText(PriceText, CustomMath::Money(CampaignCost(w, selId)));
}

void Marketing::BuyMarketing() {
  // One campaign at a time; a tier outside the list buys nothing.
  if (store->Get(keys::MarketingDuration, 0) > 0 || selId < 0 || selId >= Tiers()) return;
  const int weeks = SelectedWeeks();
  if (weeks < 1) return;
  const int64_t cost = CampaignCost(weeks, selId);
  // Payment comes before the first write, so a refusal leaves the campaign state as it was.
  if (!FinanceControlller::Pay(financeControlller.get(), cost, "N", "a marketing campaign")) return;
  store->SetInt("Marketing", selId);
  store->Set(keys::MarketingDuration, weeks);
  // The stored bonus already contains the factor of this moment: tier 2 with a factor of 1.5 gives
  // 8 x 1.5 = 12.
  store->Set(keys::MarketingBonus, cw::num::SaturatingInt(Multiplier() * static_cast<float>(popularityBonus[static_cast<size_t>(selId)])));
  UpdateMarketing();
  auto& net = runtime().services().net;
  if (net && net->IsOnline()) {
    // The clamp to the limit also makes the cast to int below lossless: 150,000,000 spent plus
    // 90,000,000 is stored as 200,000,000.
    const int64_t spent = std::clamp<int64_t>(cw::num::SaturatingAdd(store->GetInt("DailyMarketingSpent", 0), cost), 0, kSpentQuestLimit);
    store->SetInt("DailyMarketingSpent", static_cast<int>(spent));
    if (dailyQuests) dailyQuests->UpdateQuests();
  }
}

void Marketing::NotifyButtonClick() {
  const int on = store->Get(keys::NotifyMarketing, 0) == 1 ? 0 : 1;
  store->Set(keys::NotifyMarketing, on);
  sim::Show(NotifyButtonActive, on == 1);
}

void Marketing::UpdateMarketingPrices() {
  const int64_t offices = store->Get(keys::OfficesUnlocked, 0) + 1;
  for (int i = 0; i < Tiers() && static_cast<size_t>(i) < PriceTexts.size(); ++i) {
    // Price times offices is formed in 64 bits, since the dearest tier would pass the int range at
    // 215 offices.
    const float week = static_cast<float>(static_cast<int64_t>(Prices[static_cast<size_t>(i)]) * offices);
    sim::SetText(PriceTexts[static_cast<size_t>(i)], "-" + CustomMath::Money(cw::num::SaturatingLong(Multiplier() * week)));
  }
}

void Marketing::UpdateMarketingPopularities() {
  for (int i = 0; i < Tiers() && static_cast<size_t>(i) < PopularityTexts.size(); ++i) {
    const float bonus = Multiplier() * static_cast<float>(popularityBonus[static_cast<size_t>(i)]);
    sim::SetText(PopularityTexts[static_cast<size_t>(i)], strings[1] + std::to_string(cw::num::SaturatingInt(bonus)) + strings[2]);
  }
}
