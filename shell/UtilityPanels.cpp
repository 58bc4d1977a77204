// The developer console, the sandbox and the frames-per-second counter.
#include "shell/UtilityPanels.h"

#include "platform/ui/PanelToggle.h"
#include "shell/DevellopingUtile.h"
#include "shell/Sandbox.h"
#include "shell/ShowFPS.h"
#include "store/Keys.h"

using namespace cw::ui;

namespace shell {

namespace {
constexpr Color kConsoleBg = Rgb(0x0E1420);
constexpr Color kConsoleLine = Rgb(0x1A2333);
const TextStyle kMono = TextStyle{20, palette::TextLight, TextAlign::UpperLeft}.Spacing(1.1f);

constexpr const char* kCommandsList =
    "setint.<key>.<value>      setlong.<key>.<value>\n"
    "setfloat.<key>.<value>    setstring.<key>.<text>\n"
    "getint.<key>   getlong.<key>   getfloat.<key>   getstring.<key>\n"
    "setcolor.<colour>   colors   fps.<frames per second>\n"
    "totaldays.<day>.<month>.<year>   removealldata   commands";

Text* Mono(Node n) {
  auto* t = n.Get<Text>();
  t->font = "DejaVuSansMono";
  return t;
}

// A notice over an app's body (not over its title bar, whose close button stays in reach).
Node Overlay(Node body, const std::string& name, Vec2 card) {
  // Starts hidden. Callers look the card up as the overlay's name plus "Card", so the suffix here
  // and their FindChild strings must change together.
  Node cover = body.Child(name).Stretch().Image("", Rgb(0x0B1220, 0.6f)).Active(false);
  cover.Child(name + "Card").At({0.5f, 0.5f}, 0, 0, card.x, card.y).Image("ui/panel", palette::Panel);
  return cover;
}
}  // namespace

// Builds the console directly on `window`, which also carries the component, and connects the
// input field, the output text and the run button to it.
DevellopingUtile& BuildConsoleApp(Kit& k, cw::GameObject* window, AppsController& apps) {
  Node body(window);
  body.Image("", kConsoleBg);
  auto* console = body.object->AddComponent<DevellopingUtile>();
  console->appsController = &apps;
  console->CommandsList = kCommandsList;
  Node column = body.Column("ConsoleBody", 16, {40, 40, 28, 28});

  Node line = column.Row("ConsoleLine", 60, 14).Align(TextAlign::MiddleLeft);
  Node prompt = line.Literal("ConsolePrompt", ">", kMono.Size(30).Bold().Align(TextAlign::MiddleCenter)).Size(30, 60);
  InputNode input = k.Input(line, "ConsoleInput", "ConsoleInputHint", "console_hint", {972, 60});
  input.Get<Image>()->color = kConsoleLine;
  Mono(input.typed)->alignment = TextAlign::MiddleLeft;
  input.placeholder.Get<Text>()->alignment = TextAlign::MiddleLeft;
  console->inputField = input.field();
  k.Button(line, "ConsoleRunButton", "console_run", Tone::Accent, {170, 60}).Calls(console, "Launch");

  Node out = column.Child("ConsoleOutput").Height(420).Image("ui/panel-small", kConsoleLine);
  console->outputText = Mono(out.Literal("outputText", "", kMono).Inset(20, 20, 16, 16));
  column.Key("ConsoleNote", "console_note", style::Muted.Size(18).Tint(Rgb(0x8A96AB)).Shrink(11)).Height(28);

  // Gathers the prompt, the typed text and the output in ColorTexts; the input's placeholder is
  // left out and keeps its own colour. The output is wrapped in a Node again because Mono returned
  // its Text.
  for (Node n : {prompt, input.typed, Node(console->outputText->gameObject())}) console->ColorTexts.emplace_back(n.Get<Text>());
  return *console;
}

// Creates the widgets and hands them to the Sandbox's handles. The dropdowns get no options and
// the value line no text here: Sandbox::Start fills them in, so the handles must be set before it
// runs.
Sandbox& BuildSandboxApp(Kit& k, cw::GameObject* window, AppsController& apps) {
  Node body(window);
  auto* sandbox = body.object->AddComponent<Sandbox>();
  // Opening app 14 goes through Sandbox::Open, which refreshes the value and the warning. The hook
  // keeps a handle and tests it on each call, so an empty one makes it do nothing.
  apps.OpenHooks[14] = [h = cw::Handle<Sandbox>(sandbox)] {
    if (h) h->Open();
  };
  Node column = body.Column("SandboxBody", 22, {0, 0, 60, 0}).Centered();
  column.Key("SandboxIntro", "sandbox_intro", style::Body.Size(22).Tint(palette::TextMuted).Shrink(13)).Size(900, 60);

  Node choose = column.Row("SandboxChoice", 56, 20).Size(900, 56);
  DropdownNode what = k.Dropdown(choose, "CharDropdown", "CharDropdownText", "CharDropdownArrow", {380, 56});
  // Both dropdowns share this handler, since a change of kind or of office selects another value
  // to show. The string must match a name added in Sandbox::RegisterOps, so renaming the operation
  // means changing both places.
  what.Values(sandbox, "OnDropdownValueChanged");
  sandbox->CharDropdown = what.dropdown();
  DropdownNode office = k.Dropdown(choose, "OfficeDropdown", "OfficeDropdownText", "OfficeDropdownArrow", {380, 56});
  office.Values(sandbox, "OnDropdownValueChanged");
  sandbox->OfficeDropdown = office.dropdown();

  sandbox->CurrentValue =
      column.Literal("CurrentValue", "", style::Body.Size(30).Bold().Shrink(16)).Size(900, 56).Get<Text>();

  Node set = column.Row("SandboxSet", 60, 20).Size(900, 60);
  InputNode value = k.Input(set, "ValueInput", "ValueInputHint", "sandbox_new_value", {480, 60});
  value.field()->contentType = InputField::ContentType::IntegerNumber;
  // Money and fans are read with ParseLong, and 20 characters is just enough for the longest
  // signed 64-bit number: -9223372036854775808 has 19 digits and a sign.
  value.field()->characterLimit = 20;
  sandbox->ValueInput = value.field();
  k.Button(set, "ApplyValueButton", "sandbox_apply", Tone::Good, {280, 60}).Calls(sandbox, "ApplyValueChange");
  column.Key("SandboxLimit", "sandbox_limit", style::Muted.Size(18).Align(TextAlign::MiddleCenter)).Size(900, 30);

  // The memory module's look: two modules to choose between, the chosen one in full colour.
  Node looks = column.Row("RamDesignChoice", 64, 16).Size(900, 64);
  looks.Key("RamDesignTitle", "sandbox_ram_design", style::Body.Size(22).Align(TextAlign::MiddleRight).Shrink(13)).Size(360, 64);
  // The loop runs to 2 because RAMCreationDesignImages holds two handles. The same i gives the
  // tap's argument and the image's slot, so the module labelled 2 sends 1 and lights slot 1.
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    Node pick = looks.Child("RamDesignText" + n).Size(130, 64).Image("ui/panel-small", palette::TitleBar).Button().Calls(sandbox, "RamDesignTextClick", {n});
    Node module = pick.Child("RAMCreationDesignImage" + n).At({0, 0.5f}, 14, 0, 44, 44).Pivot({0, 0.5f}).Image(keys::kKindIcons[keys::kRAM]).Passive();
    pick.Literal("RamDesignNumber" + n, std::to_string(i + 1), style::Body.Size(24).Bold().Tint(palette::TextLight).Align(TextAlign::MiddleLeft)).Inset(72, 0, 0, 0).Passive();
    sandbox->RAMCreationDesignImages[static_cast<size_t>(i)] = module.Get<Image>();
  }
  // Has to follow the loop, as it tints the images stored there and would skip empty handles.
  // Module 0 starts at full opacity and module 1 at 0.4.
  sandbox->RamDesignTextClick(0);

  // Sandbox::Start, Sandbox::Open and an apply before acceptance show this notice;
  // ConfirmUsingSandbox records the acceptance and hides it. The card offers no button to decline.
  Node warning = Overlay(body, "AchievementsOffPanel", {760, 330});
  Node card(warning.object->FindChild("AchievementsOffPanelCard"));
  card.Child("WarningIcon").At({0.5f, 1}, 0, -26, 64, 64).Pivot({0.5f, 1}).Image("Icons/warning", palette::Warning).Passive();
  card.Key("AchievementsOffText", "sandbox_warning", style::Body.Size(23).Shrink(14)).Inset(40, 40, 100, 110);
  Node ways = card.Row("AchievementsOffWays", 60, 20).Bottom(60, 30);
  k.Button(ways, "ConfirmSandboxButton", "sandbox_accept", Tone::Warning, {360, 60}).Calls(sandbox, "ConfirmUsingSandbox");
  sandbox->AchievementsOffPanel = warning.object;

  Node tooBig = Overlay(body, "MaxValuePanel", {640, 260});
  // Dismissing this notice changes nothing in the Sandbox, so the button calls a PanelToggle on
  // the overlay instead of a Sandbox operation.
  auto* closer = tooBig.object->AddComponent<PanelToggle>();
  Node tooBigCard(tooBig.object->FindChild("MaxValuePanelCard"));
  tooBigCard.Key("MaxValueText", "sandbox_max_value", style::Body.Size(23).Shrink(14)).Inset(36, 36, 30, 110);
  Node ok = tooBigCard.Row("MaxValueWays", 56).Bottom(56, 30);
  k.Button(ok, "CloseMaxValueButton", "ok", Tone::Accent, {220, 56}).Calls(closer, "Close");
  sandbox->MaxValuePanel = tooBig.object;
  return *sandbox;
}

ShowFPS& BuildFpsCounter(Kit& k) {
  Node holder = k.canvas.Child("FpsCounter").At({1, 0}, -12, 12, 110, 34).Pivot({1, 0});
  auto* fps = holder.object->AddComponent<ShowFPS>();
  Node text = holder.Literal("fpsText", "", TextStyle{20, palette::Good, TextAlign::MiddleRight}.Bold()).Stretch().Passive();
  text.Image("ui/panel-small", Rgb(0x000000, 0.45f)).Passive();
  fps->fpsText = text.Get<Text>();
  // Hides the text and leaves the holder, which carries ShowFPS, active. ShowFPS::Start then shows
  // the text if `ShowFps` is stored as nonzero, and the toggle's handler switches it later.
  text.Active(false);
  return *fps;
}

// Adds the controls to the ShowFPS passed in, so one component can serve both the counter and its
// settings. They must be in place before its Start, which marks the stored rate's button and sets
// the toggle. A null parent adds nothing.
void BuildFpsChoice(Kit& k, cw::GameObject* parent, ShowFPS& fps) {
  if (!parent) return;
  Node block = Node(parent).Child("FpsChoice").Bottom(92, 38);
  Node column = block.Column("FpsChoiceBody", 8).Centered();
  Node rates = column.Row("FpsRates", 44, 6).Size(320, 44);
  rates.Key("FpsLabel", "frame_rate", TextStyle{18, palette::TextMuted, TextAlign::MiddleLeft}.Shrink(11)).Size(112, 44);
  // Both colours default to white in ShowFPS, which would leave the chosen button looking like the
  // others.
  fps.activeColor = Rgb(0xB9D3F7);
  fps.nonActiveColor = palette::PanelAlt;
  // The count must match kRates. Each i is the button's argument, its place in fpsButtons and the
  // index of its figure: button 2 shows 120 and stores 2 as `Fps`, which ApplyRate turns back into
  // 120.
  for (int i = 0; i < 3; ++i) {
    ButtonNode b = k.Button(rates, "FpsButton" + std::to_string(i), "", Tone::Secondary, {62, 44}).Calls(&fps, "OnFpsButtonClick", {i});
    b.Literal("FpsButtonText" + std::to_string(i), std::to_string(ShowFPS::kRates[static_cast<size_t>(i)]),
              TextStyle{18, palette::Text}.Bold())
        .Stretch()
        .Passive();
    fps.fpsButtons.emplace_back(b.Get<Image>());
  }
  fps.fpsOnToggle = k.Toggle(column, "FpsToggle", "show_fps", 320).Toggles(&fps, "OnFpsToggleValueChanged").toggle();
}

}  // namespace shell
