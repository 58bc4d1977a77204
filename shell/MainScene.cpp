#include "shell/MainScene.h"

#include "design/Creation.h"
#include "market/News.h"
#include "menu/TrainingSceneController.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Ui.h"
#include "records/HistoryController.h"
#include "rewards/AdsController.h"
#include "rewards/DailyQuests.h"
#include "rewards/ShopController.h"
#include "shell/AppsController.h"
#include "shell/PanelToggle.h"
#include "shell/VirtualHelper.h"
#include "simulation/CameraMovement.h"
#include "simulation/Employees.h"
#include "simulation/FinanceControlller.h"
#include "simulation/Kinds.h"
#include "simulation/OfficesController.h"
#include "simulation/RandomEvents.h"
#include "simulation/TimeController.h"
#include "store/FontUpdater.h"
#include "store/StateStore.h"
#include "store/TextLanguage.h"

namespace cw {

namespace {

// Every object of the scene's UI gets a rectangle; panels start hidden.
GameObject* Obj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, bool active = true) {
  GameObject* o = s.CreateObject(name, parent, active);
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

ui::Text* TextObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                  int fontSize = 24) {
  auto* t = Obj(s, parent, name, pos, size)->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

// A fixed label: shows the text of `key` in the current language and follows language changes.
ui::Text* LabelObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& key,
                   int fontSize = 24) {
  ui::Text* t = TextObj(s, parent, name, pos, size, key, fontSize);
  t->gameObject()->AddComponent<TextLanguage>()->key = key;
  return t;
}

// A panel: a dark rectangle over the screen, hidden until its owner shows it.
GameObject* PanelObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 size) {
  GameObject* p = Obj(s, parent, name, {0, 0}, size, false);
  p->AddComponent<ui::Image>()->color = {0.12f, 0.13f, 0.16f, 0.96f};
  return p;
}

ui::Button* ButtonObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, const std::string& label,
                      Component* target, const std::string& op, std::vector<OpArg> args = {}) {
  GameObject* o = Obj(s, parent, name, pos, {260, 56});
  o->AddComponent<ui::Image>()->color = {0.25f, 0.45f, 0.85f, 1};
  auto* b = o->AddComponent<ui::Button>();
  LabelObj(s, o, "Label", {0, 0}, {250, 50}, label, 22);
  if (target) ui::BindClick(b, target, op, std::move(args));
  return b;
}

AudioSource* Sound(Scene& s, GameObject* parent, const std::string& name, const std::string& clip) {
  auto* a = s.CreateObject(name, parent)->AddComponent<AudioSource>();
  a->clip = clip;
  return a;
}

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

// The desktop's clock, balance and speed buttons.
void BuildDesktop(Scene& s, GameObject* canvas, TimeController* clock, FinanceControlller* ledger, News* news) {
  GameObject* bar = Obj(s, canvas, "Desktop", {0, 330}, {1280, 60});
  bar->AddComponent<ui::Image>()->color = {0.08f, 0.09f, 0.11f, 0.9f};
  clock->DateText = TextObj(s, bar, "DateText", {540, 0}, {180, 50}, "");
  ledger->BalanceTexts.push_back(TextObj(s, bar, "BalanceText", {300, 0}, {280, 50}, ""));
  GameObject* speeds = Obj(s, bar, "TactSpeedButtons", {-480, 0}, {220, 50});
  const char* names[3] = {"PauseButton", "NormalSpeedButton", "FastSpeedButton"};
  const char* sprites[3] = {"Icons/pause", "Icons/play", "Icons/fast"};
  for (int i = 0; i < 3; ++i) {
    GameObject* b = Obj(s, speeds, names[i], {-70.0f + 70.0f * static_cast<float>(i), 0}, {56, 48});
    auto* img = b->AddComponent<ui::Image>();
    img->sprite = sprites[i];
    clock->TactSpeedButtons.push_back(img);
    ui::BindClick(b->AddComponent<ui::Button>(), clock, "TimeScaleButton", {i});
  }
  news->NewsPing = Obj(s, bar, "NewsPing", {-200, 0}, {20, 20}, false);
  news->NewsPing->AddComponent<ui::Image>()->color = {0.9f, 0.2f, 0.2f, 1};
  news->UnreadNewsText = TextObj(s, bar, "UnreadNewsText", {-160, 0}, {60, 40}, "0", 20);
  news->NotificationSound = Sound(s, bar, "NotificationSound", "Sounds/notification");
  GameObject* copies = PanelObj(s, canvas, "CopiesPanel", {700, 400});
  clock->CopiesDateText = TextObj(s, copies, "CopiesDateText", {0, 160}, {300, 40}, "");
}

void BuildLedgerPanels(Scene& s, GameObject* canvas, FinanceControlller* ledger) {
  ledger->ErrorSound = Sound(s, canvas, "ErrorSound", "Sounds/error");
  GameObject* noMoney = PanelObj(s, canvas, "NoMoneyPanel", {520, 220});
  ledger->NoMoneyPanel = noMoney;
  LabelObj(s, noMoney, "NoMoneyText", {0, 40}, {480, 80}, "no_money_text");
  ButtonObj(s, noMoney, "NoMoneyCloseButton", {0, -60}, "no_money_close", noMoney->AddComponent<PanelToggle>(), "Close");

  GameObject* bankrupt = PanelObj(s, canvas, "BankruptPanel", {900, 600});
  ledger->BankruptPanel = bankrupt;
  LabelObj(s, bankrupt, "BankruptTitle", {0, 250}, {800, 60}, "bankrupt_title", 34);
  LabelObj(s, bankrupt, "BankruptText", {0, 190}, {800, 60}, "bankrupt_text");
  for (int k = 0; k < kinds::kCount; ++k) {
    const std::string kind = kinds::kWords[static_cast<size_t>(k)];
    ui::Vec2 pos{-350.0f + 100.0f * static_cast<float>(k), 60};
    GameObject* buttons = Obj(s, bankrupt, kind + "BankruptButtons", pos, {90, 90});
    GameObject* objects = Obj(s, bankrupt, kind + "BankruptObjects", pos, {90, 90});
    GameObject* b = Obj(s, buttons, kind + "BankruptButton0", {0, 0}, {90, 90});
    b->AddComponent<ui::Image>()->sprite = "Offices/" + kind;
    b->AddComponent<ui::Button>();
    GameObject* o = Obj(s, objects, kind + "BankruptObject0", {0, 0}, {90, 90});
    o->AddComponent<ui::Image>()->color = {0.3f, 0.3f, 0.3f, 1};
    TextObj(s, o, "Text", {0, 0}, {90, 40}, "", 16);
    ledger->BankruptButtons[static_cast<size_t>(k)].push_back(b);
    ledger->BankruptObjects[static_cast<size_t>(k)].push_back(o);
  }
  ButtonObj(s, bankrupt, "ContinueButton", {-280, -200}, "bankrupt_continue", ledger, "OpenSandbox");
  ButtonObj(s, bankrupt, "ContinueAdButton", {0, -200}, "bankrupt_continue_ad", ledger, "MonthBankruptDelay");
  ButtonObj(s, bankrupt, "GiveUpButton", {280, -200}, "bankrupt_give_up", ledger, "TotalLoseGame");

  GameObject* lost = PanelObj(s, canvas, "TotalLoseGamePanel", {700, 360});
  ledger->TotalLoseGamePanel = lost;
  LabelObj(s, lost, "TotalLoseGameText", {0, 60}, {640, 160}, "game_lost_text");
  ButtonObj(s, lost, "FinishGameButton", {0, -120}, "game_lost_menu", ledger, "FinishGame");

  GameObject* sold = PanelObj(s, canvas, "SellingsFinishedPanel", {600, 260});
  ledger->SellingsFinishedPanel = sold;
  ledger->SellingsFinishedText = TextObj(s, sold, "SellingsFinishedText", {0, 40}, {560, 120}, "");
  ButtonObj(s, sold, "SellingsFinishedCloseButton", {0, -80}, "no_money_close", sold->AddComponent<PanelToggle>(), "Close");
}

void BuildYearEndPanels(Scene& s, GameObject* canvas, TimeController* clock, TrainingSceneController* training) {
  GameObject* endYear = PanelObj(s, canvas, "EndYearPanel", {900, 520});
  clock->EndYearPanel = endYear;
  clock->EndYearText = TextObj(s, endYear, "EndYearText", {0, 50}, {840, 360}, "");
  ButtonObj(s, endYear, "CloseEndYearButton", {0, -210}, "end_year_close", clock, "CloseEndYear");

  GameObject* hint = PanelObj(s, canvas, "SecondOfficeTrainingPanel", {700, 300});
  training->SecondOfficeTrainingPanel = hint;
  LabelObj(s, hint, "SecondOfficeTrainingText", {0, 40}, {640, 160}, "second_office_hint");
  ButtonObj(s, hint, "SecondOfficeTrainingCloseButton", {0, -100}, "no_money_close", hint->AddComponent<PanelToggle>(), "Close");

  GameObject* win = PanelObj(s, canvas, "WinGamePanel", {1000, 620});
  clock->WinGamePanel = win;
  clock->FinalTitleTexts = TextObj(s, win, "FinalTitleTexts", {0, 100}, {920, 360}, "");
  ButtonObj(s, win, "PointsButton", {0, -250}, "win_game_points", clock, "OnPointsClick");
  GameObject* points = PanelObj(s, win, "PointsPanel", {1000, 620});
  clock->PointsPanel = points;
  clock->PointsText = TextObj(s, points, "PointsText", {0, 200}, {900, 60}, "", 34);
  clock->PointsTitlesText = TextObj(s, points, "PointsTitlesText", {0, 20}, {900, 260}, "");
  GameObject* buttons = Obj(s, points, "ButtonsTransform", {0, -150}, {700, 80}, false);
  clock->ButtonsTransform = buttons->GetComponent<ui::RectTransform>();
  ButtonObj(s, buttons, "MainMenuButton", {-170, -230}, "win_game_menu", clock, "LoadMainMenu");
  ButtonObj(s, buttons, "PlayOnButton", {170, -230}, "win_game_play_on", clock, "ContinuePlaying");
}

void BuildOverlays(Scene& s, GameObject* canvas, AdsController* ads, AppsController* apps, VirtualHelper* helper) {
  GameObject* adsError = PanelObj(s, canvas, "AdsErrorPanel", {520, 220});
  ads->ErrorPanel = adsError;
  ads->ErrorSound = Sound(s, adsError, "AdsErrorSound", "Sounds/error");
  LabelObj(s, adsError, "AdsErrorText", {0, 40}, {480, 80}, "ads_not_ready");
  ButtonObj(s, adsError, "AdsErrorCloseButton", {0, -60}, "no_money_close", adsError->AddComponent<PanelToggle>(), "Close");
  GameObject* black = Obj(s, canvas, "BlackScreen", {0, 0}, {4000, 4000}, false);
  auto* img = black->AddComponent<ui::Image>();
  img->color = {0, 0, 0, 0};
  apps->BlackScreen = img;
  apps->ClickSound = Sound(s, canvas, "ClickSound", "Sounds/click");

  // The way back to the start menu: a progress bar over everything while the start scene loads.
  GameObject* loading = PanelObj(s, canvas, "LoadScenePanel", {4000, 4000});
  helper->LoadScenePanel = loading;
  GameObject* barBack = Obj(s, loading, "LoadingProgressBack", {0, -40}, {800, 24});
  barBack->AddComponent<ui::Image>()->color = {0.2f, 0.22f, 0.26f, 1};
  auto* bar = Obj(s, barBack, "LoadingProgressBar", {0, 0}, {800, 24})->AddComponent<ui::Image>();
  bar->color = {0.25f, 0.45f, 0.85f, 1};
  bar->filled = true;
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->fillAmount = 0;
  helper->LoadingProgressBar = bar;
  helper->LoadingProgressText = TextObj(s, loading, "LoadingProgressText", {0, 10}, {300, 40}, "0%", 26);
}

}  // namespace

void BuildMainScene(SceneBuilder& b) {
  b.Step([](Scene& s) { BuildManager(s); });
  b.Step([](Scene& s) {
    GameObject* manager = s.Find("Manager", true);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>();
    auto* clock = manager->GetComponent<TimeController>();
    auto* ledger = manager->GetComponent<FinanceControlller>();
    BuildDesktop(s, canvas, clock, ledger, manager->GetComponent<News>());
    BuildLedgerPanels(s, canvas, ledger);
    BuildYearEndPanels(s, canvas, clock, manager->GetComponent<TrainingSceneController>());
    BuildOverlays(s, canvas, manager->GetComponent<AdsController>(), manager->GetComponent<AppsController>(),
                  manager->GetComponent<VirtualHelper>());
  });
}

}  // namespace cw
