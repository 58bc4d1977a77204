/*
 * Checks how the research app sells technology levels for research points, draws its rows and
 * moves points from an office to the special total. Most tests write a few keys into the store,
 * call Enter to build the app with its labels, act through the app's methods and then read the
 * store, the label texts and the recorded sounds. The store is the shared state, so a test can
 * change it behind the app's back to see what the app reads afresh. Keys that shape the first
 * drawing have to be written before Enter.
 */
#include "technology/Learning.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/ui/Build.h"
#include "store/LanguageController.h"
#include "support/TablesScene.h"

namespace {

using cw::ui::Text;

// GoogleTest builds a new fixture for each test, so the scene and store from TablesScene start
// afresh. The audio backend and the language are global, which is why SetUp and TearDown handle
// them by hand.
struct LearningTest : ::testing::Test, TablesScene {
  // Not owned: the pointer is taken just before the backend is handed over, and is good only while
  // that backend stays installed.
  cw::RecordingAudio* audio = nullptr;
  // Null until Enter runs; the first purchase test relies on that to build the app once.
  Learning* learning = nullptr;
  cw::ui::InputField* field = nullptr;

  void SetUp() override {
    auto a = std::make_unique<cw::RecordingAudio>();
    audio = a.get();
    cw::SetAudioBackend(std::move(a));
    LanguageController::Reset();
    // Purchases count towards the daily quest only when online, so tests start online and the
    // offline test switches this off itself.
    ts.net->online = true;
  }
  // The runtime goes first, so the scene and its audio source are torn down while the recording
  // backend is still installed. After the backend is replaced, audio must not be used.
  void TearDown() override {
    rt.reset();
    cw::SetAudioBackend(nullptr);
    LanguageController::Reset();
  }

  // Labels start empty, so any text a test finds in one was put there by the app or by the test
  // itself.
  Text* NewText(const std::string& name) { return cw::ui::Node::Create(*rt->scene(), name).Label("").Get<Text>(); }

  // The app on the manager with the rows of the processor and graphics-card tabs, the special tab
  // and the transfer field bound as the scene binds it.
  void Enter() {
    cw::GameObject* m = store->gameObject();
    learning = m->AddComponent<Learning>();
    learning->store = store;
    // Only kinds 0 and 1 get row labels. Tests that buy in other kinds check the store alone. One
    // label of each sort is added per stem, so a row's index matches its technology's index.
    for (int kind : {0, 1}) {
      auto& row = learning->Rows[static_cast<size_t>(kind)];
      for (size_t i = 0; i < Learning::Stems(kind).size(); ++i) {
        row.values.emplace_back(NewText("Value"));
        row.levels.emplace_back(NewText("Level"));
        row.prices.emplace_back(NewText("Price"));
      }
    }
    for (size_t i = 0; i < Learning::kSpecials; ++i) {
      learning->SpecialTechnologyValues[i] = NewText("SpecialValue");
      learning->SpecialTechnologyLevels[i] = NewText("SpecialLevel");
      learning->SpecialTechnologyPrices[i] = NewText("SpecialPrice");
    }
    learning->ResearchPointsText = NewText("ResearchPointsText");
    learning->SpecialResearchPointsText = NewText("SpecialResearchPointsText");
    learning->UpdatedSpecialResearchPointsText = NewText("UpdatedSpecialResearchPointsText");
    learning->PaymentSelectedOfficeResearchPointsText = NewText("PaymentSelectedOfficeResearchPointsText");
    field = cw::ui::Node::Create(*rt->scene(), "PaymentInputField").Add<cw::ui::InputField>();
    // The handler ignores the text passed to it; the app reads the field itself, so
    // PaymentInputField must be set before any text is entered.
    field->onValueChanged.AddListener([this](const std::string&) { learning->PaymentInputFieldValueChanged(); });
    learning->PaymentInputField = field;
    learning->UpgradeSound = rt->scene()->CreateObject("UpgradeSound")->AddComponent<cw::AudioSource>();
    // Plays counts by this exact clip name, so the two strings must stay the same.
    learning->UpgradeSound->clip = "Sounds/upgrade";
    // One frame lets the new component start and draw its rows; tests that read labels straight
    // after Enter depend on it.
    rt->RunFrames(1);
  }

  // A processor row with two levels above its first: prices 10 and 20.
  void SmallCpuCores() {
    store->SetString("CpuCoresTitle", "Cores");
    store->SetString("CpuCoresUnit", "");
    // Gives the values 1, 2 and 4 for levels 0, 1 and 2. No third price is written, which makes
    // level 2 the last.
    for (int n = 0; n < 3; ++n) store->SetInt(keys::Tech("CpuCores", "Value", n), 1 << n);
    store->SetInt("CpuCoresResearchPrice1", 10);
    store->SetInt("CpuCoresResearchPrice2", 20);
  }

  // A missing key reads as 0, so an expected 0 also holds for a counter that was never written.
  int Int(const std::string& k) const { return store->GetInt(k, 0); }
  int Plays() const {
    int n = 0;
    for (const auto& c : audio->calls) n += c.what == "play" && c.clip == "Sounds/upgrade";
    return n;
  }
  Text* Row(int kind, int id, int part) const {
    const auto& r = learning->Rows[static_cast<size_t>(kind)];
    return (part == 0 ? r.values : part == 1 ? r.levels : r.prices)[static_cast<size_t>(id)].get();
  }
  // The last level of a characteristic: the one without a next research price.
  int LastLevel(const std::string& tech) const {
    // Climbs until the next price is missing or zero. With prices 10 and 20 at levels 1 and 2, the
    // price at 3 reads 0 and the result is 2.
    int L = 0;
    while (store->GetInt(keys::Tech(tech, "ResearchPrice", L + 1), 0) > 0) ++L;
    return L;
  }
};

// Tries one point too few, the exact price and a surplus against a price of 10: 9 buys nothing, 10
// leaves 0 and 15 leaves 5.
TEST_F(LearningTest, BuyingALevelTakesThePriceOnlyWhenThePointsCoverIt) {
  struct Case {
    int points, level, left, bought;
  };
  for (const Case c : {Case{9, 0, 9, 0}, Case{10, 1, 0, 1}, Case{15, 1, 5, 1}}) {
    SCOPED_TRACE(c.points);
    // The rounds share one store, so the level and the counters raised by the last purchase have
    // to be cleared before the next.
    store->SetInt("CpuCoresLevel", 0);
    store->SetInt("CpuResearchPoints", c.points);
    store->DeleteKey("TechnologiesResearched");
    store->DeleteKey("CpuTechnologiesResearched");
    store->DeleteKey("DailyTechnologiesResearched");
    audio->calls.clear();
    SmallCpuCores();
    // A second Enter would add another app to the manager, so later rounds keep the first one.
    if (!learning) Enter();
    // The store was changed directly, so the row must be redrawn. It shows the level on offer,
    // counted from one: stored level 0 gives value 2, "level 2" and price 10.
    learning->UpdateProcessorTechnology(0);
    EXPECT_EQ(Row(0, 0, 0)->text, "Cores: 2");
    EXPECT_EQ(Row(0, 0, 1)->text, LanguageController::GetCapString("level") + " 2");
    EXPECT_EQ(Row(0, 0, 2)->text, "10");

    learning->UpgradeProcessorTechnology(0);
    EXPECT_EQ(Int("CpuCoresLevel"), c.level);
    EXPECT_EQ(Int("CpuResearchPoints"), c.left);
    EXPECT_EQ(Int("TechnologiesResearched"), c.bought);
    EXPECT_EQ(Int("CpuTechnologiesResearched"), c.bought);
    EXPECT_EQ(Int("DailyTechnologiesResearched"), c.bought);
    EXPECT_EQ(Plays(), c.bought);
    EXPECT_EQ(learning->ResearchPointsText->text, std::to_string(c.left));
    if (c.bought) {
      EXPECT_EQ(Row(0, 0, 0)->text, "Cores: 4");
      EXPECT_EQ(Row(0, 0, 1)->text, LanguageController::GetCapString("level") + " 3");
      EXPECT_EQ(Row(0, 0, 2)->text, "20");
    }
  }
}

// With 1000 points at hand, a refused purchase can only come from the missing next price, not from
// a lack of points.
TEST_F(LearningTest, TheLastLevelShowsTheMaximumAndSellsNothing) {
  SmallCpuCores();
  store->SetInt("CpuCoresLevel", 2);
  store->SetInt("CpuResearchPoints", 1000);
  Enter();
  EXPECT_EQ(Row(0, 0, 0)->text, "Cores");
  EXPECT_EQ(Row(0, 0, 1)->text, LanguageController::GetCapString("maximum"));
  EXPECT_EQ(Row(0, 0, 2)->text, "");
  learning->UpgradeProcessorTechnology(0);
  learning->UpgradeProcessorTechnology(99);  // no such row
  EXPECT_EQ(Int("CpuCoresLevel"), 2);
  EXPECT_EQ(Int("CpuResearchPoints"), 1000);
  EXPECT_EQ(Int("TechnologiesResearched"), 0);
  EXPECT_EQ(Plays(), 0);
}

// Each row is at level 0 and shows the value stored for level 1. The fallback titles differ in
// capitals between the two kinds, and the "w" after 120 appears though this test stores no unit
// for it.
TEST_F(LearningTest, RowsShowEachKindsValueAndTitleFallback) {
  store->SetInt("CpuRamTypeResearchPrice1", 50);      // no title, no value: the defaults show
  store->SetString("CpuRamTypeUnit", "");
  store->SetInt("GpuCoolingResearchPrice1", 40);
  store->SetInt("GpuCoolingValue1", 120);
  store->SetString("GpuCoolingTitle", "Cooling");
  store->SetInt("GpuClockResearchPrice1", 5);
  store->SetString("GpuClockValue1", "550MHz");
  Enter();
  EXPECT_EQ(learning->TechnologyText(0, 3).value, "Not Found: DDR0");
  EXPECT_EQ(learning->TechnologyText(1, 9).value, "Cooling: 120w");
  EXPECT_EQ(learning->TechnologyText(1, 0).value, "Not found: 550MHz");
  EXPECT_EQ(learning->TechnologyText(1, 1).value, "Not found");  // no price: at its last level
}

TEST_F(LearningTest, OfflineThePurchaseCountsButTheDailyQuestDoesNot) {
  SmallCpuCores();
  store->SetInt("CpuResearchPoints", 10);
  ts.net->online = false;
  Enter();
  learning->UpgradeProcessorTechnology(0);
  EXPECT_EQ(Int("CpuCoresLevel"), 1);
  EXPECT_EQ(Int("TechnologiesResearched"), 1);
  EXPECT_EQ(Int("DailyTechnologiesResearched"), 0);
}

// Kind 6, the operating system, is left out of the loop. Every other kind is brought to one
// purchase short of complete, checked, then completed by buying that last level.
TEST_F(LearningTest, CompletionFlagsComeFromTheCountedRowsAndTheOperatingSystem) {
  WriteAllTables();
  Enter();
  for (int kind : {0, 1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(kind);
    const std::string K = Learning::OfficeKeys[static_cast<size_t>(kind)];
    const auto counted = Learning::CountedStems(kind);
    // Every counted row but the last at its last level; the appearance options stay at 0.
    for (std::string_view s : counted) store->SetInt(keys::Tech(s, "Level"), LastLevel(std::string(s)));
    const std::string last(counted.back());
    const int L = LastLevel(last);
    // Without a level above 0 there would be nothing left to buy, and the line below would store
    // -1.
    ASSERT_GT(L, 0);
    store->SetInt(keys::Tech(last, "Level"), L - 1);
    learning->CheckAllOfficeTechnologiesLearned(kind);
    EXPECT_EQ(Int(keys::OfKind(K, "AllTechnologiesResearched")), 0);
    // Grants exactly the price of the final level, so the purchase below is covered with nothing
    // to spare.
    store->SetInt(keys::OfKind(K, "ResearchPoints"), store->GetInt(keys::Tech(last, "ResearchPrice", L), 0));
    // The index counts within the office's rows, so this works because the counted stems come
    // first there, in the same order.
    learning->UpgradeTechnology(kind, static_cast<int>(counted.size()) - 1);
    EXPECT_EQ(Int(keys::Tech(last, "Level")), L);
    EXPECT_EQ(Int(keys::OfKind(K, "AllTechnologiesResearched")), 1);
    // Holds even after the last round, when all seven looped kinds are complete, because the
    // operating system's flag is still unset.
    EXPECT_EQ(Int("AllTechnologiesResearched"), 0);
  }
  // The operating system's flag is its designer's: this app's check never sets it.
  learning->CheckAllOfficeTechnologiesLearned(6);
  EXPECT_EQ(Int("OSAllTechnologiesResearched"), 0);
  store->SetInt("OSAllTechnologiesResearched", 1);
  learning->CheckAllTechnologiesResearched();
  EXPECT_EQ(Int("AllTechnologiesResearched"), 1);
}

TEST_F(LearningTest, TabsReopenWhereTheyWereLeft) {
  store->SetInt("GpuResearchPoints", 77);
  store->SetInt("SpecialResearchPoints", 5);
  Enter();
  learning->OpenResearch(1);
  EXPECT_EQ(learning->ResearchPointsText->text, "77");
  learning->OpenResearch(12);  // no such tab
  learning->OpenApp();
  EXPECT_EQ(learning->selectedResearch, 1);
  // Leaves a typed amount and a chosen office behind, so the checks below show that opening tab 8
  // clears both.
  field->SetText("3");
  learning->SpecialResearchPointsSelectedOffice = 4;
  learning->OpenResearch(8);
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(learning->SpecialResearchPointsSelectedOffice, 0);
  EXPECT_EQ(learning->SpecialResearchPointsText->text, "5");
}

// ----- special research ----------------------------------------------------------------------------

TEST_F(LearningTest, SpecialTechnologiesRaiseTheirMultipliers) {
  store->SetInt("SpecialResearchPoints", 1'000'000);
  Enter();
  // Labels show the effect of the next level, not the current one; the fourth technology's has no
  // plus sign.
  const char* fresh[] = {"+5%", "+5%", "+5%", "10%"};
  const char* prices[] = {"5000", "7500", "4000", "2500"};
  for (int id = 0; id < 4; ++id) {
    const auto at = static_cast<size_t>(id);
    EXPECT_EQ(learning->SpecialTechnologyValues[at]->text, learning->SpecialTechnologyTitles[at] + fresh[id]);
    EXPECT_EQ(learning->SpecialTechnologyLevels[at]->text, LanguageController::GetCapString("level") + " 2");
    EXPECT_EQ(learning->SpecialTechnologyPrices[at]->text, prices[id]);
  }
  // Three levels of 5% make the multiplier 1.15, while the label already offers the fourth, +20%,
  // as level 5 counted from one.
  for (int i = 0; i < 3; ++i) learning->UpgradeSpecialTechnology(0);
  EXPECT_FLOAT_EQ(store->GetFloat("SpecialTechnologyMult0", 0), 1.15f);
  EXPECT_EQ(learning->SpecialTechnologyValues[0]->text, learning->SpecialTechnologyTitles[0] + "+20%");
  EXPECT_EQ(learning->SpecialTechnologyLevels[0]->text, LanguageController::GetCapString("level") + " 5");
  learning->UpgradeSpecialTechnology(1);
  learning->UpgradeSpecialTechnology(2);
  EXPECT_FLOAT_EQ(store->GetFloat("SpecialTechnologyMult1", 0), 1.05f);
  EXPECT_FLOAT_EQ(store->GetFloat("SpecialTechnologyMult2", 0), 1.05f);
  EXPECT_EQ(Int("SpecialResearchPoints"), 1'000'000 - 3 * 5000 - 7500 - 4000);

  // Twelve tries for ten levels: the last two must neither charge nor count. Ten steps of 10%
  // double the multiplier to 2.0.
  for (int i = 0; i < 12; ++i) learning->UpgradeSpecialTechnology(3);
  EXPECT_EQ(Int("SpecialTechnologyLevel3"), 10);
  EXPECT_FLOAT_EQ(store->GetFloat("MarketingMultiplier", 0), 2.0f);
  // At the maximum there is no next level, so the label shows the effect reached, 100%, instead of
  // 110%.
  EXPECT_EQ(learning->SpecialTechnologyValues[3]->text, learning->SpecialTechnologyTitles[3] + "100%");
  EXPECT_EQ(learning->SpecialTechnologyLevels[3]->text, LanguageController::GetCapString("maximum"));
  EXPECT_EQ(learning->SpecialTechnologyPrices[3]->text, "");
  EXPECT_EQ(Int("SpecialResearchPoints"), 1'000'000 - 3 * 5000 - 7500 - 4000 - 10 * 2500);
  // Special levels count in the company's total only.
  EXPECT_EQ(Int("TechnologiesResearched"), 15);
  // 3 + 1 + 1 + 10 purchases make 15; the two refused tries add neither a count nor a sound.
  EXPECT_EQ(Int("DailyTechnologiesResearched"), 15);
  EXPECT_EQ(Plays(), 15);
}

// 4999 is one point short of the first technology's price of 5000. Index 4 lies past the four
// technologies and must change nothing either.
TEST_F(LearningTest, ASpecialLevelNeedsItsWholePrice) {
  store->SetInt("SpecialResearchPoints", 4999);
  Enter();
  learning->UpgradeSpecialTechnology(0);
  learning->UpgradeSpecialTechnology(4);
  EXPECT_EQ(Int("SpecialTechnologyLevel0"), 0);
  EXPECT_EQ(Int("SpecialResearchPoints"), 4999);
  EXPECT_EQ(Plays(), 0);
}

// ----- the transfer --------------------------------------------------------------------------------

TEST_F(LearningTest, TheTypedAmountIsClampedToTheSourcesPoints) {
  store->SetInt("RAMResearchPoints", 300);
  store->SetInt("SpecialResearchPoints", 1000);
  Enter();
  learning->OpenResearch(8);
  learning->SelectPaymentOffice(3);
  EXPECT_EQ(learning->PaymentSelectedOfficeResearchPointsText->text, "300");
  // Here field is the text left after the app has handled the input, and preview is the special
  // total the transfer would give.
  struct Case {
    const char* typed;
    const char* field;
    const char* preview;
  };
  // Numbers are held between 0 and the office's 300, so 500 becomes 300 and the preview 1000 +
  // 300. Text that is no whole number, or too large for an int, stays as typed and adds nothing.
  for (const Case c : {Case{"500", "300", "1300"}, Case{"120", "120", "1120"}, Case{" 42 ", "42", "1042"},
                       Case{"-5", "0", "1000"}, Case{"abc", "abc", "1000"}, Case{"12x", "12x", "1000"},
                       Case{"99999999999", "99999999999", "1000"}, Case{"", "", "1000"}}) {
    SCOPED_TRACE(c.typed);
    // Without this, a preview that should read 1000 could pass on text left from the case before.
    learning->UpdatedSpecialResearchPointsText->text = "stale";
    field->SetText(c.typed);  // raises the field's change event, as typing does
    EXPECT_EQ(field->text, c.field);
    EXPECT_EQ(learning->UpdatedSpecialResearchPointsText->text, c.preview);
    // Only input that does not parse is applied, to show it moves nothing. Applying a valid amount
    // would spend the points the later cases count on.
    if (!Learning::ParseAmount(c.typed)) {
      learning->ApplyPayment();
      EXPECT_EQ(Int("RAMResearchPoints"), 300);
      EXPECT_EQ(Int("SpecialResearchPoints"), 1000);
    }
  }
}

TEST_F(LearningTest, TheMaximumMovesAllOfTheOfficesPoints) {
  store->SetInt("DiskResearchPoints", 250);
  Enter();
  learning->OpenResearch(8);
  learning->SelectPaymentOffice(5);
  learning->MaxPaymentClick();
  EXPECT_EQ(field->text, "250");
  EXPECT_EQ(learning->UpdatedSpecialResearchPointsText->text, "250");
  learning->ApplyPayment();
  EXPECT_EQ(Int("DiskResearchPoints"), 0);
  EXPECT_EQ(Int("SpecialResearchPoints"), 250);
  EXPECT_EQ(field->text, "0");
  EXPECT_EQ(learning->SpecialResearchPointsText->text, "250");
  // Nothing left to move.
  learning->MaxPaymentClick();
  // The emptied office gives an amount of 0, so a second transfer must leave both totals alone.
  learning->ApplyPayment();
  EXPECT_EQ(Int("DiskResearchPoints"), 0);
  EXPECT_EQ(Int("SpecialResearchPoints"), 250);
}

TEST_F(LearningTest, ApplyingChecksThePointsAgainAfterTheyFell) {
  store->SetInt("GpuResearchPoints", 400);
  store->SetInt("SpecialResearchPoints", 10);
  Enter();
  learning->OpenResearch(8);
  learning->SelectPaymentOffice(1);
  field->SetText("300");
  // Writing to the store raises no field event, so the field still says 300 when the transfer is
  // applied.
  store->SetInt("GpuResearchPoints", 0);  // wiped while the field is open
  learning->ApplyPayment();
  EXPECT_EQ(Int("GpuResearchPoints"), 0);
  EXPECT_EQ(Int("SpecialResearchPoints"), 10);
  EXPECT_EQ(field->text, "0");

  store->SetInt("GpuResearchPoints", 100);
  field->SetText("300");
  EXPECT_EQ(field->text, "100");
  store->SetInt("GpuResearchPoints", 40);  // fell again: the rest moves
  // The field says 100 but the office has 40, so 40 move and the special total goes from 10 to 50.
  learning->ApplyPayment();
  EXPECT_EQ(Int("GpuResearchPoints"), 0);
  EXPECT_EQ(Int("SpecialResearchPoints"), 50);

  // The special points stop at the largest count they can hold; the rest stays with the office.
  store->SetInt("SpecialResearchPoints", INT_MAX - 5);
  store->SetInt("GpuResearchPoints", 100);
  learning->MaxPaymentClick();
  learning->ApplyPayment();
  // Adding all 100 would overflow an int. Only the 5 that fit are moved, and 95 stay behind.
  EXPECT_EQ(Int("SpecialResearchPoints"), INT_MAX);
  EXPECT_EQ(Int("GpuResearchPoints"), 95);
}

// Opening tab 8 selects office 0, the processor office, so none is picked here. The upgrade costs
// 5000, and the preview must follow from 6000 + 40 to 1000 + 40 without new typing.
TEST_F(LearningTest, ASpecialUpgradeRefreshesThePreview) {
  store->SetInt("CpuResearchPoints", 100);
  store->SetInt("SpecialResearchPoints", 6000);
  Enter();
  learning->OpenResearch(8);
  field->SetText("40");
  EXPECT_EQ(learning->UpdatedSpecialResearchPointsText->text, "6040");
  learning->UpgradeSpecialTechnology(0);
  EXPECT_EQ(learning->UpdatedSpecialResearchPointsText->text, "1040");
}

}  // namespace
