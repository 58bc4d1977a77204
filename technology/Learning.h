#pragma once
// The research app: per kind a tab with the office's research points and one row per
// characteristic offering its next level, the special tab with the company-wide technologies, and
// the transfer of an office's points into special points.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "store/Keys.h"
#include "technology/ResearchLink.h"
#include "store/StateStore.h"

class Learning;
class OfficesController;

// One laptop row, stamped from the row template at start.
class TechnologyItem : public cw::Component {
  CW_COMPONENT(TechnologyItem)
 public:
  cw::Handle<cw::ui::Text> Title, Level, Price;
  cw::Handle<Learning> learning;
  int id = 0;

  void Click();
  static void RegisterOps(cw::OpRegistrar<TechnologyItem>& r) { r.Add("Click", &TechnologyItem::Click); }
  static void RegisterFields(cw::FieldRegistrar<TechnologyItem>& r);
};

// The three texts of each row of one kind's tab, in list order.
struct TechnologyRowTexts {
  std::vector<cw::Handle<cw::ui::Text>> values, levels, prices;
};

class Learning : public cw::Component {
  CW_COMPONENT(Learning)
 public:
  // Tabs 0 to 8.
  static constexpr int kTabs = 9;
  static constexpr int kSpecialTab = 8;
  static constexpr int kOSTab = 6;
  static constexpr std::array<const char*, kTabs> OfficeKeys = keys::With(keys::kKindWords, "Special");
  // The research tabs' names: the kinds' offices in the plural, then the special researches.
  static constexpr std::array<const char*, kTabs> TabNameKeys{
      "processors", "video_cards", "motherboards", "ram", "power_supplies", "disks", "os", "laptops",
      "special_researches"};

  int selectedResearch = 0;
  cw::Handle<cw::ui::Text> ResearchPointsText, LabelText;
  std::array<cw::Handle<cw::GameObject>, kTabs> SelectedOfficeImages{}, ResearchObjects{};
  std::array<std::string, kTabs> OfficeNames{"Процессоры",   "Видеокарты", "Материнские платы",
                                             "Оперативная память", "Блоки питания", "Диски",
                                             "ОС",           "Ноутбуки",   "Особые исследования"};
  cw::Handle<OfficesController> officesController;
  cw::Handle<cw::AudioSource> UpgradeSound;
  // The rows of kinds 0 to 7 (none for the operating system); the laptop rows are stamped at start.
  std::array<TechnologyRowTexts, 8> Rows;
  cw::Handle<cw::GameObject> LaptopParent;
  cw::ObjectTemplate TechnologyItemTemplate;
  std::vector<cw::Handle<TechnologyItem>> LaptopItems;

  // Special tab and the transfer.
  static constexpr int kSpecials = 4;
  static constexpr int kMarketingMaxLevel = 10;
  std::array<cw::Handle<cw::ui::Text>, kSpecials> SpecialTechnologyValues{}, SpecialTechnologyLevels{},
      SpecialTechnologyPrices{};
  cw::Handle<cw::ui::Text> SpecialResearchPointsText, UpdatedSpecialResearchPointsText;
  std::array<cw::Handle<cw::GameObject>, 8> SpecialResearchPointsSelectedOfficeImages{};
  int SpecialResearchPointsSelectedOffice = 0;
  cw::Handle<cw::ui::InputField> PaymentInputField;
  cw::Handle<cw::ui::Text> PaymentSelectedOfficeResearchPointsText;
  std::array<std::string, kSpecials> SpecialTechnologyTitles{"Увеличение продаж: ", "Увеличение выручки: ",
                                                              "Дополнительные копии: ", "Бонус маркетинга: "};
  static constexpr std::array<const char*, kSpecials> SpecialTechnologyTitleKeys{"sell_up", "profit_up", "add_copies",
                                                                                 "marketing_bonus"};
  static constexpr std::array<int, kSpecials> SpecialTechnologyUpgradePrices{5000, 7500, 4000, 2500};

  cw::Link<ResearchPointsLink> helper;
  cw::Handle<StateStore> store;

  static constexpr const auto& processorStatsNames = keys::kCpuCharacteristicKeys;
  static constexpr const auto& GpuStats = keys::kGpuCharacteristicKeys;
  static constexpr const auto& RAMKeys = keys::kRAMCharacteristicKeys;
  static constexpr const auto& PowerSupplyKeys = keys::kPowerSupplyCharacteristicKeys;
  // The disk's nine lines in the research list's order; the studio takes its ids 1 to 3 from the
  // hard-disk or the solid-state table by the disk's type.
  static constexpr std::array<std::string_view, 9> ResearchDiskKeys{
      "DiskType",        "HDDMemorySize",  "HDDSpeed",       "HDDCache", "SSDMemorySize",
      "SSDWritingSpeed", "SSDReadingSpeed", "DiskBoxDesign", "DiskBoxFont"};
  // Per kind 0 to 7, how many leading characteristics of its list are research.
  static constexpr std::array<int, 8> LastIDs{9, 10, 9, 5, 6, 7, 0, 27};

  // The counted stems of kind `id` (none for the operating system, 6).
  static std::span<const std::string_view> CountedStems(int id) {
    const auto all = Stems(id);
    return all.empty() ? all : all.first(static_cast<size_t>(LastIDs[static_cast<size_t>(id)]));
  }

  // The characteristic list of kind `id` (empty for the operating system and outside 0..7).
  static std::span<const std::string_view> Stems(int id);

  void Awake() override;
  void Start() override;

  void OpenResearch(int id);
  void OpenApp() { OpenResearch(selectedResearch); }
  void UpdateResearchPoints();

  // Buying and painting a row of kind `kind` (0 to 5 and 7): the one family behind the
  // Upgrade<Kind>Technology and Update<Kind>Technology operations.
  void UpgradeTechnology(int kind, int id);
  void UpdateTechnology(int kind, int id);
  void UpgradeProcessorTechnology(int id) { UpgradeTechnology(0, id); }
  void UpgradeGpuTechnology(int id) { UpgradeTechnology(1, id); }
  void UpgradeMotherboardTechnology(int id) { UpgradeTechnology(2, id); }
  void UpgradeRAMTechnology(int id) { UpgradeTechnology(3, id); }
  void UpgradePowerSupplyTechnology(int id) { UpgradeTechnology(4, id); }
  void UpgradeDiskTechnology(int id) { UpgradeTechnology(5, id); }
  void UpgradeLaptopTechnology(int id) { UpgradeTechnology(7, id); }
  void UpdateProcessorTechnology(int id) { UpdateTechnology(0, id); }
  void UpdateGpuTechnology(int id) { UpdateTechnology(1, id); }
  void UpdateMotherboardTechnology(int id) { UpdateTechnology(2, id); }
  void UpdateRAMTechnology(int id) { UpdateTechnology(3, id); }
  void UpdatePowerSupplyTechnology(int id) { UpdateTechnology(4, id); }
  void UpdateDiskTechnology(int id) { UpdateTechnology(5, id); }
  void UpdateLaptopTechnology(int id) { UpdateTechnology(7, id); }
  void CheckAllOfficeTechnologiesLearned(int id);
  void CheckAllTechnologiesResearched();

  // The texts of a row as it is painted: value, level and price.
  struct RowText {
    std::string value, level, price;
  };
  RowText TechnologyText(int kind, int id) const;
  RowText SpecialText(int id) const;

  void UpdateSpecialTechnology(int id);
  void UpgradeSpecialTechnology(int id);
  void SelectPaymentOffice(int id);
  void PaymentInputFieldValueChanged();
  void MaxPaymentClick();
  void ApplyPayment();
  // The field's text as a 32-bit integer; empty when it is blank or does not parse.
  static std::optional<int> ParseAmount(const std::string& text);

  static void RegisterOps(cw::OpRegistrar<Learning>& r);
  static void RegisterFields(cw::FieldRegistrar<Learning>& r);

 private:
  bool Online() const;
  void AfterPurchase();
  int SourcePoints() const;
  void SetField(const std::string& text);
  bool writingField_ = false;  // the field's own change event must not run again while we write it
};
