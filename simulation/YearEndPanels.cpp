#include "simulation/YearEndPanels.h"

using namespace cw;
using namespace cw::ui;

void BuildYearEndPanels(Kit& k, TimeController& clock) {
  // The year's summary types itself out from the upper left, so its lines never move as it grows.
  DialogNode endYear = k.Dialog("EndYearPanel", {860, 400}, "Icons/year");
  clock.EndYearPanel = endYear.panel.object;
  const TextStyle story = TextStyle{24, palette::Text, TextAlign::UpperLeft}.Shrink(15);
  clock.EndYearText = endYear.card.Literal("EndYearText", "", story).Inset(40, 40, 50, 110).Get<Text>();
  Node close = endYear.card.Row("EndYearWays", 56).Bottom(56, 32);
  k.Button(close, "CloseEndYearButton", "end_year_close").Calls(&clock, "CloseEndYear");

  // The finale: its text, then the score card laid over it, whose buttons slide up from its lower edge.
  DialogNode win = k.Dialog("WinGamePanel", {960, 480}, "Icons/trophy", Tone::Warning);
  clock.WinGamePanel = win.panel.object;
  clock.FinalTitleTexts = win.card.Literal("FinalTitleTexts", "", story.Size(27)).Inset(50, 50, 70, 150).Get<Text>();
  Node pointsWay = win.card.Row("PointsWays", 56).Bottom(56, 32);
  k.Button(pointsWay, "PointsButton", "win_game_points", Tone::Good, {300, 56}).Calls(&clock, "OnPointsClick");
  Node points = win.card.Child("PointsPanel").Stretch().Image("ui/panel", palette::Panel).Masked().Active(false);
  clock.PointsPanel = points.object;
  Node sheet = points.Column("PointsSheet", 8, {40, 40, 40, 0});
  clock.PointsText = sheet.Literal("PointsText", "", TextStyle{36, palette::AccentDark}.Bold().Shrink(20)).Height(60).Get<Text>();
  sheet.Child("PointsRule").Height(2).Image("", palette::PanelAlt).Passive();
  clock.PointsTitlesText = sheet.Literal("PointsTitlesText", "", story.Size(23).Shrink(14)).Height(250).Get<Text>();
  // the clock slides this row up from below the card's edge
  Node buttons = points.Child("ButtonsTransform").At({0.5f, 0}, 0, -150, 700, 100).Active(false).Horizontal(40);
  buttons.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  buttons.Get<HorizontalLayoutGroup>()->childForceExpandHeight = false;
  buttons.Get<HorizontalLayoutGroup>()->childControlHeight = false;
  clock.ButtonsTransform = buttons.rect;
  k.Button(buttons, "MainMenuButton", "win_game_menu", Tone::Dark, {300, 56}).Calls(&clock, "LoadMainMenu");
  k.Button(buttons, "PlayOnButton", "win_game_play_on", Tone::Good, {300, 56}).Calls(&clock, "ContinuePlaying");
  // the trophy sits on the card's top edge, over the score card once that is laid over the text
  for (const char* part : {"WinGamePanelEmblemRim", "WinGamePanelEmblem", "WinGamePanelEmblemIcon"})
    if (GameObject* o = win.card.object->FindChild(part)) o->SetSiblingIndex(static_cast<int>(win.card.object->ChildCount()) - 1);
}
