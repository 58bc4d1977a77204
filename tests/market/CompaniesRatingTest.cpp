/*
 * Checks how rival companies and the player are ranked by budget, first through the static helpers
 * that write a budget as text and size its bar, then through the finished table. The fixture fills
 * a store, builds a rating object over it and opens it, after which the tests read the row texts
 * and bars by rank. Rivals' budgets are stored in millions but the player's balance in single
 * dollars, so a balance of 25'000'000 competes as 25.
 */
#include <gtest/gtest.h>

#include "market/CompaniesRating.h"
#include "store/StoreFixture.h"

namespace {

// The unit is chosen before rounding, so 999'999 stays in billions and reads "1000b$". Below ten
// units two decimals are kept, from ten on one, and trailing zeros are dropped: 1234 gives 1.23,
// 12'345 gives 12.3 and 9999 rounds to a plain 10.
TEST(CompaniesRatingText, BudgetTextsAtEachThreshold) {
  const std::vector<std::pair<int64_t, const char*>> cases{
      {-3, "-3m$"},         {0, "0m$"},           {25, "25m$"},        {999, "999m$"},         {1000, "1b$"},
      {1234, "1.23b$"},     {1500, "1.5b$"},      {2000, "2b$"},       {1235, "1.24b$"},       {9999, "10b$"},
      {10'000, "10b$"},     {12'345, "12.3b$"},   {800'000, "800b$"},  {999'999, "1000b$"},    {1'000'000, "1t$"},
      {1'250'000, "1.25t$"}, {9'999'999, "10t$"}, {10'000'000, "10t$"}, {12'340'000, "12.3t$"}, {123'456'789, "123.5t$"},
  };
  for (auto& [b, text] : cases) EXPECT_EQ(CompaniesRating::BudjetText(b), text) << b;
}

// A leader at or below zero gives an empty bar, which avoids 0 / 0 and keeps -3 / -3 from looking
// full. A negative budget under a positive leader is empty too.
TEST(CompaniesRatingText, BarsMeasureAgainstALeaderWithMoney) {
  EXPECT_FLOAT_EQ(CompaniesRating::Fill(500, 500), 1);
  EXPECT_FLOAT_EQ(CompaniesRating::Fill(250, 500), 0.5f);
  EXPECT_FLOAT_EQ(CompaniesRating::Fill(0, 0), 0);
  EXPECT_FLOAT_EQ(CompaniesRating::Fill(-3, -3), 0);
  EXPECT_FLOAT_EQ(CompaniesRating::Fill(-3, 10), 0);
}

struct RatingFixture : cw::test::StoreFixture {
  CompaniesRating* rating = nullptr;

  // The object is created inactive so that its store, names and row builder are in place before it
  // wakes; the frame then lets it start before the table is opened.
  void Open(const std::function<void(StateStore&)>& prepare) {
    StateStore* store = MakeStore(prepare);
    cw::GameObject* o = rt->scene()->CreateObject("Rating", nullptr, false);
    rating = o->AddComponent<CompaniesRating>();
    rating->store = store;
    rating->companyName = [](int c) { return "Rival " + std::to_string(c); };
    cw::GameObject* list = rt->scene()->CreateObject("CompaniesParent", o);
    auto* rows = list->AddComponent<cw::ui::RowList>();
    rows->row = [](cw::Scene& s, cw::GameObject* parent) {
      cw::GameObject* r = s.CreateObject("Row", parent);
      s.CreateObject("Title", r)->AddComponent<cw::ui::Text>();
      s.CreateObject("Budjet", r)->AddComponent<cw::ui::Text>();
      s.CreateObject("ProgressBar", s.CreateObject("Track", r))->AddComponent<cw::ui::Image>();
      return r;
    };
    rating->CompaniesParent = rows;
    o->SetActive(true);
    rt->Frame(0.02f);
    rating->OpenRating();
  }
  std::string Name(size_t i) const { return rating->CompanyNameTexts[i]->text; }
};

TEST_F(RatingFixture, RanksRivalsAndThePlayerByBudgetWithTiesInRivalOrder) {
  // Budgets run from 50 to 240 in steps of 10. Raising rival 3 to 240 and rival 2 to 120 makes one
  // tie at the top and one in the middle, with the player last at 25.
  Open([](StateStore& s) {
    s.SetInt("CompaniesAmount", 20);
    for (int c = 0; c < 20; ++c) s.SetInt(keys::Indexed("CompanyBudjet", c), 50 + 10 * c);
    s.SetInt("CompanyBudjet3", 240);  // ties with rival 19
    s.SetInt("CompanyBudjet2", 120);  // ties with rival 7
    s.SetString("CompanyName", "Mine");
    s.SetLong("Balance", 25'000'000);
  });
  ASSERT_EQ(rating->CompanyNameTexts.size(), 21u);
  EXPECT_EQ(Name(0), "Rival 3");
  EXPECT_EQ(Name(1), "Rival 19");
  EXPECT_EQ(rating->CompanyBudjetTexts[0]->text, "240m$");
  EXPECT_FLOAT_EQ(rating->CompanyBudjetProgressBars[0]->fillAmount, 1);
  EXPECT_FLOAT_EQ(rating->CompanyBudjetProgressBars[20]->fillAmount, 25.0f / 240);
  EXPECT_EQ(Name(20), "Mine");
  EXPECT_EQ(rating->CompanyBudjetTexts[20]->text, "25m$");
  // equal budgets keep the rivals' order
  std::vector<std::string> names;
  for (size_t i = 0; i < 21; ++i) names.push_back(Name(i));
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  // Rival 6 has 110, the next budget below the tied 120, so the three must be neighbours.
  EXPECT_EQ(at("Rival 7"), at("Rival 2") + 1);
  EXPECT_EQ(at("Rival 6"), at("Rival 7") + 1);
}

// The balance of -2.5 million is cut towards zero to -2, and rivals without a stored budget count
// as 0. The leader therefore has nothing, and every bar stays empty.
TEST_F(RatingFixture, TooManyRivalsAreClampedAndAPoorLeaderGivesEmptyBars) {
  Open([](StateStore& s) {
    s.SetInt("CompaniesAmount", 500);
    s.SetLong("Balance", -2'500'000);
  });
  EXPECT_EQ(rating->amount, 20);
  ASSERT_EQ(rating->CompanyNameTexts.size(), 21u);
  EXPECT_EQ(Name(20), "No name");  // -2 below every rival's 0
  EXPECT_EQ(rating->CompanyBudjetTexts[20]->text, "-2m$");
  for (auto& bar : rating->CompanyBudjetProgressBars) EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  // A fresh scene drops the first store and table, so the second opening starts with no rivals and
  // the player leads alone.
  rt->NewEmptyScene();
  Open([](StateStore& s) { s.SetLong("Balance", 1'999'999); });  // no rivals at all
  ASSERT_EQ(rating->CompanyNameTexts.size(), 1u);
  EXPECT_EQ(rating->CompanyBudjetTexts[0]->text, "1m$");
  EXPECT_FLOAT_EQ(rating->CompanyBudjetProgressBars[0]->fillAmount, 1);
}

}  // namespace
