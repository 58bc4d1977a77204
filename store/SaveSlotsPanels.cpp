/*
 * Builds the widgets for saves and stores their handles in the StateStore, which later writes
 * their texts and shows or hides them. Clicks travel back as method names, so each string given to
 * Calls for the store has to match a name in its RegisterOps. The store tests a panel or image
 * handle before using it, so one that was not built is passed over. The slots must exist before
 * the store's Start, which fills their labels and decides which notices to open.
 */
#include "store/SaveSlotsPanels.h"

#include "store/Keys.h"

#include <algorithm>

using namespace cw;
using namespace cw::ui;

namespace {
// Long words in some languages shrink rather than spill out of their box.
TextStyle Fit(int size, Color color, TextAlign align = TextAlign::MiddleCenter) {
  // The lower limit is three fifths of the size in whole numbers, but at least 10: 22 gives 13,
  // while 16 would give 9 and is held at 10.
  return TextStyle{size, color, align}.Shrink(std::max(10, size * 3 / 5));
}
}  // namespace

// The lists must be empty on entry: a label's position is its slot number (0 the main save, 1 the
// autosave, 2 the backup), and the store writes to positions 0 to 2.
void BuildSaveSlotPanels(Kit& k, StateStore& store, Component& closer) {
  using namespace palette;
  // White cards in a row along the foot of the menu, each with a coloured stripe.
  Node slots = k.canvas.Row("SaveSlots", 190, 20).At({0.5f, 0}, 0, 60, 1200, 190);
  const Color stripes[3] = {Accent, Good, Warning};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    Node cell = slots.Child("SaveSlotCell" + n).Size(380, 170);
    cell.Child("SaveSlotShadow" + n).Inset(-15, -15, -10, -20).Image("ui/shadow", Shadow).Passive();
    // The index goes to SaveClick as the slot: 0 starts play at once, while 1 and 2 first open
    // AttentionPanel, and only if that copy is filled.
    ButtonNode slot = k.Button(cell, "SaveSlot" + n, "", Tone::Plain).Calls(&store, "SaveClick", {i});
    slot.Stretch();
    slot.Child("SaveSlotStripe" + n).At({0, 0.5f}, 11, 0, 6, 130).Image("", stripes[i]).Passive();
    Node lines = slot.Column("SaveLines" + n, 7, {31, 19, 19, 0});
    store.SaveTitles.push_back(lines.Literal("SaveTitle" + n, "", Fit(22, palette::Text, TextAlign::MiddleLeft).Bold()).Height(44).Get<ui::Text>());
    store.SaveDates.push_back(lines.Literal("SaveDate" + n, "", Fit(20, TextMuted, TextAlign::MiddleLeft)).Height(36).Get<ui::Text>());
    store.SaveBalances.push_back(lines.Literal("SaveBalance" + n, "", Fit(22, Good, TextAlign::MiddleLeft)).Height(36).Get<ui::Text>());
  }

  DialogNode attention = k.Dialog("AttentionPanel", {640, 300});
  store.AttentionPanel = attention.panel.object;
  attention.card.Key("AttentionText", "restore_backup_question", Fit(24, palette::Text)).Inset(40, 40, 30, 130);
  Node answers = attention.card.Row("AttentionAnswers", 60, 40).Bottom(60, 30);
  // No slot is passed here, because SaveClick has already kept the choice in selSave.
  k.Button(answers, "AgreeSaveButton", "yes").Calls(&store, "AgreeSave");
  k.Button(answers, "CancelRestoreButton", "no", Tone::Secondary).Calls(&closer, "ClosePanel", {"AttentionPanel"});

  constexpr MessageRow kRestoreFailed{.name = "RestoreFailedPanel", .icon = "", .tone = Tone::Accent,
                                      .textKey = "restore_failed", .closeKey = "ok", .card = {640, 260}};
  // AgreeSave opens this when the chosen copy cannot be read; it parses the file before clearing
  // any map, so the current game is still intact.
  store.RestoreFailedPanel = k.Message(kRestoreFailed, &closer, "ClosePanel", {"RestoreFailedPanel"}).panel.object;
}

void BuildSaveProblemPanels(Kit& k, StateStore& store, bool startScene) {
  constexpr MessageRow kDataFolder{.name = "DataFolderPanel", .icon = "Icons/warning", .tone = Tone::Warning,
                                   .textKey = "", .closeKey = "ok", .card = {780, 340}, .textSize = 22};
  MessageNode folder = k.Message(kDataFolder, &store, "CloseDataFolderPanel");
  store.DataFolderPanel = folder.panel.object;
  store.DataFolderText = folder.text.Get<ui::Text>();
  // Without DamagedSavePanel, Start leaves the damaged-save notice in the preferences, so it waits
  // for the start scene.
  if (!startScene) return;

  DialogNode damaged = k.Dialog("DamagedSavePanel", {780, 340}, "Icons/warning", Tone::Warning);
  store.DamagedSavePanel = damaged.panel.object;
  // Start fills this in, putting the stored notice value in place of "{0}".
  store.DamagedSaveText =
      damaged.card.Literal("DamagedSaveText", "", Fit(22, palette::Text)).Inset(40, 60, 30, 120).Get<ui::Text>();
  Node answers = damaged.card.Row("DamagedSaveAnswers", 60, 30).Bottom(60, 30);
  // Start shows this button only when the autosave is filled. It restores slot 1 directly, without
  // the AttentionPanel question.
  store.DamagedSaveBackupButton =
      k.Button(answers, "RestoreAutoBackupButton", "damaged_save_backup", Tone::Accent, {380, 56})
          .Calls(&store, "RestoreAutoBackup")
          .object;
  k.Button(answers, "CloseDamagedSaveButton", "ok", Tone::Secondary).Calls(&store, "CloseDamagedSavePanel");

  constexpr MessageRow kSettingsReset{.name = "SettingsResetPanel", .icon = "Icons/warning", .tone = Tone::Warning,
                                      .textKey = "settings_reset_text", .closeKey = "ok", .card = {780, 300},
                                      .textSize = 22};
  store.SettingsResetPanel = k.Message(kSettingsReset).panel.object;
}

void BuildBackupButton(Kit& k, Node exitButton, StateStore& store) {
  ButtonNode backup = k.Button(exitButton, "BackupButton", "make_backup", Tone::Dark, {196, 48}).Calls(&store, "Backup");
  backup.At({1, 0.5f}, 10, 0, 196, 48).Pivot({0, 0.5f});
  backup.Child("BackupIcon").At({0, 0.5f}, 10, 0, 30, 30).Image(keys::kKindIcons[keys::kDisk], palette::TextLight).Passive();
  backup.label.Inset(46, 8, 0, 0);
  Node mark = backup.Child("BackupCheckmark").At({1, 0.5f}, 8, 0, 36, 36).Pivot({0, 0.5f}).Image("ui/check", palette::Good).Passive();
  // BackupAnim drives this image's alpha: up over about 0.4 seconds (2.5 per second), held for
  // 0.5, then down again before the object is switched off.
  store.BackupCheckmark = mark.Get<Image>();
  mark.Active(false);
  store.BackupButton = backup.object;
}

Node BuildAutosaveMark(Node parent, StateStore& store) {
  Node mark = parent.Child("AutosaveImage").Size(30, 30).Image(keys::kKindIcons[keys::kDisk], palette::Good).Passive();
  // WriteSlotCopy blinks this with the same animation; with no image here the autosave is still
  // written and recorded.
  store.AutosaveImage = mark.Get<Image>();
  mark.Active(false);
  return mark;
}
