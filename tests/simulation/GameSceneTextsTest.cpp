// The texts of the game scene's clock, ledger, year-end and finale panels come from the language
// files; without any language file the clock keeps its built-in Russian texts.
#include "simulation/MainSceneFixture.h"
#include "store/LanguageController.h"

namespace {

using GameSceneTexts = MainSceneFixture;

TEST_F(GameSceneTexts, PanelsAndClockTextsFollowTheLanguageOfTheSave) {
  struct Case {
    int language;
    const char* title;      // the bankruptcy panel's fixed label
    const char* cont;       // its continue button
    const char* closed;     // a closed office's widget, capitalised
    const char* pointsLabel;
    const char* officeClause;
  } cases[] = {
      {0, "Bankruptcy", "Continue with 1$", "Closed", "Points scored: ", "You can now also open one more office. "},
      {1, "Банкротство", "Продолжить с 1$", "Закрыт", "Очков набрано: ", "Также теперь вы можете открыть ещё один офис. "},
      {2, "Bankrott", "Mit 1$ weitermachen", "Geschlossen", nullptr, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.language);
    language = c.language;
    // Bankrupt at the start, so the bankruptcy panel is up.
    Enter([](StateStore& s) {
      s.SetInt("GpuOfficeOpened", 1);
      s.SetLong("Balance", 0);
    });
    ASSERT_TRUE(Active("BankruptPanel"));
    EXPECT_EQ(TextOf("BankruptTitle"), c.title);
    EXPECT_EQ(TextOf("ContinueButton/Label"), c.cont);
    EXPECT_EQ(TextOf("CpuBankruptObject0/Text"), c.closed);
    EXPECT_EQ(TextOf("LaptopBankruptObject0/Text"), c.closed);
    // A panel shown later has its labels in the language at once, before they start.
    Named("EndYearPanel")->SetActive(true);
    EXPECT_EQ(TextOf("CloseEndYearButton/Label"), LanguageController::GetString("end_year_close"));
    EXPECT_NE(TextOf("CloseEndYearButton/Label"), "end_year_close");
    if (c.pointsLabel) {
      EXPECT_EQ(clock->WinGameStrings[2], c.pointsLabel);
      EXPECT_EQ(clock->EndYearStrings[2], c.officeClause);
      EXPECT_EQ(clock->PointsLine(3).rfind(c.pointsLabel, 0), 0u);
    }
    for (size_t i = 0; i < clock->EndYearStrings.size(); ++i)
      EXPECT_EQ(clock->EndYearStrings[i], LanguageController::GetString("end_year_" + std::to_string(i)));
    for (size_t i = 0; i < clock->WinGameStrings.size(); ++i)
      EXPECT_EQ(clock->WinGameStrings[i], LanguageController::GetString("win_game_" + std::to_string(i)));
  }
}

TEST_F(GameSceneTexts, ALanguageChangeRefreshesTheFixedLabels) {
  Enter([](StateStore& s) { s.SetLong("Balance", 0); });
  EXPECT_EQ(TextOf("BankruptTitle"), "Bankruptcy");
  store->language = 2;
  LanguageController::UpdateLanguage();
  EXPECT_EQ(TextOf("BankruptTitle"), "Bankrott");
  EXPECT_EQ(TextOf("GiveUpButton/Label"), "Aufgeben");
  // A panel that had never been shown comes up in the new language.
  EXPECT_FALSE(ledger->RemoveMoney(5, "Cpu"));
  EXPECT_EQ(TextOf("NoMoneyText"), "Nicht genug Geld!");
}

// No language file at all: the clock keeps its Russian texts and the labels show their keys.
TEST(GameSceneWithoutLanguages, TheClockKeepsItsBuiltInTexts) {
  LanguageController::Reset();
  cw::TestServices ts("/nonexistent-assets");
  cw::SetAudioBackend(std::make_unique<cw::RecordingAudio>());
  {
    cw::Runtime rt(std::move(ts.services), 3);
    cw::RegisterGameScenes(rt);
    rt.LoadScene("MainScene");
    StateStore::instance->SetLong("Balance", 10);
    rt.Frame(1.0f / 60.0f);
    auto* clock = rt.FindObjectOfType<TimeController>();
    EXPECT_EQ(clock->WinGameStrings[2], "Очков набрано: ");
    EXPECT_EQ(clock->EndYearStrings[1], " сотрудников вышло на пенсию, вам следует найти им замену. ");
    EXPECT_EQ(rt.Find("BankruptTitle", true)->GetComponent<cw::ui::Text>()->text, "bankrupt_title");
    EXPECT_EQ(rt.Find("CpuBankruptObject0", true)->FindChild("Text")->GetComponent<cw::ui::Text>()->text, "closed");
  }
  cw::SetAudioBackend(nullptr);
}

}  // namespace
