// The start scene: the manager object with the store, the menu controller, the transitions, the
// settings and the themes, then each component's panels. Objects carry the names of the fields
// that refer to them.
#include "menu/MenuScene.h"

#include "menu/MenuPanels.h"
#include "menu/Polls.h"
#include "records/RecordsPanels.h"
#include "shell/AudioController.h"
#include "shell/ScreenScalers.h"
#include "shell/UtilityPanels.h"
#include "rewards/Achievements.h"
#include "rewards/AchievementsPanels.h"
#include "store/TrainingSettings.h"
#include "store/FontUpdater.h"
#include "store/SaveSlotsPanels.h"
#include "store/StateStore.h"

namespace cw {
namespace {

void BuildManager(Scene& s) {
  GameObject* m = s.CreateObject("Manager");
  auto* store = m->AddComponent<StateStore>();
  store->startOrder = -30;  // the slot list first
  auto* init = m->AddComponent<Initialization>();
  init->startOrder = -20;  // the tables before the settings re-apply the language
  auto* anim = m->AddComponent<Animations>();
  auto* settings = m->AddComponent<SettingsScript>();
  settings->startOrder = -10;
  m->AddComponent<Themes>()->store = store;
  auto* audio = m->AddComponent<AudioController>();
  audio->store = store;
  audio->InMainMenu = true;
  m->AddComponent<Polls>()->store = store;
  m->AddComponent<Achievements>()->store = store;
  m->AddComponent<FontUpdater>();  // the Polish font
  m->AddComponent<HistoryController>()->store = store;
  // Carries the player's settings into a tutorial; the first one stays for the whole process.
  s.CreateObject("Training Settings")->AddComponent<TrainingSettings>();
  init->store = store;
  init->animations = anim;
  init->settings = settings;
  anim->store = store;
  settings->store = store;
}

// Sounds and music.
void BuildSounds(ui::Kit& k, Initialization& init, Animations& anim, SettingsScript& settings) {
  GameObject* sounds = k.scene.CreateObject("Sounds");
  init.ClickSound = k.Sound(sounds, "ClickSound", "Sounds/click");
  init.ErrorSound = k.Sound(sounds, "ErrorSound", "Sounds/error");
  anim.ClickSound = init.ClickSound;
  settings.ClickSound = init.ClickSound;
  AudioSource* music = k.Sound(sounds, "MusicAudioSource", "Soundtracks/menu");
  music->loop = true;
  music->playOnAwake = true;
  music->volume = 0.6f;
  init.MusicAudioSource = music;
  auto& audio = *init.gameObject()->GetComponent<AudioController>();
  audio.ClickSound = init.ClickSound;
  audio.Sounds = {init.ClickSound, init.ErrorSound};
  audio.Music = {music};
  init.ClickAudioSource = [](Scene& sc, GameObject* parent) {
    auto* a = sc.CreateObject("KeypadClick", parent)->AddComponent<AudioSource>();
    a->clip = "Sounds/keypad";
    return a->gameObject();
  };
}

void BuildMenu(Scene& s) {
  BuildManager(s);
  GameObject* manager = s.Find("Manager");
  auto& store = *manager->GetComponent<StateStore>();
  auto& init = *manager->GetComponent<Initialization>();
  auto& anim = *manager->GetComponent<Animations>();
  auto& settings = *manager->GetComponent<SettingsScript>();

  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::RectTransform>()->sizeDelta = {1280, 720};
  ui::Kit k(s, canvas, MenuLook());
  BuildSounds(k, init, anim, settings);
  BuildBackdrop(k, anim, *manager->GetComponent<Themes>(), settings);
  BuildMainButtons(k, init, anim);
  const auto firstDialog = static_cast<int>(canvas->ChildCount());
  BuildSaveSlotPanels(k, store, settings);
  BuildNewGamePanels(k, init, settings);
  BuildCompaniesEditor(k, init, anim);
  BuildHistoryPanels(k, *manager->GetComponent<HistoryController>(), s.Find("MainButtonsTopRow", true));
  BuildSettingsPanel(k, settings, anim);
  BuildAchievementsMenuPanel(k, *manager->GetComponent<Achievements>(), &anim, "OpenBlack");
  // The trophy is one of the menu's buttons: under every dialog, which covers it and takes its taps.
  if (GameObject* trophy = canvas->FindChild("AchievementsButton")) trophy->SetSiblingIndex(firstDialog);
  BuildFirstRunPanels(k, settings, init);
  BuildPollPanel(k, *manager->GetComponent<Polls>(), anim);
  BuildLoadingPanels(k, init);
  BuildSaveProblemPanels(k, store, true);
  BuildFades(k, anim, settings);
  shell::BuildFpsChoice(k, s.Find("SettingsSide", true), shell::BuildFpsCounter(k));
  canvas->AddComponent<CanvasScale>();
}

}  // namespace

void BuildMenuScene(SceneBuilder& b) { b.Step([](Scene& s) { BuildMenu(s); }); }

}  // namespace cw
