#include <sstream>

#include "platform/headless/HeadlessDriver.h"
#include "platform/ui/UiSystem.h"
#include "simulation/MainSceneFixture.h"
#include "store/Utf8.h"

namespace {

// The year-end texts are checked in Russian: the language file's values are the built-in texts.
struct YearEnd : MainSceneFixture {
  YearEnd() { language = 1; }
};

// Runs the day that ends 31 December of `year` (with the given year figures).
void EndOf(YearEnd& t, int year, bool hintSeen = false) {
  t.Enter([&](StateStore& s) {
    s.SetInt("day", 31);
    s.SetInt("month", 12);
    s.SetInt("year", year);
    s.SetLong("YearEarned", 1234567);
    s.SetLong("YearSpent", 89000);
    s.SetLong("YearCopiesSold", 4200);
    s.SetFloat("MarketMultiplier", 1.0f);
    if (hintSeen) s.SetInt("SecondOfficeTrainingPassed", 1);
  });
  t.clock->TimeScaleButton(2);
  t.clock->DayStep(1);
}

TEST_F(YearEnd, TheSummaryNamesTheYearThatEndedAndTheMarketGrows) {
  EndOf(*this, 2012);
  EXPECT_EQ(TextOf("DateText"), "01.01.2013");
  EXPECT_EQ(clock->TactSpeed, 0);
  Frame(2000);  // the fade and the typewriter
  EXPECT_TRUE(Active("EndYearPanel"));
  const std::string summary = TextOf("EndYearText");
  EXPECT_EQ(summary.rfind("2012 год подошёл к концу. За этот год вы заработали 1,234,567$, потратили 89,000$ и продали 4,200 товаров! "
                          "В новом году ожидается увеличение продаж на ",
                          0),
            0u)
      << summary;
  EXPECT_NE(summary.find("Также теперь вы можете открыть ещё один офис."), std::string::npos);
  const float mm = store->GetFloat("MarketMultiplier", 0);
  bool announced = false;
  for (int p : {5, 10, 15, 20})
    if (summary.find("на " + std::to_string(p) + "%") != std::string::npos) {
      announced = true;
      EXPECT_FLOAT_EQ(mm, 1.0f + static_cast<float>(p) / 100.0f);
    }
  EXPECT_TRUE(announced) << summary;
  EXPECT_EQ(store->GetLong("YearEarned", -1), -1);
  EXPECT_EQ(store->GetLong("YearCopiesSold", -1), -1);
  EXPECT_EQ(ts.analytics->Count("new_year"), 1);
  EXPECT_EQ(ts.analytics->properties["playing_year"], "2013");
  EXPECT_EQ(store->GetInt("YearsStats", 0), 1);
}

TEST_F(YearEnd, SummaryClauses) {
  Enter();
  struct Case {
    int newYear, retired;
    bool officeClause;
    const char* retiredText;
  } cases[] = {{2013, 0, true, ""}, {2019, 3, true, "3 сотрудников вышло"}, {2020, 0, false, ""}, {2034, 1, false, "1 сотрудников"}};
  for (auto& c : cases) {
    std::string s = clock->EndYearSummary(c.newYear, c.retired, 10);
    EXPECT_EQ(s.rfind(std::to_string(c.newYear - 1) + " год", 0), 0u) << s;
    EXPECT_EQ(s.find("ещё один офис") != std::string::npos, c.officeClause) << c.newYear;
    if (*c.retiredText) EXPECT_NE(s.find(c.retiredText), std::string::npos) << s;
    else EXPECT_EQ(s.find("пенсию"), std::string::npos) << s;
    EXPECT_EQ(s.find("{"), std::string::npos) << s;
  }
}

TEST_F(YearEnd, TheSixteenthYearDropsTheOldest) {
  Enter();
  for (int y = 0; y < 16; ++y) {
    store->SetLong("Balance", 100 + y);
    clock->AddYearStats();
  }
  EXPECT_EQ(store->GetInt("YearsStats", 0), 15);
  EXPECT_EQ(store->GetLong("YearBalance0", 0), 101);
  EXPECT_EQ(store->GetLong("YearBalance14", 0), 115);
}

TEST_F(YearEnd, TheFirstCloseShowsTheSecondOfficeHintAndLaterOnesResume) {
  EndOf(*this, 2012);
  Frame(60);
  Click("CloseEndYearButton");
  EXPECT_TRUE(Active("SecondOfficeTrainingObject"));
  EXPECT_FALSE(Active("EndYearPanel"));
  EXPECT_EQ(clock->TactSpeed, 0);
  EXPECT_EQ(store->GetInt("SecondOfficeTrainingPassed", 0), 1);
  EndOf(*this, 2013, true);
  Frame(60);
  Click("CloseEndYearButton");
  Frame(60);
  EXPECT_FALSE(Active("EndYearPanel"));
  EXPECT_EQ(clock->TactSpeed, 1);  // back to the fast speed it had
}

TEST_F(YearEnd, ThePercentageIsIntegerArithmetic) {
  Enter();
  struct Case {
    int points, max;
    const char* line;
  } cases[] = {{0, 100, "Очков набрано: 0/100 (0%)"},
               {29, 100, "Очков набрано: 29/100 (29%)"},
               {57, 100, "Очков набрано: 57/100 (57%)"},
               {59, 100, "Очков набрано: 59/100 (59%)"},
               {2, 3, "Очков набрано: 2/3 (66%)"},
               {5, 0, "Очков набрано: 5/0 (0%)"}};
  for (auto& c : cases) {
    clock->maxPoints = c.max;
    EXPECT_EQ(clock->PointsLine(c.points), c.line);
  }
}

TEST_F(YearEnd, TheFinaleTypesByCharactersCountsTheScoreAndLetsThePlayerPlayOn) {
  Enter([](StateStore& s) {
    s.SetInt("year", 2035);
    s.SetLong("Balance", 20'000'000);  // one point from the final balance
    s.SetInt("TotalDevelopped", 60);   // and one from the products developed
  });
  EXPECT_TRUE(Active("WinGamePanel"));
  EXPECT_EQ(clock->TactSpeed, 0);
  // Halfway through the story text every shown prefix is whole UTF-8.
  Frame(60);
  const std::string partial = TextOf("FinalTitleTexts");
  EXPECT_GT(partial.size(), 0u);
  EXPECT_LT(partial.size(), clock->WinGameStrings[0].size());
  EXPECT_EQ(clock->WinGameStrings[0].rfind(partial, 0), 0u);
  EXPECT_EQ(utf8::CharacterStarts(clock->WinGameStrings[0]).size() > utf8::Length(partial), true);
  EXPECT_NE(static_cast<unsigned char>(clock->WinGameStrings[0][partial.size()]) & 0xC0, 0x80);
  EXPECT_FALSE(Active("ButtonsTransform"));  // no way on before the count

  Click("PointsButton");
  {  // the score card lies over the text, the trophy on the card's edge stays whole above it
    cw::ui::UiSystem ui(*rt);
    ui.Update();
    auto drawnAt = [&](const std::string& name) {
      const auto& items = ui.drawList();
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].object->name == name) return static_cast<int>(i);
      return -1;
    };
    EXPECT_GE(drawnAt("PointsPanel"), 0);
    EXPECT_GT(drawnAt("WinGamePanelEmblem"), drawnAt("PointsPanel"));
    EXPECT_GT(drawnAt("WinGamePanelEmblemIcon"), drawnAt("PointsPanel"));
  }
  Click("PointsButton");  // a second tap changes nothing
  EXPECT_EQ(store->GetInt("EndGameAnimated", 0), 1);
  EXPECT_EQ(store->GetInt("HistorySaves", 0), 1);
  EXPECT_EQ(store->GetInt("Save0Points", -1), 2);
  ASSERT_EQ(ts.analytics->Count("game_won"), 1);
  Frame(3);
  EXPECT_EQ(TextOf("PointsText"), "Очков набрано: 0/100 (0%)");
  const size_t closing = utf8::Length(clock->WinGameStrings[1]);
  // 3 values x 10 steps, two steps a character of the closing text, 151 steps of the slide.
  Frame(static_cast<int>((30 + 2 * closing + 1 + 151) * 1.25) + 20);
  EXPECT_EQ(TextOf("PointsText"), "Очков набрано: 2/100 (2%)");
  EXPECT_EQ(TextOf("PointsTitlesText"), clock->WinGameStrings[1]);
  EXPECT_TRUE(Active("ButtonsTransform"));
  EXPECT_EQ(clock->ButtonsTransform->anchoredPosition.y, 0.0f);
  Click("PlayOnButton");
  EXPECT_FALSE(Active("WinGamePanel"));
  // A released finale resumes the recorded speed; days go on and the finale stays closed.
  clock->TimeScaleButton(2);
  RunDays(3);
  EXPECT_FALSE(Active("WinGamePanel"));
}

TEST_F(YearEnd, AScoredSaveIn2035DoesNotShowTheFinale) {
  Enter([](StateStore& s) {
    s.SetInt("year", 2036);
    s.SetInt("EndGameAnimated", 1);
  });
  EXPECT_FALSE(Active("WinGamePanel"));
}

// The driver on the real game scene: bankrupt at start (an empty store), continue, play days.
TEST_F(YearEnd, TheDriverPlaysDaysOnTheGameScene) {
  cw::RegisterGameDriverCommands();
  std::ostringstream out;
  cw::HeadlessDriver driver(*rt, out);
  auto run = [&](const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  };
  EXPECT_EQ(run("days 1\n"), 2);
  EXPECT_NE(out.str().find("no game clock"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(run("scene MainScene\n"
                "expect-text DateText 01.01.2012\n"
                "expect-active BankruptPanel yes\n"
                "days 2\n"),
            2);
  EXPECT_NE(out.str().find("paused"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(run("seconds 1\n"  // the desktop fades in first; its cover takes taps until then
                "click DailyRewardCloseButton\n"  // the day's login reward comes up over everything
                "click ContinueButton\n"
                "expect-text BalanceText 1$\n"
                "store set int RandomEventTimer 1000000\n"  // no random event stops these days
                "click FastSpeedButton\n"
                "days 31\n"
                "expect-text DateText 01.02.2012\n"
                "expect-text BalanceText 1$\n"
                "click NormalSpeedButton\n"
                "days 28\n"
                "expect-text DateText 01.03.2012\n"),
            0)
      << out.str();
  StateStore::instance->SetLong("Balance", 5000);
  StateStore::instance->SetLong("FactoryRent", 2000);
  EXPECT_EQ(run("days 31\nexpect-text DateText 01.04.2012\nexpect-text BalanceText 3,000$\n"), 0) << out.str();
}

// `days N` returns once day N's routine has run all its steps, whatever the frame time; a panel
// that pauses the clock stops it on the day it paused, after that day's steps.
TEST_F(YearEnd, TheDriversDaysWaitForEveryStepOfTheLastDay) {
  cw::RegisterGameDriverCommands();
  for (float frameTime : {1.0f / 60.0f, 0.05f, 0.5f, 1.0f}) {
    Enter([](StateStore& s) {
      s.SetInt("day", 29);
      s.SetInt("month", 12);
    });
    int finished = 0;
    clock->DayStepDone.AddListener([&](int step) { finished += step == 6; });
    std::ostringstream out;
    cw::HeadlessDriver driver(*rt, out);
    driver.frameTime = frameTime;
    auto run = [&](const std::string& script) {
      std::istringstream in(script);
      return driver.Run(in);
    };
    // the speed by its operation: the desktop's fade-in still covers the buttons at this point
    ASSERT_EQ(run("call TimeController.TimeScaleButton 2\ndays 1\nexpect-text DateText 30.12.2012\n"), 0) << frameTime << out.str();
    EXPECT_EQ(finished, 1) << frameTime;
    EXPECT_EQ(run("days 3\n"), 2) << frameTime;
    EXPECT_NE(out.str().find("paused on day 2 of 3, 01.01.2013"), std::string::npos) << frameTime << out.str();
    EXPECT_EQ(finished, 3) << frameTime;
    EXPECT_EQ(clock->totalDays, 3) << frameTime;
  }
}

}  // namespace
