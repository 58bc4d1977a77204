#pragma once
// The settings window of the start menu, the only place where settings change: graphics quality,
// language, autosave period, animation speed, four toggles, the company logo for a new game, the
// links and the version label. At its start it also decides what the menu shows first.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/services/RemoteConfig.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/Links.h"
#include "store/StateStore.h"

namespace cw {
struct Services;
}

class SettingsScript : public cw::Component {
  CW_COMPONENT(SettingsScript)
 public:
  cw::Handle<StateStore> store;

  int autosave = 0;
  int AnimSpeed = 1;

  // Company logo.
  int LogoId = 0;
  std::vector<std::string> Logos;  // sprite names of the built-in logos
  bool fromGallery = false;
  std::string path;  // the copy of the picked picture in the data folder
  cw::Handle<cw::ui::Image> LogoPreview;

  std::vector<cw::Handle<cw::GameObject>> QualityButtons;  // the highlight of each quality level
  cw::Handle<cw::ui::Image> LanguageImage;
  std::vector<std::string> CountrySprites;  // flag sprite by language index; "" where no language exists
  cw::Handle<cw::ui::Text> AutosaveText;
  cw::Handle<cw::ui::Text> AnimSpeedText;
  cw::Handle<cw::ui::Text> VersionText;
  cw::Handle<cw::ui::Text> NewVersionText;
  cw::Handle<cw::ui::Toggle> AutosaveIconToggle;
  cw::Handle<cw::ui::Toggle> AutoResumingToggle;
  cw::Handle<cw::ui::Toggle> OfficeAnimToggle;
  cw::Handle<cw::ui::Toggle> SnowToggle;
  cw::Handle<cw::GameObject> SnowObject;
  cw::Handle<cw::GameObject> FirstLanguagePanel;
  cw::Handle<cw::GameObject> TrainingPanel;
  cw::Handle<cw::GameObject> Version3_0Panel;
  cw::Handle<cw::GameObject> NewVersionAvailable;
  cw::Handle<cw::AudioSource> ClickSound;

  // Localised lists, rebuilt at each language selection.
  std::vector<std::string> AutosaveStrings;
  std::vector<std::string> AnimationsSpeedConditions;
  std::vector<std::string> ProcessorTitles, GpuTitles, MotherboardTitles, RAMTitles, PowerSupplyTitles, DiskTitles,
      LaptopTitles;

  static const std::vector<std::string> AutosaveKeys;
  static const std::vector<int> autosaveIntervals;
  static const std::vector<std::string> AnimationsSpeedConditionKeys;
  static const std::vector<std::string> LaptopBacklightKeys;
  // Where the link addresses are kept, under assets/.
  static constexpr const char* kLinksFile = links::kFile;

  void Start() override;
  void Update() override;

  // The remote configuration, at every start of the menu: the defaults registered, then a fresh
  // fetch, whose end is collected here each frame while the menu lives (a menu that is gone never
  // sees it).
  void FetchDataAsync();
  void FetchComplete(cw::RemoteConfig::TaskEnd end);
  // The new-version notice when the published version is newer than this one.
  void CheckVersion();
  // The weighted sum of a version's parts (1000, 100, 10, 1 for the first four, nothing for the
  // rest); a part that is not a whole number counts as 0.
  static int64_t VersionValue(const std::string& version);
  int fetchTicket = 0;

  void OnQualityButtonClick(int id);
  void SelectLanguage(int id);
  void OnAutosaveClick();
  void OnAnimClickSpeed();
  void OnAutoResumingClick();
  void OnOfficeAnimClick();
  void AutosaveIconClick();
  void OnSnowClick();
  void ChangeLogo(int id);
  void GetImageFromGallery();
  void SaveLogo();
  void OpenAppPage();
  void OpenYouTube();
  void OpenDiscord();
  void OpenTelegram();
  void OpenPrivacyPolicy();
  void OpenLink(std::string url);
  // Closes a first-run panel (the language choice or the tutorial offer).
  void ClosePanel(cw::GameObject* panel);

  // The address of a link by its name in the links file ("" when it has none).
  std::string LinkAddress(const std::string& name) const;
  bool picking() const { return picking_; }

  static void RegisterOps(cw::OpRegistrar<SettingsScript>& r);
  static void RegisterFields(cw::FieldRegistrar<SettingsScript>& r);

 private:
  cw::Routine WaitForPicture();
  void ShowLogo();
  bool picking_ = false;
};

// The address `name` in the links file ("Settings/links.json"); empty, with a log line, when the
// file or the address is missing.
std::string LinkFromSettings(const cw::Services& services, const std::string& name);
