// Five seeded years of a whole game played by the scripted player: nothing crashes, no stock is
// sold below zero, no payment credits money, the balance always equals the ledger's totals, the
// save written at every year end loads back into the same store, and no key is read that nothing
// writes (a misspelt key reads its default for ever).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string_view>
#include <vector>

#include "platform/services/TestDoubles.h"
#include "store/SaveFormat.h"
#include "support/ScriptedPlayer.h"

namespace {

// The store as its save file would restore it: the text, read back into a fresh store, written again.
std::string SavedAndLoaded(const std::string& text) {
  StateStore::SaveObject record;
  std::string error;
  EXPECT_TRUE(savefile::Read(text, record, error)) << error;
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services));
  StateStore* fresh = rt.NewEmptyScene().CreateObject("Loaded")->AddComponent<StateStore>();
  fresh->FillMaps(record);
  return fresh->SaveText();
}

// Key families the game reads that nothing wrote in these games, each "<type> <family>" (see
// Family). Any other family read and never written is a new line in the failure: a misspelt key,
// or a key whose writer is gone.
const std::set<std::string> kReadNeverWritten{
    // The player's settings, read at their defaults until the player changes them:
    "int AutoResuming", "int AutosaveIcon", "int Music", "int Sounds",  // the settings app and the sound buttons
    "int Notifications#",                                              // the assistant's notification switches
    "int NotifyMarketing",                                             // the campaign's end-notice button
    // Written by what the scripted player never does or these games never drew:
    "float <K>Mult",               // an event's demand factor, written for graphics cards only (GpuMult)
    "float CrysisMultiplier", "int CrysisStage",  // the market crisis event
    "float ResellMult", "int CryptoCurrencyCreated",  // two dilemmas' answers
    "float MarketingMultiplier", "float SpecialTechnologyMult#", "int SpecialTechnologyLevel#",  // the special research
    "int SpecialResearchPoints",   // points moved to the special research by the player
    "int <K>AllTechnologiesResearched", "int AllTechnologiesResearched",  // every technology researched
    "int AllMaxOfficeLevel",       // every office at its top level
    "int GameLost",                // bankruptcy
    "int Gems", "int AchievementGemCollected#", "int RewardCollected#",  // rewards the player collects by hand
    "int DailyRewardsDay", "bool NewYearGiftCollected#",                // the login rewards and the new year's gifts
    "int DailyEmployees", "int DailyOfficeUpgrades",  // a quest day's counts, gone at the next day's start until done again
    "int LotteryPlays", "int SlotMachinePlays",  // the reward games
    "int SandboxUsed",             // the developer sandbox
    "long QuestClockBehind",       // the machine's clock set back behind the quests' latest time
    // Read below a characteristic's first level (a step down from level 0): the default refuses it.
    "int <stem>Value-#",
    // Nothing writes these: the release's panel pause stays off, and a tutorial is told by the
    // store's `training` flag and the preference "Training", not by this key.
    "bool PausePanels", "int Training",
};

// The family of a key: a leading technology stem or kind word stands as "<stem>" or "<K>" and each
// number as "#", so "DiskCell2" reads as "<K>Cell#", one family with the "CpuCell0" written.
std::string Family(std::string key, const std::vector<std::string>& stems) {
  static const std::regex digits("[0-9]+");
  key = std::regex_replace(key, digits, "#");
  for (const std::string& stem : stems)
    if (key.size() > stem.size() && key.compare(0, stem.size(), stem) == 0) return "<stem>" + key.substr(stem.size());
  for (const char* word : keys::kKindWords)
    if (key.rfind(word, 0) == 0) return "<K>" + key.substr(std::string_view(word).size());
  return key;
}

// The families of the keys `s` holds, each "<type> <family>", and the technology stems (the keys
// with a level and a value table), longest first.
struct Families {
  std::vector<std::string> stems;
  std::set<std::string> held;
  explicit Families(const StateStore& s) {
    for (const auto& [key, v] : s.ints)
      if (key.size() > 5 && key.ends_with("Level")) {
        const std::string stem = key.substr(0, key.size() - 5);
        if (s.ints.count(stem + "Value0") || s.strings.count(stem + "Value0") || s.ints.count(stem + "ResearchPrice1"))
          stems.push_back(stem);
      }
    std::sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    const auto add = [&](const char* type, const auto& map) {
      for (const auto& [key, v] : map) held.insert(std::string(type) + " " + Family(key, stems));
    };
    add("int", s.ints), add("long", s.longs), add("float", s.floats), add("string", s.strings);
    add("bool", s.bools), add("color", s.Colors), add("vector2", s.Vectors);
  }
};

// One game of five years on `seed`; adds to `unwritten` the families it read that it never wrote.
void Soak(uint64_t seed, std::set<std::string>& unwritten) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  // The quests' clock starts an hour before a midnight and goes ten minutes on with every day of
  // the game: each game crosses a dozen quest days, wherever the machine's clock stands.
  int64_t questNow = 1767308400;  // 1 January 2026, 23:00 UTC
  cw::test::ScriptedGame game(seed, 0, [&questNow] { return questNow; });
  ASSERT_TRUE(game.Ready()) << game.log;
  auto& rt = game.rt;
  cw::test::ScriptedPlayer& player = *game.player;
  StateStore& s = *StateStore::instance;
  auto books = [&] { return s.GetLong("Balance", 0) - s.GetLong("TotalEarned", 0) + s.GetLong("TotalSpent", 0); };
  const int64_t opening = books();
  int64_t earned = 0, spent = 0, sold = 0;
  int faults = 0, yearEnds = 0, days = 0;
  auto check = [&](bool ok, const std::string& what) {
    if (!ok && ++faults <= 5) ADD_FAILURE() << what << " on " << s.GetInt("day", 0) << "." << s.GetInt("month", 0) << "." << s.GetInt("year", 0);
  };
  player.onDayEnd = [&] {
    ++days;
    questNow += 600;
    check(books() == opening, "the balance left the ledger's totals");
    check(s.GetLong("TotalEarned", 0) >= earned && s.GetLong("TotalSpent", 0) >= spent, "a total went down");
    check(s.GetLong("TotalCopiesSold", 0) >= sold, "copies were sold back");
    earned = s.GetLong("TotalEarned", 0);
    spent = s.GetLong("TotalSpent", 0);
    sold = s.GetLong("TotalCopiesSold", 0);
    for (int k = 0; k < 6; ++k) {
      const std::string& K = keys::KindWord(k);
      const int count = s.GetInt(keys::Amount(k), 0);
      for (int n = 1; n <= count; ++n)
        check(s.GetLong(keys::Product(K, "CopiesSold", n), 0) <= s.GetLong(keys::Product(K, "CopiesMade", n), 0),
              K + " " + std::to_string(n) + " sold more copies than were made");
    }
  };
  player.onYearEnd = [&] {
    ++yearEnds;
    const std::string text = s.SaveText();
    check(SavedAndLoaded(text) == text, "the year-end save did not load back into the same store");
  };
  s.RecordAbsentReads(true);
  player.Start();
  for (int guard = 0; yearEnds < 5 && guard < 600'000; ++guard) rt->Frame(1.0f / 60.0f);

  EXPECT_EQ(s.GetInt("year", 0), 2017);
  EXPECT_EQ(yearEnds, 5);
  EXPECT_GT(days, 1800);
  EXPECT_EQ(faults, 0);
  EXPECT_GT(player.counters.designs, 10);
  EXPECT_GT(player.counters.releases, 10);
  EXPECT_GT(s.GetLong("TotalCopiesSold", 0), 0);
  EXPECT_GT(s.GetLong("TotalEarned", 0), 0);
  EXPECT_EQ(s.GetInt("GameLost", 0), 0);
  EXPECT_GT(s.GetLong("Balance", 0), 0) << "the player keeps its company afloat";
  EXPECT_GT(s.GetInt("QuestResetDay", 0), 2) << "the quest days the game went through";

  const Families families(s);
  for (const std::string& read : s.AbsentReads()) {
    const size_t space = read.find(' ');
    const std::string family = read.substr(0, space + 1) + Family(read.substr(space + 1), families.stems);
    if (!families.held.count(family)) unwritten.insert(family);
  }
  s.RecordAbsentReads(false);
}

// Each seed draws its own events, dilemmas, crises and candidates, in its own order.
TEST(WholeGameSoak, FiveSeededYearsKeepTheBooksAndTheStockStraight) {
  std::set<std::string> unwritten;
  for (uint64_t seed : {20260101u, 7u, 424242u}) Soak(seed, unwritten);
  // Only new lines fail: which settings are read after the game is founded depends on when the
  // panels that read them start, so an entry of the list may go unread in a build.
  std::string added;
  for (const std::string& k : unwritten)
    if (!kReadNeverWritten.count(k)) added += "\n  " + k;
  EXPECT_TRUE(added.empty()) << "read but never written or seeded (a misspelt key?):" << added;
}

}  // namespace
