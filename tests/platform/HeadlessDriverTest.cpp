#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/headless/HeadlessDriver.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "platform/ui/Ui.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

class Greeter : public Component {
  CW_COMPONENT(Greeter)
 public:
  Handle<ui::Text> GreetingText;
  void Greet(std::string who) { GreetingText->text = "Hello, " + who; }
  static void RegisterOps(OpRegistrar<Greeter>& r) { r.Add("Greet", &Greeter::Greet); }
};

void BuildTestScene(SceneBuilder& b) {
  b.Step([](Scene& s) {
    auto* manager = s.CreateObject("Manager")->AddComponent<Greeter>();
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    ui::EnsureRect(canvas);
    auto* text = s.CreateObject("GreetingText", canvas)->AddComponent<ui::Text>();
    manager->GreetingText = text;
    auto button = ui::Node::Create(s, "GreetButton", canvas).At({0, 0.5f}, 200, 0, 200, 60).Image("").Button();
    ui::BindClick(button.Get<ui::Button>(), manager, "Greet", {"world"});
    ui::Node::Create(s, "LockedButton", canvas).At({0, 0.5f}, 200, 100, 200, 60).Image("").Button().Get<ui::Button>()->interactable = false;
    // on the right half a dialog covers a button; another lies beyond the screen's edge
    ui::Node::Create(s, "CoveredButton", canvas).At({1, 0.5f}, -200, 0, 200, 60).Image("").Button();
    ui::Node dialog = ui::Node::Create(s, "Dialog", canvas).Anchors({0.5f, 0}, {1, 1}).Image("");
    dialog.Child("Message").Stretch().Label("Sure?");
    ui::Node::Create(s, "OffScreenButton", canvas).At({0, 0.5f}, -300, 0, 200, 60).Image("").Button();
    auto* input = s.CreateObject("NameInput", canvas)->AddComponent<ui::InputField>();
    input->characterLimit = 5;
    input->onEndEdit.AddListener([manager](const std::string& t) { manager->Greet(t); });
    s.CreateObject("Hidden", canvas, false);
  });
}

struct DriverFixture : ::testing::Test {
  TestServices ts;
  Runtime rt{std::move(ts.services)};
  std::ostringstream out;
  HeadlessDriver driver{rt, out};
  void SetUp() override { rt.RegisterScene(5, "DriverTest", BuildTestScene); }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  }
};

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

TEST_F(DriverFixture, AFailedExpectationReportsTheActualValue) {
  EXPECT_EQ(Run("scene DriverTest\nexpect-text GreetingText Bye\nclick GreetButton\n"), 1);
  EXPECT_NE(out.str().find("line 2"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("actual \"\""), std::string::npos) << out.str();
}

TEST_F(DriverFixture, MisuseGivesAClearError) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"click Nowhere", "no object named 'Nowhere'"},
      {"click LockedButton", "not interactable"},
      {"click CoveredButton", "covered by 'Dialog'"},
      {"click OffScreenButton", "nothing of it is on the screen"},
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
  std::fputs("scene 0\nexpect-text TitleText Nope\n", f);
  std::fclose(f);
  std::string cmd = std::string(CW_HEADLESS_BIN) + " --data-dir " + dir.path + " --seed 3 " + script + " > " +
                    (dir / "out.txt") + " 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  rc = std::system((std::string(CW_HEADLESS_BIN) + " --bogus > /dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);

  // without --data-dir the run's own temporary folder is gone afterwards
  std::string tmp = dir / "tmp";
  std::filesystem::create_directory(tmp);
  rc = std::system(("TMPDIR=" + tmp + " " + CW_HEADLESS_BIN + " " + script + " > /dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

}  // namespace
