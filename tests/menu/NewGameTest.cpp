/*
 * Steps the menu's new-game pipeline frame by frame and checks what it leaves in the store, the
 * save file and the scene. A test opens the menu, hands over a name and a difficulty, calls
 * ApplyNewGame and runs frames until inited turns true; before that the store is partly cleared
 * and partly rewritten, so its contents can't be judged yet. The runtime, the store and the
 * counted file writes come from the shared fixture. The closing tests cover the ways around the
 * pipeline: the tutorial button, and stepping back before Start.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "store/TrainingSettings.h"
#include "support/MenuFixture.h"

using namespace cw;
using cw::test::MenuFixture;

namespace {

// A store as a played game leaves it: products, employees, offices, research, news, events.
void FillPreviousGame(StateStore& s) {
  // The entries are picked so that the clearing test can tell a removed key from a kept or
  // rewritten one. Balance, for example, is 123 here and has to be 25000000 afterwards.
  s.SetInt("GameStarted", 1);
  s.SetInt("GameFinished", 0);
  s.SetLong("Balance", 123);
  s.SetLong("Fans", 77);
  s.SetInt("GameLost", 1);
  s.SetInt("ProcessorsAmount", 2);
  // The count above is 2, so index 2 lies one past the counted items 0 and 1. Its removal shows
  // that clearing reaches at least the index equal to the count; LaptopName2 does the same for
  // laptops.
  s.SetString("CpuName2", "Old chip");
  s.SetInt("CpuPrice0", 5);
  s.SetInt("CpuDesignTemplate9", 3);
  s.SetInt("CpuDesignTemplate8", 3);  // below the first template index: kept
  s.SetInt("GpuName0", 1);            // counter 0 still clears index 0
  s.SetInt("OSAmount", 1);
  s.SetInt("OSDesignLevel", 4);
  s.SetInt("OSPoints1", 9);
  s.SetInt("LaptopAmount", 2);
  s.SetString("LaptopName2", "Old laptop");
  s.SetInt("LaptopCamera1", 3);
  s.SetInt("Laptop1ComponentCompany3", 2);
  s.SetColor("Laptop2Color8", {1, 0, 0, 1});
  s.SetBool("Laptop1Toggle2", true);
  s.SetInt("LaptopDesignTemplate13", 1);
  s.SetInt("DiskMaxHDDSpeed", 6);
  s.SetInt("CpuEmployeesAmount", 2);
  s.SetString("CpuEmployeeName1", "Ann");
  s.SetInt("CpuEmployeeXP1", 40);
  s.SetInt("CpuEmployeeNextResearch0", 2);
  s.SetLong("CpuEmployeesTotalSalary", 900);
  s.SetInt("GpuEmployeeXP0", 5);  // no Gpu employees counted: kept as it was
  s.SetInt("SearchEmployeesAmount", 4);
  s.SetInt("TimeNewId", 120);
  s.SetInt("UnreadNews", 7);
  s.SetInt("GpuOfficeLevel", 3);
  s.SetInt("GpuOfficeOpened", 1);
  s.SetInt("GpuCell1", 4);
  s.SetInt("RAMMaxValue29", 3);
  s.SetInt("FactoryLevel", 2);
  s.SetInt("PensionAge", 70);
  s.SetInt("GpuClockLevel", 5);
  s.SetInt("CpuCoresLevel", 5);
  s.SetInt("MotherboardBoxFontLevel", 5);
  s.SetInt("DiskResearchPoints", 50);
  s.SetInt("SpecialTechnologyLevel3", 1);
  s.SetInt("day", 14);
  s.SetInt("year", 2020);
  s.SetInt("Achievement2", 1);
  s.SetInt("AchievementGemCollected1", 1);
  s.SetInt("Achievement3", 1);
  // The achievements set above don't add up to 30, so the 1 expected later has to come from a new
  // count and can't be a leftover.
  s.SetInt("AchievementGems", 30);
  s.SetInt("FactoriesInfoShown", 1);
  s.SetInt("OSCompanyComponents15", 3);
  s.SetInt("CrysisStage", 2);
  s.SetInt("RandomEventTimer", 10);
  s.SetString("CompanyName3", "My rival");
  s.SetInt("HistorySaves", 2);
  s.SetInt("Gems", 55);
  s.SetInt("Autosave", 2);
  // No difficulty uses 9, so reading 2 afterwards proves that the value was overwritten.
  s.SetFloat("AverageExtraCharge", 9.0f);
}

// StartNewGame sets the fields directly and passes by the name and difficulty panels, so the
// pipeline can be tested with values that the buttons would not let through, such as a difficulty
// of -1.
struct NewGame : MenuFixture {
  void StartNewGame(int difficulty, const std::string& name = "Hiper X") {
    Init().name = name;
    Init().difficulty = difficulty;
    Init().ApplyNewGame();
  }
  // Frames until the pipeline has finished (its waits add up to about 4 s).
  void RunPipeline() {
    // The limit of 600 frames is 10 seconds of game time, well above the pipeline's waits, so a
    // stalled pipeline fails here and does not hang the run. A failed assertion leaves just this
    // helper; the calling test goes on.
    for (int i = 0; i < 600 && !Init().inited; ++i) rt.Frame(1.0f / 60);
    ASSERT_TRUE(Init().inited);
  }
};

TEST_F(NewGame, ClearsThePreviousGameAndWritesTheStartingState) {
  OpenMenuWith(FillPreviousGame);
  StartNewGame(0);
  RunPipeline();
  StateStore& s = Store();
  // Removed, each list represented.
  for (const char* k : {"Fans", "GameLost", "ProcessorsAmount", "CpuName2", "CpuPrice0", "CpuDesignTemplate9", "GpuName0",
                        "OSAmount", "OSDesignLevel", "OSPoints1", "LaptopAmount", "LaptopName2", "LaptopCamera1",
                        "Laptop1ComponentCompany3", "Laptop2Color8", "Laptop1Toggle2", "LaptopDesignTemplate13",
                        "DiskMaxHDDSpeed", "CpuEmployeesAmount", "CpuEmployeeName1", "CpuEmployeeXP1",
                        "CpuEmployeeNextResearch0", "CpuEmployeesTotalSalary", "SearchEmployeesAmount", "TimeNewId",
                        "UnreadNews", "GpuOfficeLevel", "GpuOfficeOpened", "GpuCell1", "RAMMaxValue29", "FactoryLevel",
                        "PensionAge", "DiskResearchPoints",
                        "SpecialTechnologyLevel3", "day", "year", "Achievement3",
                        "OSCompanyComponents15", "CrysisStage", "RandomEventTimer"}) {
    // The list mixes keys of several types, so each is read as an int, a string and a bool, and
    // every read has to give back its fallback.
    EXPECT_EQ(s.GetInt(k, -999), -999) << k;
    EXPECT_EQ(s.GetString(k, "-"), "-") << k;
    EXPECT_EQ(s.GetBool(k, false), false) << k;
  }
  // Fans was stored as a long, a type the three reads above don't ask for.
  EXPECT_EQ(s.GetLong("Fans", -1), -1);
  // Research levels start again from the first level (the table writers set them to 0).
  for (const char* k : {"GpuClockLevel", "CpuCoresLevel", "MotherboardBoxFontLevel"}) EXPECT_EQ(s.GetInt(k, -1), 0) << k;
  EXPECT_EQ(s.GetColor("Laptop2Color8", {0, 0, 0, 0}), (ui::Color{0, 0, 0, 0}));
  // Kept.
  for (const char* k : {"CpuDesignTemplate8", "Achievement2", "AchievementGemCollected1", "FactoriesInfoShown",
                        "HistorySaves", "Gems", "Autosave", "GpuEmployeeXP0", "CompaniesInitialized"})
    EXPECT_NE(s.GetInt(k, -999), -999) << k;
  EXPECT_EQ(s.GetString("CompanyName3", ""), "My rival");
  // Achievement 2 survives with its gem still to claim: the count is that one gem, not the 30 of before.
  EXPECT_EQ(s.GetInt("AchievementGems", -999), 1);
  // Starting values.
  EXPECT_EQ(s.GetLong("Balance", 0), 25000000);
  EXPECT_EQ(s.GetInt("CpuResearchPoints", -1), 0);
  EXPECT_EQ(s.GetString("CompanyName", ""), "Hiper X");
  EXPECT_EQ(s.GetInt("CpuOfficeOpened", 0), 1);
  for (const char* K : {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"}) {
    const std::string k = K;
    EXPECT_EQ(s.GetInt(keys::OfKind(k, "CellAvailable0"), 0), 1) << k;
    EXPECT_EQ(s.GetInt(keys::OfKind(k, "ProductionCost"), 0), 1) << k;
    EXPECT_EQ(s.GetInt(keys::OfKind(k, "MaxProductionCost"), 0), 1) << k;
    // This is the first office's rent at difficulty 0; it grows with the difficulty, as the table
    // in the next test shows.
    EXPECT_EQ(s.GetLong(keys::OfKind(k, "OfficeRent"), 0), 15000) << k;
  }
  EXPECT_EQ(s.GetInt("CrysisTimer", 0), 100);
  EXPECT_EQ(s.GetInt("GameStarted", 0), 1);
  EXPECT_EQ(s.GetInt("GameFinished", -1), 0);
  EXPECT_EQ(s.GetInt("Difficulty", -1), 0);
  EXPECT_EQ(s.GetFloat("AverageExtraCharge", 0), 2.0f);
  // The roster.
  EXPECT_EQ(s.GetInt("CompaniesAmount", 0), 20);
  // The CompanyName entries of a kind are ints, not texts, unlike the plain CompanyName keys with
  // a rival's name.
  EXPECT_EQ(s.GetInt("RAMCompaniesAmount", 0), 3);
  EXPECT_EQ(s.GetInt("RAMCompanyName2", -1), 1);
  EXPECT_EQ(s.GetInt("OSCompanyName1", -1), 16);
  EXPECT_EQ(s.GetInt("GpuCompanyName0", -1), 2);
  // The fallback of -1 coming back means that no such key was written: laptops get no roster
  // count.
  EXPECT_EQ(s.GetInt("LaptopCompaniesAmount", -1), -1);
  EXPECT_EQ(s.GetInt("CompanyBudjet15", 0), 1000000);
  EXPECT_EQ(s.GetInt("CompanyBudjet16", 0), 50);
  // The market timeline was written whole before the pipeline went on.
  EXPECT_TRUE(Init().newsInited);
  // The dates run from index 0 to 606, which makes 607 entries. The check on 607 uses "-" as its
  // fallback, so even an empty text stored there would fail.
  EXPECT_FALSE(s.GetString("TimeNewDate0", "").empty());
  EXPECT_FALSE(s.GetString("TimeNewDate606", "").empty());
  EXPECT_EQ(s.GetString("TimeNewDate607", "-"), "-");
}

TEST_F(NewGame, DifficultyValuesAndTheOfficeTable) {
  struct Case {
    int difficulty;
    float extra, diff, dev, salary;
    int64_t rent1, rent10, price2, price10;
  };
  // The rows keep fixed ratios: the tenth rent is 2500 times the first, the second price 25 times
  // the first rent, and the tenth price 10 times the tenth rent. For difficulty 0 that is 15000,
  // 37500000, 375000 and 375000000.
  for (const Case& c : {Case{0, 2.0f, 1.0f, 1.5f, 1.5f, 15000, 37500000, 375000, 375000000},
                        Case{1, 1.75f, 0.8f, 1.75f, 2.0f, 20000, 50000000, 500000, 500000000},
                        Case{2, 1.5f, 0.6f, 2.0f, 3.0f, 30000, 75000000, 750000, 750000000}}) {
    // Each round opens the menu again on the same fixture, so the later difficulties have to
    // overwrite the values of the one before.
    OpenMenu();
    StartNewGame(c.difficulty);
    RunPipeline();
    StateStore& s = Store();
    // Exact comparison of floats holds here as long as the store keeps the very constant; a value
    // computed on the way, such as 0.8, could differ in its last bit.
    EXPECT_EQ(s.GetFloat("AverageExtraCharge", 0), c.extra);
    EXPECT_EQ(s.GetFloat("DifficultyMultiplier", 0), c.diff);
    EXPECT_EQ(s.GetFloat("DevelopmentMultiplier", 0), c.dev);
    EXPECT_EQ(s.GetFloat("SalaryMultiplier", 0), c.salary);
    EXPECT_EQ(s.GetLong("OfficeRent1", 0), c.rent1);
    EXPECT_EQ(s.GetLong("OfficeRent10", 0), c.rent10);
    // The first office is free, and the fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(s.GetLong("OfficePrice1", -1), 0);
    EXPECT_EQ(s.GetLong("OfficePrice2", 0), c.price2);
    EXPECT_EQ(s.GetLong("OfficePrice10", 0), c.price10);
    EXPECT_EQ(s.GetInt("OfficeCapacity10", 0), 32);
    EXPECT_EQ(s.GetLong("GpuOfficeRent", 0), c.rent1);
  }
}

TEST_F(NewGame, NegativeDifficultyDoesNothing) {
  OpenMenu();
  // The pipeline adds many int and float keys, so an unchanged number of them shows that it did
  // not run.
  const size_t before = Store().ints.size() + Store().floats.size();
  StartNewGame(-1);
  // These frames give a delayed start the chance to show itself before the checks.
  rt.RunFrames(30);
  EXPECT_FALSE(Active("InitPanel"));
  EXPECT_EQ(Store().ints.size() + Store().floats.size(), before);
  EXPECT_EQ(Store().GetInt("Difficulty", -1), -1);
}

// Two conditions guard the scene change, and each half of the test makes a different one finish
// last. At 60 frames a second the pipeline's 4 seconds take about 240 frames, more than 151; at
// 0.1 seconds a frame they take about 40.
TEST_F(NewGame, TheSceneChangesOnlyAfterBothThePipelineAnd151Frames) {
  OpenMenu();
  StartNewGame(1);
  EXPECT_TRUE(Active("InitPanel"));
  long long frames = 0;
  while (!Init().inited && frames < 600) {
    rt.Frame(1.0f / 60);
    ++frames;
    ASSERT_FALSE(rt.loading()) << "frame " << frames;
  }
  // With coarse frames the pipeline ends before the rings have turned 151 times.
  OpenMenu();
  StartNewGame(1);
  int f = 0;
  while (!Init().inited) {
    rt.Frame(0.1f);
    ++f;
  }
  // If the pipeline needed more frames than this, the loop below would have nothing left to prove
  // about the frame count.
  EXPECT_LT(f, 150);
  // f counts the frames already run. Starting from 40, for example, the loop runs frames 41 to
  // 149, and loading must not have begun after any of them.
  for (; f < 149; ++f) {
    rt.Frame(0.1f);
    ASSERT_FALSE(rt.loading()) << f;
  }
  // Ten frames of slack follow. A load may finish within a single frame, so being in the main
  // scene already counts as well.
  for (int i = 0; i < 10 && !rt.loading() && !InMainScene(); ++i) rt.Frame(0.1f);
  EXPECT_TRUE(rt.loading() || InMainScene());
}

TEST_F(NewGame, APauseDuringThePipelineLeavesTheOldSaveAlone) {
  OpenMenuWith(FillPreviousGame);
  const std::string oldSave = *data->Read("/save.txt");
  StartNewGame(0);
  rt.RunFrames(60);  // part-way: products cleared, tables not written yet
  // The pipeline must still be at work here, otherwise the events below would meet a finished game
  // and the test would show nothing.
  ASSERT_FALSE(Init().inited);
  // Pause, loss of focus and quit are all sent while the store is half cleared. Writing it now
  // would replace the player's old game with a broken one, so the file must stay the same, byte
  // for byte.
  rt.SendPause(true);
  rt.SendFocus(false);
  rt.SendQuit();
  EXPECT_EQ(*data->Read("/save.txt"), oldSave);
  RunPipeline();
  // The save may follow some frames after inited turns true, so more frames run before the file is
  // compared.
  rt.RunFrames(200);
  EXPECT_NE(*data->Read("/save.txt"), oldSave);  // the finished new game is saved
}

TEST_F(NewGame, ADoubleTapStartsOnePipelineAndOneLoad) {
  OpenMenu();
  Init().name = "A";
  Init().OnDifficultyClick(0);
  // The count is taken after the difficulty click, so only writes from the two ApplyNewGame calls
  // onward are measured.
  const int writesBefore = data->writes;
  Init().ApplyNewGame();
  Init().ApplyNewGame();
  RunPipeline();
  for (int i = 0; i < 400 && !InMainScene(); ++i) rt.Frame(1.0f / 60);
  EXPECT_TRUE(InMainScene());
  // Exactly one write up to the main scene: a second pipeline or a second load would be expected
  // to save again.
  EXPECT_EQ(data->writes - writesBefore, 1);
}

}  // namespace

TEST_F(NewGame, TheTutorialButtonCarriesThePlayersSettingsIntoTheTutorial) {
  OpenMenuWith([](StateStore& s) {
    s.SetInt("Language", 3);
    s.SetInt("Sounds", 0);
  });
  OpenMenu();  // a second visit leaves one carrier
  // The carrier lives among the persistent objects and so outlasts the menu scene, which is why
  // two visits could leave two of them.
  auto carriers = rt.persistent().FindObjectsOfType<TrainingSettings>(true);
  ASSERT_EQ(carriers.size(), 1u);
  rt.Frame(1.0f / 60);
  Click("TutorialButton");
  // Language 3 and Sounds 0 are the values set above. Music was not set there and arrives as 1, so
  // a setting left alone reaches the tutorial switched on, not as 0.
  EXPECT_EQ(carriers[0]->values, (std::array<int, 5>{0, 3, 1, 0, 0}));  // ShowFps, Language, Music, Sounds, Theme
  EXPECT_EQ(prefs->GetInt("Training", 0), 1);
}

namespace {

// The name and difficulty steps: each has a way back (its button and Escape), and Start stays
// disabled until a difficulty is chosen, each difficulty saying what it changes.
TEST_F(NewGame, TheStepsGoBackAndStartWaitsForADifficulty) {
  OpenMenu();
  Store().SetInt("AnimSpeed", 0);  // the fades switch at once
  // The press has to fall between BeginFrame and the runtime's frame to be seen in that frame.
  // Input is one shared object, so the key is released and a new input frame begun, which leaves
  // the next call a new press and no held key.
  auto escape = [&] {
    Input::Get().BeginFrame(rt.time().time);
    Input::Get().KeyPressed(Key::Escape);
    rt.Frame(1.0f / 60);
    Input::Get().KeyReleased(Key::Escape);
    Input::Get().BeginFrame(rt.time().time);
  };
  // The button is looked up while its panel is still hidden, and the same pointer serves both
  // passes below.
  auto* start = rt.Find("StartGameButton", true)->GetComponent<ui::Button>();
  auto toDifficulty = [&] {
    Click("PlayButton");
    ASSERT_TRUE(Active("NewGamePanel"));
    Init().CompanyNameInput->SetText("Hiper X");
    Click("ApplyCompanyNameButton");
    ASSERT_TRUE(Active("DifficultyPanel"));
  };

  toDifficulty();
  EXPECT_FALSE(start->interactable);
  // Click reports whether the button took the tap, so a disabled Start has to refuse it as well as
  // look disabled.
  EXPECT_FALSE(start->Click());
  for (int i = 0; i < 3; ++i) {
    const std::string line = TextOf("DifficultyEffect" + std::to_string(i)).text;
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find("_effect"), std::string::npos) << line;  // a text, not its key
  }
  escape();  // back to the name step
  EXPECT_FALSE(Active("DifficultyPanel"));
  EXPECT_TRUE(Active("NewGamePanel"));
  escape();  // and back to the menu
  EXPECT_FALSE(Active("NewGamePanel"));

  // The second pass goes back by the buttons where the first used Escape, and this time with a
  // difficulty chosen, which enables Start.
  toDifficulty();
  Click("DifficultyButton1");
  EXPECT_TRUE(start->interactable);
  Click("DifficultyBackButton");
  EXPECT_FALSE(Active("DifficultyPanel"));
  Click("NewGameBackButton");
  EXPECT_FALSE(Active("NewGamePanel"));
  // Stepping back after a choice must not have begun a game.
  EXPECT_FALSE(Init().leaving);
}

}  // namespace
