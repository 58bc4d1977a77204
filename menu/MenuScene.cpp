// The start scene: the manager object with the store, the menu controller, the transitions, the
// settings and the themes, and the menu's panels. Objects carry the names of the fields that refer
// to them.
#include "menu/MenuScene.h"

#include <algorithm>
#include <string>

#include "menu/Animations.h"
#include "menu/Initialization.h"
#include "menu/Polls.h"
#include "menu/SettingsScript.h"
#include "menu/TrainingSettings.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Ui.h"
#include "shell/Themes.h"
#include "store/FontUpdater.h"
#include "store/StateStore.h"
#include "store/TextLanguage.h"

namespace cw {
namespace {

// A small fluent layer over the UI model, so a panel reads like its description.
struct UiBuilder {
  Scene& s;

  GameObject* Node(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, bool active = true) {
    GameObject* o = s.CreateObject(name, parent, active);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  }
  GameObject* Panel(GameObject* parent, const std::string& name, ui::Vec2 size, bool active, ui::Color c = {0.16f, 0.18f, 0.22f, 0.97f}) {
    GameObject* o = Node(parent, name, {0, 0}, size, active);
    o->AddComponent<ui::Image>()->color = c;
    return o;
  }
  // A text written as a key (lower-case letters, digits and '_') shows that key's text in the
  // current language and follows language changes; any other text is shown as it stands.
  ui::Text* Label(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                  int fontSize = 24) {
    GameObject* o = Node(parent, name, pos, size);
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    if (IsKey(text)) o->AddComponent<TextLanguage>()->key = text;
    return t;
  }
  static bool IsKey(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
  }
  ui::Button* Button(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                     ui::Color c = {0.25f, 0.47f, 0.85f, 1}) {
    GameObject* o = Node(parent, name, pos, size);
    o->AddComponent<ui::Image>()->color = c;
    auto* b = o->AddComponent<ui::Button>();
    if (!text.empty()) Label(o, name + "Text", {0, 0}, size, text, 22);
    return b;
  }
  ui::Button* Button(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                     Component* target, const std::string& op, std::vector<OpArg> args = {}) {
    auto* b = Button(parent, name, pos, size, text);
    ui::BindClick(b, target, op, std::move(args));
    return b;
  }
  ui::InputField* Input(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size,
                        const std::string& placeholderName, const std::string& placeholder, ui::Text** ph) {
    GameObject* o = Node(parent, name, pos, size);
    o->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
    auto* f = o->AddComponent<ui::InputField>();
    *ph = Label(o, placeholderName, {0, 0}, size, placeholder, 22);
    (*ph)->color = {0.8f, 0.8f, 0.8f, 1};
    return f;
  }
  ui::Image* Picture(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& sprite,
                     bool active = true) {
    auto* img = Node(parent, name, pos, size, active)->AddComponent<ui::Image>();
    img->sprite = sprite;
    return img;
  }
  ui::Toggle* Toggle(GameObject* parent, const std::string& name, ui::Vec2 pos, const std::string& text,
                     Component* target, const std::string& op) {
    GameObject* o = Node(parent, name, pos, {300, 40});
    auto* t = o->AddComponent<ui::Toggle>();
    Label(o, name + "Label", {40, 0}, {260, 40}, text, 20);
    Handle<Component> h(target);
    t->onValueChanged.AddListener([h, op](bool) {
      if (Component* c = h.get()) OpRegistry::Global().Call(*c, op, {});
    });
    return t;
  }
  AudioSource* Sound(GameObject* parent, const std::string& name, const std::string& clip) {
    auto* a = s.CreateObject(name, parent)->AddComponent<AudioSource>();
    a->clip = clip;
    return a;
  }
};

// Language buttons in the order the settings show them; indices 6 and 7 have no language.
constexpr int kLanguages[] = {0, 1, 2, 3, 4, 5, 8};

std::string Flag(int lang) { return "Flags/lang-" + std::to_string(lang); }

void BuildManager(Scene& s, UiBuilder& u) {
  GameObject* m = s.CreateObject("Manager");
  auto* store = m->AddComponent<StateStore>();
  store->startOrder = -30;  // the slot list first
  auto* init = m->AddComponent<Initialization>();
  init->startOrder = -20;  // the tables before the settings re-apply the language
  auto* anim = m->AddComponent<Animations>();
  auto* settings = m->AddComponent<SettingsScript>();
  settings->startOrder = -10;
  m->AddComponent<Themes>()->store = store;
  m->AddComponent<Polls>();
  m->AddComponent<FontUpdater>();  // the Polish font, once per visit of the menu
  // Carries the player's settings into a tutorial; the first one stays for the whole process.
  s.CreateObject("Training Settings")->AddComponent<TrainingSettings>();
  init->store = store;
  init->animations = anim;
  init->settings = settings;
  anim->store = store;
  settings->store = store;
  (void)u;
}

void BuildMenu(Scene& s) {
  UiBuilder u{s};
  BuildManager(s, u);
  GameObject* manager = s.Find("Manager");
  auto* store = manager->GetComponent<StateStore>();
  auto* init = manager->GetComponent<Initialization>();
  auto* anim = manager->GetComponent<Animations>();
  auto* settings = manager->GetComponent<SettingsScript>();
  auto* themes = manager->GetComponent<Themes>();

  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  auto* crt = canvas->AddComponent<ui::RectTransform>();
  crt->sizeDelta = {1280, 720};

  // Sounds and music.
  GameObject* sounds = s.CreateObject("Sounds");
  init->ClickSound = u.Sound(sounds, "ClickSound", "Sounds/click");
  init->ErrorSound = u.Sound(sounds, "ErrorSound", "Sounds/error");
  anim->ClickSound = init->ClickSound;
  settings->ClickSound = init->ClickSound;
  auto* music = u.Sound(sounds, "MusicAudioSource", "Soundtracks/menu");
  music->loop = true;
  music->playOnAwake = true;
  music->volume = 0.6f;
  init->MusicAudioSource = music;
  init->ClickAudioSource = [](Scene& sc, GameObject* parent) {
    auto* a = sc.CreateObject("KeypadClick", parent)->AddComponent<AudioSource>();
    a->clip = "Sounds/keypad";
    return a->gameObject();
  };

  // Background, title and the main buttons.
  anim->Background = u.Panel(canvas, "Background", {1280, 720}, true, anim->LightThemeBGColor)->GetComponent<ui::Image>();
  u.Label(canvas, "TitleText", {0, 280}, {800, 80}, "Chipwright", 56)->color = {0.1f, 0.2f, 0.45f, 1};
  init->PlayButton = u.Button(canvas, "PlayButton", {0, 150}, {320, 70}, "play", init, "OnPlayClick");
  init->TutorialButton = u.Button(canvas, "TutorialButton", {0, 65}, {320, 60}, "tutorial", init, "PlayTutorial");
  u.Button(canvas, "SettingsButton", {-90, -10}, {150, 56}, "settings", anim, "OpenBlack", {"SettingsPanel"});
  u.Button(canvas, "CompaniesButton", {90, -10}, {150, 56}, "companies", anim, "OpenBlack", {"CompaniesEditorPanel"});
  GameObject* themeSwitch = u.Node(canvas, "ThemeSwitch", {520, 300}, {200, 50});
  themeSwitch->AddComponent<ui::Image>()->color = {0.6f, 0.6f, 0.65f, 1};
  ui::BindClick(themeSwitch->AddComponent<ui::Button>(), anim, "SwitchTheme");
  GameObject* knob = u.Node(themeSwitch, "ThemeSelector", {-75, 0}, {46, 46});
  knob->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
  anim->ThemeSelector = knob->GetComponent<ui::RectTransform>();
  themes->ColoredElements.push_back(anim->Background.get());
  themes->LightColors.push_back(anim->LightThemeBGColor);
  themes->DarkColors.push_back(anim->DarkThemeBGColor);

  // The three save slots.
  GameObject* slots = u.Node(canvas, "SaveSlots", {0, -200}, {1200, 190});
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    auto* b = u.Button(slots, "SaveSlot" + n, {static_cast<float>(-400 + 400 * i), 0}, {380, 170}, "", store, "SaveClick", {i});
    GameObject* o = b->gameObject();
    o->GetComponent<ui::Image>()->color = {0.2f, 0.24f, 0.3f, 0.95f};
    store->SaveTitles.push_back(u.Label(o, "SaveTitle" + n, {0, 50}, {360, 40}, "", 22));
    store->SaveDates.push_back(u.Label(o, "SaveDate" + n, {0, 0}, {360, 40}, "", 22));
    store->SaveBalances.push_back(u.Label(o, "SaveBalance" + n, {0, -50}, {360, 40}, "", 22));
  }
  GameObject* attention = u.Panel(canvas, "AttentionPanel", {640, 300}, false);
  u.Label(attention, "AttentionText", {0, 60}, {600, 120}, "restore_backup_question", 24);
  u.Button(attention, "AgreeSaveButton", {-120, -90}, {200, 60}, "yes", store, "AgreeSave");
  u.Button(attention, "CancelRestoreButton", {120, -90}, {200, 60}, "no", settings, "ClosePanel", {"AttentionPanel"});
  store->AttentionPanel = attention;
  GameObject* failed = u.Panel(canvas, "RestoreFailedPanel", {640, 260}, false);
  u.Label(failed, "RestoreFailedText", {0, 40}, {600, 120}, "restore_failed", 24);
  u.Button(failed, "CloseRestoreFailedButton", {0, -80}, {200, 60}, "ok", settings, "ClosePanel", {"RestoreFailedPanel"});
  store->RestoreFailedPanel = failed;

  // New game: the name step with the logo choice.
  GameObject* ng = u.Panel(canvas, "NewGamePanel", {900, 560}, false);
  init->NewGamePanel = ng;
  u.Label(ng, "NewGameTitle", {0, 230}, {800, 60}, "company_name", 32);
  ui::Text* ph = nullptr;
  auto* nameInput = u.Input(ng, "CompanyNameInput", {0, 140}, {600, 64}, "CompanyNamePlaceholder", "enter_company_name", &ph);
  nameInput->characterLimit = 24;
  init->CompanyNameInput = nameInput;
  init->CompanyNamePlaceholder = ph;
  {
    Handle<Initialization> h(init);
    nameInput->onValueChanged.AddListener([h](const std::string&) {
      if (h) h->OnKeypadClick();
    });
  }
  settings->LogoPreview = u.Picture(ng, "LogoPreview", {0, -20}, {200, 200}, "Logos/logo-0");
  for (int i = 0; i < 6; ++i) settings->Logos.push_back("Logos/logo-" + std::to_string(i));
  u.Button(ng, "LogoPrevButton", {-160, -20}, {70, 70}, "<", settings, "ChangeLogo", {-1});
  u.Button(ng, "LogoNextButton", {160, -20}, {70, 70}, ">", settings, "ChangeLogo", {1});
  u.Button(ng, "GalleryButton", {0, -150}, {300, 56}, "choose_picture", settings, "GetImageFromGallery");
  u.Button(ng, "ApplyCompanyNameButton", {0, -230}, {300, 60}, "next", init, "ApplyCompanyName");

  // New game: the difficulty step.
  GameObject* dp = u.Panel(canvas, "DifficultyPanel", {900, 560}, false);
  init->DifficultyPanel = dp;
  u.Label(dp, "DifficultyTitle", {0, 230}, {800, 60}, "difficulty", 32);
  const char* names[3] = {"normal", "hard", "extreme"};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    auto* b = u.Button(dp, "DifficultyButton" + n, {static_cast<float>(-280 + 280 * i), 40}, {250, 160}, names[i], init,
                       "OnDifficultyClick", {i});
    GameObject* hl = u.Node(b->gameObject(), "DifficultyHighlight" + n, {0, 0}, {262, 172}, false);
    hl->AddComponent<ui::Image>()->color = {1, 0.8f, 0.2f, 0.5f};
    init->DifficultyHighliters.push_back(hl);
  }
  init->StartGameButton = u.Button(dp, "StartGameButton", {0, -200}, {320, 70}, "start", init, "ApplyNewGame");

  // The rival-name editor.
  GameObject* ce = u.Panel(canvas, "CompaniesEditorPanel", {800, 420}, false);
  u.Label(ce, "CompaniesEditorTitle", {0, 160}, {700, 60}, "companies", 30);
  auto* dd = u.Node(ce, "CompanyNamesDropdown", {0, 70}, {500, 56})->AddComponent<ui::Dropdown>();
  init->CompanyNamesDropdown = dd;
  ui::Text* eph = nullptr;
  init->CompaniesEditorInput = u.Input(ce, "CompaniesEditorInput", {0, -20}, {500, 56}, "CompaniesEditorPlaceholder",
                                       "new_name", &eph);
  init->CompaniesEditorPlaceholder = eph;
  u.Button(ce, "ChangeNameButton", {-110, -130}, {200, 60}, "rename", init, "ChangeName");
  u.Button(ce, "CloseCompaniesEditorButton", {110, -130}, {200, 60}, "close", anim, "CloseBlack", {"CompaniesEditorPanel"});

  // Settings.
  GameObject* sp = u.Panel(canvas, "SettingsPanel", {1100, 640}, false);
  u.Label(sp, "SettingsTitle", {0, 285}, {800, 50}, "settings", 32);
  u.Label(sp, "QualityLabel", {-380, 220}, {260, 40}, "graphics_quality", 20);
  const char* q[3] = {"low", "medium", "high"};
  for (int i = 0; i < 3; ++i) {
    auto* b = u.Button(sp, "QualityButton" + std::to_string(i), {static_cast<float>(-180 + 150 * i), 220}, {140, 44}, q[i],
                       settings, "OnQualityButtonClick", {i});
    GameObject* hl = u.Node(b->gameObject(), "QualityHighlight" + std::to_string(i), {0, -26}, {140, 6}, false);
    hl->AddComponent<ui::Image>()->color = {1, 0.8f, 0.2f, 1};
    settings->QualityButtons.push_back(hl);
  }
  u.Label(sp, "LanguageLabel", {-380, 150}, {260, 40}, "language", 20);
  settings->LanguageImage = u.Picture(sp, "LanguageImage", {-220, 150}, {60, 40}, Flag(0));
  settings->CountrySprites.assign(9, "");
  for (int lang : kLanguages) settings->CountrySprites[lang] = Flag(lang);
  int col = 0;
  for (int lang : kLanguages) {
    auto* b = u.Button(sp, "LanguageButton" + std::to_string(lang), {static_cast<float>(-130 + 75 * col++), 150}, {64, 42},
                       "", settings, "SelectLanguage", {lang});
    b->gameObject()->GetComponent<ui::Image>()->sprite = Flag(lang);
  }
  u.Label(sp, "AutosaveLabel", {-380, 80}, {260, 40}, "autosave", 20);
  u.Button(sp, "AutosaveButton", {-100, 80}, {260, 44}, "", settings, "OnAutosaveClick");
  settings->AutosaveText = u.Label(sp->FindChild("AutosaveButton"), "AutosaveText", {0, 0}, {260, 44}, "", 20);
  u.Label(sp, "AnimSpeedLabel", {-380, 20}, {260, 40}, "animation_speed", 20);
  u.Button(sp, "AnimSpeedButton", {-100, 20}, {260, 44}, "", settings, "OnAnimClickSpeed");
  settings->AnimSpeedText = u.Label(sp->FindChild("AnimSpeedButton"), "AnimSpeedText", {0, 0}, {260, 44}, "", 20);
  settings->AutoResumingToggle = u.Toggle(sp, "AutoResumingToggle", {-300, -50}, "auto_resuming", settings, "OnAutoResumingClick");
  settings->OfficeAnimToggle = u.Toggle(sp, "OfficeAnimToggle", {-300, -100}, "office_animation", settings, "OnOfficeAnimClick");
  settings->AutosaveIconToggle = u.Toggle(sp, "AutosaveIconToggle", {-300, -150}, "autosave_icon", settings, "AutosaveIconClick");
  settings->SnowToggle = u.Toggle(sp, "SnowToggle", {-300, -200}, "snow", settings, "OnSnowClick");
  const char* links[5][3] = {{"AppPageButton", "rate_game", "OpenAppPage"},
                             {"YouTubeButton", "video_channel", "OpenYouTube"},
                             {"DiscordButton", "chat_server", "OpenDiscord"},
                             {"TelegramButton", "messenger_channel", "OpenTelegram"},
                             {"PrivacyPolicyButton", "privacy_policy", "OpenPrivacyPolicy"}};
  for (int i = 0; i < 5; ++i)
    u.Button(sp, links[i][0], {330, static_cast<float>(200 - 65 * i)}, {300, 52}, links[i][1], settings, links[i][2]);
  settings->VersionText = u.Label(sp, "VersionText", {400, -285}, {260, 36}, "", 18);
  u.Button(sp, "CloseSettingsButton", {0, -270}, {220, 56}, "close", anim, "CloseBlack", {"SettingsPanel"});

  // First-run panels: the tutorial offer under the language choice.
  GameObject* tp = u.Panel(canvas, "TrainingPanel", {800, 360}, false);
  u.Label(tp, "TrainingText", {0, 80}, {720, 120}, "tutorial_offer", 26);
  u.Button(tp, "TrainingYesButton", {-140, -100}, {240, 64}, "yes", init, "PlayTutorial");
  u.Button(tp, "TrainingNoButton", {140, -100}, {240, 64}, "no", settings, "ClosePanel", {"TrainingPanel"});
  settings->TrainingPanel = tp;
  GameObject* fl = u.Panel(canvas, "FirstLanguagePanel", {900, 300}, false);
  u.Label(fl, "FirstLanguageText", {0, 90}, {800, 60}, "choose_language", 30);
  col = 0;
  for (int lang : kLanguages) {
    auto* b = u.Button(fl, "FirstLanguageButton" + std::to_string(lang), {static_cast<float>(-330 + 110 * col++), -20},
                       {96, 64}, "", settings, "SelectLanguage", {lang});
    b->gameObject()->GetComponent<ui::Image>()->sprite = Flag(lang);
    ui::BindClick(b, settings, "ClosePanel", {"FirstLanguagePanel"});
  }
  settings->FirstLanguagePanel = fl;
  GameObject* v3 = u.Panel(canvas, "Version3_0Panel", {800, 400}, false);
  u.Label(v3, "Version3_0Text", {0, 60}, {720, 220}, "whats_new", 24);
  u.Button(v3, "CloseVersion3_0Button", {0, -140}, {220, 60}, "ok", settings, "ClosePanel", {"Version3_0Panel"});
  settings->Version3_0Panel = v3;
  GameObject* nv = u.Panel(canvas, "NewVersionAvailable", {700, 300}, false);
  settings->NewVersionText = u.Label(nv, "NewVersionText", {0, 40}, {640, 120}, "", 24);
  u.Button(nv, "CloseNewVersionButton", {0, -100}, {220, 60}, "ok", settings, "ClosePanel", {"NewVersionAvailable"});
  settings->NewVersionAvailable = nv;

  // The snow effect.
  GameObject* snow = u.Node(canvas, "SnowObject", {0, 0}, {1280, 720}, false);
  snow->AddComponent<ui::Image>()->sprite = "Effects/snow";
  settings->SnowObject = snow;

  // The new-game pipeline's panel with its five rings.
  GameObject* ip = u.Panel(canvas, "InitPanel", {1280, 720}, false, {0.08f, 0.09f, 0.12f, 1});
  init->InitPanel = ip;
  init->InitializationStepText = u.Label(ip, "InitializationStepText", {0, -250}, {1000, 50}, "", 26);
  for (int i = 0; i < 5; ++i) {
    float size = 120.0f + 60.0f * static_cast<float>(i);
    auto* ring = u.Picture(ip, "InitRing" + std::to_string(i), {0, 40}, {size, size}, "Rings/ring-" + std::to_string(i));
    init->InitProgressBars.push_back(ring->gameObject()->GetComponent<ui::RectTransform>());
  }

  // The loading screen of the scene change.
  GameObject* lp = u.Panel(canvas, "LoadingPanel", {1280, 720}, false, {0.08f, 0.09f, 0.12f, 1});
  init->LoadingPanel = lp;
  auto* bar = u.Picture(lp, "LoadingProgressBar", {0, -40}, {800, 24}, "");
  bar->color = {0.25f, 0.47f, 0.85f, 1};
  bar->filled = true;
  bar->fillAmount = 0;
  init->LoadingProgressBar = bar;
  init->LoadingProgressText = u.Label(lp, "LoadingProgressText", {0, 10}, {300, 40}, "0%", 26);

  // The black cover of the fades and the splash, on top of everything.
  auto* black = u.Picture(canvas, "BlackHider", {0, 0}, {1280, 720}, "", false);
  black->color = {0, 0, 0, 0};
  anim->BlackHider = black;
  GameObject* splash = u.Panel(canvas, "SplashPanel", {1280, 720}, false, {0.05f, 0.06f, 0.09f, 1});
  u.Label(splash, "SplashTitle", {0, 0}, {900, 100}, "Chipwright", 72);
  anim->SplashPanel = splash;
  ui::BindClick(splash->AddComponent<ui::Button>(), settings, "ClosePanel", {"SplashPanel"});
}

}  // namespace

void BuildMenuScene(SceneBuilder& b) { b.Step([](Scene& s) { BuildMenu(s); }); }

}  // namespace cw
