#pragma once
// The ranking app (app 13): the rival companies and the player's own, largest budget first, each
// with its budget as short text and as a bar measured against the leader.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Build.h"
#include "platform/ui/Ui.h"
#include "store/Counts.h"
#include "store/StateStore.h"

struct Company {
  std::string name;
  int64_t budjet = 0;  // millions of dollars
  int CompareTo(const Company& o) const { return budjet < o.budjet ? -1 : budjet > o.budjet ? 1 : 0; }
};

struct CompanyRow {
  cw::Handle<cw::ui::Text> Title, Budjet;
  cw::Handle<cw::ui::Image> ProgressBar;
};

class CompaniesRating : public cw::Component {
  CW_COMPONENT(CompaniesRating)
 public:
  static constexpr int kMaxRivals = counts::kRivals;
  cw::Handle<StateStore> store;
  // The rival names, by index (the design studio's roster).
  std::function<std::string(int)> companyName;
  int amount = 0;
  cw::Handle<cw::ui::RowList> CompaniesParent;  // stamps the rows
  std::vector<cw::Handle<cw::ui::Text>> CompanyNameTexts, CompanyBudjetTexts;
  std::vector<cw::Handle<cw::ui::Image>> CompanyBudjetProgressBars;

  // The rivals and the player, largest budget first; equal budgets keep the rivals' order with
  // the player after them.
  std::vector<Company> Ranking() const;
  void OpenRating();
  // "25m$", "1.23b$", "1t$".
  static std::string BudjetText(int64_t b);
  // The bar of `budjet` against the leader's; empty when the leader has nothing.
  static float Fill(int64_t budjet, int64_t leader);

  void Awake() override;
  void Start() override;

  static void RegisterOps(cw::OpRegistrar<CompaniesRating>& r) { r.Add("OpenRating", &CompaniesRating::OpenRating); }
  static void RegisterFields(cw::FieldRegistrar<CompaniesRating>& r);
};
