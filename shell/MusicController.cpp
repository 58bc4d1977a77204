/*
 * Plays the songs of a JSON list one after another and keeps the app's rows, the now-playing line
 * and the desktop banner in step. Awake reads the list and Start launches the routines; from then
 * on every song change goes through Play, which starts load to fetch the clip. The paused flag is
 * shared: the start-up wait, a load and the player's pause set it, and ChangeMusic polls it to
 * tell a finished song from a held one. The three song lists and the rows share one index, the
 * track id.
 */
#include "shell/MusicController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "store/LanguageController.h"

// --- a song's row ----------------------------------------------------------------------------------

void MusicItem::RegisterFields(cw::FieldRegistrar<MusicItem>& r) {
  r.Add("musicController", &MusicItem::musicController);
  r.Add("NameText", &MusicItem::NameText);
  r.Add("AuthorText", &MusicItem::AuthorText);
  r.Add("PlayButton", &MusicItem::PlayButton);
  r.Add("PauseButton", &MusicItem::PauseButton);
}

void MusicItem::Start() {
  if (!musicController) return;
  // A negative TrackId becomes a huge unsigned number here, so the size checks below reject it
  // too.
  const auto i = static_cast<size_t>(TrackId);
  if (NameText && i < musicController->SongNames.size()) NameText->text = musicController->SongNames[i];
  if (AuthorText && i < musicController->SongAuthors.size()) AuthorText->text = musicController->SongAuthors[i];
}

void MusicItem::PlayButonClick() {
  if (!musicController) return;
  // The current song resumes where it stopped, without a new load. Another song goes through Play,
  // which also swaps the buttons of both rows.
  if (musicController->CurrentTrack == TrackId) {
    musicController->UnPause();
    if (PauseButton) PauseButton->SetActive(true);
    if (PlayButton) PlayButton->gameObject()->SetActive(false);
    return;
  }
  musicController->Play(TrackId);
}

// The controller's Pause leaves the rows alone, so the row swaps its own buttons.
void MusicItem::PauseButtonClick() {
  if (musicController) musicController->Pause();
  if (PauseButton) PauseButton->SetActive(false);
  if (PlayButton) PlayButton->gameObject()->SetActive(true);
}

void MusicItem::AuthorButtonClick() {
  if (!musicController) return;
  const auto i = static_cast<size_t>(TrackId);
  // A song without a page has an empty address, and its button does nothing.
  if (i >= musicController->SongURLs.size() || musicController->SongURLs[i].empty()) return;
  if (!runtime().services().urls->Open(musicController->SongURLs[i]))
    cw::Log::Warning("Cannot open " + musicController->SongURLs[i]);
}

// --- the player ------------------------------------------------------------------------------------

void MusicController::RegisterFields(cw::FieldRegistrar<MusicController>& r) {
  r.Add("ScrollViewContent", &MusicController::ScrollViewContent);
  r.Add("musicItems", &MusicController::musicItems);
  r.Add("PlayingNowText", &MusicController::PlayingNowText);
  r.Add("MusicOffPanel", &MusicController::MusicOffPanel);
  r.Add("MusicPanel", &MusicController::MusicPanel);
  r.Add("MusicPanelSongName", &MusicController::MusicPanelSongName);
  r.Add("MusicPanelAuthor", &MusicController::MusicPanelAuthor);
  r.Add("audioSource", &MusicController::audioSource);
  r.Find("adNetwork", &MusicController::adNetwork);
}

bool MusicController::LoadSongList() {
  auto text = runtime().services().resources->LoadText(kSongsFile);
  // Parsing without exceptions turns broken text into a discarded value, which is not an object,
  // so malformed and missing files both end in the check below.
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object() || !j.contains("songs") || !j["songs"].is_array()) {
    cw::Log::Error(std::string("The song list ") + kSongsFile + (text ? " cannot be read" : " is missing") + "; no music plays");
    return false;
  }
  // Cleared after the check, so a failed read keeps the songs already held.
  SongNames.clear();
  SongAuthors.clear();
  SongURLs.clear();
  for (auto& s : j["songs"]) {
    // An entry without a text title is skipped for all three lists at once, which keeps their
    // indices aligned. The title is needed because load builds the clip's path from it.
    if (!s.is_object() || !s.contains("title") || !s["title"].is_string()) continue;
    SongNames.push_back(s["title"].get<std::string>());
    SongAuthors.push_back(s.value("author", ""));
    SongURLs.push_back(s.value("url", ""));
  }
  return true;
}

void MusicController::Awake() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  WhiteColor = {1, 1, 1, 1};
  if (!audioSource) audioSource = gameObject()->GetComponent<cw::AudioSource>();
  if (SongNames.empty()) LoadSongList();
  CurrentTrack = 0;
  MakeRows();
}

// Does nothing until the app's builder has set the template and the list. Rows from an earlier
// call are destroyed first, so calling again gives no duplicates.
void MusicController::MakeRows() {
  if (!SongRow || !ScrollViewContent) return;
  for (auto& item : musicItems)
    if (item) runtime().Destroy(item->gameObject());
  // Sized to the songs before filling: a row that cannot be made leaves an empty handle, and the
  // later rows keep their track's index.
  musicItems.assign(SongNames.size(), {});
  for (size_t i = 0; i < SongNames.size(); ++i) {
    cw::GameObject* row = SongRow(scene(), ScrollViewContent.get());
    auto* item = row ? row->GetComponent<MusicItem>() : nullptr;
    if (!item) continue;
    item->musicController = this;
    item->TrackId = static_cast<int>(i);
    musicItems[i] = item;
  }
}

void MusicController::Start() {
  // A setting never stored counts as on.
  if (store && store->Get(keys::Music, 1) == 1) {
    StartCoroutine(StartVolume());
  } else {
    if (MusicOffPanel) MusicOffPanel->SetActive(true);
    if (PlayingNowText) PlayingNowText->text = LanguageController::GetCapString("music_not_playing");
  }
  // Runs even with the music off, since ShouldAdvance reads the setting at each look; songs can
  // then follow on after MusicOn.
  StartCoroutine(ChangeMusic());
}

cw::Routine MusicController::StartVolume() {
  paused = true;
  // Silent before the first Play, so the song fades in from nothing.
  if (audioSource) audioSource->SetVolume(0);
  co_await cw::WaitSeconds{3};
  paused = false;
  Play(runtime().random().Range(0, songCount()));
  StartCoroutine(TrackChange());
  // 0.005 a fixed step, counted in tenths of a second so the frame loop can rest between them
  long long step = runtime().time().fixedStepCount;
  while (audioSource && audioSource->volume < 1) {
    co_await cw::WaitSeconds{kCoarseWait};
    const long long now = runtime().time().fixedStepCount;
    // Scaled by the steps gone by: 5 steps add 0.025, and the whole fade takes about 200 steps
    // however uneven the waits are.
    if (audioSource) audioSource->SetVolume(audioSource->volume + 0.005f * static_cast<float>(now - step));
    step = now;
  }
}

void MusicController::ShowRow(int id, bool current) {
  if (id < 0 || id >= static_cast<int>(musicItems.size())) return;
  MusicItem* row = musicItems[static_cast<size_t>(id)].get();
  if (!row) return;
  if (row->PlayButton) {
    row->PlayButton->gameObject()->SetActive(!current);
    // Green is set while the play button is hidden, so it shows when the current song is paused.
    row->PlayButton->color = current ? GreenColor : WhiteColor;
  }
  if (row->PauseButton) row->PauseButton->SetActive(current);
}

void MusicController::Play(int id) {
  if (songCount() == 0) return;
  if (CurrentTrack >= 0) ShowRow(CurrentTrack, false);
  // An id past the end wraps to the first song: with 5 songs, Play(5) starts track 0.
  CurrentTrack = id >= 0 && id < songCount() ? id : 0;
  ShowRow(CurrentTrack, true);
  const auto i = static_cast<size_t>(CurrentTrack);
  if (PlayingNowText)
    PlayingNowText->text = LanguageController::GetCapString("playing_now") + SongAuthors[i] + " - " + SongNames[i];
  if (audioSource && !audioSource->clip.empty()) {
    audioSource->Stop();
    cw::Audio().Unload(audioSource->clip);
    audioSource->clip.clear();
  }
  // A load still waiting for its clip is dropped, so quick skips cannot let an older song start
  // over the newer one.
  StopCoroutine(load_);
  load_ = StartCoroutine(load(CurrentTrack));
}

cw::Routine MusicController::load(int id) {
  // Held while loading, or ChangeMusic would take the silence for a song's end and move on.
  paused = true;
  const std::string clip = "Soundtracks/" + SongNames[static_cast<size_t>(id)];
  cw::Audio().Preload(clip);
  while (cw::Audio().IsLoading(clip)) co_await cw::NextFrame;
  if (audioSource) {
    audioSource->clip = cw::Audio().HasClip(clip) ? clip : "";
    audioSource->loop = false;
    audioSource->Play();
  }
  paused = false;
}

void MusicController::Pause() {
  if (audioSource) audioSource->Pause();
  paused = true;
}

void MusicController::UnPause() {
  if (audioSource) audioSource->UnPause();
  paused = false;
}

// A paused source is not playing either, so held() is what separates a pause from an ended song.
bool MusicController::ShouldAdvance() const {
  return store && store->Get(keys::Music, 1) == 1 && audioSource && !audioSource->isPlaying() && !held() &&
         !(adNetwork && adNetwork->showing());
}

cw::Routine MusicController::ChangeMusic() {
  for (;;) {
    // A song's end is noticed within 3 seconds and confirmed 2 later, so the silence before the
    // next Play is roughly 2 to 5 seconds.
    co_await cw::WaitSeconds{3};
    if (!ShouldAdvance()) continue;
    co_await cw::WaitSeconds{2};
    // Looked at again: an advert, a pause or a song the player picked in these two seconds
    // keeps the player where it is.
    if (!ShouldAdvance()) continue;
    Play(CurrentTrack + 1);
    StartCoroutine(TrackChange());
  }
}

void MusicController::ShowBannerTexts() {
  if (CurrentTrack < 0 || CurrentTrack >= songCount()) return;
  const auto i = static_cast<size_t>(CurrentTrack);
  if (MusicPanelSongName) MusicPanelSongName->text = SongNames[i];
  if (MusicPanelAuthor) MusicPanelAuthor->text = SongAuthors[i];
}

cw::Routine MusicController::TrackChange() {
  // One run at a time moves the banner; a call during a run returns at once.
  if (anim) co_return;
  anim = true;
  ShowBannerTexts();
  float x = kBannerOut;
  if (MusicPanel) MusicPanel->anchoredPosition.x = x;
  co_await cw::EndOfFrame;
  for (;;) {
    x -= kBannerSpeed * runtime().time().deltaTime;
    // Leaves before writing a position past the stop, and the exact end is set after the loop. The
    // 391 units take about 1.25 seconds.
    if (x < kBannerIn) break;
    if (MusicPanel) MusicPanel->anchoredPosition.x = x;
    co_await cw::EndOfFrame;
  }
  if (MusicPanel) MusicPanel->anchoredPosition.x = kBannerIn;
  // the hold counts fixed steps, looked at every tenth of a second (a skip sets it back to full)
  wait = kBannerHold;
  long long step = runtime().time().fixedStepCount;
  while (wait > 0) {
    co_await cw::WaitSeconds{kCoarseWait};
    const long long now = runtime().time().fixedStepCount;
    wait -= static_cast<int>(now - step);
    step = now;
  }
  x = kBannerIn;
  for (;;) {
    x += kBannerSpeed * runtime().time().deltaTime;
    if (x > kBannerOut) break;
    if (MusicPanel) MusicPanel->anchoredPosition.x = x;
    co_await cw::EndOfFrame;
  }
  if (MusicPanel) MusicPanel->anchoredPosition.x = kBannerOut;
  anim = false;
}

void MusicController::SkipSong() {
  Play(CurrentTrack + 1);
  // A banner on hold stays for the full 250 steps again with the new song's texts. Skipping does
  // not slide in a banner that is away.
  wait = kBannerHold;
  ShowBannerTexts();
}

void MusicController::MusicOn() {
  if (store) store->Set(keys::Music, 1);
  // Full volume at once, as the fade-in is not started when the music is off at Start.
  if (audioSource) audioSource->SetVolume(1);
  if (MusicOffPanel) MusicOffPanel->SetActive(false);
  Play(runtime().random().Range(0, songCount()));
}
