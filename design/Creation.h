/*
 * Gives callers one flat set of operations and passes each to the part that does the work, mostly
 * adding just the component kind or a step direction. Control also runs the other way: the parts
 * hold this component as their host and reach one another through its overrides, so a change of
 * look can set levels or redraw a design without knowing the design part. The store, sounds, batch
 * flag and button colours are declared here and handed to the parts that need them. Members are
 * initialised in declaration order, so these shared members must stay above the parts, and the
 * look above the design that receives it.
 */
#pragma once
// The design studio, the component the scenes, the driver and the tests address: its operations,
// its declared fields and the parts it owns and forwards to. Each part is a plain class in its own
// folder: the design in progress of a component kind and the looks of every kind with their
// templates (design/studio/), the laptop's design with its wizard (design/laptop/), and the
// release from the development's end to the shelf (design/release/). Only this component's files
// include them all.
//
// The files: Creation.cpp (fields, the parts' hooks, start-up, operations), CreationTables.h (the
// tables), CreationPanels.cpp (the studio's window and the component wizards' pages),
// CreationPreview.cpp (the previews' drawing).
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
#include "design/studio/CreationDesign.h"
#include "design/studio/CreationLook.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

// Declarations are enough because this header only holds handles to these types or does not touch
// them. Creation.cpp includes the full definitions before calling their methods.
class DragScript;
class OfficesController;
class MainSceneUIAnimations;

// The release link is a public base, so other code may hold this component as a sim::ReleaseLink.
// The two host interfaces are private bases: only the class itself can convert to them, which it
// does when it passes *this to its parts. The parts are built with references to a component still
// under construction, so they should not call back into it from their constructors.
class Creation : public cw::Component, public sim::ReleaseLink, private CreationLook::Host, private CreationDesign::Host {
  CW_COMPONENT(Creation)
 public:
  using TextList = std::vector<cw::Handle<cw::ui::Text>>;
  using ImageList = std::vector<cw::Handle<cw::ui::Image>>;
  using Color = cw::ui::Color;

  // Empty after construction and filled in by Awake unless it was set earlier. Nothing that reads
  // saved state may run before that.
  cw::Handle<StateStore> store;
  // Used here to subscribe the daily popularity update, and also handed to the release part.
  cw::Link<sim::DayRoutine> timeController;
  // May be empty: ProjectOpened tests it before use. The release part receives it too.
  cw::Handle<OfficesController> officesController;
  // May be empty, in which case CloseWizard has no effect.
  cw::Handle<MainSceneUIAnimations> mainSceneUIAnimations;

  // --- tables --------------------------------------------------------------------------------------
  static constexpr const auto& OfficeKeys = creation::OfficeKeys;
  // These members are references to the tables of the creation namespace, not copies, so
  // Creation::processorStatsNames and creation::processorStatsNames are the same object. A change
  // to a table shows through both names.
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
  // Rival names, replaced from the store (`CompanyName<i>`) when the scene starts.
  std::array<std::string, 20> CompanyNames{};
  // A batch of steps runs (a reset, a quick fill): the figures are recomputed once at its end.
  bool InInzializing = false;
  // The step buttons' colours: a step that can be taken, and one that cannot.
  Color EnabledColor{1, 1, 1, 1};
  // The same white as the enabled colour at a quarter of its opacity, so a blocked button fades
  // but stays visible.
  Color DisabledColor{1, 1, 1, 0.25f};
  // The click sound is shared by the look, the design and the release, while the error sound goes
  // to the design alone.
  cw::Handle<cw::AudioSource> ClickSound, ErrorSound;

  // --- resets and steps --------------------------------------------------------------------------
  void ResetProcessorCreation() { design.ResetDesign(creation::kCpu); }
  // The chip and board kinds share one reset and differ only in the kind passed. The kind constant
  // selects the data, so a wrong constant here would silently reset another component's design.
  void ResetGpuCreation() { design.ResetDesign(creation::kGpu); }
  void ResetMotherboardCreation() { design.ResetDesign(creation::kMotherboard); }
  void ResetRAMCreation() { design.ResetDesign(creation::kRAM); }
  void ResetPowerSupplyCreation() { design.ResetDesign(creation::kPowerSupply); }
  void OpenDiskCreation() { design.OpenDiskCreation(); }
  // The disk has its own reset instead of ResetDesign(kDisk), so a change to the common reset does
  // not by itself reach the disk through this operation.
  void ResetDiskCreation() { design.ResetDiskCreation(); }
  // Processor steps have their own pair of methods in the design, whereas the other component
  // kinds share Step. A change to stepping therefore has to be checked on both routes.
  void UpProcessorCreation(int id) { design.UpProcessorCreation(id); }
  void DownProcessorCreation(int id) { design.DownProcessorCreation(id); }
  // The last argument of Step is the direction: true raises the characteristic with this id, false
  // lowers it.
  void UpGpuCreation(int id) { design.Step(creation::kGpu, id, true); }
  void DownGpuCreation(int id) { design.Step(creation::kGpu, id, false); }
  void UpMotherboardCreation(int id) { design.Step(creation::kMotherboard, id, true); }
  void DownMotherboardCreation(int id) { design.Step(creation::kMotherboard, id, false); }
  void UpRAMCreation(int id) { design.Step(creation::kRAM, id, true); }
  void DownRAMCreation(int id) { design.Step(creation::kRAM, id, false); }
  void UpPowerSupplyCreation(int id) { design.Step(creation::kPowerSupply, id, true); }
  void DownPowerSupplyCreation(int id) { design.Step(creation::kPowerSupply, id, false); }
  // Unlike its reset, the disk's stepping uses the common Step.
  void UpDiskCreation(int id) { design.Step(creation::kDisk, id, true); }
  void DownDiskCreation(int id) { design.Step(creation::kDisk, id, false); }
  void OnDetachableCabelsChanged() { design.OnDetachableCabelsChanged(); }
  // The name inputs' confirmation: the name onto the preview and the box, then the first page's
  // quick fill and template when they are switched on (the wizard shell gates the pages).
  void ConfirmCpuName() { design.ConfirmName(creation::kCpu); }
  void ConfirmGpuName() { design.ConfirmName(creation::kGpu); }
  void ConfirmMotherboardName() { design.ConfirmName(creation::kMotherboard); }
  void ConfirmRAMName() { design.ConfirmName(creation::kRAM); }
  void ConfirmPowerSupplyName() { design.ConfirmName(creation::kPowerSupply); }
  void ConfirmDiskName() { design.ConfirmName(creation::kDisk); }

  // --- the look and its templates (design/studio/): its operations -------------------------------
  CreationLook look{{*this, *this, store, ClickSound, InInzializing, EnabledColor, DisabledColor}};
  void SaveDesignTemplate(int id) { look.SaveDesignTemplate(id); }
  void OpenCpuColorSelecion(int id) { look.OpenColorSelection(creation::kCpu, id); }
  void OpenGpuColorSelection(int id) { look.OpenColorSelection(creation::kGpu, id); }
  void OpenMotherboardColorSelection(int id) { look.OpenColorSelection(creation::kMotherboard, id); }
  void OpenRAMColorSelection(int id) { look.OpenColorSelection(creation::kRAM, id); }
  void OpenPowerSupplyColorSelection(int id) { look.OpenColorSelection(creation::kPowerSupply, id); }
  void OpenDiskColorSelection(int id) { look.OpenColorSelection(creation::kDisk, id); }
  // The laptop is not one of the component kinds passed above, and the look receives the literal 7
  // for it. The look must go on treating 7 as the laptop for this call to work.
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
  // The kind comes from the caller, so one operation serves all panels, unlike the colour
  // selections, which have one operation for each kind.
  void OpenLookPanel(int kind) { look.OpenLookPanel(kind); }
  void CloseLookPanel(int kind) { look.CloseLookPanel(kind); }
  void CloseColorSelection() { look.CloseColorSelection(); }
  void SelectDesignSection(int id) { look.SelectDesignSection(id); }
  // Despite its name it does more than pass on a colour: it asks for the processor's whole design
  // update, as the methods below do for their kinds. They go through UpdateDesign and so end in
  // the design part, not in the look.
  void UpdateCpuColor() { UpdateDesign(creation::kCpu); }
  void UpdateGpuDesign() { UpdateDesign(creation::kGpu); }
  void UpdateMotherboardDesign() { UpdateDesign(creation::kMotherboard); }
  void UpdateRAMDesign() { UpdateDesign(creation::kRAM); }
  void UpdatePowerSupplyDesign() { UpdateDesign(creation::kPowerSupply); }
  void UpdateDiskDesign() { UpdateDesign(creation::kDisk); }
  // Serves two callers: the scene by its registered name, and a part through the host interface.
  // Both end in the design part.
  void OnGpuRgbCheck() override { design.OnGpuRgbCheck(); }

  // --- figures and prices ------------------------------------------------------------------------
  void UpdateCpuParametrs() { design.UpdateCpuParametrs(); }
  void UpdateGpuParametrs() { design.UpdateGpuParametrs(); }
  // The motherboard, power supply and disk recompute through UpdateCostOnly, while the processor,
  // graphics card and memory each have a method of their own. A new figure for one of these three
  // kinds needs more than a change to this forwarder.
  void UpdateMotherboardParametrs() { design.UpdateCostOnly(creation::kMotherboard); }
  void UpdateRAMParametrs() { design.UpdateRAMParametrs(); }
  void UpdatePowerSupplyParametrs() { design.UpdateCostOnly(creation::kPowerSupply); }
  void UpdateDiskParametrs() { design.UpdateCostOnly(creation::kDisk); }
  // Price changes share one handler for all six component kinds. The laptop's price has a separate
  // handler in its own part.
  void OnCpuPriceChanged() { design.OnPriceChanged(creation::kCpu); }
  void OnGpuPriceChanged() { design.OnPriceChanged(creation::kGpu); }
  void OnMotherboardPriceChanged() { design.OnPriceChanged(creation::kMotherboard); }
  void OnRAMPriceChanged() { design.OnPriceChanged(creation::kRAM); }
  void OnPowerSupplyPriceChanged() { design.OnPriceChanged(creation::kPowerSupply); }
  void OnDiskPriceChanged() { design.OnPriceChanged(creation::kDisk); }

  // --- development start -------------------------------------------------------------------------
  void FinishProcessorCreation() { design.FinishCreation(creation::kCpu); }
  // Starting development is common to the component kinds as well, and only the laptop finishes
  // through its own part.
  void FinishGpuCreation() { design.FinishCreation(creation::kGpu); }
  void FinishMotherboardCreation() { design.FinishCreation(creation::kMotherboard); }
  void FinishRAMCreation() { design.FinishCreation(creation::kRAM); }
  void FinishPowerSupplyCreation() { design.FinishCreation(creation::kPowerSupply); }
  void FinishDiskCreation() { design.FinishCreation(creation::kDisk); }

  // --- the design in progress of a component kind (design/studio/) --------------------------------
  CreationDesign design{{*this, look, store, ClickSound, ErrorSound, InInzializing, EnabledColor, DisabledColor}};
  // Returns the design's own list by reference, so a write through it changes the design at once,
  // with no recomputation or redraw from this call. Code that writes this way has to ask for
  // Recompute or UpdateDesign itself.
  std::vector<int>& Values(int kind) override { return design.Values(kind); }
  // The overload for a constant component gives read access only.
  const std::vector<int>& Values(int kind) const { return design.Values(kind); }
  // Static because the count depends on the kind alone, so it can be asked without a studio in the
  // scene.
  static int ParameterCount(int kind) { return studio::ParameterCount(kind); }
  // Lets a part set a level without knowing the design part. SetLaptopLevel is its counterpart for
  // the laptop, whose values are stored elsewhere.
  void SetLevel(int kind, int id, int level) override { design.SetLevel(kind, id, level); }
  void UpdateDesign(int kind) override { design.UpdateDesign(kind); }
  // Separate from UpdateDesign, so that a caller can ask for the figures and the drawing
  // independently.
  void Recompute(int kind) override { design.Recompute(kind); }

  // --- the laptop: characteristics, slots, compatibility, figures, its wizard (design/laptop/) ------
  Laptop laptop{*this};
  // This is both a registered operation and an override of a base interface, as are
  // UpdateLaptopParametrs and UpdateLaptopDesign. Their signatures must match the base and the
  // callers by name alike.
  void ResetLaptopCreation() override { laptop.ResetLaptopCreation(); }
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
  // Returns the laptop part's verdict, so code can test the result directly, and it is registered
  // by name too.
  bool CheckLaptopCompatability() { return laptop.CheckLaptopCompatability(); }
  void UpdateLaptopDesign() override { laptop.UpdateLaptopDesign(); }
  void SelectLaptopPreviewMode(int id) { laptop.SelectLaptopPreviewMode(id); }
  void OnLaptopDesignSectionChanged(int id) { laptop.OnLaptopDesignSectionChanged(id); }
  void ConfirmLaptopName() { laptop.ConfirmLaptopName(); }
  // Has no entry in the registered operations, so it is reached by a direct call and not by name.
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
  // Takes the key by value and moves it on, so the caller's string is untouched and no second copy
  // is made on the way to the release.
  void FinishDeveloping(std::string key) override { release.FinishDeveloping(std::move(key)); }
  bool SelectSellingCell() override { return release.SelectSellingCell(); }
  // Passes on the release's own pointer. The component keeps no copy of the string, so the pointer
  // is good only as long as the release keeps what it points to.
  const std::string* WaitingForCell() const override { return release.WaitingForCell(); }
  void CellChosen() override { release.CellChosen(); }
  void OnCopiesValueChanged() { release.OnCopiesValueChanged(); }
  void AgreeCopies() { release.AgreeCopies(); }
  // Runs from two places: the day routine's popularity part, subscribed in Awake, and the
  // registered operation. A call by name adds an update to the daily one and does not replace it.
  void UpdatePopularity() { release.UpdatePopularity(); }
  void CloseRating() { release.CloseRating(); }
  void LoadReleaseTexts() { release.LoadReleaseTexts(); }
  bool ReleaseOpen() const { return release.ReleaseOpen(); }

  // Registers the release's operations around the studio's, which in turn bring in the look's.
  // CellChosen, WaitingForCell and ReleaseOpen are left out and are for direct calls only.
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
  // The registration functions are static because they deal in member pointers, so names can be
  // bound to members before any component exists.
  static void RegisterFields(cw::FieldRegistrar<Creation>& r);
  static void RegisterStudioOps(cw::OpRegistrar<Creation>& r);
  static void RegisterLookOps(cw::OpRegistrar<Creation>& r);
  Creation();
  // Has to run before Start, which reads through the store that this sets.
  void Awake() override;
  void Start() override;

 private:
  // What the look asks of the laptop (design/Creation.cpp).
  const std::vector<int>& LaptopDesignValues() const override;
  // Private here but still callable by the look through its host interface, since access is
  // checked against the type used for the call. Other code steps the laptop through the public
  // operations.
  void SetLaptopLevel(int id, int level) override;
  // What the design asks of the studio (design/Creation.cpp).
  void CloseWizard(int wizard) override;
  // Called back by the design part, and kept private so that other code does not trigger the
  // offices' update through the studio.
  void ProjectOpened() override;
};
