// Layout: anchors, pivots and the canvas scaler; layout groups and size fitters; best-fit texts.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/TextLayout.h"

using namespace cw;
using namespace cw::ui;

namespace {
void ExpectRect(const UiRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.xMin, x0, 0.01f);
  EXPECT_NEAR(r.yMin, y0, 0.01f);
  EXPECT_NEAR(r.xMax, x1, 0.01f);
  EXPECT_NEAR(r.yMax, y1, 0.01f);
}
}  // namespace

TEST_F(UiFixture, AnchorsAndPivotsPlaceRectanglesOnTheReferenceCanvas) {
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    UiRect expected;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 740, 410}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {1070, 600, 1270, 700}},  // top-right corner
      {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 60}, {30, 40, 80, 100}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1260, 700}},  // stretched, inset 20
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {0, 630, 1280, 710}},      // a top band
  };
  for (auto& c : cases) {
    Node n = Make("n");
    n.Anchors(c.anchorMin, c.anchorMax).Pivot(c.pivot).Pos(c.pos.x, c.pos.y).Size(c.size.x, c.size.y);
    ExpectRect(World(n), c.expected.xMin, c.expected.yMin, c.expected.xMax, c.expected.yMax);
    rt->DestroyImmediate(n.object);
  }
}

TEST_F(UiFixture, CanvasScalerKeepsTheReferenceResolutionOnOtherScreens) {
  Node corner = Make("corner").At({1, 1}, -10, -10, 100, 50);
  ui.SetScreenSize(2560, 1440);
  ui.Update();
  EXPECT_FLOAT_EQ(ui.scaleFactor(), 2);
  EXPECT_FLOAT_EQ(ui.canvasSize().x, 1280);
  UiRect px = ui.CanvasToScreen(World(corner));
  ExpectRect(px, 2560 - 220, 20, 2560 - 20, 120);  // y down on screen

  // screens of other shapes keep the whole reference layout visible: the canvas grows along the
  // longer side, never shrinks below 1280x720, and keeps the screen's shape
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{960, 720, 0.75f}, {1100, 700, 1100.0f / 1280}, {1280, 1024, 1}, {1920, 720, 1}, {640, 360, 0.5f}};
  for (const Case& c : cases) {
    ui.SetScreenSize(c.w, c.h);
    ui.Update();
    EXPECT_NEAR(ui.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    EXPECT_GE(ui.canvasSize().x, 1280 - 0.01f) << c.w << "x" << c.h;
    EXPECT_GE(ui.canvasSize().y, 720 - 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(ui.canvasSize().y / ui.canvasSize().x, static_cast<float>(c.h) / c.w, 1e-4f);
    EXPECT_NEAR(World(corner).xMax, ui.canvasSize().x - 10, 0.01f);
  }

  // weighing width and height instead crops one side of the reference
  canvas->GetComponent<Canvas>()->screenMatch = Canvas::ScreenMatch::MatchWidthOrHeight;
  ui.SetScreenSize(1280, 1024);
  ui.Update();
  EXPECT_NEAR(ui.scaleFactor(), std::exp2(0.5f * std::log2(1024.0f / 720.0f)), 1e-4f);
}

TEST_F(UiFixture, ScaleShrinksAroundThePivotAndCarriesToChildren) {
  Node parent = Make("parent").At({0.5f, 0.5f}, 0, 0, 400, 200);
  parent.rect->scale = {0.5f, 0.5f};
  Node child = parent.Child("child").At({0, 0}, 0, 0, 100, 100);
  ExpectRect(World(parent), 540, 310, 740, 410);
  ExpectRect(World(child), 540, 310, 590, 360);
}

TEST_F(UiFixture, VerticalGroupStacksChildrenFromTheTopAndFitterSizesTheContent) {
  Node list = Make("list").At({0, 1}, 0, 0, 300, 10);
  auto* g = list.Add<VerticalLayoutGroup>();
  g->padding = {10, 10, 5, 5};
  g->spacing = 10;
  g->childControlWidth = true;
  g->childForceExpandWidth = true;
  g->childControlHeight = false;
  g->childForceExpandHeight = false;
  list.FitHeight();
  float heights[] = {30, 50, 20};
  std::vector<GameObject*> rows;
  for (float h : heights) rows.push_back(list.Child("row").Size(77, h));
  Node hidden = list.Child("hidden").Size(10, 500);
  hidden.Active(false);  // inactive children take no room
  ui.Update();
  ExpectRect(World(list), 0, 720 - (5 + 30 + 10 + 50 + 10 + 20 + 5), 300, 720);
  ExpectRect(World(rows[0]), 10, 720 - 35, 290, 720 - 5);
  ExpectRect(World(rows[1]), 10, 720 - 95, 290, 720 - 45);
  ExpectRect(World(rows[2]), 10, 720 - 125, 290, 720 - 105);
}

TEST_F(UiFixture, ControlledGroupsShareLeftoverRoomByFlexibility) {
  Node bar = Make("bar").At({0, 0}, 0, 0, 400, 50);
  auto* g = bar.Add<HorizontalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = true;
  Node fixed = bar.Child("fixed").Preferred(100, 20);
  Node grow = bar.Child("grow").Preferred(50, 20);
  grow.Add<LayoutElement>()->flexibleWidth = 1;
  ExpectRect(World(fixed), 0, 0, 100, 50);
  ExpectRect(World(grow), 100, 0, 400, 50);
}

TEST_F(UiFixture, GridFillsRowsFromTheUpperLeft) {
  Node grid = Make("grid").At({0, 1}, 0, 0, 330, 400);
  auto* g = grid.Add<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 10};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(grid.Child("cell"));
  ui.Update();
  ExpectRect(World(cells[2]), 220, 640, 320, 720);  // three columns fit in 330
  ExpectRect(World(cells[3]), 0, 550, 100, 630);
}

TEST_F(UiFixture, BestFitFindsTheLargestSizeThatFits) {
  EstimatedFontMetrics m;
  Text t;
  t.bestFit = true;
  t.minSize = 10;
  t.maxSize = 40;
  struct Case {
    std::string text;
    float w, h;
    int expected;
  } cases[] = {
      {"OK", 200, 60, 40},                          // short: the maximum
      {"Quarterly report of sales", 200, 30, 15},  // one line: 22 letters at 0.55, 3 spaces at 0.3
      {"An impossible amount of text for the box", 20, 10, 10},  // never fits: the minimum
      {"Motherboards", 80, 40, 12},  // shrinks to one line rather than cutting the word in two
  };
  for (auto& c : cases) {
    t.text = c.text;
    int size = BestFitSize(m, t, c.w, c.h, 1);
    EXPECT_EQ(size, c.expected) << c.text;
    if (size > t.minSize && size < t.maxSize) {
      TextBlock b = LayoutText(m, t.text, t.font, t.fontStyle, size, 1, true, c.w, -1, false);
      EXPECT_TRUE(b.fits && !b.wordCut && b.height <= c.h) << c.text;
      TextBlock bigger = LayoutText(m, t.text, t.font, t.fontStyle, size + 1, 1, true, c.w, -1, false);
      EXPECT_FALSE(bigger.fits && !bigger.wordCut && bigger.height <= c.h) << c.text;
    }
  }
  // the layout pass records the size it drew
  Node label = Make("label").At({0.5f, 0.5f}, 0, 0, 200, 30).Label("Quarterly report of sales").BestFit(10, 40);
  ui.Update();
  EXPECT_EQ(label.Get<Text>()->resolvedFontSize, 15);
}

// The size search measures the text many times over: a frame that changed nothing measures nothing,
// and a new text or box is fitted again.
TEST_F(UiFixture, BestFitIsSearchedAgainOnlyWhenTheTextOrItsBoxChanges) {
  struct Counting : EstimatedFontMetrics {
    int widths = 0;
    float Width(const std::string& f, Text::Style s, int px, const std::string& u) override {
      ++widths;
      return EstimatedFontMetrics::Width(f, s, px, u);
    }
  } counting;
  SetMetrics(&counting);
  Node label = Make("label").At({0.5f, 0.5f}, 0, 0, 200, 30).Label("Quarterly report of sales").BestFit(10, 40);
  Text& t = *label.Get<Text>();
  ui.Update();
  EXPECT_EQ(t.resolvedFontSize, 15);
  const int first = counting.widths;
  for (int i = 0; i < 3; ++i) ui.Update();
  EXPECT_LE(counting.widths - first, 3 * 2);  // at most the drawn line's own measuring, not a search
  t.text = "OK";
  ui.Update();
  EXPECT_EQ(t.resolvedFontSize, BestFitSize(counting, t, 200, 30, 1));
  EXPECT_GT(t.resolvedFontSize, 15);
  label.Get<RectTransform>()->sizeDelta = {200, 14};
  ui.Update();
  EXPECT_EQ(t.resolvedFontSize, BestFitSize(counting, t, 200, 14, 1));
  EXPECT_LT(t.resolvedFontSize, 15);
  SetMetrics(nullptr);
}

TEST(TextLayout, WrapsAtSpacesCutsLongWordsAndDropsLinesPastTheHeight) {
  EstimatedFontMetrics m;  // 10 px: 5.5 a character, 3 a space
  TextBlock b = LayoutText(m, "aaaa bbbb cccc", "DejaVuSans", Text::Style::Normal, 10, 1, true, 50, -1, false);
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_EQ(b.lines[0].text, "aaaa bbbb");
  EXPECT_EQ(b.lines[1].text, "cccc");
  b = LayoutText(m, "abcdefghijkl", "DejaVuSans", Text::Style::Normal, 10, 1, true, 23, -1, false);
  EXPECT_EQ(b.lines.size(), 3u);  // four characters a line
  b = LayoutText(m, "one\ntwo\nthree", "DejaVuSans", Text::Style::Normal, 10, 1, true, 500, 25, true);
  EXPECT_EQ(b.lines.size(), 2u);
  EXPECT_FALSE(b.fits);
  // Cyrillic counts as characters, not bytes
  EXPECT_FLOAT_EQ(m.Width("", Text::Style::Normal, 10, "Привет"), 33);
}

// A long compound word breaks after the hyphen that joins its parts, or where a soft hyphen marks
// a break, which shows as a hyphen there and nowhere else; a word that fits keeps its soft hyphen
// unseen, and best fit takes the larger size on two lines over a smaller one on one.
TEST(TextLayout, BreaksCompoundWordsAtHyphensAndSoftHyphens) {
  EstimatedFontMetrics m;  // 10 px: 5.5 a character, 3 a space
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Rival-companies", 60, {"Rival-", "companies"}},
      {"Arbeits\u00ADspeicher", 50, {"Arbeits-", "speicher"}},
      {"Arbeits\u00ADspeicher", 100, {"Arbeitsspeicher"}},
      {"neuer Arbeits\u00ADspeicher", 90, {"neuer Arbeits-", "speicher"}},
      {"neuer Arbeits\u00ADspeicher", 120, {"neuer Arbeitsspeicher"}},
  };
  for (const Case& c : cases) {
    TextBlock b = LayoutText(m, c.text, "DejaVuSans", Text::Style::Normal, 10, 1, true, c.width, -1, false);
    std::vector<std::string> lines;
    for (const auto& l : b.lines) lines.push_back(l.text);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_FALSE(b.wordCut) << c.text;
  }
  Text t;
  t.text = "Betriebs\u00ADsysteme";
  t.bestFit = true;
  t.minSize = 6;
  t.maxSize = 20;
  EXPECT_EQ(BestFitSize(m, t, 50, 30, 1), 10);  // "Betriebs-" at 10 px: 9 characters of 5.5
}

// A frame lays the tree out again only when something it reads changed; a layout that writes its
// own inputs (the group placing its rows, the fitter sizing the list) settles at once.
TEST_F(UiFixture, UpdateIfChangedLaysOutOnlyAfterAChange) {
  Node list = Make("list").At({0, 1}, 0, 0, 300, 10);
  auto* g = list.Add<VerticalLayoutGroup>();
  g->childControlWidth = true;
  list.FitHeight();
  Node label = list.Child("label").Size(100, 30).Label("Day 1");
  Node bar = list.Child("bar").Size(100, 20).Image("ui/white").Fill(FillMethod::Horizontal, 0.3f);
  Node late = list.Child("late").Size(100, 20);
  late.Active(false);
  EXPECT_TRUE(ui.UpdateIfChanged());
  EXPECT_FALSE(ui.UpdateIfChanged());
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a text", [&] { label.Get<Text>()->text = "Day 2"; }},
      {"a fill", [&] { bar.Get<Image>()->fillAmount = 0.4f; }},
      {"a colour", [&] { bar.Get<Image>()->color = Rgb(0x102030); }},
      {"a position", [&] { label.rect->anchoredPosition.x += 1; }},
      {"a child shown", [&] { late.object->SetActive(true); }},
      {"a component off", [&] { label.Get<Text>()->SetEnabled(false); }},
      {"an object made", [&] { Make("badge").Size(10, 10); }},
      {"the screen", [&] { ui.SetScreenSize(1920, 1080); }},
      {"the mouse", [&] { ui.Hover({5, 5}); }},
  };
  for (const auto& c : changes) {
    c.change();
    EXPECT_TRUE(ui.UpdateIfChanged()) << c.what;
    EXPECT_FALSE(ui.UpdateIfChanged()) << c.what;
  }
  // a layout made elsewhere (a tap lays out too) leaves nothing to trust: the next one lays out
  label.Get<Text>()->text = "Day 3";
  ui.Update();
  label.Get<Text>()->text = "Day 2";
  EXPECT_TRUE(ui.UpdateIfChanged());
}
