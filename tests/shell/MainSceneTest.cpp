// Entering the game scene: its store takes over only once it has loaded.
#include "simulation/MainSceneFixture.h"
#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

using MainSceneLoad = MainSceneFixture;

TEST_F(MainSceneLoad, TheRunningSceneKeepsItsStoreUntilTheGameSceneHasLoaded) {
  ts.data->files["/save.txt"] = R"({"intKeys":["day"],"intValues":[9]})";
  ts.prefs->SetInt("JsonCreated", 1);
  auto& first = rt->NewEmptyScene("Before");
  auto* old = first.CreateObject("Manager")->AddComponent<StateStore>();
  rt->Frame(1.0f / 60.0f);
  ASSERT_EQ(StateStore::instance.get(), old);
  old->SetInt("day", 3);

  auto op = rt->LoadSceneAsync("MainScene");
  for (int f = 0; f < 20 && !op->isDone; ++f) {
    // Every frame of the old scene still sees its own store and its own state.
    ASSERT_EQ(StateStore::instance.get(), old) << "frame " << f;
    rt->Frame(1.0f / 60.0f);
  }
  ASSERT_TRUE(op->isDone);
  ASSERT_TRUE(StateStore::instance);
  EXPECT_NE(StateStore::instance->scene().name(), "Before");
  EXPECT_EQ(StateStore::instance->GetInt("day", 0), 9);  // read from the file at creation
}

// The desktop's exit button asks before it leaves: no keeps the game running, yes saves and goes
// back to the start menu.
TEST(LeaveGame, TheExitButtonAsksFirst) {
  cw::test::TempDir dir;
  const std::string script = cw::test::NewGameScript("Leaving Soon", 0) +
      "click DailyRewardCloseButton\n"
      "click SaveButton\n"
      "expect-active LeaveGamePanel yes\n"
      "expect-text LeaveGameText \"Save the game and go back to the start menu?\"\n"
      "seconds 1\n"
      "expect-active pcMenuPanel yes\n"
      "click LeaveGameNoButton\n"
      "expect-active LeaveGamePanel no\n"
      "seconds 1\n"
      "expect-active pcMenuPanel yes\n"
      "click SaveButton\n"
      "click LeaveGameYesButton\n"
      "seconds 3\n"
      "expect-active PlayButton yes\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
