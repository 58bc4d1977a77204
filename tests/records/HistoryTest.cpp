/*
 * Checks the score of a game, the records kept of past games and the viewer that shows them, with
 * the state store as the link between the three. CountPoints scores the current keys;
 * SaveToHistory and SaveLostGame write them as texts and numbers under "Save" and a record number
 * counted from 0, and raise HistorySaves; OpenHistory and the figure pages read those keys back.
 * Make has to run first in each test, since it builds both the store and the controller wired to
 * it.
 */
#include <gtest/gtest.h>

#include "records/HistoryController.h"
#include "store/LanguageController.h"
#include "store/StoreFixture.h"

namespace {

struct HistoryFixture : cw::test::StoreFixture {
  StateStore* store = nullptr;
  HistoryController* h = nullptr;
  cw::GameObject* object = nullptr;

  // Builds a fresh store, then the controller with its texts, dropdown and panels. The object
  // stays inactive until all fields are set, so that the component starts with its references in
  // place, and one frame then lets it run. The language is set to 0 first because the tests
  // compare English texts.
  void Make(const std::function<void(StateStore&)>& prepare = {}) {
    store = MakeStore(prepare);
    store->language = 0;
    LanguageController::UpdateLanguage();
    object = rt->scene()->CreateObject("History", nullptr, false);
    h = object->AddComponent<HistoryController>();
    h->store = store;
    auto text = [&](const std::string& n) { return rt->scene()->CreateObject(n, object)->AddComponent<cw::ui::Text>(); };
    h->PointsText = text("PointsText");
    h->DifficultyText = text("DifficultyText");
    h->CategoryTitleText = text("CategoryTitleText");
    for (size_t i = 0; i < h->CharTexts.size(); ++i) h->CharTexts[i] = text("Char" + std::to_string(i));
    h->SavesDropdown = rt->scene()->CreateObject("SavesDropdown", object)->AddComponent<cw::ui::Dropdown>();
    for (const char* p : {"NoSavesPanel", "HistoryPanel", "SaveStatsPanel"}) rt->scene()->CreateObject(p, object, false);
    h->NoSavesPanel = object->FindChild("NoSavesPanel");
    h->HistoryPanel = object->FindChild("HistoryPanel");
    h->SaveStatsPanel = object->FindChild("SaveStatsPanel");
    object->SetActive(true);
    rt->Frame(0.02f);
  }
};

// A store with every office open and each threshold of the default scene just met or just missed.
void EndState(StateStore& s, bool atThresholds) {
  // Added to each figure below: 0 leaves it exactly on its threshold, -1 puts it one short, which
  // shows on which side of the comparison the threshold itself falls.
  const int64_t below = atThresholds ? 0 : -1;
  for (const char* k : {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"}) {
    const std::string K = k;
    s.SetInt(keys::OfKind(K, "OfficeOpened"), 1);
    s.SetLong(keys::OfKind(K, "TotalEarned"), 1'000'000'000 + below);
    // A flag has no "one less", so the missed state simply clears it.
    s.SetInt(keys::OfKind(K, "AllTechnologiesResearched"), atThresholds ? 1 : 0);
    s.SetInt(keys::OfKind(K, "TotalDevelopped"), 20 + static_cast<int>(below));
    s.SetInt(keys::OfKind(K, "OfficeLevel"), 10 + static_cast<int>(below));
  }
  // copies: the multiplier times 100,000
  const std::pair<const char*, int64_t> copies[] = {{"Cpu", 600'000}, {"Gpu", 1'250'000}, {"Motherboard", 3'000'000}, {"RAM", 5'000'000},
                                                    {"PowerSupply", 6'250'000}, {"Disk", 5'000'000}, {"OS", 2'000'000}, {"Laptop", 350'000}};
  for (auto& [k, n] : copies) s.SetLong(keys::OfKind(k, "TotalCopiesSold"), n + below);
  s.SetLong("Balance", 100'000'000'000 + below);
  s.SetLong("TotalEarned", 1'000'000'000'000 + below);
  s.SetInt("TotalDevelopped", 150 + static_cast<int>(below));
  s.SetLong("TotalCopiesSold", 100'000'000 + below);
}

TEST_F(HistoryFixture, CountPointsOnATableOfEndStates) {
  struct Case {
    const char* what;
    std::function<void(StateStore&)> state;
    int points;
  };
  // An open office is worth 1 point and earnings of 10,000,000 one more, which makes the 2 of the
  // operating system case. The missed state gives 8 x 3 = 24 for the offices and 8 for the
  // company, 32 together, against 79 when the thresholds are met.
  const std::vector<Case> cases{
      {"a new game: the processor office, no earnings", [](StateStore& s) { s.SetInt("CpuOfficeOpened", 1); }, 1},
      {"a closed office adds nothing", [](StateStore& s) { s.SetLong("GpuTotalEarned", 5'000'000'000); }, 0},
      {"every threshold met", [](StateStore& s) { EndState(s, true); }, 79},
      // each office earns 2 + 1 (just below the top), nothing else; the company gets 1 + 2 + 1 + 1 + 2 on each line
      {"every threshold just missed", [](StateStore& s) { EndState(s, false); }, 8 * 3 + 3 + 3 + 1 + 1},
      {"earnings at the first step", [](StateStore& s) {
         s.SetInt("OSOfficeOpened", 1);
         s.SetLong("OSTotalEarned", 10'000'000);
       }, 2},
      {"a negative balance", [](StateStore& s) { s.SetLong("Balance", -5); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.state);
    EXPECT_EQ(h->CountPoints(), c.points);
    // Empties the scene, so that the next Make builds its store and controller without this case's
    // objects beside them.
    rt->NewEmptyScene();
  }
  // With the first step lowered to 0, an office that earned nothing reaches it: 1 point for being
  // open and 1 for its earnings.
  Make([](StateStore& s) { s.SetInt("LaptopOfficeOpened", 1); });
  h->Level1Earnings = 0;  // no earnings meet a threshold of 0
  EXPECT_EQ(h->CountPoints(), 2);
}

TEST_F(HistoryFixture, ARecordHoldsTheFiguresTextsAndAnEndedGameItsScore) {
  Make([](StateStore& s) {
    EndState(s, true);
    s.SetInt("HistorySaves", 2);
    s.SetInt("RealTimeMinutes", 135);
    s.SetInt("TotalDays", 8400);
    s.SetString("CompanyName", "Chipworks");
    s.SetInt("Difficulty", 2);
    s.SetLong("CpuEmployeesTotalSalary", 5000);
    s.SetInt("CpuEmployeesAmount", 4);
  });
  // HistorySaves is both the count of records and the number of the next one: with 2 stored, the
  // new record is written under Save2 and the count becomes 3.
  h->SaveToHistory();
  EXPECT_EQ(store->GetInt("HistorySaves", 0), 3);
  // 135 minutes are 2 hours and 15 minutes. The processor office's own time below is the same
  // text.
  EXPECT_EQ(store->GetString("Save2Time", ""), "2h 15m, 8400 game days");
  EXPECT_EQ(store->GetString("Save2CpuTime", ""), "2h 15m, 8400 game days");
  EXPECT_EQ(store->GetString("Save2TotalEarned", ""), "1,000,000,000,000$");
  EXPECT_EQ(store->GetString("Save2LaptopTotalCopiesSold", ""), "350,000");
  // The processor office has 4 employees, and the other seven offices, with no number stored,
  // bring the remaining 7.
  EXPECT_EQ(store->GetString("Save2EmployeesAmount", ""), "11");
  // 15,000 is the salary of 5,000 and 10,000 more for the office. Eight offices at 10,000 and that
  // one salary make the company's 85,000.
  EXPECT_EQ(store->GetString("Save2CpuMonth", ""), "15,000$");
  EXPECT_EQ(store->GetString("Save2Month", ""), "85,000$");  // no factories' rent in the record
  EXPECT_EQ(store->GetString("Save2GpuFans", ""), "0");
  // Minutes and days are also kept as plain numbers, from which the viewer builds its line of time
  // played.
  EXPECT_EQ(store->GetInt("Save2Minutes", 0), 135);
  EXPECT_EQ(store->GetInt("Save2GameDays", 0), 8400);
  // The default of -1 keeps a missing score apart from a score of 0.
  EXPECT_EQ(store->GetInt("Save2Points", -1), 79);
  EXPECT_EQ(store->GetString("Save2Name", ""), "Chipworks");
  EXPECT_EQ(store->GetInt("Save2Difficulty", -1), 2);
  // A bankrupt company's record is a lost game, however well its offices did.
  h->SaveLostGame();
  EXPECT_EQ(store->GetInt("HistorySaves", 0), 4);
  // The same state scored 79 above. The stored 0 is what the viewer shows as a lost game, while
  // the other figures are recorded as usual.
  EXPECT_EQ(store->GetInt("Save3Points", -1), 0);
  EXPECT_EQ(store->GetString("Save3TotalEarned", ""), "1,000,000,000,000$");
}

TEST_F(HistoryFixture, TheViewerListsRecordsWithScoreAndDifficulty) {
  Make();
  h->OpenHistory();
  EXPECT_TRUE(h->NoSavesPanel->activeSelf());
  EXPECT_FALSE(h->HistoryPanel->activeSelf());
  EXPECT_TRUE(h->SavesDropdown->options.empty());

  store->SetInt("HistorySaves", 3);
  const char* names[] = {"Alpha", "Beta", "Gamma"};
  const int points[] = {0, 37, 5};
  const int difficulty[] = {2, 1, 7};  // the last one damaged
  for (int i = 0; i < 3; ++i) {
    store->SetString(keys::IndexedField("Save", i, "Name"), names[i]);
    store->SetInt(keys::IndexedField("Save", i, "Points"), points[i]);
    store->SetInt(keys::IndexedField("Save", i, "Difficulty"), difficulty[i]);
  }
  // Opening again fills the dropdown from the store and shows the first record. Its entries count
  // from 1, so the keys of Save0 appear as "Save 1".
  h->OpenHistory();
  EXPECT_TRUE(h->HistoryPanel->activeSelf());
  ASSERT_EQ(h->SavesDropdown->options.size(), 3u);
  EXPECT_EQ(h->SavesDropdown->options[0].text, "Save 1: Alpha");
  EXPECT_EQ(h->SavesDropdown->options[2].text, "Save 3: Gamma");
  EXPECT_EQ(h->PointsText->text, "You lost");
  EXPECT_FLOAT_EQ(h->PointsText->color.r, 1);
  EXPECT_EQ(h->DifficultyText->text, "Difficulty: Extreme");
  EXPECT_FLOAT_EQ(h->DifficultyText->color.r, h->DifficultyColors[2].r);

  h->SavesDropdown->value = 1;
  // The handler is called by the test itself after the new value is set; it reads the chosen
  // record from the dropdown.
  h->OnSaveValueChanged();
  EXPECT_EQ(h->PointsText->text, "Points collected: 37/100");
  EXPECT_FLOAT_EQ(h->PointsText->color.b, 1);
  EXPECT_EQ(h->DifficultyText->text, "Difficulty: Hard");
  h->SavesDropdown->value = 2;
  h->OnSaveValueChanged();
  // A difficulty of 7 lies beyond the three levels and is shown, name and colour alike, as the
  // last one.
  EXPECT_EQ(h->DifficultyText->text, "Difficulty: Extreme");
  EXPECT_FLOAT_EQ(h->DifficultyText->color.g, h->DifficultyColors[2].g);
}

TEST_F(HistoryFixture, FigurePagesWrapAroundAndMissingFiguresReadNone) {
  Make([](StateStore& s) {
    s.SetInt("HistorySaves", 1);
    s.SetInt("Save0Minutes", 135);
    s.SetInt("Save0GameDays", 40);
    s.SetString("Save0TotalEarned", "5$");
    s.SetString("Save0LaptopFans", "12");
  });
  h->OpenHistory();
  h->OpenSave();
  EXPECT_TRUE(h->SaveStatsPanel->activeSelf());
  EXPECT_EQ(h->CategoryTitleText->text, "General statistics");
  // The record has no time text, so this line comes from its minutes and game days.
  EXPECT_EQ(h->CharTexts[0]->text, "Time played: 2h 15m, 40 game days");
  EXPECT_EQ(h->CharTexts[1]->text, "Total earned: 5$");
  EXPECT_EQ(h->CharTexts[2]->text, "Total spent: None");
  // There are nine pages, 0 for the company and 1 to 8 for the kinds, so one step back from 0
  // lands on 8 and one step on from there returns to 0.
  h->SwitchCategory(-1);
  EXPECT_EQ(h->selCategoryId, 8);
  EXPECT_EQ(h->CategoryTitleText->text, "Laptops");
  EXPECT_EQ(h->CharTexts[9]->text, "Fans: 12");
  h->SwitchCategory(1);
  EXPECT_EQ(h->selCategoryId, 0);
}

TEST_F(HistoryFixture, TextsFollowTheLanguageUntilTheComponentIsGone) {
  Make();
  // Taken after Make, so the count includes the controller's own subscription, and its destruction
  // must lower it by exactly one.
  const size_t before = LanguageController::updateLanguageEvent.ListenerCount();
  store->language = 1;
  LanguageController::UpdateLanguage();
  EXPECT_EQ(h->langStrings[0], "Вы проиграли");
  EXPECT_EQ(h->Titles[5], "Баланс: ");
  rt->DestroyImmediate(object);
  EXPECT_EQ(LanguageController::updateLanguageEvent.ListenerCount(), before - 1);
  store->language = 0;
  LanguageController::UpdateLanguage();  // must not reach the destroyed component
}

}  // namespace
