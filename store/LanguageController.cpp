/*
 * Keeps the current language's texts in a process-wide map and looks them up by key.
 * UpdateLanguage takes the index from StateStore, LoadFrom fetches that resource, Parse turns its
 * JSON into a list, and the list becomes the map that GetString reads. The registered texts are
 * refilled before the event is raised, so listeners already find them in the new language.
 * SavedTexts goes through the same LoadFrom but takes its index from a save file and leaves the
 * static state alone.
 */
#include "store/LanguageController.h"

#include <filesystem>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/services/DataFolder.h"
#include "store/Keys.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"
#include "store/TextLanguage.h"
#include "store/Utf8.h"

std::vector<cw::Handle<TextLanguage>> LanguageController::texts;
cw::Event<> LanguageController::updateLanguageEvent;
std::unordered_map<std::string, std::string> LanguageController::values;
Language LanguageController::curLanguage;
bool LanguageController::inited = false;

// The JSON library's at() and get() throw on a missing member or a wrong type, so one catch covers
// every malformed shape. The list is emptied again on failure, because entries read before the bad
// one would otherwise remain in `out`.
bool LanguageController::Parse(const std::string& text, Language& out, std::string& error) {
  out.values.clear();
  try {
    auto j = nlohmann::json::parse(text);
    const auto& arr = j.at("values");
    if (!arr.is_array()) throw std::runtime_error("values is not an array");
    out.values.reserve(arr.size());
    for (const auto& e : arr) out.values.push_back({e.at("id").get<std::string>(), e.at("value").get<std::string>()});
  } catch (const std::exception& e) {
    error = e.what();
    out.values.clear();
    return false;
  }
  return true;
}

bool LanguageController::Load(int index, Language& out) {
  auto* rt = cw::Runtime::Current();
  if (!rt || !rt->services().resources) return false;
  return LoadFrom(*rt->services().resources, index, out);
}

bool LanguageController::LoadFrom(const cw::Resources& resources, int index, Language& out) {
  std::string path = "Languages/lang-" + std::to_string(index);
  auto text = resources.LoadText(path);
  if (!text) {
    cw::Log::Error("Language file " + path + " is missing");
    return false;
  }
  std::string error;
  if (!Parse(*text, out, error)) {
    cw::Log::Error("Language file " + path + " cannot be read: " + error);
    return false;
  }
  return true;
}

std::map<std::string, std::string> LanguageController::SavedTexts(const std::string& saveFile,
                                                                  const cw::Resources& resources) {
  std::map<std::string, std::string> texts;
  bool tooLarge = false;
  const auto text = cw::ReadWholeFile(saveFile, &tooLarge);  // the reader logs one too large
  if (!text) {
    // A save that does not exist is an ordinary first start and stays silent. The overload with an
    // error code does not throw, and symlink_status does not follow links, so a dangling link
    // counts as present and is warned about.
    std::error_code ec;
    if (!tooLarge && std::filesystem::symlink_status(saveFile, ec).type() != std::filesystem::file_type::not_found)
      cw::Log::Warning("The save " + saveFile + " cannot be read for the language its player chose; English is used");
    return texts;
  }
  StateStore::SaveObject save;
  std::string error;
  if (!savefile::ReadSave(*text, save, error)) {
    cw::Log::Warning("The save " + saveFile + " is damaged (" + error +
                     "); the language its player chose is not known, and English is used");
    return texts;
  }
  int index = -1;  // none chosen yet
  for (size_t i = 0; i < save.intKeys.size() && i < save.intValues.size(); ++i)
    if (save.intKeys[i] == keys::Language.name) index = save.intValues[i];  // a later entry wins, as in the game
  // This covers both the untouched -1 and a stored 0, so neither loads a language file.
  if (index <= 0) return texts;  // English is the game's own words
  Language lang;
  if (!LoadFrom(resources, index, lang)) {
    cw::Log::Warning("Language " + std::to_string(index) + " is not available; English is used");
    return texts;
  }
  for (auto& s : lang.values) texts[s.id] = std::move(s.value);
  return texts;
}

void LanguageController::UpdateLanguage() {
  int index = StateStore::instance ? StateStore::instance->language : 0;
  Language lang;
  bool ok = Load(index, lang);
  // Index 0 is the fallback itself, so it is not tried a second time when it fails.
  if (!ok && index != 0) {
    cw::Log::Warning("Language " + std::to_string(index) + " is not available; English is used");
    ok = Load(0, lang);
  }
  if (ok) {
    // The new language is built in a local and moved in only after success, which is what keeps
    // the earlier texts intact when both loads fail.
    curLanguage = std::move(lang);
    values = {};
    values.reserve(curLanguage.values.size());
    for (const auto& s : curLanguage.values) values[s.id] = s.value;
    inited = true;
  } else {
    cw::Log::Error("No language file could be loaded; the texts loaded before stay in use");
  }
  // Texts are refilled in registration order; destroyed ones drop out.
  auto live = texts;
  // The registry is pruned while the loop below walks the copy, so an UpdateString that changes
  // `texts` cannot invalidate the iteration. Each handle is tested again there because one refill
  // may destroy a later text.
  std::erase_if(texts, [](const cw::Handle<TextLanguage>& t) { return !t; });
  for (auto& t : live)
    if (t) t->UpdateString();
  updateLanguageEvent.Invoke();
}

namespace {
// The keys found missing this run: each is reported once, not at every lookup (a text asked for
// every frame would fill the log and the analytics file). Past the cap the rest go unreported.
constexpr size_t kMaxReportedKeys = 4096;
std::unordered_set<std::string> reportedKeys;
}  // namespace

std::string LanguageController::GetString(const std::string& key) {
  if (!inited) return key;
  auto it = values.find(key);
  if (it != values.end()) return it->second;
  // The cap is tested before the insert, so the set stops growing at 4096. The insert that brings
  // it to exactly 4096 also logs the closing message below, and later misses return here.
  if (reportedKeys.size() >= kMaxReportedKeys || !reportedKeys.insert(key).second) return key;
  if (auto* rt = cw::Runtime::Current(); rt && rt->services().analytics)
    rt->services().analytics->Event("localization_error", "localization_key_not_found", key);
  cw::Log::Error("Localization error (not found): " + key);
  if (reportedKeys.size() == kMaxReportedKeys)
    cw::Log::Error("Localization: " + std::to_string(kMaxReportedKeys) + " missing keys reported; no more are");
  return key;
}

std::string LanguageController::GetCapString(const std::string& key) {
  // Before the first load the key comes back unchanged, but a key missing after it is capitalized
  // like any text: "play" stays "play" before and becomes "Play" after.
  if (!inited) return key;
  std::string s = GetString(key);
  if (s.empty()) return s;
  return utf8::Capitalize(s);
}

bool LanguageController::HasKey(const std::string& key) { return inited && values.count(key) > 0; }

uint64_t LanguageController::AddListener(cw::Component* owner, std::function<void()> fn) {
  cw::Handle<cw::Component> h(owner);
  // The listener needs its own id to remove itself, yet the id is known only once AddListener has
  // returned. The shared number is captured first and filled in afterwards. Removal happens at the
  // first event after the owner is gone, not at its destruction.
  auto id = std::make_shared<uint64_t>(0);
  *id = updateLanguageEvent.AddListener([h, fn = std::move(fn), id] {
    if (h) fn();
    else updateLanguageEvent.RemoveListener(*id);
  });
  return *id;
}

// Clearing the reported keys too lets a key missing in an earlier run be reported again. No event
// is raised, so texts already shown are not refilled.
void LanguageController::Reset() {
  texts.clear();
  updateLanguageEvent.RemoveAllListeners();
  values.clear();
  curLanguage = {};
  inited = false;
  reportedKeys.clear();
}
