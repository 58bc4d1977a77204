/*
 * Builds the list that holds the ranking and hands it a function that makes one row.
 * CompaniesRating::Start later resizes that list and finds the widgets by child name, so "Title",
 * "Budjet" and "Track/ProgressBar" must match on both sides.
 */
#include "market/CompaniesRatingPanel.h"

using namespace cw::ui;

namespace market {

namespace {
// One company: the name on the left, the bar in the middle, the budget on the right.
cw::GameObject* CompanyRowObject(cw::Scene& s, cw::GameObject* parent) {
  Node row(s.CreateObject("CompanyRow", parent));
  row.Height(25).Image("ui/panel-small", Rgb(0xFFFFFF)).Passive();
  row.Literal("Title", "", TextStyle{16, palette::Text, TextAlign::MiddleLeft}.Shrink(10).NoWrap()).Inset(14, 0, 0, 0).rect->anchorMax = {0.34f, 1};
  Node track = row.Child("Track").Anchors({0.35f, 0.3f}, {0.86f, 0.7f}).Size(0, 0).Image("", palette::PanelAlt).Passive();
  // The bar starts empty; OpenRating sets its fill.
  track.Child("ProgressBar").Stretch().Image("", palette::Accent).Fill(FillMethod::Horizontal, 0).Passive();
  Node budjet = row.Literal("Budjet", "", TextStyle{16, palette::TitleBar, TextAlign::MiddleRight, true}.Shrink(10).NoWrap());
  budjet.Anchors({0.87f, 0}, {1, 1}).Size(-14, 0).Pivot({0, 0.5f});
  return row.object;
}
}  // namespace

void BuildRatingApp(Kit&, cw::GameObject* window, CompaniesRating& rating) {
  Node body(window);
  Node list = body.Child("CompaniesParent").Inset(120, 120, 12, 12).Vertical(2);
  // The row function must be in place before Start asks the list for rows.
  list.Add<RowList>()->row = CompanyRowObject;
  rating.CompaniesParent = list.Get<RowList>();
}

}  // namespace market
