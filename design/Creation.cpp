/*
 * Connects the studio component to the scene and to its parts: it registers fields and operations
 * by name, starts the parts up and answers the calls they make back through their host interfaces.
 * Construction fills in the built-in rival names, Awake obtains the store and subscribes the
 * popularity update to the day routine, and Start then reads names and texts. Start uses the store
 * without testing it, so Awake has to come first. The hooks for the laptop change or read the
 * laptop part directly, while those for the studio go to the window animations and the offices,
 * and do nothing when that link is empty.
 */
#include "design/Creation.h"

#include <algorithm>

#include "store/Keys.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "design/DragScript.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "design/MainSceneUIAnimations.h"
#include "store/LanguageController.h"

// Three kinds of registration are used: Find for the links to other components, AddPart for the
// owned parts and Add for the component's own sounds. The store has no entry here because Awake
// fills it in. The quoted names are lookup strings, so renaming a member does not rename its
// field.
void Creation::RegisterFields(cw::FieldRegistrar<Creation>& r) {
  r.Find("timeController", &Creation::timeController);
  r.Find("officesController", &Creation::officesController);
  r.Find("mainSceneUIAnimations", &Creation::mainSceneUIAnimations);
  r.AddPart(&Creation::look);
  r.AddPart(&Creation::design);
  r.Add("ClickSound", &Creation::ClickSound);
  r.Add("ErrorSound", &Creation::ErrorSound);
  r.AddPart(&Creation::laptop);
  r.AddPart(&Creation::release);
}

// The link to the day routine is optional: without it the component still wakes, but popularity
// moves only when UpdatePopularity is called by other means, such as its registered operation. The
// callback captures a plain this pointer, so it must not run after this component is destroyed.
void Creation::Awake() {
  // A store assigned before Awake is kept, and the global instance is only the fallback.
  if (!store) store = StateStore::instance;
  if (timeController) timeController->OnDay(sim::DayPart::Popularity, *this, [this] { UpdatePopularity(); });
}

// --- what the look asks of the laptop ------------------------------------------------------------------

const std::vector<int>& Creation::LaptopDesignValues() const { return laptop.LaptopValues; }

// Sets a laptop characteristic by placing it one below the target and leaving the last step to
// UpLaptopCreation, so the change takes the same path as a press of the step button. The target is
// capped at LaptopLevel(id): with a cap of 3, a request for 5 stores 2 before the step, and a
// request for 2 stores 1. The step runs even when the value was already at the target. The id is
// not range-checked and must be a valid index into LaptopValues.
void Creation::SetLaptopLevel(int id, int level) {
  laptop.LaptopValues[static_cast<size_t>(id)] = std::min(level, laptop.LaptopLevel(id)) - 1;
  UpLaptopCreation(id);
}

// Kept apart from the other studio operations but called from RegisterStudioOps, so one call there
// registers both groups. Callers find an operation by the quoted string, so its exact spelling
// matters, including forms such as "OpenCpuColorSelecion" and "PalleteSliderChanged".
void Creation::RegisterLookOps(cw::OpRegistrar<Creation>& r) {
  r.Add("OpenLookPanel", &Creation::OpenLookPanel);
  r.Add("CloseLookPanel", &Creation::CloseLookPanel);
  r.Add("CloseColorSelection", &Creation::CloseColorSelection);
  r.Add("OpenCpuColorSelecion", &Creation::OpenCpuColorSelecion);
  r.Add("OpenGpuColorSelection", &Creation::OpenGpuColorSelection);
  r.Add("OpenMotherboardColorSelection", &Creation::OpenMotherboardColorSelection);
  r.Add("OpenRAMColorSelection", &Creation::OpenRAMColorSelection);
  r.Add("OpenPowerSupplyColorSelection", &Creation::OpenPowerSupplyColorSelection);
  r.Add("OpenDiskColorSelection", &Creation::OpenDiskColorSelection);
  r.Add("OpenLaptopColorSelection", &Creation::OpenLaptopColorSelection);
  r.Add("PalleteSliderChanged", &Creation::PalleteSliderChanged);
  r.Add("SelectColor", &Creation::SelectColor);
  r.Add("OpenAlfaPallete", &Creation::OpenAlfaPallete);
  r.Add("OnAlphaPalleteChange", &Creation::OnAlphaPalleteChange);
  r.Add("SelectAlfaPalleteColor", &Creation::SelectAlfaPalleteColor);
  r.Add("UpFontSize", &Creation::UpFontSize);
  r.Add("DownFontSize", &Creation::DownFontSize);
  r.Add("UpdateFontSizeDesign", &Creation::UpdateFontSizeDesign);
  r.Add("UpLogoSize", &Creation::UpLogoSize);
  r.Add("DownLogoSize", &Creation::DownLogoSize);
  r.Add("UpdateLogoSize", &Creation::UpdateLogoSize);
  r.Add("UpdateCpuColor", &Creation::UpdateCpuColor);
  r.Add("UpdateGpuDesign", &Creation::UpdateGpuDesign);
  r.Add("UpdateMotherboardDesign", &Creation::UpdateMotherboardDesign);
  r.Add("UpdateRAMDesign", &Creation::UpdateRAMDesign);
  r.Add("UpdatePowerSupplyDesign", &Creation::UpdatePowerSupplyDesign);
  r.Add("UpdateDiskDesign", &Creation::UpdateDiskDesign);
  r.Add("OnGpuRgbCheck", &Creation::OnGpuRgbCheck);
}

// --- what the design asks of the studio ---------------------------------------------------------------

void Creation::CloseWizard(int wizard) {
  // The design part knows only its host interface, and this hook turns its request into a call on
  // the window animations. With no animations linked, the request is dropped.
  if (mainSceneUIAnimations) mainSceneUIAnimations->CloseCreation(wizard);
}

// Runs the offices' daily update directly instead of leaving it to the day routine, so the offices
// are brought up to date at the moment a project opens.
void Creation::ProjectOpened() {
  if (officesController) officesController->DailyUpdate();
}

// Copies one default name into each of the 20 slots, so DefaultCompanyNames needs at least as many
// entries as CompanyNames. These names last until Start overwrites every slot.
Creation::Creation() {
  for (size_t i = 0; i < CompanyNames.size(); ++i) CompanyNames[i] = std::string(creation::DefaultCompanyNames[i]);
}

// Reads each rival name under its own indexed key, "CompanyName" with the slot number. The store
// must already be set, as it is dereferenced here without a check.
void Creation::Start() {
  for (size_t i = 0; i < CompanyNames.size(); ++i) CompanyNames[i] = store->GetString(keys::Indexed("CompanyName", static_cast<int>(i)), "");
  release.LoadCopiesStrings();
  laptop.Start();
  // The captions are translated once, with ": " appended so that a value can follow directly.
  // strings and stringKeys are parallel, so entry i of one belongs to entry i of the other.
  // Nothing in this method refreshes them after a later language change.
  for (size_t i = 0; i < design.strings.size(); ++i) design.strings[i] = LanguageController::GetCapString(design.stringKeys[i]) + ": ";
  // Gives the disk design exactly six values, all zero, whatever it held before, so indexes 0 to 5
  // are valid from here on.
  design.DiskValues.assign(6, 0);
}

// Binds each operation name to the forwarding method of the component, not to the part's method,
// so callers by name do not depend on which part does the work. A new operation needs both a
// forwarder in the header and an entry here.
void Creation::RegisterStudioOps(cw::OpRegistrar<Creation>& r) {
  r.Add("ResetProcessorCreation", &Creation::ResetProcessorCreation);
  r.Add("ResetGpuCreation", &Creation::ResetGpuCreation);
  r.Add("ResetMotherboardCreation", &Creation::ResetMotherboardCreation);
  r.Add("ResetRAMCreation", &Creation::ResetRAMCreation);
  r.Add("ResetPowerSupplyCreation", &Creation::ResetPowerSupplyCreation);
  r.Add("OpenDiskCreation", &Creation::OpenDiskCreation);
  r.Add("ResetDiskCreation", &Creation::ResetDiskCreation);
  r.Add("UpProcessorCreation", &Creation::UpProcessorCreation);
  r.Add("DownProcessorCreation", &Creation::DownProcessorCreation);
  r.Add("UpGpuCreation", &Creation::UpGpuCreation);
  r.Add("DownGpuCreation", &Creation::DownGpuCreation);
  r.Add("UpMotherboardCreation", &Creation::UpMotherboardCreation);
  r.Add("DownMotherboardCreation", &Creation::DownMotherboardCreation);
  r.Add("UpRAMCreation", &Creation::UpRAMCreation);
  r.Add("DownRAMCreation", &Creation::DownRAMCreation);
  r.Add("UpPowerSupplyCreation", &Creation::UpPowerSupplyCreation);
  r.Add("DownPowerSupplyCreation", &Creation::DownPowerSupplyCreation);
  r.Add("UpDiskCreation", &Creation::UpDiskCreation);
  r.Add("DownDiskCreation", &Creation::DownDiskCreation);
  r.Add("OnDetachableCabelsChanged", &Creation::OnDetachableCabelsChanged);
  r.Add("ConfirmCpuName", &Creation::ConfirmCpuName);
  r.Add("ConfirmGpuName", &Creation::ConfirmGpuName);
  r.Add("ConfirmMotherboardName", &Creation::ConfirmMotherboardName);
  r.Add("ConfirmRAMName", &Creation::ConfirmRAMName);
  r.Add("ConfirmPowerSupplyName", &Creation::ConfirmPowerSupplyName);
  r.Add("ConfirmDiskName", &Creation::ConfirmDiskName);
  r.Add("SaveDesignTemplate", &Creation::SaveDesignTemplate);
  // The look's operations join here, which is why RegisterOps has no separate call for them.
  // Calling RegisterLookOps from there as well would register the same names twice.
  RegisterLookOps(r);
  r.Add("UpdateCpuParametrs", &Creation::UpdateCpuParametrs);
  r.Add("UpdateGpuParametrs", &Creation::UpdateGpuParametrs);
  r.Add("UpdateMotherboardParametrs", &Creation::UpdateMotherboardParametrs);
  r.Add("UpdateRAMParametrs", &Creation::UpdateRAMParametrs);
  r.Add("UpdatePowerSupplyParametrs", &Creation::UpdatePowerSupplyParametrs);
  r.Add("UpdateDiskParametrs", &Creation::UpdateDiskParametrs);
  r.Add("OnCpuPriceChanged", &Creation::OnCpuPriceChanged);
  r.Add("OnGpuPriceChanged", &Creation::OnGpuPriceChanged);
  r.Add("OnMotherboardPriceChanged", &Creation::OnMotherboardPriceChanged);
  r.Add("OnRAMPriceChanged", &Creation::OnRAMPriceChanged);
  r.Add("OnPowerSupplyPriceChanged", &Creation::OnPowerSupplyPriceChanged);
  r.Add("OnDiskPriceChanged", &Creation::OnDiskPriceChanged);
  r.Add("OnLaptopPriceChanged", &Creation::OnLaptopPriceChanged);
  r.Add("FinishProcessorCreation", &Creation::FinishProcessorCreation);
  r.Add("FinishGpuCreation", &Creation::FinishGpuCreation);
  r.Add("FinishMotherboardCreation", &Creation::FinishMotherboardCreation);
  r.Add("FinishRAMCreation", &Creation::FinishRAMCreation);
  r.Add("FinishPowerSupplyCreation", &Creation::FinishPowerSupplyCreation);
  r.Add("FinishDiskCreation", &Creation::FinishDiskCreation);
  r.Add("ResetLaptopCreation", &Creation::ResetLaptopCreation);
  r.Add("UpLaptopCreation", &Creation::UpLaptopCreation);
  r.Add("DownLaptopCreation", &Creation::DownLaptopCreation);
  r.Add("UpdateLaptopCreation", &Creation::UpdateLaptopCreation);
  r.Add("MaxLaptopBattery", &Creation::MaxLaptopBattery);
  r.Add("SelectLaptopScreenTechnology", &Creation::SelectLaptopScreenTechnology);
  r.Add("SelectLaptopScreenResolution", &Creation::SelectLaptopScreenResolution);
  r.Add("SelectLaptopScreenRefreshRate", &Creation::SelectLaptopScreenRefreshRate);
  r.Add("OnTouchScreenValueChaned", &Creation::OnTouchScreenValueChaned);
  r.Add("LaptopSpecialFunction", &Creation::LaptopSpecialFunction);
  r.Add("SelectLaptopRAMAmount", &Creation::SelectLaptopRAMAmount);
  r.Add("UpdateLaptopParametrs", &Creation::UpdateLaptopParametrs);
  r.Add("CheckLaptopCompatability", &Creation::CheckLaptopCompatability);
  r.Add("UpdateLaptopDesign", &Creation::UpdateLaptopDesign);
  r.Add("SelectLaptopPreviewMode", &Creation::SelectLaptopPreviewMode);
  r.Add("OnLaptopDesignSectionChanged", &Creation::OnLaptopDesignSectionChanged);
  // This one is registered among the laptop's operations, yet its forwarder goes to the look part.
  r.Add("SelectDesignSection", &Creation::SelectDesignSection);
  r.Add("ConfirmLaptopName", &Creation::ConfirmLaptopName);
  r.Add("FinishLaptopCreation", &Creation::FinishLaptopCreation);
  r.Add("UpLaptopComponentCompany", &Creation::UpLaptopComponentCompany);
  r.Add("DownLaptopComponentCompany", &Creation::DownLaptopComponentCompany);
  r.Add("UpLaptopComponent", &Creation::UpLaptopComponent);
  r.Add("DownLaptopComponent", &Creation::DownLaptopComponent);
  r.Add("UpdateLaptopComponents", &Creation::UpdateLaptopComponents);
  r.Add("SelectLaptopDisk", &Creation::SelectLaptopDisk);
  r.Add("SelectLaptopComponentSection", &Creation::SelectLaptopComponentSection);
}
