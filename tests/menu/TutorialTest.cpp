// The tutorial: its prepared game, its pages and waits, and a way back that leaves the player's own
// game as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameScenes.h"
#include "menu/TrainingSceneController.h"
#include "simulation/TimeController.h"
#include "store/TrainingSettings.h"
#include "support/DriverScript.h"
#include "support/MenuFixture.h"
#include "support/TempDir.h"

using namespace cw;
using cw::test::MenuFixture;

namespace {

struct Tutorial : MenuFixture {
  TrainingSceneController& Controller() const { return *Manager()->GetComponent<TrainingSceneController>(); }
  void FramesUntil(bool (Tutorial::*done)() const) {
    for (int i = 0; i < 600 && !(this->*done)(); ++i) rt.Frame(1.0f / 60);
  }
  bool InMenu() const { return rt.scene() && rt.scene()->name() == kMenuSceneName && !rt.loading(); }
  bool InGame() const { return InMainScene() && !rt.loading(); }
  // Into the game scene by `button`, its components started.
  void EnterGame(const std::string& button) {
    Click(button);
    FramesUntil(&Tutorial::InGame);
    for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);
  }
};

// Every way an ordinary game is written, tried in a tutorial game; then each way out of it: the
// tutorial's end, and the desktop's exit, whose question offers no save and whose yes leads to the
// start menu all the same.
TEST_F(Tutorial, NothingOfATutorialGameIsWrittenAndThePlayersFilesStayByteForByte) {
  OpenMenuWith([](StateStore& s) {
    s.SetString("CompanyName", "Own Works");
    s.SetLong("Balance", 1234);
    s.SetInt("GameStarted", 1);
    s.SetInt("Language", 1);
  });
  Store().AutoSave();
  Store().Backup();
  Store().WaitForWrites();
  const auto files = data->files;
  const auto slotPrefs = std::make_tuple(prefs->GetString("AutosaveDate", ""), prefs->GetString("BackupDate", ""));

  for (const bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "left by the desktop's exit" : "left at the tutorial's end");
    Click("TutorialButton");
    FramesUntil(&Tutorial::InGame);
    ASSERT_TRUE(InGame());
    StateStore& store = Store();
    ASSERT_TRUE(store.training);
    // the prepared game is a freshly founded company, in the player's language
    EXPECT_EQ(store.GetString("CompanyName", ""), "Chipwright Academy");
    EXPECT_GT(store.GetLong("Balance", 0), 0);
    EXPECT_EQ(store.GetInt("Language", -1), 1);
    EXPECT_EQ(store.GetInt("AutosaveInterval", -1), 0);
    Controller().AgreeTraining(true);

    const int writes = data->writes;
    store.SetLong("Balance", 99);
    store.Save();
    store.AutoSave();
    store.Backup();
    store.selSave = 1;
    store.AgreeSave();
    rt.SendFocus(false);
    rt.SendPause(true);
    rt.SendPause(false);
    rt.SendFocus(true);
    for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60);
    EXPECT_EQ(data->writes, writes);

    if (byExit) {
      Click("SaveButton");
      ASSERT_TRUE(Active("LeaveGamePanel"));
      EXPECT_EQ(TextOf("LeaveGameText").text, "Выйти из обучения и вернуться в главное меню?");
      Click("LeaveGameYesButton");
    } else {
      Controller().FinishTraining();
    }
    FramesUntil(&Tutorial::InMenu);
    ASSERT_TRUE(InMenu());
    EXPECT_FALSE(Store().training);
    EXPECT_EQ(Store().GetString("CompanyName", ""), "Own Works");
    EXPECT_EQ(Store().GetLong("Balance", 0), 1234);
    Store().WaitForWrites();
    EXPECT_EQ(data->files, files);
    EXPECT_EQ(slotPrefs, std::make_tuple(prefs->GetString("AutosaveDate", ""), prefs->GetString("BackupDate", "")));
  }
}

// The pages that wait: the apps page and the week page count daily updates, the employees page
// watches the processor office at every fixed step, the name page keeps its button shut.
TEST_F(Tutorial, ThePagesWaitForTheirEventsAndReportThePageLeft) {
  OpenMenu();
  EnterGame("TutorialButton");
  ASSERT_TRUE(InGame());
  TrainingSceneController& t = Controller();
  auto& clock = *Manager()->GetComponent<TimeController>();
  ts.analytics->events.clear();
  t.AgreeTraining(true);
  EXPECT_EQ(Store().GetInt("Training", 0), 1);
  EXPECT_EQ(t.id, 2);
  ASSERT_FALSE(ts.analytics->events.empty());
  EXPECT_EQ(ts.analytics->events.back().name, "tutorial_next_page");
  EXPECT_EQ(ts.analytics->events.back().value, "1");

  t.id = 7;  // no processor name typed: the page stays
  t.ClickTrainingButton();
  EXPECT_EQ(t.id, 7);

  t.id = 13;
  t.ClickTrainingButton();
  EXPECT_EQ(Store().GetInt("AppInstalled6", 0), 1);
  EXPECT_EQ(Store().GetInt("AppInstalled5", 0), 1);
  for (int day = 1; day <= 4; ++day) t.DailyUpdate();
  EXPECT_EQ(t.id, 14);
  clock.TimeScaleButton(2);
  t.DailyUpdate();  // the fifth
  EXPECT_EQ(t.id, 15);
  EXPECT_EQ(clock.TactSpeed, 0);

  t.id = 25;
  t.ClickTrainingButton();
  Store().SetInt("CpuEmployeesAmount", 5);  // more than asked for still moves on
  rt.Frame(0.05f);
  EXPECT_EQ(t.id, 27);

  t.id = 33;
  t.ClickTrainingButton();
  EXPECT_EQ(clock.TactSpeed, 2);  // normal speed for the week
  for (int day = 1; day <= 6; ++day) t.DailyUpdate();
  EXPECT_EQ(t.id, 34);
  t.DailyUpdate();
  EXPECT_EQ(t.id, 35);
  EXPECT_EQ(ts.analytics->events.back().value, "34");
}

// The factories hint: once, in an ordinary game, on the first day with money spent while the
// balance holds the difficulty's threshold; its close lets the clock go on.
TEST_F(Tutorial, TheFactoriesHintComesOnceAtItsThreshold) {
  OpenMenuWith([](StateStore& s) {
    s.SetInt("GameStarted", 1);
    s.SetFloat("SalaryMultiplier", 1.5f);  // normal difficulty: 25,000,000
    s.SetLong("Balance", 25000000);
  });
  EnterGame("PlayButton");
  ASSERT_TRUE(InGame());
  TrainingSceneController& t = Controller();
  t.DailyUpdate();
  EXPECT_FALSE(Active("FactoriesTraining"));  // nothing spent yet
  Store().SetLong("TotalSpent", 1);
  Store().SetLong("Balance", 24999999);
  t.DailyUpdate();
  EXPECT_FALSE(Active("FactoriesTraining"));
  Store().SetLong("Balance", 25000000);
  t.DailyUpdate();
  EXPECT_TRUE(Active("FactoriesTraining"));
  EXPECT_EQ(Store().GetInt("FactoriesInfoShown", 0), 1);
  t.CloseFactoriesTraining();
  EXPECT_FALSE(Active("FactoriesTraining"));
  t.DailyUpdate();
  EXPECT_FALSE(Active("FactoriesTraining"));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

int RunScript(const std::string& dataDir, const std::string& script, std::string& output) {
  return test::RunDriverScript(dataDir, script, output, 11);
}

// The desktop's exit from the guided tutorial, as a player taps it: the question asks about the
// tutorial alone, no goes on with the page shown, and yes leads to the start menu as the tutorial's
// end does, leaving the same preferences and nothing of the tutorial's company in the folder.
TEST(TutorialScript, TheDesktopsExitLeadsBackToTheMenuAsTheTutorialsEndDoes) {
  const std::string into = "scene 0\nseconds 2\nclick FirstLanguageButton0\nclick TrainingYesButton\nseconds 3\n"
                           "click AgreeTrainingYesButton\nexpect-active TrainingObjects2 yes\n";
  test::TempDir byExit, byEnd;
  std::string out;
  ASSERT_EQ(RunScript(byExit.path,
                      into + "click SaveButton\n"
                             "expect-text LeaveGameText \"Leave the tutorial and go back to the start menu?\"\n"
                             "click LeaveGameNoButton\nseconds 1\nexpect-active LeaveGamePanel no\n"
                             "expect-active TrainingObjects2 yes\n"
                             "click SaveButton\nclick LeaveGameYesButton\nseconds 3\nexpect-active PlayButton yes\n",
                      out),
            0)
      << out;
  ASSERT_EQ(RunScript(byEnd.path, into + "call TrainingSceneController.FinishTraining\nseconds 3\nexpect-active PlayButton yes\n", out), 0)
      << out;
  for (const auto& f : std::filesystem::directory_iterator(byExit.path))
    EXPECT_EQ(ReadFile(f.path()).find("Chipwright Academy"), std::string::npos) << f.path();
  EXPECT_EQ(ReadFile(byExit / "prefs.json"), ReadFile(byEnd / "prefs.json"));
}

// A new game founded from the menu of a player who already chose a language.
constexpr const char* kFoundGame =
    "scene 0\nseconds 2\nclick PlayButton\nseconds 1\n"
    "type CompanyNameInput \"Own Works\"\nclick ApplyCompanyNameButton\nseconds 1\nclick DifficultyButton1\n"
    "click StartGameButton\nseconds 12\n";

// The whole guided tutorial as a player clicks it: each page is checked shown, the player does what
// it asks on the game's own controls beside the card, then presses the page's Next button; a page
// that waits is left by the game event it waits for. As each page opens and again once the player
// has done what it asks, its card covers no control the player could reach and none of what it
// talks about.
struct Step {
  int page;
  const char* act;  // what the player does while the page is shown
  bool next = true;
};
const Step kWalk[] = {
    {1, "expect-active TrainingObjects0 yes\nexpect-active AssistantPortrait yes\nclick AgreeTrainingYesButton\n", false},
    {2, ""},
    {3, "expect-clear TrainingObjects3 TactSpeedButtons DateText\n"},
    {4, "expect-clear TrainingObjects4 BalanceText FansText\n"},
    {5, "click AppBgIcons0\nseconds 2\nclick DownloadButtons1\n"
        "seconds 3\nclick Canvas/AppMarketPanel/TitleBar/CloseButton\nseconds 1\n"},
    {6, "click AppBgIcons1\nseconds 2\nclick CpuCreationButton\nseconds 1\nexpect-clear TrainingObjects6 CpuSide CpuPageBar\n"},
    // the name page keeps its button shut until the studio's field has a name
    {7, "click TrainingNextButton7\nexpect-active TrainingObjects7 yes\ntype processorNameInput \"Zen One\"\nclick CpuApplyNameButton\n"},
    {8, "expect-clear TrainingObjects8 CpuSide CpuPageBar\n"},
    {9, "expect-clear TrainingObjects9 CpuPreview CpuSide\n"},
    {10, "expect-clear TrainingObjects10 CpuSide\n"},
    {11, "click CpuLastPageButton\nseconds 1\nexpect-clear TrainingObjects11 CpuSide CpuPageBar\nclick CpuStartDevelopmentButton\nseconds 1\n"},
    {12, "click Canvas/CreationManagerPanel/TitleBar/CloseButton\nseconds 1\n"},
    {13, ""},
    {14, "click NormalSpeedButton\nseconds 8\nexpect-active TrainingObjects14 yes\nseconds 3\n", false},  // five days
    {15, "expect-text DateText 06.01.2012\n"},
    {16, "click AppBgIcons2\nseconds 1\nexpect-clear TrainingObjects16 OfficeUpgradeCard\n"},
    {17, "click UpgradeButton\n"},
    {18, "click UpgradeButton\nseconds 1\nclick Canvas/UpgradesPanel/TitleBar/CloseButton\nseconds 1\n"},
    {19, ""},
    {20, "click AppBgIcons3\nseconds 1\nexpect-clear TrainingObjects20 EmployeeTabs EmployeeCard\n"},
    {21, "click EmployeeTab0\nseconds 1\nexpect-clear TrainingObjects21 EmployeeCard OfficeSelector\n"},
    {22, ""}, {23, ""}, {24, ""}, {25, ""},
    {26, "click ApproveButton\nclick NextEmployeeButton\nclick ApproveButton\nclick NextEmployeeButton\n"
         "expect-active TrainingObjects26 yes\nclick ApproveButton\nframes 2\n", false},
    {27, "expect-store int CpuEmployeesAmount 4\nexpect-active AssistantPortrait yes\n"
         "click Canvas/EmployeesPanel/TitleBar/CloseButton\nseconds 1\n"},
    {28, ""},
    {29, "click FastSpeedButton\n"},
    {30, "seconds 200\nframes 2\nexpect-active CopiesProducingPanel yes\n", false},  // the development's end
    {31, "expect-active AssistantPortrait no\nexpect-clear TrainingObjects31 CopiesProducingPanelCard\nclick AgreeCopiesButton\nseconds 1\n"},
    {32, "expect-clear TrainingObjects32 ChooseCellPanel\nclick Cell0\nseconds 8\nexpect-clear TrainingObjects32 RatingPanelCard\n"
         "click CloseRatingButton\nseconds 1\n"},
    {33, ""},
    {34, "seconds 12\nexpect-active TrainingObjects34 yes\nseconds 3\nframes 2\n", false},  // a week at normal speed
    {35, "expect-active AssistantPortrait yes\n"},
    {36, "expect-clear TrainingObjects36\nclick FinishTrainingButton\nseconds 3\nexpect-active PlayButton yes\n", false},
};

std::string WalkScript() {
  std::string script;
  for (const Step& s : kWalk) {
    const std::string n = std::to_string(s.page);
    const std::string clear = "frames 1\nexpect-clear TrainingObjects" + n + "\n";
    script += "expect-active TrainingObjects" + n + " yes\n" + clear + s.act;
    if (s.next) script += clear + "click TrainingNextButton" + n + "\nframes 1\n";
  }
  return script;
}

// From the first-run offer into the tutorial and, with a "no" to the guide, on alone and back; then
// a player with a game of their own walks the whole guided tutorial from the menu, and their save is
// untouched.
TEST(TutorialScript, FromTheFirstRunOfferToItsEndAndBackToTheMenu) {
  test::TempDir dir;
  std::string out;
  ASSERT_EQ(RunScript(dir.path,
                      "scene 0\nseconds 2\nclick FirstLanguageButton0\nexpect-active TrainingPanel yes\n"
                      "click TrainingYesButton\nseconds 3\n"
                      "expect-store string CompanyName \"Chipwright Academy\"\n"
                      "expect-active TrainingObjects1 yes\nclick AgreeTrainingNoButton\nexpect-store int Training 1\n"
                      "expect-active TrainingCanvas no\nexpect-active TrainingObjects0 no\n"
                      "call TimeController.TimeScaleButton 2\nseconds 6\n"
                      "call TrainingSceneController.FinishTraining\nseconds 3\n"
                      "expect-active PlayButton yes\n",
                      out),
            0)
      << out;
  // the start scene keeps its settings; nothing of the tutorial's company reached a file
  for (const auto& f : std::filesystem::directory_iterator(dir.path))
    EXPECT_EQ(ReadFile(f.path()).find("Chipwright Academy"), std::string::npos) << f.path();

  ASSERT_EQ(RunScript(dir.path, kFoundGame, out), 0) << out;
  const auto save = std::filesystem::path(dir.path) / "save.txt";
  const std::string before = ReadFile(save);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(RunScript(dir.path,
                      "scene 0\nseconds 2\nclick TutorialButton\nseconds 3\n"
                      "expect-store string CompanyName \"Chipwright Academy\"\n" + WalkScript() +
                      "expect-store string CompanyName \"Own Works\"\n",
                      out),
            0)
      << out;
  EXPECT_EQ(ReadFile(save), before);
}

}  // namespace
