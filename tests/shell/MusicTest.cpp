// The music player and the sound switches: the start-up and fade-in, the list's order, the off
// switch, the rows, the banner, an advert in the middle, and the switches in both scenes.
#include "platform/core/Runtime.h"
#include "rewards/AdsController.h"
#include "rewards/LocalAdNetwork.h"
#include "shell/AudioController.h"
#include "shell/MusicController.h"
#include "simulation/MainSceneFixture.h"
#include "support/MenuFixture.h"

namespace {

struct Music : MainSceneFixture {
  MusicController* m = nullptr;
  cw::AudioSource* source = nullptr;
  void Open(bool musicOn = true) {
    Enter([musicOn](StateStore& s) { s.SetInt("Music", musicOn ? 1 : 0); });
    m = rt->FindObjectOfType<MusicController>();
    ASSERT_NE(m, nullptr);
    source = m->audioSource.get();
    ASSERT_NE(source, nullptr);
    ASSERT_GE(m->songCount(), 5);
  }
  void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
  std::string Clip(int track) const { return "Soundtracks/" + m->SongNames[static_cast<size_t>(track)]; }
  // The song plays out to its end.
  void SongEnds() { audio->Finish(source->id()); }
  int SongPlays() const {
    int n = 0;
    for (auto& c : audio->calls) n += c.what == "play" && c.clip.rfind("Soundtracks/", 0) == 0;
    return n;
  }
};

TEST_F(Music, StartsSilentThenARandomSongFadesInAndTheListFollowsInOrder) {
  Open();
  Seconds(2.5f);
  EXPECT_TRUE(m->paused);
  EXPECT_EQ(SongPlays(), 0);
  Seconds(1);
  const int first = m->CurrentTrack;
  EXPECT_EQ(audio->Count("preload", Clip(first)), 1);
  EXPECT_EQ(Sounds(Clip(first)), 1);
  EXPECT_FALSE(m->paused);
  EXPECT_LT(source->volume, 1);
  EXPECT_EQ(TextOf("PlayingNowText"), "Now playing: " + m->SongAuthors[static_cast<size_t>(first)] + " - " + m->SongNames[static_cast<size_t>(first)]);
  EXPECT_EQ(TextOf("MusicPanelSongName"), m->SongNames[static_cast<size_t>(first)]);
  Seconds(4.5f);  // 200 fixed steps from silence
  EXPECT_FLOAT_EQ(source->volume, 1);

  // Each song that ends is followed by the next one, 2 to 5 seconds later, the last by the first.
  int expected = first;
  for (int i = 0; i < m->songCount(); ++i) {
    SongEnds();
    Seconds(1.9f);
    EXPECT_EQ(m->CurrentTrack, expected);  // never at once
    Seconds(3.2f);
    expected = (expected + 1) % m->songCount();
    ASSERT_EQ(m->CurrentTrack, expected);
    EXPECT_TRUE(source->isPlaying());
  }
  // one clip at a time: each song was unloaded before the next one loaded
  int held = 0;
  for (auto& c : audio->calls) {
    if (c.clip.rfind("Soundtracks/", 0) != 0) continue;
    if (c.what == "unload") --held;
    if (c.what == "preload") {
      EXPECT_EQ(held, 0) << c.clip;
      ++held;
    }
  }
}

TEST_F(Music, SwitchedOffAtTheStartNothingPlaysUntilMusicOnStartsASongAtFullVolume) {
  Open(false);
  EXPECT_TRUE(m->MusicOffPanel->activeSelf());
  EXPECT_EQ(TextOf("PlayingNowText"), "The music is off");
  Seconds(20);
  EXPECT_EQ(audio->Count("preload"), 0);
  m->MusicOn();
  Frame();
  EXPECT_EQ(store->GetInt("Music", 0), 1);
  EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_EQ(Sounds(Clip(m->CurrentTrack)), 1);
  EXPECT_FALSE(m->MusicOffPanel->activeSelf());
}

TEST_F(Music, TheRowsPauseResumeAndPickSongsAndOpenTheAuthorsPage) {
  Open();
  Seconds(4);
  const int current = m->CurrentTrack, other = (current + 2) % m->songCount();
  MusicItem* row = m->musicItems[static_cast<size_t>(current)].get();
  EXPECT_TRUE(row->PauseButton->activeSelf());
  EXPECT_EQ(row->PlayButton->color, m->GreenColor);
  row->PauseButtonClick();
  EXPECT_FALSE(source->isPlaying());
  Seconds(12);  // a paused song is not followed by the next
  EXPECT_EQ(m->CurrentTrack, current);
  row->PlayButonClick();  // the current row resumes where it was
  EXPECT_EQ(audio->Count("resume"), 1);
  EXPECT_EQ(Sounds(Clip(current)), 1);
  EXPECT_TRUE(row->PauseButton->activeSelf());

  m->musicItems[static_cast<size_t>(other)]->PlayButonClick();  // another row starts its song
  Frame();
  EXPECT_EQ(m->CurrentTrack, other);
  EXPECT_EQ(Sounds(Clip(other)), 1);
  EXPECT_TRUE(row->PlayButton->gameObject()->activeSelf());
  EXPECT_EQ(row->PlayButton->color, m->WhiteColor);

  m->musicItems[1]->AuthorButtonClick();
  ASSERT_EQ(ts.urls->opened.size(), 1u);
  EXPECT_EQ(ts.urls->opened[0], m->SongURLs[1]);
}

TEST_F(Music, AnAdvertNeverLetsTheNextSongStart) {
  Open();
  Seconds(4);
  const int current = m->CurrentTrack;
  // The advertising controller fades the music out and pauses its source directly.
  source->Pause();
  Seconds(15);
  EXPECT_EQ(m->CurrentTrack, current);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());

  // A song ends, and the player is paused inside the two seconds before the next one.
  SongEnds();
  for (int f = 0; f < 6 * 60 && audio->Count("preload") == 1; ++f) {
    Frame();
    if (f == 3 * 60 + 30) m->Pause();
  }
  EXPECT_EQ(m->CurrentTrack, current);
  EXPECT_EQ(audio->Count("preload"), 1);

  // A song ends, and an advert begins before the next one: it finds nothing playing to pause.
  m->UnPause();
  SongEnds();
  auto* network = rt->FindObjectOfType<LocalAdNetwork>();
  ASSERT_TRUE(AdsController::instance);
  AdsController::instance->ShowRewardedAds(nullptr);
  ASSERT_TRUE(network->showing());
  Seconds(network->countdownSeconds + 1.0f);
  EXPECT_EQ(audio->Count("preload"), 1);  // no song under the advert
  network->SkipAdvert();
  ASSERT_FALSE(network->showing());
  Seconds(5.5f);
  EXPECT_EQ(audio->Count("preload"), 2);  // afterwards the next one
}

TEST_F(Music, AMissingSongIsSkippedAndTheBannerHoldsLongerOnASkip) {
  Open();
  Seconds(3.2f);
  const int first = m->CurrentTrack, next = (first + 1) % m->songCount();
  audio->missing.insert(Clip(next));
  // the banner: in from the right edge, holding just inside it
  Seconds(1.5f);
  EXPECT_TRUE(m->anim);
  EXPECT_FLOAT_EQ(m->MusicPanel->anchoredPosition.x, MusicController::kBannerIn);
  m->SkipSong();  // to the missing song: nothing plays, the banner holds on with its texts
  Frame();
  EXPECT_EQ(m->CurrentTrack, next);
  EXPECT_EQ(source->clip, "");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(TextOf("MusicPanelSongName"), m->SongNames[static_cast<size_t>(next)]);
  EXPECT_GT(m->wait, MusicController::kBannerHold - 5);
  Seconds(4.5f);
  EXPECT_FLOAT_EQ(m->MusicPanel->anchoredPosition.x, MusicController::kBannerIn);  // still holding
  Seconds(3);
  EXPECT_EQ(m->CurrentTrack, (next + 1) % m->songCount());  // the check moved on
  Seconds(4);
  EXPECT_FALSE(m->anim);
  EXPECT_FLOAT_EQ(m->MusicPanel->anchoredPosition.x, MusicController::kBannerOut);
}

TEST_F(Music, InTheGameSceneASwitchedOffSourcePlaysTheSilentClip) {
  Enter([](StateStore& s) { s.SetInt("Sounds", 0); });
  auto* controller = rt->FindObjectOfType<AudioController>();
  ASSERT_GT(controller->Sounds.size(), 5u);
  for (auto& s : controller->Sounds) EXPECT_EQ(s->clip, "Sounds/silence") << s->gameObject()->name;
  EXPECT_NE(controller->Music[0]->clip, "Sounds/silence");
}

using MenuSwitches = cw::test::MenuFixture;

TEST_F(MenuSwitches, TheSettingsTogglesMuteByVolumeAndShowTheirState) {
  OpenMenu();
  rt.Find("SettingsPanel", true)->SetActive(true);
  auto* audio = Manager()->GetComponent<AudioController>();
  auto* music = rt.Find("MusicAudioSource", true)->GetComponent<cw::AudioSource>();
  EXPECT_FLOAT_EQ(music->volume, 1);
  EXPECT_EQ(audio->SoundImage->sprite, "Icons/sound-on");
  Click("MusicImageButton");
  EXPECT_EQ(Store().GetInt("Music", 1), 0);
  EXPECT_FLOAT_EQ(music->volume, 0);
  EXPECT_EQ(audio->MusicImage->sprite, "Icons/music-off");
  Click("SoundImageButton");
  EXPECT_EQ(Store().GetInt("Sounds", 1), 0);
  EXPECT_FLOAT_EQ(audio->ClickSound->volume, 0);
  EXPECT_EQ(audio->SoundImage->sprite, "Icons/sound-off");
  Click("MusicImageButton");
  EXPECT_FLOAT_EQ(music->volume, 1);
  // a value no switch writes mutes
  Store().SetInt("Sounds", 7);
  audio->UpdateSound();
  EXPECT_FLOAT_EQ(audio->ClickSound->volume, 0);
}

}  // namespace
