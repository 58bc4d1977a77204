// The history viewer of the start menu: a notice when no game is recorded yet; the list of records
// with the chosen one's score and difficulty; the chosen record's figures page by page.
#include "records/RecordsPanels.h"

using namespace cw::ui;

// Builds the three panels of the history viewer and the menu button that opens it. Buttons and the
// dropdown are tied to the controller by method name, so those strings must match operations it
// offers. In the other direction, the function stores the built panels, dropdown, text fields and
// click sound in the controller's fields, through which it can later show panels and write texts.
// The record's texts are created blank here, so the controller has to fill them.
void BuildHistoryPanels(Kit& k, HistoryController& h, cw::GameObject* buttons) {
  if (buttons) k.Button(Node(buttons), "HistoryButton", "history", Tone::Dark, {214, 60}).Calls(&h, "OpenHistory");

  // Only the notice's outer panel object is kept in the controller.
  MessageRow none{.name = "NoSavesPanel", .icon = "Icons/info", .tone = Tone::Accent, .textKey = "history_none",
                  .closeKey = "history_close", .card = {620, 300}};
  h.NoSavesPanel = k.Message(none).panel.object;

  DialogNode list = k.Dialog("HistoryPanel", {760, 460});
  h.HistoryPanel = list.panel.object;
  Node column = list.card.Column("HistoryBody", 18, {0, 0, 28, 0}).Centered();
  column.Key("HistoryTitle", "history_title", style::Title.Size(32)).Size(680, 52);
  DropdownNode saves = k.Dropdown(column, "SavesDropdown", "SavesDropdownText", "SavesDropdownArrow", {560, 56});
  saves.Values(&h, "OnSaveValueChanged");
  h.SavesDropdown = saves.dropdown();
  h.PointsText = column.Literal("PointsText", "", style::Body.Size(30).Bold().Shrink(16)).Size(680, 48).Get<Text>();
  h.DifficultyText = column.Literal("DifficultyText", "", style::Body.Size(24).Bold().Shrink(14)).Size(680, 40).Get<Text>();
  Node ways = list.card.Row("HistoryWays", 56, 20).Bottom(56, 32);
  k.Button(ways, "CloseHistoryButton", "history_close", Tone::Secondary, {240, 56}).Calls(&h, "CloseHistory");
  k.Button(ways, "OpenSaveButton", "history_open", Tone::Accent, {240, 56}).Calls(&h, "OpenSave");

  DialogNode stats = k.Dialog("SaveStatsPanel", {1000, 640});
  h.SaveStatsPanel = stats.panel.object;
  Node head = stats.card.Row("SaveStatsHead", 64, 24).Top(64, 20);
  // Both arrows call the same SwitchCategory and differ only in the argument, -1 for back and 1
  // for forward. Their signs are literal child texts, not language keys.
  k.Button(head, "PrevSaveCategoryButton", "", Tone::Accent, {56, 56}).Calls(&h, "SwitchCategory", {-1})
      .Literal("PrevSaveCategoryButtonText", "<", style::Light.Size(26)).Stretch();
  h.CategoryTitleText = head.Literal("CategoryTitleText", "", style::Title.Size(30).Shrink(18)).Size(700, 60).Get<Text>();
  k.Button(head, "NextSaveCategoryButton", "", Tone::Accent, {56, 56}).Calls(&h, "SwitchCategory", {1})
      .Literal("NextSaveCategoryButtonText", ">", style::Light.Size(26)).Stretch();
  Node figures = stats.card.Child("SaveFigures").Inset(60, 60, 96, 100).Image("ui/panel", palette::PanelAlt).Column("SaveFiguresColumn", 2, {30, 30, 14, 14});
  // The number of lines comes from the controller's own array, so resizing CharTexts changes the
  // panel without an edit here. The index also goes into the object's name, which keeps the names
  // distinct: SaveCharText0, SaveCharText1 and so on.
  for (size_t i = 0; i < h.CharTexts.size(); ++i)
    h.CharTexts[i] = figures.Literal("SaveCharText" + std::to_string(i), "", TextStyle{22, palette::Text, TextAlign::MiddleLeft}.Shrink(13))
                         .Height(41)
                         .Get<Text>();
  Node back = stats.card.Row("SaveStatsWays", 56, 0).Bottom(56, 28);
  k.Button(back, "CloseSaveStatsButton", "history_back", Tone::Secondary, {240, 56}).Calls(&h, "CloseSaveStats");
  h.ClickSound = k.Sound(stats.panel.object, "HistoryClickSound", "Sounds/click");
}
