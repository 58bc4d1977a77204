/*
 * Passes each source's requests to one shared backend under the source's id; the source itself
 * remembers only its settings and whether it was paused. Listeners are counted across the whole
 * program, and the counts decide the overall volume. The recorder logs requests and keeps playing
 * and paused lists, so it can answer as a mixer would.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

namespace cw {

namespace {
class SilentAudio : public AudioBackend {
 public:
  void Play(uint64_t, const std::string&, float, bool) override {}
  void Pause(uint64_t) override {}
  void Resume(uint64_t) override {}
  void Stop(uint64_t) override {}
  void SetVolume(uint64_t, float) override {}
  bool IsPlaying(uint64_t) const override { return false; }
  void SetListenerVolume(float) override {}
};
std::unique_ptr<AudioBackend>& Backend() {
  static std::unique_ptr<AudioBackend> b = std::make_unique<SilentAudio>();
  return b;
}
// Raised before use, so ids start at 1 and 0 is left for recorded calls that concern no source.
uint64_t g_nextSource = 0;
}  // namespace

AudioBackend& Audio() { return *Backend(); }
// Null brings silence back. The previous backend is destroyed here, so a reference from Audio()
// must not be kept across this call.
void SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
  Backend() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

AudioSource::AudioSource() : id_(++g_nextSource) {}
AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
  if (playOnAwake) Play();
}
void AudioSource::OnDestroy() { Audio().Stop(id_); }
void AudioSource::Play() {
  paused_ = false;
  // With no clip the backend hears nothing, so a sound already playing under this id goes on.
  if (clip.empty()) return;
  Audio().Play(id_, clip, mute ? 0.0f : volume, loop);
}
void AudioSource::Pause() {
  paused_ = true;
  Audio().Pause(id_);
}
void AudioSource::UnPause() {
  paused_ = false;
  Audio().Resume(id_);
}
void AudioSource::Stop() {
  paused_ = false;
  Audio().Stop(id_);
}
void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  // `volume` keeps the wanted level while muted; only the backend is given 0.
  Audio().SetVolume(id_, mute ? 0.0f : volume);
}
bool AudioSource::isPlaying() const { return Audio().IsPlaying(id_); }

namespace {
int g_listeners = 0, g_existing = 0;
// One listener that is switched off gives 0; switching it on, or having none at all, gives the set
// volume.
void ApplyListener() { Audio().SetListenerVolume(g_listeners > 0 || g_existing == 0 ? AudioListener::volume : 0.0f); }
}  // namespace

AudioListener::AudioListener() { ++g_existing; }
AudioListener::~AudioListener() {
  g_existing = std::max(0, g_existing - 1);
  // With the last listener gone the sources are heard again, so the volume has to be worked out
  // anew.
  ApplyListener();
}

void AudioListener::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  ApplyListener();
}
int AudioListener::ActiveCount() { return g_listeners; }
void AudioListener::OnEnable() {
  ++g_listeners;
  ApplyListener();
}
void AudioListener::OnDisable() {
  g_listeners = std::max(0, g_listeners - 1);
  ApplyListener();
}

void RecordingAudio::Play(uint64_t s, const std::string& clip, float v, bool) {
  calls.push_back({"play", s, clip, v});
  std::erase(paused_, s);
  if (std::find(playing_.begin(), playing_.end(), s) == playing_.end()) playing_.push_back(s);
}
void RecordingAudio::Stop(uint64_t s) {
  calls.push_back({"stop", s, "", 0});
  std::erase(playing_, s);
  std::erase(paused_, s);
}
void RecordingAudio::Pause(uint64_t s) {
  calls.push_back({"pause", s, "", 0});
  // Only a playing source can become paused, so resuming a stopped one is logged but starts
  // nothing.
  if (std::erase(playing_, s) > 0) paused_.push_back(s);
}
void RecordingAudio::Resume(uint64_t s) {
  calls.push_back({"resume", s, "", 0});
  if (std::erase(paused_, s) > 0) playing_.push_back(s);
}
bool RecordingAudio::IsPlaying(uint64_t s) const {
  return std::find(playing_.begin(), playing_.end(), s) != playing_.end();
}
// An empty `clip` counts every call of that kind; stops and pauses are recorded without a clip.
int RecordingAudio::Count(const std::string& what, const std::string& clip) const {
  int n = 0;
  for (auto& c : calls) n += c.what == what && (clip.empty() || c.clip == clip);
  return n;
}

}  // namespace cw
