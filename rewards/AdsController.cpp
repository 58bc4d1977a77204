/*
 * Drives a rewarded advert from load to reward through whichever component implements the network
 * interface. Awake reads the settings and picks that component, Start initializes it, and its
 * answer registers the handlers and asks for the first load. From then on the network's events
 * drive the cycle: a failed load schedules another, and a hidden or undisplayable advert requests
 * the next. ShowRewardedAds remembers the requester, which the reward event later looks up. The
 * two fades share one music source, and musicWasPlaying tells MusicOn whether there is anything to
 * bring back.
 */
#include "rewards/AdsController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "rewards/LocalAdNetwork.h"

cw::Handle<AdsController> AdsController::instance;

void AdsController::RegisterFields(cw::FieldRegistrar<AdsController>& r) {
  r.Add("ErrorSound", &AdsController::ErrorSound);
  r.Add("AdsError", &AdsController::AdsError);
  r.Add("AdErrorText", &AdsController::AdErrorText);
  r.Add("network", &AdsController::network);
}

void AdsController::Awake() {
  instance = this;
  std::string name = "local";
  if (auto text = runtime().services().resources ? runtime().services().resources->LoadText("Settings/ads") : std::nullopt) {
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // Parsing runs without exceptions, so malformed text gives a value that is no object and the
    // name stays "local". An absent file does the same without the warning.
    if (j.is_object()) {
      name = j.value("network", name);
      sdkKey_ = j.value("sdk_key", std::string());
      // An id already set on the component wins over the settings.
      if (rewardedAdId.empty()) rewardedAdId = j.value("rewarded_ad_unit", std::string());
    } else {
      cw::Log::Warning("Settings/ads.json cannot be read; the game's own adverts are used");
    }
  }
  if (!network && name == "local") network = runtime().FindObjectOfType<LocalAdNetwork>(true);
  if (!network && name != "none" && name != "local") cw::Log::Warning("Unknown advertising network \"" + name + "\"; no adverts");
}

// Null both when no network is set and when the component does not implement the interface, so
// callers test the result.
RewardedAdNetwork* AdsController::Network() const { return dynamic_cast<RewardedAdNetwork*>(network.get()); }

void AdsController::Start() {
  RewardedAdNetwork* net = Network();
  if (!net) return;
  net->SetSdkKey(sdkKey_);
  // The callback may run after this component is gone, so it holds a handle and tests it instead
  // of capturing a bare pointer.
  cw::Handle<AdsController> self(this);
  net->Initialize([self] {
    if (self) self->InitializeRewardedAds();
  });
}

void AdsController::OnDestroy() { cw::Log::Debug("Ads controller instance destroyed"); }

void AdsController::InitializeRewardedAds() {
  RewardedAdNetwork* net = Network();
  if (!net) return;
  // A repeated call, possible through the registered op, skips the handlers but still requests a
  // load.
  if (!initialized_) {
    // Registered once for the life of this controller; the handlers read empty once it is gone.
    initialized_ = true;
    cw::Handle<AdsController> self(this);
    RewardedAdEvents e;
    e.loaded = [self](const std::string& u, const AdInfo& i) { if (self) self->OnRewardedAdLoadedEvent(u, i); };
    e.loadFailed = [self](const std::string& u, const std::string& err) { if (self) self->OnRewardedAdLoadFailedEvent(u, err); };
    e.displayed = [self](const std::string& u, const AdInfo& i) { if (self) self->OnRewardedAdDisplayedEvent(u, i); };
    e.failedToDisplay = [self](const std::string& u, const std::string& err, const AdInfo& i) {
      if (self) self->OnRewardedAdFailedToDisplayEvent(u, err, i);
    };
    e.clicked = [self](const std::string& u, const AdInfo& i) { if (self) self->OnRewardedAdClickedEvent(u, i); };
    e.hidden = [self](const std::string& u, const AdInfo& i) { if (self) self->OnRewardedAdHiddenEvent(u, i); };
    e.receivedReward = [self](const std::string& u, const std::string& label, int amount, const AdInfo& i) {
      if (self) self->OnRewardedAdReceivedRewardEvent(u, label, amount, i);
    };
    e.revenuePaid = [self](const std::string& u, const AdInfo& i) { if (self) self->OnRewardedAdRevenuePaidEvent(u, i); };
    net->SetRewardedHandlers(std::move(e));
  }
  if (instance) instance->LoadRewardedAd();
}

void AdsController::LoadRewardedAd() {
  if (RewardedAdNetwork* net = Network()) net->LoadRewardedAd(rewardedAdId);
}

// Doubles with each failure: attempt 1 gives 2 seconds, 3 gives 8, and 6 or more stays at 64. The
// clamp also keeps the shift in range.
float AdsController::RetryDelay(int attempt) { return static_cast<float>(1 << std::clamp(attempt, 1, 6)); }

// The next failure starts again from the shortest wait.
void AdsController::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) { retryAttempt = 0; }

void AdsController::OnRewardedAdLoadFailedEvent(const std::string&, const std::string&) {
  // Counted before the delay is worked out, so the first failure waits RetryDelay(1), 2 seconds.
  ++retryAttempt;
  CallLater(RetryDelay(retryAttempt), [this] { LoadRewardedAd(); });
}

void AdsController::ShowRewardedAds(AdsListener* listener) {
  // Each call replaces the previous requester, even when no advert is ready.
  listener_ = dynamic_cast<cw::Component*>(listener);
  if (listener && !listener_) cw::Log::Warning("An advert listener must be a component; its reward would be lost");
  RewardedAdNetwork* net = Network();
  if (net && net->IsRewardedAdReady(rewardedAdId)) {
    MusicOff();
    net->ShowRewardedAd(rewardedAdId);
    return;
  }
  if (AdsError) AdsError->SetActive(true);
  if (ErrorSound) ErrorSound->Play();
  if (AdErrorText) AdErrorText->text = "Not loaded";
}

void AdsController::CloseAdsError() {
  if (AdsError) AdsError->SetActive(false);
}

void AdsController::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int, const AdInfo&) {
  // The label and amount are ignored; the listener decides what the reward is worth.
  if (auto* l = dynamic_cast<AdsListener*>(listener_.get())) l->Reward(true);
  else cw::Log::Error("Listener is null");
  MusicOn();
}

void AdsController::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
  // The shown advert is used up, so the next is requested at once.
  LoadRewardedAd();
  MusicOn();
}

void AdsController::OnRewardedAdFailedToDisplayEvent(const std::string&, const std::string&, const AdInfo&) {
  LoadRewardedAd();
  MusicOn();
}

void AdsController::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}
void AdsController::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}
void AdsController::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

// --- the music under an advert --------------------------------------------------------------------

void AdsController::CheckScriptLinks() {
  if (musicController) return;
  if (cw::GameObject* o = runtime().Find("MusicAudioSource", true)) musicController = o->GetComponent<cw::AudioSource>();
}

void AdsController::MusicOff() {
  CheckScriptLinks();
  // Music that is silent or stopped is left alone, and the cleared flag keeps MusicOn from
  // starting it.
  if (!musicController || !musicController->isPlaying() || musicController->volume <= 0) {
    musicWasPlaying = false;
    return;
  }
  musicWasPlaying = true;
  // Both fades write the same volume, so only one may run.
  StopCoroutine(fadeIn_);
  StopCoroutine(fadeOut_);
  fadeOut_ = StartCoroutine(FadeOut());
}

void AdsController::MusicOn() {
  if (!musicWasPlaying) return;
  CheckScriptLinks();
  // A fade-out still running would pause the music after this fade-in has brought it back.
  StopCoroutine(fadeOut_);
  StopCoroutine(fadeIn_);
  if (!musicController) return;
  musicController->UnPause();
  fadeIn_ = StartCoroutine(FadeIn());
}

cw::Routine AdsController::FadeOut() {
  // Falls by 2 per second, so the fade takes about half a second: 0.1-second frames step 1, 0.8,
  // 0.6 and so on.
  for (float v = 1; v > 0; v -= 2 * runtime().time().deltaTime) {
    // Tested every frame, since the source may vanish between frames.
    if (musicController) musicController->SetVolume(v);
    co_await cw::NextFrame;
  }
  if (!musicController) co_return;
  // The loop's last write is still above 0.
  musicController->SetVolume(0);
  musicController->Pause();
}

cw::Routine AdsController::FadeIn() {
  for (float v = 0; v < 1; v += 2 * runtime().time().deltaTime) {
    if (musicController) musicController->SetVolume(v);
    co_await cw::NextFrame;
  }
  // The loop stops before writing full volume, so it is set here.
  if (musicController) musicController->SetVolume(1);
}
