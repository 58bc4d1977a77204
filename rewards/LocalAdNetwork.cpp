/*
 * Plays a practice advert through a handful of flags. LoadRewardedAd sets loading_, and after a
 * delay either ready_ or a failure event follows. ShowRewardedAd uses up ready_, opens the panel
 * and starts Countdown, which sets rewarded_, and only then does SkipAdvert close the panel. Each
 * flag changes before its event is raised, so a handler may call straight back in, for instance to
 * load the next advert from hidden.
 */
#include "rewards/LocalAdNetwork.h"

#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"
#include "store/LanguageController.h"

void LocalAdNetwork::RegisterFields(cw::FieldRegistrar<LocalAdNetwork>& r) {
  r.Add("AdvertPanel", &LocalAdNetwork::AdvertPanel);
  r.Add("AdvertCountdownText", &LocalAdNetwork::AdvertCountdownText);
  r.Add("AdvertCountdownBar", &LocalAdNetwork::AdvertCountdownBar);
  r.Add("AdvertSkipButton", &LocalAdNetwork::AdvertSkipButton);
}

void LocalAdNetwork::Awake() {
  auto& res = runtime().services().resources;
  if (auto text = res ? res->LoadText("Settings/ads") : std::nullopt) {
    // Parsing without exceptions turns malformed text into a value that is not an object, so a bad
    // or missing file leaves neverReady as it was.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object()) neverReady = j.value("local_never_ready", neverReady);
  }
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  initialized_ = true;
  // As a real network does, the start-up reports back later, on the main thread.
  CallLater(0, [fn = std::move(onInitialized)] {
    if (fn) fn();
  });
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnit) {
  // One advert at a time: a request during a load, a wait or a show is dropped without an event.
  if (loading_ || ready_ || showing_) return;
  unit_ = adUnit;
  loading_ = true;
  CallLater(loadSeconds, [this] {
    loading_ = false;
    // Checked after the delay, so an Initialize made while the load was pending still counts.
    if (!initialized_ || neverReady) {
      if (events_.loadFailed) events_.loadFailed(unit_, initialized_ ? "No fill" : "Not initialised");
      return;
    }
    ready_ = true;
    if (events_.loaded) events_.loaded(unit_, Info());
  });
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string&) const { return ready_ && !showing_; }

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnit) {
  // A missing panel fails with "Cannot show" and keeps the advert ready.
  if (!ready_ || showing_ || !AdvertPanel) {
    if (events_.failedToDisplay) events_.failedToDisplay(adUnit, ready_ ? "Cannot show" : "Not ready", Info());
    return;
  }
  ready_ = false;
  showing_ = true;
  rewarded_ = false;
  AdvertPanel->SetActive(true);
  if (AdvertSkipButton) AdvertSkipButton->SetActive(false);
  if (events_.displayed) events_.displayed(unit_, Info());
  if (events_.revenuePaid) events_.revenuePaid(unit_, Info());
  StartCoroutine(Countdown());
}

cw::Routine LocalAdNetwork::Countdown() {
  const std::string format = LanguageController::GetString("ad_reward_in");
  // With 5 seconds the bar steps through 0, 0.2, 0.4, 0.6 and 0.8, then 1 after the loop. A count
  // of zero or less skips the loop, and with it the division, and rewards at once.
  for (int left = countdownSeconds; left > 0; --left) {
    if (AdvertCountdownText) {
      std::string t = format;
      if (auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, std::to_string(left));
      AdvertCountdownText->text = t;
    }
    if (AdvertCountdownBar) AdvertCountdownBar->fillAmount = static_cast<float>(countdownSeconds - left) / static_cast<float>(countdownSeconds);
    co_await cw::WaitSeconds{1};
  }
  if (AdvertCountdownBar) AdvertCountdownBar->fillAmount = 1;
  if (AdvertCountdownText) AdvertCountdownText->text = LanguageController::GetString("ad_reward_ready");
  rewarded_ = true;
  if (AdvertSkipButton) AdvertSkipButton->SetActive(true);
  if (events_.receivedReward) events_.receivedReward(unit_, "reward", 1, Info());
}

void LocalAdNetwork::SkipAdvert() {
  if (!showing_ || !rewarded_) return;
  showing_ = false;
  if (AdvertPanel) AdvertPanel->SetActive(false);
  if (events_.hidden) events_.hidden(unit_, Info());
}

void LocalAdNetwork::ClickAdvert() {
  if (showing_ && events_.clicked) events_.clicked(unit_, Info());
}
