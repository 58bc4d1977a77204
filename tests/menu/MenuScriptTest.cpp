// Whole features through the headless driver, on a real data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/MenuFixture.h"
#include "support/TempDir.h"

using namespace cw;
using cw::test::MenuFixture;

namespace {

// Each call builds its own Runtime on the given folder, so it stands for one start of the program:
// what a later call knows of an earlier one has to come from the files in dataDir. The result is
// the driver's own return code, which the tests expect to be 0.
int RunScript(const std::string& dataDir, const std::string& script, std::string* output = nullptr) {
  Runtime rt(Services::Real(dataDir), 7);
  RegisterGameScenes(rt);
  RegisterGameDriverCommands();
  std::ostringstream out;
  HeadlessDriver driver(rt, out);
  std::istringstream in(script);
  int rc = driver.Run(in);
  // The quit goes out while the runtime still exists and before the output is copied, so a save
  // made on quitting is on disk when the caller reads the folder, and text printed on the way out
  // reaches output too.
  rt.SendQuit();
  if (output) *output = out.str();
  return rc;
}

// A file that can't be opened gives an empty string and no error. The callers search the result
// for a key or a name, so a missing save still fails their checks.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Two starts share one folder. The first goes from the language chooser through name and
// difficulty into a new game; the second has just the saved files to go by and must skip those
// steps.
TEST(MenuScript, FromAFreshFolderToTheGameAndBackIntoIt) {
  test::TempDir dir;
  std::string out;
  // This is an assertion that ends the test on failure, because the second start below has nothing
  // to continue unless the first one reached the game.
  ASSERT_EQ(RunScript(dir.path,
                      "scene 0\n"
                      "expect-active FirstLanguagePanel yes\n"
                      "expect-active TrainingPanel yes\n"
                      "seconds 2\n"  // the splash covers the chooser until it fades
                      "click FirstLanguageButton3\n"
                      "expect-active FirstLanguagePanel no\n"
                      "click TrainingNoButton\n"
                      "seconds 2\n"
                      "click PlayButton\n"
                      "seconds 1\n"
                      "expect-active NewGamePanel yes\n"
                      "click ApplyCompanyNameButton\n"
                      "expect-active DifficultyPanel no\n"
                      "type CompanyNameInput \"Hiper X\"\n"
                      "click ApplyCompanyNameButton\n"
                      "seconds 1\n"
                      "expect-active DifficultyPanel yes\n"
                      "click DifficultyButton2\n"
                      "expect-active DifficultyHighlight2 yes\n"
                      "click StartGameButton\n"
                      "expect-active InitPanel yes\n"
                      "seconds 12\n"
                      "expect-active DateText yes\n"
                      "expect-text DateText 01.01.2012\n"
                      "expect-store string CompanyName Hiper X\n"
                      "expect-store int Difficulty 2\n"
                      "expect-store long Balance 25000000\n"
                      "expect-store int GameStarted 1\n"
                      "expect-store int GameFinished 0\n"
                      "expect-store int CompaniesAmount 20\n"
                      "expect-store int CrysisTimer 100\n"
                      "expect-store int Language 3\n"
                      "dump-store -\n",
                      &out),
            0)
      << out;
  // The dump is the save text of the state the game scene runs on.
  EXPECT_NE(out.find("\"Hiper X\""), std::string::npos) << out;
  // With CompaniesAmount at 20 the companies are numbered 0 to 19, so this key belongs to the last
  // one and shows that the list was written to its end.
  EXPECT_NE(out.find("\"CompanyBudjet19\""), std::string::npos) << out;
  const std::string save = ReadFile(dir / "save.txt");
  EXPECT_NE(save.find("\"Hiper X\""), std::string::npos);
  EXPECT_NE(save.find("\"GameStarted\""), std::string::npos);
  EXPECT_NE(save.find("\"CrysisTimer\""), std::string::npos);
  // Start again: Play goes straight into the same game.
  ASSERT_EQ(RunScript(dir.path,
                      "scene 0\n"
                      "expect-active FirstLanguagePanel no\n"
                      "expect-active Version3_0Panel yes\n"
                      "seconds 2\n"  // a new start shows the splash again
                      "click CloseVersion3_0Button\n"
                      "seconds 2\n"
                      "click PlayButton\n"
                      "call Initialization.OnPlayClick\n"
                      "expect-active LoadingPanel yes\n"
                      "seconds 2\n"
                      "expect-active DateText yes\n"
                      "expect-store string CompanyName Hiper X\n"
                      "expect-store int GameStarted 1\n",
                      &out),
            0)
      << out;
  // Loading the game and quitting again must not replace the save with one that lacks the company.
  EXPECT_NE(ReadFile(dir / "save.txt").find("\"Hiper X\""), std::string::npos);
}

using RivalNames = MenuFixture;

// The dropdown chooses which rival is edited, the input holds the new name, and ChangeName applies
// it. An accepted name has to reach the store and the dropdown's own line, both under the same
// index.
TEST_F(RivalNames, TheRivalNameEditorTrimsAndRefusesEmptyNames) {
  OpenMenu();
  auto* dd = rt.Find("CompanyNamesDropdown", true)->GetComponent<ui::Dropdown>();
  // The size is checked before options[14] is read, as an index past the end would be undefined
  // behaviour.
  ASSERT_EQ(dd->options.size(), 29u);
  // The sixth letter is the Cyrillic es (U+0441), written as an escape because it looks just like
  // a Latin c in an editor.
  EXPECT_EQ(dd->options[14].text, "Micro\u0441oft");
  dd->SetValue(14);
  Init().CompaniesEditorInput->SetText("   ");
  Init().ChangeName();
  EXPECT_EQ(Store().GetString("CompanyName14", ""), "Micro\u0441oft");
  // A refused name leaves the stored one as it was and turns the placeholder red, which is how the
  // player learns of the refusal.
  EXPECT_EQ(Init().CompaniesEditorPlaceholder->color, (ui::Color{1, 0.3f, 0.3f, 1}));
  Init().CompaniesEditorInput->SetText("  Macrohard  ");
  Init().ChangeName();
  EXPECT_EQ(Store().GetString("CompanyName14", ""), "Macrohard");
  EXPECT_EQ(dd->options[14].text, "Macrohard");
  // An accepted name empties the input, ready for the next rival.
  EXPECT_EQ(Init().CompaniesEditorInput->text, "");
  // A name of spaces passes the name step, though.
  Init().CompanyNameInput->SetText("   ");
  Init().ApplyCompanyName();
  EXPECT_EQ(Init().name, "   ");
  // The changed name is read back at the next start.
  Store().Save();
  // Opening the menu again makes it read the names anew, so the match below comes from stored data
  // and not from the array that ChangeName worked on.
  OpenMenu();
  EXPECT_EQ(Init().CompanyNames[14], "Macrohard");
}

// A tap on the black fade between two menu panels finishes it: the settings stand at once.
TEST(MenuScript, ATapOnTheBlackFadeFinishesIt) {
  // The first pair of expectations shows the fade still running after three frames. The second
  // pair comes only three frames after the tap, which ties the switch of panels to the tap and not
  // to the time gone by.
  test::TempDir dir;
  std::string out;
  EXPECT_EQ(RunScript(dir.path,
                      "scene 0\nseconds 2\nclick FirstLanguageButton0\nclick TrainingNoButton\nseconds 2\n"
                      "click SettingsButton\nframes 3\n"
                      "expect-active BlackHider yes\nexpect-active SettingsPanel no\n"  // a 0.4 s rise runs
                      "click BlackHider\nframes 3\n"
                      "expect-active SettingsPanel yes\nexpect-active BlackHider no\n",
                      &out),
            0)
      << out;
}

}  // namespace
