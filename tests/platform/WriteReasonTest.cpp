// The reasons a write into the data folder fails, as the player is told them: each reason the game
// gives has its key and the file it names, the system's commonest have keys by their numbers, and
// every language has its own words for each.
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
  WriteFailure failure;
  const char* key;
  std::string file;  // the file it names; empty: none
  bool system = false;  // a system's reason, whose English words are the game's own, not the system's
};

// Every reason the game has words for, each key at least once.
std::vector<Known> KnownReasons() {
  return {
      {"taken", WriteFailure::Guard(FolderReason::Taken), "write_reason_taken", ""},
      {"saves", WriteFailure::Guard(FolderReason::Saves, "save.txt"), "write_reason_saves", "save.txt"},
      {"copies", WriteFailure::Guard(FolderReason::Copies, "autosave.txt"), "write_reason_copies", "autosave.txt"},
      // a name with the text's own punctuation in it is still named whole
      {"preferences", WriteFailure::Guard(FolderReason::Preferences, "prefs (2).json"), "write_reason_preferences",
       "prefs (2).json"},
      {"unreadable", WriteFailure::Guard(FolderReason::Unreadable, "backup.txt"), "write_reason_unreadable", "backup.txt"},
      {"EROFS", WriteFailure::System(EROFS), "write_reason_read_only", "", true},
      {"EACCES", WriteFailure::System(EACCES), "write_reason_permission", "", true},
      {"EPERM", WriteFailure::System(EPERM), "write_reason_permission", "", true},
      {"ENOSPC", WriteFailure::System(ENOSPC), "write_reason_no_space", "", true},
      {"EDQUOT", WriteFailure::System(EDQUOT), "write_reason_quota", "", true},
  };
}

// Each reason the game has words for gives its key and the file it names, and its English names the
// file too; only want of room passes by itself.
TEST(WriteReasonTest, EachKnownReasonGivesItsKeyAndTheFileItNames) {
  for (const Known& k : KnownReasons()) {
    SCOPED_TRACE(k.name);
    const std::string english = k.failure.English();
    EXPECT_FALSE(english.empty());
    if (!k.file.empty()) {
      EXPECT_NE(english.find(k.file), std::string::npos) << english;
    }
    if (k.system) {
      EXPECT_EQ(english, std::strerror(k.failure.error));
    }
    const auto got = k.failure.Told();
    ASSERT_TRUE(got) << english;
    EXPECT_EQ(got->key, k.key);
    EXPECT_EQ(got->file, k.file);
    EXPECT_EQ(k.failure.Passing(), std::string(k.name) == "ENOSPC" || std::string(k.name) == "EDQUOT");
  }
}

// Anything else is told as the system or the game gives it, with no words of the game's own: the
// system's other reasons, and texts that only read like the game's own.
TEST(WriteReasonTest, AnyOtherReasonHasNoKey) {
  const std::string saves = ToldText(FolderReason::Saves, "save.txt");
  const WriteFailure cases[] = {
      WriteFailure::System(ENOTDIR),
      WriteFailure::System(EIO),
      WriteFailure::Text("interrupted"),
      WriteFailure::Text(ToldText(FolderReason::Taken)),  // a text, not the guard's reason
      WriteFailure::Text(saves),
      WriteFailure::Text(std::strerror(ENOSPC)),
  };
  for (const WriteFailure& f : cases) {
    EXPECT_FALSE(f.Told()) << "\"" << f.English() << "\"";
    EXPECT_FALSE(f.Passing()) << f.English();
    EXPECT_FALSE(f.empty());
  }
  EXPECT_TRUE(WriteFailure{}.empty());
  EXPECT_EQ(WriteFailure::System(ENOTDIR).English(), std::strerror(ENOTDIR));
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
      std::string told = k.failure.English();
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
