// The sound effects ship with the game: every clip the scenes play is there and plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/GameScenes.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/services/TestDoubles.h"

using namespace cw;

namespace {

TEST(SoundEffects, EveryEffectTheScenesPlayShipsAndPlays) {
  // Names found again on the scenes' audio sources merge into this set, so each clip is tried
  // once.
  std::set<std::string> clips = {"Sounds/click",  "Sounds/error",          "Sounds/buy",          "Sounds/approve",
                                 "Sounds/remove", "Sounds/install_finished", "Sounds/notification", "Sounds/keypad"};
  {
    TestServices ts;
    ts.prefs->SetInt("JsonCreated", 1);
    Runtime rt(std::move(ts.services), 1);
    RegisterGameScenes(rt);
    for (const char* scene : {kMenuSceneName, kMainSceneName}) {
      ASSERT_TRUE(rt.LoadScene(scene));
      rt.Frame(1.0f / 60);
      // `rfind` from position 0 matches only at the start of the name, so "Soundtracks/First"
      // would be left out.
      for (auto* a : rt.scene()->FindObjectsOfType<AudioSource>(true))
        if (a->clip.rfind("Sounds/", 0) == 0) clips.insert(a->clip);
    }
  }
  // SDL reads this variable when audio is initialised, so it has to be set before the mixer is
  // created.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = sdl::CreateMixerAudio(CW_DEFAULT_ASSETS_DIR);
  ASSERT_NE(audio, nullptr);
  // Begins after the scenes have run, so what they logged while loading does not count against the
  // clips.
  Log::Capture log;
  int channel = 0;
  for (const auto& clip : clips) {
    // Channels count up from 1, one per clip, so `IsPlaying` cannot answer for an earlier clip.
    audio->Play(++channel, clip, 1, false);
    EXPECT_TRUE(audio->IsPlaying(channel)) << clip;
    audio->Stop(channel);
  }
  for (const auto& line : log.lines) ADD_FAILURE() << line;
}

}  // namespace
