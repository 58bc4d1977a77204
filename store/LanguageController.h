#pragma once
// Texts by key in the chosen language, for the whole process. The texts come from the resource
// "Languages/lang-<index>" of StateStore::instance's `language`; a missing or unreadable file falls
// back to English, and when that fails too the texts loaded before stay in use.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace cw {
class Component;
class Resources;
}
class TextLanguage;

struct LangString {
  std::string id;
  std::string value;
};

struct Language {
  std::vector<LangString> values;
};

class LanguageController {
 public:
  // The TextLanguage components that have started, in registration order.
  static std::vector<cw::Handle<TextLanguage>> texts;
  // Raised after every load, once the registered texts are refilled.
  static cw::Event<> updateLanguageEvent;
  static std::unordered_map<std::string, std::string> values;
  static Language curLanguage;
  static bool inited;

  static void UpdateLanguage();
  // The text of `key`; the key itself before the first load or when the key is missing.
  static std::string GetString(const std::string& key);
  // As GetString, then the first character upper case; the rest keeps the case the file writes
  // (German nouns, acronyms).
  static std::string GetCapString(const std::string& key);
  static bool HasKey(const std::string& key);

  // Listens to updateLanguageEvent for as long as `owner` exists: once it is destroyed the
  // listener is skipped and dropped.
  static uint64_t AddListener(cw::Component* owner, std::function<void()> fn);

  // Parses a language file; false when it is not a {"values":[{"id":..,"value":..}]} record.
  // Entries keep their file order; when loaded, a later entry with the same id wins.
  static bool Parse(const std::string& text, Language& out, std::string& error);

  // The texts by key of the language the save at `saveFile` chose, from `resources`' language
  // files, for what the player is told before the game runs (a start refused on a folder another
  // game holds). The save is only read, and at most as much of it as the game ever reads; empty,
  // for English, where it chose English, where there is none, where it cannot be read or is
  // damaged (logged), where it chose no language, or one whose file is missing or damaged (logged).
  static std::map<std::string, std::string> SavedTexts(const std::string& saveFile, const cw::Resources& resources);

  // Back to the state of a fresh process (tests).
  static void Reset();

 private:
  static bool Load(int index, Language& out);
  static bool LoadFrom(const cw::Resources& resources, int index, Language& out);
};
