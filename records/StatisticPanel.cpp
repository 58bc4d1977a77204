// The statistics app: a title between the previous and next controls, then either the page of ten
// figures or the chart with its three series buttons.
#include "records/RecordsPanels.h"

using namespace cw::ui;

namespace {
constexpr const char* kSeriesKeys[3] = {"graph_balance", "graph_fans", "graph_earned"};
}

void BuildStatisticApp(Kit& k, cw::GameObject* window, Statistic& st) {
  Node body(window);
  Node head = body.Child("StatisticHead").Top(72, 16);
  head.Horizontal(24).Align(TextAlign::MiddleCenter);
  head.Get<HorizontalLayoutGroup>()->childControlHeight = false;
  k.Button(head, "PrevCategoryButton", "", Tone::Accent, {64, 64}).Calls(&st, "SwitchCategory", {-1})
      .Literal("PrevCategoryButtonText", "<", style::Light.Size(28)).Stretch();
  st.CategoryTitleText = head.Literal("CategoryTitleText", "", style::Title.Size(32).Shrink(18)).Size(760, 64).Get<Text>();
  k.Button(head, "NextCategoryButton", "", Tone::Accent, {64, 64}).Calls(&st, "SwitchCategory", {1})
      .Literal("NextCategoryButtonText", ">", style::Light.Size(28)).Stretch();

  Node page = body.Child("CommonStatsObject").Inset(160, 160, 100, 20).Image("ui/panel", palette::PanelAlt);
  st.CommonStatsObject = page.object;
  Node figures = page.Column("Figures", 2, {40, 40, 12, 12});
  for (size_t i = 0; i < st.CharTexts.size(); ++i)
    st.CharTexts[i] = figures.Literal("CharText" + std::to_string(i), "", TextStyle{24, palette::Text, TextAlign::MiddleLeft}.Shrink(14))
                          .Height(44)
                          .Get<Text>();

  Node charts = body.Child("GraphsObject").Inset(60, 60, 104, 24).Active(false);
  st.GraphsObject = charts.object;
  Node series = charts.Row("GraphButtons", 52, 16).Top(52);
  series.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  for (int i = 0; i < 3; ++i) {
    ButtonNode b = k.Button(series, "GraphButton" + std::to_string(i), kSeriesKeys[i], Tone::Secondary, {220, 52})
                       .Calls(&st, "ClickGraphButton", {i});
    st.GraphButtons[static_cast<size_t>(i)] = b.Get<Image>();
    b.Get<Image>()->color = st.GraphButtonColors[i == 0 ? 1 : 0];
  }
  Node board = charts.Child("GraphBoard").Inset(0, 0, 68, 0).Image("ui/panel", palette::PanelDark);
  // The chart has a size of its own (it lays out its points before the first layout pass), with a
  // margin inside the board so the end circles and their labels stay on it.
  Node chart = board.Child("graphDrawer").At({0.5f, 0.5f}, 0, 0, 1040, 320);
  auto* drawer = chart.object->AddComponent<GraphDrawer>();
  drawer->points_to_strings = true;
  drawer->TextSizes = {120, 24};
  drawer->circleSize = 16;
  drawer->lineWidth = 4;
  drawer->maxTextFontSize = 18;
  drawer->circleColor = Rgb(0x6FB1FF);
  st.graphDrawer = drawer;
  st.ClickSound = k.Sound(body.object, "ClickSound", "Sounds/click");
}
