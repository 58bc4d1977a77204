// The desktop from a new game, through the headless driver: the desktop shows, two apps install
// from the app store, an app opens and closes, 200 days pass and the news is read; screenshots of
// the desktop, the app store and the news app in English and in Russian. And a tap on a desktop
// icon, the way the window delivers it, opens its app.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UiSystem.h"
#include "shell/AppsController.h"
#include "store/StateStore.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

// @L@: the first-run language button; @DIR@: where the pictures go.
const char* kTour =
    "scene 0\n"
    "seconds 2\n"  // the splash covers the language chooser until it fades
    "click FirstLanguageButton@L@\n"
    "click TrainingNoButton\n"
    "seconds 2\n"
    "click PlayButton\n"
    "seconds 1\n"
    "type CompanyNameInput \"Hiper X\"\n"
    "click ApplyCompanyNameButton\n"
    "seconds 1\n"
    "click DifficultyButton1\n"
    "click StartGameButton\n"
    "seconds 14\n"
    "expect-active pcMenuPanel yes\n"
    "expect-active AppBgIcons0 yes\n"
    "seconds 2\n"
    "screenshot @DIR@/desktop.png\n"
    "click DailyRewardCloseButton\n"  // the day's login reward comes up over the desktop
    "store set int RandomEventTimer 1000000\n"  // no random event stops the 200 days below
    "click AppBgIcons0\n"
    "seconds 1\n"
    "expect-active AppMarketPanel yes\n"
    "click DownloadButtons4\n"
    "seconds 1\n"
    "screenshot @DIR@/store-installing.png\n"
    "seconds 2\n"
    "click DownloadButtons15\n"
    "seconds 3\n"
    "expect-active RemoveButtons4 yes\n"
    "expect-active RemoveButtons15 yes\n"
    "expect-store int App1 4\n"
    "expect-store int App2 15\n"
    "screenshot @DIR@/store.png\n"
    "call AppsController.CloseApp AppMarketPanel\n"
    "seconds 1\n"
    "expect-active pcMenuPanel yes\n"
    "click AppBgIcons2\n"
    "seconds 1\n"
    "expect-active StatisticPanel yes\n"
    "screenshot @DIR@/frame.png\n"
    "call AppsController.CloseApp StatisticPanel\n"
    "seconds 1\n"
    "expect-active StatisticPanel no\n"
    "call TimeController.TimeScaleButton 2\n"
    "days 133\n"
    "seconds 1\n"  // 14 May: the exhibition pauses the game; no stand this year
    "click DilemmaButton3\n"
    "store set int RandomEventTimer 1000000\n"  // the exhibition began ten quiet days, not more
    "seconds 1\n"
    "days 67\n"
    "click AppBgIcons1\n"
    "seconds 1\n"
    "expect-active NewsPanel yes\n"
    "expect-active NoNewsPanel no\n"
    "expect-store int UnreadNews 0\n"
    "seconds 1\n"
    "screenshot @DIR@/news.png\n"
    "call AppsController.CloseApp NewsPanel\n"
    "seconds 1\n"
    "click ClosePCButton\n"
    "seconds 1\n"
    "screenshot @DIR@/office.png\n"
;

std::string Fill(std::string s, const std::string& token, const std::string& value) {
  for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + value.size())) s.replace(at, token.size(), value);
  return s;
}

TEST(DesktopTour, FromANewGameInEnglishAndInRussian) {
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    test::TempDir dir;
    const std::string shots = std::getenv("CW_SHOT_DIR") ? std::string(std::getenv("CW_SHOT_DIR")) + "/" + language : dir.path;
    std::system(("mkdir -p " + shots).c_str());
    std::string log;
    ASSERT_EQ(test::RunHeadless(dir, Fill(Fill(kTour, "@L@", language), "@DIR@", shots), log), 0) << log;
    for (const char* name : {"desktop.png", "store.png", "news.png"}) {
      SDL_Surface* s = IMG_Load((shots + "/" + name).c_str());
      ASSERT_NE(s, nullptr) << name;
      EXPECT_EQ(s->w, 1280);
      SDL_FreeSurface(s);
    }
  }
}

TEST(DesktopTour, ATapOnAnIconOpensItsApp) {
  TestServices ts;
  Runtime rt(std::move(ts.services), 5);
  RegisterGameScenes(rt);
  ASSERT_TRUE(rt.LoadScene("MainScene"));
  StateStore::instance->SetLong("Balance", 1'000'000);  // a company with money: no bankruptcy notice
  ui::UiSystem ui(rt);
  ui.SetScreenSize(1280, 720);
  rt.RunSeconds(2);  // past the start-up fade
  if (GameObject* reward = rt.Find("DailyRewardPanel", true)) reward->SetActive(false);  // the day's login reward, taken
  ui.Update();
  auto* apps = rt.FindObjectOfType<AppsController>();
  ASSERT_TRUE(apps->pcMenuPanel->activeInHierarchy());
  auto* icon = apps->AppBgIcons[0]->gameObject()->GetComponent<ui::RectTransform>();
  cw::GameObject* hit = ui.Raycast(icon->worldRect.center());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Path(), apps->AppBgIcons[0]->gameObject()->Path());
  ui.Tap(ui.CanvasToScreen(icon->worldRect.center()));
  rt.RunSeconds(1);
  EXPECT_TRUE(apps->AppPanels[0]->activeInHierarchy());
  EXPECT_FALSE(apps->pcMenuPanel->activeInHierarchy());
}

}  // namespace
