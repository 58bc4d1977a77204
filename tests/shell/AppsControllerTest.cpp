// The desktop shell: slots, the app store, the fast-access bar, opening and closing apps, the
// gem button and the black fades.
#include "shell/AppsController.h"

#include "simulation/MainSceneFixture.h"

namespace {

struct Shell : MainSceneFixture {
  AppsController* apps = nullptr;

  void EnterShell(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    apps = rt->FindObjectOfType<AppsController>();
    ASSERT_NE(apps, nullptr);
  }
  std::vector<int> Slots(int n = 6) const {
    std::vector<int> out;
    for (int s = 0; s < n; ++s) out.push_back(store->GetInt(keys::Indexed("App", s), -1));
    return out;
  }
  void Seconds(float s) { rt->RunSeconds(s); }
  int Events(const std::string& name) const { return ts.analytics->Count(name); }
  // A click on a named control, or on "Object/Child" below a named object.
  void Tap(const std::string& name) {
    cw::GameObject* o = Named(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->GetComponent<cw::ui::Button>()->Click()) << name;
  }
  bool Shown(const std::string& name) const {
    cw::GameObject* o = Named(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(Shell, EveryGameStartsWithTheAppStoreOnSlotZero) {
  EnterShell([](StateStore& s) {
    s.SetInt("App0", 7);
    s.SetInt("AppInstalled0", 0);
  });
  // Written again at start, whatever the store held.
  EXPECT_EQ(store->GetInt("App0", -1), 0);
  EXPECT_EQ(store->GetInt("AppInstalled0", 0), 1);
  EXPECT_TRUE(Active("AppBgIcons0"));
  EXPECT_FALSE(Active("AppBgIcons1"));
  EXPECT_EQ(TextOf("AppTitles0"), LanguageController::GetString("app.app_store"));
  // Its store row never offers deletion.
  EXPECT_FALSE(Shown("RemoveButtons0"));
  EXPECT_FALSE(Shown("DownloadButtons0"));
}

TEST_F(Shell, InstallTakesTheLowestFreeSlotAndDeleteClosesTheGap) {
  EnterShell();
  for (int id : {6, 5, 9, 2}) apps->Download(id);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 6, 5, 9, 2, -1}));
  // The tutorial's prepared save may install an app twice: it keeps its one slot.
  apps->Download(6);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 6, 5, 9, 2, -1}));

  apps->DeleteApp(5);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 6, 9, 2, -1, -1}));
  EXPECT_EQ(store->GetInt("AppInstalled5", 1), 0);
  EXPECT_EQ(store->GetInt("App27", 0), -1);
  EXPECT_TRUE(Active("AppBgIcons3"));
  EXPECT_FALSE(Active("AppBgIcons4"));
  // The freed app installs again at the end; one that stands on no slot deletes nothing.
  apps->Download(5);
  apps->DeleteApp(11);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 6, 9, 2, 5, -1}));
  EXPECT_EQ(TextOf("AppTitles4"), LanguageController::GetString("app.employees"));
}

TEST_F(Shell, TheInstallationFillsForTwoSecondsBeforeTheRowOffersDeletion) {
  EnterShell();
  Click("AppBgIcons0");  // the app store
  Tap("DownloadButtons7");
  EXPECT_FALSE(Shown("DownloadButtons7"));
  EXPECT_FALSE(Shown("RemoveButtons7"));
  Seconds(1);
  EXPECT_NEAR(apps->AppFilledIcons[1]->fillAmount, 0.5f, 0.02f);
  EXPECT_TRUE(Shown("MainProgressBars7"));
  EXPECT_EQ(Sounds("Sounds/loaded"), 0);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(apps->AppFilledIcons[1]->fillAmount, 1);
  EXPECT_FALSE(Shown("MainProgressBars7"));
  EXPECT_TRUE(Shown("RemoveButtons7"));
  EXPECT_EQ(Sounds("Sounds/loaded"), 1);
  Tap("RemoveButtons7");
  EXPECT_TRUE(Shown("DownloadButtons7"));
  EXPECT_EQ(Slots(2), (std::vector<int>{0, -1}));
}

// Ids written by hand or by the console outside 0 to 19 never index the app tables.
TEST_F(Shell, StoredIdsOutsideTheAppsAreEmptySlotsOrTheDefaultButton) {
  EnterShell([](StateStore& s) {
    s.SetInt("App1", 42);
    s.SetInt("AppInstalled4", 0);
    s.SetInt("FastAccess2", -3);
    s.SetInt("FastAccess4", 20);
  });
  EXPECT_FALSE(Active("AppBgIcons1"));
  apps->OpenApp(1);
  Frame(2);
  EXPECT_EQ(Events("game_app_opened"), 0);
  apps->Download(4);
  EXPECT_EQ(Slots(3), (std::vector<int>{0, 4, -1}));
  EXPECT_EQ(apps->FastAccessAppIcons[2]->sprite, apps::Icon(5));
  EXPECT_EQ(apps->FastAccessAppIcons[4]->sprite, apps::Icon(7));
  apps->OpenTargetApp(20, false);
  apps->OpenTargetApp(-1, true);
  EXPECT_EQ(Events("game_app_opened"), 0);
}

TEST_F(Shell, TheFastAccessBarEditsRevertsAndAppliesItsFiveChoices) {
  EnterShell();
  Click("ClosePCButton");  // the bar is the office view's
  EXPECT_EQ(apps->FastAccessAppIDs, (std::array<int, 5>{1, 2, 5, 6, 7}));
  EXPECT_EQ(TextOf("FastAccessAppNames3"), LanguageController::GetString("app.upgrades"));
  Click("FastAccessSettingsButton");
  EXPECT_FALSE(Active("FastAccessAppNames0"));
  ASSERT_TRUE(Active("FastAccessDropdowns0"));
  EXPECT_EQ(apps->FastAccessDropdowns[3]->value, 6);
  ASSERT_EQ(apps->FastAccessDropdowns[0]->options.size(), 20u);
  apps->FastAccessDropdowns[0]->SetValue(13);
  EXPECT_EQ(apps->FastAccessAppIcons[0]->sprite, apps::Icon(13));
  Click("FastAccessRevertButton");
  EXPECT_EQ(apps->FastAccessAppIcons[0]->sprite, apps::Icon(1));
  EXPECT_FALSE(Active("FastAccessDropdowns0"));
  EXPECT_TRUE(Active("FastAccessAppNames0"));

  apps->OpenFastAccessSettings();
  apps->FastAccessDropdowns[0]->SetValue(13);
  apps->FastAccessDropdowns[1]->SetValue(13);  // one app may stand on several buttons
  Click("FastAccessApplyButton");
  EXPECT_EQ(store->GetInt("FastAccess0", -1), 13);
  EXPECT_EQ(store->GetInt("FastAccess1", -1), 13);
  EXPECT_EQ(store->GetInt("FastAccess4", -1), 7);
  EXPECT_EQ(TextOf("FastAccessAppNames1"), LanguageController::GetString("app.rating"));
  // Deleting an app leaves the bar as it is.
  apps->Download(13);
  apps->DeleteApp(13);
  EXPECT_EQ(apps->FastAccessAppIDs[0], 13);
}

// With no animation speed stored the app switch is instant, so every step can be seen at once.
TEST_F(Shell, AppsOpenOverTheDesktopAndCloseBackToIt) {
  EnterShell();
  EXPECT_TRUE(Active("pcMenuPanel"));
  EXPECT_FALSE(Active("Object3D"));
  ts.analytics->events.clear();  // the scene's start logged its own
  Click("AppBgIcons0");
  EXPECT_TRUE(Active("AppMarketPanel"));
  EXPECT_FALSE(Active("pcMenuPanel"));
  ASSERT_EQ(ts.analytics->events.size(), 1u);
  EXPECT_EQ(ts.analytics->events[0].value, "app_store");
  Tap("AppMarketPanel/TitleBar/CloseButton");
  EXPECT_FALSE(Active("AppMarketPanel"));
  EXPECT_TRUE(Active("pcMenuPanel"));
  EXPECT_FALSE(apps->returnToMainmenu);
}

TEST_F(Shell, BarAppsPauseTheClockAndReturnToTheOfficeView) {
  EnterShell();
  apps->Download(2);
  clock->TimeScaleButton(1);
  Click("ClosePCButton");
  EXPECT_TRUE(Active("Object3D"));
  Click("FastAccessApp1");  // research
  EXPECT_EQ(Events("fast_access_app_opened"), 1);
  EXPECT_EQ(Events("game_app_opened"), 1);
  EXPECT_TRUE(Active("ResearchPanel"));
  EXPECT_EQ(clock->GetTactSpeed(), 0);
  EXPECT_TRUE(apps->stop_panel);
  Seconds(0.6f);
  EXPECT_FALSE(Active("Object3D"));
  apps->CloseApp(rt->Find("ResearchPanel", true));
  EXPECT_TRUE(Active("Object3D"));
  EXPECT_FALSE(Active("pcMenuPanel"));
  EXPECT_EQ(clock->GetTactSpeed(), 2);
  EXPECT_FALSE(apps->stop_panel);

  // Factories and marketing return to the office view without a pause.
  apps->OpenMarketing();
  EXPECT_EQ(clock->GetTactSpeed(), 2);
  EXPECT_TRUE(Active("MarketingPanel"));
  apps->CloseApp(rt->Find("MarketingPanel", true));
  EXPECT_TRUE(Active("Object3D"));
}

// The bar offers apps that are not installed; such an app is reached through the app store, and
// once installed there the same button opens it.
TEST_F(Shell, ABarAppNotInstalledOpensTheAppStore) {
  EnterShell();
  Click("ClosePCButton");
  Click("FastAccessApp1");  // research, not installed
  EXPECT_TRUE(Active("AppMarketPanel"));
  EXPECT_FALSE(Active("ResearchPanel"));
  EXPECT_TRUE(apps->stop_panel);
  apps->Download(2);
  apps->CloseApp(rt->Find("AppMarketPanel", true));
  EXPECT_TRUE(Active("Object3D")) << "the store opened from the bar returns to the office view";
  EXPECT_FALSE(apps->stop_panel);
  Click("FastAccessApp1");
  EXPECT_TRUE(Active("ResearchPanel"));
}

// A quick close must not leave the scene without a background: the office view's pending
// switch-off is dropped when the app closes.
TEST_F(Shell, AQuickCloseKeepsTheOfficeView) {
  for (int speed : {0, 2}) {
    SCOPED_TRACE(speed);
    EnterShell([speed](StateStore& s) { s.SetInt("AnimSpeed", speed); });
    apps->ClosePC();
    Seconds(1);
    apps->OpenFactories();
    Seconds(0.3f);
    apps->CloseApp(rt->Find("DeveloperUtilePanel", true));
    Seconds(1.5f);
    EXPECT_TRUE(Active("Object3D"));
    EXPECT_FALSE(Active("DeveloperUtilePanel"));
  }
}

// The chat opens apps with "back to the desktop"; an app the bar opened before still gets its
// pause released when the later one closes.
TEST_F(Shell, TheBarsPauseEndsEvenWhenAnotherAppReplacedItsFlag) {
  EnterShell();
  clock->TimeScaleButton(1);
  apps->OpenFastAccessApp(0);
  apps->OpenTargetApp(4, false);
  apps->CloseApp(rt->Find("NewsPanel", true));
  EXPECT_EQ(clock->GetTactSpeed(), 2);
  EXPECT_TRUE(Active("pcMenuPanel"));
}

TEST_F(Shell, TheGemButtonOpensWhatIsWaiting) {
  struct Case {
    int quests, gems;
    bool shown;
    const char* panel;
  };
  for (const Case& c : {Case{0, 2, true, "AchievementsPanel"}, Case{3, 2, true, "DailyQuestsPanel"}, Case{0, 0, false, nullptr}}) {
    SCOPED_TRACE(c.quests * 10 + c.gems);
    EnterShell([&](StateStore& s) {
      s.SetInt("CompletedQuests", c.quests);
      s.SetInt("AchievementGems", c.gems);
    });
    EXPECT_EQ(Active("GemButton"), c.shown);
    const int before = Events("game_app_opened");
    apps->GemClick();
    if (c.panel) {
      EXPECT_TRUE(Active(c.panel));
    }
    EXPECT_EQ(Events("game_app_opened"), before + (c.panel ? 1 : 0));
  }
}

// Pop-up fades: the target shows at full black, after 0.4 s / speed; at speed 0 at once. The
// app switch treats a missing speed as 0, the pop-ups as 1.
TEST_F(Shell, BlackFadesTakeTheirTimeFromTheAnimationSpeed) {
  struct Case {
    int speed;  // -1: not stored
    int framesToBlack;
  };
  for (const Case& c : {Case{-1, 24}, Case{0, 0}, Case{1, 24}, Case{2, 12}}) {
    SCOPED_TRACE(c.speed);
    EnterShell([&](StateStore& s) {
      if (c.speed >= 0) s.SetInt("AnimSpeed", c.speed);
    });
    Seconds(2);  // the start-up fade
    cw::GameObject* target = rt->Find("CopiesProducingPanel", true);
    apps->StartBlackTransition(target);
    int frames = 0;
    while (!target->activeSelf() && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_NEAR(frames, c.framesToBlack, 1);
    Seconds(1);
    EXPECT_FALSE(Active("BlackTransitionHider"));
    EXPECT_TRUE(target->activeSelf());
  }
}

TEST_F(Shell, ASkipFinishesTheRiseInTheSameFrame) {
  EnterShell([](StateStore& s) { s.SetInt("AnimSpeed", 1); });
  Seconds(2);
  cw::GameObject* target = rt->Find("CopiesProducingPanel", true);
  apps->StartBlackTransition(target);
  Frame(3);
  apps->Skip();
  Frame();
  EXPECT_TRUE(target->activeSelf());
  Frame(2);
  EXPECT_FALSE(Active("BlackTransitionHider"));
  EXPECT_FALSE(apps->skip);
}

TEST_F(Shell, TheDesktopClockShowsTheLocalTimeAndTurnsAtTheFullMinute) {
  ts.clock->now = {2026, 5, 4, 9, 41, 50};
  EnterShell();
  EXPECT_EQ(TextOf("TimeText"), "09:41");
  ts.clock->now = {2026, 5, 4, 9, 42, 0};
  Seconds(9);
  EXPECT_EQ(TextOf("TimeText"), "09:41");
  Seconds(1.1f);
  EXPECT_EQ(TextOf("TimeText"), "09:42");
}

}  // namespace
