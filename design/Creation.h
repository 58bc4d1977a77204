#pragma once
// The design studio: the design in progress of each component kind (one `Values` array of chosen
// technology levels per kind), its steps within the researched levels and the rules of each kind,
// the figures that follow (cost, heat, energy, price), and the start of development, which writes
// the product record and opens the kind's project. Its tables are public for the news, the
// catalogue and the ranking.
//
// The files: CreationTables.h (the tables), CreationSteps.cpp (resets, steps, kind rules),
// CreationFigures.cpp (figures and prices), CreationFinish.cpp (development start and record),
// CreationPanels.cpp (the wizards' pages and previews). The release (copies, rating, selling cell,
// popularity) keeps its own files and block below.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/CreationTables.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class DragScript;
class OfficesController;
class MainSceneUIAnimations;
class FinanceControlller;
class DailyQuests;

class Creation : public cw::Component {
  CW_COMPONENT(Creation)
 public:
  using TextList = std::vector<cw::Handle<cw::ui::Text>>;
  using ImageList = std::vector<cw::Handle<cw::ui::Image>>;
  using Color = cw::ui::Color;

  cw::Handle<StateStore> store;
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<OfficesController> officesController;
  cw::Handle<MainSceneUIAnimations> mainSceneUIAnimations;

  // --- tables --------------------------------------------------------------------------------------
  static constexpr const auto& OfficeKeys = creation::OfficeKeys;
  static constexpr const auto& processorStatsNames = creation::processorStatsNames;
  static constexpr const auto& finishingCpuStates = creation::finishingCpuStates;
  static constexpr const auto& GpuStats = creation::GpuStats;
  static constexpr const auto& GpuFinishStats = creation::GpuFinishStats;
  static constexpr const auto& MotherboardKeys = creation::MotherboardKeys;
  static constexpr const auto& MotherboardFinishKeys = creation::MotherboardFinishKeys;
  static constexpr const auto& RAMKeys = creation::RAMKeys;
  static constexpr const auto& RAMFinishKeys = creation::RAMFinishKeys;
  static constexpr const auto& PowerSupplyKeys = creation::PowerSupplyKeys;
  static constexpr const auto& PowerSupplyFinishKeys = creation::PowerSupplyFinishKeys;
  static constexpr const auto& HDDKeys = creation::HDDKeys;
  static constexpr const auto& SSDKeys = creation::SSDKeys;
  static constexpr const auto& DiskTitleKeys = creation::DiskTitleKeys;
  static constexpr const auto& LaptopKeys = creation::LaptopKeys;
  static constexpr const auto& LaptopCharRange = creation::LaptopCharRange;
  static constexpr const auto& LaptopDesignRange = creation::LaptopDesignRange;
  static constexpr const auto& LaptopAnglesMaxScreenSize = creation::LaptopAnglesMaxScreenSize;
  static constexpr const auto& ComponentsIDs = creation::ComponentsIDs;
  static constexpr const auto& CameraScreenSizeYs = creation::CameraScreenSizeYs;
  static constexpr const auto& CameraAnglesBounds = creation::CameraAnglesBounds;
  static constexpr const auto& ConnectorThicknessYs = creation::ConnectorThicknessYs;
  static constexpr const auto& CopiesKeys = creation::CopiesKeys;
  static constexpr const auto& IncompatabilityKeys = creation::IncompatabilityKeys;
  // The disk's parameter and record stems: ids 1 to 3 follow the disk type (empty until the first
  // disk reset).
  std::array<std::string, 6> DiskKeys{"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"};
  std::array<std::string, 6> DiskFinishKeys{"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"};
  std::array<int, 7> LaptopComponentNewIDs{};
  // Rival names, replaced from the store (`CompanyName<i>`) on the first frame.
  std::array<std::string, 20> CompanyNames{};
  std::array<std::string, 11> CopiesStrings{};
  std::array<std::string, 6> IncompatabilitiesStrings{};
  // Figure labels: bandwidth, energy, production cost, heat; `strings` each end in ": ".
  std::array<std::string, 4> stringKeys{};
  std::array<std::string, 4> strings{};

  // --- the designs in progress -------------------------------------------------------------------
  // The chosen level of each parameter, by the parameter's id in its kind's table.
  std::vector<int> CpuValues = std::vector<int>(16, -1);
  std::vector<int> GpuValues = std::vector<int>(21, -1);
  std::vector<int> MotherboardValues, RAMValues, PowerSupplyValues;
  std::vector<int> DiskValues = std::vector<int>(6, 0);
  std::vector<int> LaptopValues;
  // A batch of steps runs (a reset, a quick fill): the figures are recomputed once at its end.
  bool InInzializing = false;

  std::string CpuName, GpuName, MotherboardName, RAMName, PowerSupplyName, DiskName;
  int CpuCost = 0, CpuHeat = 0, CpuEnergyConsumption = 0, CpuPrice = 0;
  int GpuCost = 0, GpuHeat = 0, GpuEnergyConsumption = 0, GpuBandwidth = 0, GpuPrice = 0;
  int MotherboardProductionCost = 0, MotherboardPrice = 0;
  int RAMProductionCost = 0, RAMHeatRelease = 0, RAMEnergyConsumption = 0, RAMPrice = 0;
  int PowerSupplyProductionCost = 0, PowerSupplyPrice = 0;
  int DiskProductionCost = 0, DiskPrice = 0;
  int LaptopProductionCost = 0, LaptopPrice = 0;

  // The look of a design, which the look pages edit, the development start copies into the
  // record and the templates keep. Appearance index: kinds 0 to 5, the laptop's back cover 6, the
  // laptop's box 7; the colour pickers' indices 8 and 9 are the laptop's company and product name.
  static constexpr const auto& Fonts = creation::Fonts;
  static constexpr const auto& ColorSlots = creation::ColorSlots;
  int logoSize = 5, laptopLogoSize = 5;
  int FontSize = 10, BoxFontSize = 10, CompanyNameFontSize = 10;
  std::array<int, 2> additionalCpuBoxColorValues{};
  std::array<std::vector<Color>, creation::kComponentKinds> DesignColors{};
  std::array<Color, 10> LogoColors{};
  std::array<cw::ui::Vec2, 8> LogoPositions{};
  std::vector<Color> CpuDefaultColors, GpuDefaultColors, MotherboardDefaultColors, RAMDefaultColors,
      PowerSupplyDefaultColors, DiskDeafultColors;
  // The colour picker: the kind (0 to 5, the laptop 7) and slot it edits, and its colour.
  int CurrentPalleteType = 0, CurrentPalleteId = 0;
  Color PalleteColor{1, 1, 1, 1};
  // The transparent-colour picker: the element (logo 0 to 7, 8 and 9 the laptop's names).
  int alfaPalleteId = 0;
  Color AlfaPalleteColor{1, 1, 1, 1};

  // --- scene references (empty when the wizards are not built) --------------------------------------
  TextList CpuSettingsValuesTexts, GpuValuesTexts, MotherboardTexts, RAMTexts, PowerSupplyTexts, DiskTexts;
  ImageList CpuSettingsUpButtons, GpuUpButtons, MotherboardUpButtons, RAMUpButtons, PowerSupplyUpButtons, DiskUpButtons;
  ImageList CpuSettingsDownButtons, GpuDownButtons, MotherboardDownButtons, RAMDownButtons, PowerSupplyDownButtons,
      DiskDownButtons;
  Color EnabledColor{1, 1, 1, 1};
  Color DisabledColor{1, 1, 1, 0.25f};
  // Figures shown on each page (index meanings in the recomputations).
  TextList CpuParametrs, GpuParametrs, MotherboardParametrs, RAMParametrs, PowerSupplyParametrs, DiskParametrs;
  cw::Handle<cw::ui::Slider> CpuPriceSlider, GpuPriceSlider, MotherboardPriceSlider, RAMPriceSlider, PowerSupplyPriceSlider,
      DiskPriceSlider, LaptopPriceSlider;
  cw::Handle<cw::ui::Text> CpuPriceText, GpuPriceText, MotherboardPriceText, RAMPriceText, PowerSupplyPriceText,
      DiskPriceText, LaptopPriceText;
  cw::Handle<cw::ui::Text> CpuBenefitText, GpuProfitText, MotherboardProfitText, RAMProfitText, PowerSupplyProfitText,
      DiskProfitText, LaptopProfitText;
  // Each parameter row's title (the characteristic's title the settings keep in the store).
  std::array<TextList, creation::kComponentKinds> TitleTexts{};
  // The development points the design would need, on each wizard's last page.
  std::array<cw::Handle<cw::ui::Text>, creation::kComponentKinds> NeededPointsTexts{};
  // The two type-dependent disk row titles.
  std::array<cw::Handle<cw::ui::Text>, 2> DiskTitleTexts{};
  // Per appearance index: colour icons, logos, their images and palette icons, the first page's
  // quick-fill and template switches.
  std::array<ImageList, creation::kComponentKinds> ColorIcons{};
  ImageList LaptopColorIcons;
  std::array<cw::Handle<cw::ui::RectTransform>, 8> Logos{};
  std::array<cw::Handle<cw::ui::Image>, 8> LogoImages{};
  std::array<cw::Handle<DragScript>, 8> Handles{};
  std::array<cw::Handle<cw::ui::Text>, 8> LogoSizeTexts{};
  std::array<cw::Handle<cw::ui::Image>, 8> LogoSizeUpButtons{}, LogoSizeDownButtons{};
  cw::Handle<cw::ui::RectTransform> LaptopLogoBacklight;
  std::array<cw::Handle<cw::ui::Image>, 10> AlfaPalleteColorIcons{};
  // The laptop's names on the lid, their glow copies and handles.
  cw::Handle<cw::ui::Text> LaptopCompanyText, LaptopNameText, LaptopCompanyTextBacklight, LaptopNameTextBacklight;
  cw::Handle<DragScript> LaptopCompanyHandle, LaptopNameHandle, LaptopLogoHandle;
  // The twelve font-size controls (ids in UpFontSize).
  std::array<cw::Handle<cw::ui::Text>, 12> FontSizeTexts{};
  std::array<cw::Handle<cw::ui::Image>, 12> FontSizeUpButtons{}, FontSizeDownButtons{};
  // The pickers: `PalletePanel` with red, green and blue, `AlfaPallete` with alpha as well (0 to 255).
  cw::Handle<cw::GameObject> PalletePanel, AlfaPallete;
  std::array<cw::Handle<cw::ui::Slider>, 3> PalleteSliders{};
  std::array<cw::Handle<cw::ui::Slider>, 4> AlfaPalleteSliders{};
  cw::Handle<cw::ui::Image> PalleteColorPreview, AlfaPalletePreview;
  cw::Handle<cw::ui::Toggle> RgbCheckbox;
  // By wizard index (laptop 6): the first page's quick-fill and template switches.
  std::array<cw::Handle<cw::ui::Toggle>, 8> MaxCharcateristicsToggles{}, DesignTemplateToggles{};
  // By kind index (laptop 7): the "saved" mark beside each template button.
  std::array<cw::Handle<cw::ui::Image>, 8> DesignTemplateSavedImages{};
  // Each wizard's look panel, over its pages.
  // Each wizard's look panel, over its pages (the laptop's at 6).
  std::array<cw::Handle<cw::GameObject>, 7> LookPanels{};
  // The texts that show each kind's name on its preview and box.
  std::array<TextList, creation::kComponentKinds> NameTexts{};
  // Each kind's preview, redrawn from its `Values` (the wizard panels draw into it).
  std::array<cw::Handle<cw::GameObject>, creation::kComponentKinds> Previews{};
  cw::Handle<cw::GameObject> WaitForDevEnding, FormFactorMemoryError, FormFactorGpuError, GpuCoolingError, ZeroCostError, OfficeClosedError;
  std::array<cw::Handle<cw::GameObject>, 2> CpuFrequencyErrors{};
  cw::Handle<cw::ui::Toggle> DetachableCabelsToggle;
  cw::Handle<cw::AudioSource> ClickSound, ErrorSound, ColorSound;

  // --- resets and steps --------------------------------------------------------------------------
  void ResetProcessorCreation() { ResetDesign(creation::kCpu); }
  void ResetGpuCreation() { ResetDesign(creation::kGpu); }
  void ResetMotherboardCreation() { ResetDesign(creation::kMotherboard); }
  void ResetRAMCreation() { ResetDesign(creation::kRAM); }
  void ResetPowerSupplyCreation() { ResetDesign(creation::kPowerSupply); }
  void OpenDiskCreation();
  void ResetDiskCreation();
  void UpProcessorCreation(int id);
  void DownProcessorCreation(int id);
  void UpGpuCreation(int id) { Step(creation::kGpu, id, true); }
  void DownGpuCreation(int id) { Step(creation::kGpu, id, false); }
  void UpMotherboardCreation(int id) { Step(creation::kMotherboard, id, true); }
  void DownMotherboardCreation(int id) { Step(creation::kMotherboard, id, false); }
  void UpRAMCreation(int id) { Step(creation::kRAM, id, true); }
  void DownRAMCreation(int id) { Step(creation::kRAM, id, false); }
  void UpPowerSupplyCreation(int id) { Step(creation::kPowerSupply, id, true); }
  void DownPowerSupplyCreation(int id) { Step(creation::kPowerSupply, id, false); }
  void UpDiskCreation(int id) { Step(creation::kDisk, id, true); }
  void DownDiskCreation(int id) { Step(creation::kDisk, id, false); }
  void OnDetachableCabelsChanged();
  // The name inputs' confirmation: the name onto the preview and the box, then the first page's
  // quick fill and template when they are switched on (the wizard shell gates the pages).
  void ConfirmCpuName() { ConfirmName(creation::kCpu); }
  void ConfirmGpuName() { ConfirmName(creation::kGpu); }
  void ConfirmMotherboardName() { ConfirmName(creation::kMotherboard); }
  void ConfirmRAMName() { ConfirmName(creation::kRAM); }
  void ConfirmPowerSupplyName() { ConfirmName(creation::kPowerSupply); }
  void ConfirmDiskName() { ConfirmName(creation::kDisk); }
  // Saves the look of kind index id (0 to 5, the laptop 7) as the kind's template.
  void SaveDesignTemplate(int id);

  // --- the look pages (design/CreationLook.cpp) ----------------------------------------------------
  void OpenCpuColorSelecion(int id) { OpenColorSelection(creation::kCpu, id); }
  void OpenGpuColorSelection(int id) { OpenColorSelection(creation::kGpu, id); }
  void OpenMotherboardColorSelection(int id) { OpenColorSelection(creation::kMotherboard, id); }
  void OpenRAMColorSelection(int id) { OpenColorSelection(creation::kRAM, id); }
  void OpenPowerSupplyColorSelection(int id) { OpenColorSelection(creation::kPowerSupply, id); }
  void OpenDiskColorSelection(int id) { OpenColorSelection(creation::kDisk, id); }
  void OpenLaptopColorSelection(int id) { OpenColorSelection(7, id); }
  void PalleteSliderChanged();
  void SelectColor(int id);
  void OpenAlfaPallete(int id);
  void OnAlphaPalleteChange();
  void SelectAlfaPalleteColor();
  // Font size of control id: 0, 2, 5, 10 `FontSize`; 9 `CompanyNameFontSize`; the others `BoxFontSize`.
  void UpFontSize(int id);
  void DownFontSize(int id);
  void UpdateFontSizeDesign(int id);
  void UpLogoSize(int id);
  void DownLogoSize(int id);
  // Makes logo id a square of 20 x its size and keeps it inside its bounds.
  void UpdateLogoSize(int id);
  // A logo of size s is a square of 20 × s interface units, in the studio and in the record.
  static float LogoSide(int size) { return 20.0f * static_cast<float>(size); }
  void UpdateCpuColor() { UpdateDesign(creation::kCpu); }
  void UpdateGpuDesign() { UpdateDesign(creation::kGpu); }
  void UpdateMotherboardDesign() { UpdateDesign(creation::kMotherboard); }
  void UpdateRAMDesign() { UpdateDesign(creation::kRAM); }
  void UpdatePowerSupplyDesign() { UpdateDesign(creation::kPowerSupply); }
  void UpdateDiskDesign() { UpdateDesign(creation::kDisk); }
  void OnGpuRgbCheck();
  // The look panel of a kind over its wizard's pages (its sizes and colours shown as they are).
  void OpenLookPanel(int kind);
  void CloseLookPanel(int kind);
  // Closes either colour picker without taking its colour.
  void CloseColorSelection();
  // The size field that font-size control id changes.
  int& FontSizeField(int id);
  // Logo id's position on its preview (where the player dragged it).
  cw::ui::Vec2 LogoPosition(int id) const;
  // The colour slots of a kind (0 to 5, the laptop 7).
  std::span<Color> Colors(int kind);

  // --- figures and prices ------------------------------------------------------------------------
  void UpdateCpuParametrs();
  void UpdateGpuParametrs();
  void UpdateMotherboardParametrs() { UpdateCostOnly(creation::kMotherboard); }
  void UpdateRAMParametrs();
  void UpdatePowerSupplyParametrs() { UpdateCostOnly(creation::kPowerSupply); }
  void UpdateDiskParametrs() { UpdateCostOnly(creation::kDisk); }
  void OnCpuPriceChanged() { OnPriceChanged(creation::kCpu); }
  void OnGpuPriceChanged() { OnPriceChanged(creation::kGpu); }
  void OnMotherboardPriceChanged() { OnPriceChanged(creation::kMotherboard); }
  void OnRAMPriceChanged() { OnPriceChanged(creation::kRAM); }
  void OnPowerSupplyPriceChanged() { OnPriceChanged(creation::kPowerSupply); }
  void OnDiskPriceChanged() { OnPriceChanged(creation::kDisk); }
  void OnLaptopPriceChanged() { OnPriceChanged(7); }

  // --- development start -------------------------------------------------------------------------
  void FinishProcessorCreation() { FinishCreation(creation::kCpu); }
  void FinishGpuCreation() { FinishCreation(creation::kGpu); }
  void FinishMotherboardCreation() { FinishCreation(creation::kMotherboard); }
  void FinishRAMCreation() { FinishCreation(creation::kRAM); }
  void FinishPowerSupplyCreation() { FinishCreation(creation::kPowerSupply); }
  void FinishDiskCreation() { FinishCreation(creation::kDisk); }

  // --- the studio's kind-generic parts (kind index 0 to 5) -----------------------------------------
  std::vector<int>& Values(int kind);
  const std::vector<int>& Values(int kind) const;
  // Number of parameters of a kind and the technology stem of parameter id.
  static int ParameterCount(int kind);
  std::string_view Stem(int kind, int id) const;
  // The shown value of parameter id at its chosen level (with unit; cooling as capacity).
  std::string ValueText(int kind, int id) const;
  // A project of the kind runs.
  bool ProjectRunning(int kind) const;
  std::string& Name(int kind);
  int& ProductionCost(int kind);
  int& Price(int kind);
  // The price multiple the kind's slider sets (the start value while no slider is built).
  float PriceMultiple(int kind) const;
  // The graphics card's cooling capacity in watts at its chosen fans and cooling.
  int GpuCoolingCapacity() const;
  // Development points a design of the kind costing `cost` needs; 0 or less: none can run.
  int NeededPoints(int kind, int cost) const;
  void ResetDesign(int kind);
  void Step(int kind, int id, bool up);
  void Recompute(int kind);
  void OnPriceChanged(int kind);
  void FinishCreation(int kind);
  void ConfirmName(int kind);
  void OpenColorSelection(int kind, int id);
  // The first page's shortcuts: every technical parameter at its researched level, and the look
  // the kind's template keeps.
  void QuickFill(int kind);
  void ApplyTemplate(int kind);
  // The laptop's shortcuts: its technical characteristics at their researched levels, and its look
  // (lid sections, texts, colours, camera) from its template.
  void QuickFillLaptop();
  void ApplyLaptopTemplate();
  void SaveLaptopTemplate();
  // Sets parameter id to `level` (at most the researched level) by the kind's step.
  void SetLevel(int kind, int id, int level);
  // Redraws the kind's preview from its `Values` (the panels' drawing; nothing while none is built).
  void UpdateDesign(int kind);
  // The wizard's name input of each kind, read by the name confirmation.
  std::array<cw::Handle<cw::ui::InputField>, creation::kComponentKinds> NameInputs{};

  // --- the laptop (design/CreationLaptop.cpp, design/CreationLaptopSlots.cpp) ----------------------
  // The laptop is assembled: 32 characteristics stepped within the researched levels, and seven
  // component slots each filled with an own or a rival product.
  static constexpr int kLaptopCharacteristics = 32;
  static constexpr int kLaptopSlots = 7;
  // A slot's supplier when its kind has no candidate at all: it holds nothing and adds nothing.
  static constexpr int kNoSupplier = -2;
  int LaptopRealProductionCost = 0, LaptopEnergyConsumption = 0, LaptopHeatRelease = 0;
  std::array<int, 7> LaptopComponentCompanies{-1, -1, -1, -1, -1, -1, -1};
  std::array<int, 7> LaptopComponents{};
  int LaptopSelectedDisk = 0;
  // The nine laptop colour slots: body, two back-cover layers, keyboard, its symbols, three box
  // layers, box text.
  std::array<Color, 9> LaptopColors{};
  std::array<Color, 9> LaptopDefaultColors{};
  // Back-cover sections shown (logo, company name, product name) and the camera's horizontal place.
  std::array<bool, 3> LaptopSections{true, true, true};
  float LaptopCameraX = 0;
  // The lid's product and company names: colours and heights, and where a new design puts them.
  static constexpr Color kLaptopLidTextColor{0.17f, 0.18f, 0.21f, 1};
  static constexpr float kLaptopNameY = -120, kLaptopCompanyNameY = 120;
  Color LaptopNameColor = kLaptopLidTextColor, LaptopCompanyNameColor = kLaptopLidTextColor;
  float LaptopNameYPosition = kLaptopNameY, LaptopCompanyNameYPosition = kLaptopCompanyNameY;
  // The battery text's figure: hours of work, or a negative value when the energy is not positive.
  float LaptopBatteryHours = 0;
  std::string LaptopName;
  std::string IncompatabilitiesMessage;

  TextList LaptopTexts, LaptopParametrs;
  ImageList LaptopUpButtons, LaptopDownButtons;
  ImageList LaptopScreenTechnologyButtons, LaptopScreenResolutionButtons, LaptopScreenRefreshrateButtons;
  ImageList LaptopSpecialFunctionButons, LaptopRAMImages;
  cw::Handle<cw::ui::Toggle> LaptopTouchScreenToggle;
  cw::Handle<cw::GameObject> IncompatabilityPing, EmptySlotError;
  cw::Handle<cw::ui::Text> IncompatabilitiesText, LaptopNeededPointsText, EmptySlotsText;
  cw::Handle<cw::ui::InputField> LaptopNameInput;
  // The components screen, one entry per display row (0 to 4; the three disks share row 3).
  TextList LaptopComponentTexts, LaptopComponentCompanyTexts, LaptopComponentDescriptions, LaptopComponentPrices,
      LaptopComponentEnergyConsumptions, LaptopComponentHeatReleases;
  ImageList ComponentProgressBars1, ComponentProgressBars2, LaptopComponentsUpButtons, LaptopComponentsDownButtons;
  ImageList LaptopOSCompanyButtons, LaptopDiskImages, LaptopComponentSectionButtons;
  std::vector<cw::Handle<cw::GameObject>> LaptopComponentSections;
  // Redraws the laptop's preview and refreshes the wizard's titles after a new design (set by the
  // wizard's panels; nothing while none is built).
  std::function<void()> onLaptopDesign, onLaptopReset;
  // The preview's view (0 front .. 4 box), its view buttons, the back cover's section switches and
  // the camera's drag handle.
  int LaptopPreviewMode = 0;
  ImageList PreviewModeButtons;
  std::vector<cw::Handle<cw::ui::Toggle>> DesignSectionToggles;
  // The back cover's sections in the look panel: their tabs, their editing pages and what moves each
  // element on the cover (its drag handle), three each; the tab chosen last.
  ImageList DesignSectionButtons;
  std::vector<cw::Handle<cw::GameObject>> DesignSections, DesignSectionMoveButtons;
  int LaptopSelectedSection = 0;
  cw::Handle<DragScript> CameraHandle;

  // The researched level of laptop characteristic id ("<stem>Level"), its title ("<stem>Title",
  // else the stem) and the text of its level ("<stem>Value<level>", else `def`).
  int LaptopLevel(int id) const;
  std::string LaptopTitle(int id) const;
  std::string LaptopValueText(int id, int level, const std::string& def) const;
  void ResetLaptopCreation();
  void UpLaptopCreation(int id);
  void DownLaptopCreation(int id);
  void UpdateLaptopCreation(int id);
  void MaxLaptopBattery();
  void SelectLaptopScreenTechnology(int id) { SelectLaptopScreen(16, id); }
  void SelectLaptopScreenResolution(int id) { SelectLaptopScreen(17, id); }
  void SelectLaptopScreenRefreshRate(int id) { SelectLaptopScreen(18, id); }
  void OnTouchScreenValueChaned();
  void LaptopSpecialFunction(int id);
  void SelectLaptopRAMAmount(int id);
  void UpdateLaptopParametrs(int charId);
  bool CheckLaptopCompatability();
  void UpdateLaptopDesign();
  void SelectLaptopPreviewMode(int id);
  void OnLaptopDesignSectionChanged(int id);
  void SelectDesignSection(int id);
  // The sections' move buttons and editing pages as the switches and the chosen tab have them.
  void ShowDesignSections();
  void ConfirmLaptopName();
  void FinishLaptopCreation();

  void UpLaptopComponentCompany(int id);
  void DownLaptopComponentCompany(int id);
  void UpLaptopComponent(int id);
  void DownLaptopComponent(int id);
  void UpdateLaptopComponents(int id);
  void SelectLaptopDisk(int id);
  void SelectLaptopComponentSection(int id);

  // The slot a components-screen button acts on: row 3 follows the disk tab.
  int LaptopSlotOf(int id) const;
  // The kind word of slot s (Cpu, Gpu, RAM, Disk, OS, Disk, Disk).
  static std::string_view LaptopSlotKind(int s);
  // The own company may supply slot s; its product count for the slot.
  bool LaptopOwnAllowed(int s) const;
  int LaptopOwnCount(int s) const;
  // Rival k of slot s's kind: its roster index and its released products of the kind.
  int LaptopRivalRoster(int s, int k) const;
  int LaptopRivalCount(int s, int k) const;
  // Candidate suppliers of slot s: rivals with released products, plus the own company when allowed.
  int LaptopCandidateCount(int s) const;
  // The chosen component of slot s: whether it is the own company's, its number (own) or entry (rival).
  struct LaptopPart {
    bool empty = true, own = false;
    int n = 0, e = -1;
  };
  LaptopPart LaptopSlotPart(int s) const;
  // The slots the laptop uses that hold no component yet (a disk slot beyond the disk amount is
  // not used), and their names as the summary lists them.
  std::vector<int> LaptopEmptySlots() const;
  std::string LaptopEmptySlotsText() const;
  // The part's integer field: own record `<Kind><ownField><n>`, rival `TimeNew<rivalField><e>`.
  int LaptopPartInt(const LaptopPart& p, int s, const char* ownField, const char* rivalField) const;
  // The component description line shown for slot s.
  std::string LaptopComponentDescription(int s) const;
  // The two cost-bar fills of slot s (each 0 to 1).
  std::array<float, 2> LaptopCostBars(int s) const;
  // The laptop's battery text for the current figures.
  std::string LaptopBatteryText() const;

  // --- the release (its own files) -----------------------------------------------------------------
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
    RegisterStudioOps(r);
    RegisterReleaseOps(r);
  }
  static void RegisterFields(cw::FieldRegistrar<Creation>& r);
  static void RegisterStudioOps(cw::OpRegistrar<Creation>& r);
  static void RegisterLookOps(cw::OpRegistrar<Creation>& r);
  Creation();
  void Awake() override;
  void Start() override;

  // The kind's value texts and step buttons, by parameter id.
  TextList& ValueTexts(int kind);
  ImageList& UpButtons(int kind);
  ImageList& DownButtons(int kind);

 private:
  bool IsLook(int kind, int id) const;
  void Play(cw::Handle<cw::AudioSource>& sound);
  void Refuse(cw::Handle<cw::GameObject>& notice);
  void ShowValue(int kind, int id);
  void Paint(int kind, int id, bool upEnabled, bool downEnabled);
  void StepUp(int kind, int id);
  void StepDown(int kind, int id);
  void ApplyFormFactorLimits();
  void SyncDetachableCabels();
  void ApplyAppearanceDefaults(int kind);
  void ShowColors(int kind);
  void ShowTitles(int kind);
  void ShowLogo(int index);
  void PaintSizeButtons(cw::Handle<cw::ui::Image>& up, cw::Handle<cw::ui::Image>& down, bool upEnabled, bool downEnabled);
  void UpdateCostOnly(int kind);
  void WriteRecord(int kind, int n);
  void SelectLaptopScreen(int characteristic, int id);
  void PaintLaptop(int id);
  void PaintLaptop(int id, int level);
  void ShowLaptopValue(int id);
  void LaptopSupplierStep(int s, bool up);
  void LaptopProductStep(int s, bool up, bool sound);
  void WriteLaptopRecord(int n);
  // The product count of slot s's supplier (0 with none), and the slot's part for that count.
  int LaptopSupplierCount(int s) const;
  LaptopPart LaptopSlotPart(int s, int count) const;
  std::string LaptopComponentDescription(int s, const LaptopPart& p) const;
  std::array<float, 2> LaptopCostBars(int s, const LaptopPart& p) const;
  bool touchScreenSync_ = false;  // the toggle is being set by the studio, not the player
  // The characteristics' "<stem>Level" keys, made on the first read and read through the store's
  // references (the store checks each remembered place, so they never go stale).
  mutable std::vector<StateStore::IntRef> laptopLevelRefs_;
  // A characteristic's figure at a level, "<stem><figure><level>" (figures: production cost, energy
  // consumption, heat release, value), its keys likewise made as levels are read.
  enum class LaptopFigure { ProductionCost, EnergyConsumption, HeatRelease, IntValue };
  int LaptopTech(int id, LaptopFigure figure, int level, int def = 0) const;
  mutable std::array<std::vector<StateStore::IntRef>, 4 * kLaptopCharacteristics> laptopFigureRefs_{};
  mutable std::vector<StateStore::StringRef> laptopTitleRefs_;
  mutable std::array<std::vector<StateStore::StringRef>, kLaptopCharacteristics> laptopValueRefs_{};
  // The best level of each characteristic in the laptops so far ("LaptopMaxValue<id>"), likewise.
  std::vector<StateStore::IntRef> laptopMaxRefs_;

  // ---- The release: press rating, copies, cell placement, weekly popularity --------------------
 public:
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

  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<DailyQuests> dailyQuests;
  sim::Link<sim::TransitionLink> transitions;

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
  static constexpr const char* kReleasePause = "Release";
  static constexpr const char* kRatingPause = "Rating";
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
};
