// The reasons a write into the data folder fails, as the player is told them: each text the game
// makes is known again with its key and the file it names, the system's commonest are known by
// the system's words, and every language has its own words for each.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/services/WriteReason.h"
#include "support/LanguageAssets.h"

using namespace cw;

namespace {

struct Known {
  const char* name;
  std::string told;  // the reason as the guard or the system gives it
  const char* key;
  std::string file;  // the file it names; empty: none
  bool system = false;  // a system's reason, whose English words are the game's own, not the system's
};

// Every reason the game has words for, each key at least once.
std::vector<Known> KnownReasons() {
  return {
      {"taken", ToldText(FolderReason::Taken), "write_reason_taken", ""},
      {"saves", ToldText(FolderReason::Saves, "save.txt"), "write_reason_saves", "save.txt"},
      {"copies", ToldText(FolderReason::Copies, "autosave.txt"), "write_reason_copies", "autosave.txt"},
      // a name with the text's own punctuation in it is still cut out whole
      {"preferences", ToldText(FolderReason::Preferences, "prefs (2).json"), "write_reason_preferences", "prefs (2).json"},
      {"unreadable", ToldText(FolderReason::Unreadable, "backup.txt"), "write_reason_unreadable", "backup.txt"},
      {"EROFS", std::strerror(EROFS), "write_reason_read_only", "", true},
      {"EACCES", std::strerror(EACCES), "write_reason_permission", "", true},
      {"EPERM", std::strerror(EPERM), "write_reason_permission", "", true},
      {"ENOSPC", std::strerror(ENOSPC), "write_reason_no_space", "", true},
      {"EDQUOT", std::strerror(EDQUOT), "write_reason_quota", "", true},
  };
}

TEST(WriteReasonTest, EachKnownReasonGivesItsKeyAndTheFileItNames) {
  for (const Known& k : KnownReasons()) {
    SCOPED_TRACE(k.name);
    if (!k.file.empty()) EXPECT_NE(k.told.find(k.file), std::string::npos) << k.told;
    const auto got = ReasonKeyOf(k.told);
    ASSERT_TRUE(got) << k.told;
    EXPECT_EQ(got->key, k.key);
    EXPECT_EQ(got->file, k.file);
  }
}

// Anything else stays as the system gives it: its other reasons, and texts that only look like the
// game's own.
TEST(WriteReasonTest, AnyOtherReasonHasNoKey) {
  const std::string saves = ToldText(FolderReason::Saves, "save.txt");
  const std::string cases[] = {
      "Not a directory",
      std::strerror(ENOTDIR),
      "",
      ToldText(FolderReason::Taken) + ".",
      "Another Chipwright took the data folder",
      saves.substr(0, saves.size() - 1),           // its end cut short
      saves.substr(0, saves.find("save.txt")),      // no file named
      "the data folder holds saves this game did not write",
  };
  for (const std::string& told : cases) EXPECT_FALSE(ReasonKeyOf(told)) << "\"" << told << "\"";
}

// The English words are the texts the guard gives (with "{0}" for the file); every language has
// its own, with "{0}" once where the reason names a file and nowhere else.
TEST(WriteReasonTest, EveryLanguageHasWordsForEachReasonWithTheFileInTheirPlace) {
  std::map<int, std::map<std::string, std::string>> languages;
  for (int index : {0, 1, 2, 3, 4, 5, 8}) languages[index] = test::ShippedTexts(index);
  const auto& english = languages[0];
  for (const Known& k : KnownReasons()) {
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(english.count(k.key));
    if (!k.system) {
      std::string told = k.told;
      if (!k.file.empty()) told.replace(told.find(k.file), k.file.size(), "{0}");
      EXPECT_EQ(english.at(k.key), told);
    }
    for (const auto& [index, texts] : languages) {
      SCOPED_TRACE("lang-" + std::to_string(index));
      ASSERT_TRUE(texts.count(k.key));
      const std::string& text = texts.at(k.key);
      const size_t mark = text.find("{0}");
      EXPECT_EQ(mark != std::string::npos, !k.file.empty()) << text;
      if (mark != std::string::npos) EXPECT_EQ(text.find("{0}", mark + 1), std::string::npos) << text;
      EXPECT_EQ(text.find("{1}"), std::string::npos) << text;
      if (index != 0) EXPECT_NE(text, english.at(k.key)) << "left in English";
    }
  }
}

}  // namespace
