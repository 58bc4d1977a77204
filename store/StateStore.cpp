#include "store/StateStore.h"

#include <algorithm>

#include "menu/TrainingSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/ImageHeader.h"
#include "store/LanguageController.h"
#include "store/SaveFormat.h"

cw::Handle<StateStore> StateStore::instance;

namespace {
template <class M, class V>
V Lookup(const M& m, const std::string& key, V def) {
  auto it = m.find(key);
  return it == m.end() ? def : it->second;
}

// The entries of a map in key order, so a save of the same state always gives the same text.
template <class M>
std::vector<const typename M::value_type*> Sorted(const M& m) {
  std::vector<const typename M::value_type*> v;
  v.reserve(m.size());
  for (auto& e : m) v.push_back(&e);
  std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->first < b->first; });
  return v;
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

int StateStore::GetInt(const std::string& key, int Default) const { return Lookup(ints, key, Default); }
int64_t StateStore::GetLong(const std::string& key, int64_t Default) const { return Lookup(longs, key, Default); }
float StateStore::GetFloat(const std::string& key, float Default) const { return Lookup(floats, key, Default); }
std::string StateStore::GetString(const std::string& key, const std::string& Default) const {
  return Lookup(strings, key, Default);
}
bool StateStore::GetBool(const std::string& key, bool Default) const { return Lookup(bools, key, Default); }
StoreColor StateStore::GetColor(const std::string& key, StoreColor Default) const { return Lookup(Colors, key, Default); }
StoreVector2 StateStore::GetVector2(const std::string& key, StoreVector2 Default) const {
  return Lookup(Vectors, key, Default);
}

void StateStore::SetInt(const std::string& key, int value, bool) { ints[key] = value; }
void StateStore::SetLong(const std::string& key, int64_t value, bool) { longs[key] = value; }
void StateStore::SetFloat(const std::string& key, float value, bool) { floats[key] = value; }
void StateStore::SetString(const std::string& key, const std::string& value, bool) { strings[key] = value; }
void StateStore::SetBool(const std::string& key, bool value) { bools[key] = value; }
void StateStore::SetColor(const std::string& key, StoreColor value) { Colors[key] = value; }
void StateStore::SetVector2(const std::string& key, StoreVector2 value) { Vectors[key] = value; }

void StateStore::AddInt(const std::string& key, int add, int def) {
  // Wraps like the 32-bit addition it is, without undefined behaviour.
  SetInt(key, static_cast<int>(static_cast<uint32_t>(GetInt(key, def)) + static_cast<uint32_t>(add)));
}

void StateStore::DeleteKey(const std::string& key) {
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
  if (prefs.GetInt("JsonCreated", 0) != 0 && data.Exists(kSaveFile)) {
    bool prepared = prefs.GetInt("Training", 0) == 1 && !TrainingSaveFile.empty();
    std::optional<std::string> text;
    if (prepared) {
      training = true;
      text = TrainingSaveFile;
    } else {
      text = data.Read(kSaveFile);
    }
    std::string error;
    if (!text) {
      cw::Log::Error(std::string("The save file ") + kSaveFile + " cannot be read; the game starts empty");
      MoveDamagedSaveAside("", false);
    } else if (!savefile::Read(*text, save, error)) {
      if (prepared) {
        cw::Log::Error("The tutorial's prepared save cannot be read (" + error + "); the tutorial starts empty");
      } else {
        cw::Log::Error(std::string("The save file ") + kSaveFile + " is damaged (" + error +
                       "); it is kept aside and the game starts empty");
        MoveDamagedSaveAside(*text, true);
      }
    }
  }
  FillMaps(save);

  if (GetInt("LogoFromGallery", 0) == 0) SetLogoFromList();
  else if (strings.count("LogoPath")) DownloadLogo();

  if (training) {
    cw::GameObject* carrier = scene().Find("Training Settings", true);
    if (!carrier) carrier = runtime().Find("Training Settings", true);
    auto* settings = carrier ? carrier->GetComponent<TrainingSettings>() : nullptr;
    if (settings) settings->UpdateSettings(this);
    else cw::Log::Warning("No \"Training Settings\" object: the tutorial keeps the prepared save's settings");
  }

  language = GetInt("Language", 0);
  LanguageController::UpdateLanguage();
}

void StateStore::MoveDamagedSaveAside(const std::string& text, bool haveText) {
  auto& data = *runtime().services().data;
  // An earlier damaged file is kept: the new one takes the first free name.
  std::string target = kDamagedFile;
  for (int n = 2; data.Exists(target) && n < 1000; ++n) target = std::string(kDamagedFile) + "." + std::to_string(n);
  if (data.Rename(kSaveFile, target) || (haveText && data.Write(target, text))) {
    cw::Log::Error(std::string("The unreadable save was moved to ") + target);
    return;
  }
  cw::Log::Error(std::string("The unreadable save could not be moved aside; ") + kSaveFile +
                 " will be replaced by the next save");
}

void StateStore::FillMaps(const SaveObject& s) {
  size_t n = Paired("stringKeys", s.stringKeys.size(), {s.stringValues.size()});
  strings.reserve(strings.size() + n);
  for (size_t i = 0; i < n; ++i) strings[s.stringKeys[i]] = s.stringValues[i];

  n = Paired("intKeys", s.intKeys.size(), {s.intValues.size()});
  ints.reserve(ints.size() + n);
  for (size_t i = 0; i < n; ++i) ints[s.intKeys[i]] = s.intValues[i];

  n = Paired("floatKeys", s.floatKeys.size(), {s.floatValues.size()});
  floats.reserve(floats.size() + n);
  for (size_t i = 0; i < n; ++i) floats[s.floatKeys[i]] = s.floatValues[i];

  n = Paired("ColorKeys", s.ColorKeys.size(), {s.ColorR.size(), s.ColorG.size(), s.ColorB.size(), s.ColorA.size()});
  for (size_t i = 0; i < n; ++i) Colors[s.ColorKeys[i]] = StoreColor{s.ColorR[i], s.ColorG[i], s.ColorB[i], s.ColorA[i]};

  n = Paired("Vector2Keys", s.Vector2Keys.size(), {s.Vector2X.size(), s.Vector2Y.size()});
  for (size_t i = 0; i < n; ++i) Vectors[s.Vector2Keys[i]] = StoreVector2{s.Vector2X[i], s.Vector2Y[i]};

  n = Paired("longKeys", s.longKeys.size(), {s.longValues.size()});
  longs.reserve(longs.size() + n);
  for (size_t i = 0; i < n; ++i) longs[s.longKeys[i]] = s.longValues[i];

  n = Paired("boolKeys", s.boolKeys.size(), {s.boolValues.size()});
  for (size_t i = 0; i < n; ++i) bools[s.boolKeys[i]] = s.boolValues[i] == 1;
}

// --- logo ----------------------------------------------------------------------------------------------

void StateStore::SetLogoFromList() {
  if (Logos.empty()) return;
  int id = GetInt("LogoID", 0);
  if (id < 0 || static_cast<size_t>(id) >= Logos.size()) {
    cw::Log::Warning("LogoID " + std::to_string(id) + " names no logo; logo 0 is used");
    id = 0;
  }
  LogoSprite = Logos[static_cast<size_t>(id)];
}

void StateStore::DownloadLogo() {
  std::string path = GetString("LogoPath", "");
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
  SaveObject s;
  auto str = Sorted(strings);
  for (auto* e : str) s.stringKeys.push_back(e->first), s.stringValues.push_back(e->second);
  auto in = Sorted(ints);
  for (auto* e : in) s.intKeys.push_back(e->first), s.intValues.push_back(e->second);
  auto fl = Sorted(floats);
  for (auto* e : fl) s.floatKeys.push_back(e->first), s.floatValues.push_back(e->second);
  auto bo = Sorted(bools);
  for (auto* e : bo) s.boolKeys.push_back(e->first), s.boolValues.push_back(e->second ? 1 : 0);
  auto lo = Sorted(longs);
  for (auto* e : lo) s.longKeys.push_back(e->first), s.longValues.push_back(e->second);
  for (auto* e : Sorted(Colors)) {
    s.ColorKeys.push_back(e->first);
    s.ColorR.push_back(e->second.r);
    s.ColorG.push_back(e->second.g);
    s.ColorB.push_back(e->second.b);
    s.ColorA.push_back(e->second.a);
  }
  for (auto* e : Sorted(Vectors)) {
    s.Vector2Keys.push_back(e->first);
    s.Vector2X.push_back(e->second.x);
    s.Vector2Y.push_back(e->second.y);
  }
  save = std::move(s);
}

std::string StateStore::SaveText() {
  RebuildSave();
  return savefile::Write(save);
}

bool StateStore::Save(bool b, cw::Routine numerator, const std::string& fileName) {
  if (training) return false;
  auto& services = runtime().services();
  if (event_timer <= 0) {
    event_timer = 300;
    services.analytics->SetUserProperty("balance", std::to_string(GetLong("Balance", 0)));
    services.analytics->SetUserProperty("fans", std::to_string(GetLong("Fans", 0)));
  }
  std::string text = SaveText();
  if (!services.data->Write(kSaveFile, text)) {
    cw::Log::Error(std::string("The game could not be saved to ") + kSaveFile + "; the previous save is kept");
    return false;
  }
  bool ok = true;
  if (!fileName.empty() && !services.data->Write(fileName, text)) {
    cw::Log::Error("The copy " + fileName + " could not be written; the previous copy is kept");
    ok = false;
  }
  services.prefs->SetInt("JsonCreated", 1);
  if (!services.prefs->Save()) {
    cw::Log::Error("The preferences could not be written after saving the game");
    ok = false;
  }
  if (b && numerator.valid()) StartCoroutine(std::move(numerator));
  return ok;
}

std::string StateStore::GetSaveString() {
  Save();
  return runtime().services().data->Read(kSaveFile).value_or("");
}

void StateStore::FixedUpdate() { event_timer -= cw::TimeInfo::fixedDeltaTime; }
void StateStore::OnApplicationPause(bool) { Save(); }
void StateStore::OnApplicationFocus(bool) { Save(); }
void StateStore::OnApplicationQuit() { Save(); }
