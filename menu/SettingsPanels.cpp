// The settings panel and the first-run notices: the language choice, the tutorial offer and the
// news of a version.
#include "menu/MenuPanels.h"
#include "shell/AudioController.h"

using namespace cw;
using namespace cw::ui;

namespace {

// Language buttons in the order the settings show them; indices 6 and 7 have no language.
constexpr int kLanguages[] = {0, 1, 2, 3, 4, 5, 8};

// The flag buttons and the CountrySprites table share this path; language 8 gives "Flags/lang-8".
std::string Flag(int lang) { return "Flags/lang-" + std::to_string(lang); }

// A flag on a white tile that chooses its language.
ButtonNode FlagButton(const Kit& k, const Node& parent, const std::string& name, Vec2 size, int lang, SettingsScript& settings) {
  // The language number itself travels as the argument, not the button's position: the seventh
  // flag sends 8. The button is returned so that a caller can chain more calls to it.
  ButtonNode b = k.Button(parent, name, "", Tone::Plain, size).Calls(&settings, "SelectLanguage", {lang});
  b.Child(name + "Flag").Stretch(5).Image(Flag(lang)).Passive();
  return b;
}

constexpr MessageRow kWhatsNew{.name = "Version3_0Panel", .icon = "", .tone = Tone::Accent, .textKey = "whats_new",
                               .closeKey = "ok", .card = {800, 400}};
// The text key is empty because the message holds a version number known only at run time;
// CheckVersion writes it through NewVersionText.
constexpr MessageRow kNewVersion{.name = "NewVersionAvailable", .icon = "", .tone = Tone::Accent, .textKey = "",
                                 .closeKey = "ok", .card = {700, 300}, .stem = "NewVersion"};

}  // namespace

// The game's options on the left, the links and the version on the right.
void BuildSettingsPanel(Kit& k, SettingsScript& settings, Animations& anim) {
  using namespace palette;
  // The close button at the end passes this same name to CloseBlack, so a rename has to change
  // both.
  DialogNode sp = k.Dialog("SettingsPanel", {1120, 660});
  Node card = sp.card;
  card.Key("SettingsTitle", "settings", MenuTitle(32)).Top(50, 17);
  // A thin upright line: the side insets 759 and 359 leave 2 of the card's 1120 units.
  card.Child("SettingsDivider").Inset(759, 359, 80, 60).Image("", PanelAlt).Passive();

  Node options = card.Column("SettingsOptions", 26, {20, 380, 88, 0});
  const TextStyle rowLabel = MenuText(20, TextMuted, TextAlign::MiddleLeft);
  // A row: its label, then its choices `width` wide and `spacing` apart.
  auto row = [&](const std::string& stem, const std::string& key, float width, float spacing) {
    Node r = options.Row(stem + "Row", 44, 40).Align(TextAlign::MiddleLeft);
    r.Key(stem + "Label", key, rowLabel).Size(240, 44);
    // Returns the inner row, so callers add only their choices and the label stays apart from
    // them.
    return r.Row(stem + "Choices", 44, spacing).Width(width).Align(TextAlign::MiddleLeft);
  };

  // The width is the exact sum of the content: three buttons of 116 and two gaps of 8 make 364.
  Node quality = row("Quality", "graphics_quality", 364, 8);
  const char* levels[3] = {"low", "medium", "high"};
  for (int i = 0; i < 3; ++i) {
    // The position in levels is the argument of the click: 0 for low, 1 for medium, 2 for high.
    ButtonNode b = k.Button(quality, "QualityButton" + std::to_string(i), levels[i], Tone::Secondary, {116, 44})
                       .Calls(&settings, "OnQualityButtonClick", {i});
    b.text()->maxSize = 18;
    Node chosen = b.Child("QualityHighlight" + std::to_string(i)).At({0.5f, 0}, 0, -8, 90, 6).Image("ui/pill", Accent).Passive().Active(false);
    // QualityButtons holds the highlight bars, not the buttons. They start inactive, so none is
    // marked until one is activated.
    settings.QualityButtons.push_back(chosen.object);
  }

  // 446 is the current flag of 54, a gap of 12 and the flag row of 380.
  Node language = row("Language", "language", 446, 12);
  settings.LanguageImage = language.Child("LanguageImage").Size(54, 36).Image(Flag(0)).Get<Image>();
  // Indexed by language number, so it needs 9 slots to reach language 8; slots 6 and 7 stay empty.
  // A higher number in kLanguages needs a larger size here, or the loop below writes past the end.
  settings.CountrySprites.assign(9, "");
  for (int lang : kLanguages) settings.CountrySprites[static_cast<size_t>(lang)] = Flag(lang);
  // Seven flags of 50 and six gaps of 5 make 380; another language needs more width here and in
  // the row around it.
  Node flags = language.Row("LanguageFlags", 38, 5).Width(380);
  for (int lang : kLanguages) FlagButton(k, flags, "LanguageButton" + std::to_string(lang), {50, 38}, lang, settings);

  // A button that shows its current choice and moves on to the next.
  auto cycle = [&](const std::string& stem, const std::string& key, const std::string& op) {
    // The button's text starts empty. Its handle goes back to the caller, which keeps it in
    // settings so that the current choice can be written there later.
    Node choices = row(stem, key, 280, 0);
    ButtonNode b = k.Button(choices, stem + "Button", "", Tone::Secondary, {280, 44}).Calls(&settings, op);
    return b.Literal(stem + "Text", "", MenuText(20)).Inset(10, 10, 0, 0).Get<ui::Text>();
  };
  settings.AutosaveText = cycle("Autosave", "autosave", "OnAutosaveClick");
  settings.AnimSpeedText = cycle("AnimSpeed", "animation_speed", "OnAnimClickSpeed");

  // The two audio switches, each an icon that shows whether it is on.
  if (auto* audio = settings.gameObject()->GetComponent<AudioController>()) {
    // The switches need an AudioController on the same object as the settings; without one the
    // whole row is left out and the rest of the panel is built as usual.
    Node switches = row("Audio", "sound_and_music", 280, 16);
    for (auto [name, op] : {std::pair{"SoundImage", "OnSoundClick"}, std::pair{"MusicImage", "OnMusicClick"}}) {
      // These clicks go to the audio controller, unlike the other options, which call settings.
      ButtonNode b = k.Button(switches, std::string(name) + "Button", "", Tone::Secondary, {64, 44}).Calls(audio, op);
      // Entry 1 of each icon list is the starting picture, so both lists must be filled before
      // this panel is built.
      Node icon = b.Child(name).Stretch(6).Image(std::string(name) == "SoundImage" ? audio->SoundIcons[1] : audio->MusicIcons[1], palette::TitleBar).Passive();
      // The button is wider than it is high, and the icon stretches with it; keeping the aspect
      // stops the picture from being distorted.
      icon.Get<Image>()->preserveAspect = true;
      (std::string(name) == "SoundImage" ? audio->SoundImage : audio->MusicImage) = icon.Get<Image>();
    }
  }

  Node toggles = options.Column("SettingsToggles", 10, {20, 0, 2, 0}).Centered().Align(TextAlign::UpperLeft).Height(192);
  // The handlers are named by strings that the compiler does not check, so a renamed method must
  // be changed here too. Each toggle is kept in settings.
  settings.AutoResumingToggle = k.Toggle(toggles, "AutoResumingToggle", "auto_resuming", 480).Toggles(&settings, "OnAutoResumingClick").toggle();
  settings.OfficeAnimToggle = k.Toggle(toggles, "OfficeAnimToggle", "office_animation", 480).Toggles(&settings, "OnOfficeAnimClick").toggle();
  settings.AutosaveIconToggle = k.Toggle(toggles, "AutosaveIconToggle", "autosave_icon", 480).Toggles(&settings, "AutosaveIconClick").toggle();
  settings.SnowToggle = k.Toggle(toggles, "SnowToggle", "snow", 480).Toggles(&settings, "OnSnowClick").toggle();

  // Starts at 760, on the divider, and leaves 360 of the card's width for links 320 wide.
  Node side = card.Child("SettingsSide").Inset(760, 0, 94, 112);
  Node links = side.Column("SettingsLinks", 12).Centered();
  // Each row holds the button's name, its text key and the settings method it calls. A sixth link
  // needs the first array size raised.
  const char* linkRows[5][3] = {{"AppPageButton", "rate_game", "OpenAppPage"},
                                {"YouTubeButton", "video_channel", "OpenYouTube"},
                                {"DiscordButton", "chat_server", "OpenDiscord"},
                                {"TelegramButton", "messenger_channel", "OpenTelegram"},
                                {"PrivacyPolicyButton", "privacy_policy", "OpenPrivacyPolicy"}};
  for (auto& l : linkRows) k.Button(links, l[0], l[1], Tone::Dark, {320, 52}).Calls(&settings, l[2]);
  settings.VersionText = side.Literal("VersionText", "", MenuText(18, TextMuted)).Bottom(36).Get<ui::Text>();

  Node close = card.Row("SettingsWays", 56).Bottom(56, 22);
  k.Button(close, "CloseSettingsButton", "close", Tone::Accent, {240, 56}).Calls(&anim, "CloseBlack", {"SettingsPanel"});
}

// Builds four panels and keeps their handles in settings, which can then show them; init serves
// only the tutorial button.
void BuildFirstRunPanels(Kit& k, SettingsScript& settings, Initialization& init) {
  // The tutorial offer under the language choice.
  DialogNode tp = k.Dialog("TrainingPanel", {800, 360});
  tp.card.Key("TrainingText", "tutorial_offer", MenuText(26)).Inset(50, 50, 40, 160);
  Node answers = tp.card.Row("TrainingAnswers", 64, 40).Bottom(64, 38);
  // Yes hands over to PlayTutorial and asks for no closing here, while No does nothing but close
  // the panel.
  k.Button(answers, "TrainingYesButton", "yes", Tone::Accent, {240, 64}).Calls(&init, "PlayTutorial");
  k.Button(answers, "TrainingNoButton", "no", Tone::Secondary, {240, 64}).Calls(&settings, "ClosePanel", {"TrainingPanel"});
  settings.TrainingPanel = tp.panel.object;

  DialogNode fl = k.Dialog("FirstLanguagePanel", {940, 300});
  Node body = fl.card.Column("FirstLanguageBody", 42, {0, 0, 40, 0}).Centered();
  body.Key("FirstLanguageText", "choose_language", MenuTitle(30)).Size(820, 60);
  // Seven flags of 110 and six gaps of 16 make 866.
  Node flags = body.Row("FirstLanguageFlags", 76, 16).Width(866);
  // Here a flag has two calls: SelectLanguage from FlagButton, then ClosePanel, so one press both
  // chooses the language and dismisses the panel.
  for (int lang : kLanguages)
    FlagButton(k, flags, "FirstLanguageButton" + std::to_string(lang), {110, 76}, lang, settings)
        .Calls(&settings, "ClosePanel", {"FirstLanguagePanel"});
  settings.FirstLanguagePanel = fl.panel.object;

  // The argument of ClosePanel repeats the name in the message row; the two must stay equal.
  settings.Version3_0Panel = k.Message(kWhatsNew, &settings, "ClosePanel", {"Version3_0Panel"}).panel.object;
  MessageNode nv = k.Message(kNewVersion, &settings, "ClosePanel", {"NewVersionAvailable"});
  // CheckVersion fills this text before it activates the panel.
  settings.NewVersionText = nv.text.Get<ui::Text>();
  settings.NewVersionAvailable = nv.panel.object;
}
