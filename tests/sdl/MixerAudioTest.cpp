// Sound through SDL_mixer on the dummy audio driver, and silence when no device opens.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/MixerAudio.h"
#include "support/TempDir.h"

using namespace cw;

namespace {
// A short tone as a 16-bit mono WAV file.
void WriteTone(const std::string& path, float seconds) {
  const uint32_t rate = 22050, n = static_cast<uint32_t>(rate * seconds), bytes = n * 2;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1f))));
}
}  // namespace

TEST(MixerAudio, PlaysStopsMutesAndSwapsSongsOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir assets;
  WriteTone(assets / "Sounds/click.wav", 2);
  WriteTone(assets / "Soundtracks/First.wav", 3);
  WriteTone(assets / "Soundtracks/Second.wav", 3);
  auto audio = sdl::CreateMixerAudio(assets.path);
  ASSERT_NE(audio, nullptr);

  audio->Play(1, "Sounds/click", 0.5f, false);
  EXPECT_TRUE(audio->IsPlaying(1));
  EXPECT_FALSE(audio->IsPlaying(2));
  audio->Pause(1);
  EXPECT_FALSE(audio->IsPlaying(1));
  audio->Resume(1);
  EXPECT_TRUE(audio->IsPlaying(1));
  audio->Stop(1);
  EXPECT_FALSE(audio->IsPlaying(1));
  audio->Play(3, "Sounds/missing", 1, false);  // a missing clip is logged, nothing plays
  EXPECT_FALSE(audio->IsPlaying(3));
  audio->Play(4, "../outside", 1, false);
  EXPECT_FALSE(audio->IsPlaying(4));

  audio->SetListenerVolume(0);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  audio->SetListenerVolume(1);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

  // music: loaded in the background, then played; the next song's load drops the first
  audio->Preload("Soundtracks/First");
  audio->Play(7, "Soundtracks/First", 1, true);
  EXPECT_TRUE(audio->IsPlaying(7));
  EXPECT_TRUE(Mix_PlayingMusic());
  audio->Preload("Soundtracks/Second");
  EXPECT_FALSE(Mix_PlayingMusic());  // the first song was stopped and unloaded
  EXPECT_FALSE(audio->IsPlaying(7));
  audio->Play(7, "Soundtracks/Second", 1, false);
  EXPECT_TRUE(audio->IsPlaying(7));
  audio.reset();
}

TEST(MixerAudio, NoDeviceMeansSilenceNotFailure) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(sdl::CreateMixerAudio(CW_DEFAULT_ASSETS_DIR), nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}
