// Seeded games played by the scripted player, with its campaigns, factory and dilemmas: the store's
// daily history shows a boom followed by its slump and the cool-down, each of its drawn length and
// strength.
#include <gtest/gtest.h>

#include <vector>

#include "support/ScriptedPlayer.h"

namespace {

struct Stage {
  int stage, days;
  float multiplier;
};

// A boom starts only on a rare roll, so a game may go years without one: each seed is played until
// its first whole cycle has ended (or for twelve years), and the first seed that shows one is checked.
TEST(CrisisCycleGame, SeededGamesShowABoomItsSlumpAndTheCoolDown) {
  int cycles = 0;
  for (uint64_t seed : {1001u, 1002u, 1003u}) {
    SCOPED_TRACE(seed);
    cw::test::ScriptedGame game(seed);
    ASSERT_TRUE(game.Ready()) << game.log;
    auto& rt = game.rt;
    cw::test::ScriptedPlayer& player = *game.player;
    StateStore& s = *StateStore::instance;
    std::vector<Stage> history;  // the crisis stages one after another, with their days
    int yearEnds = 0;
    player.onDayEnd = [&] {
      const int stage = s.GetInt("CrysisStage", 0);
      if (history.empty() || history.back().stage != stage) history.push_back({stage, 0, s.GetFloat("CrysisMultiplier", 1)});
      ++history.back().days;
    };
    player.onYearEnd = [&] { ++yearEnds; };
    player.Start();
    // Played on until the stage after the first slump has begun (a boom, a slump and what follows).
    auto cycleSeen = [&] {
      for (size_t i = 0; i + 2 < history.size(); ++i)
        if (history[i].stage == 1) return true;
      return false;
    };
    for (int guard = 0; yearEnds < 12 && !cycleSeen() && guard < 2'000'000; ++guard) rt->Frame(1.0f / 60.0f);
    // The cool-down is checked in full where it had its time: play it out.
    for (int guard = 0; cycleSeen() && history.back().stage == 0 && history.back().days < 760 && guard < 400'000; ++guard)
      rt->Frame(1.0f / 60.0f);

    for (size_t i = 0; i + 2 < history.size(); ++i) {
      if (history[i].stage != 1) continue;
      const Stage &boom = history[i], &slump = history[i + 1], &after = history[i + 2];
      ASSERT_EQ(slump.stage, 2);
      ASSERT_EQ(after.stage, 0);
      EXPECT_GE(boom.days, 30);
      EXPECT_LE(boom.days, 50);  // the day it starts and its 49 days at most
      EXPECT_GE(boom.multiplier, 1.5f);
      EXPECT_LE(boom.multiplier, 2.0f);
      EXPECT_GE(slump.days, 80);
      EXPECT_LE(slump.days, 150);
      EXPECT_TRUE(slump.multiplier == 0.2f || slump.multiplier == 0.3f) << slump.multiplier;
      EXPECT_FLOAT_EQ(after.multiplier, 1);
      EXPECT_GE(after.days, 750) << "a boom within the cool-down, or a cool-down cut short";
      ++cycles;
    }
    if (cycles == 0) continue;
    EXPECT_GT(player.counters.campaigns, 0);
    EXPECT_GT(player.counters.events + player.counters.dilemmas, 0);
    EXPECT_GT(player.counters.releases, 5);
    break;
  }
  EXPECT_GE(cycles, 1) << "none of the seeded games had a boom";
}

}  // namespace
