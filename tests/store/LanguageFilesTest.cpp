/*
 * Checks the shipped language files against each other and against fixed text patterns. Both tests
 * read a file as raw text and parse it into a Language of their own, so neither starts a runtime
 * or switches the language.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "store/LanguageController.h"

namespace {

std::string ReadAsset(int index) {
  // A file that cannot be opened gives an empty string here, not an error.
  std::ifstream f(std::string(CW_DEFAULT_ASSETS_DIR) + "/Languages/lang-" + std::to_string(index) + ".json");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every language has exactly the English keys, each once, one entry a line.
TEST(LanguageFilesTest, AllSevenParseWithUniqueIdsAndTheEnglishKeys) {
  std::set<std::string> english;
  for (int index : {0, 1, 2, 3, 4, 5, 8}) {
    SCOPED_TRACE("lang-" + std::to_string(index));
    std::string text = ReadAsset(index);
    Language lang;
    std::string error;
    ASSERT_TRUE(LanguageController::Parse(text, lang, error)) << error;
    std::set<std::string> ids;
    for (auto& s : lang.values) {
      EXPECT_TRUE(ids.insert(s.id).second) << "duplicate id " << s.id;
      EXPECT_FALSE(s.value.empty()) << s.id;
    }
    // Index 0 has to stay first in the list: its ids are what later files are compared with, in
    // both directions.
    if (index == 0) english = ids;
    for (auto& id : english) EXPECT_TRUE(ids.count(id)) << "missing " << id;
    for (auto& id : ids) EXPECT_TRUE(english.count(id)) << "not in English: " << id;

    size_t lines = 0;
    std::istringstream in(text);
    // A line counts once however many entries it holds, so two entries on one line give 1 against
    // 2 parsed values.
    for (std::string line; std::getline(in, line);) lines += line.find("\"id\"") != std::string::npos;
    EXPECT_EQ(lines, lang.values.size()) << "one entry per line";
  }
  EXPECT_TRUE(english.count("core"));
  EXPECT_TRUE(english.count("cores"));
}

// Texts a player reads whole: money as the game writes it ("1$", figure then sign, no space) and
// the finale's sentences closed by their punctuation.
TEST(LanguageFilesTest, MoneyAndTheFinaleReadAsTheGameWritesThem) {
  // Matches "$5", "5 $" and "US$", while "5$" passes.
  const std::regex money(R"(\$\s*\d|\d\s+\$|US\$)");
  for (int index : {0, 1, 2, 3, 4, 5, 8}) {
    SCOPED_TRACE("lang-" + std::to_string(index));
    Language lang;
    std::string error;
    ASSERT_TRUE(LanguageController::Parse(ReadAsset(index), lang, error)) << error;
    for (auto& s : lang.values) {
      EXPECT_FALSE(std::regex_search(s.value, money)) << s.id << ": " << s.value;
      if (s.id == "win_game_0" || s.id == "win_game_1") {
        // Stops here on an empty text, since back() below needs a character.
        ASSERT_FALSE(s.value.empty());
        EXPECT_NE(std::string(".!?").find(s.value.back()), std::string::npos) << s.id << ": " << s.value;
      }
    }
  }
}

}  // namespace
