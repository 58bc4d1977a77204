#pragma once
// The statistics app (app 15): ten figures for the whole company and for each product kind, and
// line charts of the month-end and year-end snapshots once enough of them exist. It also counts
// the real minutes the game scene runs.
#include <array>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "records/GraphDrawer.h"
#include "records/CompanyFigures.h"
#include "store/StateStore.h"

class Statistic : public cw::Component {
  CW_COMPONENT(Statistic)
 public:
  cw::Handle<StateStore> store;
  std::array<std::string, 10> Titles{};
  std::array<std::string, 9> CategoryTitles = figures::kDefaultCategoryTitles;
  std::string GraphKey = "Balance";
  int selCategoryId = 0;  // 0 to 8 a category, -1 the months chart, -2 the years chart

  cw::Handle<cw::ui::Text> CategoryTitleText;
  std::array<cw::Handle<cw::ui::Text>, 10> CharTexts{};
  cw::Handle<cw::GameObject> CommonStatsObject, GraphsObject;
  cw::Handle<GraphDrawer> graphDrawer;
  std::array<cw::Handle<cw::ui::Image>, 3> GraphButtons{};
  std::array<cw::ui::Color, 2> GraphButtonColors{cw::ui::Color{0.35f, 0.4f, 0.5f, 1}, cw::ui::Color{0.15f, 0.5f, 0.95f, 1}};
  cw::Handle<cw::AudioSource> ClickSound;

  void OpenStatistic() { SwitchCategory(0); }
  void SwitchCategory(int id);
  void ClickGraphButton(int id);
  void ShowLastMonthsStats() { ShowChart("Month", "MonthsStats", "last_x_months"); }
  void ShowLastYearsStats() { ShowChart("Year", "YearsStats", "last_x_years"); }
  cw::Routine RealTimeCounter();

  // The text of figure `i` on category page `p`, label included.
  std::string FigureText(int p, int i) const;

  void Awake() override;
  void Start() override;

  static void RegisterOps(cw::OpRegistrar<Statistic>& r) {
    r.Add("OpenStatistic", &Statistic::OpenStatistic);
    r.Add("SwitchCategory", &Statistic::SwitchCategory);
    r.Add("ClickGraphButton", &Statistic::ClickGraphButton);
    r.Add("ShowLastMonthsStats", &Statistic::ShowLastMonthsStats);
    r.Add("ShowLastYearsStats", &Statistic::ShowLastYearsStats);
  }
  static void RegisterFields(cw::FieldRegistrar<Statistic>& r);

 private:
  bool MonthsOffered() const;
  bool YearsOffered() const;
  void ShowCategory(int p);
  void ShowChart(const std::string& ring, const std::string& countKey, const std::string& titleKey);
};
