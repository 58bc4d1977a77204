#pragma once
// The game scene's clock and main loop: the calendar, the three speeds, the day routine that drives
// the simulation one step per frame, the pause that panels hold, the year end and the 2035 finale.
// Only what drives the clock includes this: the panels pause it through simulation/Pause.h, and the
// subsystems register their parts of the day through simulation/DayRoutine.h.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "market/Headlines.h"
#include "simulation/ClockLinks.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class TimeController : public cw::Component, public sim::DayRoutine {
  CW_COMPONENT(TimeController)
 public:
  TimeController() { startOrder = -10; }  // the clock is paused before any panel records its speed

  // --- clock --------------------------------------------------------------------------------------
  float TactSpeed = 3;  // seconds per game day: 0 paused, 2 normal, 1 fast
  float LastTactSpeed = 1;
  float NextDay = 1;
  bool InPause = false;
  static constexpr std::array<int, 12> monthDaysArray{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int monthDays = 31;
  int day = 1, month = 1, year = 2012;
  int totalDays = 0;
  // The last day whose routine has run all six steps (routines end in the order they began).
  int fullDays = 0;
  int newId = 0;
  int nextNewDate = 999999;
  int autosaveInterval = 0;
  int timer = 0;

  std::vector<cw::Handle<cw::ui::Image>> TactSpeedButtons;  // pause, normal, fast
  cw::Handle<cw::ui::Text> DateText;
  cw::Handle<cw::ui::Text> CopiesDateText;

  cw::Handle<StateStore> store;
  sim::Link<sim::StaffLink> EmployeesController;
  sim::Link<sim::HelperLink> helper;
  sim::Link<sim::TrainingLink> training;
  sim::Link<HeadlineLink> newsController;
  sim::Link<sim::TransitionLink> appsController;
  sim::Link<sim::CameraLink> cameraMovement;
  sim::Link<sim::ScoreLink> historyController;

  // Raised after each step (1 to 6) of the day routine.
  cw::Event<int> DayStepDone;

  void TimeScaleButton(int i);

  // --- the pause panels hold ----------------------------------------------------------------------
  // A panel that stops the game while it is open holds the pause under its own name and releases it
  // when it closes. The first hold records the speed and stops the clock; releasing the last one
  // goes on at the recorded speed, unless auto-resume is off or a tutorial game runs. A name holds
  // once: holding it again, or releasing a name that holds nothing, changes nothing, so one panel's
  // close never starts the clock while another panel still holds it.
  void HoldPause(const std::string& who) override;
  void ReleasePause(const std::string& who) override;
  // Stops the clock for a notice that leaves starting it again to the player (nothing to release;
  // a pause held meanwhile no longer resumes when released).
  void StopForNotice() override;
  bool PauseHeld(const std::string& who) const;
  const std::vector<std::string>& PauseHolders() const { return pauseHolders_; }
  float GetTactSpeed() const override { return TactSpeed; }
  void SetTactSpeed(float f) { TactSpeed = InPause ? 0 : f; }
  // The day routine: step 1 at once, each further step after an end-of-frame wait.
  cw::Routine Tick();
  // One step of the day routine, 1 to 6 (Tick runs them in order; benchmarks call them directly).
  void DayStep(int step);
  void OnDay(sim::DayPart part, cw::Component& owner, std::function<void()> step) override;
  void UpdateCompanyBudjets();
  void AddNew();
  void RunAutoSave();

  // --- year end and finale ------------------------------------------------------------------------
  cw::Handle<cw::GameObject> EndYearPanel;
  cw::Handle<cw::ui::Text> EndYearText;
  std::array<std::string, 3> EndYearStrings{
      "{0} год подошёл к концу. За этот год вы заработали {1}$, потратили {2}$ и продали {3} товаров! {4}В новом "
      "году ожидается увеличение продаж на {5}%. {6}Удачи в новом году!",
      " сотрудников вышло на пенсию, вам следует найти им замену. ",
      "Также теперь вы можете открыть ещё один офис. "};
  cw::Handle<cw::GameObject> WinGamePanel;
  cw::Handle<cw::ui::Text> FinalTitleTexts;
  cw::Handle<cw::GameObject> PointsPanel;
  cw::Handle<cw::ui::Text> PointsText;
  cw::Handle<cw::ui::Text> PointsTitlesText;
  cw::Handle<cw::ui::RectTransform> ButtonsTransform;
  std::array<std::string, 3> WinGameStrings{
      "Наступил 2035 год. На этом история вашей компании заканчивается. Вы прошли долгий и тернистый путь, пытаясь "
      "создать величайшую компьютерную компанию в истории. Так насколько вам это удалось? Давайте перейдем к "
      "подсчёту очков!",
      "Поздравляю, подсчёт очков завершён, игра сохранена в разделе \"история\" главного меню! Вы все ещё можете "
      "продолжить игру, но с этого момента больше не будут появляться новости, вы не сможете получить новые "
      "достижения, а также игра не обновится в разделе \"история\"",
      "Очков набрано: "};
  int maxPoints = 100;

  void EndYear();
  void AddYearStats();
  void CloseEndYear();
  void WinGame();
  void OnPointsClick();
  cw::Routine PointsAnim();
  cw::Routine TextAnim(cw::Handle<cw::ui::Text> text, std::string s);
  void LoadMainMenu();
  // The finale's play-on button: closes the finale and releases the pause.
  void ContinuePlaying();
  // Ages every employee by a year and retires those past the pension age; returns how many retired.
  int EmployeesAgeUpdate();
  // The summary text of the year that has just ended (`newYear` is the year that begins).
  std::string EndYearSummary(int newYear, int retired, int growth) const;
  // "Очков набрано: i/max (pct%)".
  std::string PointsLine(int i) const;

  static void RegisterOps(cw::OpRegistrar<TimeController>& r);
  static void RegisterFields(cw::FieldRegistrar<TimeController>& r);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowDate();
  void Localise();
  void StopClock();
  // Runs the registered parts of day routine step `step` that are due today, in their order.
  void RunParts(int step);
  bool PartDue(sim::DayPart part) const;
  struct Part {
    cw::Handle<cw::Component> owner;
    std::function<void()> step;
  };
  std::array<Part, sim::kDayParts> parts_;
  bool online_ = false;  // today's day was played online
  std::vector<std::string> pauseHolders_;
  cw::RoutineHandle finaleText_;
  cw::RoutineHandle pointsAnim_;
};
