#pragma once
// A line chart of 64-bit values inside its own rectangle: one circle per value (optionally
// labelled with the value in short form) and a line between neighbours. The lowest value sits on
// the base line, the highest at the top; origin lower left, y up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"

namespace graph {
struct Circle {
  cw::ui::Vec2 pos;
  std::string label;  // empty: none
};
struct Line {
  cw::ui::Vec2 pos;     // the midpoint
  float length = 0;
  float angle = 0;      // degrees counter-clockwise from the x axis, 0 to below 360
};
struct Layout {
  std::vector<Circle> circles;
  std::vector<Line> lines;  // line i joins circle i and circle i + 1
};
struct Settings {
  int divider = 1;             // values averaged into one point; 1 or less: every value
  bool pointsToStrings = false;
  std::vector<std::string> texts;  // labels when not made from the values
  cw::ui::Vec2 area;           // the chart's width and height
  float textHeight = 0;        // a label box's height; 0: no labels
  float circleSize = 10;
};
// Where every circle and line goes. A single value sits at x = 0; a series without spread (all
// values equal) lies on the base line.
Layout Arrange(const std::vector<int64_t>& points, const Settings& s);
// The line from a to b.
Line Connect(cw::ui::Vec2 a, cw::ui::Vec2 b);
}  // namespace graph

class GraphDrawer : public cw::Component {
  CW_COMPONENT(GraphDrawer)
 public:
  std::vector<int64_t> points;
  std::vector<std::string> texts;
  bool points_to_strings = false;
  std::string circleSprite = "ui/circle";
  float circleSize = 10;
  float lineWidth = 3;
  std::string TextsFont;
  int maxTextFontSize = 18;
  cw::ui::Vec2 TextSizes{0, 0};
  int divider = 1;
  cw::ui::Color circleColor{1, 1, 1, 1};
  cw::ui::Color labelColor{1, 1, 1, 1};
  cw::Handle<cw::ui::RectTransform> rectTransform;
  std::vector<cw::Handle<cw::ui::RectTransform>> dots, connections;
  bool update = false;
  bool awaken = false;

  void ShowGraph();
  cw::ui::RectTransform* CreateCircle(cw::ui::Vec2 anchoredPosition, const std::string& text_str);
  cw::ui::RectTransform* CreateDotConnection(cw::ui::Vec2 dotPositionA, cw::ui::Vec2 dotPositionB);
  cw::Routine GraphUpdater();

  void Awake() override;
  void Start() override;

  static void RegisterOps(cw::OpRegistrar<GraphDrawer>& r) { r.Add("ShowGraph", &GraphDrawer::ShowGraph); }
  static void RegisterFields(cw::FieldRegistrar<GraphDrawer>& r);
};
