// The start scene's three save slots, the restore of a backup, the autosave and the manual backup.
#include <cstdio>
#include <limits>

#include "platform/core/ComponentCalls.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"

namespace {
constexpr const char* kSlotFiles[3] = {"/save.txt", "/autosave.txt", "/backup.txt"};
// The preference names of the two copies: created flag, date line, balance line.
struct CopyPrefs {
  const char* created;
  const char* date;
  const char* balance;
};
constexpr CopyPrefs kCopyPrefs[3] = {{"", "", ""},
                                     {"AutosaveCreated", "AutosaveDate", "AutosaveBalance"},
                                     {"BackupCreated", "BackupDate", "BackupBalance"}};

void SetText(const std::vector<cw::Handle<cw::ui::Text>>& list, size_t i, const std::string& text) {
  if (i < list.size() && list[i]) list[i]->text = text;
}
}  // namespace

void StateStore::RegisterFields(cw::FieldRegistrar<StateStore>& r) {
  r.Add("SaveTitles", &StateStore::SaveTitles, 3);
  r.Add("SaveDates", &StateStore::SaveDates, 3);
  r.Add("SaveBalances", &StateStore::SaveBalances, 3);
  r.Add("AttentionPanel", &StateStore::AttentionPanel);
  r.Add("RestoreFailedPanel", &StateStore::RestoreFailedPanel);
  r.Add("DataFolderPanel", &StateStore::DataFolderPanel);
  r.Add("DataFolderText", &StateStore::DataFolderText);
  r.Add("DamagedSavePanel", &StateStore::DamagedSavePanel);
  r.Add("DamagedSaveText", &StateStore::DamagedSaveText);
  r.Add("DamagedSaveBackupButton", &StateStore::DamagedSaveBackupButton);
  r.Add("SettingsResetPanel", &StateStore::SettingsResetPanel);
  r.Add("BackupCheckmark", &StateStore::BackupCheckmark);
  r.Add("BackupButton", &StateStore::BackupButton);
  r.Add("AutosaveImage", &StateStore::AutosaveImage);
}

void StateStore::RegisterOps(cw::OpRegistrar<StateStore>& r) {
  r.Add("SaveClick", &StateStore::SaveClick);
  r.Add("AgreeSave", &StateStore::AgreeSave);
  r.Add("AutoSave", &StateStore::AutoSave);
  r.Add("Backup", &StateStore::Backup);
  r.Add("CloseDataFolderPanel", &StateStore::CloseDataFolderPanel);
  r.Add("CloseDamagedSavePanel", &StateStore::CloseDamagedSavePanel);
  r.Add("RestoreAutoBackup", &StateStore::RestoreAutoBackup);
}

void StateStore::Start() {
  UpdateSaveSlots();
  // A tutorial game writes nothing, so it has no backup to offer.
  if (BackupButton) BackupButton->SetActive(!training);
  // A save found unreadable is told once, in the start scene, with the backup offered.
  auto& prefs = *runtime().services().prefs;
  const std::string kept = prefs.GetString(kDamagedNoticePref, "");
  if (!kept.empty() && DamagedSavePanel) {
    std::string text = LanguageController::GetString("damaged_save_text");
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, kept);
    if (DamagedSaveText) DamagedSaveText->text = text;
    if (DamagedSaveBackupButton) DamagedSaveBackupButton->SetActive(CopyFilled(1));
    DamagedSavePanel->SetActive(true);
    prefs.DeleteKey(kDamagedNoticePref);
  }
  // A save loaded beside preferences that did not know of it: the game is there, its settings
  // outside the save are the defaults again.
  if (prefs.GetInt(kSettingsResetPref, 0) == 1 && SettingsResetPanel) {
    SettingsResetPanel->SetActive(true);
    prefs.DeleteKey(kSettingsResetPref);
  }
}

void StateStore::CloseDamagedSavePanel() {
  if (DamagedSavePanel) DamagedSavePanel->SetActive(false);
}

void StateStore::RestoreAutoBackup() {
  CloseDamagedSavePanel();
  selSave = 1;
  AgreeSave();
}

namespace {
// A value of a record, by key, as the store would read it after filling its maps.
template <class T>
T RecordValue(const std::vector<std::string>& keys, const std::vector<T>& values, const std::string& key, T def) {
  for (size_t i = keys.size(); i-- > 0;)
    if (keys[i] == key && i < values.size()) return values[i];
  return def;
}
}  // namespace

void StateStore::RebuildSlotMarkers() {
  if (slotFilesRead_) return;
  slotFilesRead_ = true;
  auto& services = runtime().services();
  auto& prefs = *services.prefs;
  bool changed = false;
  for (size_t slot = 1; slot < 3; ++slot) {
    const CopyPrefs& p = kCopyPrefs[slot];
    // The label is the file's own: the preferences' lines are written by a later flush, so after
    // a kill (or with the preferences lost) they can name an older copy than the one restored.
    auto text = services.data->Read(kSlotFiles[slot]);
    SaveObject r;
    std::string error = "the file is missing or cannot be read";
    if (!text || !savefile::ReadSave(*text, r, error)) {
      if (prefs.GetInt(p.created, 0) == 1)
        cw::Log::Warning(std::string("The copy ") + kSlotFiles[slot] + " cannot be restored (" + error +
                         "): its slot shows empty");
      continue;
    }
    copyReads_[slot] = true;
    char date[48];
    std::snprintf(date, sizeof date, "%02d.%02d.%d", RecordValue(r.intKeys, r.intValues, "day", 1),
                  RecordValue(r.intKeys, r.intValues, "month", 1), RecordValue(r.intKeys, r.intValues, "year", 2012));
    const std::string balance =
        CustomMath::Money(RecordValue<int64_t>(r.longKeys, r.longValues, "Balance", 0));
    if (prefs.GetInt(p.created, 0) == 1 && prefs.GetString(p.date) == date && prefs.GetString(p.balance) == balance)
      continue;
    prefs.SetString(p.date, date);
    prefs.SetString(p.balance, balance);
    prefs.SetInt(p.created, 1);
    cw::Log::Info(std::string("The slot of ") + kSlotFiles[slot] +
                  " in the preferences did not match its file; it is rebuilt from the file");
    changed = true;
  }
  if (changed) prefs.Save();
}

bool StateStore::CopyFilled(int slot) {
  if (slot != 1 && slot != 2) return false;
  RebuildSlotMarkers();
  // Gone since it was read (while the menu is open): the slot empties at the next look.
  if (copyReads_[slot] && !runtime().services().data->Exists(kSlotFiles[slot])) {
    cw::Log::Warning(std::string("The copy ") + kSlotFiles[slot] + " is gone: its slot shows empty");
    copyReads_[slot] = false;
  }
  return copyReads_[slot] && runtime().services().prefs->GetInt(kCopyPrefs[slot].created, 0) == 1;
}

std::string StateStore::SlotDate() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%d", Get(keys::day, 1), Get(keys::month, 1), Get(keys::year, 2012));
  return buf;
}

void StateStore::UpdateSaveSlots() {
  for (size_t i = 0; i < SaveStrings.size() && i < SaveStringKeys.size(); ++i)
    SaveStrings[i] = LanguageController::GetCapString(SaveStringKeys[i]);
  if (SaveTitles.empty()) return;
  RebuildSlotMarkers();
  SetText(SaveTitles, 0, SaveStrings[0]);
  // Before the first game there is nothing in the main save: it reads as empty, not as a game on
  // its first day. A game has its balance written from its start and its date from its first day.
  constexpr int64_t kNoGame = std::numeric_limits<int64_t>::min();
  const bool game = Get(keys::Balance, kNoGame) != kNoGame || Get(keys::year, std::numeric_limits<int>::min()) != std::numeric_limits<int>::min();
  SetText(SaveDates, 0, game ? SlotDate() : SaveStrings[3]);
  SetText(SaveBalances, 0, game ? CustomMath::Money(Get(keys::Balance, 25000000)) : "");
  auto& prefs = *runtime().services().prefs;
  for (size_t slot = 1; slot < 3; ++slot) {
    const CopyPrefs& p = kCopyPrefs[slot];
    // One test for "filled" everywhere (the slot is then also clickable).
    if (CopyFilled(static_cast<int>(slot))) {
      SetText(SaveTitles, slot, SaveStrings[slot]);
      SetText(SaveDates, slot, prefs.GetString(p.date, "01.01.2012"));
      SetText(SaveBalances, slot, prefs.GetString(p.balance, "25,000,000$"));
    } else {
      SetText(SaveTitles, slot, "");
      SetText(SaveDates, slot, SaveStrings[3]);
      SetText(SaveBalances, slot, "");
    }
  }
}

namespace {
// Presses the menu's play button: the menu controller sits beside the store.
void PressPlay(cw::GameObject* manager) { cw::CallOnObject(manager, "Initialization", "OnPlayClick"); }
}  // namespace

void StateStore::SaveClick(int id) {
  selSave = id;
  if (id == 0) {
    PressPlay(gameObject());
    return;
  }
  if (id != 1 && id != 2) return;
  if (!CopyFilled(id)) {
    UpdateSaveSlots();  // a copy whose file went since the list was shown loses its label now
    return;
  }
  if (AttentionPanel) AttentionPanel->SetActive(true);
}

void StateStore::AgreeSave() {
  const char* file = selSave == 1 ? kSlotFiles[1] : kSlotFiles[2];
  auto text = runtime().services().data->Read(file);
  SaveObject record;
  std::string error = "the file is missing or cannot be read";
  if (!text || !savefile::ReadSave(*text, record, error)) {
    cw::Log::Error(std::string("Cannot restore ") + file + " (" + error + "); nothing was changed");
    if (AttentionPanel) AttentionPanel->SetActive(false);
    if (RestoreFailedPanel) RestoreFailedPanel->SetActive(true);
    return;
  }
  // The backup takes the place of the whole state: every map starts empty, then fills from it.
  strings.clear();
  ints.clear();
  floats.clear();
  longs.clear();
  bools.clear();
  Colors.clear();
  Vectors.clear();
  save = std::move(record);
  FillMaps(save);
  if (AttentionPanel) AttentionPanel->SetActive(false);
  PressPlay(gameObject());
}

// Writes a copy and, once it is really written, records it in the preferences and blinks its mark.
bool WriteSlotCopy(StateStore& s, int slot) {
  if (s.training) return false;  // a tutorial game writes nothing, so there is no copy to advertise
  const std::string date = s.SlotDate();
  const std::string balance = CustomMath::Money(s.Get(keys::Balance, 0));
  const bool blink = slot == 2 || s.Get(keys::AutosaveIcon, 0) == 1;
  return s.Write(false, cw::Routine{}, kSlotFiles[slot], [&s, slot, date, balance, blink](bool written) {
    if (!written) return;  // logged, and the player told, with the save's outcome
    auto& prefs = *s.runtime().services().prefs;
    const CopyPrefs& p = kCopyPrefs[slot];
    prefs.SetString(p.date, date);
    prefs.SetString(p.balance, balance);
    prefs.SetInt(p.created, 1);
    s.copyReads_[static_cast<size_t>(slot)] = true;
    s.FlushPreferencesLater();
    cw::ui::Image* img = slot == 1 ? s.AutosaveImage.get() : s.BackupCheckmark.get();
    if (blink && img && !s.destroying_) s.StartCoroutine(s.BackupAnim(img));
  });
}

void StateStore::AutoSave() { WriteSlotCopy(*this, 1); }

void StateStore::Backup() { WriteSlotCopy(*this, 2); }

cw::Routine StateStore::BackupAnim(cw::ui::Image* raw) {
  cw::Handle<cw::ui::Image> img(raw);
  if (!img) co_return;
  auto dt = [this] { return runtime().time().deltaTime; };
  img->color.a = 0;
  img->gameObject()->SetActive(true);
  float f = 0;
  while (f < 1) {
    img->color.a += 2.5f * dt();
    co_await cw::EndOfFrame;
    if (!img) co_return;
    f += 2.5f * dt();
  }
  img->color.a = 1;
  co_await cw::WaitSeconds{0.5f};
  if (!img) co_return;
  f = 0;
  while (f < 1) {
    img->color.a -= 2.5f * dt();
    co_await cw::EndOfFrame;
    if (!img) co_return;
    f += 2.5f * dt();
  }
  img->color.a = 0;
  img->gameObject()->SetActive(false);
}
