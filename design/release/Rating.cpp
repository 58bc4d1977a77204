// The press rating of a released product: price, technology and modernity out of 10, their
// average, a review sentence for each, and the panel that reveals them once the product is placed.
#include <algorithm>
#include <cfloat>
#include <functional>

#include "design/release/Release.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "store/Keys.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

namespace {

// The 22 review families in the order of Release::ReviewList.
constexpr std::array<const char*, 22> kReviewPrefixes{
    "price_review.1_3.", "price_review.3_5.", "price_review.5_7.", "price_review.7_10.", "tech_review.1_3.",
    "tech_review.3_5.",  "tech_review.5_7.",  "tech_review.7_10.", "tech_review.max.",   "time_review.1_3.",
    "time_review.3_5.",  "time_review.5_7.",  "time_review.7_10.", "total_review.1.",    "total_review.2.",
    "total_review.3.",   "total_review.4.",   "total_review.5.",   "total_review.6.",    "total_review.7.",
    "total_review.8.",   "total_review.9."};

// The first product of a kind, greeted in the languages 0 to 5.
constexpr std::array<const char*, 6> kNewcomer{"It's nice to see a newcomer on the market!", "Приятно видеть новичка на рынке!",
                                               "Es ist schön, einen Neuling auf dem Markt zu sehen!",
                                               "C'est bon de voir un nouveau venu sur le marché!", "É bom ver um novato no mercado!",
                                               "¡Es bueno ver a un recién llegado al mercado!"};

// First list of each category in the family order: price, technology, modernity.
constexpr std::array<int, 3> kCategoryFirst{0, 4, 9};
// Family 8 lies past the four technology bands, so Band never reaches it; GetTechRating picks from
// it directly when the technology count is negative.
constexpr int kMaxTech = 8;
// Families 13 to 21 are the nine lists for the total, and ReviewList maps them to TotalReviews[0]
// to [8].
constexpr int kFirstTotal = 13;

// Difficulty 0 takes the easy value and 1 the normal one; any other stored number counts as hard.
int DifficultyOffset(int difficulty, int easy, int normal, int hard) {
  return difficulty == 0 ? easy : (difficulty == 1 ? normal : hard);
}

std::string OutOfTen(float v) { return cw::num::FloatText(v) + "/10"; }

}  // namespace

// Returns a list of one sentence, or an empty list for a family outside 0 to 21. The array must
// keep the order of kReviewPrefixes, since both are indexed by the same family number.
std::vector<std::string> Release::BuiltInReviews(int family) {
  // The sentences the studio falls back on when a language file has none for a family.
  static const std::array<const char*, 22> kBuiltIn{
      "Цена кусается так, что покупатели обходят витрину стороной.",
      "Ценник заметно выше, чем хотелось бы.",
      "Цена разумная, хотя и не подарок.",
      "За такие деньги это настоящая находка.",
      "Внутри почти ничего нового: шаг на месте.",
      "Новинок немного, но они есть.",
      "Заметный шаг вперёд по сравнению с прошлыми моделями.",
      "Инженеры выложились по полной: технологии впечатляют.",
      "Всё лучшее, что сегодня умеет индустрия, в одном устройстве.",
      "Рядом с конкурентами выглядит как экспонат музея.",
      "Слегка отстаёт от того, что уже есть на полках.",
      "Идёт в ногу с рынком, без сюрпризов.",
      "Опережает рынок: конкурентам придётся догонять.",
      "Провал, который лучше поскорее забыть.",
      "Слабая работа с редкими проблесками.",
      "Много компромиссов и мало причин для покупки.",
      "Средненько: есть варианты и получше.",
      "Добротный продукт без особых претензий.",
      "Хороший выбор для большинства покупателей.",
      "Очень удачная модель, которую легко советовать.",
      "Один из лучших продуктов сезона.",
      "Шедевр, который задаёт новую планку."};
  if (family < 0 || family >= static_cast<int>(kBuiltIn.size())) return {};
  return {kBuiltIn[static_cast<size_t>(family)]};
}

// Families 0 to 12 are separate members, reached through member pointers; the rest come from
// TotalReviews, so 15 gives TotalReviews[2]. A family out of range is clamped to the nearest end.
// The reference is to the live list, which lets LoadReleaseTexts replace it in place.
std::vector<std::string>& Release::ReviewList(int family) {
  static constexpr std::array<std::vector<std::string> Release::*, 13> kLists{
      &Release::PriceReviews1to3, &Release::PriceReviews3to5, &Release::PriceReviews5to7, &Release::PriceReviews7to10,
      &Release::TechReviews1to3,  &Release::TechReviews3to5,  &Release::TechReviews5to7,  &Release::TechReviews7to10,
      &Release::MaxTechReviews,   &Release::TimeReviews1to3,  &Release::TimeReviews3to5,  &Release::TimeReviews5to7,
      &Release::TimeReviews7to10};
  const auto f = static_cast<size_t>(std::clamp(family, 0, 21));
  return f < kLists.size() ? this->*kLists[f] : TotalReviews[f - kLists.size()];
}

std::vector<std::string> Release::LoadReviews(const std::string& prefix) {
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) {
    const std::string k = prefix + std::to_string(i);
    // Sentences are numbered from 0 without gaps: the first missing key ends the list, so texts 0,
    // 1 and 3 would load only two.
    if (!LanguageController::HasKey(k)) break;
    texts.push_back(LanguageController::GetString(k));
  }
  return texts;
}

void Release::LoadReleaseTexts() {
  if (!LanguageController::inited) return;  // the language comes later; the built-in texts stay
  for (int f = 0; f < static_cast<int>(kReviewPrefixes.size()); ++f) {
    std::vector<std::string> texts = LoadReviews(kReviewPrefixes[static_cast<size_t>(f)]);
    if (texts.empty()) {
      cw::Log::Warning(std::string("No review sentences for \"") + kReviewPrefixes[static_cast<size_t>(f)] +
                       "\" in this language; the built-in ones stay");
      continue;
    }
    ReviewList(f) = std::move(texts);
  }
  // Set only after a pass with the language ready, so FinishDeveloping tries again at the next
  // release if the language was not there yet. Families left without sentences do not hold it
  // back.
  releaseTextsLoaded_ = true;
}

std::string Release::Pick(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  return list[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(list.size())))];
}

// Each limit belongs to the lower band: 5.5 is still band 1, while 5.6 is band 2. A modernity of 6
// gives 9 + 2, family 11. The category must be 0, 1 or 2, as it indexes kCategoryFirst unchecked.
const std::vector<std::string>& Release::Band(int category, float value) {
  const int band = value <= 3.0f ? 0 : (value <= 5.5f ? 1 : (value <= 7.5f ? 2 : 3));
  return ReviewList(kCategoryFirst[static_cast<size_t>(category)] + band);
}

// Shifts the base by up to half a point either way, then clamps before rounding to one decimal. A
// base of 10 therefore ends between 9.5 and 10, and a base of 12 stays at 10.
float Release::Finish(float base) {
  const float v = base + runtime().random().Range(-0.5f, 0.5f);
  return CustomMath::Round(std::clamp(v, 1.0f, 10.0f), 1);
}

// Copies an already filled row into its widgets, so Reviews and RatingNumbers must be set first. A
// missing widget is skipped, and the strings stay in the members.
void Release::WriteRow(int row) {
  const auto r = static_cast<size_t>(row);
  if (ReviewTexts[r]) ReviewTexts[r]->text = Reviews[r];
  if (RatingTexts[r]) RatingTexts[r]->text = RatingNumbers[r];
}

float Release::GetPriceRating(float extraCharge) {
  const int d = DifficultyOffset(store->Get(keys::Difficulty, 0), -2, -3, -4);
  // A product given away (no extra charge at all) is as cheap as it gets.
  float base = extraCharge > 0 ? 16.5f / extraCharge + static_cast<float>(d) : 10.0f;
  // Clamped before Finish as well, so the random shift still shows at the ends: a tiny mark-up
  // gives 9.5 to 10 instead of a fixed 10.
  base = CustomMath::Round(std::clamp(base, 1.0f, 10.0f), 1);
  const float v = Finish(base);
  Reviews[0] = Pick(Band(0, v));
  RatingNumbers[0] = OutOfTen(v);
  WriteRow(0);
  return v;
}

float Release::GetTechRating(int newTechnologies, int count) {
  // Widened to 64 bits so that 3 * n + 1 cannot overflow for a very large count.
  const int64_t n = newTechnologies;
  const int difficulty = store->Get(keys::Difficulty, 0);
  float base;
  // Three new technologies are worth 10 on easy, 7.5 on normal and 6 on hard.
  if (difficulty == 0) base = static_cast<float>(std::clamp<int64_t>(3 * n + 1, 1, 10));
  else if (difficulty == 1) base = std::clamp(2.5f * static_cast<float>(n), 1.0f, 10.0f);
  else base = static_cast<float>(std::clamp<int64_t>(2 * n, 1, 10));
  float v = Finish(CustomMath::Round(base, 1));
  Reviews[1] = Pick(Band(1, v));
  // The first product of a kind gets full marks whatever its technologies. In a language outside 0
  // to 5 the sentence picked above for the random score stays.
  if (count <= 1) {
    v = 10;
    const int language = store->language;
    if (language >= 0 && language < static_cast<int>(kNewcomer.size())) Reviews[1] = kNewcomer[static_cast<size_t>(language)];
  }
  // Checked last so that a negative count wins over the newcomer greeting as well as the computed
  // score.
  if (newTechnologies < 0) {
    Reviews[1] = Pick(ReviewList(kMaxTech));
    v = 10;
  }
  RatingNumbers[1] = OutOfTen(v);
  WriteRow(1);
  return v;
}

float Release::GetTimeRating(std::string k, int prCost) {
  // Without a stored benchmark the product is measured against its own cost, which makes the ratio
  // 1.
  const int benchmark = store->GetInt(keys::OfKind(k, "ProductionCost"), prCost);
  const float ratio = benchmark != 0 ? static_cast<float>(prCost) / static_cast<float>(benchmark) : 1.0f;
  // Matching the benchmark earns 6, 5 or 4 by difficulty. On normal, a cost of 120 against 100
  // gives 1.2 * 5 = 6; Finish holds larger results to 10.
  const float base = ratio * static_cast<float>(DifficultyOffset(store->Get(keys::Difficulty, 0), 6, 5, 4));
  const float v = Finish(base);
  Reviews[2] = Pick(Band(2, v));
  RatingNumbers[2] = OutOfTen(v);
  WriteRow(2);
  return v;
}

namespace {
// price ÷ cost, where a cost of 0 makes any price an endless mark-up and a free product none.
float Markup(int price, float cost) {
  // The FLT_MAX below brings 16.5 / extraCharge to practically 0, so GetPriceRating falls to its
  // lowest base of 1, while the 0 takes its branch for a base of 10.
  if (cost > 0) return static_cast<float>(price) / cost;
  return price > 0 ? FLT_MAX : 0.0f;
}
}  // namespace

float Release::Total(const std::string& k, float price, float tech, float time) {
  rate = CustomMath::Round(CustomMath::Average(std::vector<float>{price, tech, time}), 1);
  bool disk = false;
  if (k == "Disk") {
    const int run = store->Get(keys::OneTypeDisks, 0);
    // Each step of the run costs half a point: an average of 7 with a run of 2 becomes 6.
    rate -= 0.5f * static_cast<float>(run);
    disk = run > 0;
  }
  // Stored after the disk deduction, in the row order AnimateRating uses, so the fourth bar
  // matches the final rate.
  CategoryRatings = {price, tech, time, rate};
  SetRateText(disk);
  return rate;
}

float Release::GetRating(std::string k, int price, int productionCost, int newTechnologies) {
  const float p = GetPriceRating(Markup(price, static_cast<float>(productionCost)));
  const float t = GetTechRating(newTechnologies, store->GetInt(keys::Amount(k), 0));
  const float m = GetTimeRating(k, productionCost);
  return Total(k, p, t, m);
}

// The price is judged against the real production cost, with a quarter of mark-up forgiven: 1500
// over 1000 counts as 1.2. Modernity uses the other cost, productionCost.
float Release::GetLaptopRating(std::string k, int price, int productionCost, int realProductionCost, int newTechnologies) {
  const float p = GetPriceRating(Markup(price, static_cast<float>(realProductionCost)) / 1.25f);
  const float t = GetTechRating(newTechnologies, store->GetInt(keys::Amount(keys::kLaptop), 0));
  const float m = GetTimeRating(k, productionCost);
  return Total(k, p, t, m);
}

// The division by 25 drops the remainder, so 110 points count as 4, and a paid system with fewer
// than 25 points has a worth of 0 and gets the lowest price base.
float Release::GetOsRating(int ospoints, int price, int newTechnologies) {
  // The design points in units of 25 stand for the system's worth; a free system is the cheapest.
  const float p = GetPriceRating(price == 0 ? 0.001f : Markup(price, static_cast<float>(ospoints / 25)) * 1.8f);
  const float t = GetTechRating(newTechnologies, store->GetInt(keys::Amount(keys::kOS), 0));
  // The design points stand in for a production cost here, compared with the benchmark stored for
  // "OS".
  const float m = GetTimeRating("OS", ospoints);
  return Total("OS", p, t, m);
}

// Band i covers rates from i + 1 up to, but not including, i + 2. A rate of 6.4 stops at i = 5,
// family 18; anything under 2 falls in band 0, and 9 or more keeps band 8.
void Release::SetRateText(bool b) {
  int band = 8;
  for (int i = 0; i < 8; ++i)
    if (rate < static_cast<float>(i + 2)) {
      band = i;
      break;
    }
  Reviews[3] = Pick(ReviewList(kFirstTotal + band));
  if (b) Reviews[3] += " " + LanguageController::GetCapString("alternate_disks");
  RatingNumbers[3] = OutOfTen(rate);
  TotalRating = LanguageController::GetCapString("total") + ": " + OutOfTen(rate);
  WriteRow(3);
  if (TotalRatingText) TotalRatingText->text = TotalRating;
}

// --- the rating panel ---------------------------------------------------------------------------

namespace {
// A value that rises from 0 to `target` by 5 a second, frame by frame, and ends exactly on it.
cw::Routine Rise(cw::Runtime* rt, std::function<void(float)> set, float target) {
  // Fill amounts and alphas run from 0 to 1, so a rating outside 0 to 10 cannot push a bar past
  // its ends.
  target = std::clamp(target, 0.0f, 1.0f);
  for (float v = 0; v < target; co_await cw::NextFrame) {
    set(v);
    // A full rise takes about 0.2 seconds. The loop tests v before showing it, so an overshoot is
    // never drawn.
    v += 5.0f * rt->time().deltaTime;
  }
  set(target);
}

void SetFill(const cw::Handle<cw::ui::Image>& i, float v) {
  if (i) i->fillAmount = v;
}
// Sets all three colour channels to the same grey: 1 is white, 0 is black, with v as the alpha.
void SetAlpha(const cw::Handle<cw::ui::Text>& t, float v, float grey) {
  if (t) t->color = {grey, grey, grey, v};
}
}  // namespace

cw::Routine Release::AnimateRating() {
  Wire();
  cw::Runtime* rt = &runtime();
  // This hold outlasts the routine: CloseRating releases it, not the end of the reveal.
  if (timeController) timeController->HoldPause(kRatingPause);
  if (transitions && RatingPanel) transitions->StartBlackTransition(RatingPanel.get());
  else if (RatingPanel) RatingPanel->SetActive(true);
  if (RatingTitle) RatingTitle->text = name;
  SetAlpha(RatingTitle, 0, 1);
  // Everything is hidden before the first wait; otherwise the previous product's bars and texts
  // would show until their turn came.
  for (size_t i = 0; i < 4; ++i) {
    SetFill(RatingBGs[i], 0);
    SetFill(RatingProgressBarBGs[i], 0);
    SetFill(RatingProgressBars[i], 0);
    SetAlpha(RatingTexts[i], 0, 0);
    SetAlpha(ReviewTexts[i], 0, 1);
    if (RatingCaptions[i]) RatingCaptions[i]->color.a = 0;
  }
  SetAlpha(CloseText, 0, 1);
  SetAlpha(TotalRatingText, 0, 0);
  SetFill(TotalRatingProgressBar, 0);
  SetFill(CloseImage, 0);
  SetFill(LowPanel, 0);
  // If the panel is closed during this second, the lines below never run, so CloseRating hides the
  // cell choice itself while the routine is still running.
  co_await cw::WaitSeconds{1};
  // The placed product's cell choice goes; one that opened meanwhile for another product stays.
  if (ChooseCellPanel && !inCells) ChooseCellPanel->SetActive(false);
  co_await Rise(rt, [this](float v) { SetAlpha(RatingTitle, v, 1); }, 1);
  // Rows appear one after another: price, technology, modernity, total. Each co_await finishes one
  // part before the next begins.
  for (size_t i = 0; i < 4; ++i) {
    co_await Rise(rt, [this, i](float v) { SetFill(RatingBGs[i], v); }, 1);
    // The review and its caption rise together, but the caption stops at an alpha of 0.7. The
    // index is captured by value, so each step keeps its own row.
    co_await Rise(rt, [this, i](float v) {
      SetAlpha(ReviewTexts[i], v, 1);
      if (RatingCaptions[i]) RatingCaptions[i]->color.a = 0.7f * v;
    }, 1);
    co_await Rise(rt, [this, i](float v) { SetFill(RatingProgressBarBGs[i], v); }, 1);
    // A rating of 7.5 fills the bar to 0.75.
    co_await Rise(rt, [this, i](float v) { SetFill(RatingProgressBars[i], v); }, CategoryRatings[i] / 10.0f);
    co_await Rise(rt, [this, i](float v) { SetAlpha(RatingTexts[i], v, 0); }, 1);
  }
  co_await Rise(rt, [this](float v) { SetFill(LowPanel, v); }, 1);
  co_await Rise(rt, [this](float v) { SetFill(TotalRatingProgressBar, v); }, rate / 10.0f);
  co_await Rise(rt, [this](float v) { SetAlpha(TotalRatingText, v, 0); }, 1);
  co_await Rise(rt, [this](float v) { SetFill(CloseImage, v); }, 1);
  co_await Rise(rt, [this](float v) { SetAlpha(CloseText, v, 1); }, 1);
}
