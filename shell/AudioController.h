#pragma once
// The two audio switches, `Sounds` (effects) and `Music` (1 on, 0 off, on when absent), applied to
// the scene's sources: in the start scene by volume, where the settings carry the two toggles; in
// the game scene by giving a switched-off source the silent clip.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class AudioController : public cw::Component {
  CW_COMPONENT(AudioController)
 public:
  std::string EmptySound = "Sounds/silence";
  cw::Handle<cw::AudioSource> ClickSound;
  std::vector<cw::Handle<cw::AudioSource>> Sounds;
  std::vector<cw::Handle<cw::AudioSource>> Music;
  bool InMainMenu = false;
  std::array<std::string, 2> SoundIcons{"Icons/sound-off", "Icons/sound-on"};
  std::array<std::string, 2> MusicIcons{"Icons/music-off", "Icons/music-on"};
  cw::Handle<cw::ui::Image> SoundImage, MusicImage;
  int music = 1, sounds = 1;
  cw::Handle<StateStore> store;

  void Start() override;
  void UpdateSound();
  void OnSoundClick();
  void OnMusicClick();
  // Every sound source of the scene that is not music becomes one of `Sounds`.
  void CollectSceneSounds();

  static void RegisterOps(cw::OpRegistrar<AudioController>& r) {
    r.Add("UpdateSound", &AudioController::UpdateSound);
    r.Add("OnSoundClick", &AudioController::OnSoundClick);
    r.Add("OnMusicClick", &AudioController::OnMusicClick);
  }
  static void RegisterFields(cw::FieldRegistrar<AudioController>& r);

 private:
  void Toggle(int& value, const char* key, const cw::Handle<cw::ui::Image>& image, const std::array<std::string, 2>& icons);
};
