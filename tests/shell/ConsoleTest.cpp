// The developer console and the sandbox, driven through their windows in the game scene.
#include "shell/AppsController.h"
#include "shell/DevellopingUtile.h"
#include "shell/Sandbox.h"
#include "simulation/MainSceneFixture.h"

namespace {

// Feeds lines to the console through its input field and run button, and values to the sandbox
// through its own controls, then compares the text shown with what the store, the prefs and the
// data files hold. Both windows are apps of the shell, so a test first opens one by id, 3 or 14,
// and lets a second pass before looking up its component. State builds up within a test: later
// lines read keys that earlier ones wrote.
struct Console : MainSceneFixture {
  AppsController* apps = nullptr;
  DevellopingUtile* console = nullptr;

  void Open(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    apps = rt->FindObjectOfType<AppsController>();
    apps->OpenTargetApp(3, false);
    rt->RunSeconds(1);
    console = rt->FindObjectOfType<DevellopingUtile>();
    ASSERT_NE(console, nullptr);
  }
  // Types a line and presses the run button; returns what the console shows.
  std::string Type(const std::string& line) {
    console->inputField->SetText(line);
    Click("ConsoleRunButton");
    return console->outputText->text;
  }
};

TEST_F(Console, CommandsReadAndWriteStoreKeysByType) {
  Open();
  // Seeded directly, because the console cannot be given a fraction; the getfloat line below then
  // shows that one is still printed in full.
  store->SetFloat("Share", 2.5f);
  struct Case {
    const char* line;
    const char* shown;
  };
  // The lines run in order on one store, so the get commands read what the set commands left. The
  // command word ignores case while the key keeps its own: SETINT writes Gems. Negative numbers
  // are accepted where no limit applies, as with Balance, but an employee count is raised to 0.
  // For totaldays the order is day, month, year, and January 1, 2012 is day 1; 1.3.2012 gives 31 +
  // 28 + 1 = 60.
  for (const Case& c : {Case{"SETINT.Gems.100", "Variable Gems set to 100"},
                        Case{"setlong.Balance.-5", "Variable Balance set to -5"},
                        // a count that sizes a loop or a list is held to what the game holds
                        Case{"setint.HistorySaves.200000000", "Variable HistorySaves set to 1000"},
                        Case{"setint.CpuEmployeesAmount.-3", "Variable CpuEmployeesAmount set to 0"},
                        // no decimal point can be typed: the part after it is another argument
                        Case{"setfloat.MarketMultiplier.1.5", "Variable MarketMultiplier set to 1"},
                        Case{"setstring.CompanyName.Hiper X", "Variable CompanyName set to Hiper X"},
                        Case{"getint.Gems", "Gems: 100"}, Case{"getint.Absent", "Absent: 0"},
                        Case{"getlong.Balance", "Balance: -5"}, Case{"getfloat.Share", "Share: 2.5"},
                        Case{"getstring.Absent", "Absent: not initialized"},
                        Case{"colors", "Colors: white, red, blue, green, cyan, yellow, purple, orange"},
                        Case{"totaldays.1.1.2012", "Total days: 1"}, Case{"totaldays.1.3.2012", "Total days: 60"},
                        Case{"jump", "This command doesn't exists! Type \"commands\" to see commands list"}})
    EXPECT_EQ(Type(c.line), c.shown) << c.line;
  // The reply text alone would not prove a write, so the store is read as well, each key by its
  // own type.
  EXPECT_EQ(store->GetInt("Gems", 0), 100);
  EXPECT_EQ(store->GetLong("Balance", 0), -5);
  EXPECT_EQ(store->GetFloat("MarketMultiplier", 0), 1.0f);
  EXPECT_EQ(store->GetString("CompanyName", ""), "Hiper X");
  EXPECT_EQ(Type("commands"), console->CommandsList);
  EXPECT_NE(console->CommandsList.find("removealldata"), std::string::npos);
}

TEST_F(Console, AMalformedCommandSaysSoInOneLineAndChangesNothing) {
  Open();
  // The frame rate is not kept in the store, so comparing the save text would miss a change by an
  // fps line. A known value is set here and checked at the end.
  rt->targetFrameRate = 60;
  const std::string before = store->SaveText();
  // The lines cover a missing value or key, text that is no number, a number too large for an int,
  // an exponent in a whole number, a float that is not finite, an unknown colour, a frame rate of
  // 0, and months or days that do not exist.
  for (const char* line : {"setint.Gems", "setint.Gems.abc", "setint.Gems.99999999999", "setint..5", "setlong.Fans.1e3",
                           "setfloat.Share.nan", "getint", "getstring.", "setcolor.pink", "setcolor", "fps", "fps.fast",
                           "fps.0", "totaldays.1.13.2012", "totaldays.1.0.2012", "totaldays.1.1", "totaldays.x.1.2012"}) {
    const std::string shown = Type(line);
    // Searching backwards from position 0 can match just at the start, so this checks the prefix;
    // what follows it may differ by command.
    EXPECT_EQ(shown.rfind("Wrong arguments", 0), 0u) << line << ": " << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << line;
  }
  EXPECT_EQ(store->SaveText(), before);
  EXPECT_EQ(rt->targetFrameRate, 60);
}

TEST_F(Console, SetColorTintsTheConsoleAndItsIconsAndFpsSetsTheFrameRate) {
  Open([](StateStore& s) {
    // Puts the console on slot 1, so that its desktop icon exists next to the app store's on slot
    // 0.
    s.SetInt("App1", 3);
    s.SetInt("AppInstalled3", 1);
  });
  const std::string shownBefore = Type("getint.Gems");
  EXPECT_EQ(Type("setcolor.RED"), shownBefore);  // the output stays as it was
  const cw::ui::Color red{1, 0, 0, 1};
  EXPECT_EQ(store->GetColor("DevUtileColor"), red);
  EXPECT_EQ(console->outputText->color, red);
  // One command reaches three places: the console's text, the icon of the slot it stands on, and
  // its row in the app store. Slot 0 stays white, so the tint belongs to the app and not to the
  // whole desktop.
  EXPECT_EQ(apps->AppFilledIcons[1]->color, red);
  EXPECT_EQ(apps->appItems[3]->Icon->color, red);
  EXPECT_EQ(apps->AppFilledIcons[0]->color, (cw::ui::Color{1, 1, 1, 1}));

  Type("fps.45");
  EXPECT_EQ(rt->targetFrameRate, 45);
  // The -1 default would give way to any stored value, so the rate holds for the running game
  // alone.
  EXPECT_EQ(store->GetInt("Fps", -1), -1);  // not stored
}

TEST_F(Console, RemoveAllDataStopsTheGameSavingAndRemovesTheSaveBeforeQuitting) {
  Open();
  // The clock has to be running first, or the speed of 0 checked after the removal would prove
  // nothing.
  clock->TimeScaleButton(1);
  store->Save();
  // Planted beside the real save to show which names the removal takes: the numbered .replaced
  // copies go, while .damaged stays although it also begins with the save's name.
  for (const char* f : {"/autosave.txt", "/backup.txt", "/save.txt.damaged", "/save.txt.replaced", "/save.txt.replaced.2"})
    ts.data->files[f] = "{}";
  for (const char* k : {"AutosaveCreated", "BackupCreated"}) ts.prefs->SetInt(k, 1);
  // Makes sure the save left its mark, so that the missing key below is the work of the removal.
  ASSERT_EQ(ts.prefs->GetInt("JsonCreated", 0), 1);

  const std::string said = Type("removealldata");
  EXPECT_EQ(said, "All data succesfully removed");
  // The save and the saves kept aside from it go; the automatic copies stay with their marks.
  for (const char* f : {"/save.txt", "/save.txt.replaced", "/save.txt.replaced.2"}) EXPECT_FALSE(ts.data->Exists(f)) << f;
  for (const char* f : {"/autosave.txt", "/backup.txt", "/save.txt.damaged"}) EXPECT_TRUE(ts.data->Exists(f)) << f;
  // Each mark follows its file: the save's goes with it, and those of the two automatic copies
  // remain because the copies do.
  EXPECT_FALSE(ts.prefs->HasKey("JsonCreated"));
  for (const char* k : {"AutosaveCreated", "BackupCreated"}) EXPECT_EQ(ts.prefs->GetInt(k, 0), 1) << k;
  EXPECT_EQ(clock->TactSpeed, 0);

  // Nothing writes the game back while the countdown runs: not a save, a day, a pause or the quit.
  const int day = clock->totalDays;
  EXPECT_FALSE(store->Save());
  // A pause is sent in the middle of the countdown, and the quit after it, since each is a moment
  // when the game could write its save back. The file and its mark are looked for again at the
  // very end.
  rt->SendPause(true);
  // The removal message stands until the first count replaces it. At 1.5 s the text says 3, at 2.5
  // s it says 2, and by 4.2 s the quit has been requested.
  rt->RunSeconds(1.5f);
  EXPECT_EQ(console->outputText->text, "App will be closed in 3 seconds");
  EXPECT_FALSE(rt->quitRequested());
  rt->RunSeconds(1);
  EXPECT_EQ(console->outputText->text, "App will be closed in 2 seconds");
  rt->RunSeconds(1.7f);
  EXPECT_TRUE(rt->quitRequested());
  rt->SendQuit();
  EXPECT_EQ(clock->totalDays, day);
  EXPECT_FALSE(ts.data->Exists("/save.txt"));
  EXPECT_FALSE(ts.prefs->HasKey("JsonCreated"));
}

TEST_F(Console, ARemovalThatFailedIsNotReportedAsDone) {
  Open();
  store->Save();
  // From here on deletions fail, so the save must still be there after the command.
  ts.data->failDeletes = true;
  const std::string said = Type("removealldata");
  EXPECT_EQ(said, "Could not remove: save.txt");
  EXPECT_TRUE(ts.data->Exists("/save.txt"));
  rt->RunSeconds(1.5f);
  // The failure stays on the first line while the count runs below it, so the countdown does not
  // wipe it out. The game goes on to close even though the removal failed.
  EXPECT_EQ(console->outputText->text, "Could not remove: save.txt\nApp will be closed in 3 seconds");
}

// Shares the app controller and scene helpers of the console fixture but opens app 14 in place of
// the console, so the console pointer stays null in these tests.
struct SandboxApp : Console {
  Sandbox* sandbox = nullptr;
  void OpenSandbox(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    apps = rt->FindObjectOfType<AppsController>();
    apps->OpenTargetApp(14, false);
    rt->RunSeconds(1);
    sandbox = rt->FindObjectOfType<Sandbox>();
    ASSERT_NE(sandbox, nullptr);
  }
  // The first argument selects the value: 0 money, 1 research points, 2 fans, 3 gems. The office
  // matters for research points, where 3 is RAM.
  void Set(int what, int office, const std::string& value) {
    sandbox->CharDropdown->SetValue(what);
    sandbox->OfficeDropdown->SetValue(office);
    sandbox->ValueInput->SetText(value);
    Click("ApplyValueButton");
  }
};

TEST_F(SandboxApp, NothingChangesUntilTheWarningIsAcceptedAndAClosedWarningComesBack) {
  OpenSandbox();
  EXPECT_TRUE(Active("AchievementsOffPanel"));
  EXPECT_EQ(TextOf("CharDropdownText"), LanguageController::GetCapString("money"));
  sandbox->ValueInput->SetText("5");
  // Called directly and not through its button, so the check for the accepted warning must sit in
  // the method itself and not depend on the panel covering the controls. The balance keeps its
  // starting value.
  sandbox->ApplyValueChange();
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
  // Leaving from the warning leaves the sandbox unused; it asks again.
  apps->CloseApp(apps->AppPanels[14].get());
  rt->RunSeconds(1);
  apps->OpenTargetApp(14, false);
  rt->RunSeconds(1);
  EXPECT_TRUE(Active("AchievementsOffPanel"));
  EXPECT_EQ(store->GetInt("SandboxUsed", 0), 0);

  Click("ConfirmSandboxButton");
  EXPECT_EQ(store->GetInt("SandboxUsed", 0), 1);
  EXPECT_FALSE(Active("AchievementsOffPanel"));
  apps->CloseApp(apps->AppPanels[14].get());
  rt->RunSeconds(1);
  apps->OpenTargetApp(14, false);
  rt->RunSeconds(1);
  EXPECT_FALSE(Active("AchievementsOffPanel"));
}

TEST_F(SandboxApp, TheMemoryLookSelectorMarksTheChosenModule) {
  // With the flag already set, no warning stands in the way.
  OpenSandbox([](StateStore& s) { s.SetInt("SandboxUsed", 1); });
  const auto& images = sandbox->RAMCreationDesignImages;
  // Stops the test here if an image is missing, before the lines below read through the pointers.
  ASSERT_TRUE(images[0] && images[1]);
  EXPECT_EQ(images[0]->color, sandbox->RAMActiveColor);
  EXPECT_EQ(images[1]->color, sandbox->RAMUnactiveColor);
  // Choosing one module must also clear the other, so both colours are checked after each click,
  // and the way back is tried as well.
  Click("RamDesignText1");
  EXPECT_EQ(images[1]->color, sandbox->RAMActiveColor);
  EXPECT_EQ(images[0]->color, sandbox->RAMUnactiveColor);
  Click("RamDesignText0");
  EXPECT_EQ(images[0]->color, sandbox->RAMActiveColor);
  EXPECT_EQ(images[1]->color, sandbox->RAMUnactiveColor);
}

TEST_F(SandboxApp, ValuesAreSetWithinTheirLimits) {
  OpenSandbox([](StateStore& s) { s.SetInt("SandboxUsed", 1); });
  struct Case {
    int what, office;
    const char* typed;
    bool tooBig;
  };
  // The gem limit is inclusive: 2,000,000,000 passes and one more is refused, although an int
  // could still hold it. Negative values are taken as typed. Text that is no number is ignored
  // without the warning, and fans accept twelve digits because they are stored as a long.
  for (const Case& c : {Case{3, 0, "2000000000", false}, Case{3, 0, "2000000001", true}, Case{3, 0, "-4", false},
                        Case{1, 3, "-7", false}, Case{1, 3, "99999999999", true}, Case{0, 0, "-5", false},
                        Case{0, 0, "lots", false}, Case{2, 0, "123456789012", false}}) {
    const std::string before = store->SaveText();
    Set(c.what, c.office, c.typed);
    EXPECT_EQ(Active("MaxValuePanel"), c.tooBig) << c.typed;
    // A value that is too big is refused outright, not cut down to the limit, so the whole save
    // text must be the same as before.
    if (c.tooBig) {
      EXPECT_EQ(store->SaveText(), before) << c.typed;
    }
    // Closed before the next case, which expects the panel to be down unless its own value raises
    // it.
    if (c.tooBig) Click("CloseMaxValueButton");
  }
  // These are the values left by the last accepted entry for each key; the -4 replaced the two
  // billion set earlier.
  EXPECT_EQ(store->GetInt("Gems", 0), -4);
  EXPECT_EQ(store->GetInt("RAMResearchPoints", 0), -7);
  EXPECT_EQ(store->GetLong("Balance", 0), -5);  // "lots" changed nothing
  EXPECT_EQ(store->GetLong("Fans", 0), 123'456'789'012);
  EXPECT_EQ(TextOf("CurrentValue"), LanguageController::GetCapString("cur_value") + ": 123,456,789,012");
  // An empty entry changes nothing, but the line for the current value now follows the new
  // selection, and money carries a dollar sign where fans do not.
  Set(0, 0, "");
  EXPECT_EQ(TextOf("CurrentValue"), LanguageController::GetCapString("cur_value") + ": -5$");
  EXPECT_EQ(sandbox->ValueInput->text, "");
}

}  // namespace
