#pragma once
// The laptop's design in the studio: 32 characteristics stepped within the researched levels, seven
// component slots each filled with an own or a rival product, the six compatibility rules, the
// figures that follow (cost as paid and as judged, energy, heat, battery, price), the development
// start with its record, and the wizard's pages beside the drawn laptop. The studio owns it and
// forwards its operations; the laptop's look (colours, lid sections and texts, camera, logo) is the
// studio's, read and written through the studio it is given.
//
// The files: Laptop.cpp (steps, selectors, recalculation, compatibility, a new design),
// LaptopSlots.cpp (suppliers, products, the components screen), LaptopFinish.cpp (quick fill,
// development start, record), LaptopPanels.cpp (the wizard), LaptopDrawing.* (the drawn laptop).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "design/CreationTables.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class Creation;
class DragScript;

class Laptop {
 public:
  using TextList = std::vector<cw::Handle<cw::ui::Text>>;
  using ImageList = std::vector<cw::Handle<cw::ui::Image>>;
  using Color = cw::ui::Color;

  explicit Laptop(Creation& studio);
  Laptop(const Laptop&) = delete;
  Laptop& operator=(const Laptop&) = delete;

  static constexpr int kLaptopCharacteristics = 32;
  static constexpr int kLaptopSlots = 7;
  // A slot's supplier when its kind has no candidate at all: it holds nothing and adds nothing.
  static constexpr int kNoSupplier = -2;
  static constexpr const auto& LaptopKeys = creation::LaptopKeys;
  static constexpr const auto& LaptopCharRange = creation::LaptopCharRange;
  static constexpr const auto& LaptopAnglesMaxScreenSize = creation::LaptopAnglesMaxScreenSize;
  static constexpr const auto& ComponentsIDs = creation::ComponentsIDs;
  static constexpr const auto& CameraScreenSizeYs = creation::CameraScreenSizeYs;
  static constexpr const auto& IncompatabilityKeys = creation::IncompatabilityKeys;

  // What the laptop shares with the studio: the store, the sounds, the batch flag (a reset or a
  // quick fill runs: the figures are recomputed once at its end) and the step buttons' colours.
  cw::Handle<StateStore>& store;
  cw::Handle<cw::AudioSource>& ClickSound;
  cw::Handle<cw::AudioSource>& ErrorSound;
  bool& InInzializing;
  Color& EnabledColor;
  Color& DisabledColor;

  // --- the design ----------------------------------------------------------------------------------
  // The chosen level of each characteristic (empty until the first reset).
  std::vector<int> LaptopValues;
  int LaptopProductionCost = 0, LaptopPrice = 0;
  int LaptopRealProductionCost = 0, LaptopEnergyConsumption = 0, LaptopHeatRelease = 0;
  // Each slot's supplier (-1 the own company, a rival's index, or `kNoSupplier`), its product index
  // and, for a rival, the product's timeline entry.
  std::array<int, 7> LaptopComponentCompanies{-1, -1, -1, -1, -1, -1, -1};
  std::array<int, 7> LaptopComponents{};
  std::array<int, 7> LaptopComponentNewIDs{};
  int LaptopSelectedDisk = 0;
  // The battery text's figure: hours of work, or a negative value when the energy is not positive.
  float LaptopBatteryHours = 0;
  std::string LaptopName;
  std::string IncompatabilitiesMessage;
  std::array<std::string, 6> IncompatabilitiesStrings{};

  // --- scene references (empty when the wizard is not built) ------------------------------------------
  TextList LaptopTexts, LaptopParametrs;
  ImageList LaptopUpButtons, LaptopDownButtons;
  ImageList LaptopScreenTechnologyButtons, LaptopScreenResolutionButtons, LaptopScreenRefreshrateButtons;
  ImageList LaptopSpecialFunctionButons, LaptopRAMImages;
  cw::Handle<cw::ui::Toggle> LaptopTouchScreenToggle;
  cw::Handle<cw::GameObject> IncompatabilityPing;
  cw::Handle<cw::ui::Text> IncompatabilitiesText, LaptopNeededPointsText, EmptySlotsText;
  cw::Handle<cw::ui::InputField> LaptopNameInput;
  cw::Handle<cw::ui::Slider> LaptopPriceSlider;
  cw::Handle<cw::ui::Text> LaptopPriceText, LaptopProfitText;
  // The components screen, one entry per display row (0 to 4; the three disks share row 3).
  TextList LaptopComponentTexts, LaptopComponentCompanyTexts, LaptopComponentDescriptions, LaptopComponentPrices,
      LaptopComponentEnergyConsumptions, LaptopComponentHeatReleases;
  ImageList ComponentProgressBars1, ComponentProgressBars2, LaptopComponentsUpButtons, LaptopComponentsDownButtons;
  ImageList LaptopOSCompanyButtons, LaptopDiskImages, LaptopComponentSectionButtons;
  std::vector<cw::Handle<cw::GameObject>> LaptopComponentSections;
  // Redraws the laptop's preview and refreshes the wizard's titles after a new design (set by the
  // wizard's panels; nothing while none is built).
  std::function<void()> onLaptopDesign, onLaptopReset;
  // The preview's view (0 front .. 4 box), its view buttons and the camera's drag handle.
  int LaptopPreviewMode = 0;
  ImageList PreviewModeButtons;
  cw::Handle<DragScript> CameraHandle;

  // Reads the compatibility texts of the current language.
  void Start();

  // --- the characteristics ------------------------------------------------------------------------
  // The researched level of characteristic id ("<stem>Level"), its title ("<stem>Title", else the
  // stem) and the text of its level ("<stem>Value<level>", else `def`).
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
  void OnLaptopPriceChanged();
  bool CheckLaptopCompatability();
  void UpdateLaptopDesign();
  void SelectLaptopPreviewMode(int id);
  void OnLaptopDesignSectionChanged(int id);
  void ConfirmLaptopName();
  // Every technical characteristic at its researched level.
  void QuickFillLaptop();
  void FinishLaptopCreation();

  // --- the slots ----------------------------------------------------------------------------------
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

  // The wizard's scene fields, declared as the owner's (`r` adds a field of this part by name).
  template <class R>
  static void RegisterFields(R& r) {
    r.Add("LaptopScreenTechnologyButtons", &Laptop::LaptopScreenTechnologyButtons);
    r.Add("LaptopScreenResolutionButtons", &Laptop::LaptopScreenResolutionButtons);
    r.Add("LaptopScreenRefreshrateButtons", &Laptop::LaptopScreenRefreshrateButtons);
    r.Add("LaptopSpecialFunctionButons", &Laptop::LaptopSpecialFunctionButons);
    r.Add("LaptopRAMImages", &Laptop::LaptopRAMImages);
    r.Add("LaptopTouchScreenToggle", &Laptop::LaptopTouchScreenToggle);
    r.Add("IncompatabilityPing", &Laptop::IncompatabilityPing);
    r.Add("IncompatabilitiesText", &Laptop::IncompatabilitiesText);
    r.Add("LaptopNeededPointsText", &Laptop::LaptopNeededPointsText);
    r.Add("EmptySlotsText", &Laptop::EmptySlotsText);
    r.Add("LaptopNameInput", &Laptop::LaptopNameInput);
    r.Add("ComponentProgressBars1", &Laptop::ComponentProgressBars1);
    r.Add("ComponentProgressBars2", &Laptop::ComponentProgressBars2);
    r.Add("LaptopComponentsUpButtons", &Laptop::LaptopComponentsUpButtons);
    r.Add("LaptopComponentsDownButtons", &Laptop::LaptopComponentsDownButtons);
    r.Add("LaptopOSCompanyButtons", &Laptop::LaptopOSCompanyButtons);
    r.Add("LaptopDiskImages", &Laptop::LaptopDiskImages);
    r.Add("LaptopComponentSectionButtons", &Laptop::LaptopComponentSectionButtons);
    r.Add("LaptopComponentSections", &Laptop::LaptopComponentSections);
    r.Add("PreviewModeButtons", &Laptop::PreviewModeButtons);
    r.Add("CameraHandle", &Laptop::CameraHandle);
  }

 private:
  void Play(cw::Handle<cw::AudioSource>& sound);
  void SelectLaptopScreen(int characteristic, int id);
  void PaintLaptop(int id);
  void PaintLaptop(int id, int level);
  void ShowLaptopValue(int id);
  // The part of each slot the laptop uses (a disk slot beyond the disk amount stays empty), read
  // once for a recalculation that would otherwise read each slot's supplier three times.
  using SlotParts = std::array<LaptopPart, kLaptopSlots>;
  SlotParts LaptopUsedSlotParts() const;
  void AddParts(const SlotParts& parts, int& cost, int& real, int& energy, int& heat) const;
  bool CheckLaptopCompatability(const LaptopPart& cpu, const LaptopPart& gpu, const LaptopPart& ram);
  std::vector<int> LaptopEmptySlots(const SlotParts& parts) const;
  std::string LaptopEmptySlotsText(const SlotParts& parts) const;
  void ResetLaptopLook();
  void LaptopSupplierStep(int s, bool up);
  // The product index stepped (or kept, without `step`) within the supplier's `count` products.
  void LaptopProductStep(int s, bool up, bool step, int count);
  // The disk tabs with tab `id` chosen (within the disk amount), without redrawing the disk line.
  void ShowLaptopDiskTabs(int id);
  void WriteLaptopRecord(int n);
  void WriteLaptopLook(int n);
  // The product count of slot s's supplier (0 with none), and the slot's part for that count.
  int LaptopSupplierCount(int s) const;
  // The product count of the rival at roster index `roster` in slot s's kind.
  int LaptopRosterCount(int s, int roster) const;
  // A rival's name by its roster index (empty beyond the roster).
  std::string RivalName(int roster) const;
  LaptopPart LaptopSlotPart(int s, int count) const;
  std::string LaptopComponentDescription(int s, const LaptopPart& p) const;
  std::array<float, 2> LaptopCostBars(int s, const LaptopPart& p) const;

  Creation& studio_;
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
};
