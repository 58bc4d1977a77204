/*
 * Steps a tutorial through numbered pages by one counter, `id`, and puts up two one-off hints in
 * the same scene. ClickTrainingButton moves the counter: it swaps the pages and arms a wait where
 * the new page needs one. Waits are polled: DailyUpdate counts days or looks for the copies panel,
 * FixedUpdate watches the employee count, and both then call ClickTrainingButton themselves. Each
 * hint holds the clock under its own name until its close method releases it.
 */
#include "menu/TrainingSceneController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/AppsController.h"
#include "shell/VirtualHelper.h"
#include "simulation/TimeController.h"

namespace {
// The pages with a wait of their own.
constexpr int kNamePage = 7, kAppsPage = 14, kEmployeesPage = 26, kCopiesPage = 30, kWeekPage = 34;
}  // namespace

void TrainingSceneController::RegisterFields(cw::FieldRegistrar<TrainingSceneController>& r) {
  r.Own("timeController", &TrainingSceneController::timeController);
  r.Find("appsController", &TrainingSceneController::appsController);
  r.Own("virtualHelper", &TrainingSceneController::virtualHelper);
  r.Add("TrainingCanvas", &TrainingSceneController::TrainingCanvas);
  // 37 entries cover pages 0 to kLastPage (36); the scene check names a list of another length.
  r.Add("TrainingObjects", &TrainingSceneController::TrainingObjects, 37);
  r.Add("CpunameInput", &TrainingSceneController::CpunameInput);
  r.Add("CopiesPanel", &TrainingSceneController::CopiesPanel);
  r.Add("AssistantPortrait", &TrainingSceneController::AssistantPortrait);
  r.Add("FactoriesTraining", &TrainingSceneController::FactoriesTraining);
  r.Add("SecondOfficeTrainingObject", &TrainingSceneController::SecondOfficeTrainingObject);
}

std::string TrainingSceneController::PreparedSave() {
  auto& services = cw::Runtime::Current()->services();
  if (services.prefs->GetInt("Training", 0) != 1) return "";
  if (auto text = services.resources ? services.resources->LoadText(kPreparedSave) : std::nullopt) return *text;
  cw::Log::Error(std::string("The tutorial's prepared save ") + kPreparedSave +
                 " is missing; the tutorial starts empty and still saves nothing");
  // Not an empty string, which would tell the caller that this is no tutorial load.
  return "{}";
}

void TrainingSceneController::Awake() {
  if (!store) store = StateStore::instance;
  if (timeController) timeController->OnDay(sim::DayPart::Tutorial, *this, [this] { DailyUpdate(); });
}

void TrainingSceneController::Start() {
  if (runtime().services().prefs->GetInt("Training", 0) == 1) {
    if (TrainingCanvas) TrainingCanvas->SetActive(true);
    ShowPage(id, true);
  }
  runtime().services().analytics->Event("tutorial_begin");
  factories = store && store->GetInt("FactoriesInfoShown", 0) == 0;
}

// Numbers outside the list and empty slots are passed over, so with 37 entries a step to page 37
// hides page 36 and shows nothing.
void TrainingSceneController::ShowPage(int page, bool on) {
  if (page >= 0 && page < static_cast<int>(TrainingObjects.size()) && TrainingObjects[page])
    TrainingObjects[page]->SetActive(on);
}

void TrainingSceneController::AgreeTraining(bool b) {
  // Set for either answer; DailyUpdate wants this key at 0 for the factories hint, so neither path
  // gets it.
  store->Set(keys::Training, 1);
  if (b) {
    ClickTrainingButton();
    store->Set(keys::AnimSpeed, 0);
    return;
  }
  ShowPage(0, false);
  ShowPage(id, false);
  if (TrainingCanvas) TrainingCanvas->SetActive(false);
}

bool TrainingSceneController::CpuNameTyped() {
  // The scene wires the studio's field; without it the studio's own name for it finds it.
  if (!CpunameInput)
    if (auto* o = runtime().Find("processorNameInput", true)) CpunameInput = o->GetComponent<cw::ui::InputField>();
  return CpunameInput && !CpunameInput->text.empty();
}

bool TrainingSceneController::CopiesPanelOpen() {
  if (!CopiesPanel) CopiesPanel = runtime().Find("CopiesProducingPanel", true);
  return CopiesPanel && CopiesPanel->activeInHierarchy();
}

void TrainingSceneController::ClickTrainingButton() {
  // While the name is empty the click changes nothing and sends no event.
  if (id == kNamePage && !CpuNameTyped()) return;
  const int left = id;
  ShowPage(id, false);
  ++id;
  ShowPage(id, true);
  if (id == kWeekPage) {
    if (timeController) timeController->TimeScaleButton(1);
    wait = true;
    waitInterval = 7;
  } else if (id == kCopiesPage) {
    // No day count here: the wait ends at a daily update that finds the copies panel open.
    wait = true;
  } else if (id == kAppsPage) {
    wait = true;
    waitInterval = 5;
    if (appsController) {
      appsController->Download(6);
      appsController->Download(5);
    }
  }
  runtime().services().analytics->Event("tutorial_next_page", "tutorial_page_id", std::to_string(left));
}

void TrainingSceneController::FixedUpdate() {
  // A player who already has more processor employees than the page asks for goes on as well.
  if (id == kEmployeesPage && store && store->GetInt("CpuEmployeesAmount", 1) >= 4) {
    // The click raises `id` to 27, so this runs once and not at each fixed step.
    ClickTrainingButton();
    if (AssistantPortrait) AssistantPortrait->SetActive(true);
  }
}

void TrainingSceneController::DailyUpdate() {
  if (!store) return;
  if (wait) {
    if (id == kAppsPage || id == kWeekPage) {
      // Lowered before the test, so 7 means the seventh daily update turns the page, and 5 the
      // fifth.
      if (--waitInterval <= 0) {
        // Cleared before the click, so a wait armed by the next page would not be wiped.
        wait = false;
        if (timeController) timeController->TimeScaleButton(0);
        ClickTrainingButton();
        if (AssistantPortrait) AssistantPortrait->SetActive(true);
      }
    } else if (id == kCopiesPage && CopiesPanelOpen()) {
      wait = false;
      ClickTrainingButton();
      if (AssistantPortrait) AssistantPortrait->SetActive(false);
    }
  }
  // Once in a save's life: a hint marked shown since this scene started stays away too.
  if (factories && store->GetInt("FactoriesInfoShown", 0) == 0) {
    const double multiplier = store->Get(keys::SalaryMultiplier, 0);
    // A multiplier of 1 gives 0.5 * 10000000 * 2.5 = 12500000, and 1.5 gives 25000000.
    const auto threshold = static_cast<int64_t>((multiplier - 0.5) * 10000000.0 * 2.5);
    // Some spending is required too, so a high starting balance alone does not bring up the hint.
    if (store->Get(keys::Balance, 0) >= threshold && store->Get(keys::Training, 0) == 0 &&
        store->Get(keys::TotalSpent, 0) > 0) {
      if (FactoriesTraining) FactoriesTraining->SetActive(true);
      if (timeController) timeController->HoldPause("FactoriesTraining");
      store->SetInt("FactoriesInfoShown", 1);
      factories = false;
    }
  }
}

void TrainingSceneController::FinishTraining() {
  runtime().services().analytics->Event("tutorial_complete");
  // Straight to the start scene: a tutorial game is never saved.
  if (virtualHelper) virtualHelper->LeaveUnsaved();
  else runtime().LoadSceneAsync(0);
}

void TrainingSceneController::SecondOfficeTraining() {
  if (timeController) timeController->HoldPause("SecondOfficeTraining");
  // Start turns the canvas on only for a tutorial, so the hint does it for itself.
  if (TrainingCanvas) TrainingCanvas->SetActive(true);
  if (SecondOfficeTrainingObject) SecondOfficeTrainingObject->SetActive(true);
}

void TrainingSceneController::CloseFactoriesTraining() {
  if (FactoriesTraining) FactoriesTraining->SetActive(false);
  // Must be the name DailyUpdate held the pause under, or that hold would stay.
  if (timeController) timeController->ReleasePause("FactoriesTraining");
}

void TrainingSceneController::CloseSecondOfficeTraining() {
  if (SecondOfficeTrainingObject) SecondOfficeTrainingObject->SetActive(false);
  if (timeController) timeController->ReleasePause("SecondOfficeTraining");
}
