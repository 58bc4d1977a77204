// The start scene: the manager object with the store, the menu controller, the transitions, the
// settings and the themes, and the menu's panels. Objects carry the names of the fields that refer
// to them.
#include "menu/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/Animations.h"
#include "menu/Initialization.h"
#include "menu/MenuEffects.h"
#include "menu/Polls.h"
#include "menu/SettingsScript.h"
#include "menu/TrainingSettings.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Ui.h"
#include "shell/Themes.h"
#include "store/FontUpdater.h"
#include "store/StateStore.h"
#include "store/TextLanguage.h"

namespace cw {
namespace {

// A small fluent layer over the UI model, so a panel reads like its description. Everything is
// drawn with the shared palette: light rounded cards on a dimmed menu, accent buttons, dark fields.
enum class Look { Primary, Secondary, Dark, Plain };

struct UiBuilder {
  Scene& s;

  GameObject* Node(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, bool active = true) {
    GameObject* o = s.CreateObject(name, parent, active);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  }
  ui::Image* Paint(GameObject* o, const std::string& sprite, ui::Color c, bool raycast = true) {
    auto* img = o->AddComponent<ui::Image>();
    img->sprite = sprite;
    img->color = c;
    img->raycastTarget = raycast;
    return img;
  }
  // A full-screen layer of one colour.
  GameObject* Screen(GameObject* parent, const std::string& name, bool active, ui::Color c) {
    GameObject* o = Node(parent, name, {0, 0}, {1280, 720}, active);
    Paint(o, "", c);
    return o;
  }
  // A dialog: a dimmed cover over the whole screen (it also keeps taps off the menu behind) with a
  // rounded card of `size` in its middle. The dialog's own children are laid out on the card.
  GameObject* Panel(GameObject* parent, const std::string& name, ui::Vec2 size, bool active) {
    GameObject* o = Screen(parent, name, active, ui::Rgb(0x0B1220, 0.55f));
    Paint(Node(o, name + "Shadow", {0, -6}, {size.x + 36, size.y + 36}), "ui/shadow", ui::palette::Shadow, false);
    Paint(Node(o, name + "Card", {0, 0}, size), "ui/panel", ui::palette::Panel);
    return o;
  }
  // A text written as a key (lower-case letters, digits and '_') shows that key's text in the
  // current language and follows language changes; any other text is shown as it stands.
  ui::Text* Label(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                  int fontSize = 24, ui::Color color = ui::palette::Text, ui::TextAlign align = ui::TextAlign::MiddleCenter) {
    GameObject* o = Node(parent, name, pos, size);
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    // long words in some languages: shrink rather than spill out of the box
    t->bestFit = true;
    t->maxSize = fontSize;
    t->minSize = std::max(10, fontSize * 3 / 5);
    if (IsKey(text)) o->AddComponent<TextLanguage>()->key = text;
    return t;
  }
  ui::Text* Title(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                  int fontSize = 30) {
    ui::Text* t = Label(parent, name, pos, size, text, fontSize, ui::palette::TitleBar);
    t->fontStyle = ui::Text::Style::Bold;
    return t;
  }
  static bool IsKey(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
  }
  static ui::Color Fill(Look look) {
    switch (look) {
      case Look::Primary: return ui::palette::Accent;
      case Look::Secondary: return ui::palette::PanelAlt;
      case Look::Dark: return ui::palette::TitleBar;
      case Look::Plain: return ui::Rgb(0xFFFFFF);
    }
    return ui::palette::Accent;
  }
  ui::Button* Button(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                     Look look = Look::Primary, int fontSize = 22) {
    GameObject* o = Node(parent, name, pos, size);
    Paint(o, "ui/panel-small", Fill(look));
    auto* b = o->AddComponent<ui::Button>();
    if (!text.empty()) {
      const bool light = look == Look::Primary || look == Look::Dark;
      ui::Text* t = Label(o, name + "Text", {0, 0}, {size.x - 16, size.y}, text, fontSize,
                          light ? ui::palette::TextLight : ui::palette::Text);
      t->fontStyle = ui::Text::Style::Bold;
      t->wrap = false;  // a long word shrinks the text rather than breaking across lines
    }
    return b;
  }
  ui::Button* Button(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& text,
                     Component* target, const std::string& op, std::vector<OpArg> args = {}, Look look = Look::Primary) {
    auto* b = Button(parent, name, pos, size, text, look);
    ui::BindClick(b, target, op, std::move(args));
    return b;
  }
  // A flag button: the flag on a white tile.
  ui::Button* FlagButton(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& flag,
                         Component* target, int lang) {
    auto* b = Button(parent, name, pos, size, "", target, "SelectLanguage", {lang}, Look::Plain);
    Paint(Node(b->gameObject(), name + "Flag", {0, 0}, {size.x - 10, size.y - 10}), flag, {}, false);
    return b;
  }
  ui::InputField* Input(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size,
                        const std::string& placeholderName, const std::string& placeholder, ui::Text** ph) {
    GameObject* o = Node(parent, name, pos, size);
    Paint(o, "ui/panel-small", ui::palette::PanelDark);
    auto* f = o->AddComponent<ui::InputField>();
    const ui::Vec2 inner{size.x - 32, size.y};
    *ph = Label(o, placeholderName, {0, 0}, inner, placeholder, 22, {0.8f, 0.8f, 0.8f, 1});
    (*ph)->fontStyle = ui::Text::Style::Italic;
    f->placeholder = *ph;
    ui::Text* typed = Label(o, name + "Text", {0, 0}, inner, "", 24, ui::palette::TextLight);
    typed->bestFit = false;
    f->textComponent = typed;
    return f;
  }
  ui::Image* Picture(GameObject* parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size, const std::string& sprite,
                     bool active = true) {
    auto* img = Node(parent, name, pos, size, active)->AddComponent<ui::Image>();
    img->sprite = sprite;
    return img;
  }
  // A check box with its label to the right, `width` wide, its box at the left edge.
  ui::Toggle* Toggle(GameObject* parent, const std::string& name, ui::Vec2 pos, float width, const std::string& text,
                     Component* target, const std::string& op) {
    GameObject* o = Node(parent, name, pos, {width, 40});
    Paint(o, "", {0, 0, 0, 0});  // the whole row takes the tap
    auto* t = o->AddComponent<ui::Toggle>();
    GameObject* box = Node(o, name + "Box", {-width / 2 + 18, 0}, {32, 32});
    t->targetGraphic = Paint(box, "ui/panel-small", ui::palette::PanelAlt);
    t->graphic = Paint(Node(box, name + "Check", {0, 0}, {24, 24}), "ui/check", ui::palette::Accent, false);
    Label(o, name + "Label", {26, 0}, {width - 52, 40}, text, 20, ui::palette::Text, ui::TextAlign::MiddleLeft);
    ui::BindToggle(t, target, op);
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

  using namespace ui::palette;
  using ui::Rgb;
  // Background, title and the main buttons.
  anim->Background = u.Screen(canvas, "Background", true, anim->LightThemeBGColor)->GetComponent<ui::Image>();
  themes->ColoredElements.push_back(anim->Background.get());
  themes->LightColors.push_back(anim->LightThemeBGColor);
  themes->DarkColors.push_back(anim->DarkThemeBGColor);

  // The snow drifts over the background, behind everything else.
  GameObject* snow = u.Node(canvas, "SnowObject", {0, 0}, {1280, 720}, false);
  snow->AddComponent<SnowFall>();
  for (int i = 0; i < 36; ++i) {
    const float size = 14.0f + static_cast<float>((i * 7) % 17);
    u.Paint(u.Node(snow, "Snowflake" + std::to_string(i), {0, 400}, {size, size}), "Effects/snow",
            Rgb(0x9FB6DA, 0.6f + 0.04f * static_cast<float>(i % 10)), false);
  }
  settings->SnowObject = snow;

  // the game's name in the upper left
  ui::Text* title = u.Label(canvas, "TitleText", {-330, 290}, {560, 80}, "Chipwright", 56, TitleBar, ui::TextAlign::MiddleLeft);
  title->fontStyle = ui::Text::Style::Bold;
  themes->ColoredElements.push_back(title);
  themes->LightColors.push_back(TitleBar);
  themes->DarkColors.push_back(TextLight);

  // the main buttons in one column
  init->PlayButton = u.Button(canvas, "PlayButton", {0, 150}, {440, 76}, "play", init, "OnPlayClick");
  init->PlayButton->gameObject()->FindChild("PlayButtonText")->GetComponent<ui::Text>()->fontSize = 32;
  init->PlayButton->gameObject()->FindChild("PlayButtonText")->GetComponent<ui::Text>()->maxSize = 32;
  init->TutorialButton = u.Button(canvas, "TutorialButton", {0, 64}, {440, 60}, "tutorial", init, "PlayTutorial", {}, Look::Dark);
  u.Button(canvas, "SettingsButton", {-113, -10}, {214, 56}, "settings", anim, "OpenBlack", {"SettingsPanel"}, Look::Dark);
  u.Button(canvas, "CompaniesButton", {113, -10}, {214, 56}, "companies", anim, "OpenBlack", {"CompaniesEditorPanel"}, Look::Dark);

  // the light/dark switch in the upper right corner: a track with a round knob
  GameObject* themeSwitch = u.Node(canvas, "ThemeSwitch", {510, 290}, {200, 54});
  u.Paint(themeSwitch, "ui/pill", TitleBar);
  ui::BindClick(themeSwitch->AddComponent<ui::Button>(), anim, "SwitchTheme");
  u.Label(themeSwitch, "ThemeSun", {-75, 0}, {46, 46}, "☀", 26, Warning);
  u.Label(themeSwitch, "ThemeMoon", {75, 0}, {46, 46}, "☾", 26, TextLight);
  GameObject* knob = u.Node(themeSwitch, "ThemeSelector", {-75, 0}, {44, 44});
  u.Paint(knob, "ui/circle", TextLight, false);
  anim->ThemeSelector = knob->GetComponent<ui::RectTransform>();

  // The three save slots: white cards in a row.
  GameObject* slots = u.Node(canvas, "SaveSlots", {0, -205}, {1200, 190});
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const float x = static_cast<float>(-400 + 400 * i);
    u.Paint(u.Node(slots, "SaveSlotShadow" + n, {x, -5}, {410, 200}), "ui/shadow", Shadow, false);
    auto* b = u.Button(slots, "SaveSlot" + n, {x, 0}, {380, 170}, "", store, "SaveClick", {i}, Look::Plain);
    GameObject* o = b->gameObject();
    u.Paint(u.Node(o, "SaveSlotStripe" + n, {-176, 0}, {6, 130}), "", i == 0 ? Accent : i == 1 ? Good : Warning, false);
    ui::Text* t = u.Label(o, "SaveTitle" + n, {6, 44}, {330, 44}, "", 22, Text, ui::TextAlign::MiddleLeft);
    t->fontStyle = ui::Text::Style::Bold;
    store->SaveTitles.push_back(t);
    store->SaveDates.push_back(u.Label(o, "SaveDate" + n, {6, -4}, {330, 36}, "", 20, TextMuted, ui::TextAlign::MiddleLeft));
    store->SaveBalances.push_back(u.Label(o, "SaveBalance" + n, {6, -46}, {330, 36}, "", 22, Good, ui::TextAlign::MiddleLeft));
  }
  GameObject* attention = u.Panel(canvas, "AttentionPanel", {640, 300}, false);
  u.Label(attention, "AttentionText", {0, 50}, {560, 140}, "restore_backup_question", 24);
  u.Button(attention, "AgreeSaveButton", {-120, -90}, {200, 60}, "yes", store, "AgreeSave");
  u.Button(attention, "CancelRestoreButton", {120, -90}, {200, 60}, "no", settings, "ClosePanel", {"AttentionPanel"}, Look::Secondary);
  store->AttentionPanel = attention;
  GameObject* failed = u.Panel(canvas, "RestoreFailedPanel", {640, 260}, false);
  u.Label(failed, "RestoreFailedText", {0, 40}, {560, 120}, "restore_failed", 24);
  u.Button(failed, "CloseRestoreFailedButton", {0, -80}, {200, 60}, "ok", settings, "ClosePanel", {"RestoreFailedPanel"});
  store->RestoreFailedPanel = failed;

  // New game: the name step with the logo choice.
  GameObject* ng = u.Panel(canvas, "NewGamePanel", {900, 580}, false);
  init->NewGamePanel = ng;
  u.Title(ng, "NewGameTitle", {0, 240}, {800, 56}, "company_name", 32);
  ui::Text* ph = nullptr;
  auto* nameInput = u.Input(ng, "CompanyNameInput", {0, 160}, {600, 64}, "CompanyNamePlaceholder", "enter_company_name", &ph);
  nameInput->characterLimit = 24;
  init->CompanyNameInput = nameInput;
  init->CompanyNamePlaceholder = ph;
  {
    Handle<Initialization> h(init);
    nameInput->onValueChanged.AddListener([h](const std::string&) {
      if (h) h->OnKeypadClick();
    });
  }
  u.Paint(u.Node(ng, "LogoTile", {0, -5}, {200, 200}), "ui/panel", Rgb(0xFFFFFF), false);
  settings->LogoPreview = u.Picture(ng, "LogoPreview", {0, -5}, {160, 160}, "Logos/logo-0");
  settings->LogoPreview->preserveAspect = true;
  for (int i = 0; i < 6; ++i) settings->Logos.push_back("Logos/logo-" + std::to_string(i));
  u.Button(ng, "LogoPrevButton", {-170, -5}, {64, 64}, "<", settings, "ChangeLogo", {-1}, Look::Secondary);
  u.Button(ng, "LogoNextButton", {170, -5}, {64, 64}, ">", settings, "ChangeLogo", {1}, Look::Secondary);
  u.Button(ng, "GalleryButton", {0, -150}, {320, 52}, "choose_picture", settings, "GetImageFromGallery", {}, Look::Secondary);
  u.Button(ng, "ApplyCompanyNameButton", {0, -228}, {320, 64}, "next", init, "ApplyCompanyName");

  // New game: the difficulty step.
  GameObject* dp = u.Panel(canvas, "DifficultyPanel", {900, 560}, false);
  init->DifficultyPanel = dp;
  u.Title(dp, "DifficultyTitle", {0, 220}, {800, 56}, "difficulty", 32);
  const char* names[3] = {"normal", "hard", "extreme"};
  const ui::Color tones[3] = {Good, Warning, Bad};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const float x = static_cast<float>(-280 + 280 * i);
    auto* b = u.Button(dp, "DifficultyButton" + n, {x, 40}, {250, 170}, names[i], init, "OnDifficultyClick", {i},
                       Look::Plain);
    GameObject* bo = b->gameObject();
    bo->FindChild("DifficultyButton" + n + "Text")->GetComponent<ui::Text>()->color = Text;
    // one to three pips: how hard it is at a glance
    for (int k = 0; k <= i; ++k)
      u.Paint(u.Node(bo, "DifficultyPip" + n + "_" + std::to_string(k), {static_cast<float>(28 * k - 14 * i), 52}, {20, 20}),
              "ui/circle", tones[i], false);
    // chosen: a bar under the card
    GameObject* hl = u.Node(b->gameObject(), "DifficultyHighlight" + n, {0, -104}, {220, 10}, false);
    u.Paint(hl, "ui/pill", Accent, false);
    init->DifficultyHighliters.push_back(hl);
  }
  init->StartGameButton = u.Button(dp, "StartGameButton", {0, -200}, {320, 70}, "start", init, "ApplyNewGame");

  // The rival-name editor.
  GameObject* ce = u.Panel(canvas, "CompaniesEditorPanel", {800, 420}, false);
  u.Title(ce, "CompaniesEditorTitle", {0, 160}, {700, 56}, "companies", 30);
  GameObject* ddo = u.Node(ce, "CompanyNamesDropdown", {0, 70}, {500, 56});
  u.Paint(ddo, "ui/panel-small", Rgb(0xFFFFFF));
  auto* dd = ddo->AddComponent<ui::Dropdown>();
  dd->captionText = u.Label(ddo, "CompanyNamesCaption", {-20, 0}, {440, 56}, "", 22, Text, ui::TextAlign::MiddleLeft);
  u.Paint(u.Node(ddo, "CompanyNamesArrow", {222, 0}, {24, 24}), "ui/arrow-down", TextMuted, false);
  init->CompanyNamesDropdown = dd;
  ui::Text* eph = nullptr;
  init->CompaniesEditorInput = u.Input(ce, "CompaniesEditorInput", {0, -20}, {500, 56}, "CompaniesEditorPlaceholder",
                                       "new_name", &eph);
  init->CompaniesEditorPlaceholder = eph;
  u.Button(ce, "ChangeNameButton", {-110, -130}, {200, 60}, "rename", init, "ChangeName");
  u.Button(ce, "CloseCompaniesEditorButton", {110, -130}, {200, 60}, "close", anim, "CloseBlack", {"CompaniesEditorPanel"},
           Look::Secondary);

  // Settings: the game's options on the left, the links and the version on the right.
  GameObject* sp = u.Panel(canvas, "SettingsPanel", {1120, 660}, false);
  u.Title(sp, "SettingsTitle", {0, 288}, {800, 50}, "settings", 32);
  u.Paint(u.Node(sp, "SettingsDivider", {200, -10}, {2, 520}), "", PanelAlt, false);
  auto rowLabel = [&](const std::string& name, float y, const std::string& key) {
    u.Label(sp, name, {-420, y}, {240, 44}, key, 20, TextMuted, ui::TextAlign::MiddleLeft);
  };
  rowLabel("QualityLabel", 220, "graphics_quality");
  const char* q[3] = {"low", "medium", "high"};
  for (int i = 0; i < 3; ++i) {
    auto* b = u.Button(sp, "QualityButton" + std::to_string(i), {static_cast<float>(-200 + 124 * i), 220}, {116, 44}, q[i],
                       settings, "OnQualityButtonClick", {i}, Look::Secondary);
    b->gameObject()->FindChild("QualityButton" + std::to_string(i) + "Text")->GetComponent<ui::Text>()->maxSize = 18;
    GameObject* hl = u.Node(b->gameObject(), "QualityHighlight" + std::to_string(i), {0, -27}, {90, 6}, false);
    u.Paint(hl, "ui/pill", Accent, false);
    settings->QualityButtons.push_back(hl);
  }
  rowLabel("LanguageLabel", 150, "language");
  settings->LanguageImage = u.Picture(sp, "LanguageImage", {-232, 150}, {54, 36}, Flag(0));
  settings->CountrySprites.assign(9, "");
  for (int lang : kLanguages) settings->CountrySprites[lang] = Flag(lang);
  int col = 0;
  for (int lang : kLanguages)
    u.FlagButton(sp, "LanguageButton" + std::to_string(lang), {static_cast<float>(-168 + 55 * col++), 150}, {50, 38},
                 Flag(lang), settings, lang);
  rowLabel("AutosaveLabel", 80, "autosave");
  u.Button(sp, "AutosaveButton", {-120, 80}, {280, 44}, "", settings, "OnAutosaveClick", {}, Look::Secondary);
  settings->AutosaveText = u.Label(sp->FindChild("AutosaveButton"), "AutosaveText", {0, 0}, {260, 44}, "", 20);
  rowLabel("AnimSpeedLabel", 20, "animation_speed");
  u.Button(sp, "AnimSpeedButton", {-120, 20}, {280, 44}, "", settings, "OnAnimClickSpeed", {}, Look::Secondary);
  settings->AnimSpeedText = u.Label(sp->FindChild("AnimSpeedButton"), "AnimSpeedText", {0, 0}, {260, 44}, "", 20);
  settings->AutoResumingToggle = u.Toggle(sp, "AutoResumingToggle", {-280, -50}, 480, "auto_resuming", settings, "OnAutoResumingClick");
  settings->OfficeAnimToggle = u.Toggle(sp, "OfficeAnimToggle", {-280, -100}, 480, "office_animation", settings, "OnOfficeAnimClick");
  settings->AutosaveIconToggle = u.Toggle(sp, "AutosaveIconToggle", {-280, -150}, 480, "autosave_icon", settings, "AutosaveIconClick");
  settings->SnowToggle = u.Toggle(sp, "SnowToggle", {-280, -200}, 480, "snow", settings, "OnSnowClick");
  const char* links[5][3] = {{"AppPageButton", "rate_game", "OpenAppPage"},
                             {"YouTubeButton", "video_channel", "OpenYouTube"},
                             {"DiscordButton", "chat_server", "OpenDiscord"},
                             {"TelegramButton", "messenger_channel", "OpenTelegram"},
                             {"PrivacyPolicyButton", "privacy_policy", "OpenPrivacyPolicy"}};
  for (int i = 0; i < 5; ++i)
    u.Button(sp, links[i][0], {380, static_cast<float>(210 - 64 * i)}, {320, 52}, links[i][1], settings, links[i][2], {},
             Look::Dark);
  settings->VersionText = u.Label(sp, "VersionText", {380, -200}, {300, 36}, "", 18, TextMuted);
  u.Button(sp, "CloseSettingsButton", {0, -280}, {240, 56}, "close", anim, "CloseBlack", {"SettingsPanel"});

  // First-run panels: the tutorial offer under the language choice.
  GameObject* tp = u.Panel(canvas, "TrainingPanel", {800, 360}, false);
  u.Label(tp, "TrainingText", {0, 60}, {700, 160}, "tutorial_offer", 26);
  u.Button(tp, "TrainingYesButton", {-140, -110}, {240, 64}, "yes", init, "PlayTutorial");
  u.Button(tp, "TrainingNoButton", {140, -110}, {240, 64}, "no", settings, "ClosePanel", {"TrainingPanel"}, Look::Secondary);
  settings->TrainingPanel = tp;
  GameObject* fl = u.Panel(canvas, "FirstLanguagePanel", {940, 300}, false);
  u.Title(fl, "FirstLanguageText", {0, 80}, {820, 60}, "choose_language", 30);
  col = 0;
  for (int lang : kLanguages) {
    auto* b = u.FlagButton(fl, "FirstLanguageButton" + std::to_string(lang), {static_cast<float>(-378 + 126 * col++), -30},
                           {110, 76}, Flag(lang), settings, lang);
    ui::BindClick(b, settings, "ClosePanel", {"FirstLanguagePanel"});
  }
  settings->FirstLanguagePanel = fl;
  GameObject* v3 = u.Panel(canvas, "Version3_0Panel", {800, 400}, false);
  u.Label(v3, "Version3_0Text", {0, 50}, {720, 240}, "whats_new", 24);
  u.Button(v3, "CloseVersion3_0Button", {0, -140}, {220, 60}, "ok", settings, "ClosePanel", {"Version3_0Panel"});
  settings->Version3_0Panel = v3;
  GameObject* nv = u.Panel(canvas, "NewVersionAvailable", {700, 300}, false);
  settings->NewVersionText = u.Label(nv, "NewVersionText", {0, 40}, {620, 140}, "", 24);
  u.Button(nv, "CloseNewVersionButton", {0, -100}, {220, 60}, "ok", settings, "ClosePanel", {"NewVersionAvailable"});
  settings->NewVersionAvailable = nv;

  // The new-game pipeline's panel with its five rings, each with a marker that shows its turn.
  GameObject* ip = u.Screen(canvas, "InitPanel", false, Desktop);
  init->InitPanel = ip;
  const ui::Color ringTones[5] = {Accent, Good, Warning, Rgb(0xBB6BD9), Rgb(0x56CCF2)};
  for (int i = 0; i < 5; ++i) {
    float size = 110.0f + 70.0f * static_cast<float>(i);
    // the ring itself: a dotted orbit (small dots stay sharp at any ring size)
    GameObject* ro = u.Node(ip, "InitRing" + std::to_string(i), {0, 50}, {size, size});
    const int dots = 18 + 8 * i;
    for (int d = 0; d < dots; ++d) {
      const float a = 6.2831853f * static_cast<float>(d) / static_cast<float>(dots);
      u.Paint(u.Node(ro, "InitRingDot" + std::to_string(d), {(size / 2 - 3) * std::cos(a), (size / 2 - 3) * std::sin(a)}, {6, 6}),
              "ui/circle", {ringTones[i].r, ringTones[i].g, ringTones[i].b, 0.45f}, false);
    }
    u.Paint(u.Node(ro, "InitRingMarker" + std::to_string(i), {0, size / 2 - 3}, {22, 22}), "ui/circle", ringTones[i], false);
    ro->AddComponent<RingSpin>();
    init->InitProgressBars.push_back(ro->GetComponent<ui::RectTransform>());
  }
  u.Label(ip, "InitTitle", {0, 50}, {100, 30}, "Chipwright", 17, TextLight)->fontStyle = ui::Text::Style::Bold;
  init->InitializationStepText = u.Label(ip, "InitializationStepText", {0, -280}, {1000, 50}, "", 26, TextLight);

  // The loading screen of the scene change.
  GameObject* lp = u.Screen(canvas, "LoadingPanel", false, Desktop);
  init->LoadingPanel = lp;
  u.Label(lp, "LoadingTitle", {0, 90}, {800, 80}, "Chipwright", 48, TextLight)->fontStyle = ui::Text::Style::Bold;
  u.Paint(u.Node(lp, "LoadingBarTrack", {0, -40}, {808, 32}), "ui/pill", DesktopLight, false);
  auto* bar = u.Picture(lp, "LoadingProgressBar", {0, -40}, {800, 24}, "ui/pill");
  bar->color = Accent;
  bar->filled = true;
  bar->fillAmount = 0;
  bar->raycastTarget = false;
  init->LoadingProgressBar = bar;
  init->LoadingProgressText = u.Label(lp, "LoadingProgressText", {0, 10}, {300, 40}, "0%", 26, TextLight);

  // The black cover of the fades and the splash, on top of everything.
  auto* black = u.Picture(canvas, "BlackHider", {0, 0}, {1280, 720}, "", false);
  black->color = {0, 0, 0, 0};
  anim->BlackHider = black;
  GameObject* splash = u.Screen(canvas, "SplashPanel", false, Rgb(0x0E1626));
  u.Paint(u.Node(splash, "SplashMark", {0, 70}, {120, 120}), "Logos/logo-0", {}, false);
  u.Label(splash, "SplashTitle", {0, -40}, {900, 100}, "Chipwright", 72, TextLight)->fontStyle = ui::Text::Style::Bold;
  u.Label(splash, "SplashTagline", {0, -110}, {900, 40}, "2012 — 2035", 24, TextMuted);
  anim->SplashPanel = splash;
  ui::BindClick(splash->AddComponent<ui::Button>(), settings, "ClosePanel", {"SplashPanel"});
}

}  // namespace

void BuildMenuScene(SceneBuilder& b) { b.Step([](Scene& s) { BuildMenu(s); }); }

}  // namespace cw
