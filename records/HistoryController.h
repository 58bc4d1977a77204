#pragma once
// The history of finished games: one record per game, kept across new games, and its viewer in the
// start menu (a drop-down of the records, the score and difficulty of the chosen one, and its
// figures page by page).
#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "records/CompanyFigures.h"
#include "simulation/ClockLinks.h"
#include "store/StateStore.h"

class HistoryController : public cw::Component, public sim::ScoreLink {
  CW_COMPONENT(HistoryController)
 public:
  cw::Handle<StateStore> store;

  // Score thresholds. At most 8 points per opened office and 15 for the company (79 in all); the
  // top marks need every office open and a company that earned a trillion.
  int64_t Level1Earnings = 10'000'000, Level2Earnings = 100'000'000, Level3Earnings = 1'000'000'000;
  int TotalDevelopped = 20;
  int64_t CopiesSold = 100'000;
  int64_t FinishBalance1 = 10'000'000, FinishBalance2 = 1'000'000'000, FinishBalance3 = 100'000'000'000;
  int64_t Level1TotalEarnings = 100'000'000, Level2TotalEarnings = 10'000'000'000, Level3TotalEarnings = 1'000'000'000'000;
  int AllTotalDevelopped1 = 50, AllTotalDevelopped2 = 150;
  int64_t TotalCopiesSold1 = 1'000'000, TotalCopiesSold2 = 100'000'000;
  // Per category: the company, then the eight kinds.
  static constexpr float OfficeMultipliers[9] = {1, 6, 12.5f, 30, 50, 62.5f, 50, 20, 3.5f};

  // The viewer (start scene).
  cw::Handle<cw::ui::Text> PointsText, DifficultyText, CategoryTitleText;
  std::array<cw::ui::Color, 3> DifficultyColors{cw::ui::Color{0.2f, 0.65f, 0.3f, 1}, cw::ui::Color{0.9f, 0.55f, 0.1f, 1},
                                                cw::ui::Color{0.85f, 0.15f, 0.2f, 1}};
  cw::Handle<cw::GameObject> NoSavesPanel, HistoryPanel, SaveStatsPanel;
  cw::Handle<cw::ui::Dropdown> SavesDropdown;
  std::array<cw::Handle<cw::ui::Text>, 10> CharTexts{};
  cw::Handle<cw::AudioSource> ClickSound;
  int selSave = 0, selCategoryId = 0;

  // Viewer texts, rebuilt by UpdateLanguage (Russian until the first one).
  std::array<std::string, 3> langStrings{"Вы проиграли", "Очков набрано: ", "Сложность"};
  std::array<std::string, 3> DifficultyTitles{"нормальная", "сложная", "экстремальная"};
  std::array<std::string, 9> CategoryTitles = figures::kDefaultCategoryTitles;
  std::array<std::string, 10> Titles{};
  std::string hText = "ч", mText = "м", gameDaysText = "игровых дней";

  // Appends the running game as record `HistorySaves` and raises the count. A game lost before the
  // story's end is recorded with 0 points, which the viewer shows as lost.
  void SaveToHistory() override { Record(false); }
  void SaveLostGame() { Record(true); }
  // The running game's score; changes nothing.
  int CountPoints() const override;

  void UpdateLanguage();
  void OpenHistory();
  void OnSaveValueChanged();
  void OpenSave();
  void SwitchCategory(int id);
  void CloseHistory() { Fade("CloseBlack", HistoryPanel.get()); }
  void CloseSaveStats() { Fade("CloseBlack", SaveStatsPanel.get()); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterOps(cw::OpRegistrar<HistoryController>& r) {
    r.Add("SaveToHistory", &HistoryController::SaveToHistory);
    r.Add("UpdateLanguage", &HistoryController::UpdateLanguage);
    r.Add("OpenHistory", &HistoryController::OpenHistory);
    r.Add("OnSaveValueChanged", &HistoryController::OnSaveValueChanged);
    r.Add("OpenSave", &HistoryController::OpenSave);
    r.Add("SwitchCategory", &HistoryController::SwitchCategory);
    r.Add("CloseHistory", &HistoryController::CloseHistory);
    r.Add("CloseSaveStats", &HistoryController::CloseSaveStats);
  }
  static void RegisterFields(cw::FieldRegistrar<HistoryController>& r);

 private:
  void Record(bool lost);
  int Saves() const;
  // The start scene's black fade onto or off a panel (its Animations beside this component); the
  // panel is switched at once where there is none.
  void Fade(const char* op, cw::GameObject* panel);
  uint64_t languageListener_ = 0;
};
