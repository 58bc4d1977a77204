// Five seeded years of a whole game played by the scripted player: nothing crashes, no stock is
// sold below zero, no payment credits money, the balance always equals the ledger's totals, and
// the save written at every year end loads back into the same store.
#include <gtest/gtest.h>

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

// One game of five years on `seed`.
void Soak(uint64_t seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  cw::test::ScriptedGame game(seed);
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
    check(books() == opening, "the balance left the ledger's totals");
    check(s.GetLong("TotalEarned", 0) >= earned && s.GetLong("TotalSpent", 0) >= spent, "a total went down");
    check(s.GetLong("TotalCopiesSold", 0) >= sold, "copies were sold back");
    earned = s.GetLong("TotalEarned", 0);
    spent = s.GetLong("TotalSpent", 0);
    sold = s.GetLong("TotalCopiesSold", 0);
    for (int k = 0; k < 6; ++k) {
      const std::string& K = keys::KindWord(k);
      const int count = s.GetInt(k == 0 ? std::string("ProcessorsAmount") : K + "Amount", 0);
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
}

// Each seed draws its own events, dilemmas, crises and candidates, in its own order.
TEST(WholeGameSoak, FiveSeededYearsKeepTheBooksAndTheStockStraight) {
  for (uint64_t seed : {20260101u, 7u, 424242u}) Soak(seed);
}

}  // namespace
