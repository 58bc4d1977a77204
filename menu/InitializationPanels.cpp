// The main buttons, the new-game steps, the rival editor, the new-game pipeline's rings and the
// loading screen.
#include <cmath>

#include "menu/MenuEffects.h"
#include "menu/MenuPanels.h"

using namespace cw;
using namespace cw::ui;

Kit::Options MenuLook() {
  Kit::Options o;
  o.button.label = TextStyle{22, palette::TextLight}.Bold().NoWrap().Shrink(13);  // a long word shrinks, never breaks
  o.button.inset = {8, 0};
  o.buttonSize = {200, 60};
  o.closeFirst = true;
  return o;
}

// Play, the tutorial, the settings and the rival names, in one column in the middle.
void BuildMainButtons(Kit& k, Initialization& init, Animations& anim) {
  Node column = k.canvas.Child("MainButtons").At({0.5f, 1}, 0, -172, 440, 226).Column("MainButtonsColumn", 16);
  ButtonNode play = k.Button(column, "PlayButton", "play", Tone::Accent, {440, 76}).Calls(&init, "OnPlayClick");
  play.text()->fontSize = play.text()->maxSize = 32;
  init.PlayButton = play.button();
  // The tutorial shares its row with the history of finished games (its builder adds that button).
  Node top = column.Row("MainButtonsTopRow", 60, 12);
  init.TutorialButton = k.Button(top, "TutorialButton", "tutorial", Tone::Dark, {214, 60}).Calls(&init, "PlayTutorial").button();
  Node row = column.Row("MainButtonsRow", 56, 12);
  k.Button(row, "SettingsButton", "settings", Tone::Dark, {214, 56}).Calls(&anim, "OpenBlack", {"SettingsPanel"});
  ButtonNode companies = k.Button(row, "CompaniesButton", "companies", Tone::Dark, {214, 56});
  companies.Calls(&anim, "OpenBlack", {"CompaniesEditorPanel"});
  // Two words or a hyphened pair ("Rival companies", "Компании-конкуренты") take two lines rather
  // than shrink beside the other buttons' labels; a single long word still shrinks.
  companies.text()->wrap = true;
}

void BuildNewGamePanels(Kit& k, Initialization& init, SettingsScript& settings) {
  using namespace palette;
  // The name step with the logo choice.
  DialogNode ng = k.Dialog("NewGamePanel", {900, 580});
  init.NewGamePanel = ng.panel.object;
  Node steps = ng.card.Column("NewGameSteps", 20, {0, 0, 22, 0}).Centered();
  steps.Key("NewGameTitle", "company_name", MenuTitle(32)).Size(800, 56);
  InputNode name = k.Input(steps, "CompanyNameInput", "CompanyNamePlaceholder", "enter_company_name", {600, 64});
  name.field()->characterLimit = 24;
  name.Values(&init, "OnKeypadClick");
  init.CompanyNameInput = name.field();
  init.CompanyNamePlaceholder = name.placeholder.Get<ui::Text>();
  Node logos = steps.Row("LogoChoice", 200, 38).Width(440);
  k.Button(logos, "LogoPrevButton", "", Tone::Secondary, {64, 64}).Calls(&settings, "ChangeLogo", {-1}).Literal("LogoPrevButtonText", "<", MenuText(22).Bold()).Stretch();
  Node tile = logos.Child("LogoTile").Size(200, 200).Image("ui/panel", Rgb(0xFFFFFF)).Passive();
  settings.LogoPreview = tile.Child("LogoPreview").At({0.5f, 0.5f}, 0, 0, 160, 160).Image("Logos/logo-0").Get<Image>();
  settings.LogoPreview->preserveAspect = true;
  for (int i = 0; i < 6; ++i) settings.Logos.push_back("Logos/logo-" + std::to_string(i));
  k.Button(logos, "LogoNextButton", "", Tone::Secondary, {64, 64}).Calls(&settings, "ChangeLogo", {1}).Literal("LogoNextButtonText", ">", MenuText(22).Bold()).Stretch();
  k.Button(steps, "GalleryButton", "choose_picture", Tone::Secondary, {320, 52}).Calls(&settings, "GetImageFromGallery");
  Node nameWays = steps.Row("NewGameWays", 64, 24).Width(600);
  k.Button(nameWays, "NewGameBackButton", "back", Tone::Secondary, {220, 64}).Calls(&init, "CloseNewGameStep");
  k.Button(nameWays, "ApplyCompanyNameButton", "next", Tone::Accent, {320, 64}).Calls(&init, "ApplyCompanyName");

  // The difficulty step: three cards with one to three pips (how hard it is at a glance), a line
  // that says what the difficulty changes, and a bar under the chosen one. Start stays disabled
  // until one is chosen.
  DialogNode dp = k.Dialog("DifficultyPanel", {900, 560});
  init.DifficultyPanel = dp.panel.object;
  Node body = dp.card.Column("DifficultyBody", 60, {0, 0, 32, 0}).Centered();
  body.Key("DifficultyTitle", "difficulty", MenuTitle(32)).Size(800, 56);
  // Room for three lines of effect under each name, so every card keeps the same text size.
  Node cards = body.Row("DifficultyCards", 200, 30).Width(810);
  const char* names[3] = {"normal", "hard", "extreme"};
  const char* effects[3] = {"normal_effect", "hard_effect", "extreme_effect"};
  const Color tones[3] = {Good, Warning, Bad};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    ButtonNode b = k.Button(cards, "DifficultyButton" + n, names[i], Tone::Plain, {250, 200}).Calls(&init, "OnDifficultyClick", {i});
    b.label.Inset(12, 12, 50, 90);
    b.Key("DifficultyEffect" + n, effects[i], TextStyle{17, palette::TextMuted}.Shrink(11)).Passive().Inset(14, 14, 108, 10);
    Node pips = b.Row("DifficultyPips" + n, 20, 8).Top(20, 23);
    for (int p = 0; p <= i; ++p) pips.Child("DifficultyPip" + n + "_" + std::to_string(p)).Size(20, 20).Image("ui/circle", tones[i]).Passive();
    Node chosen = b.Child("DifficultyHighlight" + n).At({0.5f, 0}, 0, -24, 220, 10).Image("ui/pill", Accent).Passive().Active(false);
    init.DifficultyHighliters.push_back(chosen.object);
  }
  Node start = dp.card.Row("DifficultyWays", 70, 24).Bottom(70, 45);
  k.Button(start, "DifficultyBackButton", "back", Tone::Secondary, {220, 70}).Calls(&init, "CloseNewGameStep");
  init.StartGameButton = k.Button(start, "StartGameButton", "start", Tone::Accent, {320, 70}).Calls(&init, "ApplyNewGame").button();
}

// The rival-name editor: choose a rival, type its new name.
void BuildCompaniesEditor(Kit& k, Initialization& init, Animations& anim) {
  DialogNode ce = k.Dialog("CompaniesEditorPanel", {800, 420});
  Node body = ce.card.Column("CompaniesEditorBody", 34, {0, 0, 22, 0}).Centered();
  body.Key("CompaniesEditorTitle", "companies", MenuTitle(30)).Size(700, 56);
  init.CompanyNamesDropdown = k.Dropdown(body, "CompanyNamesDropdown", "CompanyNamesCaption", "CompanyNamesArrow", {500, 56}).dropdown();
  InputNode input = k.Input(body, "CompaniesEditorInput", "CompaniesEditorPlaceholder", "new_name", {500, 56});
  init.CompaniesEditorInput = input.field();
  init.CompaniesEditorPlaceholder = input.placeholder.Get<ui::Text>();
  Node ways = ce.card.Row("CompaniesEditorWays", 60, 20).Bottom(60, 50);
  k.Button(ways, "ChangeNameButton", "rename").Calls(&init, "ChangeName");
  k.Button(ways, "CloseCompaniesEditorButton", "close", Tone::Secondary).Calls(&anim, "CloseBlack", {"CompaniesEditorPanel"});
}

void BuildLoadingPanels(Kit& k, Initialization& init) {
  using namespace palette;
  // The new-game pipeline: five rings, each a dotted orbit (small dots stay sharp at any ring
  // size) with a marker that shows its turn, and the step under them.
  Node ip = k.Screen("InitPanel", Desktop);
  init.InitPanel = ip.object;
  Node stage = ip.Child("InitStage").Inset(0, 0, 0, 100);
  const Color ringTones[5] = {Accent, Good, Warning, Rgb(0xBB6BD9), Rgb(0x56CCF2)};
  for (int i = 0; i < 5; ++i) {
    const float size = 110.0f + 70.0f * static_cast<float>(i);
    Node ring = stage.Child("InitRing" + std::to_string(i)).Size(size, size);
    const int dots = 18 + 8 * i;
    const float r = size / 2 - 3;
    const Color dot{ringTones[i].r, ringTones[i].g, ringTones[i].b, 0.45f};
    for (int d = 0; d < dots; ++d) {
      const float a = 6.2831853f * static_cast<float>(d) / static_cast<float>(dots);
      ring.Child("InitRingDot" + std::to_string(d)).Pos(r * std::cos(a), r * std::sin(a)).Size(6, 6).Image("ui/circle", dot).Passive();
    }
    ring.Child("InitRingMarker" + std::to_string(i)).Pos(0, r).Size(22, 22).Image("ui/circle", ringTones[i]).Passive();
    ring.Add<RingSpin>();
    init.InitProgressBars.push_back(ring.rect);
  }
  stage.Literal("InitTitle", "Chipwright", MenuText(17, TextLight).Bold()).Size(100, 30);
  init.InitializationStepText = ip.Literal("InitializationStepText", "", MenuText(26, TextLight)).At({0.5f, 0}, 0, 55, 1000, 50).Get<ui::Text>();

  // The loading screen of the scene change.
  Node lp = k.Screen("LoadingPanel", Desktop);
  init.LoadingPanel = lp.object;
  Node stack = lp.Child("LoadingStage").Inset(0, 0, 0, 74).Child("LoadingStack").Size(808, 186).Column("LoadingColumn", 17).Centered();
  stack.Literal("LoadingTitle", "Chipwright", MenuText(48, TextLight).Bold()).Size(800, 80);
  init.LoadingProgressText = stack.Literal("LoadingProgressText", "0%", MenuText(26, TextLight)).Size(300, 40).Get<ui::Text>();
  init.LoadingProgressBar = k.Progress(stack, "LoadingBarTrack", "LoadingProgressBar", {808, 32}, "ui/pill", DesktopLight, Accent, 4).image();
}
