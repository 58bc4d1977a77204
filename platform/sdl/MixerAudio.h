#pragma once
// Sound on SDL2_mixer. Clips are files under assets/ named without their extension (.ogg, .wav,
// .mp3 or .flac is looked for); names under "Soundtracks/" are music, streamed one at a time and
// loaded in the background by Preload, which first unloads the song before it.
#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace cw::sdl {

// Null when no audio device opens (no sound card, or a driver that fails): the game stays silent.
std::unique_ptr<AudioBackend> CreateMixerAudio(const std::string& assetsRoot);

}  // namespace cw::sdl
