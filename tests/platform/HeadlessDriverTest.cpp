/*
 * Plays short text scripts through a HeadlessDriver against a scene built in code, then checks the
 * returned code, the printed messages and what the scene recorded. BuildTestScene lays out the
 * controls, covers and notes; DriverFixture registers it as "DriverTest", which is why its scripts
 * start by loading that scene. Greeter, SwipeRecorder and TouchWatcher sit in the scene and keep
 * what clicks, drags and touches did. The expected codes are 0 for a script that holds, 1 for a
 * failed expectation and 2 for a command that cannot be carried out. The last test runs the built
 * binary through the shell and reads the same codes from its exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/headless/HeadlessDriver.h"
#include "platform/input/Input.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "platform/ui/Ui.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

// Greet is registered as an operation, so the button's binding and the script's `call` lines reach
// it by name with text arguments. GreetingText has to be wired before the first call, since Greet
// writes through it unchecked.
class Greeter : public Component {
  CW_COMPONENT(Greeter)
 public:
  Handle<ui::Text> GreetingText;
  // The values the volume slider reported, in order, so a test can check the path taken as well as
  // the end.
  std::vector<float> slid;
  void Greet(std::string who) { GreetingText->text = "Hello, " + who; }
  static void RegisterOps(OpRegistrar<Greeter>& r) { r.Add("Greet", &Greeter::Greet); }
};

// Adds up what the pointer draws across it, in canvas units.
class SwipeRecorder : public Component, public ui::PointerHandler {
  CW_COMPONENT(SwipeRecorder)
 public:
  ui::Vec2 moved{0, 0};
  int swipes = 0;
  bool OnBeginDrag(ui::PointerEventData&) override { return true; }
  bool OnDrag(ui::PointerEventData& e) override {
    moved = {moved.x + e.delta.x, moved.y + e.delta.y};
    return true;
  }
  // Counts the finished drag and returns true in one expression: after the increment swipes is at
  // least 1.
  bool OnEndDrag(ui::PointerEventData&) override { return ++swipes > 0; }
};

// What the game's own code reads of the touches, frame by frame, as a swipe detector does.
class TouchWatcher : public Component {
  CW_COMPONENT(TouchWatcher)
 public:
  std::vector<TouchPhase> phases;
  // began is overwritten by each new touch and last by every touch seen, so last minus began is
  // the total move of the latest finger.
  ui::Vec2 began{0, 0}, last{0, 0};
  // Adds one entry per touch per frame. With a single finger down at a time, phases therefore
  // reads as that finger's history; frames without touches add nothing.
  void Update() override {
    for (const Touch& t : Input::Get().touches()) {
      if (t.phase == TouchPhase::Began) began = t.position;
      last = t.position;
      phases.push_back(t.phase);
    }
  }
};

void BuildTestScene(SceneBuilder& b) {
  b.Step([](Scene& s) {
    auto* manager = s.CreateObject("Manager")->AddComponent<Greeter>();
    manager->gameObject()->AddComponent<TouchWatcher>();
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    ui::EnsureRect(canvas);
    auto* text = ui::Node::Create(s, "GreetingText", canvas).Add<ui::Text>();
    // Wired by hand here, before any click or typed text can lead to Greet.
    manager->GreetingText = text;
    auto button = ui::Node::Create(s, "GreetButton", canvas).At({0, 0.5f}, 200, 0, 200, 60).Image("").Button();
    // The click carries its argument as text, so pressing the button gives "Hello, world".
    ui::BindClick(button.Get<ui::Button>(), manager, "Greet", {"world"});
    ui::Node::Create(s, "LockedButton", canvas).At({0, 0.5f}, 200, 100, 200, 60).Image("").Button().Get<ui::Button>()->interactable = false;
    // on the right half a dialog covers a button; another lies beyond the screen's edge
    ui::Node::Create(s, "CoveredButton", canvas).At({1, 0.5f}, -200, 0, 200, 60).Image("").Button();
    // controls of every kind under the dialog
    ui::Node::Create(s, "CoveredInput", canvas).At({1, 0.5f}, -200, 100, 200, 50).Image("").Add<ui::InputField>();
    ui::Node::Create(s, "CoveredToggle", canvas).At({1, 0.5f}, -200, 160, 200, 40).Image("").Add<ui::Toggle>();
    // Two options make index 1 a valid choice, so the refusal of `select CoveredDropdown 1` can
    // only come from the cover. The slider's maximum of 10 does the same for `slide CoveredSlider
    // 5`.
    ui::Node::Create(s, "CoveredDropdown", canvas).At({1, 0.5f}, -200, 220, 200, 40).Image("").Add<ui::Dropdown>()->options = {{"a", ""}, {"b", ""}};
    ui::Node::Create(s, "CoveredSlider", canvas).At({1, 0.5f}, -200, -100, 200, 40).Image("").Add<ui::Slider>()->maxValue = 10;
    // Anchored from the middle to the right edge over the full height. It is created after the
    // covered controls, and as a later sibling it lies above them.
    ui::Node dialog = ui::Node::Create(s, "Dialog", canvas).Anchors({0.5f, 0}, {1, 1}).Image("");
    dialog.Child("Message").Stretch().Label("Sure?");
    // Moved 300 units to the left of the screen's left edge and only 200 wide, so no part of it
    // reaches the screen.
    ui::Node::Create(s, "OffScreenButton", canvas).At({0, 0.5f}, -300, 0, 200, 60).Image("").Button();
    auto* input = ui::Node::Create(s, "NameInput", canvas).At({0, 0.5f}, 200, -80, 200, 50).Image("").Add<ui::InputField>();
    // Cuts "Zoë Abcdef" to "Zoë A": five characters, with ë counted as one although it takes two
    // bytes in UTF-8.
    input->characterLimit = 5;
    // Sends the finished text to Greet, which lets a script check typing through GreetingText.
    input->onEndEdit.AddListener([manager](const std::string& t) { manager->Greet(t); });
    // Created inactive, for the checks on objects that are not shown.
    s.CreateObject("Hidden", canvas, false);
    // A slider whose handle is drawn but takes no pointer of its own (the track does), as the kit's.
    ui::Node volume = ui::Node::Create(s, "VolumeSlider", canvas).At({0, 0.5f}, 300, -160, 400, 40).Image("", {0, 0, 0, 0});
    auto* slider = volume.Add<ui::Slider>();
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->value = 20;
    slider->handleRect = volume.Child("VolumeHandle").At({0.5f, 0.5f}, 0, 0, 30, 30).Image("").Passive().rect;
    // Added after the starting value of 20 is set, so slid holds only what later moves of the
    // slider report.
    slider->onValueChanged.AddListener([manager](float v) { manager->slid.push_back(v); });
    ui::Node::Create(s, "SwipeArea", canvas).At({0, 0.5f}, 300, -260, 400, 80).Image("").Add<SwipeRecorder>();
    // notes laid over the screen: on a free stretch, on a button's edge, and on the dialog over the
    // covered button
    ui::Node::Create(s, "Note", canvas).At({0, 0.5f}, 420, 0, 200, 60).Image("");
    // Same position as GreetButton but only 30 by 30. That is enough for `expect-clear` to name
    // the button, while `click GreetButton` still succeeds.
    ui::Node::Create(s, "NoteOnButton", canvas).At({0, 0.5f}, 200, 0, 30, 30).Image("");
    ui::Node::Create(s, "NoteOnDialog", canvas).At({1, 0.5f}, -380, 0, 20, 60).Image("");
  });
}

struct DriverFixture : ::testing::Test {
  // The order of these members matters: rt takes the services out of ts, and driver refers to rt
  // and out, so each must be built after what it uses. The test still reads ts.prefs after the
  // move.
  TestServices ts;
  Runtime rt{std::move(ts.services)};
  std::ostringstream out;
  HeadlessDriver driver{rt, out};
  void SetUp() override { rt.RegisterScene(5, "DriverTest", BuildTestScene); }
  // One driver and one runtime serve all the scripts of a test; loading the scene again gives each
  // script fresh objects.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  }
};

// A result of 0 means that every expectation in the script held. The lines also cover finding a
// text by path, and `call` by class alone as well as by object and class.
TEST_F(DriverFixture, ClicksTypesAndChecksTexts) {
  EXPECT_EQ(Run("scene DriverTest\n"
                "# a comment\n"
                "click GreetButton\n"
                "expect-text GreetingText Hello, world\n"
                "type NameInput \"Zoë Abcdef\"\n"
                "expect-text Canvas/GreetingText Hello, Zoë A\n"
                "call Greeter.Greet \"two words\"\n"
                "call Manager Greeter.Greet x\n"
                "expect-text GreetingText Hello, x\n"
                "expect-active Hidden no\n"
                "pref Training 1\n"
                "frames 3\n"
                "seconds 0.5\n"),
            0)
      << out.str();
  EXPECT_EQ(ts.prefs->GetInt("Training"), 1);
}

TEST_F(DriverFixture, SlidesAndDragsAsAPlayersPointer) {
  Input::Get().Reset();  // the process's one touch record, clear of other tests' fingers
  ASSERT_EQ(Run("scene DriverTest\nslide VolumeSlider 75\ndrag SwipeArea 120 -40\n"), 0) << out.str();
  auto* greeter = rt.FindComponentsByTypeName("Greeter")[0];
  const auto& slid = static_cast<Greeter*>(greeter)->slid;
  ASSERT_FALSE(slid.empty());
  // The slider ends exactly on the requested value, not merely near it.
  EXPECT_EQ(slid.back(), 75);
  for (float v : slid) EXPECT_TRUE(v >= 20 && v <= 75) << v;  // taken at the handle, drawn up to the value
  // More than one value shows that the handle was moved in steps instead of jumping to 75.
  EXPECT_GT(slid.size(), 1u);
  auto* swipe = rt.Find("SwipeArea", true)->GetComponent<SwipeRecorder>();
  EXPECT_EQ(swipe->swipes, 1);
  EXPECT_FLOAT_EQ(swipe->moved.x, 120);
  EXPECT_FLOAT_EQ(swipe->moved.y, 40);  // screen pixels run down, the canvas up
  // The game's per-frame touches see the same finger go down, move over frames and come up, and
  // none is left behind.
  auto* watcher = rt.Find("Manager", true)->GetComponent<TouchWatcher>();
  ASSERT_FALSE(watcher->phases.empty());
  EXPECT_EQ(watcher->phases.front(), TouchPhase::Began);
  // phases spans the whole script, so this count takes in the slide as well as the drag.
  EXPECT_EQ(std::count(watcher->phases.begin(), watcher->phases.end(), TouchPhase::Moved), 5);
  EXPECT_EQ(watcher->phases.back(), TouchPhase::Ended);
  EXPECT_FLOAT_EQ(watcher->last.x - watcher->began.x, 120);
  EXPECT_FLOAT_EQ(watcher->last.y - watcher->began.y, 40);
  EXPECT_EQ(Input::Get().touchCount(), 0);
}

TEST_F(DriverFixture, AFailedExpectationReportsTheActualValue) {
  EXPECT_EQ(Run("scene DriverTest\nexpect-text GreetingText Bye\nclick GreetButton\n"), 1);
  EXPECT_NE(out.str().find("line 2"), std::string::npos) << out.str();
  // The text is still empty because the click that would fill it comes one script line later.
  EXPECT_NE(out.str().find("actual \"\""), std::string::npos) << out.str();
}

// A note covers what a player could reach without it: a control under another panel does not count,
// and the objects named after it count whether they take taps or not.
TEST_F(DriverFixture, ExpectClearNamesWhatAnObjectCovers) {
  // Code 0 rows carry an empty message, which find() matches in any output, so only their code is
  // tested. Code 1 means something is covered or not shown; code 2 means the object has no place
  // on the screen at all.
  struct Case {
    const char* line;
    int rc;
    const char* message;
  } cases[] = {
      {"expect-clear Note GreetButton NameInput", 0, ""},
      {"expect-clear NoteOnDialog", 0, ""},
      {"expect-clear NoteOnButton", 1, "expect-clear NoteOnButton: it covers 'GreetButton'"},
      {"expect-clear Note NoteOnButton GreetingText", 1, "it covers 'GreetingText'"},
      {"expect-clear Dialog", 1, "'CoveredButton'"},
      {"expect-clear Note Hidden", 1, "'Hidden' is not shown"},
      {"expect-clear Hidden", 1, "expect-clear Hidden: it is not shown"},
      {"expect-clear Manager", 2, "'Manager' has no place on the screen"},
  };
  for (auto& c : cases) {
    // Emptied for each case, so that a message left by an earlier one cannot satisfy the search.
    out.str("");
    EXPECT_EQ(Run(std::string("scene DriverTest\n") + c.line + "\n"), c.rc) << c.line << " -> " << out.str();
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.line << " -> " << out.str();
  }
}

// All of these must give 2, which keeps a wrong command apart from a failed expectation.
TEST_F(DriverFixture, MisuseGivesAClearError) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"click Nowhere", "no object named 'Nowhere'"},
      {"click LockedButton", "not interactable"},
      {"click CoveredButton", "covered by 'Dialog'"},
      {"click OffScreenButton", "nothing of it is on the screen"},
      {"type CoveredInput x", "cannot type into 'CoveredInput': it is covered by 'Dialog'"},
      {"toggle CoveredToggle on", "cannot toggle 'CoveredToggle': it is covered by 'Dialog'"},
      {"select CoveredDropdown 1", "cannot select in 'CoveredDropdown': it is covered by 'Dialog'"},
      {"slide CoveredSlider 5", "cannot slide 'CoveredSlider': it is covered by 'Dialog'"},
      {"drag CoveredButton 10 0", "cannot drag 'CoveredButton': it is covered by 'Dialog'"},
      {"drag OffScreenButton 10 0", "nothing of it is on the screen"},
      {"slide VolumeSlider 101", "takes a value from 0 to 100"},
      {"slide GreetButton 1", "has no slider"},
      {"drag SwipeArea ten 0", "two distances"},
      {"click Hidden", "is not a button"},
      {"click GreetingText", "is not a button"},
      {"frames many", "whole number"},
      {"dance", "unknown command"},
      {"call Greeter.Greet", "takes 1 argument"},
      {"call Greeter.Nope", "unknown operation"},
      {"scene Atlantis", "no scene named"},
      {"type NameInput \"open", "unclosed quote"},
  };
  for (auto& c : cases) {
    out.str("");
    EXPECT_EQ(Run(std::string("scene DriverTest\n") + c.line + "\n"), 2) << c.line;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.line << " -> " << out.str();
  }
}

TEST(HeadlessBinaryTest, RunsTheStartSceneFromAScriptFile) {
  test::TempDir dir;
  std::string script = dir / "s.txt";
  FILE* f = std::fopen(script.c_str(), "w");
  // The expected text is wrong on purpose. Exit status 1 then shows that scene 0 loaded and
  // TitleText was found, since an unknown scene or object would give 2.
  std::fputs("scene 0\nexpect-text TitleText Nope\n", f);
  std::fclose(f);
  std::string cmd = std::string(CW_HEADLESS_BIN) + " --data-dir " + dir.path + " --seed 3 " + script + " > " +
                    (dir / "out.txt") + " 2>&1";
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, and WEXITSTATUS means something only for a process that
  // exited normally.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  rc = std::system((std::string(CW_HEADLESS_BIN) + " --bogus > /dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);

  // without --data-dir the run's own temporary folder is gone afterwards
  std::string tmp = dir / "tmp";
  // Must exist before the run that gets it as TMPDIR. It has to be empty again afterwards even
  // though that script fails.
  std::filesystem::create_directory(tmp);
  rc = std::system(("TMPDIR=" + tmp + " " + CW_HEADLESS_BIN + " " + script + " > /dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

}  // namespace
