/*
 * Checks the statistics screen: which page it shows, the texts it builds from the stored keys, and
 * the series its chart draws. Each test fills a store through Open, which builds a small scene
 * around Statistic and runs one frame, so the first page is already chosen when the test body
 * begins. From there the tests move with SwitchCategory and ClickGraphButton and read back the
 * labels, the button colours and the drawer's points. Pages 0 to 8 hold texts, while -1 and -2 are
 * the months and years charts.
 */
#include <gtest/gtest.h>

#include "records/Statistic.h"
#include "store/LanguageController.h"
#include "store/StoreFixture.h"

namespace {

struct StatisticFixture : cw::test::StoreFixture {
  StateStore* store = nullptr;
  // Open replaces these pointers, so a test that calls it again works on the newest store and
  // screen.
  Statistic* st = nullptr;
  cw::GameObject* page = nullptr;
  cw::GameObject* charts = nullptr;
  GraphDrawer* drawer = nullptr;

  // The app on a store that `prepare` fills, started as the scene starts it.
  void Open(const std::function<void(StateStore&)>& prepare) {
    store = MakeStore(prepare);
    // Set before UpdateLanguage, because the tests compare against the English texts.
    store->language = 0;
    LanguageController::UpdateLanguage();
    // Created inactive so that every field below is wired before SetActive(true) starts the
    // component.
    cw::GameObject* o = rt->scene()->CreateObject("App", nullptr, false);
    st = o->AddComponent<Statistic>();
    st->store = store;
    st->CategoryTitleText = rt->scene()->CreateObject("Title", o)->AddComponent<cw::ui::Text>();
    for (size_t i = 0; i < st->CharTexts.size(); ++i)
      st->CharTexts[i] = rt->scene()->CreateObject("Char" + std::to_string(i), o)->AddComponent<cw::ui::Text>();
    page = rt->scene()->CreateObject("CommonStatsObject", o);
    charts = rt->scene()->CreateObject("GraphsObject", o);
    st->CommonStatsObject = page;
    st->GraphsObject = charts;
    cw::GameObject* chart = rt->scene()->CreateObject("graphDrawer", charts);
    chart->AddComponent<cw::ui::RectTransform>()->sizeDelta = {300, 100};
    drawer = chart->AddComponent<GraphDrawer>();
    st->graphDrawer = drawer;
    for (size_t i = 0; i < 3; ++i) st->GraphButtons[i] = rt->scene()->CreateObject("B" + std::to_string(i), o)->AddComponent<cw::ui::Image>();
    o->SetActive(true);
    // One frame lets the screen prepare its first page, which some tests read straight after Open.
    rt->Frame(0.02f);
  }
  // The page after each step, as 0..8 or "months" / "years".
  std::string Walk(int step) {
    st->SwitchCategory(step);
    if (st->selCategoryId == -1) return "months";
    if (st->selCategoryId == -2) return "years";
    return std::to_string(st->selCategoryId);
  }
  std::string Text(int i) const { return st->CharTexts[static_cast<size_t>(i)]->text; }
};

TEST_F(StatisticFixture, PagesPassOverChartsThatAreNotOffered) {
  struct Case {
    int months, years;
    const char* first;  // the page prepared when the app starts
    std::vector<std::string> forward, backward;  // from page 8, from page 0
  };
  // The ring runs 8, years, months, 0, and a chart without enough history is skipped in both
  // directions. Two years are too few and three are enough; five months are enough. The app starts
  // on years if offered, else months, else page 0.
  for (const Case& c : std::vector<Case>{{0, 0, "0", {"0", "1"}, {"8", "7"}},
                                         {5, 2, "months", {"months", "0"}, {"months", "8"}},
                                         {12, 3, "years", {"years", "months", "0"}, {"months", "years", "8"}}}) {
    SCOPED_TRACE(c.months);
    Open([&](StateStore& s) {
      s.SetInt("MonthsStats", c.months);
      s.SetInt("YearsStats", c.years);
    });
    EXPECT_EQ(st->selCategoryId == -1 ? "months" : st->selCategoryId == -2 ? "years" : std::to_string(st->selCategoryId), c.first);
    // Set directly, without a redraw, so each walk starts at the edge where the charts lie between
    // 8 and 0.
    st->selCategoryId = 8;
    for (const std::string& p : c.forward) EXPECT_EQ(Walk(1), p);
    st->selCategoryId = 0;
    for (const std::string& p : c.backward) EXPECT_EQ(Walk(-1), p);
  }
}

TEST_F(StatisticFixture, CompanyPageSumsTheOfficesAndKindPagesReadTheirOwnKeys) {
  Open([](StateStore& s) {
    // 125 minutes are two hours and five minutes in the text.
    s.SetInt("RealTimeMinutes", 125);
    s.SetInt("TotalDays", 30);
    s.SetLong("Balance", -1234567);
    // Beyond 32 bits, so the total must stay a 64-bit value all the way to the label.
    s.SetLong("TotalEarned", 9'876'543'210);
    s.SetLong("TotalCopiesSold", 1500);
    s.SetInt("TotalDevelopped", 12);
    s.SetLong("Fans", 2'000'000);
    for (const char* k : {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS"}) s.SetLong(keys::OfKind(k, "OfficeRent"), 20000);
    s.SetInt("CpuEmployeesAmount", 5);  // the others count one each
    for (const char* k : {"Cpu", "Gpu", "OS"}) s.SetInt(keys::OfKind(k, "OfficeOpened"), 1);  // the rest are closed
    s.SetLong("CpuEmployeesTotalSalary", 7000);
    s.SetLong("FactoryRent", 3000);
    s.SetLong("GpuTotalEarned", 4000);
    s.SetInt("GpuTechnologiesResearched", 3);
  });
  st->selCategoryId = 0;
  // A step of 0 redraws the current page without moving.
  st->SwitchCategory(0);
  EXPECT_EQ(st->CategoryTitleText->text, "General statistics");
  EXPECT_EQ(Text(0), "Time played: 2h 5m, 30 game days");
  EXPECT_EQ(Text(1), "Total earned: 9,876,543,210$");
  EXPECT_EQ(Text(3), "Copies sold: 1,500");
  EXPECT_EQ(Text(4), "Products developed: 12");
  EXPECT_EQ(Text(5), "Balance: -1,234,567$");
  // Only the open offices count, as at the month's end: five and one and one employees; three
  // rents of 20,000, the processor salaries and the factory rent.
  EXPECT_EQ(Text(6), "Employees: 7");
  EXPECT_EQ(Text(7), "Monthly costs: 70,000$");
  EXPECT_EQ(Text(9), "Fans: 2,000,000");
  st->SwitchCategory(2);  // the graphics cards
  EXPECT_EQ(st->CategoryTitleText->text, "Graphics cards");
  EXPECT_EQ(Text(0), "Time played: 2h 5m, 30 game days");
  EXPECT_EQ(Text(1), "Total earned: 4,000$");
  // The company's balance is not reused here: a kind page shows 0 for a key of its own that is
  // absent.
  EXPECT_EQ(Text(5), "Balance: 0$");
  // The missing employee count reads 0 here, although the company page counted one for the same
  // open office.
  EXPECT_EQ(Text(6), "Employees: 0");
  // Just this office's rent; the factory rent and the processor salaries stay out.
  EXPECT_EQ(Text(7), "Monthly costs: 20,000$");
  EXPECT_EQ(Text(8), "Technologies researched: 3");
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FALSE(charts->activeSelf());
}

TEST_F(StatisticFixture, TheFactoryRentDefaultsFromTheSalaryMultiplier) {
  Open([](StateStore& s) {
    s.SetFloat("SalaryMultiplier", 1.5f);
    s.SetInt("CpuOfficeOpened", 1);
  });
  st->selCategoryId = 0;
  st->SwitchCategory(0);
  // FactoryRent is not stored here, so 100,000 of the sum comes from the 1.5 multiplier and the
  // other 10,000 from the office.
  EXPECT_EQ(Text(7), "Monthly costs: 110,000$");  // the open office's default rent and 100,000
}

TEST_F(StatisticFixture, ChartsDrawTheChosenSeriesFromTheRings) {
  Open([](StateStore& s) {
    s.SetInt("MonthsStats", 5);
    s.SetInt("YearsStats", 99);  // damaged: the ring holds fifteen
    for (int j = 0; j < 15; ++j) {
      s.SetLong(keys::Snapshot("Month", "Balance", j), 100 + j);
      s.SetLong(keys::Snapshot("Year", "Fans", j), 10 * j);
    }
  });
  // 99 years are held to the ring's fifteen, which is still enough to open on the years chart.
  EXPECT_EQ(st->selCategoryId, -2);
  EXPECT_EQ(drawer->points.size(), 15u);
  EXPECT_TRUE(charts->activeSelf());
  EXPECT_EQ(st->CategoryTitleText->text, "The last 15 years");
  st->ClickGraphButton(1);
  // Series 1 is the fans: the last of fifteen entries is 10 * 14 = 140.
  EXPECT_EQ(drawer->points.back(), 140);
  EXPECT_EQ(st->GraphButtons[1]->color.b, st->GraphButtonColors[1].b);
  EXPECT_EQ(st->GraphButtons[0]->color.b, st->GraphButtonColors[0].b);
  st->ClickGraphButton(0);
  st->SwitchCategory(1);  // the months chart with the balance
  // Series 0 is the balance, and five stored months give entries 0 to 4, oldest index first.
  EXPECT_EQ(drawer->points, (std::vector<int64_t>{100, 101, 102, 103, 104}));
  // On a category page a series only changes the buttons; the next chart uses it.
  st->SwitchCategory(1);
  st->ClickGraphButton(1);
  // Still the five points of the months chart, since no chart is showing to be redrawn.
  EXPECT_EQ(drawer->points.size(), 5u);
  EXPECT_TRUE(page->activeSelf());
  st->SwitchCategory(-1);
  // Back on months with the fans series; no monthly fans were stored, so each entry reads 0.
  EXPECT_EQ(drawer->points, (std::vector<int64_t>{0, 0, 0, 0, 0}));
}

TEST_F(StatisticFixture, CountsRealMinutesWhileTheSceneRuns) {
  Open([](StateStore& s) { s.SetInt("RealTimeMinutes", 3); });
  // Two full minutes and one second to spare, so the stored 3 becomes 5.
  rt->RunSeconds(121, 0.1f);
  EXPECT_EQ(store->GetInt("RealTimeMinutes", 0), 5);
}

}  // namespace
