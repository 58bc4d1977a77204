/*
 * Applies the stored sound and music switches to the listed sources. The store is the source of
 * truth: `UpdateSound` reads it afresh, so a click must save its new value before calling it.
 */
#include "shell/AudioController.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace {
// Anything but 1 shows the "off" icon, at index 0.
void ShowIcon(const cw::Handle<cw::ui::Image>& image, const std::array<std::string, 2>& icons, int value) {
  if (image) image->sprite = icons[value == 1 ? 1 : 0];
}
}  // namespace

void AudioController::RegisterFields(cw::FieldRegistrar<AudioController>& r) {
  r.Add("Sounds", &AudioController::Sounds);
  r.Add("Music", &AudioController::Music);
}

void AudioController::Start() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  UpdateSound();
  // Both scenes have their sources set by now; only the menu needs the flags and icons.
  if (!InMainMenu || !store) return;
  sounds = store->Get(keys::Sounds, 1);
  music = store->Get(keys::Music, 1);
  ShowIcon(SoundImage, SoundIcons, sounds);
  ShowIcon(MusicImage, MusicIcons, music);
}

// `Music` must be filled first, or its sources would be taken as effects. Sources already listed
// are skipped, so repeated calls add no duplicates.
void AudioController::CollectSceneSounds() {
  for (auto* s : scene().FindObjectsOfType<cw::AudioSource>(true)) {
    const bool isMusic = std::any_of(Music.begin(), Music.end(), [s](auto& m) { return m.get() == s; });
    const bool known = std::any_of(Sounds.begin(), Sounds.end(), [s](auto& m) { return m.get() == s; });
    if (!isMusic && !known) Sounds.push_back(s);
  }
}

void AudioController::UpdateSound() {
  if (!store) return;
  const int soundKey = store->Get(keys::Sounds, 1), musicKey = store->Get(keys::Music, 1);
  if (InMainMenu) {
    for (auto& s : Sounds)
      if (s) s->SetVolume(soundKey == 1 ? 1.0f : 0.0f);
    for (auto& m : Music)
      if (m) m->SetVolume(musicKey == 1 ? 1.0f : 0.0f);
    return;
  }
  // Replacing the clip loses the old one, unlike the menu's volume, which can be raised again.
  if (soundKey == 0)
    for (auto& s : Sounds)
      if (s) s->clip = EmptySound;
  if (musicKey == 0)
    for (auto& m : Music)
      if (m) m->clip = EmptySound;
}

void AudioController::Toggle(int& value, const char* key, const cw::Handle<cw::ui::Image>& image,
                             const std::array<std::string, 2>& icons) {
  value = value == 0 ? 1 : 0;
  ShowIcon(image, icons, value);
  if (store) store->SetInt(key, value);
  UpdateSound();
  if (ClickSound) ClickSound->Play();
}

void AudioController::OnSoundClick() { Toggle(sounds, "Sounds", SoundImage, SoundIcons); }
void AudioController::OnMusicClick() { Toggle(music, "Music", MusicImage, MusicIcons); }
