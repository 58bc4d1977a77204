#include "shell/MainScene.h"

#include <cctype>

#include "design/Creation.h"
#include "market/News.h"
#include "menu/TrainingSceneController.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "platform/ui/Ui.h"
#include "records/HistoryController.h"
#include "rewards/AdsController.h"
#include "rewards/DailyQuests.h"
#include "rewards/LocalAdNetwork.h"
#include "rewards/RewardsPanels.h"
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

using ui::palette::Accent;

// The room below the top bar; panels are centred in it.
constexpr float kBarHeight = 56;
constexpr float kCardY = -kBarHeight / 2;

// Every object of the scene's UI gets a rectangle, centred on its parent unless placed otherwise.
GameObject* Obj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, bool active = true) {
  GameObject* o = s.CreateObject(name, parent, active);
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

// A picture that is only decoration: it never takes a tap from what lies beneath.
ui::Image* Picture(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& sprite,
                   ui::Color color) {
  auto* img = Obj(s, parent, name, pos, size)->AddComponent<ui::Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = false;
  return img;
}

struct TextStyle {
  int size = 24;
  ui::Color color = ui::palette::Text;
  ui::TextAlign align = ui::TextAlign::MiddleCenter;
  bool bold = false;
  int minSize = 0;  // above 0: shrinks down to this size where the text would not fit (long translations)
};

ui::Text* TextObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                  TextStyle style = {}) {
  auto* t = Obj(s, parent, name, pos, size)->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = style.size;
  t->color = style.color;
  t->alignment = style.align;
  if (style.bold) t->fontStyle = ui::Text::Style::Bold;
  if (style.minSize > 0) {
    t->bestFit = true;
    t->minSize = style.minSize;
    t->maxSize = style.size;
  }
  return t;
}

// A fixed label: shows the text of `key` in the current language and follows language changes.
ui::Text* LabelObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& key,
                   TextStyle style = {}) {
  ui::Text* t = TextObj(s, parent, name, pos, size, key, style);
  t->gameObject()->AddComponent<TextLanguage>()->key = key;
  return t;
}

// A rounded light card with its shadow and, on its top edge, a round emblem.
void Card(Scene& s, GameObject* parent, ui::Vec2 pos, ui::Vec2 size, const std::string& icon, ui::Color emblem) {
  Picture(s, parent, "Shadow", {pos.x, pos.y - 6}, {size.x + 36, size.y + 36}, "ui/shadow", ui::palette::Shadow);
  Picture(s, parent, "Card", pos, size, "ui/panel", ui::palette::Panel);
  if (icon.empty()) return;
  const ui::Vec2 at{pos.x, pos.y + size.y / 2};
  Picture(s, parent, "EmblemRim", at, {88, 88}, "ui/circle", ui::palette::Panel);
  Picture(s, parent, "Emblem", at, {76, 76}, "ui/circle", emblem);
  Picture(s, parent, "EmblemIcon", at, {46, 46}, icon, ui::palette::TextLight);
}

// A panel: hidden until its owner shows it; while shown it dims the desktop and takes every tap,
// and its card sits in the middle of the room below the top bar.
GameObject* PanelObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 size, const std::string& icon = "",
                     ui::Color emblem = Accent) {
  GameObject* p = s.CreateObject(name, parent, false);
  ui::Node(p).Stretch().Image("", ui::Rgb(0x0B1220, 0.55f));
  Card(s, p, {0, kCardY}, size, icon, emblem);
  return p;
}

ui::Button* ButtonObj(Scene& s, GameObject* parent, const std::string& name, ui::Vec2 pos, const std::string& label,
                      Component* target, const std::string& op, std::vector<OpArg> args = {}, ui::Color color = Accent,
                      float width = 260) {
  GameObject* o = Obj(s, parent, name, pos, {width, 56});
  ui::Node(o).Image("ui/panel-small", color).Button();
  auto* b = o->GetComponent<ui::Button>();
  ui::Text* t = LabelObj(s, o, "Label", {0, 0}, {width - 20, 50}, label, {20, ui::palette::TextLight, ui::TextAlign::MiddleCenter, true, 13});
  t->lineSpacing = 0.9f;
  if (target) ui::BindClick(b, target, op, std::move(args));
  return b;
}

AudioSource* Sound(Scene& s, GameObject* parent, const std::string& name, const std::string& clip) {
  auto* a = s.CreateObject(name, parent)->AddComponent<AudioSource>();
  a->clip = clip;
  return a;
}

std::string Lower(std::string w) {
  for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return w;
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
  m->AddComponent<LocalAdNetwork>();
  m->AddComponent<AdsController>();
  m->AddComponent<FontUpdater>();
}

// The calm desktop behind the panels: deep blue, a shade lighter towards the bottom (in plain
// bands, so it stays smooth at any window size).
void BuildBackground(Scene& s, GameObject* canvas) {
  GameObject* back = s.CreateObject("DesktopBackground", canvas);
  ui::Node(back).Stretch().Image("", ui::palette::Desktop);
  back->GetComponent<ui::Image>()->raycastTarget = false;
  constexpr int kBands = 24;
  const ui::Color from = ui::palette::Desktop, to = ui::Rgb(0x26395E);
  for (int i = 0; i < kBands; ++i) {
    const float t0 = static_cast<float>(i) / kBands, t1 = static_cast<float>(i + 1) / kBands;
    const float m = (t0 + t1) / 2;
    GameObject* band = s.CreateObject("Band", back);
    ui::Node(band)
        .Anchors({0, 1 - t1}, {1, 1 - t0})
        .Size(0, 2)  // a pixel over each neighbour: no seams where the edges round apart
        .Image("", {from.r + (to.r - from.r) * m, from.g + (to.g - from.g) * m, from.b + (to.b - from.b) * m, 1});
    band->GetComponent<ui::Image>()->raycastTarget = false;
  }
}

// The top bar: the speed buttons and the date on the left, balance, fans and news on the right.
void BuildDesktop(Scene& s, GameObject* canvas, TimeController* clock, FinanceControlller* ledger, News* news,
                  OfficesController* offices) {
  using namespace ui::palette;
  GameObject* bar = s.CreateObject("Desktop", canvas);
  ui::Node(bar).Top(kBarHeight).Image("", PanelDark);
  GameObject* edge = s.CreateObject("BarEdge", bar);
  ui::Node(edge).Bottom(2).Image("", ui::Rgb(0x000000, 0.3f));
  edge->GetComponent<ui::Image>()->raycastTarget = false;

  // Speed buttons: each on its own tile; the clock lights the chosen one and dims the others.
  GameObject* speeds = s.CreateObject("TactSpeedButtons", bar);
  ui::Node(speeds).At({0, 0.5f}, 12, 0, 156, 44).Pivot({0, 0.5f});
  const char* names[3] = {"PauseButton", "NormalSpeedButton", "FastSpeedButton"};
  const char* sprites[3] = {"Icons/pause", "Icons/play", "Icons/fast"};
  for (int i = 0; i < 3; ++i) {
    const float x = -52.0f + 52.0f * static_cast<float>(i);
    Picture(s, speeds, std::string(names[i]) + "Tile", {x, 0}, {46, 42}, "ui/panel-small", DesktopLight);
    GameObject* b = Obj(s, speeds, names[i], {x, 0}, {38, 38});
    auto* img = b->AddComponent<ui::Image>();
    img->sprite = sprites[i];
    clock->TactSpeedButtons.push_back(img);
    ui::BindClick(b->AddComponent<ui::Button>(), clock, "TimeScaleButton", {i});
  }

  GameObject* left = s.CreateObject("DateGroup", bar);
  ui::Node(left).At({0, 0.5f}, 186, 0, 220, 44).Pivot({0, 0.5f});
  Picture(s, left, "DateIcon", {-92, 0}, {28, 28}, "Icons/calendar", ui::Rgb(0xFFFFFF, 0.8f));
  clock->DateText = TextObj(s, left, "DateText", {18, 0}, {180, 40}, "", {22, TextLight, ui::TextAlign::MiddleLeft, true});

  GameObject* right = s.CreateObject("FiguresGroup", bar);
  ui::Node(right).At({1, 0.5f}, -12, 0, 620, 44).Pivot({1, 0.5f});
  Picture(s, right, "BalanceIcon", {-296, 0}, {28, 28}, "Icons/coin", Good);
  ledger->BalanceTexts.push_back(TextObj(s, right, "BalanceText", {-150, 0}, {250, 40}, "", {22, TextLight, ui::TextAlign::MiddleLeft, true}));
  Picture(s, right, "FansIcon", {0, 0}, {30, 30}, "Icons/fans", Warning);
  offices->FansText = TextObj(s, right, "FansText", {110, 0}, {180, 40}, "", {22, TextLight, ui::TextAlign::MiddleLeft, true});
  Picture(s, right, "NewsIcon", {240, 0}, {28, 28}, "Icons/news", ui::Rgb(0xFFFFFF, 0.8f));
  news->NewsPing = Obj(s, right, "NewsPing", {252, 12}, {12, 12}, false);
  ui::Node(news->NewsPing.get()).Image("ui/circle", Bad);
  news->UnreadNewsText = TextObj(s, right, "UnreadNewsText", {285, 0}, {40, 40}, "0", {20, TextLight, ui::TextAlign::MiddleLeft});
  news->NotificationSound = Sound(s, bar, "NotificationSound", "Sounds/notification");

  GameObject* copies = PanelObj(s, canvas, "CopiesPanel", {700, 400}, "Icons/calendar");
  clock->CopiesDateText = TextObj(s, copies, "CopiesDateText", {0, kCardY + 120}, {300, 40}, "", {24, Text, ui::TextAlign::MiddleCenter, true});
}

void BuildLedgerPanels(Scene& s, GameObject* canvas, FinanceControlller* ledger) {
  using namespace ui::palette;
  ledger->ErrorSound = Sound(s, canvas, "ErrorSound", "Sounds/error");
  GameObject* noMoney = PanelObj(s, canvas, "NoMoneyPanel", {500, 250}, "Icons/coin", Warning);
  ledger->NoMoneyPanel = noMoney;
  LabelObj(s, noMoney, "NoMoneyText", {0, kCardY + 30}, {440, 80}, "no_money_text", {28, Text, ui::TextAlign::MiddleCenter, true, 16});
  ButtonObj(s, noMoney, "NoMoneyCloseButton", {0, kCardY - 70}, "no_money_close", noMoney->AddComponent<PanelToggle>(), "Close");

  // Bankruptcy: the title, a tile for every office (lit for an opened one, grey with "closed" for a
  // closed one) and the three ways on.
  GameObject* bankrupt = PanelObj(s, canvas, "BankruptPanel", {880, 440}, "Icons/warning", Bad);
  ledger->BankruptPanel = bankrupt;
  const float top = kCardY + 220;
  LabelObj(s, bankrupt, "BankruptTitle", {0, top - 82}, {800, 50}, "bankrupt_title", {34, Bad, ui::TextAlign::MiddleCenter, true, 20});
  LabelObj(s, bankrupt, "BankruptText", {0, top - 136}, {800, 56}, "bankrupt_text", {22, TextMuted, ui::TextAlign::MiddleCenter, false, 14});
  Picture(s, bankrupt, "OfficesStrip", {0, top - 242}, {832, 124}, "ui/panel", PanelAlt);
  for (int k = 0; k < kinds::kCount; ++k) {
    const std::string kind = kinds::kWords[static_cast<size_t>(k)];
    const std::string icon = "Icons/" + Lower(kind);
    ui::Vec2 pos{-357.0f + 102.0f * static_cast<float>(k), top - 242};
    GameObject* buttons = Obj(s, bankrupt, kind + "BankruptButtons", pos, {92, 96});
    GameObject* objects = Obj(s, bankrupt, kind + "BankruptObjects", pos, {92, 96});
    GameObject* b = Obj(s, buttons, kind + "BankruptButton0", {0, 0}, {92, 96});
    ui::Node(b).Image("ui/panel-small", Accent).Button();
    Picture(s, b, "Icon", {0, 0}, {60, 60}, icon, TextLight);
    GameObject* o = Obj(s, objects, kind + "BankruptObject0", {0, 0}, {92, 96});
    ui::Node(o).Image("ui/panel-small", ui::Rgb(0xC9D1DE));
    Picture(s, o, "Icon", {0, 12}, {48, 48}, icon, ui::Rgb(0x6B768A, 0.55f));
    TextObj(s, o, "Text", {0, -30}, {86, 26}, "", {14, TextMuted, ui::TextAlign::MiddleCenter, false, 9});
    ledger->BankruptButtons[static_cast<size_t>(k)].push_back(b);
    ledger->BankruptObjects[static_cast<size_t>(k)].push_back(o);
  }
  const float buttonsY = top - 364;
  ButtonObj(s, bankrupt, "ContinueButton", {-275, buttonsY}, "bankrupt_continue", ledger, "OpenSandbox", {}, Good);
  ButtonObj(s, bankrupt, "ContinueAdButton", {0, buttonsY}, "bankrupt_continue_ad", ledger, "MonthBankruptDelay");
  ButtonObj(s, bankrupt, "GiveUpButton", {275, buttonsY}, "bankrupt_give_up", ledger, "TotalLoseGame", {}, Bad);

  GameObject* lost = PanelObj(s, canvas, "TotalLoseGamePanel", {880, 440}, "Icons/warning", Bad);
  ledger->TotalLoseGamePanel = lost;
  LabelObj(s, lost, "TotalLoseGameTitle", {0, top - 82}, {800, 50}, "bankrupt_title", {34, Bad, ui::TextAlign::MiddleCenter, true, 20});
  LabelObj(s, lost, "TotalLoseGameText", {0, kCardY + 10}, {720, 160}, "game_lost_text", {26, Text, ui::TextAlign::MiddleCenter, false, 14});
  ButtonObj(s, lost, "FinishGameButton", {0, kCardY - 144}, "game_lost_menu", ledger, "FinishGame");

  GameObject* sold = PanelObj(s, canvas, "SellingsFinishedPanel", {600, 280}, "Icons/warning", Warning);
  ledger->SellingsFinishedPanel = sold;
  ledger->SellingsFinishedText = TextObj(s, sold, "SellingsFinishedText", {0, kCardY + 30}, {540, 110}, "", {22, Text, ui::TextAlign::MiddleCenter, false, 14});
  ButtonObj(s, sold, "SellingsFinishedCloseButton", {0, kCardY - 85}, "no_money_close", sold->AddComponent<PanelToggle>(), "Close");
}

void BuildYearEndPanels(Scene& s, GameObject* canvas, TimeController* clock, TrainingSceneController* training) {
  using namespace ui::palette;
  // The year's summary types itself out from the upper left, so its lines never move as it grows.
  GameObject* endYear = PanelObj(s, canvas, "EndYearPanel", {860, 400}, "Icons/year");
  clock->EndYearPanel = endYear;
  clock->EndYearText = TextObj(s, endYear, "EndYearText", {0, kCardY + 30}, {780, 240}, "", {24, Text, ui::TextAlign::UpperLeft, false, 15});
  ButtonObj(s, endYear, "CloseEndYearButton", {0, kCardY - 140}, "end_year_close", clock, "CloseEndYear");

  GameObject* hint = PanelObj(s, canvas, "SecondOfficeTrainingPanel", {660, 320}, "Icons/bulb", Warning);
  training->SecondOfficeTrainingPanel = hint;
  LabelObj(s, hint, "SecondOfficeTrainingText", {0, kCardY + 30}, {580, 140}, "second_office_hint", {24, Text, ui::TextAlign::MiddleCenter, false, 14});
  ButtonObj(s, hint, "SecondOfficeTrainingCloseButton", {0, kCardY - 100}, "no_money_close", hint->AddComponent<PanelToggle>(), "Close");

  // The finale: its text, then the score card laid over it, whose buttons slide up from its lower edge.
  GameObject* win = PanelObj(s, canvas, "WinGamePanel", {960, 480}, "Icons/trophy", Warning);
  clock->WinGamePanel = win;
  clock->FinalTitleTexts = TextObj(s, win, "FinalTitleTexts", {0, kCardY + 40}, {860, 260}, "", {27, Text, ui::TextAlign::UpperLeft, false, 15});
  ButtonObj(s, win, "PointsButton", {0, kCardY - 180}, "win_game_points", clock, "OnPointsClick", {}, Good, 300);
  GameObject* points = Obj(s, win, "PointsPanel", {0, kCardY}, {960, 480}, false);
  ui::Node(points).Image("ui/panel", Panel).Masked();
  clock->PointsPanel = points;
  clock->PointsText = TextObj(s, points, "PointsText", {0, 170}, {880, 60}, "", {36, AccentDark, ui::TextAlign::MiddleCenter, true, 20});
  Picture(s, points, "PointsRule", {0, 130}, {820, 2}, "", PanelAlt);
  clock->PointsTitlesText = TextObj(s, points, "PointsTitlesText", {0, -15}, {860, 250}, "", {23, Text, ui::TextAlign::UpperLeft, false, 14});
  GameObject* buttons = Obj(s, points, "ButtonsTransform", {0, -150}, {700, 100}, false);
  auto* rect = buttons->GetComponent<ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0};
  clock->ButtonsTransform = rect;
  ButtonObj(s, buttons, "MainMenuButton", {-170, 0}, "win_game_menu", clock, "LoadMainMenu", {}, TitleBar, 300);
  ButtonObj(s, buttons, "PlayOnButton", {170, 0}, "win_game_play_on", clock, "ContinuePlaying", {}, Good, 300);
}

void BuildOverlays(Scene& s, GameObject* canvas, AdsController* ads, AppsController* apps, VirtualHelper* helper) {
  using namespace ui::palette;
  GameObject* adsError = PanelObj(s, canvas, "AdsErrorPanel", {520, 260}, "Icons/warning", Warning);
  ads->AdsError = adsError;
  ads->ErrorSound = Sound(s, adsError, "AdsErrorSound", "Sounds/error");
  ads->AdErrorText = TextObj(s, adsError, "AdErrorText", {0, kCardY + 62}, {460, 40}, "", {26, Text, ui::TextAlign::MiddleCenter, true});
  LabelObj(s, adsError, "AdsErrorText", {0, kCardY + 10}, {460, 80}, "ads_not_ready", {22, TextMuted, ui::TextAlign::MiddleCenter, false, 14});
  ButtonObj(s, adsError, "AdsErrorCloseButton", {0, kCardY - 75}, "no_money_close", adsError->AddComponent<PanelToggle>(), "Close");
  GameObject* black = s.CreateObject("BlackScreen", canvas, false);
  ui::Node(black).Stretch().Image("", {0, 0, 0, 0});
  apps->BlackScreen = black->GetComponent<ui::Image>();
  apps->ClickSound = Sound(s, canvas, "ClickSound", "Sounds/click");

  // The way back to the start menu: a progress bar over everything while the start scene loads.
  GameObject* loading = s.CreateObject("LoadScenePanel", canvas, false);
  ui::Node(loading).Stretch().Image("", Desktop);
  helper->LoadScenePanel = loading;
  Picture(s, loading, "LoadingIcon", {0, 70}, {84, 84}, "Icons/hourglass", ui::Rgb(0xFFFFFF, 0.85f));
  GameObject* barBack = Obj(s, loading, "LoadingProgressBack", {0, -20}, {600, 14});
  barBack->AddComponent<ui::Image>()->color = DesktopLight;
  auto* bar = Obj(s, barBack, "LoadingProgressBar", {0, 0}, {600, 14})->AddComponent<ui::Image>();
  bar->color = Accent;
  bar->filled = true;
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->fillAmount = 0;
  helper->LoadingProgressBar = bar;
  helper->LoadingProgressText = TextObj(s, loading, "LoadingProgressText", {0, -60}, {300, 40}, "0%", {24, TextLight, ui::TextAlign::MiddleCenter, true});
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
    BuildBackground(s, canvas);
    BuildDesktop(s, canvas, clock, ledger, manager->GetComponent<News>(), manager->GetComponent<OfficesController>());
    BuildLedgerPanels(s, canvas, ledger);
    BuildYearEndPanels(s, canvas, clock, manager->GetComponent<TrainingSceneController>());
    BuildOverlays(s, canvas, manager->GetComponent<AdsController>(), manager->GetComponent<AppsController>(),
                  manager->GetComponent<VirtualHelper>());
    rewards::BuildAdvertPanel(s, canvas, manager->GetComponent<LocalAdNetwork>());
  });
}

}  // namespace cw
