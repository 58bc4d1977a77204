/*
 * Moves through category pages and snapshot charts by one signed position, selCategoryId, and
 * draws whichever it lands on. Awake finds the store and sets fallback labels, Start swaps in
 * translated ones before the first view is drawn, and from then on SwitchCategory chooses between
 * a page and a chart. The series picked in ClickGraphButton stays in GraphKey, which ShowChart
 * reads on its next draw. Figures and points come from the store at each draw, so a view shows the
 * state as it was when last drawn.
 */
#include "records/Statistic.h"

#include <algorithm>

#include "records/CompanyFigures.h"
#include "simulation/TextFormat.h"
#include "store/Counts.h"
#include "store/LanguageController.h"

void Statistic::RegisterFields(cw::FieldRegistrar<Statistic>& r) {
  r.Add("CategoryTitleText", &Statistic::CategoryTitleText);
  r.Add("CharTexts", &Statistic::CharTexts);
  r.Add("CommonStatsObject", &Statistic::CommonStatsObject);
  r.Add("GraphsObject", &Statistic::GraphsObject);
  r.Add("graphDrawer", &Statistic::graphDrawer);
  r.Add("GraphButtons", &Statistic::GraphButtons);
  r.Add("ClickSound", &Statistic::ClickSound);
}

void Statistic::Awake() {
  if (!store) store = StateStore::instance;
  for (size_t i = 0; i < Titles.size(); ++i) Titles[i] = "Статистика " + std::to_string(i) + ": ";
}

void Statistic::Start() {
  if (LanguageController::inited) {
    for (size_t i = 0; i < Titles.size(); ++i) Titles[i] = LanguageController::GetCapString("stats_" + std::to_string(i));
    for (size_t i = 0; i < CategoryTitles.size(); ++i) CategoryTitles[i] = LanguageController::GetCapString(figures::kCategoryKeys[i]);
  }
  StartCoroutine(RealTimeCounter());
  // Starting at 8 and stepping by 1 gives 9, past the last category, so the first view is the
  // years chart if offered, else the months chart, else category 0.
  selCategoryId = 8;
  SwitchCategory(1);
}

cw::Routine Statistic::RealTimeCounter() {
  for (;;) {
    // The wait comes first, so a minute is counted only once it is complete.
    co_await cw::WaitSeconds{60};
    if (store) store->Set(keys::RealTimeMinutes, store->Get(keys::RealTimeMinutes, 0) + 1);
  }
}

bool Statistic::MonthsOffered() const { return store && store->GetInt("MonthsStats", 0) > 4; }
bool Statistic::YearsOffered() const { return store && store->GetInt("YearsStats", 0) > 2; }

// With both charts offered, the forward order is 0 to 8, -2, -1, then 0 again. Going back from 0
// gives -1, then -2, then -3, which wraps to 8. A step of 0 redraws the current view.
void Statistic::SwitchCategory(int id) {
  int p = selCategoryId + id;
  selCategoryId = p;
  if (p < 0) {
    if (p == -1 && MonthsOffered()) return ShowLastMonthsStats();
    if (p == -2 && YearsOffered()) return ShowLastYearsStats();
    p = 8;
  } else if (p > 8) {
    if (YearsOffered()) {
      selCategoryId = -2;
      return ShowLastYearsStats();
    }
    if (MonthsOffered()) {
      selCategoryId = -1;
      return ShowLastMonthsStats();
    }
    p = 0;
  }
  selCategoryId = p;
  ShowCategory(p);
  if (ClickSound) ClickSound->Play();
}

std::string Statistic::FigureText(int p, int i) const {
  if (!store) return Titles[static_cast<size_t>(i)];
  // Play time does not depend on p, so figure 0 reads the same on each category page.
  if (i == 0)
    return Titles[0] + figures::PlayTime(store->Get(keys::RealTimeMinutes, 0), store->Get(keys::TotalDays, 0), LanguageController::GetString("h"),
                                         LanguageController::GetString("m"), LanguageController::GetString("game_days"));
  return Titles[static_cast<size_t>(i)] + figures::Value(*store, p, i, true);
}

void Statistic::ShowCategory(int p) {
  if (GraphsObject) GraphsObject->SetActive(false);
  if (CommonStatsObject) CommonStatsObject->SetActive(true);
  if (CategoryTitleText) CategoryTitleText->text = CategoryTitles[static_cast<size_t>(p)];
  for (size_t i = 0; i < CharTexts.size(); ++i)
    if (CharTexts[i]) CharTexts[i]->text = FigureText(p, static_cast<int>(i));
}

void Statistic::ShowChart(const std::string& ring, const std::string& countKey, const std::string& titleKey) {
  if (GraphsObject) GraphsObject->SetActive(true);
  if (CommonStatsObject) CommonStatsObject->SetActive(false);
  const int limit = ring == "Month" ? counts::kMonthRing : counts::kYearRing;
  // Keeps j inside the ring: a stored count above the limit charts only that many snapshots, and a
  // negative one charts none.
  const int count = store ? std::clamp(store->GetInt(countKey, 0), 0, limit) : 0;
  if (CategoryTitleText)
    CategoryTitleText->text = textfmt::Composite(LanguageController::GetCapString(titleKey), {std::to_string(count)});
  if (!graphDrawer) return;
  graphDrawer->points.clear();
  for (int j = 0; j < count; ++j) graphDrawer->points.push_back(store->GetLong(keys::Snapshot(ring, GraphKey, j), 0));
  graphDrawer->ShowGraph();
}

void Statistic::ClickGraphButton(int id) {
  static const std::array<const char*, 3> keys{"Balance", "Fans", "TotalEarned"};
  id = std::clamp(id, 0, 2);
  GraphKey = keys[static_cast<size_t>(id)];
  for (auto& b : GraphButtons)
    if (b) b->color = GraphButtonColors[0];
  if (GraphButtons[static_cast<size_t>(id)]) GraphButtons[static_cast<size_t>(id)]->color = GraphButtonColors[1];
  // GraphKey is already set here, so an open chart redraws with the new series; on a category page
  // the choice waits for the next chart.
  if (selCategoryId == -1) ShowLastMonthsStats();
  else if (selCategoryId == -2) ShowLastYearsStats();
}
