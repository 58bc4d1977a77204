// Three seeded years of a whole game played by the scripted player, with its campaigns, factory
// and dilemmas: the store's daily history shows a boom followed by its slump and the cool-down,
// each of its drawn length and strength.
#include <gtest/gtest.h>

#include <vector>

#include "support/ScriptedPlayer.h"
#include "support/TempDir.h"

namespace {

struct Stage {
  int stage, days;
  float multiplier;
};

TEST(CrisisCycleGame, ThreeSeededYearsShowABoomItsSlumpAndTheCoolDown) {
  cw::test::TempDir dir;
  std::string log;
  auto rt = cw::test::FoundGame(dir.path, 1001, 0, log);
  ASSERT_NE(rt, nullptr) << log;
  cw::test::ScriptedPlayer player(*rt);
  ASSERT_TRUE(player.Ready());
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
  for (int guard = 0; yearEnds < 3 && guard < 400'000; ++guard) rt->Frame(1.0f / 60.0f);
  ASSERT_EQ(s.GetInt("year", 0), 2015);

  int cycles = 0;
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
    if (i + 3 < history.size()) {
      EXPECT_GE(after.days, 750) << "a boom within the cool-down";
    }
    ++cycles;
  }
  EXPECT_GE(cycles, 1);
  EXPECT_GT(player.counters.campaigns, 0);
  EXPECT_GT(player.counters.events + player.counters.dilemmas, 0);
  EXPECT_GT(player.counters.releases, 5);
}

}  // namespace
