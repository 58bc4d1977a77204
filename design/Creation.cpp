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
  r.Add("LaptopScreenTechnologyButtons", &Creation::laptop, &Laptop::LaptopScreenTechnologyButtons);
  r.Add("LaptopScreenResolutionButtons", &Creation::laptop, &Laptop::LaptopScreenResolutionButtons);
  r.Add("LaptopScreenRefreshrateButtons", &Creation::laptop, &Laptop::LaptopScreenRefreshrateButtons);
  r.Add("LaptopSpecialFunctionButons", &Creation::laptop, &Laptop::LaptopSpecialFunctionButons);
  r.Add("LaptopRAMImages", &Creation::laptop, &Laptop::LaptopRAMImages);
  r.Add("LaptopTouchScreenToggle", &Creation::laptop, &Laptop::LaptopTouchScreenToggle);
  r.Add("IncompatabilityPing", &Creation::laptop, &Laptop::IncompatabilityPing);
  r.Add("EmptySlotError", &Creation::EmptySlotError);
  r.Add("IncompatabilitiesText", &Creation::laptop, &Laptop::IncompatabilitiesText);
  r.Add("LaptopNeededPointsText", &Creation::laptop, &Laptop::LaptopNeededPointsText);
  r.Add("EmptySlotsText", &Creation::laptop, &Laptop::EmptySlotsText);
  r.Add("LaptopNameInput", &Creation::laptop, &Laptop::LaptopNameInput);
  r.Add("ComponentProgressBars1", &Creation::laptop, &Laptop::ComponentProgressBars1);
  r.Add("ComponentProgressBars2", &Creation::laptop, &Laptop::ComponentProgressBars2);
  r.Add("LaptopComponentsUpButtons", &Creation::laptop, &Laptop::LaptopComponentsUpButtons);
  r.Add("LaptopComponentsDownButtons", &Creation::laptop, &Laptop::LaptopComponentsDownButtons);
  r.Add("LaptopOSCompanyButtons", &Creation::laptop, &Laptop::LaptopOSCompanyButtons);
  r.Add("LaptopDiskImages", &Creation::laptop, &Laptop::LaptopDiskImages);
  r.Add("LaptopComponentSectionButtons", &Creation::laptop, &Laptop::LaptopComponentSectionButtons);
  r.Add("LaptopComponentSections", &Creation::laptop, &Laptop::LaptopComponentSections);
  r.Add("PreviewModeButtons", &Creation::laptop, &Laptop::PreviewModeButtons);
  r.Add("CameraHandle", &Creation::laptop, &Laptop::CameraHandle);
  r.Add("ChooseCellPanel", &Creation::release, &Release::ChooseCellPanel);
  r.Add("CopiesProducingPanel", &Creation::release, &Release::CopiesProducingPanel);
  r.Add("CopiesSlider", &Creation::release, &Release::CopiesSlider);
  r.Add("CopiesTitleText", &Creation::release, &Release::CopiesTitleText);
  r.Add("BudjetPercentText", &Creation::release, &Release::BudjetPercentText);
  r.Add("NeededToProduceText", &Creation::release, &Release::NeededToProduceText);
  r.Add("CopiesAmountText", &Creation::release, &Release::CopiesAmountText);
  r.Add("FactoryText", &Creation::release, &Release::FactoryText);
  r.Add("ChooseCellNote", &Creation::release, &Release::ChooseCellNote);
  r.Add("MarketingNotifyPanel", &Creation::release, &Release::MarketingNotifyPanel);
  r.Add("RatingPanel", &Creation::release, &Release::RatingPanel);
  r.Add("RatingTitle", &Creation::release, &Release::RatingTitle);
  r.Add("RatingBGs", &Creation::release, &Release::RatingBGs);
  r.Add("RatingProgressBarBGs", &Creation::release, &Release::RatingProgressBarBGs);
  r.Add("RatingProgressBars", &Creation::release, &Release::RatingProgressBars);
  r.Add("ReviewTexts", &Creation::release, &Release::ReviewTexts);
  r.Add("RatingTexts", &Creation::release, &Release::RatingTexts);
  r.Add("RatingCaptions", &Creation::release, &Release::RatingCaptions);
  r.Add("LowPanel", &Creation::release, &Release::LowPanel);
  r.Add("TotalRatingProgressBar", &Creation::release, &Release::TotalRatingProgressBar);
  r.Add("CloseImage", &Creation::release, &Release::CloseImage);
  r.Add("TotalRatingText", &Creation::release, &Release::TotalRatingText);
  r.Add("CloseText", &Creation::release, &Release::CloseText);
  r.Find("financeControlller", &Creation::release, &Release::financeControlller);
  r.Find("dailyQuests", &Creation::release, &Release::dailyQuests);
  r.Find("transitions", &Creation::release, &Release::transitions);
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
