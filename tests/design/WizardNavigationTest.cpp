// Turning the design wizards' pages: the name gate, swipes and their thresholds, the page counters
// and limits, the slider guard, the hold of a panel over the pages, and the refusal to open while a
// project runs.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "design/StudioFixture.h"
#include "market/News.h"
#include "platform/input/Input.h"

namespace {

struct Wizards : ::testing::Test {
  StudioScene s{false};
  MainSceneUIAnimations& a = *s.anim;
  cw::Input& in = cw::Input::Get();
  cw::ui::InputField* names[7]{};
  double now = 0;

  void SetUp() override {
    in.Reset();
    s.store->SetInt("AnimSpeed", 0);  // fades swap at once
    for (int w = 0; w < 6; ++w) {
      // Ten pages each: more than the processor's and graphics card's fixed totals.
      for (int p = 0; p < 10; ++p) a.CreationTransforms[static_cast<size_t>(w)].push_back(s.scene->CreateObject("Page", nullptr, false));
      a.PageTexts[static_cast<size_t>(w)] = s.scene->CreateObject("Counter")->AddComponent<cw::ui::Text>();
      names[w] = s.scene->CreateObject("Name")->AddComponent<cw::ui::InputField>();
      a.NameInputs[static_cast<size_t>(w)] = names[w];
    }
  }
  void Named(int w) {
    names[w]->SetText("Design");
    a.ApplyCreationName(w);
  }
  // A finger goes down, moves by (dx, dy) and lifts, one frame each.
  void Drag(float dx, float dy) {
    const cw::ui::Vec2 from{600, 400};
    in.BeginFrame(now += 0.02);
    in.FingerDown(0, from);
    a.Swipe();
    in.BeginFrame(now += 0.02);
    in.FingerMove(0, {from.x + dx, from.y + dy});
    a.Swipe();
    in.BeginFrame(now += 0.02);
    in.FingerUp(0, {from.x + dx, from.y + dy});
    a.Swipe();
  }
  int Page(int w) { return a.PageIndex(w); }
  std::string Counter(int w) { return a.PageTexts[static_cast<size_t>(w)]->text; }
  bool Shown(int w, int p) { return a.CreationTransforms[static_cast<size_t>(w)][static_cast<size_t>(p)]->activeSelf(); }
};

TEST_F(Wizards, PagesTurnOnlyOnALongMainlyHorizontalSwipeOnceANameIsGiven) {
  a.OpenProcessorCreation();
  EXPECT_EQ(a.creationId, 0);
  EXPECT_TRUE(Shown(0, 0));
  EXPECT_EQ(Counter(0), "1/7");
  Drag(-300, 0);
  EXPECT_EQ(Page(0), 0);  // no name yet
  Named(0);
  Drag(-250, 0);          // exactly the minimum is not a swipe
  Drag(-200, -200);       // long, but not mainly horizontal
  Drag(180, 181);
  EXPECT_EQ(Page(0), 0);
  Drag(-251, 10);
  EXPECT_EQ(Page(0), 1);
  EXPECT_TRUE(Shown(0, 1));
  EXPECT_FALSE(Shown(0, 0));
  EXPECT_EQ(Counter(0), "2/7");
  Drag(300, 0);           // to the right: back
  EXPECT_EQ(Page(0), 0);
  Drag(300, 0);           // nothing before the name page
  EXPECT_EQ(Page(0), 0);
  EXPECT_EQ(Counter(0), "1/7");
}

TEST_F(Wizards, EachWizardStopsAtItsLastPageAndCountsItsTotal) {
  struct Case {
    int wizard;
    const char* opening;
    int last;
    const char* lastCounter;
  };
  for (Case t : {Case{0, "1/7", 9, "10/7"}, Case{1, "1/8", 7, "8/8"}, Case{2, "1/10", 9, "10/6"}, Case{3, "1/10", 9, "10/10"},
                 Case{5, "1/10", 9, "10/10"}}) {
    SCOPED_TRACE(t.wizard);
    a.OpenCreation(t.wizard);
    EXPECT_EQ(Counter(t.wizard), t.opening);
    Named(t.wizard);
    for (int i = 0; i < 12; ++i) a.SwipeCreation(t.wizard, false);
    EXPECT_EQ(Page(t.wizard), t.last);
    EXPECT_EQ(Counter(t.wizard), t.lastCounter);
    a.CloseCreation(t.wizard);
    EXPECT_EQ(Page(t.wizard), 0);
    EXPECT_EQ(a.creationId, -1);
  }
}

TEST_F(Wizards, ADragOnASliderKeepsTheNextSwipesFromTurningPages) {
  a.OpenGpuCreation();
  Named(1);
  a.MovePriceSlider();
  for (int i = 0; i < 29; ++i) a.FixedUpdate();
  Drag(-400, 0);
  EXPECT_EQ(Page(1), 0);
  a.FixedUpdate();
  Drag(-400, 0);
  EXPECT_EQ(Page(1), 1);
}

TEST_F(Wizards, TheLastPageButtonWaitsForTheNameAndForARunningFade) {
  a.OpenRamCreation();
  a.LastCreationPageClick(3);
  EXPECT_EQ(Page(3), 0);
  Named(3);
  a.inAnim = true;  // a fade runs: the press would leave the counted page unseen
  a.LastCreationPageClick(3);
  EXPECT_EQ(Page(3), 0);
  a.inAnim = false;
  a.LastCreationPageClick(3);
  EXPECT_EQ(Page(3), 9);
  EXPECT_TRUE(Shown(3, 9));
  EXPECT_EQ(Counter(3), "10/10");
}

// A panel over the pages (a look panel, a colour picker) holds the page for every way of turning
// it: the arrows and a swipe, the keys, the last-page jump. Opening and closing a wizard put it away.
TEST_F(Wizards, APanelOverThePagesHoldsThePageAndGoesWithTheWizard) {
  cw::GameObject* look = s.scene->CreateObject("LookPanel");
  cw::GameObject* picker = s.scene->CreateObject("Picker", nullptr, false);
  a.OverPagePanels = {look, picker};
  a.OpenRamCreation();
  EXPECT_FALSE(look->activeSelf());
  Named(3);
  a.SwipeCreation(3, false);
  ASSERT_EQ(Page(3), 1);
  auto key = [&](cw::Key k) {
    in.BeginFrame(now += 0.02);
    in.KeyPressed(k);
    a.Swipe();
  };
  const std::vector<std::pair<const char*, std::function<void()>>> turns{
      {"next arrow", [&] { a.SwipeRAMCreation(false); }},  {"back arrow", [&] { a.SwipeRAMCreation(true); }},
      {"swipe left", [&] { Drag(-300, 0); }},             {"swipe right", [&] { Drag(300, 0); }},
      {"right key", [&] { key(cw::Key::Right); }},         {"left key", [&] { key(cw::Key::Left); }},
      {"last-page jump", [&] { a.LastCreationPageClick(3); }}};
  for (cw::GameObject* open : {look, picker}) {
    open->SetActive(true);
    for (const auto& [way, turn] : turns) {
      SCOPED_TRACE(open->name + ", " + way);
      turn();
      EXPECT_EQ(Page(3), 1);
      EXPECT_EQ(Counter(3), "2/10");
      EXPECT_TRUE(Shown(3, 1));
    }
    open->SetActive(false);
  }
  a.LastCreationPageClick(3);
  EXPECT_EQ(Page(3), 9);
  look->SetActive(true);
  picker->SetActive(true);
  a.CloseCreation(3);
  EXPECT_FALSE(look->activeSelf());
  EXPECT_FALSE(picker->activeSelf());
  look->SetActive(true);  // left open by whatever else
  a.OpenRamCreation();
  EXPECT_FALSE(look->activeSelf());
}

TEST_F(Wizards, AWizardDoesNotOpenWhileItsKindsProjectRuns) {
  a.WaitForDevEnding = s.Notice("Wait");
  s.store->SetInt("GpuCurrentProjectNeededPoints", 100);
  a.OpenGpuCreation();
  EXPECT_EQ(a.creationId, -1);
  EXPECT_FALSE(a.WaitForDevEnding->activeSelf());
  s.store->SetInt("DiskCurrentProjectNeededPoints", 100);
  a.OpenDiskCreation();  // only the disk wizard tells why
  EXPECT_EQ(a.creationId, -1);
  EXPECT_TRUE(a.WaitForDevEnding->activeSelf());
}

TEST_F(Wizards, ArrowKeysTurnPagesButNotWhileANameIsTyped) {
  a.OpenMotherboardCreation();
  Named(2);
  in.BeginFrame(now += 0.02);
  in.KeyPressed(cw::Key::Right);
  a.Swipe();
  EXPECT_EQ(Page(2), 1);
  names[2]->isFocused = true;
  in.BeginFrame(now += 0.02);
  in.KeyPressed(cw::Key::Left);
  a.Swipe();
  EXPECT_EQ(Page(2), 1);
  // With the studio's window closed over the wizard, neither keys nor swipes turn its pages.
  names[2]->isFocused = false;
  cw::GameObject* window = s.scene->CreateObject("Window");
  a.CreationCanvases[2] = s.scene->CreateObject("MotherboardCreationCanvas", window);
  window->SetActive(false);
  in.BeginFrame(now += 0.02);
  in.KeyPressed(cw::Key::Right);
  a.Swipe();
  Drag(-300, 0);
  EXPECT_EQ(Page(2), 1);
}

TEST_F(Wizards, WithTheNewsOpenOneSwipeMovesTheNewsAndTheWizard) {
  auto* news = s.scene->Find("Manager", true)->AddComponent<News>();
  news->maxNew = 5;
  news->NewId = 2;
  a.inNews = true;
  a.OpenPowerSupplyCreation();
  Named(4);
  Drag(-300, 0);
  EXPECT_EQ(news->NewId, 1);
  EXPECT_EQ(Page(4), 1);
  Drag(300, 0);
  EXPECT_EQ(news->NewId, 2);
  EXPECT_EQ(Page(4), 0);
  a.CloseNews();
  Drag(-300, 0);
  EXPECT_EQ(news->NewId, 2);
}

}  // namespace
