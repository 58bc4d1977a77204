// The release of a finished product: the end of its development, the copies dialog, its
// placement on a selling cell, and the weekly popularity of everything on sale.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <string_view>

#include "design/release/Release.h"
#include "platform/audio/Audio.h"
#include "platform/core/ComponentCalls.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "store/Keys.h"
#include "simulation/Marketing.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "simulation/TextFormat.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

namespace {

// The copies dialog's title pieces (the kind's word by kind index from 2) and the factory's label.
constexpr std::array<std::string_view, 11> kCopiesKeys{
    "hom_many_copies", "like_to_create", "processor", "video_card", "motherboard", "ram",
    "power_supply",    "disk",           "os",        "laptop",     "app.factory"};
constexpr std::array<std::string_view, 11> kDefaultCopiesStrings{
    "Сколько копий ",     " вы желаете произвести?", "процессора ", "видеокарты ", "материнской платы ",
    "оперативной памяти ", "блока питания ",          "диска ",      "ОС ",         "ноутбука ",
    "Фабрика: "};

int KindIndex(const std::string& word) {
  for (int k = 0; k < keys::kKinds; ++k)
    if (word == keys::kKindWords[static_cast<size_t>(k)]) return k;
  return -1;
}


void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Shows office k, ending a camera flight under way first (a call during a flight only ends it),
// and the office view itself when the desktop or an app covers it: the cells are chosen there.
void ShowOffice(OfficesController* offices, int k) {
  if (!offices) return;
  cw::CallOnObject(offices->gameObject(), "AppsController", "ShowOfficeView");
  if (offices->flight.inAnim) offices->SelectOffice(k);
  offices->SelectOffice(k);
}

// a × 100 ÷ b in integer division, 0 when b is not positive; exact for any 64-bit a.
int64_t Share(int64_t a, int64_t b) {
  if (b <= 0) return 0;
  return static_cast<int64_t>(static_cast<__int128>(a) * 100 / b);
}

}  // namespace

Release::Release(Shared shared)
    : store(shared.store),
      timeController(shared.timeController),
      officesController(shared.officesController),
      ClickSound(shared.ClickSound),
      owner_(shared.owner) {
  for (size_t i = 0; i < CopiesStrings.size(); ++i) CopiesStrings[i] = std::string(kDefaultCopiesStrings[i]);
}

void Release::LoadCopiesStrings() {
  for (size_t i = 0; i < 10; ++i) CopiesStrings[i] = LanguageController::GetString(std::string(kCopiesKeys[i]));
  CopiesStrings[10] = LanguageController::GetCapString("app.factory");
}

void Release::Wire() {
  if (!store) store = StateStore::instance;
}

void Release::FinishDeveloping(std::string k) {
  Wire();
  const int kind = KindIndex(k);
  if (kind < 0) {
    cw::Log::Error("A development finished for an unknown office: " + k);
    return;
  }
  // One release at a time: a project finishing while another product waits for its batch or its
  // cell stays one point short and finishes again once that product is placed.
  if (releaseOpen_) {
    store->SetInt(keys::Project(k, keys::ProjectField::GeneratedPoints), store->GetInt(keys::Project(k, keys::ProjectField::NeededPoints), 0) - 1);
    return;
  }
  releaseOpen_ = true;
  if (timeController) timeController->HoldPause(kReleasePause);
  if (!releaseTextsLoaded_) LoadReleaseTexts();
  key = k;
  amount = store->GetInt(keys::Amount(key), 1);
  const int n = amount;
  if (key == "OS") {
    rate = GetOsRating(store->GetInt(keys::Product(key, "Points", n), 0), store->GetInt(keys::Product(key, "Price", n), 0),
                       store->GetInt("OSTechUpdates", 0));
  } else if (key == "Laptop") {
    rate = GetLaptopRating(key, store->GetInt(keys::Product(key, "Price", n), 0), store->GetInt(keys::Product(key, "ProductionCost", n), 0),
                           store->GetInt(keys::Product(key, "RealProductionCost", n), 0), store->GetInt(keys::OfKind(keys::kLaptop, "TechUpdates"), 0));
  } else {
    rate = GetRating(key, store->GetInt(keys::Product(key, "Price", n), 0), store->GetInt(keys::Product(key, "ProductionCost", n), 0),
                     store->GetInt(keys::OfKind(key, "TechUpdates"), 0));
  }
  name = store->GetString(keys::Product(key, "Name", n), "No name");
  if (CopiesTitleText)
    CopiesTitleText->text = CopiesStrings[0] + CopiesStrings[static_cast<size_t>(kind + 2)] + " " + name + CopiesStrings[1];
  // A batch belongs to this release only: a kind without a production cost (the operating
  // system) must not inherit the last component's batch.
  NeededToProduce = 0;
  CopiesAmount = 0;
  if (ChooseCellNote) ChooseCellNote->text.clear();
  if (CopiesSlider) CopiesSlider->SetValue(50, false);
  else sliderValue_ = 50;
  OnCopiesValueChanged();
  if (key != "OS") {
    if (transitions && CopiesProducingPanel) transitions->StartBlackTransition(CopiesProducingPanel.get());
    else Show(CopiesProducingPanel, true);
    return;
  }
  store->SetLong(keys::Product(key, "Benefit", n), 0);
  ShowOffice(officesController.get(), 6);
  Show(CopiesProducingPanel, false);
  Show(ChooseCellPanel, true);
  CellsKey = "OS";
  inCells = true;
}

void Release::SetCopiesPercent(float percent) {
  percent = std::clamp(percent, 0.0f, 100.0f);
  if (CopiesSlider) CopiesSlider->SetValue(percent, false);
  sliderValue_ = percent;
  OnCopiesValueChanged();
}

void Release::OnCopiesValueChanged() {
  if (!store) return;
  const int cost = store->GetInt(keys::Product(key, "ProductionCost", amount), 0);
  if (cost <= 0) return;  // nothing to produce (operating systems)
  const int64_t balance = store->Get(keys::Balance, 0);
  const int64_t factory = store->Get(keys::FactoryMaxProductionCost, 50'000'000);
  const int64_t budget = std::max<int64_t>(0, std::min(balance, factory));
  const double slider = CopiesSlider ? static_cast<double>(CopiesSlider->value) : static_cast<double>(sliderValue_);
  const int64_t raw = cw::num::SaturatingLong(static_cast<double>(budget) * slider / 100.0);
  const int64_t units = raw / cost;
  CopiesAmount = cw::num::SaturatingLong(static_cast<double>(units) * static_cast<double>(store->GetFloat("SpecialTechnologyMult2", 1)));
  NeededToProduce = units * cost;
  if (BudjetPercentText)
    BudjetPercentText->text = std::to_string(Share(NeededToProduce, balance)) + "% " + LanguageController::GetString("of_budjet");
  if (NeededToProduceText) NeededToProduceText->text = "-" + CustomMath::Money(NeededToProduce);
  if (CopiesAmountText) CopiesAmountText->text = CustomMath::FormatInt(CopiesAmount) + " " + LanguageController::GetString("copies");
  // The share is of the factory's largest batch: name that batch, or the figure explains nothing.
  if (FactoryText)
    FactoryText->text = CopiesStrings[10] + ": " + std::to_string(Share(NeededToProduce, factory)) + "% " +
                        textfmt::Composite(LanguageController::GetString("factory_batch_share"), {CustomMath::FormatInt(factory)});
}

void Release::AgreeCopies() {
  Wire();
  if (ClickSound) ClickSound->Play();
  const int kind = KindIndex(key);
  if (kind >= 0) ShowOffice(officesController.get(), kind);
  if (transitions && CopiesProducingPanel) transitions->OutBlackTransition(CopiesProducingPanel.get());
  else Show(CopiesProducingPanel, false);
  Show(ChooseCellPanel, true);
  CellsKey = key;
  inCells = true;
}

bool Release::PayBatch() {
  if (NeededToProduce <= 0) return true;
  if (!financeControlller) return FinanceControlller::Pay(nullptr, NeededToProduce, key, "the batch of " + name);
  if (financeControlller->RemoveMoney(NeededToProduce, key)) return true;
  // The balance fell while the cell choice was open (a cell bought, a salary paid): the batch
  // shrinks to what the money left still buys, and the player places it again.
  const int cost = store->GetInt(keys::Product(key, "ProductionCost", amount), 0);
  const int64_t balance = std::max<int64_t>(0, store->Get(keys::Balance, 0));
  const int64_t units = cost > 0 ? std::min(balance / cost, NeededToProduce / cost) : 0;
  NeededToProduce = units * cost;
  CopiesAmount = cw::num::SaturatingLong(static_cast<double>(units) * static_cast<double>(store->GetFloat("SpecialTechnologyMult2", 1)));
  if (ChooseCellNote)
    ChooseCellNote->text = LanguageController::GetCapString("batch_cut") + " " + CustomMath::FormatInt(CopiesAmount) + " " +
                           LanguageController::GetString("copies") + ", -" + CustomMath::Money(NeededToProduce);
  return false;
}

void Release::CellChosen() {
  inCells = false;
  if (RatingPanel) ShowRating();
  else if (ChooseCellPanel) ChooseCellPanel->SetActive(false);
}

bool Release::SelectSellingCell() {
  Wire();
  if (CellsKey.empty()) return false;
  key = CellsKey;
  const int n = store->GetInt(keys::Amount(key), 1);
  amount = n;
  // Pay first: a batch the balance no longer covers is never handed out.
  if (!PayBatch()) return false;
  store->SetInt(keys::Product(key, "SellingWeeks", n), 0);
  store->SetInt(keys::Project(key, keys::ProjectField::NeededPoints), 0);
  store->SetInt(keys::Project(key, keys::ProjectField::GeneratedPoints), 0);
  store->DeleteKey(keys::Project(key, keys::ProjectField::Name));
  store->SetFloat(keys::Product(key, "Rating", n), rate);
  store->Add(keys::TotalDevelopped, 1);
  store->AddInt(keys::OfKind(key, "TotalDevelopped"), 1);
  if (auto& net = runtime().services().net; net && net->IsOnline()) {
    store->AddInt("DailyComponentsCreated", 1);
    if (dailyQuests) dailyQuests->UpdateQuests();
  }
  store->SetInt(keys::Product(key, "Popularity", n),
                ProductPopularity(key, store->GetFloat(keys::Product(key, "Rating", n), 1), store->GetInt(keys::Product(key, "Price", n), 0), 0, 0));
  store->SetLong(keys::Product(key, "CopiesMade", n), CopiesAmount);
  store->SetLong(keys::Product(key, "Benefit", n), -NeededToProduce);
  if (ChooseCellNote) ChooseCellNote->text.clear();
  releaseOpen_ = false;
  return true;
}

int Release::ProductPopularity(std::string k, float rating, int price, int lastPopularity, int sellingWeeks) {
  static const auto trendKeys = [] {
    std::array<std::array<std::string, 2>, 8> t;
    for (int i = 0; i < 8; ++i) t[static_cast<size_t>(i)] = {keys::OfKind(i, "TrendingPriceMin"), keys::OfKind(i, "TrendingPriceMax")};
    return t;
  }();
  const int kind = KindIndex(k);
  const std::string min = kind >= 0 ? trendKeys[static_cast<size_t>(kind)][0] : keys::OfKind(k, "TrendingPriceMin").str();
  const std::string max = kind >= 0 ? trendKeys[static_cast<size_t>(kind)][1] : keys::OfKind(k, "TrendingPriceMax").str();
  const bool inTrend = store->GetInt(min, 0) <= price && price <= store->GetInt(max, 0);
  return Popularity(inTrend, rating, lastPopularity, sellingWeeks);
}

int Release::Popularity(bool inTrend, float rating, int lastPopularity, int sellingWeeks) {
  float p;
  if (lastPopularity <= 0) {
    p = rating * 4.0f * (inTrend ? 2.0f : 1.0f) + runtime().random().Range(-10.0f, 10.0f);
  } else {
    const float d = std::clamp(static_cast<float>(sellingWeeks) * 2.5f, 0.0f, 40.0f);
    p = rating * 1.5f + (inTrend ? 10.0f : 0.0f) - d + static_cast<float>(lastPopularity);
  }
  if (!(p >= 1.0f)) p = 1.0f;  // also a rating that is not a number
  p = std::min(p, 100.0f);
  return std::clamp(static_cast<int>(p), 1, 100);
}

struct Release::WeekRefs {
  using IntRef = StateStore::IntRef;
  // The record keys of the product last seen on a cell.
  struct Cell {
    IntRef id;
    int n = -1;
    IntRef price, popularity, weeks;
    StateStore::FloatRef rating;
  };
  struct Kind {
    IntRef trendMin, trendMax;
    std::array<Cell, keys::kCells> cells;
  };
  std::array<Kind, keys::kKinds> kinds;
  WeekRefs() {
    for (int k = 0; k < keys::kKinds; ++k) {
      Kind& kind = kinds[static_cast<size_t>(k)];
      kind.trendMin = IntRef(keys::OfKind(k, "TrendingPriceMin"));
      kind.trendMax = IntRef(keys::OfKind(k, "TrendingPriceMax"));
      for (int c = 0; c < keys::kCells; ++c) kind.cells[static_cast<size_t>(c)].id = IntRef(keys::Cell(k, keys::CellField::Id, c));
    }
  }
};

void Release::UpdatePopularity() {
  Wire();
  if (!week_) week_ = std::make_shared<WeekRefs>();
  const int bonus = store->Get(keys::MarketingBonus, 0);
  for (int k = 0; k < keys::kKinds; ++k) {
    const std::string& K = keys::KindWord(k);
    WeekRefs::Kind& kind = week_->kinds[static_cast<size_t>(k)];
    std::optional<std::pair<int, int>> band;  // the kind's trending prices, read at its first product
    for (WeekRefs::Cell& cell : kind.cells) {
      const int id = store->GetInt(cell.id, -1);
      if (id < 0) continue;
      if (cell.n != id) {
        cell.n = id;
        cell.price = StateStore::IntRef(keys::Product(K, "Price", id));
        cell.popularity = StateStore::IntRef(keys::Product(K, "Popularity", id));
        cell.weeks = StateStore::IntRef(keys::Product(K, "SellingWeeks", id));
        cell.rating = StateStore::FloatRef(keys::Product(K, "Rating", id));
      }
      if (!band) band.emplace(store->GetInt(kind.trendMin, 0), store->GetInt(kind.trendMax, 0));
      const int price = store->GetInt(cell.price, 0);
      const int weeks = store->GetInt(cell.weeks, 0);
      const int64_t p = int64_t{bonus} + Popularity(band->first <= price && price <= band->second, store->GetFloat(cell.rating, 1),
                                                    store->GetInt(cell.popularity, -1), weeks);
      store->SetInt(cell.popularity, static_cast<int>(std::clamp<int64_t>(p, 1, 100)));
      store->SetInt(cell.weeks, cw::num::SaturatingInt(static_cast<double>(weeks) + 1));
    }
  }
  const int duration = store->Get(keys::MarketingDuration, 0);
  if (duration == 1 && store->Get(keys::NotifyMarketing, 0) == 1) {
    // A notice that lets the clock run leaves the speed buttons at hand.
    const bool stops = store->Get(keys::PausePanels, false);
    if (stops && timeController) timeController->StopForNotice();
    Show(MarketingNotifyBarCover, stops);
    Show(MarketingNotifyPanel, true);
  }
  // Held within the longest campaign the marketing app sells, so a bought week is never lost.
  store->Set(keys::MarketingDuration, std::clamp(duration - 1, 0, Marketing::kMaxWeeks));
  if (cw::ComponentOfType(owner_.gameObject(), "Marketing")) cw::CallOnObject(owner_.gameObject(), "Marketing", "UpdateMarketing");
}

void Release::ShowRating() {
  if (!RatingPanel) return;
  owner_.StopCoroutine(rating_);
  rating_ = owner_.StartCoroutine(AnimateRating());
}

void Release::CloseRating() {
  Wire();
  if (ClickSound) ClickSound->Play();
  // A panel closed before its reveal ends stops the reveal, and with it the cell choice it would
  // have put away: the placed product's, unless another product already waits for its cell.
  if (rating_.IsRunning()) {
    owner_.StopCoroutine(rating_);
    if (!inCells) Show(ChooseCellPanel, false);
  }
  Show(RatingPanel, false);
  // The game goes on at the speed it had when the development ended, once nothing else holds it.
  if (timeController) timeController->ReleasePause(kRatingPause);
}
