// The game scene: the manager object with every controller, then the desktop and each
// component's panels. Objects carry the names of the fields that refer to them.
#include "shell/MainScene.h"

#include "design/Creation.h"
#include "market/News.h"
#include "menu/TrainingPanels.h"
#include "platform/ui/Kit.h"
#include "records/HistoryController.h"
#include "rewards/AdsPanels.h"
#include "rewards/DailyQuests.h"
#include "rewards/ShopController.h"
#include "shell/DesktopPanels.h"
#include "shell/ShellPanels.h"
#include "simulation/CameraMovement.h"
#include "simulation/Employees.h"
#include "simulation/FinancePanels.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"
#include "simulation/RandomEvents.h"
#include "simulation/YearEndPanels.h"
#include "store/FontUpdater.h"
#include "store/StateStore.h"

namespace cw {

namespace {

void BuildManager(Scene& s) {
  GameObject* m = s.CreateObject("Manager");
  // The store becomes StateStore::instance when it loads (Awake): while the scene is built step by
  // step, the scene still running keeps its own store there.
  auto* store = m->AddComponent<StateStore>();
  m->AddComponent<TimeController>()->store = store;
  m->AddComponent<FinanceControlller>()->store = store;
  m->AddComponent<Employees>()->store = store;
  m->AddComponent<OfficesController>()->store = store;
  m->AddComponent<RandomEvents>()->store = store;
  m->AddComponent<Creation>()->store = store;
  m->AddComponent<VirtualHelper>()->store = store;
  m->AddComponent<TrainingSceneController>()->store = store;
  m->AddComponent<DailyQuests>()->store = store;
  m->AddComponent<News>()->store = store;
  m->AddComponent<AppsController>()->store = store;
  m->AddComponent<CameraMovement>();
  m->AddComponent<HistoryController>()->store = store;
  m->AddComponent<ShopController>();
  m->AddComponent<AdsController>();
  m->AddComponent<FontUpdater>();
}

// The game's look: dialogs centred below the top bar, buttons with a bold label that may take two
// lines.
ui::Kit::Options GameLook() {
  ui::Kit::Options o;
  o.cardY = -kDesktopBarHeight / 2;
  o.button.labelName = "Label";
  o.button.label = ui::TextStyle{20, ui::palette::TextLight}.Bold().Shrink(13).Spacing(0.9f);
  o.button.inset = {10, 3};
  return o;
}

void BuildPanels(Scene& s) {
  GameObject* manager = s.Find("Manager", true);
  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::RectTransform>();
  ui::Kit k(s, canvas, GameLook());
  auto& clock = *manager->GetComponent<TimeController>();
  BuildDesktopBackground(k);
  BuildOfficeScreen(k, *manager->GetComponent<OfficesController>());
  BuildDesktopBar(k, clock, *manager->GetComponent<FinanceControlller>(), *manager->GetComponent<News>(),
                  *manager->GetComponent<OfficesController>());
  BuildFinancePanels(k, *manager->GetComponent<FinanceControlller>());
  BuildYearEndPanels(k, clock);
  BuildTrainingPanels(k, *manager->GetComponent<TrainingSceneController>());
  BuildAdsPanels(k, *manager->GetComponent<AdsController>());
  BuildAppsPanels(k, *manager->GetComponent<AppsController>());
  BuildHelperPanels(k, *manager->GetComponent<VirtualHelper>());
}

}  // namespace

void BuildMainScene(SceneBuilder& b) {
  b.Step([](Scene& s) { BuildManager(s); });
  b.Step([](Scene& s) { BuildOfficeRooms(s, s.Find("Manager", true)); });
  b.Step([](Scene& s) { BuildPanels(s); });
}

}  // namespace cw
