// The menu side of the start scene's controller: start-up, Play, the tutorial button, the name and
// difficulty steps, the rival-name editor, the keypad sound and the scene load.
#include "menu/Initialization.h"

#include "menu/Animations.h"
#include "platform/core/ComponentCalls.h"
#include "menu/SettingsScript.h"
#include "store/TrainingSettings.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "store/LanguageController.h"

namespace {
// Cuts white space at both ends and keeps it inside; a text of blanks gives "". For "  Nova " the
// ends are 2 and 5, so four characters are kept.
std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  size_t a = s.find_first_not_of(ws);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(ws);
  return s.substr(a, b - a + 1);
}
}  // namespace

void Initialization::RegisterFields(cw::FieldRegistrar<Initialization>& r) {
  r.Add("InitializationStepText", &Initialization::InitializationStepText);
  r.Own("animations", &Initialization::animations);
  r.Own("settings", &Initialization::settings);
  r.Add("CompanyNamesDropdown", &Initialization::CompanyNamesDropdown);
  r.Add("CompaniesEditorInput", &Initialization::CompaniesEditorInput);
  r.Add("CompaniesEditorPlaceholder", &Initialization::CompaniesEditorPlaceholder);
  r.Add("CompanyNameInput", &Initialization::CompanyNameInput);
  r.Add("CompanyNamePlaceholder", &Initialization::CompanyNamePlaceholder);
  r.Add("DifficultyHighliters", &Initialization::DifficultyHighliters, 3);
  r.Add("NewGamePanel", &Initialization::NewGamePanel);
  r.Add("DifficultyPanel", &Initialization::DifficultyPanel);
  r.Add("ClickSound", &Initialization::ClickSound);
  r.Add("ErrorSound", &Initialization::ErrorSound);
  r.Add("MusicAudioSource", &Initialization::MusicAudioSource);
  r.Add("LoadingPanel", &Initialization::LoadingPanel);
  r.Add("LoadingProgressBar", &Initialization::LoadingProgressBar);
  r.Add("LoadingProgressText", &Initialization::LoadingProgressText);
  r.Add("PlayButton", &Initialization::PlayButton);
  r.Add("TutorialButton", &Initialization::TutorialButton);
  r.Add("StartGameButton", &Initialization::StartGameButton);
  r.Add("InitPanel", &Initialization::InitPanel);
  r.Add("InitProgressBars", &Initialization::InitProgressBars, 5);
}

void Initialization::RegisterOps(cw::OpRegistrar<Initialization>& r) {
  r.Add("OnPlayClick", &Initialization::OnPlayClick);
  r.Add("PlayTutorial", &Initialization::PlayTutorial);
  r.Add("ApplyCompanyName", &Initialization::ApplyCompanyName);
  r.Add("CloseNewGameStep", &Initialization::CloseNewGameStep);
  r.Add("OnDifficultyClick", &Initialization::OnDifficultyClick);
  r.Add("OnKeypadClick", &Initialization::OnKeypadClick);
  r.Add("ChangeName", &Initialization::ChangeName);
  r.Add("UpdateDropdown", &Initialization::UpdateDropdown);
  r.Add("UpdateLanguage", &Initialization::UpdateLanguage);
  r.Add("ApplyNewGame", &Initialization::ApplyNewGame);
}

void Initialization::Awake() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
}

void Initialization::Start() {
  PrepareStartupTables();
  // The dropdown copies CompanyNames, so it is filled after the start-up tables have settled the
  // roster.
  UpdateDropdown();
  if (StartGameButton) StartGameButton->interactable = difficulty >= 0;
}

void Initialization::Update() {
  if (cw::Input::Get().BackPressed()) CloseNewGameStep();
}

void Initialization::CloseNewGameStep() {
  if (leaving) return;  // the new game has begun: there is no way back
  // The difficulty step comes first because it opens while the name step stays active beneath it.
  // One call closes one step: the first Escape returns to the name, the next to the menu.
  for (cw::GameObject* step : {DifficultyPanel.get(), NewGamePanel.get()}) {
    if (!step || !step->activeInHierarchy()) continue;
    if (animations) animations->CloseBlack(step);
    else step->SetActive(false);
    return;
  }
}

void Initialization::PlaySound(const cw::Handle<cw::AudioSource>& s) {
  if (s) s->Play();
}

void Initialization::LockLeavingButtons() {
  // The flag is needed besides the disabled buttons: Escape and OnDifficultyClick do not go
  // through them and check it themselves.
  leaving = true;
  for (auto* b : {PlayButton.get(), TutorialButton.get(), StartGameButton.get()})
    if (b) b->interactable = false;
}

void Initialization::OnPlayClick() {
  if (leaving) return;  // a second tap while the first one is leaving the menu
  // No started game, or a finished one, leads to the name step; otherwise the running game is
  // saved and loaded.
  if (store->Get(keys::GameStarted, -1) == -1 || store->Get(keys::GameFinished, 0) == 1) {
    if (animations) animations->OpenBlack(NewGamePanel.get());
    else if (NewGamePanel) NewGamePanel->SetActive(true);
    return;
  }
  LockLeavingButtons();
  // The load is handed to Save, which starts it, instead of being started here.
  store->Save(true, AsyncLoading(0));
}

void Initialization::PlayTutorial() {
  if (leaving) return;
  LockLeavingButtons();
  // The tutorial settings remember the player's settings for the tutorial's store.
  if (auto* ts = TrainingSettings::Carrier()) ts->SaveSettings(store.get());
  if (store->training) {
    // A tutorial store writes nothing and would not start the load.
    StartCoroutine(AsyncLoading(1));
    return;
  }
  store->Save(true, AsyncLoading(1));
}

void Initialization::ApplyCompanyName() {
  const std::string text = CompanyNameInput ? CompanyNameInput->text : "";
  // An empty field keeps the player on this step, with the placeholder in red; other text is taken
  // as typed and kept in name.
  if (text.empty()) {
    PlaySound(ErrorSound);
    if (CompanyNamePlaceholder) CompanyNamePlaceholder->color = {1, 0, 0, 1};
    return;
  }
  if (animations) animations->OpenBlack(DifficultyPanel.get());
  else if (DifficultyPanel) DifficultyPanel->SetActive(true);
  PlaySound(ClickSound);
  name = text;
}

void Initialization::OnDifficultyClick(int id) {
  // All highlights go off first, so at most one is lit afterwards. An id outside the list lights
  // none but is still stored as the difficulty.
  for (auto& h : DifficultyHighliters)
    if (h) h->SetActive(false);
  if (id >= 0 && static_cast<size_t>(id) < DifficultyHighliters.size() && DifficultyHighliters[id])
    DifficultyHighliters[id]->SetActive(true);
  difficulty = id;
  // Without the check of leaving, a late tap would enable the start button that LockLeavingButtons
  // has just locked.
  if (StartGameButton && !leaving) StartGameButton->interactable = difficulty >= 0;
  PlaySound(ClickSound);
}

void Initialization::OnKeypadClick() {
  if (store->Get(keys::Sounds, 1) != 1 || !ClickAudioSource) return;
  // Each press plays on its own copy, so quick presses overlap instead of restarting one sound.
  // LateDestroy removes the copy after a second, which also cuts off anything longer.
  cw::GameObject* copy = runtime().Instantiate(ClickAudioSource, gameObject());
  if (!copy) return;
  if (auto* src = copy->GetComponent<cw::AudioSource>()) src->Play();
  StartCoroutine(LateDestroy(copy, 1));
}

cw::Routine Initialization::LateDestroy(cw::GameObject* raw, float delay) {
  // The raw pointer is turned into a handle before the wait, since the object may be destroyed by
  // other means meanwhile and the handle then reads empty.
  cw::Handle<cw::GameObject> target(raw);
  co_await cw::WaitSeconds{delay};
  if (target) runtime().Destroy(target.get());
}

void Initialization::UpdateDropdown() {
  if (!CompanyNamesDropdown) return;
  CompanyNamesDropdown->options.clear();
  // Option i is roster entry i, product-line words included; ChangeName relies on this when it
  // uses the dropdown's value as an index.
  for (auto& n : CompanyNames) {
    optionData = cw::ui::Dropdown::Option{n, ""};
    CompanyNamesDropdown->options.push_back(optionData);
  }
  // Refresh the shown value, kept within the new list.
  CompanyNamesDropdown->SetValue(CompanyNamesDropdown->value, false);
}

void Initialization::ChangeName() {
  const std::string text = Trim(CompaniesEditorInput ? CompaniesEditorInput->text : "");
  if (text.empty()) {
    if (CompaniesEditorPlaceholder) CompaniesEditorPlaceholder->color = {1, 0.3f, 0.3f, 1};
    PlaySound(ErrorSound);
    return;
  }
  const int sel = CompanyNamesDropdown ? CompanyNamesDropdown->value : 0;
  // An empty roster or a value outside it changes nothing and makes no sound. Without a dropdown
  // the index is 0, the first company.
  if (sel < 0 || static_cast<size_t>(sel) >= CompanyNames.size()) return;
  // The store and the roster in memory are changed together so that they agree, and the dropdown
  // is rebuilt last because it copies the roster.
  store->SetString(keys::Indexed("CompanyName", sel), text);
  CompanyNames[sel] = text;
  PlaySound(ClickSound);
  if (CompaniesEditorPlaceholder) CompaniesEditorPlaceholder->color = {0.8f, 0.8f, 0.8f, 1};
  if (CompaniesEditorInput) CompaniesEditorInput->SetText("");
  UpdateDropdown();
}

cw::Routine Initialization::AsyncLoading(int training) {
  // The mode, 1 for the tutorial and 0 for the normal game, is written and saved before the scene
  // load begins.
  runtime().services().prefs->SetInt("Training", training);
  runtime().services().prefs->Save();
  if (LoadingPanel) LoadingPanel->SetActive(true);
  bool fading = false;
  // Two frames pass so that the loading panel can be drawn before the load starts.
  co_await cw::EndOfFrame;
  co_await cw::EndOfFrame;
  auto op = runtime().LoadSceneAsync("MainScene");
  if (!op) co_return;
  while (!op->isDone) {
    // Progress is scaled so that 0.9 fills the bar: 0.45 shows as 50%, 0.9 as 100%.
    const float fill = op->progress / 0.9f;
    if (LoadingProgressBar) LoadingProgressBar->fillAmount = fill;
    if (LoadingProgressText) LoadingProgressText->text = std::to_string(static_cast<int>(fill * 100)) + "%";
    // The music starts to fade at a progress of about 0.81. The flag lets this happen once;
    // otherwise each further frame would add another MuteMusic and the volume would drop ever
    // faster.
    if (!fading && fill >= 0.9f) {
      fading = true;
      StartCoroutine(MuteMusic());
    }
    co_await cw::NextFrame;
  }
}

cw::Routine Initialization::MuteMusic() {
  // Full volume takes about 100 fixed steps to reach silence. The source is checked before each
  // step, so the fade ends if the scene change removes it.
  while (MusicAudioSource && MusicAudioSource->volume > 0) {
    MusicAudioSource->SetVolume(MusicAudioSource->volume - 0.01f);
    co_await cw::FixedStep;
  }
}
