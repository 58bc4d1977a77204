// Both scenes built in every language: no text shows a raw language key, and every field the
// builders wire refers to a live object of the scene. (A binding to an unknown operation throws
// while the scene is built, so a scene that loads has none.)
#include <gtest/gtest.h>

#include <functional>

#include "app/GameScenes.h"
#include "market/News.h"
#include "menu/Animations.h"
#include "menu/Initialization.h"
#include "menu/SettingsScript.h"
#include "menu/TrainingSceneController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "rewards/AdsController.h"
#include "rewards/DailyQuests.h"
#include "rewards/LocalAdNetwork.h"
#include "rewards/Achievements.h"
#include "rewards/ShopController.h"
#include "shell/AppsController.h"
#include "shell/VirtualHelper.h"
#include "simulation/FinanceControlller.h"
#include "simulation/OfficesController.h"
#include "simulation/TimeController.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

using namespace cw;

namespace {

bool Live(const Handle<GameObject>& h) { return h && !h->destroyed(); }
template <class T>
bool Live(const Handle<T>& h) {
  return h && !h->gameObject()->destroyed();
}
template <class List>
bool AllLive(const List& v, size_t n) {
  if (v.size() != n) return false;
  for (auto& h : v)
    if (!Live(h)) return false;
  return true;
}

struct Field {
  const char* name;
  std::function<bool()> live;
};
#define FIELD(c, f) Field{#c "." #f, [=] { return Live(c->f); }}
#define FIELDS(c, f, n) Field{#c "." #f, [=] { return AllLive(c->f, n); }}

std::vector<Field> MenuFields(Runtime& rt) {
  auto* init = rt.FindObjectOfType<Initialization>(true);
  auto* settings = rt.FindObjectOfType<SettingsScript>(true);
  auto* anim = rt.FindObjectOfType<Animations>(true);
  auto* store = rt.FindObjectOfType<StateStore>(true);
  auto* ach = rt.FindObjectOfType<Achievements>(true);
  return {FIELD(init, PlayButton), FIELD(init, TutorialButton), FIELD(init, StartGameButton), FIELD(init, NewGamePanel),
          FIELD(init, DifficultyPanel), FIELD(init, CompanyNameInput), FIELD(init, CompanyNamePlaceholder),
          FIELD(init, CompaniesEditorInput), FIELD(init, CompaniesEditorPlaceholder), FIELD(init, CompanyNamesDropdown),
          FIELD(init, InitPanel), FIELD(init, LoadingPanel), FIELD(init, LoadingProgressBar), FIELD(init, LoadingProgressText),
          FIELD(init, InitializationStepText), FIELD(init, ClickSound), FIELD(init, ErrorSound), FIELD(init, MusicAudioSource),
          FIELDS(init, InitProgressBars, 5), FIELDS(init, DifficultyHighliters, 3),
          FIELD(settings, SnowObject), FIELD(settings, LogoPreview), FIELD(settings, LanguageImage),
          FIELD(settings, AutosaveText), FIELD(settings, AnimSpeedText), FIELD(settings, VersionText),
          FIELD(settings, AutoResumingToggle), FIELD(settings, OfficeAnimToggle), FIELD(settings, AutosaveIconToggle),
          FIELD(settings, SnowToggle), FIELD(settings, TrainingPanel), FIELD(settings, FirstLanguagePanel),
          FIELD(settings, Version3_0Panel), FIELD(settings, NewVersionAvailable), FIELD(settings, NewVersionText),
          FIELD(settings, ClickSound), FIELDS(settings, QualityButtons, 3),
          FIELD(anim, Background), FIELD(anim, ThemeSelector), FIELD(anim, BlackHider),
          FIELD(anim, ClickSound), FIELD(store, AttentionPanel), FIELD(store, RestoreFailedPanel),
          FIELDS(store, SaveTitles, 3), FIELDS(store, SaveDates, 3), FIELDS(store, SaveBalances, 3),
          FIELD(ach, AchievementsCollectedText), FIELDS(ach, AchievementTitles, 40)};
}

std::vector<Field> GameFields(Runtime& rt) {
  auto* clock = rt.FindObjectOfType<TimeController>(true);
  auto* ledger = rt.FindObjectOfType<FinanceControlller>(true);
  auto* news = rt.FindObjectOfType<News>(true);
  auto* offices = rt.FindObjectOfType<OfficesController>(true);
  auto* training = rt.FindObjectOfType<TrainingSceneController>(true);
  auto* ads = rt.FindObjectOfType<AdsController>(true);
  auto* apps = rt.FindObjectOfType<AppsController>(true);
  auto* helper = rt.FindObjectOfType<VirtualHelper>(true);
  auto* quests = rt.FindObjectOfType<DailyQuests>(true);
  auto* advert = rt.FindObjectOfType<LocalAdNetwork>(true);
  auto* shop = rt.FindObjectOfType<ShopController>(true);
  auto* ach = rt.FindObjectOfType<Achievements>(true);
  std::vector<Field> fields = {
      FIELD(clock, DateText), FIELD(clock, CopiesDateText), FIELD(clock, EndYearPanel), FIELD(clock, EndYearText),
      FIELD(clock, WinGamePanel), FIELD(clock, FinalTitleTexts), FIELD(clock, PointsPanel), FIELD(clock, PointsText),
      FIELD(clock, PointsTitlesText), FIELD(clock, ButtonsTransform), FIELDS(clock, TactSpeedButtons, 3),
      FIELD(ledger, NoMoneyPanel), FIELD(ledger, BankruptPanel), FIELD(ledger, TotalLoseGamePanel),
      FIELD(ledger, SellingsFinishedPanel), FIELD(ledger, SellingsFinishedText), FIELD(ledger, ErrorSound),
      FIELDS(ledger, BalanceTexts, 2), FIELD(news, NewsPing), FIELD(news, UnreadNewsText), FIELD(news, NotificationSound),
      FIELD(offices, FansText), FIELD(training, SecondOfficeTrainingObject), FIELD(training, FactoriesTraining), FIELD(training, TrainingCanvas),
      FIELDS(training, TrainingObjects, 37), FIELD(training, AssistantPortrait), FIELD(training, CpunameInput), FIELD(training, CopiesPanel), FIELD(ads, AdsError), FIELD(ads, AdErrorText), FIELD(ads, ErrorSound),
      FIELD(apps, BlackTransitionHider), FIELD(apps, ClickSound), FIELD(apps, LoadingImage), FIELD(apps, pcMenuPanel),
      FIELD(apps, Object3D), FIELD(apps, TimeText), FIELD(apps, GemButton), FIELD(apps, OSAnimator),
      FIELDS(apps, AppBgIcons, 28), FIELDS(apps, AppFilledIcons, 28), FIELDS(apps, AppTitles, 28), FIELDS(apps, AppPanels, 20),
      FIELDS(apps, appItems, 20), FIELDS(apps, FastAccessAppIcons, 5), FIELDS(apps, FastAccessDropdowns, 5),
      FIELD(news, MenuNewsTitle), FIELD(news, NewTitle), FIELD(news, NoNewsPanel), FIELD(news, ClickSound),
      FIELD(helper, AssistantPanel), FIELD(helper, AnswerText), FIELD(helper, inputField), FIELD(helper, DisabledPanel),
      FIELDS(helper, NotificationsToggle, 4), FIELDS(helper, SoundToggles, 4), FIELDS(helper, DevelopmentCircles, 8), FIELD(helper, LoadScenePanel), FIELD(helper, LoadingProgressBar),
      FIELD(helper, LoadingProgressText), FIELD(quests, DailyRewardPanel), FIELDS(quests, DailyRewardBackgrounds, 7),
      FIELDS(quests, DailyRewardCheckmarks, 7), FIELD(quests, NoGemsPanel), FIELDS(quests, GemTexts, 2),
      FIELD(quests, DailyPriseTitle), FIELD(quests, DailyPriseProgressBar), FIELD(quests, DailyPriseMoneyText),
      FIELD(quests, DailyPriseGetRewardImage), FIELD(quests, TimeToUpdateText), FIELD(quests, NoConnectionPanel),
      FIELD(quests, PingBG), FIELD(quests, PingProgressBar), FIELD(quests, PingProgressText), FIELD(quests, QuestsParent),
      FIELDS(quests, Quests, 8), FIELD(advert, AdvertPanel), FIELD(advert, AdvertCountdownText),
      FIELD(advert, AdvertCountdownBar), FIELD(advert, AdvertSkipButton), FIELD(quests, BoxOpenPanel), FIELD(quests, BoxMainImage),
      FIELD(quests, BoxCapImage), FIELD(quests, BoxReward), FIELD(quests, BoxRewardIcon), FIELD(quests, BoxRewardText),
      FIELD(quests, NewYearGiftsPanel), FIELD(quests, ChristmasGiftsPanel), FIELDS(quests, ChristmasGiftBoxes, 3),
      FIELDS(quests, ChristmasGiftCheckmarks, 3), FIELDS(quests, SlotMachineTexts, 3), FIELDS(quests, SlotMachineImages, 3),
      FIELDS(quests, SlotMachineMoneyRewardTexts, 6), FIELD(quests, FreeSlotMachineImage), FIELD(quests, SlotMachineUIObject),
      FIELD(quests, SlotMachineGetRewardObject), FIELDS(quests, RewardImages, 6), FIELDS(quests, NotRewardImages, 6),
      FIELDS(quests, SelectedImages, 6), FIELD(quests, LotteryUIObject), FIELD(quests, FreeLotteryImage),
      FIELD(shop, ChooseOfficePanel), FIELD(shop, SuccessSound), FIELD(shop, MoneySound), FIELD(shop, ResearchSound),
      FIELD(ach, AchievementsCollectedText), FIELD(ach, AchievementsPing), FIELD(ach, AchievementSound), FIELD(ach, AchievementsParent),
      FIELDS(ach, AchievementTitles, 40), FIELDS(ach, AchievementIcons, 40), FIELDS(ach, AchievementImages, 40)};
  for (size_t i = 1; i < 7; ++i) {
    fields.push_back(Field{"quests.NewYearGiftBoxes", [=] { return Live(quests->NewYearGiftBoxes[i]); }});
    fields.push_back(Field{"quests.NewYearGiftCheckmarks", [=] { return Live(quests->NewYearGiftCheckmarks[i]); }});
  }
  for (size_t k = 0; k < ledger->BankruptButtons.size(); ++k) {
    fields.push_back(Field{"ledger.BankruptButtons", [=] { return AllLive(ledger->BankruptButtons[k], 1); }});
    fields.push_back(Field{"ledger.BankruptObjects", [=] { return AllLive(ledger->BankruptObjects[k], 1); }});
  }
  return fields;
}

}  // namespace

TEST(SceneSmoke, BothScenesInEveryLanguageShowNoRawKeyAndMissNoObject) {
  struct SceneCase {
    const char* scene;
    std::vector<Field> (*fields)(Runtime&);
  } scenes[] = {{kMenuSceneName, MenuFields}, {kMainSceneName, GameFields}};
  for (int language : {0, 1, 2, 3, 4, 5, 8}) {
    for (auto& sc : scenes) {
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
        for (auto& f : sc.fields(rt)) EXPECT_TRUE(f.live()) << f.name;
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
