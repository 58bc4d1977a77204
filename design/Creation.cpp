#include "design/Creation.h"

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
  r.Add("LaptopColorIcons", &Creation::LaptopColorIcons);
  r.AddSparse("Logos", &Creation::Logos);
  r.AddSparse("LogoImages", &Creation::LogoImages);
  r.AddSparse("Handles", &Creation::Handles);
  r.Add("LogoSizeTexts", &Creation::LogoSizeTexts);
  r.Add("LogoSizeUpButtons", &Creation::LogoSizeUpButtons);
  r.AddSparse("AlfaPalleteColorIcons", &Creation::AlfaPalleteColorIcons);
  r.Add("LaptopCompanyHandle", &Creation::LaptopCompanyHandle);
  r.Add("LaptopNameHandle", &Creation::LaptopNameHandle);
  r.Add("FontSizeTexts", &Creation::FontSizeTexts);
  r.Add("FontSizeUpButtons", &Creation::FontSizeUpButtons);
  r.Add("PalletePanel", &Creation::PalletePanel);
  r.Add("AlfaPallete", &Creation::AlfaPallete);
  r.Add("PalleteSliders", &Creation::PalleteSliders);
  r.Add("AlfaPalleteSliders", &Creation::AlfaPalleteSliders);
  r.Add("PalleteColorPreview", &Creation::PalleteColorPreview);
  r.Add("AlfaPalletePreview", &Creation::AlfaPalletePreview);
  r.Add("RgbCheckbox", &Creation::RgbCheckbox);
  r.AddSparse("DesignTemplateSavedImages", &Creation::DesignTemplateSavedImages);
  r.Add("LookPanels", &Creation::LookPanels);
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
  r.Add("ColorSound", &Creation::ColorSound);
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
  r.Add("DesignSectionToggles", &Creation::DesignSectionToggles);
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
  r.Add("LogoSizeDownButtons", &Creation::LogoSizeDownButtons);
  r.Add("FontSizeDownButtons", &Creation::FontSizeDownButtons);
  r.AddSparse("DesignTemplateToggles", &Creation::DesignTemplateToggles);
}

void Creation::Awake() {
  if (!store) store = StateStore::instance;
  if (timeController) timeController->OnDay(sim::DayPart::Popularity, *this, [this] { UpdatePopularity(); });
}
