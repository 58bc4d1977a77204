#include "design/Creation.h"

#include <algorithm>

#include "store/Keys.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "design/DragScript.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "design/MainSceneUIAnimations.h"

void Creation::RegisterFields(cw::FieldRegistrar<Creation>& r) {
  r.Find("timeController", &Creation::timeController);
  r.Find("officesController", &Creation::officesController);
  r.Find("mainSceneUIAnimations", &Creation::mainSceneUIAnimations);
  r.AddPart(&Creation::look);
  r.Add("CpuSettingsValuesTexts", &Creation::CpuSettingsValuesTexts);
  r.Add("GpuValuesTexts", &Creation::GpuValuesTexts);
  r.Add("MotherboardTexts", &Creation::MotherboardTexts);
  r.Add("RAMTexts", &Creation::RAMTexts);
  r.Add("PowerSupplyTexts", &Creation::PowerSupplyTexts);
  r.Add("DiskTexts", &Creation::DiskTexts);
  r.Add("CpuSettingsUpButtons", &Creation::CpuSettingsUpButtons);
  r.Add("GpuUpButtons", &Creation::GpuUpButtons);
  r.Add("MotherboardUpButtons", &Creation::MotherboardUpButtons);
  r.Add("RAMUpButtons", &Creation::RAMUpButtons);
  r.Add("PowerSupplyUpButtons", &Creation::PowerSupplyUpButtons);
  r.Add("DiskUpButtons", &Creation::DiskUpButtons);
  r.Add("CpuParametrs", &Creation::CpuParametrs);
  r.Add("GpuParametrs", &Creation::GpuParametrs);
  r.Add("RAMParametrs", &Creation::RAMParametrs);
  r.Add("NeededPointsTexts", &Creation::NeededPointsTexts);
  r.Add("DiskTitleTexts", &Creation::DiskTitleTexts);
  r.Add("Previews", &Creation::Previews);
  r.Add("WaitForDevEnding", &Creation::WaitForDevEnding);
  r.Add("FormFactorMemoryError", &Creation::FormFactorMemoryError);
  r.Add("FormFactorGpuError", &Creation::FormFactorGpuError);
  r.Add("GpuCoolingError", &Creation::GpuCoolingError);
  r.Add("ZeroCostError", &Creation::ZeroCostError);
  r.Add("OfficeClosedError", &Creation::OfficeClosedError);
  r.Add("CpuFrequencyErrors", &Creation::CpuFrequencyErrors);
  r.Add("DetachableCabelsToggle", &Creation::DetachableCabelsToggle);
  r.Add("ClickSound", &Creation::ClickSound);
  r.Add("ErrorSound", &Creation::ErrorSound);
  r.Add("NameInputs", &Creation::NameInputs);
  r.Add("EmptySlotError", &Creation::EmptySlotError);
  r.AddPart(&Creation::laptop);
  r.AddPart(&Creation::release);
}

void Creation::Awake() {
  if (!store) store = StateStore::instance;
  if (timeController) timeController->OnDay(sim::DayPart::Popularity, *this, [this] { UpdatePopularity(); });
}

// --- what the look asks of the laptop ------------------------------------------------------------------

const std::vector<int>& Creation::LaptopDesignValues() const { return laptop.LaptopValues; }

void Creation::SetLaptopLevel(int id, int level) {
  laptop.LaptopValues[static_cast<size_t>(id)] = std::min(level, laptop.LaptopLevel(id)) - 1;
  UpLaptopCreation(id);
}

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
