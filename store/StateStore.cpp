#include "store/StateStore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "store/TrainingSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/ImageHeader.h"
#include "platform/services/WriteReason.h"
#include "store/Counts.h"
#include "store/LanguageController.h"
#include "store/SaveFormat.h"
#include "store/SaveWriter.h"

cw::Handle<StateStore> StateStore::instance;

StateStore::StateStore() = default;
StateStore::~StateStore() = default;

namespace {
// A write answers the earlier reads of its key that found nothing.
void Answered(StateStore::AbsentKeys& absent, size_t type, std::string_view key) {
  auto& seen = absent[type];
  if (auto it = seen.find(key); it != seen.end()) seen.erase(it);
}

void NoteAbsent(StateStore::AbsentKeys& absent, size_t type, std::string_view key) {
  auto& seen = absent[type];
  if (seen.find(key) == seen.end()) seen.emplace(key);
}

template <class M, class V>
V Lookup(const M& m, std::string_view key, V def, StateStore::AbsentKeys* absent, size_t type) {
  auto it = m.find(key);
  if (it != m.end()) return it->second;
  if (absent) NoteAbsent(*absent, type, key);
  return def;
}
}  // namespace

void StateStore::NoteAbsent(std::string_view key, size_t type) const { ::NoteAbsent(*absentReads_, type, key); }
void StateStore::NoteWritten(std::string_view key, size_t type) { Answered(*absentReads_, type, key); }

namespace {

// The entries of a map in key order, so a save of the same state always gives the same text. The
// keys are copied into one block first: comparing them where the map keeps them costs a cache miss
// each time, which made sorting a large store the slowest part of a save.
// Eight bytes of a key from `at` as a big-endian number, zero past its end.
inline uint64_t Chunk(const char* key, size_t size, size_t at) {
  uint64_t v = 0;
  if (at + 8 <= size) {
    std::memcpy(&v, key + at, 8);
    return __builtin_bswap64(v);
  }
  for (size_t i = 0; i < 8; ++i) v = (v << 8) | (at + i < size ? static_cast<unsigned char>(key[at + i]) : 0u);
  return v;
}

template <class M>
std::vector<const typename M::value_type*> Sorted(const M& m) {
  struct Entry {
    uint64_t c0, c1, c2;  // the first 24 bytes: nearly every comparison ends in them
    uint32_t offset, size;
    const typename M::value_type* e;
  };
  std::vector<Entry> v;
  v.reserve(m.size());
  std::string block;
  for (auto& e : m) {
    const std::string& k = e.first;
    const char* d = k.data();
    size_t n = k.size();
    v.push_back({Chunk(d, n, 0), Chunk(d, n, 8), Chunk(d, n, 16), static_cast<uint32_t>(block.size()),
                 static_cast<uint32_t>(n), &e});
    if (n > 24) block += k;
  }
  const char* base = block.data();
  std::sort(v.begin(), v.end(), [base](const Entry& a, const Entry& b) {
    if (a.c0 != b.c0) return a.c0 < b.c0;
    if (a.c1 != b.c1) return a.c1 < b.c1;
    if (a.c2 != b.c2) return a.c2 < b.c2;
    // Equal first 24 bytes: on eight at a time, as the byte order of the keys.
    for (size_t at = 24;; at += 8) {
      if (at >= a.size || at >= b.size) return a.size < b.size;
      uint64_t x = Chunk(base + a.offset, a.size, at), y = Chunk(base + b.offset, b.size, at);
      if (x != y) return x < y;
    }
  });
  std::vector<const typename M::value_type*> out;
  out.reserve(v.size());
  for (auto& e : v) out.push_back(e.e);
  return out;
}

// Fills `dst` with `n` values, reusing the strings already there.
template <class T, class F>
void Refill(std::vector<T>& dst, size_t n, F&& value) {
  if (dst.size() > n) dst.resize(n);
  dst.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (i < dst.size()) dst[i] = value(i);
    else dst.push_back(value(i));
  }
}

// How many entries of a group can be paired; logs when a value array falls short.
size_t Paired(const char* group, size_t keys, std::initializer_list<size_t> values) {
  size_t n = keys;
  for (size_t v : values) n = std::min(n, v);
  if (n < keys)
    cw::Log::Warning(std::string("Save file: ") + group + " has " + std::to_string(keys) + " keys but values for " +
                     std::to_string(n) + "; the keys without a value are dropped");
  return n;
}
}  // namespace

int StateStore::GetInt(std::string_view key, int Default) const { return Lookup(ints, key, Default, absentReads_.get(), 0); }
int64_t StateStore::GetLong(std::string_view key, int64_t Default) const { return Lookup(longs, key, Default, absentReads_.get(), 1); }
float StateStore::GetFloat(std::string_view key, float Default) const { return Lookup(floats, key, Default, absentReads_.get(), 2); }
std::string StateStore::GetString(std::string_view key, const std::string& Default) const {
  return Lookup(strings, key, Default, absentReads_.get(), 3);
}
bool StateStore::GetBool(std::string_view key, bool Default) const { return Lookup(bools, key, Default, absentReads_.get(), 4); }
StoreColor StateStore::GetColor(std::string_view key, StoreColor Default) const { return Lookup(Colors, key, Default, absentReads_.get(), 5); }
StoreVector2 StateStore::GetVector2(std::string_view key, StoreVector2 Default) const {
  return Lookup(Vectors, key, Default, absentReads_.get(), 6);
}

void StateStore::RecordAbsentReads(bool on) {
  if (!on) absentReads_.reset();
  else if (!absentReads_) absentReads_ = std::make_unique<AbsentKeys>();
}
std::set<std::string> StateStore::AbsentReads() const {
  static constexpr std::array<const char*, 7> kTypes{"int", "long", "float", "string", "bool", "color", "vector2"};
  std::set<std::string> out;
  if (absentReads_)
    for (size_t t = 0; t < kTypes.size(); ++t)
      for (const std::string& key : (*absentReads_)[t]) out.insert(std::string(kTypes[t]) + " " + key);
  return out;
}

void StateStore::SetInt(std::string_view key, int value, bool) {
  ints[key] = value;
  if (absentReads_) Answered(*absentReads_, 0, key);
}
void StateStore::SetLong(std::string_view key, int64_t value, bool) {
  longs[key] = value;
  if (absentReads_) Answered(*absentReads_, 1, key);
}
void StateStore::SetFloat(std::string_view key, float value, bool) {
  floats[key] = value;
  if (absentReads_) Answered(*absentReads_, 2, key);
}
void StateStore::SetString(std::string_view key, const std::string& value, bool) {
  strings[key] = value;
  if (absentReads_) Answered(*absentReads_, 3, key);
}
void StateStore::SetBool(std::string_view key, bool value) {
  bools[key] = value;
  if (absentReads_) Answered(*absentReads_, 4, key);
}
void StateStore::SetColor(std::string_view key, StoreColor value) {
  Colors[key] = value;
  if (absentReads_) Answered(*absentReads_, 5, key);
}
void StateStore::SetVector2(std::string_view key, StoreVector2 value) {
  Vectors[key] = value;
  if (absentReads_) Answered(*absentReads_, 6, key);
}

void StateStore::AddInt(std::string_view key, int add, int def) {
  // Wraps like the 32-bit addition it is, without undefined behaviour.
  SetInt(key, static_cast<int>(static_cast<uint32_t>(GetInt(key, def)) + static_cast<uint32_t>(add)));
}

void StateStore::DeleteKey(std::string_view key) {
  ints.erase(key);
  strings.erase(key);
  floats.erase(key);
  longs.erase(key);
  Vectors.erase(key);
  Colors.erase(key);
  bools.erase(key);
}

// --- loading -----------------------------------------------------------------------------------------

void StateStore::Awake() { Initialize(); }

void StateStore::Initialize() {
  instance = this;
  auto& services = runtime().services();
  auto& prefs = *services.prefs;
  auto& data = *services.data;

  save = SaveObject{};
  const bool prepared = prefs.GetInt("Training", 0) == 1 && !TrainingSaveFile.empty();
  std::string seedText;  // the text the maps come from, for the writer's own copy
  if (prepared) {
    // The tutorial plays its own prepared save whether or not the player has one; a game that is
    // carried in memory stays there for the next ordinary scene.
    training = true;
    std::string error;
    if (!savefile::Read(TrainingSaveFile, save, error))
      cw::Log::Error("The tutorial's prepared save cannot be read (" + error + "); the tutorial starts empty");
  } else if (auto* kept = runtime().persistent().FindObjectOfType<CarriedGame>(true); kept && !kept->text.empty()) {
    // A scene whose last save could not be written hands its state over in memory.
    std::string carried = std::move(kept->text);
    kept->text.clear();
    runtime().Destroy(kept->gameObject());
    std::string error;
    if (savefile::Read(carried, save, error)) {
      seedText = std::move(carried);
    } else {
      cw::Log::Error("The game kept in memory cannot be read (" + error + ")");
    }
  } else if (data.Occupied(kSaveFile)) {
    // Something other than a file in the save's place (a folder, a named pipe) is never opened.
    const bool file = data.Exists(kSaveFile);
    std::optional<std::string> text = file ? data.Read(kSaveFile) : std::nullopt;
    std::string error;
    if (!file) {
      cw::Log::Error("The save " + data.Root() + kSaveFile +
                     " is not a file (a folder, a named pipe or a device stands in its place); it is kept aside "
                     "and the game starts empty");
      MoveDamagedSaveAside("", false);
    } else if (!text) {
      cw::Log::Error("The save file " + data.Root() + kSaveFile + " cannot be read; the game starts empty");
      MoveDamagedSaveAside("", false);
    } else if (!savefile::ReadSave(*text, save, error)) {
      cw::Log::Error("The save file " + data.Root() + kSaveFile + " is damaged (" + error +
                     "); it is kept aside and the game starts empty");
      MoveDamagedSaveAside(*text, true);
    } else {
      seedText = std::move(*text);
      if (prefs.GetInt("JsonCreated", 0) == 0) {
        cw::Log::Warning("The preferences carry no mark of the save " + data.Root() + kSaveFile +
                         " (they were lost, reset or damaged, or the game stopped before writing them): the save "
                         "is loaded and the settings kept in the preferences start from their defaults");
        prefs.SetInt("JsonCreated", 1);
        prefs.SetInt(kSettingsResetPref, 1);
      }
    }
  }
  FillMaps(std::move(save));
  save = SaveObject{};
  if (!training) {
    // The writer reads the same text into its own copy on its thread, so the first save writes
    // only what changed since.
    MarkMapsSaved();
    SaveWriter::Job seed;
    seed.seedText = std::move(seedText);
    Writer().Submit(std::move(seed));
  }

  if (Get(keys::LogoFromGallery, 0) == 0) SetLogoFromList();
  else if (strings.count("LogoPath")) DownloadLogo();

  if (training) {
    if (auto* settings = TrainingSettings::Carrier()) settings->UpdateSettings(this);
    else cw::Log::Warning("No \"Training Settings\" object: the tutorial keeps the prepared save's settings");
  }

  language = Get(keys::Language, 0);
  LanguageController::UpdateLanguage();
}

void StateStore::MoveDamagedSaveAside(const std::string& text, bool haveText) {
  auto& data = *runtime().services().data;
  // An earlier damaged file is kept: the new one takes the first free name.
  std::string target = kDamagedFile;
  for (int n = 2; data.Occupied(target) && n < 1000; ++n) target = std::string(kDamagedFile) + "." + std::to_string(n);
  if (data.Rename(kSaveFile, target) || (haveText && data.Write(target, text))) {
    cw::Log::Error("The unreadable save was moved to " + data.Root() + target);
    runtime().services().prefs->SetString(kDamagedNoticePref, target.substr(1));
    return;
  }
  cw::Log::Error("The unreadable save could not be moved aside; " + data.Root() + kSaveFile +
                 " will be replaced by the next save");
}

namespace {
// Both forms of FillMaps: `take` gives a key or a text of the record, copied or moved.
template <class Record, class Take>
void Fill(StateStore& st, Record& s, Take take) {
  size_t n = Paired("stringKeys", s.stringKeys.size(), {s.stringValues.size()});
  st.strings.reserve(st.strings.size() + n);
  for (size_t i = 0; i < n; ++i) st.strings[take(s.stringKeys[i])] = take(s.stringValues[i]);

  n = Paired("intKeys", s.intKeys.size(), {s.intValues.size()});
  st.ints.reserve(st.ints.size() + n);
  for (size_t i = 0; i < n; ++i) st.ints[take(s.intKeys[i])] = s.intValues[i];

  n = Paired("floatKeys", s.floatKeys.size(), {s.floatValues.size()});
  st.floats.reserve(st.floats.size() + n);
  for (size_t i = 0; i < n; ++i) st.floats[take(s.floatKeys[i])] = s.floatValues[i];

  n = Paired("ColorKeys", s.ColorKeys.size(), {s.ColorR.size(), s.ColorG.size(), s.ColorB.size(), s.ColorA.size()});
  for (size_t i = 0; i < n; ++i)
    st.Colors[take(s.ColorKeys[i])] = StoreColor{s.ColorR[i], s.ColorG[i], s.ColorB[i], s.ColorA[i]};

  n = Paired("Vector2Keys", s.Vector2Keys.size(), {s.Vector2X.size(), s.Vector2Y.size()});
  for (size_t i = 0; i < n; ++i) st.Vectors[take(s.Vector2Keys[i])] = StoreVector2{s.Vector2X[i], s.Vector2Y[i]};

  n = Paired("longKeys", s.longKeys.size(), {s.longValues.size()});
  st.longs.reserve(st.longs.size() + n);
  for (size_t i = 0; i < n; ++i) st.longs[take(s.longKeys[i])] = s.longValues[i];

  n = Paired("boolKeys", s.boolKeys.size(), {s.boolValues.size()});
  for (size_t i = 0; i < n; ++i) st.bools[take(s.boolKeys[i])] = s.boolValues[i] == 1;

  // A file can hold any number: the counts that size loops and lists are held to what the game holds.
  counts::HoldAll(st);
}
}  // namespace

void StateStore::FillMaps(const SaveObject& s) {
  Fill(*this, s, [](const std::string& x) -> const std::string& { return x; });
}

void StateStore::FillMaps(SaveObject&& s) {
  Fill(*this, s, [](std::string& x) -> std::string&& { return std::move(x); });
}

// --- logo ----------------------------------------------------------------------------------------------

void StateStore::SetLogoFromList() {
  if (Logos.empty()) return;
  int id = Get(keys::LogoID, 0);
  if (id < 0 || static_cast<size_t>(id) >= Logos.size()) {
    cw::Log::Warning("LogoID " + std::to_string(id) + " names no logo; logo 0 is used");
    id = 0;
  }
  LogoSprite = Logos[static_cast<size_t>(id)];
}

void StateStore::DownloadLogo() {
  std::string path = Get(keys::LogoPath, "");
  std::string why;
  auto info = cw::ReadImageHeader(path, &why);
  if (!info) {
    cw::Log::Warning("The gallery logo \"" + path + "\" is not used: " + why);
    return;
  }
  if (!cw::ImageSizeAllowed(*info)) {
    cw::Log::Warning("The gallery logo \"" + path + "\" is not used: " + std::to_string(info->width) + " x " +
                     std::to_string(info->height) + " is larger than " + std::to_string(cw::kMaxImageSide) +
                     " x " + std::to_string(cw::kMaxImageSide));
    return;
  }
  LogoSprite = cw::FileSpriteName(path);
}

// --- saving -----------------------------------------------------------------------------------------------

void StateStore::RebuildSave() {
  SaveObject& s = save;
  auto str = Sorted(strings);
  Refill(s.stringKeys, str.size(), [&](size_t i) -> const std::string& { return str[i]->first; });
  Refill(s.stringValues, str.size(), [&](size_t i) -> const std::string& { return str[i]->second; });
  auto in = Sorted(ints);
  Refill(s.intKeys, in.size(), [&](size_t i) -> const std::string& { return in[i]->first; });
  Refill(s.intValues, in.size(), [&](size_t i) { return in[i]->second; });
  auto fl = Sorted(floats);
  Refill(s.floatKeys, fl.size(), [&](size_t i) -> const std::string& { return fl[i]->first; });
  Refill(s.floatValues, fl.size(), [&](size_t i) { return fl[i]->second; });
  auto bo = Sorted(bools);
  Refill(s.boolKeys, bo.size(), [&](size_t i) -> const std::string& { return bo[i]->first; });
  Refill(s.boolValues, bo.size(), [&](size_t i) { return bo[i]->second ? 1 : 0; });
  auto lo = Sorted(longs);
  Refill(s.longKeys, lo.size(), [&](size_t i) -> const std::string& { return lo[i]->first; });
  Refill(s.longValues, lo.size(), [&](size_t i) { return lo[i]->second; });
  auto co = Sorted(Colors);
  Refill(s.ColorKeys, co.size(), [&](size_t i) -> const std::string& { return co[i]->first; });
  Refill(s.ColorR, co.size(), [&](size_t i) { return co[i]->second.r; });
  Refill(s.ColorG, co.size(), [&](size_t i) { return co[i]->second.g; });
  Refill(s.ColorB, co.size(), [&](size_t i) { return co[i]->second.b; });
  Refill(s.ColorA, co.size(), [&](size_t i) { return co[i]->second.a; });
  auto ve = Sorted(Vectors);
  Refill(s.Vector2Keys, ve.size(), [&](size_t i) -> const std::string& { return ve[i]->first; });
  Refill(s.Vector2X, ve.size(), [&](size_t i) { return ve[i]->second.x; });
  Refill(s.Vector2Y, ve.size(), [&](size_t i) { return ve[i]->second.y; });
}

std::string StateStore::SaveText() {
  RebuildSave();
  return savefile::Write(save);
}

SaveWriter& StateStore::Writer() {
  if (!writer_) {
    auto& services = runtime().services();
    writer_ = std::make_unique<SaveWriter>(*services.data, services.backgroundWrites);
  }
  return *writer_;
}

void StateStore::MarkMapsSaved() {
  strings.MarkAllSaved();
  ints.MarkAllSaved();
  floats.MarkAllSaved();
  Colors.MarkAllSaved();
  Vectors.MarkAllSaved();
  longs.MarkAllSaved();
  bools.MarkAllSaved();
}

void StateStore::FlushPreferencesLater() {
  SaveWriter::Job job;
  job.afterWrite = runtime().services().prefs->PrepareSave();
  Writer().Submit(std::move(job));
}

bool StateStore::Save(bool b, cw::Routine numerator, const std::string& fileName) {
  return Write(b, std::move(numerator), fileName, nullptr);
}

bool StateStore::Write(bool b, cw::Routine numerator, const std::string& fileName,
                       std::function<void(bool)> copyWritten) {
  if (savesStopped) return false;
  if (training) {
    MarkMapsSaved();  // nothing is written, and nothing needs to be remembered for a write
    return false;
  }
  auto& services = runtime().services();
  if (event_timer <= 0) {
    event_timer = 300;
    services.analytics->SetUserProperty("balance", std::to_string(Get(keys::Balance, 0)));
    services.analytics->SetUserProperty("fans", std::to_string(Get(keys::Fans, 0)));
  }
  SaveWriter& writer = Writer();
  SaveWriter::Job job;
  job.changes.push_back(StoreChanges::Take(*this, writer.Spare()));
  job.files.push_back(kSaveFile);
  if (!fileName.empty() && fileName != kSaveFile) job.files.push_back(fileName);
  PendingSave p;
  p.copy = fileName == kSaveFile ? "" : fileName;
  p.next = b ? std::move(numerator) : cw::Routine{};
  p.copyWritten = std::move(copyWritten);
  p.jsonCreatedBefore = services.prefs->GetInt("JsonCreated", 0);
  // The flush after the write carries the mark; in memory it is taken back if the write fails.
  services.prefs->SetInt("JsonCreated", 1);
  job.afterWrite = services.prefs->PrepareSave();
  const bool leaving = p.next.valid();
  p.ticket = writer.Submit(std::move(job));
  pending_.push_back(std::move(p));
  // A scene change waits for its save (and starts its load at once), so the next scene reads the
  // file just written, at the same frame whatever the disk's speed.
  if (writer.threaded() && !leaving) return true;
  WaitForWrites();
  return lastSaveOk_;
}

void StateStore::SettleWrites() {
  if (!writer_) return;
  auto& services = runtime().services();
  for (auto& o : writer_->Take()) {
    if (!o.written) {
      cw::Log::Error(std::string("The game could not be saved to ") + services.data->Root() + kSaveFile + " (" +
                     o.error.English() + "); the previous save is kept");
    } else {
      for (auto& f : o.failedFiles)
        cw::Log::Error("The copy " + services.data->Root() + f + " could not be written (" + o.error.English() + "); the previous copy is kept");
      if (!o.afterWriteOk) cw::Log::Error("The preferences could not be written after saving the game");
    }
    while (!pending_.empty() && pending_.front().ticket <= o.ticket) {
      PendingSave p = std::move(pending_.front());
      pending_.pop_front();
      bool copyOk = p.copy.empty() ||
                    (o.written && std::find(o.failedFiles.begin(), o.failedFiles.end(), p.copy) == o.failedFiles.end());
      lastSaveOk_ = o.written && copyOk && o.afterWriteOk;
      if (!o.written && services.prefs->GetInt("JsonCreated", 0) == 1 && p.jsonCreatedBefore != 1)
        services.prefs->SetInt("JsonCreated", p.jsonCreatedBefore);
      if (p.copyWritten) p.copyWritten(o.written && copyOk);
      if (destroying_) continue;  // the scene is going: nothing starts any more
      if (o.written && !copyOk) ReportCopyProblem(services.data->Root() + p.copy, o.error);
      if (o.written) {
        if (p.next.valid()) StartCoroutine(std::move(p.next));
      } else {
        ReportWriteProblem(o.error, std::move(p.next));
      }
    }
  }
}

namespace {
// The data-folder panel's text for a failed write: the key's sentence with `place` for "{0}" and
// the reason for "{1}", in the player's language where the game has words for the reason (with
// the file it names), as the system gave it otherwise. Each text is filled in one pass, so a
// path or a file name that holds "{1}" is shown as it is.
std::string ProblemText(const char* key, const std::string& place, const cw::WriteFailure& error) {
  const auto fill = [](const std::string& text, std::initializer_list<std::string> values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool mark = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}';
      const size_t n = mark ? size_t(text[i + 1] - '0') : values.size();
      if (n < values.size()) {
        out += values.begin()[n];
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::string reason = error.empty() ? "?" : error.English();
  if (auto told = error.Told()) reason = fill(LanguageController::GetString(told->key), {told->file});
  return fill(LanguageController::GetString(key), {place, reason});
}
}  // namespace

void StateStore::ReportWriteProblem(const cw::WriteFailure& error, cw::Routine next) {
  if (next.valid()) {
    // The next scene reads the state from memory: the game goes on, only not on disk.
    cw::GameObject* o = runtime().persistent().CreateObject("CarriedGame");
    o->AddComponent<CarriedGame>()->text = SaveText();
  }
  if (!problemShown_ && DataFolderPanel) {
    problemShown_ = true;
    // No room on the disk passes, and the next save that finds room is written: the player is told so.
    if (DataFolderText)
      DataFolderText->text = ProblemText(error.Passing() ? "data_folder_retry_text" : "data_folder_text",
                                         runtime().services().data->Root(), error);
    DataFolderPanel->SetActive(true);
    if (next.valid()) afterProblem_ = std::move(next);
    return;
  }
  if (DataFolderPanel && DataFolderPanel->activeSelf() && next.valid()) {
    afterProblem_ = std::move(next);
    return;
  }
  if (next.valid()) StartCoroutine(std::move(next));
}

// The game itself is saved, but the copy the damaged-save panel would offer goes stale: told
// once a scene, in the data folder's panel, unless that panel already tells of the save.
void StateStore::ReportCopyProblem(const std::string& path, const cw::WriteFailure& error) {
  if (copyProblemShown_ || !DataFolderPanel || DataFolderPanel->activeSelf()) return;
  copyProblemShown_ = true;
  if (DataFolderText) DataFolderText->text = ProblemText("copy_failed_text", path, error);
  DataFolderPanel->SetActive(true);
}

void StateStore::CloseDataFolderPanel() {
  if (DataFolderPanel) DataFolderPanel->SetActive(false);
  if (afterProblem_.valid()) StartCoroutine(std::move(afterProblem_));
}

void StateStore::WaitForWrites() {
  if (!writer_) return;
  // Settling a save can hand the writer more (a copy's preferences, once the copy is written):
  // those are waited for too, until the writer is idle and nothing more was handed in.
  do {
    writer_->Wait();
    SettleWrites();
  } while (!writer_->Idle());
}

std::string StateStore::GetSaveString() {
  Save();
  WaitForWrites();
  return runtime().services().data->Read(kSaveFile).value_or("");
}

void StateStore::Update() {
  if (!pending_.empty() && writer_->Finished(pending_.front().ticket)) SettleWrites();
}

void StateStore::OnDestroy() {
  destroying_ = true;
  WaitForWrites();
}

void StateStore::FixedUpdate() { event_timer -= cw::TimeInfo::fixedDeltaTime; }
// While the new-game pipeline runs the maps hold a half-reset game: the file keeps the old one.
void StateStore::OnApplicationPause(bool) {
  if (!autoSavesSuspended) Save();
}
void StateStore::OnApplicationFocus(bool) {
  if (!autoSavesSuspended) Save();
}
void StateStore::OnApplicationQuit() {
  if (!autoSavesSuspended) Save();
  WaitForWrites();  // the process may end right after this
}
