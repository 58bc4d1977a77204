#pragma once
// The operating-system designer (desktop app 19): ten parameters with levels 0 to 35, whose
// committed levels are `<stem>Level` in the store and whose levels in a released system are its
// record's fields. A design raises parameters by pending steps,
// each paid in money and in the operating-system office's research points; the sum of the
// parameters' point values is the design's points. Creating the design commits the levels, pays
// for them and opens the office's development project; the release is the studio's (without a
// copies dialog).
//
// Panels: 0 the parameter list, 1 price and name, 2 the notice that a system is in development;
// `OfficeClosedPanel` covers them while the office is not open. Pending steps live only in the
// component: they survive closing and reopening the app.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "simulation/ShellLinks.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class FinanceControlller;
class Learning;

class OS : public cw::Component {
  CW_COMPONENT(OS)
 public:
  static constexpr int kParameters = 10;
  static constexpr std::array<std::string_view, kParameters> keys{"OSDesign",          "OSPerformance",  "OSUsability",
                                                                  "OSSecurity",        "OSResourceIntensity", "OSStorgaeUsage",
                                                                  "OSIntegratedApps",  "OSWebServices",  "OSCompatibility",
                                                                  "OSLocalization"};
  // The same parameters as fields of a system's record (Product(kOS, "Design", n), OSDesign3), and
  // the language keys of their names.
  static constexpr auto recordFields = keys::Fields(keys::kOS, keys);
  static constexpr std::array<std::string_view, kParameters> nameKeys{
      "os_design",        "os_performance",     "os_usability",    "os_security",      "os_resource_intensity",
      "os_storage_usage", "os_integrated_apps", "os_web_services", "os_compatibility", "os_localization"};
  static constexpr int kSteps = 35;     // UpgradePrices and ResearchPrices: index L = step from L to L + 1
  static constexpr int kMaxLevel = 35;  // OSPointValues: index L = level
  static constexpr int kMaxPrice = 500;
  static constexpr int64_t UpgradePrices(int L) { return 1'000'000LL * (L + 1); }
  static constexpr int ResearchPrices(int L) { return 10 * L + 5; }
  // In single precision and truncated: 5, 26, 47, 68, 90, ... 729, 750.
  static constexpr int OSPointValues(int L) { return static_cast<int>(21.3f * static_cast<float>(L) + 5.0f); }
  // The price the design's points suggest, in whole dollars.
  static constexpr int RecommendedPrice(int points) { return points / 25; }
  // The language keys of the three label texts, and their built-in texts.
  static constexpr std::array<const char*, 3> stringKeys{"level", "maximum", "recommended_price"};

  cw::Handle<StateStore> store;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<Learning> learning;
  sim::Link<sim::TransitionLink> appsController;

  // Design state.
  std::array<int, kParameters> values{};    // committed level of each parameter
  std::array<int, kParameters> upgrades{};  // pending steps of each parameter
  int64_t price = 0;                        // money for all pending steps
  int researchPoints = 0;                   // research points for all pending steps
  int OSPoints = 0;                         // points of the committed levels
  int AddOSPoints = 0;                      // points the pending steps add
  std::array<std::string, 3> strings{"Уровень ", "Максимум", "Рекомендованная цена: "};

  // Scene objects.
  std::array<cw::Handle<cw::GameObject>, 3> Panels{};
  cw::Handle<cw::GameObject> OfficeClosedPanel, OSPanel;
  std::array<cw::Handle<cw::ui::Text>, kParameters> LevelTexts{}, PriceTexts{}, ResearchPriceTexts{}, UpgradePingTexts{};
  std::array<cw::Handle<cw::GameObject>, kParameters> UpgradePings{};
  cw::Handle<cw::ui::Text> OSPointsText, BalanceText, ResearchPointsText;
  cw::Handle<cw::ui::Text> OSPointsAddText, BalanceRemoveText, ResearchPointsRemoveText;
  cw::Handle<cw::ui::Text> RecommendedPriceText, DevelopmentNameText;
  cw::Handle<cw::ui::InputField> OSPriceInput, OSNameInput;
  cw::Handle<cw::AudioSource> ClickSound, ErrorSound;

  // The committed levels from the store, their points, and every row (pending steps shown on top).
  void LoadValues();
  void OpenOSApp();
  void UpgradeClick(int id);
  void CancelClick();
  void ContinueClick();
  // Back from price and name to the parameters; the pending design stays.
  void BackClick();
  void OnPriceInputValueChanged();
  void OnPriceButtonClick(int add);
  void CreateClick();

  // The level a parameter shows: committed plus pending.
  int Level(int id) const;
  // Whether the next step of parameter `id` keeps the whole pending design affordable now.
  bool CanRaise(int id) const;
  // The price field read as the design's price: 0 when it is not a number, within 0 to 500.
  static int ReadPrice(const std::string& text);

  static void RegisterOps(cw::OpRegistrar<OS>& r);
  static void RegisterFields(cw::FieldRegistrar<OS>& r);
  void Awake() override;
  void Start() override;

 private:
  void Localize();
  void WriteRow(int id);
  void WriteTotals();
  void ClearPending();
  void ShowPanel(int from, int to);
  void SetPriceField(int value);
  void Play(cw::Handle<cw::AudioSource>& sound);
  bool writingPrice_ = false;
};
