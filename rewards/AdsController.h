#pragma once
// Rewarded adverts. The listener is held weakly: a reward that arrives after the listener's scene
// is gone is logged and dropped.
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "rewards/AdsListener.h"

class AdsController : public cw::Component {
  CW_COMPONENT(AdsController)
 public:
  static cw::Handle<AdsController> instance;

  cw::Handle<cw::GameObject> ErrorPanel;  // "no advert available"
  cw::Handle<cw::AudioSource> ErrorSound;
  // True while the advertising network has a rewarded advert loaded. No network is wired on the
  // desktop yet, so none is ever ready unless something sets this.
  bool rewardedReady = false;
  bool showing = false;

  // Shows a rewarded advert for `listener`, or the error panel and sound when none is ready.
  void ShowRewardedAds(AdsListener* listener);
  // The network's reward event: calls the kept listener's Reward(true) and turns the sound back on.
  void OnRewardReceived();

  static void RegisterOps(cw::OpRegistrar<AdsController>& r) { r.Add("OnRewardReceived", &AdsController::OnRewardReceived); }
  void Awake() override { instance = this; }

 private:
  cw::Handle<cw::Component> listener_;
};
