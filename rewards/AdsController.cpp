#include "rewards/AdsController.h"

#include "platform/core/Log.h"
#include "platform/core/Ops.h"

cw::Handle<AdsController> AdsController::instance;

void AdsController::ShowRewardedAds(AdsListener* listener) {
  listener_ = dynamic_cast<cw::Component*>(listener);
  if (!rewardedReady) {
    if (ErrorPanel) ErrorPanel->SetActive(true);
    if (ErrorSound) ErrorSound->Play();
    return;
  }
  rewardedReady = false;
  showing = true;
  cw::Audio().SetListenerVolume(0);  // the advert plays over silence
}

void AdsController::OnRewardReceived() {
  showing = false;
  cw::Audio().SetListenerVolume(1);
  auto* listener = dynamic_cast<AdsListener*>(listener_.get());
  if (!listener) {
    cw::Log::Error("Listener is null");
    return;
  }
  listener_.reset();
  listener->Reward(true);
}
