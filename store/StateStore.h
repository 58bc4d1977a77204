#pragma once
// The game state: seven independent typed maps keyed by case-sensitive strings, loaded from and
// written to the save file as a whole.
//
// The store loads when its component is created (Awake), before any component of the scene starts:
// "/save.txt" whenever the file exists, or the tutorial's prepared save (`TrainingSaveFile`) when
// the preference "Training" is 1 and the scene has one. A file that cannot be read or holds no
// save (savefile::ReadSave), and anything else standing in its place (a folder, a named pipe), is
// moved aside to "/save.txt.damaged" and the store starts empty. Whether a game exists is decided by the save
// alone: an intact save is loaded even when the preferences carry no "JsonCreated" (they were lost,
// reset or damaged, or the game was killed between the save and their flush); the settings kept
// in the preferences then start from their defaults and the start scene says so once.
//
// Save hands what changed since the last save to the store's writer (store/SaveWriter.h), which
// writes the whole state, atomically, on a thread of its own, and only then marks "JsonCreated"
// and flushes the preferences. Outside a tutorial game it runs on quit, pause, resume and every
// focus change, and when components call it. Quit and the store's end (a scene change) wait for
// the writer.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <vector>

#include "store/KeyMap.h"
#include "store/Keys.h"

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/services/WriteReason.h"
#include "platform/ui/Ui.h"

using StoreColor = cw::ui::Color;
using StoreVector2 = cw::ui::Vec2;

class SaveWriter;

class StateStore : public cw::Component {
  CW_COMPONENT(StateStore)
 public:
  // The save-file record: eighteen arrays in this order; within a group entry i of every array
  // belongs to entry i of its key array. Bools are 1 or 0.
  struct SaveObject {
    std::vector<std::string> stringKeys;
    std::vector<std::string> stringValues;
    std::vector<std::string> intKeys;
    std::vector<std::string> longKeys;
    std::vector<int> intValues;
    std::vector<std::string> floatKeys;
    std::vector<float> floatValues;
    std::vector<std::string> boolKeys;
    std::vector<int> boolValues;
    std::vector<int64_t> longValues;
    std::vector<std::string> ColorKeys;
    std::vector<float> ColorR;
    std::vector<float> ColorG;
    std::vector<float> ColorB;
    std::vector<float> ColorA;
    std::vector<std::string> Vector2Keys;
    std::vector<float> Vector2X;
    std::vector<float> Vector2Y;
  };

  static constexpr const char* kSaveFile = "/save.txt";
  static constexpr const char* kDamagedFile = "/save.txt.damaged";

  StateStore();
  ~StateStore() override;

  // The store of the current scene; reads empty once that store is gone.
  static cw::Handle<StateStore> instance;

  // The tutorial's prepared save: the JSON text of one record. Set by the game scene only; empty
  // in the start scene.
  std::string TrainingSaveFile;
  bool training = false;
  int language = 0;

  // The company logo in use (a sprite name), and the built-in logos indexed by the int "LogoID".
  // A logo from the gallery is named by cw::FileSpriteName(path).
  std::string LogoSprite;
  std::vector<std::string> Logos;

  SaveObject save;

  // Seconds of fixed-step time until the analytics user properties may be refreshed again.
  float event_timer = 300;

  // --- accessors: memory only; a getter never inserts ------------------------------------------
  int GetInt(std::string_view key, int Default) const;
  int64_t GetLong(std::string_view key, int64_t Default) const;
  float GetFloat(std::string_view key, float Default) const;
  std::string GetString(std::string_view key, const std::string& Default) const;
  bool GetBool(std::string_view key, bool Default) const;
  StoreColor GetColor(std::string_view key, StoreColor Default) const;
  StoreColor GetColor(std::string_view key) const { return GetColor(key, StoreColor{1, 1, 1, 1}); }
  StoreVector2 GetVector2(std::string_view key, StoreVector2 Default) const;
  StoreVector2 GetVector2(std::string_view key) const { return GetVector2(key, StoreVector2{0, 0}); }

  // The third argument has no effect; callers pass either value.
  void SetInt(std::string_view key, int value, bool b = false);
  void SetLong(std::string_view key, int64_t value, bool b = false);
  void SetFloat(std::string_view key, float value, bool b = false);
  void SetString(std::string_view key, const std::string& value, bool b = false);
  void SetBool(std::string_view key, bool value);
  void SetColor(std::string_view key, StoreColor value);
  void SetVector2(std::string_view key, StoreVector2 value);
  // A fixed key of the catalogue, read and written as its type: store.Get(keys::Balance, 0).
  int Get(keys::IntKey k, int Default) const { return GetInt(k.name, Default); }
  int64_t Get(keys::LongKey k, int64_t Default) const { return GetLong(k.name, Default); }
  float Get(keys::FloatKey k, float Default) const { return GetFloat(k.name, Default); }
  std::string Get(keys::StringKey k, const std::string& Default) const { return GetString(k.name, Default); }
  bool Get(keys::BoolKey k, bool Default) const { return GetBool(k.name, Default); }
  void Set(keys::IntKey k, int value) { SetInt(k.name, value); }
  void Set(keys::LongKey k, int64_t value) { SetLong(k.name, value); }
  void Set(keys::FloatKey k, float value) { SetFloat(k.name, value); }
  void Set(keys::StringKey k, const std::string& value) { SetString(k.name, value); }
  void Set(keys::BoolKey k, bool value) { SetBool(k.name, value); }
  StoreColor Get(keys::ColorKey k, StoreColor Default) const { return GetColor(k.name, Default); }
  StoreColor Get(keys::ColorKey k) const { return GetColor(k.name); }
  void Set(keys::ColorKey k, StoreColor value) { SetColor(k.name, value); }
  void Add(keys::IntKey k, int add, int def = 0) { AddInt(k.name, add, def); }
  // For tests: while on, each read that finds no value of its type under its key (and so gives
  // its default) is noted as "<type> <key>" ("int CpuOfficeLevel") until a write of that type
  // answers it, so AbsentReads lists the keys read that nothing wrote. Off, a read or a write
  // costs one test more. Turning it off forgets the notes.
  void RecordAbsentReads(bool on);
  std::set<std::string> AbsentReads() const;
  // The keys read absent, by the type read: int, long, float, string, bool, color, vector2.
  using AbsentKeys = std::array<std::set<std::string, std::less<>>, 7>;
  // A key read and written every day: the store remembers where its value sits, so a read or a write
  // through it skips the lookup while the map has erased nothing (store/KeyMap.h, Place). A read of
  // an absent key gives the default as GetInt does; a write makes the key.
  template <class V>
  struct Ref {
    std::string key;
    mutable typename KeyMap<V>::Place place;
    Ref() = default;
    explicit Ref(std::string k) : key(std::move(k)) {}
    explicit Ref(keys::Fixed<V> k) : key(k.name) {}
  };
  using IntRef = Ref<int>;
  using LongRef = Ref<int64_t>;
  using FloatRef = Ref<float>;
  using StringRef = Ref<std::string>;
  int GetInt(const IntRef& r, int Default) const {
    const int* v = ints.Find(r.key, r.place);
    return v ? *v : Absent(r.key, Default, 0);
  }
  int64_t GetLong(const LongRef& r, int64_t Default) const {
    const int64_t* v = longs.Find(r.key, r.place);
    return v ? *v : Absent(r.key, Default, 1);
  }
  float GetFloat(const FloatRef& r, float Default) const {
    const float* v = floats.Find(r.key, r.place);
    return v ? *v : Absent(r.key, Default, 2);
  }
  void SetInt(IntRef& r, int value) {
    ints.At(r.key, r.place) = value;
    if (absentReads_) NoteWritten(r.key, 0);
  }
  void SetLong(LongRef& r, int64_t value) {
    longs.At(r.key, r.place) = value;
    if (absentReads_) NoteWritten(r.key, 1);
  }
  void SetFloat(FloatRef& r, float value) {
    floats.At(r.key, r.place) = value;
    if (absentReads_) NoteWritten(r.key, 2);
  }
  std::string GetString(const StringRef& r, const std::string& Default) const {
    const std::string* v = strings.Find(r.key, r.place);
    return v ? *v : Absent(r.key, Default, 3);
  }
  // SetInt(key, GetInt(key, def) + add): a plain 32-bit addition.
  void AddInt(std::string_view key, int add, int def = 0);
  // Removes the key from every map that holds it; an absent key is no error.
  void DeleteKey(std::string_view key);

  // --- loading and saving ----------------------------------------------------------------------
  // Loads the state (runs at creation).
  void Initialize();

  // Writes the whole state to "/save.txt" and, when `fileName` is not empty, the same text to that
  // file of the data folder ("/autosave.txt", "/backup.txt"). Then, when `b` is true and
  // `numerator` holds a routine, starts it as a routine of this store (the caller's scene load):
  //
  //   store->Save();                                  // a plain save
  //   store->Save(true, LoadMainScene());             // save, then leave the scene
  //   store->Save(false, {}, "/autosave.txt");        // save and copy
  //
  // `numerator` is a routine not yet started (a coroutine runs nothing until it is started); it
  // starts once the files are written. In a tutorial game nothing is written and the routine is
  // dropped unstarted. When "/save.txt" cannot be written the old file stays, "JsonCreated" is
  // left alone, the failure is logged and the player is told (`DataFolderPanel`, once per scene);
  // the game plays on in memory: the routine still runs (after the panel is closed) and the next
  // scene's store takes the state from memory instead of the file.
  //
  // A save with a continuation waits for the writer and starts the routine at once; other saves
  // return as soon as the writer has them. Returns false in a tutorial game; true for a save left
  // to the writer; for one waited for (or written at once, with the test services), whether every
  // file was written.
  bool Save(bool b, cw::Routine numerator, const std::string& fileName = "");
  bool Save() { return Save(false, cw::Routine{}, ""); }
  // Runs Save() and returns the text of "/save.txt" as read back; empty when there is none.
  std::string GetSaveString();
  // Blocks until every save handed to the writer is on disk (or failed) and runs what follows
  // each (continuations, the slots' preferences), and until what those hand the writer in turn
  // (the preferences' flush after a copy) is written as well.
  void WaitForWrites();
  // The writer, made on first use; a tutorial store has none.
  SaveWriter* writer() const { return writer_.get(); }
  // The save-file text of the current maps, without writing anything (also rebuilds `save`).
  std::string SaveText();

  // Loads the gallery logo named by the string "LogoPath" when the file is a picture of at most
  // 4096 x 4096; otherwise the logo stays as it is.
  void DownloadLogo();

  // Adds every entry of `record` to the maps, group by group; a later duplicate key wins and a
  // value array shorter than its key array pairs entries up to the shorter length. The second
  // form moves the record's texts into the maps. Then the counts are held within what the game
  // can hold (store/Counts.h).
  void FillMaps(const SaveObject& record);
  void FillMaps(SaveObject&& record);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  // --- save slots, autosave and backup (store/SaveSlots.cpp) -------------------------------------
  int selSave = 0;
  // Set while the new-game pipeline rewrites the state: the saves on pause, focus change and quit
  // are skipped, so the file keeps the previous game until the pipeline's own save.
  bool autoSavesSuspended = false;
  // Set once the saved data has been wiped from the console: nothing is written again (every save
  // returns false), so the files stay gone until the game quits.
  bool savesStopped = false;
  // Title, date line and balance line of each slot; filled in the start scene, empty in the game scene.
  std::vector<cw::Handle<cw::ui::Text>> SaveTitles;
  std::vector<cw::Handle<cw::ui::Text>> SaveDates;
  std::vector<cw::Handle<cw::ui::Text>> SaveBalances;
  std::vector<std::string> SaveStrings{"Основное сохранение",
                                       "Автоматическое резервное сохранение",
                                       "Резервное сохранение",
                                       "Пусто"};
  std::vector<std::string> SaveStringKeys{"main_save", "auto_backup", "backup", "empty"};
  cw::Handle<cw::GameObject> AttentionPanel;
  cw::Handle<cw::ui::Image> BackupCheckmark;
  cw::Handle<cw::GameObject> BackupButton;  // the game scene's manual backup, which calls Backup
  cw::Handle<cw::ui::Image> AutosaveImage;
  // Shown when a chosen backup cannot be read.
  cw::Handle<cw::GameObject> RestoreFailedPanel;
  // Shown at the first failed save of a scene: names the data folder and the reason; or, at the
  // first copy (autosave, backup) of a scene that could not be written, names the copy.
  cw::Handle<cw::GameObject> DataFolderPanel;
  cw::Handle<cw::ui::Text> DataFolderText;
  // Shown once when the save could not be read and was kept aside; its backup button shows when
  // the automatic backup exists.
  cw::Handle<cw::GameObject> DamagedSavePanel;
  cw::Handle<cw::ui::Text> DamagedSaveText;
  cw::Handle<cw::GameObject> DamagedSaveBackupButton;
  // Shown once when a save was loaded beside preferences that did not know of it.
  cw::Handle<cw::GameObject> SettingsResetPanel;
  // Closes `DataFolderPanel` and goes on with what the failed save was for (a scene change).
  void CloseDataFolderPanel();
  void CloseDamagedSavePanel();
  // Restores the automatic backup from the damaged-save panel.
  void RestoreAutoBackup();
  // The preference that holds the name an unreadable save was kept under, until a start scene
  // has told the player.
  static constexpr const char* kDamagedNoticePref = "DamagedSaveKept";
  // Set (1) when a save was loaded while the preferences had no mark of it, until a start scene
  // has told the player that the settings were reset.
  static constexpr const char* kSettingsResetPref = "SettingsResetNotice";

  void Start() override;
  // Fills the slot texts from the store (slot 0) and the platform preferences (slots 1 and 2).
  void UpdateSaveSlots();
  // Sets each copy's slot preferences from its file when the file reads and they differ from it
  // (once a store).
  void RebuildSlotMarkers();
  // Whether copy `slot` (1 the automatic backup, 2 the backup) can be restored: its preference
  // marks it written and its file is there and holds a save. A copy whose file is gone (or holds
  // no save) shows as an empty slot and is not offered; its preferences stay, so a file put back
  // shows again.
  bool CopyFilled(int slot);
  void SaveClick(int id);
  void AgreeSave();
  void AutoSave();
  void Backup();
  cw::Routine BackupAnim(cw::ui::Image* img);
  // "dd.mm.yyyy" of the store's calendar.
  std::string SlotDate() const;
  static void RegisterOps(cw::OpRegistrar<StateStore>& r);
  static void RegisterFields(cw::FieldRegistrar<StateStore>& r);

  KeyMap<std::string> strings;
  KeyMap<int> ints;
  KeyMap<float> floats;
  KeyMap<StoreColor> Colors;
  KeyMap<StoreVector2> Vectors;
  KeyMap<int64_t> longs;
  KeyMap<bool> bools;

 private:
  // A save handed to the writer, and what follows it once it is written.
  struct PendingSave {
    uint64_t ticket = 0;
    std::string copy;                      // the copy's file name, or empty
    cw::Routine next;                      // the continuation (a scene load)
    std::function<void(bool)> copyWritten;  // the slot's preferences, told whether the copy was written
    int jsonCreatedBefore = 0;
  };
  void RebuildSave();
  void SetLogoFromList();
  void MoveDamagedSaveAside(const std::string& text, bool haveText);
  SaveWriter& Writer();
  void SettleWrites();
  void ReportWriteProblem(const cw::WriteFailure& error, cw::Routine next);
  void ReportCopyProblem(const std::string& path, const cw::WriteFailure& error);
  void MarkMapsSaved();
  // Hands the writer a flush of the preferences as they are now.
  void FlushPreferencesLater();
  friend bool WriteSlotCopy(StateStore& s, int slot);
  bool Write(bool b, cw::Routine numerator, const std::string& fileName, std::function<void(bool)> copyWritten);

  std::unique_ptr<SaveWriter> writer_;
  std::unique_ptr<AbsentKeys> absentReads_;  // RecordAbsentReads
  // A read that found nothing of its type (AbsentKeys' index): noted while recording, the default.
  template <class V>
  V Absent(std::string_view key, V def, size_t type) const {
    if (absentReads_) NoteAbsent(key, type);
    return def;
  }
  void NoteAbsent(std::string_view key, size_t type) const;
  void NoteWritten(std::string_view key, size_t type);  // a write answers the absent reads of its key
  std::deque<PendingSave> pending_;
  bool lastSaveOk_ = false;
  bool destroying_ = false;
  bool slotFilesRead_ = false;  // RebuildSlotMarkers ran
  std::array<bool, 3> copyReads_{};  // by slot: the copy's file held a save when RebuildSlotMarkers read it
  bool problemShown_ = false;
  bool copyProblemShown_ = false;
  cw::Routine afterProblem_;  // what a failed save was for, waiting for the panel to close
};

// The state of a scene whose save before a scene change failed, kept on an object that outlives
// the scene, for the next scene's store.
class CarriedGame : public cw::Component {
  CW_COMPONENT(CarriedGame)
 public:
  std::string text;
};
