// The desktop's controls worked as a player works them, through the headless driver's hit test:
// the assistant's switches, its price card and its chat, and the office bar's edit mode, whose
// drop-downs stand over the office screen's panels.
#include <gtest/gtest.h>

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

}  // namespace
