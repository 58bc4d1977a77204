#pragma once
// The game scene's background music and the music app: a fixed list of songs played one after
// another from a random first song, each loaded in the background from "Soundtracks/<title>" with
// the previous song unloaded first; a now-playing line in the app and a banner that slides in on
// the desktop; pause, resume, skip, and each song's author page. Adverts pause and resume it.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "rewards/LocalAdNetwork.h"
#include "store/StateStore.h"

class MusicController;

// One song's row in the music app.
class MusicItem : public cw::Component {
  CW_COMPONENT(MusicItem)
 public:
  int TrackId = 0;
  cw::Handle<MusicController> musicController;
  cw::Handle<cw::ui::Text> NameText, AuthorText;
  cw::Handle<cw::ui::Image> PlayButton;
  cw::Handle<cw::GameObject> PauseButton;

  void Start() override;
  void PlayButonClick();
  void PauseButtonClick();
  void AuthorButtonClick();
  static void RegisterOps(cw::OpRegistrar<MusicItem>& r) {
    r.Add("PlayButonClick", &MusicItem::PlayButonClick);
    r.Add("PauseButtonClick", &MusicItem::PauseButtonClick);
    r.Add("AuthorButtonClick", &MusicItem::AuthorButtonClick);
  }
  static void RegisterFields(cw::FieldRegistrar<MusicItem>& r);
};

class MusicController : public cw::Component {
  CW_COMPONENT(MusicController)
 public:
  // The banner's travel: in from x = 187.5 to -187.5 and back out, at 312.5 a second.
  static constexpr float kBannerOut = 187.5f;
  static constexpr float kBannerIn = -203.5f;  // its right edge 16 units inside the screen's
  static constexpr float kBannerSpeed = 312.5f;
  static constexpr int kBannerHold = 250;  // fixed steps
  // Its height, and its lower edge's height above the desktop's foot.
  static constexpr float kBannerHeight = 74;
  static constexpr float kBannerLift = 92;
  // How often the fade-in and the banner's hold look at the fixed steps gone by.
  static constexpr float kCoarseWait = 0.1f;
  // Where the song list is kept, under assets/.
  static constexpr const char* kSongsFile = "Settings/music.json";

  std::vector<std::string> SongNames, SongAuthors, SongURLs;
  bool paused = false;
  cw::ObjectTemplate SongRow;  // the song-row template
  cw::Handle<cw::GameObject> ScrollViewContent;
  int CurrentTrack = -1;
  std::vector<cw::Handle<MusicItem>> musicItems;
  cw::Handle<cw::ui::Text> PlayingNowText;
  cw::ui::Color GreenColor{0.3f, 0.85f, 0.45f, 1};
  cw::ui::Color WhiteColor{1, 1, 1, 1};
  cw::Handle<cw::GameObject> MusicOffPanel;
  cw::Handle<cw::ui::RectTransform> MusicPanel;  // the now-playing banner
  cw::Handle<cw::ui::Text> MusicPanelSongName, MusicPanelAuthor;
  bool anim = false;
  int wait = 0;
  cw::Handle<cw::AudioSource> audioSource;
  cw::Handle<StateStore> store;
  // The game's advertising network: while its advert is on the screen no song starts (an advert
  // that begins just after a song ended finds nothing playing to pause).
  cw::Handle<LocalAdNetwork> adNetwork;

  void Awake() override;
  void Start() override;

  void Play(int id);
  void Pause();
  void UnPause();
  void MusicOn();
  void SkipSong();

  // One row per song from the template into the list (the app's builder calls it once the
  // list exists).
  void MakeRows();
  // Reads the song list from kSongsFile; false (logged) when it is missing or malformed.
  bool LoadSongList();
  int songCount() const { return static_cast<int>(SongNames.size()); }
  // Held by the player, an advert, a load or the start-up; also when something paused the source
  // itself (an advert fades the music out and pauses its source directly).
  bool held() const { return paused || (audioSource && audioSource->isPaused()); }

  static void RegisterOps(cw::OpRegistrar<MusicController>& r) {
    r.Add("Play", &MusicController::Play);
    r.Add("Pause", &MusicController::Pause);
    r.Add("UnPause", &MusicController::UnPause);
    r.Add("MusicOn", &MusicController::MusicOn);
    r.Add("SkipSong", &MusicController::SkipSong);
  }
  static void RegisterFields(cw::FieldRegistrar<MusicController>& r);

 private:
  cw::Routine StartVolume();
  cw::Routine ChangeMusic();
  cw::Routine TrackChange();
  cw::Routine load(int id);
  bool ShouldAdvance() const;
  void ShowRow(int id, bool current);
  void ShowBannerTexts();
  cw::RoutineHandle load_;
};
