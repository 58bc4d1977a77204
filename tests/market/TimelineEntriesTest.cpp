/*
 * Checks what the timeline builders share, such as day numbers, the company roster, labels and
 * number texts, and then the entries that hold drawn values. Those depend on the reset flag: a new
 * game draws pension ages, price bands and ratings, while a rebuild, with reset false, takes them
 * from the store. The tests therefore build once, clear the flag, plant a value and build again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "market/TimelineFixture.h"
#include "market/TimelineKeys.h"
#include "store/LanguageController.h"

TEST_F(TimelineFixture, DayNumberFollowsTheFixedCalendar) {
  struct Case {
    const char* date;
    // Each year has 365 days, 2012 too, so its last day is 365. 1 March 2013 is 365 + 31 + 28 + 1
    // = 425.
    int day;
  } cases[] = {{"01.01.2012", 1}, {"02.01.2012", 2}, {"31.12.2012", 365}, {"01.01.2013", 366},
               {"01.03.2013", 425}, {"03.12.2034", 8367}};
  for (const auto& c : cases) EXPECT_EQ(init->DayNumber(c.date), c.day) << c.date;
}

TEST_F(TimelineFixture, FirstStartWritesTheRosterAndLaterStartsReadItBack) {
  EXPECT_EQ(Int("CompaniesInitialized"), 1);
  EXPECT_EQ(Str("CompanyName0"), "Infel");
  EXPECT_EQ(Str("CompanyName14"), "Micro\xD1\x81oft");  // U+0441 at the sixth letter
  EXPECT_EQ(Str("CompanyName28"), "Predator");
  store->SetString("CompanyName22", "Windoze");
  // The store already holds a roster, so a later start must replace this with the stored name and
  // not write the built-in one back.
  init->CompanyNames[22] = "stale";
  init->PrepareStartupTables();
  EXPECT_EQ(init->CompanyNames[22], "Windoze");
  EXPECT_EQ(Str("CompanyName22"), "Windoze");
}

TEST_F(TimelineFixture, OperatingSystemPointValuesAreSinglePrecision) {
  ASSERT_EQ(init->OSPointValues.size(), 36u);
  // The values fit 5 + 21.3 x n, truncated: level 9 gives 196.7 and is stored as 196.
  int expected[] = {5, 26, 47, 68, 90, 111, 132, 154, 175, 196};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(init->OSPointValues[n], expected[n]) << n;
  EXPECT_EQ(init->OSPointValues[33], 707);
  EXPECT_EQ(init->OSPointValues[35], 750);
}

TEST_F(TimelineFixture, LabelTablesAreComposedFromKeysCapsAndEndings) {
  // English, from the language file.
  EXPECT_EQ(init->LaptopStrings[0], "Camera: ");
  EXPECT_EQ(init->LaptopStrings[3], "Rating: ");
  EXPECT_EQ(init->LaptopStrings[4], "Up to ");
  EXPECT_EQ(init->strings[0], "Rating: ");
  EXPECT_EQ(init->strings[2], "Not for sale");
  EXPECT_EQ(init->strings[6], "channels up to ");
  EXPECT_EQ(init->strings[7], "and ");
  EXPECT_EQ(init->ProgressStrings[23], LanguageController::GetString("init_string.23"));
  // Guards the line above, which would also pass if the lookup merely gave back the key.
  EXPECT_NE(init->ProgressStrings[23], "init_string.23");
}

TEST_F(TimelineFixture, FloatTextIsTheShortestRoundTrip) {
  EXPECT_EQ(timeline::FloatText(7.3f), "7.3");
  EXPECT_EQ(timeline::FloatText(7.0f), "7");
  EXPECT_EQ(timeline::FloatText(10.0f), "10");
  // Converting infinity to int is undefined in C++, so the helper has to answer 0 itself.
  EXPECT_EQ(timeline::Truncate(1.0f / 0.0f), 0);
}

TEST_F(TimelineFixture, PensionAgeIsAMultipleOfFiveAndARebuildKeepsIt) {
  std::set<int> seen;
  // Enough draws for all five ages to turn up.
  for (int k = 0; k < 200; ++k) {
    init->InitializePensionNew("03.01.2012", 1);
    seen.insert(Int("TimeNewValue1"));
  }
  EXPECT_EQ(seen, (std::set<int>{55, 60, 65, 70, 75}));
  EXPECT_EQ(Int("TimeNewType1"), 20);
  EXPECT_EQ(Int("TimeNewScriptDate1"), 3);
  EXPECT_EQ(Str("TimeNewDate1"), "03.01.2012");
  SetInt("TimeNewValue1", 70);
  init->reset = false;
  // Twenty builds in a row, since a single fresh draw could hit 70 by chance.
  for (int k = 0; k < 20; ++k) init->InitializePensionNew("03.01.2012", 1);
  EXPECT_EQ(Int("TimeNewValue1"), 70);
}

TEST_F(TimelineFixture, PriceBandsKeepTheirMinimumThroughARebuild) {
  store->SetFloat("AverageExtraCharge", 2.0f);
  int withBand = 0;
  for (int k = 0; k < 90; ++k) {
    init->InitializeTrendingPriceNew(0, "01.02.2012", 3);
    int min = Int("TimeNewMin3"), max = Int("TimeNewMax3");
    // A minimum of 0 means that no band was drawn; the maximum must then be 0 as well.
    if (min == 0) {
      EXPECT_EQ(max, 0);
      continue;
    }
    ++withBand;
    EXPECT_GE(min, 100);
    EXPECT_LE(min, 11998);
    // A quarter above the minimum, in single precision and truncated: 101 gives 126.
    EXPECT_EQ(max, static_cast<int>(static_cast<float>(min) * 1.25f));
  }
  // About 60 of the 90 draws should give a band; the limits leave wide room for chance.
  EXPECT_GT(withBand, 40);  // two draws in three
  EXPECT_LT(withBand, 80);
  // The type is the component kind plus 10, so kind 5 below becomes 15.
  EXPECT_EQ(Int("TimeNewType3"), 10);

  init->reset = false;
  // In a rebuild a stored 0 is a result to keep, not a gap to fill. A rating of 0, by contrast, is
  // drawn again.
  SetInt("TimeNewMin3", 0);
  init->InitializeTrendingPriceNew(5, "01.12.2012", 3);
  EXPECT_EQ(Int("TimeNewMin3"), 0);
  EXPECT_EQ(Int("TimeNewMax3"), 0);
  EXPECT_EQ(Int("TimeNewType3"), 15);
  SetInt("TimeNewMin3", 1000);
  init->InitializeTrendingPriceNew(5, "01.12.2012", 3);
  EXPECT_EQ(Int("TimeNewMin3"), 1000);
  EXPECT_EQ(Int("TimeNewMax3"), 1250);
}

TEST_F(TimelineFixture, RatingIsDrawnForANewGameAndKeptByARebuild) {
  init->NewsAmount = 4;
  init->InitializePowerSupplyNew("25.01.2012", 8, "VX-100", {0, 0, 0, 0, 0, 0}, 4);
  float r = store->GetFloat("TimeNewRaiting4", 0);
  EXPECT_GE(r, 1.0f);
  EXPECT_LE(r, 10.0f);
  // Ratings have one decimal place.
  EXPECT_EQ(r, std::round(r * 10.0f) / 10.0f);
  init->reset = false;
  store->SetFloat("TimeNewRaiting4", 7.0f);
  init->InitializePowerSupplyNew("25.01.2012", 8, "VX-100", {0, 0, 0, 0, 0, 0}, 4);
  EXPECT_EQ(store->GetFloat("TimeNewRaiting4", 0), 7.0f);
  EXPECT_EQ(Line(4, 8), "7");
  store->SetFloat("TimeNewRaiting4", 0.0f);  // an absent rating is drawn again
  init->InitializePowerSupplyNew("25.01.2012", 8, "VX-100", {0, 0, 0, 0, 0, 0}, 4);
  EXPECT_GE(store->GetFloat("TimeNewRaiting4", 0), 1.0f);
}
