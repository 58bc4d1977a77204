// A whole seeded game played by the scripted player to the story's end in 2035: the finale counts
// its score, records it, and the start menu's history shows the record.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "records/HistoryController.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDir.h"

namespace {

TEST(WholeGameHistory, AGamePlayedTo2035IsScoredAndShownInTheHistory) {
  cw::test::TempDir dir;
  std::string log;
  auto rt = cw::test::FoundGame(dir.path, 20260101, 0, log);
  ASSERT_NE(rt, nullptr) << log;
  cw::test::ScriptedPlayer player(*rt);
  ASSERT_TRUE(player.Ready());
  player.Start();
  StateStore* s = StateStore::instance.get();
  cw::Handle<TimeController> clock(rt->FindObjectOfType<TimeController>());
  auto inGame = [&] { return rt->scene()->name() == cw::kMainSceneName && clock; };
  for (int guard = 0; guard < 1'200'000 && inGame() && !(clock->WinGamePanel && clock->WinGamePanel->activeSelf()); ++guard)
    rt->Frame(1.0f / 60.0f);
  ASSERT_TRUE(inGame()) << "the game ended before the story did";
  ASSERT_EQ(s->GetInt("year", 0), 2035);
  ASSERT_TRUE(clock->WinGamePanel->activeSelf());

  const int points = rt->FindObjectOfType<HistoryController>()->CountPoints();
  ::testing::Test::RecordProperty("points", points);
  std::printf("The scripted player's game scored %d points: balance %lld, earned %lld, %d offices opened, %d releases, %d operating systems\n", points,
              static_cast<long long>(s->GetLong("Balance", 0)), static_cast<long long>(s->GetLong("TotalEarned", 0)),
              player.counters.offices, player.counters.releases, s->GetInt("OSAmount", 0));
  EXPECT_GT(points, 0);
  // The operating-system office opens after the studio's five and designs systems that sell.
  EXPECT_EQ(s->GetInt("OSOfficeOpened", 0), 1);
  EXPECT_GT(s->GetInt("OSAmount", 0), 1);
  EXPECT_GT(s->GetLong("OSTotalCopiesSold", 0), 0);
  // So does the laptop office, from its own and the rivals' parts.
  EXPECT_EQ(s->GetInt("LaptopOfficeOpened", 0), 1);
  EXPECT_GT(s->GetInt("LaptopAmount", 0), 1);
  EXPECT_GT(s->GetLong("LaptopCopiesMade1", 0), 0);
  EXPECT_GT(s->GetLong("LaptopTotalCopiesSold", 0), 0);
  clock->OnPointsClick();
  rt->Frame(1.0f / 60.0f);
  EXPECT_EQ(s->GetInt("EndGameAnimated", 0), 1);
  EXPECT_EQ(s->GetInt("HistorySaves", 0), 1);
  EXPECT_EQ(s->GetInt("Save0Points", -1), points);
  EXPECT_EQ(s->GetInt("Save0Difficulty", -1), 0);
  EXPECT_EQ(s->GetString("Save0Name", ""), "Scripted Works");

  // Back in the start menu (the way the finale's button goes), the history lists the game.
  clock->LoadMainMenu();
  HistoryController* history = nullptr;
  for (int guard = 0; guard < 3000 && !history; ++guard) {
    rt->Frame(1.0f / 60.0f);
    if (rt->scene()->name() == cw::kMenuSceneName) history = rt->FindObjectOfType<HistoryController>();
  }
  ASSERT_NE(history, nullptr);
  rt->RunSeconds(3);
  history->OpenHistory();
  rt->RunSeconds(1);
  ASSERT_EQ(history->SavesDropdown->options.size(), 1u);
  EXPECT_EQ(history->SavesDropdown->options[0].text, "Save 1: Scripted Works");
  EXPECT_EQ(history->PointsText->text, "Points collected: " + std::to_string(points) + "/100");
  EXPECT_TRUE(history->HistoryPanel->activeInHierarchy());
}

}  // namespace
