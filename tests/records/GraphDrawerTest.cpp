/*
 * Checks a chart in two layers: the layout arithmetic of Arrange and Connect on plain values, then
 * the GraphDrawer component that puts a layout into a scene. Values and a Settings go in, and
 * circles with labels and the lines between them come out, so the first four tests need no
 * runtime. The last test runs the component on an object of the fixture's scene and reads the
 * drawing back from that object's children.
 */
#include <gtest/gtest.h>

#include "records/GraphDrawer.h"
#include "store/StoreFixture.h"

using graph::Arrange;
using graph::Settings;

namespace {

struct Case {
  const char* what;
  std::vector<int64_t> values;
  Settings settings;
  std::vector<cw::ui::Vec2> circles;
  std::vector<std::string> labels;
};

Settings Area(float w, float h) {
  Settings s;
  s.area = {w, h};
  return s;
}
Settings Labelled(float w, float h) {
  Settings s = Area(w, h);
  s.pointsToStrings = true;
  s.textHeight = 20;
  s.circleSize = 10;
  return s;
}
Settings Averaged(int divider) {
  Settings s = Area(100, 100);
  s.divider = divider;
  return s;
}

TEST(GraphLayout, PlacesCirclesOnATable) {
  // Circles share the width evenly, 300 / (3 - 1) = 150 apart, and the lowest value lies on the
  // base line, the highest at the top. With labels the base line is 30, so the middle of -50, 0,
  // 50 lies at 30 + 70 / 2 = 65. A divider of 2 averages pairs: 10, 20 and 30, 50 give 15 and 40,
  // and 1000 has no partner.
  const std::vector<Case> cases{
      {"rising", {100, 200, 300}, Area(300, 100), {{0, 0}, {150, 50}, {300, 100}}, {"", "", ""}},
      {"shifted to the base line", {-50, 0, 50}, Area(300, 100), {{0, 0}, {150, 50}, {300, 100}}, {"", "", ""}},
      {"labels raise the base line", {-50, 0, 50}, Labelled(300, 100), {{0, 30}, {150, 65}, {300, 100}}, {"-50", "0", "50"}},
      {"averaged, leftover dropped", {10, 20, 30, 50, 1000}, Averaged(2), {{0, 0}, {100, 100}}, {"", ""}},
      {"averages truncate toward zero", {-3, 0, 3, 4}, Averaged(2), {{0, 0}, {100, 100}}, {"", ""}},
      {"one value sits at x 0", {42}, Area(300, 100), {{0, 0}}, {""}},
      {"a flat series lies on the base line", {7, 7, 7}, Labelled(300, 100), {{0, 30}, {150, 30}, {300, 30}}, {"7", "7", "7"}},
      {"the widest 64-bit spread", {INT64_MIN, 0, INT64_MAX}, Area(100, 100), {{0, 0}, {50, 50}, {100, 100}}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    graph::Layout l = Arrange(c.values, c.settings);
    // Fatal, because the loop below indexes the layout by the expected count.
    ASSERT_EQ(l.circles.size(), c.circles.size());
    EXPECT_EQ(l.lines.size(), c.circles.size() - 1);
    for (size_t i = 0; i < c.circles.size(); ++i) {
      EXPECT_NEAR(l.circles[i].pos.x, c.circles[i].x, 0.01f) << i;
      EXPECT_NEAR(l.circles[i].pos.y, c.circles[i].y, 0.01f) << i;
      EXPECT_EQ(l.circles[i].label, c.labels[i]) << i;
    }
  }
  EXPECT_TRUE(Arrange({}, Area(100, 100)).circles.empty());
  // One value cannot fill a group of two, so nothing is left to draw.
  EXPECT_TRUE(Arrange({5}, Averaged(2)).circles.empty());
}

TEST(GraphLayout, LabelsShowTheAveragedValuesInShortForm) {
  Settings s = Labelled(100, 100);
  s.divider = 2;
  // The pairs average to 1,200 and 2,250,000, and the labels shorten these averages, not the
  // values given.
  graph::Layout l = Arrange({1000, 1400, 2'000'000, 2'500'000}, s);
  ASSERT_EQ(l.circles.size(), 2u);
  EXPECT_EQ(l.circles[0].label, "1.2k");
  EXPECT_EQ(l.circles[1].label, "2.25m");
}

TEST(GraphLayout, SceneLabelsNeedOnePerValue) {
  Settings s = Area(100, 100);
  s.textHeight = 20;
  s.texts = {"a"};  // too few: no labels, no raised base line
  graph::Layout l = Arrange({1, 2}, s);
  EXPECT_EQ(l.circles[0].label, "");
  EXPECT_FLOAT_EQ(l.circles[0].pos.y, 0);
  s.texts = {"a", "b"};
  l = Arrange({1, 2}, s);
  EXPECT_EQ(l.circles[1].label, "b");
  EXPECT_FLOAT_EQ(l.circles[0].pos.y, 30);
}

TEST(GraphLayout, LinesJoinNeighboursAtTheirMidpoint) {
  struct L {
    cw::ui::Vec2 a, b;
    float length, angle;
  };
  // Angles are in degrees from the x axis within 0 to 360, so straight down is 270 and not -90.
  // Two equal points give length 0 and angle 0.
  for (const L& c : std::vector<L>{{{0, 0}, {3, 4}, 5, 53.1301f},
                                   {{0, 0}, {-10, 0}, 10, 180},
                                   {{0, 10}, {0, 0}, 10, 270},
                                   {{5, 5}, {5, 5}, 0, 0}}) {
    graph::Line l = graph::Connect(c.a, c.b);
    EXPECT_NEAR(l.length, c.length, 1e-4f);
    EXPECT_NEAR(l.angle, c.angle, 1e-3f);
    EXPECT_NEAR(l.pos.x, (c.a.x + c.b.x) / 2, 1e-4f);
    EXPECT_NEAR(l.pos.y, (c.a.y + c.b.y) / 2, 1e-4f);
  }
}

struct GraphDrawerFixture : cw::test::StoreFixture {};

// Counts direct children only; each comparison adds 0 or 1.
size_t Named(cw::GameObject* o, const std::string& name) {
  size_t n = 0;
  for (size_t i = 0; i < o->ChildCount(); ++i) n += o->Child(i)->name == name;
  return n;
}

TEST_F(GraphDrawerFixture, EachRedrawReplacesTheLastAndWaitsForTheComponent) {
  // Created inactive, so the component does not start before its size and points are set.
  cw::GameObject* o = rt->scene()->CreateObject("Chart", nullptr, false);
  o->AddComponent<cw::ui::RectTransform>()->sizeDelta = {300, 100};
  auto* g = o->AddComponent<GraphDrawer>();
  g->points = {1, 2, 3, 4, 5};
  g->ShowGraph();  // not created yet: nothing
  EXPECT_EQ(o->ChildCount(), 0u);
  o->SetActive(true);
  EXPECT_EQ(Named(o, "circle"), 5u);
  g->points = {1, 2, 3};
  // The flag asks for a redraw during a frame, and the component clears it once done.
  g->update = true;
  rt->Frame(0.02f);
  rt->Frame(0.02f);
  EXPECT_FALSE(g->update);
  EXPECT_EQ(Named(o, "circle"), 3u);
  EXPECT_EQ(Named(o, "dotConnection"), 2u);
  // circle 0, circle 1, line 0-1, circle 2, line 1-2
  EXPECT_EQ(o->Child(2)->name, "dotConnection");
  // Three points on 300 by 100 step 150 across and 50 up, and atan(50 / 150) is 18.43 degrees.
  EXPECT_NEAR(g->connections[0]->rotation, 18.43f, 0.01f);
  g->points.clear();
  g->ShowGraph();
  EXPECT_EQ(o->ChildCount(), 0u);
}

}  // namespace
