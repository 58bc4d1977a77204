// The desktop's controls worked as a player works them, through the headless driver's hit test:
// the assistant's switches, its price card and its chat, the office bar's edit mode, whose
// drop-downs stand over the office screen's panels, and its shortcuts; the manual backup and the
// autosave's mark; the news app's paging by swipe.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

// From the desktop of a new game, its login reward closed.
const char* kTaps =
    "click DailyRewardCloseButton\n"
    "store set int RandomEventTimer 1000000\n"
    "click AssistantButton\n"
    "seconds 1\n"
    "toggle HelperToggle on\n"
    "expect-store bool Helper 1\n"
    "toggle NotificationsToggle1 on\n"
    "toggle NotificationsToggle1 off\n"
    "expect-store int Notifications1 0\n"
    "toggle NotificationsToggle1 on\n"
    "expect-store int Notifications1 1\n"
    "click TrendingPriceButton0\n"
    "expect-active TrendingPricePanel yes\n"
    "click TrendingPricePanel\n"  // a tap anywhere on the card closes it
    "expect-active TrendingPricePanel no\n"
    "type inputField \"news\"\n"  // the chat opens the app it names
    "seconds 2\n"
    "expect-active NewsPanel yes\n"
    "call AppsController.CloseApp NewsPanel\n"
    "seconds 1\n"
    "click ClosePCButton\n"
    "seconds 1\n"
    "click FastAccessSettingsButton\n"
    "select FastAccessDropdowns0 13\n"
    "click FastAccessApplyButton\n"
    "expect-store int FastAccess0 13\n"
    "expect-active FastAccessDropdowns0 no\n";

TEST(DesktopScript, TheAssistantAndTheFastAccessBarAnswerAPlayersTaps) {
  cw::test::TempDir dir;
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, cw::test::NewGameScript("Tapped", 0) + kTaps, out, 7), 0) << out;
}

// A backup taken on the fourth day fills the menu's third slot; chosen there, it takes the place
// of the game played on since.
TEST(DesktopScript, TheBackupButtonFillsTheThirdSlotAndTheMenuRestoresIt) {
  cw::test::TempDir dir;
  std::string out;
  const std::string script = cw::test::QuietNewGameScript("Backed Up", 0) +
      "call TimeController.TimeScaleButton 2\n"
      "days 3\n"
      "expect-text DateText 04.01.2012\n"
      "expect-active BackupCheckmark no\n"
      "click BackupButton\n"
      "wait-saves\n"
      "expect-active BackupCheckmark yes\n"  // it blinks once the copy is written
      "seconds 2\n"
      "expect-active BackupCheckmark no\n"
      "days 4\n"
      "expect-text DateText 09.01.2012\n"
      "click SaveButton\n"
      "seconds 1\n"
      "click LeaveGameYesButton\n"
      "seconds 4\n"
      "click CloseVersion3_0Button\n"
      "seconds 1\n"
      "expect-text SaveDate0 09.01.2012\n"
      "expect-text SaveTitle2 Backup\n"
      "expect-text SaveDate2 04.01.2012\n"
      "expect-text SaveBalance2 25,000,000$\n"
      "click SaveSlot2\n"
      "seconds 1\n"
      "click AgreeSaveButton\n"
      "seconds 6\n"
      "expect-text DateText 04.01.2012\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

// The settings' "autosave icon" switch decides whether the top bar's mark blinks after the
// autosave of each day.
TEST(DesktopScript, TheAutosaveMarkBlinksOnlyWithItsSwitchOn) {
  for (const char* on : {"on", "off"}) {
    SCOPED_TRACE(on);
    cw::test::TempDir dir;
    std::string out;
    const std::string script = std::string(
        "scene 0\n"
        "seconds 2\n"
        "click FirstLanguageButton0\n"
        "click TrainingNoButton\n"
        "seconds 2\n"
        "click SettingsButton\n"
        "seconds 1\n"
        "toggle AutosaveIconToggle ") + on + "\n"
        "click CloseSettingsButton\n"
        "seconds 1\n"
        "click PlayButton\n"
        "seconds 1\n"
        "type CompanyNameInput Marked\n"
        "click ApplyCompanyNameButton\n"
        "seconds 1\n"
        "click DifficultyButton0\n"
        "click StartGameButton\n"
        "seconds 12\n"
        "click DailyRewardCloseButton\n" + cw::test::QuietEventsScript() +
        "call TimeController.TimeScaleButton 2\n"
        "days 1\n"
        "wait-saves\n"
        "expect-active AutosaveImage " + (std::string(on) == "on" ? "yes" : "no") + "\n";
    EXPECT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
  }
}

// Swipes page the news only while its app is open: closed, a swipe on the desktop leaves it on
// the entry it showed.
TEST(DesktopScript, AClosedNewsAppIsNotPagedBySwipesElsewhere) {
  cw::test::TempDir dir;
  std::string out;
  const std::string script = cw::test::QuietNewGameScript("Newsreader", 0) +
      "call TimeController.TimeScaleButton 2\n"
      "days 20\n"
      "call TimeController.TimeScaleButton 0\n"
      "expect-store int MaxNew 2\n"
      "call AppsController.Download 4\n"
      "seconds 3\n"
      "click AppBgIcons1\n"
      "seconds 2\n"
      "expect-text NewTitle \"Pension age\"\n"  // the newest of the two
      "drag NewsPanel -400 0\n"
      "expect-text NewTitle \"Infel Core\"\n"
      "drag NewsPanel 400 0\n"
      "expect-text NewTitle \"Pension age\"\n"
      "click Canvas/NewsPanel/TitleBar/CloseButton\n"
      "seconds 1\n"
      "expect-active pcMenuPanel yes\n"
      "drag pcMenuPanel -400 0\n"
      "expect-text NewTitle \"Pension age\"\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

// The office view's two shortcuts open the factories and the marketing, which close back to it.
TEST(DesktopScript, TheOfficeViewShortcutsOpenTheirAppsAndComeBack) {
  cw::test::TempDir dir;
  std::string out;
  std::string script = cw::test::QuietNewGameScript("Shortcuts", 0) + "click ClosePCButton\nseconds 1\n";
  for (const auto& [button, panel] : {std::pair{"FactoriesButton", "DeveloperUtilePanel"}, std::pair{"MarketingButton", "MarketingPanel"}})
    script += std::string("click ") + button + "\nseconds 1\n"
              "expect-active " + panel + " yes\n"
              "expect-active Object3D no\n"
              "click Canvas/" + panel + "/TitleBar/CloseButton\n"
              "seconds 1\n"
              "expect-active " + panel + " no\n"
              "expect-active Object3D yes\n"
              "expect-active pcMenuPanel no\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

// A tap on the black fade that opens an app finishes it: the app stands at once.
TEST(DesktopScript, ATapOnTheBlackFadeFinishesIt) {
  cw::test::TempDir dir;
  std::string out;
  const std::string script = cw::test::NewGameScript("Impatient", 0) +
      "click DailyRewardCloseButton\n"
      "frames 3\n"
      "click AppBgIcons0\n"
      "frames 3\n"
      "expect-active BlackTransitionHider yes\n"
      "expect-active AppMarketPanel no\n"
      "click BlackTransitionHider\n"
      "frames 3\n"
      "expect-active AppMarketPanel yes\n"
      "expect-active BlackTransitionHider no\n";
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
