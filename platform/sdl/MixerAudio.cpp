/*
 * Plays short sounds, decoded whole and mixed on channels, and one streamed song at a time. Loaded
 * sounds stay cached by name until they are unloaded. Callers name a sound's source by number, and
 * two maps tie that number to a mixer channel and show when the channel has passed to another
 * source. A song can be read ahead on a thread; the play call then takes it over, waiting if the
 * load is still running. The factory opens the audio device before it makes the backend, whose
 * destructor closes it.
 */
#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace cw::sdl {

namespace {
// Maps 0..1 to SDL_mixer's 0..128: 0.5 gives 64, and 1.7 is clamped to 128.
int Vol(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
bool IsMusic(const std::string& clip) { return clip.rfind("Soundtracks/", 0) == 0; }

// A song loading on an SDL thread (SDL cleans up its threads' own state; a plain thread would
// leave SDL's per-thread error buffer behind).
class MusicLoad {
 public:
  // The thread is given this object's address, so the object has to stay in place until the load
  // ends; MixerAudio holds it through a unique_ptr.
  explicit MusicLoad(std::string path) : path_(std::move(path)) {
    thread_ = SDL_CreateThread(&MusicLoad::Run, "music-load", this);
    if (!thread_) {
      music_ = Mix_LoadMUS(path_.c_str());  // no thread: load here
      done_ = true;
    }
  }
  // Blocks until the loader is finished, then frees a song that nobody took.
  ~MusicLoad() {
    if (Mix_Music* m = Get()) Mix_FreeMusic(m);
  }
  bool done() const { return done_.load(); }
  // Waits for the load; the caller owns the music from then on.
  Mix_Music* Get() {
    // SDL_WaitThread also releases the thread handle, so it is cleared here to keep a second call
    // from waiting on it. The wait is also what makes music_, a plain pointer written by the
    // loader, ready to read.
    if (thread_) {
      SDL_WaitThread(thread_, nullptr);
      thread_ = nullptr;
    }
    Mix_Music* m = music_;
    music_ = nullptr;
    return m;
  }

 private:
  static int Run(void* self) {
    auto* l = static_cast<MusicLoad*>(self);
    l->music_ = Mix_LoadMUS(l->path_.c_str());
    l->done_ = true;
    return 0;
  }
  std::string path_;
  SDL_Thread* thread_ = nullptr;
  Mix_Music* music_ = nullptr;
  std::atomic<bool> done_{false};
};

class MixerAudio : public AudioBackend {
 public:
  explicit MixerAudio(const std::string& assets) : resources_(assets) {}
  ~MixerAudio() override {
    // The loader goes first because its thread may still be inside Mix_LoadMUS. Playback is then
    // halted, the data freed, and the device closed last.
    pending_.reset();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [k, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // SDL's own state goes with its last part
  }

  void Play(uint64_t source, const std::string& clip, float volume, bool loop) override {
    if (IsMusic(clip)) {
      Mix_Music* m = Music(clip);
      if (!m) return;
      musicSource_ = source;
      musicVolume_ = volume;
      // Mix_MasterVolume does not reach music, so the listener's volume is multiplied in here: 0.5
      // * 0.5 gives 32 of 128.
      Mix_VolumeMusic(Vol(musicVolume_ * listener_));
      if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) Log::Warning(std::string("Cannot play ") + clip + ": " + Mix_GetError());
      return;
    }
    Mix_Chunk* c = Chunk(clip);
    if (!c) return;
    // A source holds at most one channel, so playing again on the same source cuts off its earlier
    // sound.
    Stop(source);
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
      // every channel busy: make room rather than drop the sound
      Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
      ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return;
    Mix_Volume(ch, Vol(volume));
    // Both maps are written together. If the channel had belonged to a source whose sound ended,
    // owner_ now names the new one and the old entry in channels_ is stale; Channel() detects
    // that.
    channels_[source] = ch;
    owner_[ch] = source;
  }

  void Pause(uint64_t source) override {
    if (source == musicSource_) Mix_PauseMusic();
    else if (int ch = Channel(source); ch >= 0) Mix_Pause(ch);
  }
  void Resume(uint64_t source) override {
    if (source == musicSource_) Mix_ResumeMusic();
    else if (int ch = Channel(source); ch >= 0) Mix_Resume(ch);
  }
  void Stop(uint64_t source) override {
    if (source == musicSource_) {
      Mix_HaltMusic();
      musicSource_ = 0;
    } else if (int ch = Channel(source); ch >= 0) {
      Mix_HaltChannel(ch);
      owner_.erase(ch);
    }
    channels_.erase(source);
  }
  void SetVolume(uint64_t source, float volume) override {
    if (source == musicSource_) {
      musicVolume_ = volume;
      Mix_VolumeMusic(Vol(musicVolume_ * listener_));
    } else if (int ch = Channel(source); ch >= 0) {
      Mix_Volume(ch, Vol(volume));
    }
  }
  bool IsPlaying(uint64_t source) const override {
    // SDL_mixer counts paused music as playing, hence the second test. Source 0 is excluded
    // because musicSource_ is 0 when no source has the music.
    if (source != 0 && source == musicSource_) return Mix_PlayingMusic() && !Mix_PausedMusic();
    int ch = Channel(source);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
  }

  void Preload(const std::string& clip) override {
    if (!IsMusic(clip)) {
      Chunk(clip);
      return;
    }
    if (clip == musicName_ || clip == pendingName_) return;
    if (!musicName_.empty()) Unload(musicName_);  // the previous song goes first
    // Dropping a load that is still running waits for its thread, so this call can block.
    pending_.reset();
    pendingName_.clear();
    auto path = Resolve(clip);
    if (!path) return;
    pendingName_ = clip;
    pending_ = std::make_unique<MusicLoad>(*path);
  }

  bool IsLoading(const std::string& clip) const override { return clip == pendingName_ && pending_ && !pending_->done(); }
  bool HasClip(const std::string& clip) const override {
    if (clip == musicName_ && music_) return true;
    for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"})
      if (resources_.ResolvePath(clip + ext)) return true;
    return false;
  }

  void Unload(const std::string& clip) override {
    if (IsMusic(clip)) {
      if (clip == pendingName_ && pending_) {
        pending_.reset();
        pendingName_.clear();
      }
      if (clip == musicName_ && music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicName_.clear();
        musicSource_ = 0;
      }
      return;
    }
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    // Mix_GetChunk also returns a chunk that has already finished on its channel; halting such a
    // channel changes nothing.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (it->second && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    if (it->second) Mix_FreeChunk(it->second);
    chunks_.erase(it);
  }

  void SetListenerVolume(float v) override {
    listener_ = std::clamp(v, 0.0f, 1.0f);
    Mix_MasterVolume(Vol(listener_));
    Mix_VolumeMusic(Vol(musicVolume_ * listener_));
  }

 private:
  std::optional<std::string> Resolve(const std::string& clip) const {
    for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"})
      if (auto p = resources_.ResolvePath(clip + ext)) return p;
    Log::Warning("Sound " + clip + " not found under " + resources_.root());
    return std::nullopt;
  }
  Mix_Chunk* Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto p = Resolve(clip)) {
      c = Mix_LoadWAV(p->c_str());
      if (!c) Log::Warning("Cannot load " + *p + ": " + Mix_GetError());
    }
    // A failed load is stored as null too, so a missing sound is searched for and reported once
    // until Unload removes the entry.
    chunks_[clip] = c;
    return c;
  }
  Mix_Music* Music(const std::string& clip) {
    // Takes over the song being read ahead, waiting for it if necessary. The song before it is
    // freed first, since music_ holds one at a time.
    if (clip == pendingName_ && pending_) {
      if (music_ && musicName_ != clip) Unload(musicName_);
      music_ = pending_->Get();
      pending_.reset();
      musicName_ = music_ ? clip : "";
      pendingName_.clear();
      if (!music_) Log::Warning("Cannot load " + clip + ": " + Mix_GetError());
    }
    if (clip == musicName_ && music_) return music_;
    if (!musicName_.empty()) Unload(musicName_);
    auto p = Resolve(clip);
    if (!p) return nullptr;
    music_ = Mix_LoadMUS(p->c_str());
    if (!music_) {
      Log::Warning("Cannot load " + *p + ": " + Mix_GetError());
      return nullptr;
    }
    musicName_ = clip;
    return music_;
  }
  // Gives -1 when the source's channel has passed on. If source 7 ended on channel 3 and source 9
  // then got it, owner_[3] is 9 and Channel(7) is -1.
  int Channel(uint64_t source) const {
    auto it = channels_.find(source);
    if (it == channels_.end()) return -1;
    auto o = owner_.find(it->second);
    return o != owner_.end() && o->second == source ? it->second : -1;
  }

  Resources resources_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<uint64_t, int> channels_;
  std::map<int, uint64_t> owner_;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  uint64_t musicSource_ = 0;
  float musicVolume_ = 1, listener_ = 1;
  std::unique_ptr<MusicLoad> pending_;
  std::string pendingName_;
};
}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudio(const std::string& assetsRoot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // A buffer of 1024 samples at 44100 Hz is about 23 ms of sound.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("No sound: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return nullptr;
  }
  Mix_AllocateChannels(32);
  return std::make_unique<MixerAudio>(assetsRoot);
}

}  // namespace cw::sdl
