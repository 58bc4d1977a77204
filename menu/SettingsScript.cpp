/*
 * Runs the settings window: each choice is written to the StateStore at once, and handlers that
 * change something visible also refresh it. Start loads the saved values and then passes them
 * through the click handlers, so showing a setting and storing it share one path. SelectLanguage
 * is the centre: it rebuilds the localised lists, writes titles into the store and re-shows the
 * texts that depend on them. The logo is the exception, since browsing or picking one changes only
 * the preview and the members until SaveLogo stores the choice. Links are looked up by name and
 * opened through one method.
 */
#include "menu/SettingsScript.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentCalls.h"
#include "menu/Initialization.h"
#include "menu/Polls.h"
#include "platform/core/Log.h"
#include "platform/core/Quality.h"
#include "platform/core/Runtime.h"
#include "platform/services/ImageHeader.h"
#include "platform/services/ImagePicker.h"
#include "platform/core/Scene.h"
#include "store/FontUpdater.h"
#include "store/LanguageController.h"
#include "store/Links.h"

namespace {
// One characteristic title: tech becomes part of the store key, key is the language key whose text
// is stored there. Several tech names may share one key, as the memory_type rows of different
// tables do.
struct TitlePair {
  const char* tech;
  const char* key;
};
using TitleTable = std::vector<TitlePair>;

// Row order matters in these tables: SelectLanguage fills a title list in table order, then pairs
// list and table by index when it stores the titles.
const TitleTable kProcessorTitles = {
    {"CpuCores", "cores_number"}, {"BasicTactSpeed", "base_frequency"}, {"MaximumTactSpeed", "max_frequency"},
    {"CpuRamType", "memory_type"}, {"RamChannels", "memory_channels"}, {"CpuMaxRam", "max_memory_size"},
    {"MaxRamSpeed", "max_memory_clock"}, {"HeatReduction", "heat_reduction"},
    {"EnergyConsumptionReducing", "energy_reduction"}, {"ProcessorMarkingFont", "marking_font"},
    {"ProcessorBoxDesign", "box_design"}, {"ProcessorNameFont", "box_text_font"}};
const TitleTable kGpuTitles = {
    {"GpuBandwidth", "bandwidth"}, {"GpuClock", "clock"}, {"GpuMemorySize", "memory_size"},
    {"GpuResolution", "max_resolution"}, {"GpuRTX", "rtx"}, {"GpuMemoryBus", "memory_bus"},
    {"GpuMemoryType", "memory_type"}, {"GpuHeatReduction", "heat_reduction"},
    {"GpuEnergyConsumptionReduction", "energy_reduction"}, {"GpuFansNumber", "fans_number"},
    {"GpuCooling", "cooling"}, {"GpuDesign", "design"}, {"GpuBacklight", "backlight"}, {"GpuFont", "text_font"},
    {"GpuBoxDesign", "box_design"}, {"GpuBoxFont", "box_text_font"}};
const TitleTable kMotherboardTitles = {
    {"MotherboardFormFactor", "form_factor"}, {"MotherboardMemorySlots", "memory_slots"},
    {"MotherboardMemoryType", "memory_type"}, {"MotherboardMemoryChannels", "memory_channels"},
    {"MotherboardMemoryClock", "max_memory_clock"}, {"MotherboardMaxMemory", "max_memory_size"},
    {"MotherboardSATAPorts", "sata_ports"}, {"MotherboardSATASpeed", "sata_speed"},
    {"MotherboardVideoSlots", "video_card_slots"}, {"MotherboardBoxDesign", "box_design"},
    {"MotherboardBoxFont", "box_text_font"}};
const TitleTable kRAMTitles = {
    {"RAMMemoryType", "memory_type"}, {"RAMMemorySize", "memory_size"}, {"RAMClock", "memory_clock"},
    {"RAMHeatReduction", "heat_reduction"}, {"RAMEnergyConsumptionReduction", "energy_reduction"},
    {"RAMDesign", "design"}, {"RAMFont", "text_font"}, {"RAMBoxDesign", "box_design"}, {"RAMBoxFont", "box_text_font"}};
const TitleTable kPowerSupplyTitles = {
    {"PowerSupplyPower", "power"}, {"PowerSupplySATACabels", "sata_cabels"},
    {"PowerSupplyPCIECabels", "pci-e_cabels"}, {"PowerSupplyMolexCabels", "molex_cabels"},
    {"PowerSupplyFloppyCabels", "floppy_cabels"}, {"PowerSupplyDetachableCabels", "detachable_cabels"},
    {"PowerSupplyBoxDesign", "box_design"}, {"PowerSupplyBoxFont", "box_text_font"}};
const TitleTable kDiskTitles = {
    {"DiskType", "disk_type"}, {"HDDMemorySize", "hdd_size"}, {"HDDSpeed", "hdd_speed"}, {"HDDCache", "hdd_cache"},
    {"SSDMemorySize", "ssd_size"}, {"SSDWritingSpeed", "ssd_writing"}, {"SSDReadingSpeed", "ssd_reading"},
    {"DiskBoxDesign", "box_design"}, {"DiskBoxFont", "text_font"}};
const TitleTable kLaptopTitles = {
    {"LaptopSize", "laptop_size"}, {"LaptopAngles", "laptop_angles"}, {"LaptopSideAngles", "side_angles"},
    {"LaptopScreenSize", "screen_size"}, {"LaptopThickness", "thickness"}, {"LaptopDesign", "back_cover_design"},
    {"LaptopKeypadBacklight", "keypad_backlight"}, {"LaptopCamera", "camera"},
    {"LaptopCameraResolution", "camera_resolution"}, {"LaptopLogoBacklight", "logo_backlight"},
    {"LaptopCompanyNameFont", "company_name_font"}, {"LaptopCompanyNameBacklight", "company_name_backlight"},
    {"LaptopNameFont", "laptop_name_font"}, {"LaptopNameBacklight", "laptop_name_backlight"},
    {"LaptopRAMAmount", "ram_modules"}, {"LaptopDiskAmount", "disks_number"},
    {"LaptopScreenTechnology", "screen_technology"}, {"LaptopScreenResolution", "screen_resolution"},
    {"LaptopScreenRefreshRate", "screen_refresh_rate"}, {"LaptopTouchScreen", "touchscreen"},
    {"LaptopWaterResistance", "water_resistance"}, {"LaptopTouchID", "touch_id"}, {"LaptopFaceID", "face_id"},
    {"LaptopUSB-A", "usb-a"}, {"LaptopUSB-C", "usb-c"}, {"LaptopHDMI", "hdmi"}, {"LaptopMiniJack", "mini_jack"},
    {"LaptopBattery", "battery_capacity"}, {"LaptopPower", "laptop_power_supply"}, {"LaptopCooling", "cooling"},
    {"LaptopBoxDesign", "box_design"}, {"LaptopBoxFont", "box_text_font"}};

// The result keeps the order and length of keys, so an index into the key list also fits the text
// list.
std::vector<std::string> CapTexts(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (auto& k : keys) out.push_back(LanguageController::GetCapString(k));
  return out;
}

// Brings any stored value into 0 .. n-1 (an edited save may hold anything).
int Wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

// Runs parallel to autosaveIntervals: the saved "Autosave" value is an index into both, so an
// entry added, removed or moved in one must change in the other.
const std::vector<std::string> SettingsScript::AutosaveKeys = {"every_day",     "every_3_days",  "every_5_days",
                                                               "every_10_days", "every_30_days", "never"};
// The 0 at index 5 belongs to "never"; the other values are the day counts named in AutosaveKeys.
const std::vector<int> SettingsScript::autosaveIntervals = {1, 3, 5, 10, 30, 0};
// AnimSpeed is the index here, so its default of 1 shows "normal". The length must agree with the
// 3 that OnAnimClickSpeed wraps by.
const std::vector<std::string> SettingsScript::AnimationsSpeedConditionKeys = {"no", "normal", "fast"};
// These names also occur as tech names in kLaptopTitles. Here they receive level names under
// "Value" keys, there a title under a "Title" key, so the two do not collide.
const std::vector<std::string> SettingsScript::LaptopBacklightKeys = {"LaptopLogoBacklight", "LaptopNameBacklight",
                                                                   "LaptopCompanyNameBacklight", "LaptopKeypadBacklight"};

void SettingsScript::RegisterFields(cw::FieldRegistrar<SettingsScript>& r) {
  r.Add("LogoPreview", &SettingsScript::LogoPreview);
  r.Add("QualityButtons", &SettingsScript::QualityButtons, 3);
  r.Add("LanguageImage", &SettingsScript::LanguageImage);
  r.Add("AutosaveText", &SettingsScript::AutosaveText);
  r.Add("AnimSpeedText", &SettingsScript::AnimSpeedText);
  r.Add("VersionText", &SettingsScript::VersionText);
  r.Add("NewVersionText", &SettingsScript::NewVersionText);
  r.Add("AutosaveIconToggle", &SettingsScript::AutosaveIconToggle);
  r.Add("AutoResumingToggle", &SettingsScript::AutoResumingToggle);
  r.Add("OfficeAnimToggle", &SettingsScript::OfficeAnimToggle);
  r.Add("SnowToggle", &SettingsScript::SnowToggle);
  r.Add("SnowObject", &SettingsScript::SnowObject);
  r.Add("FirstLanguagePanel", &SettingsScript::FirstLanguagePanel);
  r.Add("TrainingPanel", &SettingsScript::TrainingPanel);
  r.Add("Version3_0Panel", &SettingsScript::Version3_0Panel);
  r.Add("NewVersionAvailable", &SettingsScript::NewVersionAvailable);
  r.Add("ClickSound", &SettingsScript::ClickSound);
}

void SettingsScript::RegisterOps(cw::OpRegistrar<SettingsScript>& r) {
  r.Add("OnQualityButtonClick", &SettingsScript::OnQualityButtonClick);
  r.Add("SelectLanguage", &SettingsScript::SelectLanguage);
  r.Add("OnAutosaveClick", &SettingsScript::OnAutosaveClick);
  r.Add("OnAnimClickSpeed", &SettingsScript::OnAnimClickSpeed);
  r.Add("OnAutoResumingClick", &SettingsScript::OnAutoResumingClick);
  r.Add("OnOfficeAnimClick", &SettingsScript::OnOfficeAnimClick);
  r.Add("AutosaveIconClick", &SettingsScript::AutosaveIconClick);
  r.Add("OnSnowClick", &SettingsScript::OnSnowClick);
  r.Add("ChangeLogo", &SettingsScript::ChangeLogo);
  r.Add("GetImageFromGallery", &SettingsScript::GetImageFromGallery);
  r.Add("SaveLogo", &SettingsScript::SaveLogo);
  r.Add("OpenAppPage", &SettingsScript::OpenAppPage);
  r.Add("OpenYouTube", &SettingsScript::OpenYouTube);
  r.Add("OpenDiscord", &SettingsScript::OpenDiscord);
  r.Add("OpenTelegram", &SettingsScript::OpenTelegram);
  r.Add("OpenPrivacyPolicy", &SettingsScript::OpenPrivacyPolicy);
  r.Add("OpenLink", &SettingsScript::OpenLink);
  r.Add("ClosePanel", &SettingsScript::ClosePanel);
}

// The order of the steps counts. Both indices must be loaded before SelectLanguage, which shows
// and stores them again and would otherwise overwrite the saved choices with the member defaults.
// The check for a missing language must also come before it, because SelectLanguage writes that
// key.
void SettingsScript::Start() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  // 1. the highlight of the current quality level
  const int q = cw::GetQualityLevel();
  // The position in QualityButtons is the quality level itself, so one highlight at most stays on,
  // and none if the level lies beyond the list.
  for (size_t i = 0; i < QualityButtons.size(); ++i)
    if (QualityButtons[i]) QualityButtons[i]->SetActive(static_cast<int>(i) == q);
  // 2.
  autosave = store->GetInt("Autosave", 0);
  AnimSpeed = store->Get(keys::AnimSpeed, 1);
  // 3. what the menu shows first
  if (store->Get(keys::Language, -1) == -1) {
    // A stored language of -1 means none has been chosen yet. This branch leaves v3.0_shown
    // untouched, so a later start can still show the version panel.
    if (FirstLanguagePanel) FirstLanguagePanel->SetActive(true);
    if (TrainingPanel) TrainingPanel->SetActive(true);
  } else if (!store->GetBool("v3.0_shown", false)) {
    // Set before the panel opens, so the panel appears once even if the player leaves without
    // closing it.
    store->SetBool("v3.0_shown", true);
    if (Version3_0Panel) Version3_0Panel->SetActive(true);
  } else if (Polls::instance) {
    // Reached only when a language is stored and the version panel was marked as shown on an
    // earlier start, so a poll does not open together with either panel.
    Polls::instance->ShowPoll();
  }
  // 4. re-apply the stored language (stores it on the first run)
  SelectLanguage(store->language);
  // 5. toggles
  if (AutosaveIconToggle) AutosaveIconToggle->SetIsOn(store->Get(keys::AutosaveIcon, 0) == 1, false);
  if (AutoResumingToggle) AutoResumingToggle->SetIsOn(store->Get(keys::AutoResuming, 1) == 1, false);
  if (OfficeAnimToggle) OfficeAnimToggle->SetIsOn(store->Get(keys::OfficeAnim, 1) == 1, false);
  if (SnowToggle) SnowToggle->SetIsOn(store->Get(keys::Snow, true), false);
  // Called after the toggle has its stored state, because the handler reads the toggle and
  // switches SnowObject to match.
  OnSnowClick();
  // 6. show and re-store the autosave period
  autosave = store->GetInt("Autosave", 0) - 1;
  // The handler steps forward by one, so the index was lowered by one first. A stored 2 becomes 1,
  // returns to 2, shows "every_5_days" and stores the interval 5; a stored 0 passes through -1 and
  // returns to 0.
  OnAutosaveClick();
  // 7., 8.
  ChangeLogo(0);
  if (VersionText) VersionText->text = "v" + runtime().services().app.version;
  FetchDataAsync();
}

void SettingsScript::OnQualityButtonClick(int id) {
  cw::SetQualityLevel(id);
  // The level is read back instead of trusting id, so the highlight shows the level really in
  // force.
  const int q = cw::GetQualityLevel();
  for (size_t i = 0; i < QualityButtons.size(); ++i)
    if (QualityButtons[i]) QualityButtons[i]->SetActive(static_cast<int>(i) == q);
}

// Also called by Start with the current language, so running it again with the same id must do no
// harm: lists are rebuilt, store keys overwritten, and the speed and period end where they began.
// Texts are fetched only after UpdateLanguage, and the lists must be full before the speed and
// period are shown again.
void SettingsScript::SelectLanguage(int id) {
  // 1.
  if (LanguageImage && id >= 0 && static_cast<size_t>(id) < CountrySprites.size() && !CountrySprites[id].empty())
    LanguageImage->sprite = CountrySprites[id];
  // The saved key and the live field are set together, before any text is fetched. A language
  // without a flag sprite leaves the previous flag in place.
  store->Set(keys::Language, id);
  store->language = id;
  // 2.
  LanguageController::UpdateLanguage();
  // 3.
  AutosaveStrings = CapTexts(AutosaveKeys);
  // Ties each title list to its table for both loops below. The first gives a list exactly one
  // entry per table row, which is what makes the index into the list valid in the second.
  const std::pair<std::vector<std::string>*, const TitleTable*> kinds[] = {
      {&ProcessorTitles, &kProcessorTitles}, {&GpuTitles, &kGpuTitles},       {&MotherboardTitles, &kMotherboardTitles},
      {&RAMTitles, &kRAMTitles},             {&PowerSupplyTitles, &kPowerSupplyTitles},
      {&DiskTitles, &kDiskTitles},           {&LaptopTitles, &kLaptopTitles}};
  for (auto& [list, table] : kinds) {
    // Without this, each further language choice would append to the old titles, and the indices
    // would keep pointing at the earlier language.
    list->clear();
    for (auto& p : *table) list->push_back(LanguageController::GetCapString(p.key));
  }
  AnimationsSpeedConditions = CapTexts(AnimationsSpeedConditionKeys);
  // 4. backlight level names
  const char* levels[3] = {"no", "unicolor", "multicolor"};
  // Four keys with three levels each give twelve stored strings; the level number v is part of the
  // key.
  for (auto& b : LaptopBacklightKeys)
    for (int v = 0; v < 3; ++v)
      store->SetString(keys::Tech(b, "Value", v), LanguageController::GetCapString(levels[v]));
  // 5. characteristic titles, kind by kind
  for (auto& [list, table] : kinds)
    for (size_t i = 0; i < table->size(); ++i) store->SetString(keys::Tech((*table)[i].tech, "Title"), (*list)[i]);
  // 6. the timeline's display lines (it refreshes the start-up labels itself first)
  auto* init = gameObject()->GetComponent<Initialization>();
  if (init) init->UpdateNews();
  // 7. re-show speed and period in the new language
  AnimSpeed -= 1;
  // Lowering the index first cancels the handler's step: speed 0 becomes -1 and Wrap(0, 3) gives 0
  // again, now with the new language's text.
  OnAnimClickSpeed();
  autosave -= 1;
  OnAutosaveClick();
  // 8.
  cw::CallOnObject(gameObject(), "Achievements", "UpdateLanguage");
  cw::CallOnObject(gameObject(), "HistoryController", "UpdateLanguage");
  if (init) init->UpdateLanguage();
  // the save cards' titles and the faces of every text follow at once, not at the next visit
  store->UpdateSaveSlots();
  for (auto* fonts : scene().FindObjectsOfType<FontUpdater>(true)) fonts->Apply();
  // 9.
  if (ClickSound) ClickSound->Play();
}

void SettingsScript::OnAutosaveClick() {
  // Goes round the list: from 5 the next value is Wrap(6, 6) = 0. Wrapping also brings an
  // out-of-range stored index back into the list before it is used below.
  autosave = Wrap(autosave + 1, static_cast<int>(autosaveIntervals.size()));
  if (AutosaveText && static_cast<size_t>(autosave) < AutosaveStrings.size()) AutosaveText->text = AutosaveStrings[autosave];
  store->SetInt("Autosave", autosave);
  // The index and the period in days are stored separately and must be written together: index 3
  // goes with 10 days, index 5 with 0.
  store->Set(keys::AutosaveInterval, autosaveIntervals[autosave]);
}

void SettingsScript::OnAnimClickSpeed() {
  // Cycles no, normal, fast and back to no. The new value is stored even when there is no text to
  // show it.
  AnimSpeed = Wrap(AnimSpeed + 1, 3);
  if (AnimSpeedText && static_cast<size_t>(AnimSpeed) < AnimationsSpeedConditions.size())
    AnimSpeedText->text = AnimationsSpeedConditions[AnimSpeed];
  store->Set(keys::AnimSpeed, AnimSpeed);
}

// Like the two handlers after it, this copies the toggle's present state as 1 or 0 rather than
// flipping the stored value, and writes nothing when the toggle is absent.
void SettingsScript::OnAutoResumingClick() {
  if (AutoResumingToggle) store->Set(keys::AutoResuming, AutoResumingToggle->isOn ? 1 : 0);
}
void SettingsScript::OnOfficeAnimClick() {
  if (OfficeAnimToggle) store->Set(keys::OfficeAnim, OfficeAnimToggle->isOn ? 1 : 0);
}
void SettingsScript::AutosaveIconClick() {
  if (AutosaveIconToggle) store->Set(keys::AutosaveIcon, AutosaveIconToggle->isOn ? 1 : 0);
}
void SettingsScript::OnSnowClick() {
  // Without a toggle the stored value decides, so SnowObject is still set correctly at the start.
  const bool on = SnowToggle ? SnowToggle->isOn : store->Get(keys::Snow, true);
  store->Set(keys::Snow, on);
  if (SnowObject) SnowObject->SetActive(on);
}

// Relies on ChangeLogo having brought LogoId into range; there is no check of its own beyond an
// empty list.
void SettingsScript::ShowLogo() {
  if (LogoPreview && !Logos.empty()) LogoPreview->sprite = Logos[LogoId];
}

// Here id is a step, not a logo number. With 5 logos, 4 + 1 gives 5 and goes to 0, while 0 - 1
// goes to 4. Start passes 0 just to show the current logo. Any call drops a picked picture in
// favour of the built-in one.
void SettingsScript::ChangeLogo(int id) {
  const int n = static_cast<int>(Logos.size());
  LogoId += id;
  if (n == 0) LogoId = 0;
  else if (LogoId < 0) LogoId = n - 1;
  else if (LogoId >= n) LogoId = 0;
  ShowLogo();
  fromGallery = false;
}

namespace {
// The picked picture is copied here at once; a confirmed new game copies it on to kLogoFile, so
// browsing pictures never changes the logo of the running game.
constexpr const char* kPickedFile = "/logo-picked.png";
// The leading slash lets the same constant serve as the name for the data service and as the tail
// appended to data.Root().
constexpr const char* kLogoFile = "/logo.png";
}  // namespace

// Further taps are ignored while a pick is running. picking_ is raised only once the chooser has
// begun, so a failed Begin leaves the button usable.
void SettingsScript::GetImageFromGallery() {
  if (picking_) return;
  if (!cw::Picker().Begin()) return;  // no chooser: as a cancelled pick
  picking_ = true;
  StartCoroutine(WaitForPicture());
}

cw::Routine SettingsScript::WaitForPicture() {
  // Suspends this routine, not the game, until the chooser reports an end.
  co_await cw::WaitUntil{[] { return cw::Picker().Done(); }};
  // Lowered before the result is looked at, so a cancelled or unusable pick also allows another
  // try.
  picking_ = false;
  auto chosen = cw::Picker().Result();
  if (!chosen) co_return;
  auto& data = *runtime().services().data;
  auto copy = cw::CopyImageBounded(*chosen, data, kPickedFile, 1024);
  if (!copy.ok) {
    cw::Log::Warning("The chosen picture cannot be used as a logo: " + copy.error);
    // Leaving here keeps path, fromGallery and the preview as they were before the pick.
    co_return;
  }
  path = data.Root() + kPickedFile;
  // Makes SaveLogo take the picture; LogoId keeps the last built-in choice to fall back on.
  fromGallery = true;
  if (LogoPreview) LogoPreview->sprite = cw::FileSpriteName(path);
}

// Stores either the picked picture or the built-in logo. If the picture cannot be read or written,
// control falls through to the built-in branch, so a valid choice is stored either way.
void SettingsScript::SaveLogo() {
  if (fromGallery) {
    auto& data = *runtime().services().data;
    auto bytes = data.Read(kPickedFile);
    // The keys are set only after the write succeeds, so LogoPath is not pointed at a copy that
    // failed.
    if (bytes && data.Write(kLogoFile, *bytes)) {
      store->Set(keys::LogoFromGallery, 1);
      store->Set(keys::LogoPath, data.Root() + kLogoFile);
      return;
    }
    cw::Log::Error("The chosen logo could not be kept; the built-in logo is used");
  }
  // LogoPath is not cleared here, so it has meaning only while LogoFromGallery is 1.
  store->Set(keys::LogoFromGallery, 0);
  store->Set(keys::LogoID, LogoId);
}

std::string SettingsScript::LinkAddress(const std::string& name) const { return links::Address(runtime().services(), name); }

// The same lookup as LinkAddress, for callers that have the services but no settings component.
std::string LinkFromSettings(const cw::Services& services, const std::string& name) { return links::Address(services, name); }

// The buttons below all pass through here, and it is registered as an operation too, so it also
// takes an address directly.
void SettingsScript::OpenLink(std::string url) { links::Open(runtime().services(), url); }

// The store page has its own lookup; the other links go by their name in the links file.
void SettingsScript::OpenAppPage() { OpenLink(links::StorePage(runtime().services())); }
void SettingsScript::OpenYouTube() { OpenLink(LinkAddress("video_channel")); }
void SettingsScript::OpenDiscord() { OpenLink(LinkAddress("chat_server")); }
void SettingsScript::OpenTelegram() { OpenLink(LinkAddress("messenger_channel")); }
void SettingsScript::OpenPrivacyPolicy() { OpenLink(LinkAddress("privacy_policy")); }

void SettingsScript::ClosePanel(cw::GameObject* panel) {
  if (panel) panel->SetActive(false);
  // The click sounds even when no panel was given.
  if (ClickSound) ClickSound->Play();
}
