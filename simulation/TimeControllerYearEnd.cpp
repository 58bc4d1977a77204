// The clock's year end and the 2035 finale.
#include "platform/core/Runtime.h"
#include "simulation/Siblings.h"
#include "simulation/TextFormat.h"
#include "simulation/TimeController.h"
#include "store/CustomMath.h"
#include "store/Counts.h"
#include "store/LanguageController.h"
#include "store/Utf8.h"

void TimeController::Localise() {
  // Before any language is loaded the built-in texts stay; afterwards a missing key shows itself.
  if (!LanguageController::inited) return;
  // The index ties each text to its key, so EndYearStrings[2] is read from end_year_2. The code
  // below picks texts by the same fixed positions, so renumbering the keys would put a clause in
  // the wrong place.
  for (size_t i = 0; i < EndYearStrings.size(); ++i)
    EndYearStrings[i] = LanguageController::GetString("end_year_" + std::to_string(i));
  for (size_t i = 0; i < WinGameStrings.size(); ++i)
    WinGameStrings[i] = LanguageController::GetString("win_game_" + std::to_string(i));
}

int TimeController::EmployeesAgeUpdate() { return EmployeesController ? EmployeesController->EmployeesAgeUpdate() : 0; }

// Reads the year's totals from the store, so it must run before EndYear deletes them. newYear is
// the year just begun, while the text names the one that closed: 2016 gives 2015.
std::string TimeController::EndYearSummary(int newYear, int retired, int growth) const {
  // With nobody retired the clause is an empty string rather than a dropped argument, so the later
  // arguments keep their positions in the template.
  const std::string retiredClause = retired > 0 ? std::to_string(retired) + EndYearStrings[1] : "";
  const std::string officeClause = newYear <= 2019 ? EndYearStrings[2] : "";
  return textfmt::Composite(EndYearStrings[0], {std::to_string(newYear - 1), CustomMath::FormatInt(store->Get(keys::YearEarned, 0)),
                                                CustomMath::FormatInt(store->Get(keys::YearSpent, 0)),
                                                CustomMath::FormatInt(store->Get(keys::YearCopiesSold, 0)), retiredClause,
                                                std::to_string(growth), officeClause});
}

void TimeController::EndYear() {
  HoldPause("EndYear");
  if (appsController && EndYearPanel) appsController->StartBlackTransition(EndYearPanel.get());
  else if (EndYearPanel) EndYearPanel->SetActive(true);
  // The age update has side effects and also gives the count the summary needs, so it runs once
  // and its result is kept.
  const int retired = EmployeesAgeUpdate();
  // The integer Range leaves out its upper bound, so the draw is 1 to 4 and growth is 5, 10, 15 or
  // 20 percent.
  const int growth = 5 * runtime().random().Range(1, 5);
  const std::string summary = EndYearSummary(year, retired, growth);
  // The summary string already holds these totals, so they can go now, and the new year starts
  // counting from nothing.
  store->DeleteKey(keys::YearEarned);
  store->DeleteKey(keys::YearSpent);
  store->DeleteKey(keys::YearCopiesSold);
  const float factor = 1.0f + static_cast<float>(growth) / 100.0f;
  // Growth compounds from year to year: a multiplier of 1.2 with growth 15 becomes 1.2 * 1.15 =
  // 1.38. Rounding to three decimals keeps long fractions from building up in the store.
  store->Set(keys::MarketMultiplier, CustomMath::Round(factor * store->Get(keys::MarketMultiplier, 1.0f), 3));
  StartCoroutine(TextAnim(EndYearText, summary));
  auto& analytics = runtime().services().analytics;
  if (analytics) {
    analytics->Event("new_year", "year", std::to_string(year));
    analytics->SetUserProperty("playing_year", std::to_string(year));
  }
  AddYearStats();
}

void TimeController::AddYearStats() { sim::PushSnapshot(*store, "Year", "YearsStats", counts::kYearRing); }

void TimeController::CloseEndYear() {
  // A non-zero flag means the second-office tutorial has already been started, so the panel just
  // fades out and the clock resumes.
  if (store->GetInt("SecondOfficeTrainingPassed", 0) != 0) {
    if (appsController && EndYearPanel) appsController->OutBlackTransition(EndYearPanel.get());
    else if (EndYearPanel) EndYearPanel->SetActive(false);
    ReleasePause("EndYear");
    return;
  }
  // The tutorial's second-office page takes over the pause before the summary lets it go.
  store->SetInt("SecondOfficeTrainingPassed", 1);
  if (training) training->SecondOfficeTraining();
  if (EndYearPanel) EndYearPanel->SetActive(false);
  // The name must match the one EndYear held the pause under, on this path as on the early return.
  ReleasePause("EndYear");
}

// Types s into the text, two fixed steps per character. The string is taken by value because the
// coroutine outlives the caller's local one.
cw::Routine TimeController::TextAnim(cw::Handle<cw::ui::Text> text, std::string s) {
  // Counted in characters: a cut inside a multi-byte letter would show broken text.
  const std::vector<size_t> starts = utf8::CharacterStarts(s);
  // Comparing k + 1 avoids subtracting from an unsigned size, which would wrap for an empty list.
  // The first pass shows an empty text, and the line after the loop shows the full one.
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    // The text may be destroyed while the routine waits, so the handle is tested again on each
    // pass.
    if (!text) co_return;
    text->text = s.substr(0, starts[k]);
    co_await cw::FixedStep;
    co_await cw::FixedStep;
  }
  if (text) text->text = s;
}

void TimeController::WinGame() {
  HoldPause("Finale");
  if (WinGamePanel) WinGamePanel->SetActive(true);
  finaleText_.Stop();  // a finale shown again restarts its text rather than typing it twice
  finaleText_ = StartCoroutine(TextAnim(FinalTitleTexts, WinGameStrings[0]));
}

void TimeController::OnPointsClick() {
  // One count per game: a second tap while counting, or after the score was counted, would record
  // the game in the history twice.
  if (pointsAnim_.IsRunning() || store->Get(keys::EndGameAnimated, 0) != 0) return;
  if (PointsPanel) PointsPanel->SetActive(true);
  pointsAnim_ = StartCoroutine(PointsAnim());
}

std::string TimeController::PointsLine(int i) const {
  // Widened to 64 bits before multiplying, then cut to a whole percent: 7 of 30 gives 700 / 30 =
  // 23. A maximum of zero shows 0% instead of dividing by it.
  const int64_t percent = maxPoints > 0 ? static_cast<int64_t>(i) * 100 / maxPoints : 0;
  return WinGameStrings[2] + std::to_string(i) + "/" + std::to_string(maxPoints) + " (" + std::to_string(percent) + "%)";
}

cw::Routine TimeController::PointsAnim() {
  int points = 0;
  if (historyController) historyController->SaveToHistory();
  // Set before the first wait, so OnPointsClick already refuses another count even if this routine
  // never reaches its end.
  store->Set(keys::EndGameAnimated, 1);
  if (historyController) points = historyController->CountPoints();
  if (auto& analytics = runtime().services().analytics) analytics->Event("game_won", "win_points", std::to_string(points));
  if (PointsTitlesText) PointsTitlesText->text = "";
  // Zero is shown too, and each value stays for ten fixed steps: 30 points take 31 values, or 310
  // steps.
  for (int i = 0; i <= points; ++i) {
    if (PointsText) PointsText->text = PointsLine(i);
    for (int w = 0; w < 10; ++w) co_await cw::FixedStep;
  }
  StartCoroutine(TextAnim(PointsTitlesText, WinGameStrings[1]));
  // TextAnim spends two steps on a character, so this wait outlasts the typing, and the buttons
  // appear after the text is complete. A text of 40 characters waits 81 steps.
  const size_t wait = 2 * utf8::Length(WinGameStrings[1]) + 1;
  for (size_t w = 0; w < wait; ++w) co_await cw::FixedStep;
  if (!ButtonsTransform) co_return;
  ButtonsTransform->gameObject()->SetActive(true);
  // Starts at the offset the panel builder gave the row and rises one unit per step. The last
  // position, 0, needs no wait after it.
  for (int y = -150; y <= 0; ++y) {
    if (!ButtonsTransform) co_return;
    ButtonsTransform->anchoredPosition = {0, static_cast<float>(y)};
    if (y < 0) co_await cw::FixedStep;
  }
}

void TimeController::LoadMainMenu() {
  if (helper) helper->MainMenu();
}

// Gives back the pause WinGame took. EndGameAnimated stays set, so the same game cannot be counted
// again.
void TimeController::ContinuePlaying() {
  if (PointsPanel) PointsPanel->SetActive(false);
  if (WinGamePanel) WinGamePanel->SetActive(false);
  ReleasePause("Finale");
}
