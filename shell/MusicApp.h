#pragma once
// The music app (the now-playing line, the song list stamped from a row template, the cover shown
// while the music is off) and the now-playing banner on the desktop.
#include "platform/ui/Kit.h"
#include "shell/MusicController.h"

namespace shell {
// Fills the music app's window (`window`: its body, below the title bar).
void BuildMusicApp(const cw::ui::Kit& k, cw::GameObject* window, MusicController& music);
// The banner that slides in at the desktop's right edge when a song starts.
void BuildMusicBanner(cw::GameObject* desktop, MusicController& music);
}  // namespace shell
