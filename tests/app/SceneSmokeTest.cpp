// Both scenes built in every language: no text shows a raw language key, and every field each
// component declares (RegisterFields) refers to a live object of the scene. (A binding to an
// unknown operation throws while the scene is built, so a scene that loads has none.)
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

using namespace cw;

namespace {

// The components each scene must hold, all of which declare their fields: the walk below checks
// every declared field of every component, so this keeps it from passing on a scene that lost one.
// `unwired` names the fields a scene leaves empty on purpose: a component both scenes hold is wired
// for the scene whose panels it drives.
struct SceneCase {
  const char* scene;
  std::vector<const char*> components;
  std::set<std::string> unwired;
};
const SceneCase kScenes[] = {
    {kMenuSceneName,
     {"Initialization", "SettingsScript", "Animations", "StateStore", "Achievements", "Polls", "HistoryController"},
     {// the achievements list of the menu: no ping, sound, desktop or quests
      "Achievements.AchievementSound", "Achievements.AchievementsPing", "Achievements.appsController",
      "Achievements.dailyQuests",
      // the marks of the backups blink in the game
      "StateStore.BackupButton", "StateStore.BackupCheckmark", "StateStore.AutosaveImage",
      // shown at the first start of a run only, destroyed at every later one
      "Animations.SplashPanel",
      // the menu has no office and no 3D view to light
      "Themes.DarkObjects", "Themes.LightObjects", "Themes.camera"}},
    {kMainSceneName,
     {"TimeController", "FinanceControlller", "OfficesController", "Employees", "RandomEvents", "Marketing",
      "Factories", "CameraMovement", "Creation", "OS", "MainSceneUIAnimations", "Learning", "News",
      "CompaniesRating", "HistoryController", "ItemsList", "Statistic", "DailyQuests", "Achievements",
      "AdsController", "LocalAdNetwork", "ShopController", "AppsController", "VirtualHelper",
      "CustomizationScript", "InfoApp", "MusicController", "TrainingSceneController", "StateStore"},
     {// the save slots and the store's notices are the menu's panels
      "StateStore.SaveTitles", "StateStore.SaveDates", "StateStore.SaveBalances", "StateStore.AttentionPanel",
      "StateStore.RestoreFailedPanel", "StateStore.DamagedSavePanel", "StateStore.DamagedSaveText",
      "StateStore.DamagedSaveBackupButton", "StateStore.SettingsResetPanel",
      // the history list is the menu's; the game only records into it
      "HistoryController.HistoryPanel", "HistoryController.NoSavesPanel", "HistoryController.SaveStatsPanel",
      "HistoryController.SavesDropdown", "HistoryController.CategoryTitleText", "HistoryController.CharTexts",
      "HistoryController.DifficultyText", "HistoryController.PointsText", "HistoryController.ClickSound",
      // the frame-rate choice is in the menu's settings; the game shows only the counter
      "ShowFPS.fpsButtons", "ShowFPS.fpsOnToggle"}},
};

// "Type.field on path" for every declared field of the scene's components that does not refer to a
// live object (save those the scene leaves empty), and the listed components the scene lacks or
// that declare no fields.
std::vector<std::string> Unwired(Runtime& rt, const SceneCase& sc) {
  std::vector<std::string> out;
  for (Component* c : rt.FindObjectsOfType<Component>(true))
    for (auto& f : UnwiredFields(*c))
      if (!sc.unwired.contains(f)) out.push_back(f + " on " + c->gameObject()->Path());
  for (const char* type : sc.components) {
    auto found = rt.FindComponentsByTypeName(type);
    if (found.empty()) out.push_back(std::string(type) + " is missing");
    else if (!found[0]->fieldTable()) out.push_back(std::string(type) + " declares no fields");
  }
  return out;
}

}  // namespace

TEST(SceneSmoke, BothScenesInEveryLanguageShowNoRawKeyAndMissNoObject) {
  for (int language : {0, 1, 2, 3, 4, 5, 8}) {
    for (auto& sc : kScenes) {
      SCOPED_TRACE(std::string(sc.scene) + " in language " + std::to_string(language));
      TestServices ts;
      SetAudioBackend(std::make_unique<RecordingAudio>());
      {
        Runtime rt(std::move(ts.services), 5);
        RegisterGameScenes(rt);
        ASSERT_TRUE(rt.LoadScene(sc.scene));
        StateStore::instance->language = language;
        LanguageController::UpdateLanguage();
        rt.Frame(1.0f / 60);
        for (auto& f : Unwired(rt, sc)) ADD_FAILURE() << f;
        // every panel shown at once, as each would be in play
        std::function<void(GameObject*)> show = [&](GameObject* o) {
          o->SetActive(true);
          for (GameObject* c : o->Children()) show(c);
        };
        show(rt.Find("Canvas", true));
        rt.Frame(1.0f / 60);
        int texts = 0;
        for (auto* t : rt.FindObjectsOfType<ui::Text>(true)) {
          ++texts;
          EXPECT_FALSE(LanguageController::HasKey(t->text)) << t->gameObject()->Path() << " shows the key " << t->text;
        }
        EXPECT_GT(texts, 30);  // the scene was searched, not empty
      }
      SetAudioBackend(nullptr);
    }
  }
}
