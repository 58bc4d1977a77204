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
// popularity) is a part of its own in design/release/, and the laptop's design with its wizard in
// design/laptop/; the studio owns both and forwards to them.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/CreationTables.h"
#include "design/laptop/Laptop.h"
#include "design/release/Release.h"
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
  static constexpr const auto& LaptopDesignRange = creation::LaptopDesignRange;
  // The disk's parameter and record stems: ids 1 to 3 follow the disk type (empty until the first
  // disk reset).
  std::array<std::string, 6> DiskKeys{"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"};
  std::array<std::string, 6> DiskFinishKeys{"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"};
  // Rival names, replaced from the store (`CompanyName<i>`) when the scene starts.
  std::array<std::string, 20> CompanyNames{};
  // Figure labels: bandwidth, energy, production cost, heat; `strings` each end in ": ".
  std::array<std::string, 4> stringKeys{};
  std::array<std::string, 4> strings{};

  // --- the designs in progress -------------------------------------------------------------------
  // The chosen level of each parameter, by the parameter's id in its kind's table.
  std::vector<int> CpuValues = std::vector<int>(16, -1);
  std::vector<int> GpuValues = std::vector<int>(21, -1);
  std::vector<int> MotherboardValues, RAMValues, PowerSupplyValues;
  std::vector<int> DiskValues = std::vector<int>(6, 0);
  // A batch of steps runs (a reset, a quick fill): the figures are recomputed once at its end.
  bool InInzializing = false;

  std::string CpuName, GpuName, MotherboardName, RAMName, PowerSupplyName, DiskName;
  int CpuCost = 0, CpuHeat = 0, CpuEnergyConsumption = 0, CpuPrice = 0;
  int GpuCost = 0, GpuHeat = 0, GpuEnergyConsumption = 0, GpuBandwidth = 0, GpuPrice = 0;
  int MotherboardProductionCost = 0, MotherboardPrice = 0;
  int RAMProductionCost = 0, RAMHeatRelease = 0, RAMEnergyConsumption = 0, RAMPrice = 0;
  int PowerSupplyProductionCost = 0, PowerSupplyPrice = 0;
  int DiskProductionCost = 0, DiskPrice = 0;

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
      DiskPriceSlider;
  cw::Handle<cw::ui::Text> CpuPriceText, GpuPriceText, MotherboardPriceText, RAMPriceText, PowerSupplyPriceText,
      DiskPriceText;
  cw::Handle<cw::ui::Text> CpuBenefitText, GpuProfitText, MotherboardProfitText, RAMProfitText, PowerSupplyProfitText,
      DiskProfitText;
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
  cw::Handle<cw::GameObject> WaitForDevEnding, FormFactorMemoryError, FormFactorGpuError, GpuCoolingError, ZeroCostError, OfficeClosedError,
      EmptySlotError;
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
  // The laptop's look (lid sections, texts, colours, camera) from its template.
  void ApplyLaptopTemplate();
  void SaveLaptopTemplate();
  // Sets parameter id to `level` (at most the researched level) by the kind's step.
  void SetLevel(int kind, int id, int level);
  // Redraws the kind's preview from its `Values` (the panels' drawing; nothing while none is built).
  void UpdateDesign(int kind);
  // The wizard's name input of each kind, read by the name confirmation.
  std::array<cw::Handle<cw::ui::InputField>, creation::kComponentKinds> NameInputs{};

  // --- the laptop's look, which the look panel edits (the laptop itself is its part, below) ------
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
  // The back cover's section switches; their tabs in the look panel, their editing pages and what
  // moves each element on the cover (its drag handle), three each; the tab chosen last.
  std::vector<cw::Handle<cw::ui::Toggle>> DesignSectionToggles;
  ImageList DesignSectionButtons;
  std::vector<cw::Handle<cw::GameObject>> DesignSections, DesignSectionMoveButtons;
  int LaptopSelectedSection = 0;
  void SelectDesignSection(int id);
  // The sections' move buttons and editing pages as the switches and the chosen tab have them.
  void ShowDesignSections();

  // --- the laptop: characteristics, slots, compatibility, figures, its wizard (design/laptop/) ------
  Laptop laptop{*this};
  void ResetLaptopCreation() { laptop.ResetLaptopCreation(); }
  void UpLaptopCreation(int id) { laptop.UpLaptopCreation(id); }
  void DownLaptopCreation(int id) { laptop.DownLaptopCreation(id); }
  void UpdateLaptopCreation(int id) { laptop.UpdateLaptopCreation(id); }
  void MaxLaptopBattery() { laptop.MaxLaptopBattery(); }
  void SelectLaptopScreenTechnology(int id) { laptop.SelectLaptopScreenTechnology(id); }
  void SelectLaptopScreenResolution(int id) { laptop.SelectLaptopScreenResolution(id); }
  void SelectLaptopScreenRefreshRate(int id) { laptop.SelectLaptopScreenRefreshRate(id); }
  void OnTouchScreenValueChaned() { laptop.OnTouchScreenValueChaned(); }
  void LaptopSpecialFunction(int id) { laptop.LaptopSpecialFunction(id); }
  void SelectLaptopRAMAmount(int id) { laptop.SelectLaptopRAMAmount(id); }
  void UpdateLaptopParametrs(int charId) { laptop.UpdateLaptopParametrs(charId); }
  void OnLaptopPriceChanged() { laptop.OnLaptopPriceChanged(); }
  bool CheckLaptopCompatability() { return laptop.CheckLaptopCompatability(); }
  void UpdateLaptopDesign() { laptop.UpdateLaptopDesign(); }
  void SelectLaptopPreviewMode(int id) { laptop.SelectLaptopPreviewMode(id); }
  void OnLaptopDesignSectionChanged(int id) { laptop.OnLaptopDesignSectionChanged(id); }
  void ConfirmLaptopName() { laptop.ConfirmLaptopName(); }
  void QuickFillLaptop() { laptop.QuickFillLaptop(); }
  void FinishLaptopCreation() { laptop.FinishLaptopCreation(); }
  void UpLaptopComponentCompany(int id) { laptop.UpLaptopComponentCompany(id); }
  void DownLaptopComponentCompany(int id) { laptop.DownLaptopComponentCompany(id); }
  void UpLaptopComponent(int id) { laptop.UpLaptopComponent(id); }
  void DownLaptopComponent(int id) { laptop.DownLaptopComponent(id); }
  void UpdateLaptopComponents(int id) { laptop.UpdateLaptopComponents(id); }
  void SelectLaptopDisk(int id) { laptop.SelectLaptopDisk(id); }
  void SelectLaptopComponentSection(int id) { laptop.SelectLaptopComponentSection(id); }

  // --- the release: from the development's end to the shelf (design/release/) ---------------------
  Release release{{*this, store, timeController, officesController, ClickSound}};
  void FinishDeveloping(std::string key) { release.FinishDeveloping(std::move(key)); }
  bool SelectSellingCell() { return release.SelectSellingCell(); }
  void OnCopiesValueChanged() { release.OnCopiesValueChanged(); }
  void AgreeCopies() { release.AgreeCopies(); }
  void UpdatePopularity() { release.UpdatePopularity(); }
  void CloseRating() { release.CloseRating(); }
  void LoadReleaseTexts() { release.LoadReleaseTexts(); }
  bool ReleaseOpen() const { return release.ReleaseOpen(); }

  static void RegisterOps(cw::OpRegistrar<Creation>& r) {
    r.Add("FinishDeveloping", &Creation::FinishDeveloping);
    r.Add("SelectSellingCell", &Creation::SelectSellingCell);
    RegisterStudioOps(r);
    r.Add("OnCopiesValueChanged", &Creation::OnCopiesValueChanged);
    r.Add("AgreeCopies", &Creation::AgreeCopies);
    r.Add("UpdatePopularity", &Creation::UpdatePopularity);
    r.Add("CloseRating", &Creation::CloseRating);
    r.Add("LoadReleaseTexts", &Creation::LoadReleaseTexts);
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

  // A refusal: the error sound with its notice shown.
  void Refuse(cw::Handle<cw::GameObject>& notice);

 private:
  bool IsLook(int kind, int id) const;
  void Play(cw::Handle<cw::AudioSource>& sound);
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
};
