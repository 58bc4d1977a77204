#pragma once
// The design studio. So far it holds the release's hand-over to the offices: a finished product
// waits for a selling cell (`inCells`, kind `CellsKey`) until the player places it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class TimeController;
class OfficesController;
class FinanceControlller;
class DailyQuests;
namespace cw {
class AudioSource;
}

class Creation : public cw::Component {
  CW_COMPONENT(Creation)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<TimeController> timeController;
  cw::Handle<OfficesController> officesController;

  // A finished product waits for a selling cell of office `CellsKey`.
  bool inCells = false;
  std::string CellsKey;
  cw::Handle<cw::GameObject> ChooseCellPanel;

  // The project of office `key` is complete: the game pauses, the office is shown and the product
  // waits for a cell (the copies dialog and the press rating come with the release).
  void FinishDeveloping(std::string key);
  // The waiting product is placed: the batch is paid, its project closed and its release figures
  // written. False when the balance no longer covered the batch: the batch is cut to what it
  // covers and the product waits for a cell again.
  bool SelectSellingCell();
  // Weekly popularity of the products on sale and the marketing countdown.
  void UpdatePopularity();

  static void RegisterOps(cw::OpRegistrar<Creation>& r) {
    r.Add("FinishDeveloping", &Creation::FinishDeveloping);
    r.Add("SelectSellingCell", &Creation::SelectSellingCell);
    RegisterReleaseOps(r);
  }
  void Awake() override;

  // ---- The release: press rating, copies, cell placement, weekly popularity --------------------
  // (design/CreationRelease.cpp, design/Rating.cpp, design/ReleasePanels.cpp)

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

  // The copies dialog's words, by index: title start and end, the kind words (kind index + 2), the
  // factory label.
  static constexpr std::array<const char*, 11> CopiesKeys{"hom_many_copies", "like_to_create", "processor",
                                                          "video_card",      "motherboard",    "ram",
                                                          "power_supply",    "disk",           "os",
                                                          "laptop",          "app.factory"};
  std::array<std::string, 11> CopiesStrings{"Сколько копий ",     " вы желаете произвести?", "процессора ",
                                            "видеокарты ",        "материнской платы ",     "оперативной памяти ",
                                            "блока питания ",     "диска ",                 "ОС ",
                                            "ноутбука ",          "Фабрика: "};

  // The copies dialog.
  cw::Handle<cw::GameObject> CopiesProducingPanel;
  cw::Handle<cw::ui::Slider> CopiesSlider;
  cw::Handle<cw::ui::Text> CopiesTitleText, BudjetPercentText, NeededToProduceText, CopiesAmountText, FactoryText;
  // The cell choice's line about a batch cut to what the balance still covers.
  cw::Handle<cw::ui::Text> ChooseCellNote;
  cw::Handle<cw::GameObject> MarketingNotifyPanel;

  // The rating panel: four rows (price, technology, modernity, total) and the footer.
  cw::Handle<cw::GameObject> RatingPanel;
  cw::Handle<cw::ui::Text> RatingTitle;
  std::array<cw::Handle<cw::ui::Image>, 4> RatingBGs, RatingProgressBarBGs, RatingProgressBars;
  std::array<cw::Handle<cw::ui::Text>, 4> ReviewTexts, RatingTexts;
  std::array<cw::Handle<cw::ui::Text>, 4> RatingCaptions;  // the row's category, revealed with its review
  cw::Handle<cw::ui::Image> LowPanel, TotalRatingProgressBar, CloseImage;
  cw::Handle<cw::ui::Text> TotalRatingText, CloseText;
  cw::Handle<cw::AudioSource> ClickSound;

  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<DailyQuests> dailyQuests;
  sim::Link<sim::TransitionLink> transitions;

  std::vector<std::string> LoadReviews(const std::string& prefix);
  // Replaces the built-in review lists and copies words with the current language's texts; a list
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

  void OnCopiesValueChanged();
  // The slider moved to `percent` (0 .. 100) and the dialog recomputed, as a drag would.
  void SetCopiesPercent(float percent);
  void AgreeCopies();
  int ProductPopularity(std::string key, float rating, int price, int lastPopularity, int sellingWeeks);

 private:
  static void RegisterReleaseOps(cw::OpRegistrar<Creation>& r);
  float Total(const std::string& k, float price, float tech, float time);
  std::string Pick(const std::vector<std::string>& list);
  void WriteRow(int row);
  float Finish(float base);
  bool PayBatch();
  void WireRelease();
  bool releaseTextsLoaded_ = false;
  bool releaseOpen_ = false;       // a finished product waits for its batch or its cell
  float sliderValue_ = 50;         // the slider's value when the scene has no slider
  float speedBeforeRelease_ = 0;   // the clock's speed when the development ended
};
