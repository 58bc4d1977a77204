#pragma once
// Sound sources on scene objects. Clips are named by their path under assets/ without extension
// ("Sounds/click", "Soundtracks/<song>"). The backend (SDL2_mixer in the window build) plays them;
// without one everything is silent, and tests read a recorder.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace cw {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Per source: the source calls these with its own id.
  virtual void Play(uint64_t source, const std::string& clip, float volume, bool loop) = 0;
  virtual void Pause(uint64_t source) = 0;
  virtual void Resume(uint64_t source) = 0;
  virtual void Stop(uint64_t source) = 0;
  virtual void SetVolume(uint64_t source, float volume) = 0;
  virtual bool IsPlaying(uint64_t source) const = 0;
  // Loads a clip ahead of playing; the music player unloads the previous song first.
  virtual void Preload(const std::string& /*clip*/) {}
  virtual void Unload(const std::string& /*clip*/) {}
  // A preloaded clip still on its way in; playing it before then waits for it.
  virtual bool IsLoading(const std::string& /*clip*/) const { return false; }
  // Whether the clip exists as playable sound at all (a missing file is none).
  virtual bool HasClip(const std::string& /*clip*/) const { return true; }
  // The listener: 0 mutes everything, 1 is full volume.
  virtual void SetListenerVolume(float v) = 0;
};

// The backend in use; a silent one until the window build installs another.
AudioBackend& Audio();
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

class AudioSource : public Component {
  CW_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void SetVolume(float v);
  bool isPlaying() const;
  // Paused by Pause and not resumed, played or stopped since: held, not ended.
  bool isPaused() const { return paused_; }
  uint64_t id() const { return id_; }
  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t id_;
  bool paused_ = false;
};

// The listener, on the scene's camera: while one is active and enabled the sources are heard at
// `volume`; while listeners exist but all are switched off (as the game scene does for its first
// half second) all is silent. A scene with no listener at all is heard.
class AudioListener : public Component {
  CW_COMPONENT(AudioListener)
 public:
  AudioListener();
  ~AudioListener() override;
  static inline float volume = 1;
  static void SetVolume(float v);
  static int ActiveCount();
  void OnEnable() override;
  void OnDisable() override;
};

// Records what the sources asked for, for tests.
class RecordingAudio : public AudioBackend {
 public:
  struct Call {
    std::string what;
    uint64_t source;
    std::string clip;
    float volume;
  };
  std::vector<Call> calls;
  float listener = 1;
  void Play(uint64_t s, const std::string& clip, float v, bool) override;
  // A paused source is not playing, as with the mixer; resuming brings it back.
  void Pause(uint64_t s) override;
  void Resume(uint64_t s) override;
  void Stop(uint64_t s) override;
  void SetVolume(uint64_t s, float v) override { calls.push_back({"volume", s, "", v}); }
  bool IsPlaying(uint64_t s) const override;
  void Preload(const std::string& clip) override { calls.push_back({"preload", 0, clip, 0}); }
  void Unload(const std::string& clip) override { calls.push_back({"unload", 0, clip, 0}); }
  bool IsLoading(const std::string& clip) const override { return loading.count(clip) > 0; }
  bool HasClip(const std::string& clip) const override { return missing.count(clip) == 0; }
  // Clips a test holds back as still loading, and clips that do not exist.
  std::set<std::string> loading, missing;
  // A clip that has played out: the source is no longer playing.
  void Finish(uint64_t s) { std::erase(playing_, s); }
  void SetListenerVolume(float v) override { listener = v; }
  int Count(const std::string& what, const std::string& clip = "") const;

 private:
  std::vector<uint64_t> playing_, paused_;
};

}  // namespace cw
