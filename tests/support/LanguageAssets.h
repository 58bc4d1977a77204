#pragma once
// The game's own language files, as they ship in the assets folder.
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "store/LanguageController.h"

namespace cw::test {

// The texts of lang-<index>.json by key, as the game reads them (a later duplicate wins); empty
// where the file does not read.
inline std::map<std::string, std::string> ShippedTexts(int index) {
  std::ifstream f(std::string(CW_DEFAULT_ASSETS_DIR) + "/Languages/lang-" + std::to_string(index) + ".json");
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Language lang;
  std::string error;
  std::map<std::string, std::string> texts;
  if (LanguageController::Parse(text, lang, error))
    for (auto& s : lang.values) texts[s.id] = s.value;
  return texts;
}

}  // namespace cw::test
