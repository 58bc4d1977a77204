#include <cmath>

#include "design/ReleaseFixture.h"
#include "platform/core/Numbers.h"
#include "store/CustomMath.h"

namespace {

using Rating = ReleaseFixture;

float Finished(float base, float noise) { return CustomMath::Round(std::clamp(base + noise, 1.0f, 10.0f), 1); }
std::string Sentence(const std::string& prefix, int index) { return LanguageController::GetString(prefix + std::to_string(index)); }

// Each case releases one product; the twin generator draws what the rating draws, in its order:
// the price's noise and sentence, the technology's, the top-technology sentence, the modernity's,
// then the total's sentence. A tech base of -1 means the value is exactly 10.
TEST_F(Rating, CategoriesFollowTheDifficultyAndTheMarketWithTheirNoise) {
  struct Case {
    const char* kind;
    int difficulty, price, cost, techUpdates, count, benchmark, sameTypeDisks;
    float priceBase, techBase, timeBase;
    const char *pricePrefix, *techPrefix, *timePrefix;
    const char* techSentence;  // a fixed sentence instead of the band's
  } cases[] = {
      // Twice the cost at difficulty 0: 8.25 - 2 = 6.25, rounded half to even to 6.2; two new
      // technologies 7; a cost 1.5 times the market's 9.
      {"Cpu", 0, 300, 150, 2, 2, 100, 0, 6.2f, 7, 9, "price_review.5_7.", "tech_review.5_7.", "time_review.7_10.", nullptr},
      {"Gpu", 1, 450, 150, 2, 2, 75, 0, 2.5f, 5, 10, "price_review.1_3.", "tech_review.3_5.", "time_review.7_10.", nullptr},
      // No market benchmark yet: the ratio is 1.
      {"RAM", 2, 150, 150, 1, 2, 0, 0, 10, 2, 4, "price_review.7_10.", "tech_review.1_3.", "time_review.3_5.", nullptr},
      // The first of its kind is greeted in the player's language with a 10.
      {"Motherboard", 0, 300, 150, 0, 1, 200, 0, 6.2f, -1, 4.5f, "price_review.5_7.", "tech_review.1_3.", "time_review.3_5.",
       "It's nice to see a newcomer on the market!"},
      // The last level of everything wins over the newcomer's greeting.
      {"PowerSupply", 0, 300, 150, -1, 1, 200, 0, 6.2f, -1, 4.5f, "price_review.5_7.", "tech_review.1_3.", "time_review.3_5.",
       "tech_review.max."},
      // A third disk of one type in a row loses a whole point from its total.
      {"Disk", 0, 300, 150, 2, 3, 100, 2, 6.2f, 7, 9, "price_review.5_7.", "tech_review.5_7.", "time_review.7_10.", nullptr},
  };
  EnterGame();
  creation->LoadReleaseTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    store->SetInt("Difficulty", c.difficulty);
    store->SetInt("OneTypeDisks", c.sameTypeDisks);
    if (c.benchmark > 0) store->SetInt(keys::OfKind(c.kind, "ProductionCost"), c.benchmark);
    WriteProduct(*store, c.kind, c.count, "Test", c.price, c.cost, c.techUpdates);
    Seed(21);
    const float p = Finished(c.priceBase, twin.Range(-0.5f, 0.5f));
    const int pricePick = twin.Range(0, 4);
    float t = Finished(c.techBase < 0 ? 1 : c.techBase, twin.Range(-0.5f, 0.5f));
    const int techPick = twin.Range(0, 4);
    std::string techSentence = Sentence(c.techPrefix, techPick);
    if (c.techBase < 0) t = 10;
    if (c.techSentence) techSentence = c.techSentence;
    if (c.techUpdates < 0) techSentence = Sentence("tech_review.max.", twin.Range(0, 3));
    const float m = Finished(c.timeBase, twin.Range(-0.5f, 0.5f));
    const int timePick = twin.Range(0, 4);
    const float rate = CustomMath::Round(CustomMath::Average(std::vector<float>{p, t, m}), 1) - 0.5f * c.sameTypeDisks;
    const int totalBand = std::clamp(static_cast<int>(std::floor(rate)), 1, 9);
    std::string total = Sentence("total_review." + std::to_string(totalBand) + ".", twin.Range(0, 4));
    if (c.sameTypeDisks > 0) total += " " + LanguageController::GetCapString("alternate_disks");

    EXPECT_EQ(creation->release.GetRating(c.kind, c.price, c.cost, c.techUpdates), rate);
    EXPECT_EQ(creation->release.CategoryRatings[0], p);
    EXPECT_EQ(creation->release.CategoryRatings[1], t);
    EXPECT_EQ(creation->release.CategoryRatings[2], m);
    EXPECT_EQ(creation->release.rate, rate);
    EXPECT_EQ(creation->release.Reviews[0], Sentence(c.pricePrefix, pricePick));
    EXPECT_EQ(creation->release.Reviews[1], techSentence);
    EXPECT_EQ(creation->release.Reviews[2], Sentence(c.timePrefix, timePick));
    EXPECT_EQ(creation->release.Reviews[3], total);
    EXPECT_EQ(creation->release.ReviewTexts[1]->text, techSentence);
    EXPECT_EQ(creation->release.RatingTexts[0]->text, cw::num::FloatText(p) + "/10");
    EXPECT_EQ(creation->release.TotalRatingText->text, "Total: " + cw::num::FloatText(rate) + "/10");
    store->DeleteKey(keys::OfKind(c.kind, "ProductionCost"));
  }
}

TEST_F(Rating, AFreeOperatingSystemGetsTheTopPriceBand) {
  EnterGame([](StateStore& s) {
    s.SetInt("OSAmount", 2);
    s.SetInt("OSPoints2", 5000);
    s.SetInt("OSPrice2", 0);
    s.SetInt("OSTechUpdates", 1);
    s.SetInt("OSProductionCost", 4000);
  });
  Seed(5);
  const float p = Finished(10, twin.Range(-0.5f, 0.5f));
  creation->FinishDeveloping("OS");
  EXPECT_EQ(creation->release.CategoryRatings[0], p);
  EXPECT_GE(creation->release.CategoryRatings[2], 7.0f);  // 5000 points against the market's 4000: 7.5 ± 0.5
  EXPECT_LE(creation->release.CategoryRatings[2], 8.0f);
}

TEST_F(Rating, SentencesComeFromTheBandOfTheirValue) {
  EnterGame();
  creation->LoadReleaseTexts();
  EXPECT_EQ(&creation->release.Band(0, 3.0f), &creation->release.PriceReviews1to3);
  EXPECT_EQ(&creation->release.Band(0, 3.01f), &creation->release.PriceReviews3to5);
  EXPECT_EQ(&creation->release.Band(1, 5.5f), &creation->release.TechReviews3to5);
  EXPECT_EQ(&creation->release.Band(1, 7.5f), &creation->release.TechReviews5to7);
  EXPECT_EQ(&creation->release.Band(2, 7.6f), &creation->release.TimeReviews7to10);
  struct Total {
    float rate;
    int list;
  } totals[] = {{9.0f, 8}, {8.9f, 7}, {2.0f, 1}, {1.9f, 0}, {-1.5f, 0}, {10, 8}};
  for (const Total& c : totals) {
    creation->release.rate = c.rate;
    creation->release.SetRateText(false);
    const auto& list = creation->release.TotalReviews[static_cast<size_t>(c.list)];
    EXPECT_NE(std::find(list.begin(), list.end(), creation->release.Reviews[3]), list.end()) << c.rate;
  }
}

TEST_F(Rating, AFamilyTheLanguageLacksKeepsItsBuiltInSentences) {
  EnterGame();
  // Before any language is loaded the built-in sentences stay.
  LanguageController::inited = false;
  creation->LoadReleaseTexts();
  LanguageController::inited = true;
  EXPECT_EQ(creation->release.PriceReviews1to3, Release::BuiltInReviews(0));
  for (int i = 0; i < 3; ++i) LanguageController::values.erase("tech_review.max." + std::to_string(i));
  creation->LoadReleaseTexts();
  EXPECT_EQ(creation->release.MaxTechReviews, Release::BuiltInReviews(8));
  EXPECT_EQ(creation->release.PriceReviews1to3.size(), 4u);
  // An emptied list gives an empty sentence, never a draw from nothing.
  creation->release.MaxTechReviews.clear();
  EXPECT_EQ(creation->release.GetTechRating(-1, 5), 10.0f);
  EXPECT_EQ(creation->release.Reviews[1], "");
  LanguageController::UpdateLanguage();
}

struct RatingInPolish : Rating {
  RatingInPolish() { language = 8; }
};

TEST_F(RatingInPolish, TheFirstProductKeepsItsBandSentenceButStillGetsTen) {
  EnterGame();
  creation->LoadReleaseTexts();
  Seed(3);
  twin.Range(-0.5f, 0.5f);
  const int pick = twin.Range(0, 4);
  EXPECT_EQ(creation->release.GetTechRating(0, 1), 10.0f);
  EXPECT_EQ(creation->release.Reviews[1], Sentence("tech_review.1_3.", pick));
}

}  // namespace
