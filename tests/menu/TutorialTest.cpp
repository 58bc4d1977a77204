// The tutorial: its prepared game, its pages and waits, and a way back that leaves the player's own
// game as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameScenes.h"
#include "menu/TrainingSceneController.h"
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
};

// Every way an ordinary game is written, tried in a tutorial game; then the tutorial's end.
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

  Controller().FinishTraining();
  FramesUntil(&Tutorial::InMenu);
  ASSERT_TRUE(InMenu());
  EXPECT_FALSE(Store().training);
  EXPECT_EQ(Store().GetString("CompanyName", ""), "Own Works");
  EXPECT_EQ(Store().GetLong("Balance", 0), 1234);
  Store().WaitForWrites();
  EXPECT_EQ(data->files, files);
  EXPECT_EQ(slotPrefs, std::make_tuple(prefs->GetString("AutosaveDate", ""), prefs->GetString("BackupDate", "")));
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

// A new game founded from the menu of a player who already chose a language.
constexpr const char* kFoundGame =
    "scene 0\nseconds 2\nclick PlayButton\nseconds 1\n"
    "type CompanyNameInput \"Own Works\"\nclick ApplyCompanyNameButton\nseconds 1\nclick DifficultyButton1\n"
    "click StartGameButton\nseconds 12\n";

// From the first-run offer to the tutorial's end and back, as a player does it on real files; then a
// player with a game of their own takes the tutorial from the menu, and their save is untouched.
TEST(TutorialScript, FromTheFirstRunOfferToItsEndAndBackToTheMenu) {
  test::TempDir dir;
  std::string out;
  ASSERT_EQ(RunScript(dir.path,
                      "scene 0\nseconds 2\nclick FirstLanguageButton0\nexpect-active TrainingPanel yes\n"
                      "click TrainingYesButton\nseconds 3\n"
                      "expect-store string CompanyName \"Chipwright Academy\"\n"
                      "call TrainingSceneController.AgreeTraining yes\nexpect-store int Training 1\n"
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
                      "expect-store string CompanyName \"Chipwright Academy\"\n"
                      "call TrainingSceneController.AgreeTraining yes\ncall TimeController.TimeScaleButton 2\nseconds 6\n"
                      "call TrainingSceneController.FinishTraining\nseconds 3\n"
                      "expect-store string CompanyName \"Own Works\"\n",
                      out),
            0)
      << out;
  EXPECT_EQ(ReadFile(save), before);
}

}  // namespace
