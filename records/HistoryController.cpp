/*
 * Saves a finished game as a numbered record in the store and shows such records in the start
 * menu. Record writes the figures as finished texts, with minutes, days, points, name and
 * difficulty beside them, and CountPoints scores the game from the live keys. The viewer reads the
 * same keys back: OpenHistory fills the drop-down, OnSaveValueChanged shows the score, and
 * OpenSave and SwitchCategory page through the figures. `selSave` and `selCategoryId` hold the
 * place between those calls.
 */
#include "records/HistoryController.h"

#include <algorithm>

#include "records/CompanyFigures.h"
#include "platform/core/ComponentCalls.h"
#include "store/Keys.h"
#include "store/CustomMath.h"
#include "store/Counts.h"
#include "store/LanguageController.h"

namespace {
// The order is fixed by use: OnSaveValueChanged reads the lost text at 0, the points text at 1 and
// the difficulty word at 2.
const std::array<const char*, 3> kLangKeys{"you_lost", "points_collected", "difficulty"};
// Indexed by the stored difficulty, 0 to 2, in step with DifficultyColors.
const std::array<const char*, 3> kDifficultyKeys{"normal", "hard", "extreme"};
constexpr cw::ui::Color kLostColor{1, 0.2f, 0.2f, 1}, kPointsColor{0, 0.5f, 1, 1};
}  // namespace

void HistoryController::RegisterFields(cw::FieldRegistrar<HistoryController>& r) {
  r.Add("PointsText", &HistoryController::PointsText);
  r.Add("DifficultyText", &HistoryController::DifficultyText);
  r.Add("CategoryTitleText", &HistoryController::CategoryTitleText);
  r.Add("NoSavesPanel", &HistoryController::NoSavesPanel);
  r.Add("HistoryPanel", &HistoryController::HistoryPanel);
  r.Add("SaveStatsPanel", &HistoryController::SaveStatsPanel);
  r.Add("SavesDropdown", &HistoryController::SavesDropdown);
  r.Add("CharTexts", &HistoryController::CharTexts);
  r.Add("ClickSound", &HistoryController::ClickSound);
}

void HistoryController::Awake() {
  // A store assigned beforehand is kept.
  if (!store) store = StateStore::instance;
  for (size_t i = 0; i < Titles.size(); ++i) Titles[i] = "Статистика " + std::to_string(i) + ": ";
  languageListener_ = LanguageController::AddListener(this, [this] { UpdateLanguage(); });
}

// Covers a language that was ready before the listener was added.
void HistoryController::Start() { UpdateLanguage(); }

// The listener would outlive the start scene's manager: it goes with the component.
void HistoryController::OnDestroy() {
  if (languageListener_) LanguageController::updateLanguageEvent.RemoveListener(languageListener_);
  languageListener_ = 0;
}

void HistoryController::UpdateLanguage() {
  // Until the language is ready the built-in texts stay.
  if (!LanguageController::inited) return;
  for (size_t i = 0; i < langStrings.size(); ++i) langStrings[i] = LanguageController::GetCapString(kLangKeys[i]);
  for (size_t i = 0; i < DifficultyTitles.size(); ++i) DifficultyTitles[i] = LanguageController::GetString(kDifficultyKeys[i]);
  for (size_t i = 0; i < CategoryTitles.size(); ++i) CategoryTitles[i] = LanguageController::GetCapString(figures::kCategoryKeys[i]);
  for (size_t i = 0; i < Titles.size(); ++i) Titles[i] = LanguageController::GetCapString("stats_" + std::to_string(i));
  hText = LanguageController::GetString("h");
  mText = LanguageController::GetString("m");
  gameDaysText = LanguageController::GetString("game_days");
}

void HistoryController::Record(bool lost) {
  if (!store) return;
  // A full history gives its last record to the newest game.
  const int n = std::min(Saves(), counts::kHistoryRecords - 1);
  const int minutes = store->Get(keys::RealTimeMinutes, 0), days = store->Get(keys::TotalDays, 0);
  // Stored with fixed English units. The viewer builds its own play time from the Minutes and
  // GameDays fields below, so that it follows the chosen language.
  const std::string time = figures::PlayTime(minutes, days, "h", "m", "game days");
  for (int c = 0; c < figures::kCategories; ++c) {
    const char* category = figures::kOfficeKeys[static_cast<size_t>(c)];
    store->SetString(keys::HistoryFigure(n, category, figures::kCharKeys[0]), time);
    for (int f = 1; f < figures::kFigures; ++f)
      store->SetString(keys::HistoryFigure(n, category, figures::kCharKeys[static_cast<size_t>(f)]), figures::Value(*store, c, f, false));
  }
  store->SetInt(keys::IndexedField("Save", n, "Minutes"), minutes);
  store->SetInt(keys::IndexedField("Save", n, "GameDays"), days);
  // 0 doubles as the mark of a lost game; no separate flag is stored.
  store->SetInt(keys::IndexedField("Save", n, "Points"), lost ? 0 : CountPoints());
  store->SetString(keys::IndexedField("Save", n, "Name"), store->Get(keys::CompanyName, "No name"));
  store->SetInt(keys::IndexedField("Save", n, "Difficulty"), store->Get(keys::Difficulty, 0));
  // Raised only after the record's fields are set. As n is at most kHistoryRecords - 1, the count
  // stays within kHistoryRecords even when the last record is overwritten.
  store->SetInt("HistorySaves", n + 1);
}

// Each comparison adds 0 or 1, sometimes doubled, so the marks of one figure add up as it passes
// each threshold. This relies on the thresholds rising from the first to the last.
int HistoryController::CountPoints() const {
  if (!store) return 0;
  int points = 0;
  for (int k = 0; k < keys::kKinds; ++k) {
    const std::string K = keys::kKindWords[k];
    // A closed office scores nothing, whatever its other keys hold.
    if (store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) != 1) continue;
    const int64_t e = store->GetLong(keys::OfKind(K, "TotalEarned"), 0);
    // An open office gets at least 1 point here: earnings of 5 million give 1, 150 million give 2
    // + 1 = 3, and a billion gives 4.
    if (e < Level1Earnings) points += 1;
    else points += 2 + (e >= Level2Earnings) + (e >= Level3Earnings);
    points += store->GetInt(keys::OfKind(K, "AllTechnologiesResearched"), 0) == 1;
    points += store->GetInt(keys::OfKind(K, "TotalDevelopped"), 0) >= TotalDevelopped;
    points += store->GetInt(keys::OfKind(K, "OfficeLevel"), 1) >= 10;
    // k + 1 skips the company's slot in the multipliers. For k = 1 the factor is 12.5, so the
    // point needs 1,250,000 copies sold.
    points += OfficeMultipliers[k + 1] * static_cast<float>(CopiesSold) <= static_cast<float>(store->GetLong(keys::OfKind(K, "TotalCopiesSold"), 0));
  }
  const int64_t balance = store->Get(keys::Balance, 0);
  // A balance of 2 billion passes two thresholds and gives 1 + 2 = 3; the full mark is 5.
  points += (balance >= FinishBalance1) + 2 * (balance >= FinishBalance2) + 2 * (balance >= FinishBalance3);
  const int64_t earned = store->Get(keys::TotalEarned, 0);
  points += (earned >= Level1TotalEarnings) + 2 * (earned >= Level2TotalEarnings) + 2 * (earned >= Level3TotalEarnings);
  const int developed = store->Get(keys::TotalDevelopped, 0);
  points += (developed >= AllTotalDevelopped1) + (developed >= AllTotalDevelopped2);
  const int64_t copies = store->Get(keys::TotalCopiesSold, 0);
  points += (copies >= TotalCopiesSold1) + 2 * (copies >= TotalCopiesSold2);
  return points;
}

void HistoryController::Fade(const char* op, cw::GameObject* panel) {
  if (!panel) return;
  // The panel goes to the animation by name. In the fallback only "OpenBlack" shows the panel and
  // any other operation hides it, so renaming that operation means changing this comparison too.
  if (!cw::CallOnObject(gameObject(), "Animations", op, {panel->name})) panel->SetActive(std::string(op) == "OpenBlack");
}

int HistoryController::Saves() const {
  // Having no store counts as having no records, which lets OpenHistory leave before it reads
  // names from one.
  return store ? counts::Held("HistorySaves", store->GetInt("HistorySaves", 0)) : 0;
}

void HistoryController::OpenHistory() {
  const int saves = Saves();
  if (saves <= 0) {
    if (NoSavesPanel) NoSavesPanel->SetActive(true);
    return;
  }
  if (SavesDropdown) {
    // Rebuilt at each opening, so games recorded since then appear. Labels count from 1 but keys
    // from 0: "Save 1" is record 0.
    SavesDropdown->options.clear();
    for (int i = 0; i < saves; ++i)
      SavesDropdown->options.push_back({"Save " + std::to_string(i + 1) + ": " + store->GetString(keys::IndexedField("Save", i, "Name"), "No name"), ""});
    SavesDropdown->SetValue(0, false);
    SavesDropdown->RefreshShownValue();
  }
  Fade("OpenBlack", HistoryPanel.get());
  // Fills in the score and difficulty of the first record, just selected above.
  OnSaveValueChanged();
}

void HistoryController::OnSaveValueChanged() {
  if (!store) return;
  selSave = SavesDropdown ? SavesDropdown->value : 0;
  const int p = store->GetInt(keys::IndexedField("Save", selSave, "Points"), 0);
  if (PointsText) {
    PointsText->text = p <= 0 ? langStrings[0] : langStrings[1] + std::to_string(p) + "/100";
    PointsText->color = p <= 0 ? kLostColor : kPointsColor;
  }
  // A damaged or hand-edited record may hold any number here.
  const auto d = static_cast<size_t>(std::clamp(store->GetInt(keys::IndexedField("Save", selSave, "Difficulty"), 0), 0, 2));
  if (DifficultyText) {
    DifficultyText->text = langStrings[2] + ": " + DifficultyTitles[d];
    DifficultyText->color = DifficultyColors[d];
  }
}

void HistoryController::OpenSave() {
  selSave = SavesDropdown ? SavesDropdown->value : 0;
  // Reset first because SwitchCategory adds its argument: a step of 0 then shows the company page
  // of the chosen record.
  selCategoryId = 0;
  SwitchCategory(0);
  Fade("OpenBlack", SaveStatsPanel.get());
}

// Takes a step, not a page number. From page 8 a step of 1 goes to 0, and from 0 a step of -1 goes
// to 8. Larger steps stop at the far end's first page instead of carrying the rest: 7 + 3 also
// gives 0.
void HistoryController::SwitchCategory(int id) {
  selCategoryId += id;
  if (selCategoryId < 0) selCategoryId = 8;
  if (selCategoryId > 8) selCategoryId = 0;
  const auto c = static_cast<size_t>(selCategoryId);
  if (CategoryTitleText) CategoryTitleText->text = CategoryTitles[c];
  for (size_t f = 0; f < CharTexts.size(); ++f)
    if (CharTexts[f] && store)
      CharTexts[f]->text = Titles[f] + store->GetString(keys::HistoryFigure(selSave, figures::kOfficeKeys[c], figures::kCharKeys[f]), "None");
  // Replaces the play time the loop just wrote with one in the current language's units. It is the
  // same on every page, as minutes and days are stored once per record.
  if (CharTexts[0] && store)
    CharTexts[0]->text = Titles[0] + figures::PlayTime(store->GetInt(keys::IndexedField("Save", selSave, "Minutes"), 0), store->GetInt(keys::IndexedField("Save", selSave, "GameDays"), 0), hText, mText, gameDaysText);
  if (ClickSound) ClickSound->Play();
}
