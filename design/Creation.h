#pragma once
// The design studio: the design in progress of each component kind (one `Values` array of chosen
// technology levels per kind), its steps within the researched levels and the rules of each kind,
// the figures that follow (cost, heat, energy, price), and the start of development, which writes
// the product record and opens the kind's project. Its tables are public for the news, the
// catalogue and the ranking.
//
// The files: CreationTables.h (the tables), CreationSteps.cpp (resets, steps, kind rules),
// CreationFigures.cpp (figures and prices), CreationFinish.cpp (development start and record),
// CreationPanels.cpp (the wizards' pages and previews). The looks of every kind with their
// templates (design/studio/), the release (copies, rating, selling cell, popularity;
// design/release/) and the laptop's design with its wizard (design/laptop/) are parts of their
// own; the studio owns them and forwards to them.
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
#include "design/studio/CreationLook.h"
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

class Creation : public cw::Component, private CreationLook::Host {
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

  // --- scene references (empty when the wizards are not built) --------------------------------------
  TextList CpuSettingsValuesTexts, GpuValuesTexts, MotherboardTexts, RAMTexts, PowerSupplyTexts, DiskTexts;
  ImageList CpuSettingsUpButtons, GpuUpButtons, MotherboardUpButtons, RAMUpButtons, PowerSupplyUpButtons, DiskUpButtons;
  ImageList CpuSettingsDownButtons, GpuDownButtons, MotherboardDownButtons, RAMDownButtons, PowerSupplyDownButtons,
      DiskDownButtons;
  Color EnabledColor = CreationLook::kEnabledColor;
  Color DisabledColor = CreationLook::kDisabledColor;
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
  // By wizard index (laptop 6): the first page's quick-fill switch (the template's is the look's).
  std::array<cw::Handle<cw::ui::Toggle>, 8> MaxCharcateristicsToggles{};
  // The texts that show each kind's name on its preview and box.
  std::array<TextList, creation::kComponentKinds> NameTexts{};
  // Each kind's preview, redrawn from its `Values` (the wizard panels draw into it).
  std::array<cw::Handle<cw::GameObject>, creation::kComponentKinds> Previews{};
  cw::Handle<cw::GameObject> WaitForDevEnding, FormFactorMemoryError, FormFactorGpuError, GpuCoolingError, ZeroCostError, OfficeClosedError,
      EmptySlotError;
  std::array<cw::Handle<cw::GameObject>, 2> CpuFrequencyErrors{};
  cw::Handle<cw::ui::Toggle> DetachableCabelsToggle;
  cw::Handle<cw::AudioSource> ClickSound, ErrorSound;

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

  // --- the look and its templates (design/studio/): its operations -------------------------------
  CreationLook look{{*this, *this, store, ClickSound, InInzializing}};
  void SaveDesignTemplate(int id) { look.SaveDesignTemplate(id); }
  void OpenCpuColorSelecion(int id) { look.OpenColorSelection(creation::kCpu, id); }
  void OpenGpuColorSelection(int id) { look.OpenColorSelection(creation::kGpu, id); }
  void OpenMotherboardColorSelection(int id) { look.OpenColorSelection(creation::kMotherboard, id); }
  void OpenRAMColorSelection(int id) { look.OpenColorSelection(creation::kRAM, id); }
  void OpenPowerSupplyColorSelection(int id) { look.OpenColorSelection(creation::kPowerSupply, id); }
  void OpenDiskColorSelection(int id) { look.OpenColorSelection(creation::kDisk, id); }
  void OpenLaptopColorSelection(int id) { look.OpenColorSelection(7, id); }
  void PalleteSliderChanged() { look.PalleteSliderChanged(); }
  void SelectColor(int id) { look.SelectColor(id); }
  void OpenAlfaPallete(int id) { look.OpenAlfaPallete(id); }
  void OnAlphaPalleteChange() { look.OnAlphaPalleteChange(); }
  void SelectAlfaPalleteColor() { look.SelectAlfaPalleteColor(); }
  void UpFontSize(int id) { look.UpFontSize(id); }
  void DownFontSize(int id) { look.DownFontSize(id); }
  void UpdateFontSizeDesign(int id) { look.UpdateFontSizeDesign(id); }
  void UpLogoSize(int id) { look.UpLogoSize(id); }
  void DownLogoSize(int id) { look.DownLogoSize(id); }
  void UpdateLogoSize(int id) { look.UpdateLogoSize(id); }
  void OpenLookPanel(int kind) { look.OpenLookPanel(kind); }
  void CloseLookPanel(int kind) { look.CloseLookPanel(kind); }
  void CloseColorSelection() { look.CloseColorSelection(); }
  void SelectDesignSection(int id) { look.SelectDesignSection(id); }
  void UpdateCpuColor() { UpdateDesign(creation::kCpu); }
  void UpdateGpuDesign() { UpdateDesign(creation::kGpu); }
  void UpdateMotherboardDesign() { UpdateDesign(creation::kMotherboard); }
  void UpdateRAMDesign() { UpdateDesign(creation::kRAM); }
  void UpdatePowerSupplyDesign() { UpdateDesign(creation::kPowerSupply); }
  void UpdateDiskDesign() { UpdateDesign(creation::kDisk); }
  void OnGpuRgbCheck() override;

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
  std::vector<int>& Values(int kind) override;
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
  void Recompute(int kind) override;
  void OnPriceChanged(int kind);
  void FinishCreation(int kind);
  void ConfirmName(int kind);
  // The first page's shortcut: every technical parameter at its researched level (the look's
  // template is the look's).
  void QuickFill(int kind);
  // Sets parameter id to `level` (at most the researched level) by the kind's step.
  void SetLevel(int kind, int id, int level) override;
  // Redraws the kind's preview from its `Values` (the panels' drawing; nothing while none is built).
  void UpdateDesign(int kind) override;
  // The wizard's name input of each kind, read by the name confirmation.
  std::array<cw::Handle<cw::ui::InputField>, creation::kComponentKinds> NameInputs{};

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
  void UpdateLaptopParametrs(int charId) override { laptop.UpdateLaptopParametrs(charId); }
  void OnLaptopPriceChanged() { laptop.OnLaptopPriceChanged(); }
  bool CheckLaptopCompatability() { return laptop.CheckLaptopCompatability(); }
  void UpdateLaptopDesign() override { laptop.UpdateLaptopDesign(); }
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
  // What the look asks of the laptop (design/Creation.cpp).
  const std::vector<int>& LaptopDesignValues() const override;
  void SetLaptopLevel(int id, int level) override;
  bool IsLook(int kind, int id) const;
  void Play(cw::Handle<cw::AudioSource>& sound);
  void ShowValue(int kind, int id);
  void Paint(int kind, int id, bool upEnabled, bool downEnabled);
  void StepUp(int kind, int id);
  void StepDown(int kind, int id);
  void ApplyFormFactorLimits();
  void SyncDetachableCabels();
  void ShowTitles(int kind);
  void UpdateCostOnly(int kind);
  void WriteRecord(int kind, int n);
};
