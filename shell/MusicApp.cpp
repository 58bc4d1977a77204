#include "shell/MusicApp.h"


namespace shell {

using namespace cw::ui;

namespace {

constexpr Color kRow = Rgb(0x26334D);
constexpr Color kRowText = Rgb(0xFFFFFF);
constexpr Color kRowMuted = Rgb(0xB4C0D6);

// One song: its play and pause buttons, title and author, and the author's page. The buttons'
// objects carry "Song" before their field names: the clock's speed buttons already answer to
// "PauseButton" in this scene.
cw::GameObject* SongRowObject(cw::Scene& s, cw::GameObject* parent) {
  const Kit k(s, parent);
  Node row(s.CreateObject("MusicItem", parent));
  row.Size(0, 66).Image("ui/panel-small", kRow);
  auto* item = row.object->AddComponent<MusicItem>();
  Node play = row.Child("SongPlayButton").At({0, 0.5f}, 16, 0, 48, 48).Pivot({0, 0.5f}).Image("Icons/play", palette::TextLight).Calls(item, "PlayButonClick");
  item->PlayButton = play.Get<Image>();
  Node pause = row.Child("SongPauseButton").At({0, 0.5f}, 16, 0, 48, 48).Pivot({0, 0.5f}).Image("Icons/pause", Rgb(0x6FCF97)).Calls(item, "PauseButtonClick");
  item->PauseButton = pause.object;
  pause.object->SetActive(false);
  Node name = row.Literal("NameText", "", TextStyle{24, kRowText, TextAlign::MiddleLeft}.Bold().Shrink(14)).Inset(84, 420, 0, 0);
  item->NameText = name.Get<Text>();
  Node author = row.Literal("AuthorText", "", TextStyle{20, kRowMuted, TextAlign::MiddleRight}.Shrink(12)).At({1, 0.5f}, -84, 0, 320, 40).Pivot({1, 0.5f});
  item->AuthorText = author.Get<Text>();
  k.IconButton(row, "AuthorButton", "Icons/link", palette::Accent, 44).Calls(item, "AuthorButtonClick").At({1, 0.5f}, -20, 0, 44, 44);
  return row.object;
}

}  // namespace

void BuildMusicApp(const Kit& k, cw::GameObject* window, MusicController& music) {
  Node area(window);
  area.Image("", Rgb(0x1B2436));
  Node body = area.Column("MusicBody", 14, {80, 80, 26, 26});

  // Now playing, with the skip button.
  Node head = body.Child("MusicHead").Height(84).Image("ui/panel-small", palette::Accent);
  head.Child("MusicHeadIcon").At({0, 0.5f}, 22, 0, 48, 48).Image("Icons/music-on", palette::TextLight).Passive();
  Node playing = head.Literal("PlayingNowText", "", TextStyle{24, palette::TextLight, TextAlign::MiddleLeft}.Bold().Shrink(13)).Inset(90, 100, 0, 0);
  music.PlayingNowText = playing.Get<Text>();
  k.IconButton(head, "SkipSongButton", "Icons/next", palette::AccentDark, 56).Calls(&music, "SkipSong").At({1, 0.5f}, -20, 0, 56, 56);

  Node list = body.Child("ScrollViewContent").Height(440).Vertical(10);
  music.SongRow = SongRowObject;
  music.ScrollViewContent = list.object;

  // While the music was off at the start: the way to switch it on.
  Node off = area.Child("MusicOffPanel").Stretch().Image("", Rgb(0x1B2436, 0.96f)).Active(false);
  Node offBody = off.Column("MusicOffBody", 24, {200, 200, 150, 120}).Centered();
  offBody.Child("MusicOffIcon").Size(96, 96).Image("Icons/music-off", kRowMuted).Passive();
  k.Label(offBody, "MusicOffText", "music_off_text", TextStyle{28, palette::TextLight}).Size(880, 90);
  k.Button(offBody, "MusicOnButton", "music_turn_on", Tone::Good, {320, 60}).Calls(&music, "MusicOn");
  music.MusicOffPanel = off.object;

  music.MakeRows();
}

void BuildMusicBanner(cw::GameObject* desktop, MusicController& music) {
  // Named apart from its field: "MusicPanel" is the music app's own window.
  // Low on the right, above the taskbar: clear of the news widget at the top right.
  Node banner = Node(desktop).Child("NowPlayingPanel").At({1, 0}, MusicController::kBannerOut, MusicController::kBannerLift, 375, MusicController::kBannerHeight).Pivot({0.5f, 0});
  banner.Image("ui/panel-small", Rgb(0x0B1220, 0.88f)).Passive();
  banner.Child("MusicPanelIcon").At({0, 0.5f}, 14, 0, 40, 40).Image("Icons/music-on", Rgb(0x6FCF97)).Passive();
  music.MusicPanelSongName = banner.Literal("MusicPanelSongName", "", TextStyle{21, palette::TextLight, TextAlign::MiddleLeft}.Bold().Shrink(12))
                                 .Inset(66, 14, 8, 36)
                                 .Get<Text>();
  music.MusicPanelAuthor = banner.Literal("MusicPanelAuthor", "", TextStyle{17, kRowMuted, TextAlign::MiddleLeft}.Shrink(11))
                               .Inset(66, 14, 38, 8)
                               .Get<Text>();
  music.MusicPanel = banner.rect;
}

}  // namespace shell
