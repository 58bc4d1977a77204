#pragma once
// The design in progress of a component kind (processor, graphics card, motherboard, memory, power
// supply, disk): one `Values` array of chosen technology levels per kind, its steps within the
// researched levels and the rules of each kind, the figures that follow (cost, heat, energy,
// price), the name, and the start of development, which writes the product record and opens the
// kind's project. The studio owns it and forwards its operations; the look it wears is the
// studio's look part, given to it.
//
// The files: CreationSteps.cpp (resets, steps, kind rules, the first page, the preview's redraw),
// CreationFigures.cpp (figures and prices), CreationFinish.cpp (development start and record).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "design/CreationTables.h"
#include "design/studio/CreationLook.h"
#include "design/studio/Kinds.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class CreationDesign {
 public:
  using TextList = std::vector<cw::Handle<cw::ui::Text>>;
  using ImageList = std::vector<cw::Handle<cw::ui::Image>>;
  using Color = cw::ui::Color;

  // What the design asks of the studio that owns it: the laptop's reset (the laptop's wizard and
  // kind share the reset operation), and what follows a development start.
  class Host {
   public:
    virtual void ResetLaptopCreation() = 0;
    // A development starts: its wizard closes, and once the project is written the offices take it up.
    virtual void CloseWizard(int wizard) = 0;
    virtual void ProjectOpened() = 0;

   protected:
    ~Host() = default;
  };
  // What the design shares with the component that owns it: the look it wears, the store, the
  // sounds and the flag of a batch of steps.
  struct Shared {
    Host& host;
    CreationLook& look;
    cw::Handle<StateStore>& store;
    cw::Handle<cw::AudioSource>& ClickSound;
    cw::Handle<cw::AudioSource>& ErrorSound;
    bool& InInzializing;
    // The step buttons' colours (the studio's window sets them).
    const Color& EnabledColor;
    const Color& DisabledColor;
  };
  explicit CreationDesign(Shared shared);
  CreationDesign(const CreationDesign&) = delete;
  CreationDesign& operator=(const CreationDesign&) = delete;

  CreationLook& look;
  cw::Handle<StateStore>& store;
  cw::Handle<cw::AudioSource>& ClickSound;
  cw::Handle<cw::AudioSource>& ErrorSound;
  // A batch of steps runs (a reset, a quick fill): the figures are recomputed once at its end.
  bool& InInzializing;
  const Color& EnabledColor;
  const Color& DisabledColor;

  // The disk's parameter and record stems: ids 1 to 3 follow the disk type (empty until the first
  // disk reset).
  std::array<std::string, 6> DiskKeys{"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"};
  std::array<std::string, 6> DiskFinishKeys{"DiskType", "", "", "", "DiskBoxDesign", "DiskBoxFont"};
  // Figure labels: bandwidth, energy, production cost, heat; `strings` each end in ": ".
  std::array<std::string, 4> stringKeys{};
  std::array<std::string, 4> strings{};


  // --- the designs in progress -------------------------------------------------------------------
  // The chosen level of each parameter, by the parameter's id in its kind's table.
  std::vector<int> CpuValues = std::vector<int>(16, -1);
  std::vector<int> GpuValues = std::vector<int>(21, -1);
  std::vector<int> MotherboardValues, RAMValues, PowerSupplyValues;
  std::vector<int> DiskValues = std::vector<int>(6, 0);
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

  // --- resets and steps --------------------------------------------------------------------------
  void OpenDiskCreation();
  void ResetDiskCreation();
  void UpProcessorCreation(int id);
  void DownProcessorCreation(int id);
  void OnDetachableCabelsChanged();
  // The graphics card's backlight follows its switch on the look panel.
  void OnGpuRgbCheck();

  // --- figures and prices ------------------------------------------------------------------------
  void UpdateCpuParametrs();
  void UpdateGpuParametrs();
  void UpdateRAMParametrs();
  void UpdateCostOnly(int kind);

  // --- the kind-generic parts (kind index 0 to 5) --------------------------------------------------
  std::vector<int>& Values(int kind);
  const std::vector<int>& Values(int kind) const;
  // Number of parameters of a kind and the technology stem of parameter id.
  static int ParameterCount(int kind) { return studio::ParameterCount(kind); }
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
  // The first page's shortcut: every technical parameter at its researched level (the look's
  // template is the look's).
  void QuickFill(int kind);
  // Sets parameter id to `level` (at most the researched level) by the kind's step.
  void SetLevel(int kind, int id, int level);
  // Redraws the kind's preview from its `Values` (the panels' drawing; nothing while none is built).
  void UpdateDesign(int kind);
  // The wizard's name input of each kind, read by the name confirmation.
  std::array<cw::Handle<cw::ui::InputField>, creation::kComponentKinds> NameInputs{};

  // The kind's value texts and step buttons, by parameter id.
  TextList& ValueTexts(int kind);
  ImageList& UpButtons(int kind);
  ImageList& DownButtons(int kind);
  // A refusal: the error sound with its notice shown.
  void Refuse(cw::Handle<cw::GameObject>& notice);

  // The wizards' scene fields, declared as the owner's (`r` adds a field of this part by name).
  template <class R>
  static void RegisterFields(R& r) {
    r.Add("CpuSettingsValuesTexts", &CreationDesign::CpuSettingsValuesTexts);
    r.Add("GpuValuesTexts", &CreationDesign::GpuValuesTexts);
    r.Add("MotherboardTexts", &CreationDesign::MotherboardTexts);
    r.Add("RAMTexts", &CreationDesign::RAMTexts);
    r.Add("PowerSupplyTexts", &CreationDesign::PowerSupplyTexts);
    r.Add("DiskTexts", &CreationDesign::DiskTexts);
    r.Add("CpuSettingsUpButtons", &CreationDesign::CpuSettingsUpButtons);
    r.Add("GpuUpButtons", &CreationDesign::GpuUpButtons);
    r.Add("MotherboardUpButtons", &CreationDesign::MotherboardUpButtons);
    r.Add("RAMUpButtons", &CreationDesign::RAMUpButtons);
    r.Add("PowerSupplyUpButtons", &CreationDesign::PowerSupplyUpButtons);
    r.Add("DiskUpButtons", &CreationDesign::DiskUpButtons);
    r.Add("CpuParametrs", &CreationDesign::CpuParametrs);
    r.Add("GpuParametrs", &CreationDesign::GpuParametrs);
    r.Add("RAMParametrs", &CreationDesign::RAMParametrs);
    r.Add("NeededPointsTexts", &CreationDesign::NeededPointsTexts);
    r.Add("DiskTitleTexts", &CreationDesign::DiskTitleTexts);
    r.Add("Previews", &CreationDesign::Previews);
    r.Add("WaitForDevEnding", &CreationDesign::WaitForDevEnding);
    r.Add("FormFactorMemoryError", &CreationDesign::FormFactorMemoryError);
    r.Add("FormFactorGpuError", &CreationDesign::FormFactorGpuError);
    r.Add("GpuCoolingError", &CreationDesign::GpuCoolingError);
    r.Add("ZeroCostError", &CreationDesign::ZeroCostError);
    r.Add("OfficeClosedError", &CreationDesign::OfficeClosedError);
    r.Add("CpuFrequencyErrors", &CreationDesign::CpuFrequencyErrors);
    r.Add("DetachableCabelsToggle", &CreationDesign::DetachableCabelsToggle);
    r.Add("NameInputs", &CreationDesign::NameInputs);
    r.Add("EmptySlotError", &CreationDesign::EmptySlotError);
  }

 private:
  bool IsLook(int kind, int id) const;
  void Play(cw::Handle<cw::AudioSource>& sound);
  void ShowValue(int kind, int id);
  void Paint(int kind, int id, bool upEnabled, bool downEnabled);
  void StepUp(int kind, int id);
  void StepDown(int kind, int id);
  void ApplyFormFactorLimits();
  void SyncDetachableCabels();
  void ShowTitles(int kind);
  void WriteRecord(int kind, int n);
  Host& host_;
};
