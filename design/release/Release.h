#pragma once
// The release of a finished product, from the end of its development to the shelf: the copies
// dialog and the batch's payment, the choice of a selling cell, the press rating with its panel,
// and the weekly popularity of everything on sale. The studio owns it and forwards its operations;
// it needs no wizard, only the store, the clock and the offices the studio shares with it.
//
// The files: Release.cpp (development end, copies, payment, cell, popularity), Rating.cpp (the press
// rating and its panel), ReleasePanels.cpp (the dialogs).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "simulation/StudioLinks.h"
#include "store/StateStore.h"

class OfficesController;
class FinanceControlller;
class DailyQuests;

class Release {
 public:
  // What the release shares with the component that owns it: the owner runs the rating panel's
  // routine and reaches the marketing app on its object; the store, the clock, the offices and the
  // click sound are the owner's fields.
  struct Shared {
    cw::Component& owner;
    cw::Handle<StateStore>& store;
    cw::Link<sim::DayRoutine>& timeController;
    cw::Handle<OfficesController>& officesController;
    cw::Handle<cw::AudioSource>& ClickSound;
  };
  explicit Release(Shared shared);
  Release(const Release&) = delete;
  Release& operator=(const Release&) = delete;

  cw::Handle<StateStore>& store;
  cw::Link<sim::DayRoutine>& timeController;
  cw::Handle<OfficesController>& officesController;
  cw::Handle<cw::AudioSource>& ClickSound;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<DailyQuests> dailyQuests;
  sim::Link<sim::TransitionLink> transitions;

  // The dialogs' words (language keys in the studio's tables), read when the scene starts.
  std::array<std::string, 11> CopiesStrings{};
  void LoadCopiesStrings();

  // A finished product waits for a selling cell of office `CellsKey`.
  bool inCells = false;
  std::string CellsKey;
  cw::Handle<cw::GameObject> ChooseCellPanel;

  // The product between the end of its development and its placement on a cell.
  std::string key = "Cpu";
  int amount = 1;
  std::string name;
  float rate = 0;
  int64_t NeededToProduce = 0;
  int64_t CopiesAmount = 0;

  // Price, technology, modernity and total of the product being released; the panel's bars.
  std::array<float, 4> CategoryRatings{};
  // The rows' review sentences and "x/10" texts, also written into the panel's texts.
  std::array<std::string, 4> Reviews, RatingNumbers;
  std::string TotalRating;  // "Total: x/10"

  // The press's sentences by band, loaded from the language files when the studio first releases.
  static std::vector<std::string> BuiltInReviews(int family);
  std::vector<std::string> PriceReviews1to3 = BuiltInReviews(0), PriceReviews3to5 = BuiltInReviews(1),
                           PriceReviews5to7 = BuiltInReviews(2), PriceReviews7to10 = BuiltInReviews(3);
  std::vector<std::string> TechReviews1to3 = BuiltInReviews(4), TechReviews3to5 = BuiltInReviews(5),
                           TechReviews5to7 = BuiltInReviews(6), TechReviews7to10 = BuiltInReviews(7),
                           MaxTechReviews = BuiltInReviews(8);
  std::vector<std::string> TimeReviews1to3 = BuiltInReviews(9), TimeReviews3to5 = BuiltInReviews(10),
                           TimeReviews5to7 = BuiltInReviews(11), TimeReviews7to10 = BuiltInReviews(12);
  // TotalReview1 .. TotalReview9
  std::array<std::vector<std::string>, 9> TotalReviews{BuiltInReviews(13), BuiltInReviews(14), BuiltInReviews(15),
                                                       BuiltInReviews(16), BuiltInReviews(17), BuiltInReviews(18),
                                                       BuiltInReviews(19), BuiltInReviews(20), BuiltInReviews(21)};
  // The 22 lists by family: price bands 0-3, technology bands 4-7, top technology 8, modernity
  // bands 9-12, totals 13-21.
  std::vector<std::string>& ReviewList(int family);
  // The list a category's value (0 price, 1 technology, 2 modernity) draws its sentence from.
  const std::vector<std::string>& Band(int category, float value);

  // The copies dialog.
  cw::Handle<cw::GameObject> CopiesProducingPanel;
  cw::Handle<cw::ui::Slider> CopiesSlider;
  cw::Handle<cw::ui::Text> CopiesTitleText, BudjetPercentText, NeededToProduceText, CopiesAmountText, FactoryText;
  // The cell choice's line about a batch cut to what the balance still covers.
  cw::Handle<cw::ui::Text> ChooseCellNote;
  cw::Handle<cw::GameObject> MarketingNotifyPanel;
  cw::Handle<cw::GameObject> MarketingNotifyBarCover;  // its dim over the top bar, shown only while the clock stops

  // The rating panel: four rows (price, technology, modernity, total) and the footer.
  cw::Handle<cw::GameObject> RatingPanel;
  cw::Handle<cw::ui::Text> RatingTitle;
  std::array<cw::Handle<cw::ui::Image>, 4> RatingBGs, RatingProgressBarBGs, RatingProgressBars;
  std::array<cw::Handle<cw::ui::Text>, 4> ReviewTexts, RatingTexts;
  std::array<cw::Handle<cw::ui::Text>, 4> RatingCaptions;  // the row's category, revealed with its review
  cw::Handle<cw::ui::Image> LowPanel, TotalRatingProgressBar, CloseImage;
  cw::Handle<cw::ui::Text> TotalRatingText, CloseText;

  // The project of office `key` is complete: the game pauses, the office is shown and the product
  // waits for a cell (the copies dialog and the press rating come with the release).
  void FinishDeveloping(std::string key);
  // The waiting product is placed: the batch is paid, its project closed and its release figures
  // written. False when the balance no longer covered the batch: the batch is cut to what it
  // covers and the product waits for a cell again.
  bool SelectSellingCell();
  // The office whose cell the finished product waits for (null while none waits), and its cell
  // taken: the press rating shows, or the cell choice goes away.
  const std::string* WaitingForCell() const { return inCells ? &CellsKey : nullptr; }
  void CellChosen();
  // Weekly popularity of the products on sale and the marketing countdown.
  void UpdatePopularity();

  std::vector<std::string> LoadReviews(const std::string& prefix);
  // Replaces the built-in review lists with the current language's texts; a list
  // the language lacks keeps what it had.
  void LoadReleaseTexts();
  float GetRating(std::string key, int price, int productionCost, int newTechnologies);
  float GetLaptopRating(std::string key, int price, int productionCost, int realProductionCost, int newTechnologies);
  float GetOsRating(int ospoints, int price, int newTechnologies);
  float GetPriceRating(float extraCharge);
  float GetTechRating(int newTechnologies, int amount);
  float GetTimeRating(std::string key, int prCost);
  void SetRateText(bool b);
  cw::Routine AnimateRating();
  // Starts the rating panel (the offices part does, right after a placement).
  void ShowRating();
  void CloseRating();

  // A finished product waits for its batch or its cell.
  bool ReleaseOpen() const { return releaseOpen_; }
  // The names under which a release holds the clock's pause: from the end of the development until
  // the product is placed, and while its rating is shown.
  static constexpr const char* kReleasePause = sim::ReleaseLink::kReleasePause;
  static constexpr const char* kRatingPause = "Rating";
  void OnCopiesValueChanged();
  // The slider moved to `percent` (0 .. 100) and the dialog recomputed, as a drag would.
  void SetCopiesPercent(float percent);
  void AgreeCopies();
  int ProductPopularity(std::string key, float rating, int price, int lastPopularity, int sellingWeeks);

  // The dialogs' scene fields and the siblings the release finds, declared as the owner's (`r` adds a field of this part by name).
  template <class R>
  static void RegisterFields(R& r) {
    r.Add("ChooseCellPanel", &Release::ChooseCellPanel);
    r.Add("CopiesProducingPanel", &Release::CopiesProducingPanel);
    r.Add("CopiesSlider", &Release::CopiesSlider);
    r.Add("CopiesTitleText", &Release::CopiesTitleText);
    r.Add("BudjetPercentText", &Release::BudjetPercentText);
    r.Add("NeededToProduceText", &Release::NeededToProduceText);
    r.Add("CopiesAmountText", &Release::CopiesAmountText);
    r.Add("FactoryText", &Release::FactoryText);
    r.Add("ChooseCellNote", &Release::ChooseCellNote);
    r.Add("MarketingNotifyPanel", &Release::MarketingNotifyPanel);
    r.Add("MarketingNotifyBarCover", &Release::MarketingNotifyBarCover);
    r.Add("RatingPanel", &Release::RatingPanel);
    r.Add("RatingTitle", &Release::RatingTitle);
    r.Add("RatingBGs", &Release::RatingBGs);
    r.Add("RatingProgressBarBGs", &Release::RatingProgressBarBGs);
    r.Add("RatingProgressBars", &Release::RatingProgressBars);
    r.Add("ReviewTexts", &Release::ReviewTexts);
    r.Add("RatingTexts", &Release::RatingTexts);
    r.Add("RatingCaptions", &Release::RatingCaptions);
    r.Add("LowPanel", &Release::LowPanel);
    r.Add("TotalRatingProgressBar", &Release::TotalRatingProgressBar);
    r.Add("CloseImage", &Release::CloseImage);
    r.Add("TotalRatingText", &Release::TotalRatingText);
    r.Add("CloseText", &Release::CloseText);
    r.Find("financeControlller", &Release::financeControlller);
    r.Find("dailyQuests", &Release::dailyQuests);
    r.Find("transitions", &Release::transitions);
  }

 private:
  cw::Runtime& runtime() const { return owner_.runtime(); }
  float Total(const std::string& k, float price, float tech, float time);
  std::string Pick(const std::vector<std::string>& list);
  void WriteRow(int row);
  float Finish(float base);
  bool PayBatch();
  void Wire();
  // The popularity of a product launched (no popularity yet) or `sellingWeeks` on sale, its price
  // inside its kind's trending band or not.
  int Popularity(bool inTrend, float rating, int lastPopularity, int sellingWeeks);
  // The keys the weekly popularity reads and writes, remembered between weeks.
  struct WeekRefs;
  std::shared_ptr<WeekRefs> week_;
  cw::Component& owner_;
  bool releaseTextsLoaded_ = false;
  cw::RoutineHandle rating_;  // the rating panel's reveal, stopped when the panel closes
  bool releaseOpen_ = false;       // a finished product waits for its batch or its cell
  float sliderValue_ = 50;         // the slider's value when the scene has no slider
};
