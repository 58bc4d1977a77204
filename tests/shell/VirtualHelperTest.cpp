// The game scene's way back to the start menu: save first, then the load behind its progress panel.
#include <algorithm>
#include <optional>

#include "shell/VirtualHelper.h"
#include "simulation/MainSceneFixture.h"
#include "store/SaveFormat.h"

namespace {

struct MainMenuFixture : MainSceneFixture {
  VirtualHelper* helper = nullptr;

  void EnterGame(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    helper = rt->FindObjectOfType<VirtualHelper>();
    ASSERT_NE(helper, nullptr);
  }
  // An int of the written save file, or nothing.
  std::optional<int> SavedInt(const std::string& key) const {
    auto text = ts.data->Read("/save.txt");
    if (!text) return std::nullopt;
    StateStore::SaveObject save;
    std::string error;
    if (!savefile::Read(*text, save, error)) return std::nullopt;
    for (size_t i = 0; i < save.intKeys.size(); ++i)
      if (save.intKeys[i] == key) return save.intValues[i];
    return std::nullopt;
  }
  std::string SceneName() const { return rt->scene()->name(); }
  void RunUntilMenu() {
    for (int f = 0; f < 200 && SceneName() == "MainScene"; ++f) Frame();
    EXPECT_EQ(SceneName(), "Menu");
  }
};

TEST_F(MainMenuFixture, SavesAndThenLoadsTheStartSceneBehindTheProgressPanel) {
  EnterGame([](StateStore& s) { s.SetInt("day", 17); });
  EXPECT_FALSE(Active("LoadScenePanel"));
  helper->MainMenu();
  // The file is written before the load starts.
  EXPECT_EQ(SavedInt("day"), 17);
  EXPECT_EQ(ts.prefs->GetInt("JsonCreated", 0), 1);
  EXPECT_TRUE(Active("LoadScenePanel"));
  EXPECT_EQ(SceneName(), "MainScene");
  RunUntilMenu();
}

// A start scene built in four steps, each of which notes the progress the panel shows meanwhile.
struct SlowStartScene : MainMenuFixture {
  std::vector<std::string> shown;
  std::vector<float> fills;
  void SetUp() override {
    auto a = std::make_unique<cw::RecordingAudio>();
    audio = a.get();
    cw::SetAudioBackend(std::move(a));
    rt = std::make_unique<cw::Runtime>(std::move(ts.services), 11);
    rt->RegisterScene(0, "Menu", [this](cw::SceneBuilder& b) {
      for (int i = 0; i < 4; ++i)
        b.Step([this](cw::Scene&) {
          shown.push_back(helper->LoadingProgressText->text);
          fills.push_back(helper->LoadingProgressBar->fillAmount);
        });
    });
    cw::RegisterGameScenes(*rt);
  }
};

TEST_F(SlowStartScene, TheBarAndThePercentFollowTheLoad) {
  EnterGame();
  helper->MainMenu();
  RunUntilMenu();
  // The percent is the whole part of the fill: 0.675 / 0.9 is just under 0.75 in single precision.
  EXPECT_EQ(shown, (std::vector<std::string>{"0%", "25%", "50%", "74%"}));
  ASSERT_EQ(fills.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(fills[i], 0.25f * static_cast<float>(i), 1e-6f);
}

// A save that cannot be written keeps the old file, and the game goes on in memory: the menu
// loads with the state the game scene had. A tutorial game writes nothing and leaves all the same:
// the menu loads the player's own game from its file.
TEST_F(MainMenuFixture, AFailedSaveLoadsTheMenuFromMemoryAndATutorialLeavesUnsaved) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "failed write");
    const std::string previous = R"({"intKeys":["day"],"intValues":[3]})";
    ts.data->failWrites = false;
    ts.data->files["/save.txt"] = previous;
    ts.prefs->SetInt("JsonCreated", 1);
    EnterGame();
    if (tutorial) store->training = true;
    else ts.data->failWrites = true;
    store->SetInt("day", 23);
    helper->MainMenu();
    Frame(30);
    EXPECT_EQ(ts.data->files["/save.txt"], previous);
    if (tutorial) {
      RunUntilMenu();
      EXPECT_EQ(StateStore::instance->GetInt("day", 0), 3);
      EXPECT_EQ(ts.data->files["/save.txt"], previous);
      continue;
    }
    // The player is told where and why, and the load goes on once the panel is closed.
    ASSERT_TRUE(Active("DataFolderPanel"));
    EXPECT_NE(store->DataFolderText->text.find("mem: (permission denied)"), std::string::npos)
        << store->DataFolderText->text;
    EXPECT_EQ(SceneName(), "MainScene");
    store->CloseDataFolderPanel();
    RunUntilMenu();
    EXPECT_EQ(StateStore::instance->GetInt("day", 0), 23);
  }
}

// Giving up after a bankruptcy ends the game in the save file before the menu loads.
TEST_F(MainMenuFixture, TheEndOfALostGameIsSaved) {
  EnterGame([](StateStore& s) { s.SetLong("Balance", 0); });
  Click("GiveUpButton");
  EXPECT_EQ(store->GetInt("GameLost", 0), 1);
  Click("FinishGameButton");
  EXPECT_EQ(SavedInt("GameFinished"), 1);
  EXPECT_EQ(SavedInt("GameLost"), std::nullopt);
  EXPECT_EQ(SavedInt("HistorySaves"), 1);
  RunUntilMenu();
}

}  // namespace
