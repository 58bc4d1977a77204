// The game scene: the manager object with every controller, then the desktop and each
// component's panels. Objects carry the names of the fields that refer to them.
#include "shell/MainScene.h"

#include "design/Creation.h"
#include "design/CreationPanels.h"
#include "design/MainSceneUIAnimations.h"
#include "design/OS.h"
#include "design/OSPanels.h"
#include "design/release/ReleasePanels.h"
#include "market/CompaniesRatingPanel.h"
#include "market/News.h"
#include "design/NewsLaptopPanel.h"
#include "market/NewsPanel.h"
#include "menu/TrainingPanels.h"
#include "platform/ui/Kit.h"
#include "records/HistoryController.h"
#include "records/RecordsPanels.h"
#include "rewards/Achievements.h"
#include "rewards/AchievementsPanels.h"
#include "rewards/AdsPanels.h"
#include "rewards/DailyQuests.h"
#include "rewards/LocalAdNetwork.h"
#include "rewards/QuestsPanels.h"
#include "rewards/ShopController.h"
#include "rewards/ShopPanels.h"
#include "shell/AppStorePanel.h"
#include "shell/AppWindow.h"
#include "shell/AppsDesktop.h"
#include "shell/AssistantPanel.h"
#include "shell/AudioController.h"
#include "shell/CustomizationApp.h"
#include "shell/MusicApp.h"
#include "shell/Themes.h"
#include "shell/DesktopPanels.h"
#include "shell/InfoAppPanel.h"
#include "shell/ScreenScalers.h"
#include "shell/ShellPanels.h"
#include "shell/UtilityPanels.h"
#include "simulation/CameraMovement.h"
#include "simulation/Employees.h"
#include "simulation/EmployeesApp.h"
#include "simulation/FacilityApps.h"
#include "simulation/Factories.h"
#include "simulation/FinancePanels.h"
#include "simulation/Marketing.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"
#include "simulation/RandomEvents.h"
#include "simulation/RandomEventsPanels.h"
#include "simulation/YearEndPanels.h"
#include "store/FontUpdater.h"
#include "store/SaveSlotsPanels.h"
#include "store/StateStore.h"
#include "technology/Learning.h"
#include "technology/LearningPanels.h"

namespace cw {

namespace {

void BuildManager(Scene& s) {
  GameObject* m = s.CreateObject("Manager", nullptr, false);
  // The store becomes StateStore::instance when it loads (Awake): while the scene is built step by
  // step, the scene still running keeps its own store there. A tutorial load plays the prepared save.
  auto* store = m->AddComponent<StateStore>();
  store->TrainingSaveFile = TrainingSceneController::PreparedSave();
  m->SetActive(true);
  m->AddComponent<TimeController>()->store = store;
  m->AddComponent<FinanceControlller>()->store = store;
  m->AddComponent<Employees>()->store = store;
  m->AddComponent<OfficesController>()->store = store;
  m->AddComponent<Factories>()->store = store;
  m->AddComponent<Marketing>()->store = store;
  m->AddComponent<RandomEvents>()->store = store;
  m->AddComponent<Creation>()->store = store;
  m->AddComponent<MainSceneUIAnimations>()->store = store;
  m->AddComponent<OS>()->store = store;
  m->AddComponent<Learning>();
  m->AddComponent<VirtualHelper>()->store = store;
  m->AddComponent<TrainingSceneController>()->store = store;
  m->AddComponent<DailyQuests>()->store = store;
  m->AddComponent<News>()->store = store;
  m->AddComponent<InfoApp>()->store = store;
  m->AddComponent<AppsController>()->store = store;
  m->AddComponent<CameraMovement>();
  m->AddComponent<HistoryController>()->store = store;
  m->AddComponent<Statistic>()->store = store;
  auto* catalogue = m->AddComponent<ItemsList>();
  catalogue->store = store;
  catalogue->mainSceneUIAnimations = m->GetComponent<MainSceneUIAnimations>();
  auto* rating = m->AddComponent<CompaniesRating>();
  rating->store = store;
  rating->companyName = [creation = Handle<Creation>(m->GetComponent<Creation>())](int c) {
    return creation && c >= 0 && c < static_cast<int>(creation->CompanyNames.size()) ? creation->CompanyNames[static_cast<size_t>(c)] : std::string();
  };
  m->AddComponent<ShopController>()->store = store;
  m->AddComponent<Achievements>()->store = store;
  m->AddComponent<LocalAdNetwork>();
  m->AddComponent<AdsController>();
  m->AddComponent<FontUpdater>();
  m->AddComponent<CustomizationScript>()->store = store;
  m->AddComponent<Themes>()->store = store;
  m->AddComponent<AudioController>()->store = store;
  // The music's own source carries the name the advertising controller looks for.
  auto* source = s.CreateObject("MusicAudioSource", m)->AddComponent<AudioSource>();
  auto* music = m->AddComponent<MusicController>();
  music->store = store;
  music->audioSource = source;
}

// The theme's office previews and camera colours; the sound switches over every source of the
// scene, the music's apart.
void WireLooksAndSound(GameObject& manager) {
  auto* themes = manager.GetComponent<Themes>();
  auto* design = manager.GetComponent<CustomizationScript>();
  shell::WireDesktopDesign(manager.GetComponent<AppsController>()->pcMenuPanel.get(), *design);
  themes->LightObjects.push_back(design->LightOfficePreview);
  themes->DarkObjects.push_back(design->DarkOfficePreview);
  if (auto* camera = manager.scene()->FindObjectOfType<s3d::Camera3D>(true)) {
    themes->camera = camera;
    themes->CameraBackgroundColors = {camera->backgroundColor, ui::Rgb(0x10151F)};
  }
  auto* audio = manager.GetComponent<AudioController>();
  audio->Music = {manager.GetComponent<MusicController>()->audioSource};
  audio->CollectSceneSounds();
}

// What the shell's parts tell each other: the assistant shows the news ping, and the news app
// tells the scene's swipe to page it while it is open.
// The desktop with its background covers the 3D office; the rooms show while it is away.
void WireShell(GameObject& manager) {
  auto* apps = manager.GetComponent<AppsController>();
  if (GameObject* background = apps->pcMenuPanel->parent()->FindChild("DesktopBackground")) {
    background->SetParent(apps->pcMenuPanel.get());
    background->SetSiblingIndex(0);
    background->SetActive(true);
  }
  manager.GetComponent<OfficesController>()->pcMenu = apps->pcMenuPanel;
  if (GameObject* rooms = manager.scene()->Find("OfficeView", true)) {
    apps->Object3D->AddComponent<OfficeViewLink>()->view = rooms;
    rooms->SetActive(apps->Object3D->activeSelf());
  }
  WireLooksAndSound(manager);
  auto* news = manager.GetComponent<News>();
  manager.GetComponent<VirtualHelper>()->NewsPing = news->NewsPing;
  auto* anim = manager.GetComponent<MainSceneUIAnimations>();
  news->onOpen = [anim = Handle<MainSceneUIAnimations>(anim)] {
    if (anim) anim->inNews = true;
  };
  // Its close control ends the paging: a later swipe elsewhere leaves the closed news alone.
  if (GameObject* panel = apps->AppPanels[4].get())
    if (GameObject* close = panel->FindChild("TitleBar/CloseButton")) ui::Node(close).Calls(anim, "CloseNews");
}

// The game's look: dialogs centred below the top bar, buttons with a bold label that may take two
// lines.
ui::Kit::Options GameLook() {
  ui::Kit::Options o;
  o.topBar = kDesktopBarHeight;
  o.cardY = -o.topBar / 2;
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
  canvas->AddComponent<CanvasScale>();
  ui::Kit k(s, canvas, GameLook());
  auto& clock = *manager->GetComponent<TimeController>();
  auto* apps = manager->GetComponent<AppsController>();
  auto* news = manager->GetComponent<News>();
  BuildDesktopBackground(k);
  GameObject* desktop = shell::BuildAppsDesktop(k, *apps);
  BuildOfficeScreen(k, *manager->GetComponent<OfficesController>(), apps->Object3D.get());
  // The office bar over the office screen's panels: its edit mode's drop-downs rise above it.
  if (GameObject* bar = apps->Object3D->FindChild("OfficeBar")) bar->SetSiblingIndex(static_cast<int>(apps->Object3D->ChildCount()) - 1);
  market::BuildNewsWidget(k, desktop, *news);
  shell::BuildAssistant(k, desktop, *manager->GetComponent<VirtualHelper>());
  // The apps' windows: each app with a builder of its own, then a frame for every other one.
  shell::BuildAppStore(k, shell::AppWindow(k, *apps, 0), *apps);
  design::BuildDesignStudio(k, shell::AppWindow(k, *apps, 1), *manager->GetComponent<Creation>(), *manager->GetComponent<MainSceneUIAnimations>());
  market::BuildNewsApp(k, shell::AppWindow(k, *apps, 4, [news = Handle<News>(news)] {
    if (news) news->OpenNews();
  }), *news);
  // A rival laptop's card draws the laptop with the studio's routine.
  if (news && news->Characteristics[7])
    if (GameObject* area = news->Characteristics[7]->FindChild("Card/LaptopPreviewArea")) design::BuildNewsLaptopPreview(k, ui::Node(area), *news);
  technology::BuildResearchApp(k, shell::AppWindow(k, *apps, 2, [l = Handle<Learning>(manager->GetComponent<Learning>())] {
    if (l) l->OpenApp();
  }), *manager->GetComponent<Learning>());
  BuildEmployeesApp(k, *manager->GetComponent<Employees>(),
                    shell::AppWindow(k, *apps, 5, [e = Handle<Employees>(manager->GetComponent<Employees>())] {
                      if (e) e->OpenEmployeeList(1);
                    }));
  // The app's balance follows every payment while it is open, as the top bar's does.
  manager->GetComponent<FinanceControlller>()->BalanceTexts.push_back(manager->GetComponent<Employees>()->BalanceText);
  BuildOfficeUpgradeApp(k, *manager->GetComponent<OfficesController>(),
                        shell::AppWindow(k, *apps, 6, [o = Handle<OfficesController>(manager->GetComponent<OfficesController>())] {
                          if (o) o->OpenUpgradeApp();
                        }));
  BuildFactoriesApp(k, *manager->GetComponent<Factories>(), shell::AppWindow(k, *apps, 8, [f = Handle<Factories>(manager->GetComponent<Factories>())] {
    if (f) f->SelectFactoryLevel(0);
  }));
  BuildMarketingApp(k, *manager->GetComponent<Marketing>(), shell::AppWindow(k, *apps, 9, [m = Handle<Marketing>(manager->GetComponent<Marketing>())] {
    if (m) m->UpdateMarketing();
  }));
  auto& quests = *manager->GetComponent<DailyQuests>();
  GameObject* questGames = BuildQuestsApp(shell::AppWindow(k, *apps, 12, [q = Handle<DailyQuests>(&quests)] {
    if (q) q->OpenApp();
  }), quests);
  shell::BuildCustomizationApp(k, shell::AppWindow(k, *apps, 10), *manager->GetComponent<CustomizationScript>(), *apps);
  shell::BuildMusicApp(k, shell::AppWindow(k, *apps, 18), *manager->GetComponent<MusicController>());
  shell::BuildMusicBanner(desktop, *manager->GetComponent<MusicController>());
  shell::BuildConsoleApp(k, shell::AppWindow(k, *apps, 3), *apps);
  market::BuildRatingApp(k, shell::AppWindow(k, *apps, 13, [r = Handle<CompaniesRating>(manager->GetComponent<CompaniesRating>())] {
    if (r) r->OpenRating();
  }), *manager->GetComponent<CompaniesRating>());
  BuildStatisticApp(k, shell::AppWindow(k, *apps, 15, [st = Handle<Statistic>(manager->GetComponent<Statistic>())] {
    if (st) st->OpenStatistic();
  }), *manager->GetComponent<Statistic>());
  BuildCatalogueApp(k, shell::AppWindow(k, *apps, 7, [c = Handle<ItemsList>(manager->GetComponent<ItemsList>())] {
    if (c) c->OpenProcessorsList();
  }), *manager->GetComponent<ItemsList>());
  shell::BuildSandboxApp(k, shell::AppWindow(k, *apps, 14), *apps);
  shell::BuildInfoApp(k, shell::AppWindow(k, *apps, 17), *manager->GetComponent<InfoApp>());
  BuildShopApp(k, shell::AppWindow(k, *apps, 11), *manager->GetComponent<ShopController>(), quests);
  BuildAchievementsApp(shell::AppWindow(k, *apps, 16), *manager->GetComponent<Achievements>());
  auto& os = *manager->GetComponent<OS>();
  BuildOSApp(k, shell::AppWindow(k, *apps, 19, [o = Handle<OS>(&os)] {
    if (o) o->OpenOSApp();
  }), os);
  shell::AppFrames(k, *apps);
  BuildDesktopBar(k, clock, *manager->GetComponent<FinanceControlller>(), *manager->GetComponent<News>(),
                  *manager->GetComponent<OfficesController>());
  BuildFinancePanels(k, *manager->GetComponent<FinanceControlller>());
  BuildShopPanels(k, *manager->GetComponent<ShopController>(), *manager->GetComponent<FinanceControlller>());
  Creation& studio = *manager->GetComponent<Creation>();
  BuildReleasePanels(k, studio, studio.release, clock);
  BuildYearEndPanels(k, clock);
  auto& events = *manager->GetComponent<RandomEvents>();
  BuildRandomEventsPanels(k, events);
  // An answer the balance cannot pay keeps its dilemma open and says so: the not-enough-money
  // notice, with its advert offer, lies over the dilemma and the event, not hidden beneath them
  // until they are gone.
  if (GameObject* notice = manager->GetComponent<FinanceControlller>()->NoMoneyPanel.get())
    if (GameObject* dilemma = events.DilemmaPanel.get();
        dilemma && dilemma->parent() == notice->parent() && notice->SiblingIndex() < dilemma->SiblingIndex())
      notice->SetSiblingIndex(dilemma->SiblingIndex());  // just after it, the notice taken out first
  BuildTrainingPanels(k, *manager->GetComponent<TrainingSceneController>(), *manager->GetComponent<Creation>());
  BuildDailyRewardPanel(k, quests);
  BuildNoGemsPanel(k, quests);
  BuildQuestsPing(k, quests);
  BuildRewardGames(k, quests, questGames);
  BuildAchievementsPing(k, *manager->GetComponent<Achievements>());
  BuildAdsPanels(k, *manager->GetComponent<AdsController>());
  BuildAppsPanels(k, *manager->GetComponent<AppsController>());
  BuildHelperPanels(k, *manager->GetComponent<VirtualHelper>());
  BuildAdvertPanel(k, *manager->GetComponent<LocalAdNetwork>());
  auto& store = *manager->GetComponent<StateStore>();
  BuildSaveProblemPanels(k, store, false);
  // The manual backup beside the way out; the autosave's mark after the date on the top bar.
  if (GameObject* exit = desktop->FindChild("SaveButton")) BuildBackupButton(k, ui::Node(exit), store);
  if (GameObject* bar = canvas->FindChild("Desktop")) BuildAutosaveMark(ui::Node(bar), store).At({0, 0.5f}, 414, 0, 30, 30);
  shell::BuildFpsCounter(k);
  // The tutorial's compact cards stay above every panel and notice they talk about.
  if (GameObject* tutorial = manager->GetComponent<TrainingSceneController>()->TrainingCanvas.get())
    tutorial->SetSiblingIndex(static_cast<int>(canvas->ChildCount()) - 1);
  WireShell(*manager);
}

}  // namespace

void BuildMainScene(SceneBuilder& b) {
  b.Step([](Scene& s) { BuildManager(s); });
  b.Step([](Scene& s) { BuildOfficeRooms(s, s.Find("Manager", true)); });
  b.Step([](Scene& s) { BuildPanels(s); });
}

}  // namespace cw
