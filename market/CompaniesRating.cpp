/*
 * Ranks the player's company among its rivals by budget and writes the result into rows of text
 * and bars. Start fixes the number of rivals, stamps one row for each company and keeps handles to
 * the row's widgets. OpenRating then takes a fresh list from Ranking and fills the rows by
 * position, so Start must have run for anything to show.
 */
#include "market/CompaniesRating.h"

#include <algorithm>

#include "platform/core/Numbers.h"
#include "store/CustomMath.h"
#include "store/Keys.h"

void CompaniesRating::RegisterFields(cw::FieldRegistrar<CompaniesRating>& r) {
  r.Add("CompaniesParent", &CompaniesRating::CompaniesParent);
  r.Add("CompanyNameTexts", &CompaniesRating::CompanyNameTexts);
  r.Add("CompanyBudjetTexts", &CompaniesRating::CompanyBudjetTexts);
  r.Add("CompanyBudjetProgressBars", &CompaniesRating::CompanyBudjetProgressBars);
}

void CompaniesRating::Awake() {
  if (!store) store = StateStore::instance;
}

void CompaniesRating::Start() {
  // A hand-edited save may ask for more rivals than the roster has names.
  amount = store ? std::clamp(store->Get(keys::CompaniesAmount, 0), 0, kMaxRivals) : 0;
  CompanyNameTexts.clear();
  CompanyBudjetTexts.clear();
  CompanyBudjetProgressBars.clear();
  if (!CompaniesParent) return;
  // One row more than the rivals, for the player: 8 rivals make 9 rows.
  CompaniesParent->Resize(static_cast<size_t>(amount) + 1);
  for (size_t i = 0; i < CompaniesParent->count(); ++i) {
    cw::GameObject* row = CompaniesParent->Row(i);
    cw::GameObject* title = row->FindChild("Title");
    cw::GameObject* budjet = row->FindChild("Budjet");
    cw::GameObject* bar = row->FindChild("Track/ProgressBar");
    // A missing widget still adds a null entry, which keeps the three lists in step with the row
    // index.
    CompanyNameTexts.emplace_back(title ? title->GetComponent<cw::ui::Text>() : nullptr);
    CompanyBudjetTexts.emplace_back(budjet ? budjet->GetComponent<cw::ui::Text>() : nullptr);
    CompanyBudjetProgressBars.emplace_back(bar ? bar->GetComponent<cw::ui::Image>() : nullptr);
  }
}

std::vector<Company> CompaniesRating::Ranking() const {
  std::vector<Company> list;
  if (!store) return list;
  for (int c = 0; c < amount; ++c)
    list.push_back({companyName ? companyName(c) : "", store->GetInt(keys::Indexed("CompanyBudjet", c), 0)});
  // Rival budgets are stored in millions, while the balance is divided down to them: 2,500,000,000
  // becomes 2500, and anything under a million becomes 0.
  list.push_back({store->Get(keys::CompanyName, "No name"), store->Get(keys::Balance, 0) / 1'000'000});
  std::stable_sort(list.begin(), list.end(), [](const Company& a, const Company& b) { return a.CompareTo(b) > 0; });
  return list;
}

void CompaniesRating::OpenRating() {
  const std::vector<Company> list = Ranking();
  // Without a store the list is empty and front() below would be invalid.
  if (list.empty()) return;
  const int64_t leader = list.front().budjet;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i < CompanyNameTexts.size() && CompanyNameTexts[i]) CompanyNameTexts[i]->text = list[i].name;
    if (i < CompanyBudjetTexts.size() && CompanyBudjetTexts[i]) CompanyBudjetTexts[i]->text = BudjetText(list[i].budjet);
    if (i < CompanyBudjetProgressBars.size() && CompanyBudjetProgressBars[i]) CompanyBudjetProgressBars[i]->fillAmount = Fill(list[i].budjet, leader);
  }
}

float CompaniesRating::Fill(int64_t budjet, int64_t leader) {
  // A leader at zero or in debt leaves each bar empty and avoids dividing by zero. Otherwise 250
  // against 1000 gives 0.25, and a negative budget is clamped to 0.
  if (leader <= 0) return 0;
  return std::clamp(static_cast<float>(budjet) / static_cast<float>(leader), 0.0f, 1.0f);
}

std::string CompaniesRating::BudjetText(int64_t b) {
  // Negative budgets also end here, so -5 reads "-5m$".
  if (b <= 999) return std::to_string(b) + "m$";
  const auto f = static_cast<float>(b);
  // Two decimals below ten units, one above: 1234 gives "1.23b$" and 12345 gives "12.3b$". The
  // unit is chosen before rounding, so 999,999 shows as 1000 billions, not as a trillion.
  if (b < 10'000) return cw::num::FloatText(CustomMath::Round(f / 1000.0f, 2)) + "b$";
  if (b < 1'000'000) return cw::num::FloatText(CustomMath::Round(f / 1000.0f, 1)) + "b$";
  if (b < 10'000'000) return cw::num::FloatText(CustomMath::Round(f / 1'000'000.0f, 2)) + "t$";
  return cw::num::FloatText(CustomMath::Round(f / 1'000'000.0f, 1)) + "t$";
}
