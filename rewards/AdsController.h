#pragma once
// Rewarded adverts: keeps one advert loaded from the advertising network chosen in the settings
// ("Settings/ads.json"), retries failed loads after 2, 4 ... 64 seconds, shows an advert with the
// music faded out and hands its reward to whoever asked for it. The requester is held weakly: a
// reward that arrives after it is gone is logged and dropped.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "rewards/AdsListener.h"
#include "rewards/RewardedAdNetwork.h"

class AdsController : public cw::Component {
  CW_COMPONENT(AdsController)
 public:
  static cw::Handle<AdsController> instance;

  cw::Handle<cw::AudioSource> ErrorSound;
  cw::Handle<cw::GameObject> AdsError;
  cw::Handle<cw::ui::Text> AdErrorText;
  bool musicWasPlaying = false;
  cw::Handle<cw::AudioSource> musicController;  // the music's source
  std::string rewardedAdId;
  int retryAttempt = 0;
  // The network: a component implementing RewardedAdNetwork. Left empty, the one the settings
  // name is taken from the scene; "none" there leaves it empty, and no advert is ever ready.
  cw::Handle<cw::Component> network;

  void ShowRewardedAds(AdsListener* listener);
  void InitializeRewardedAds();
  void LoadRewardedAd();
  void OnRewardedAdLoadedEvent(const std::string& adUnit, const AdInfo& info);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnit, const std::string& error);
  void OnRewardedAdDisplayedEvent(const std::string& adUnit, const AdInfo& info);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnit, const std::string& error, const AdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& adUnit, const AdInfo& info);
  void OnRewardedAdHiddenEvent(const std::string& adUnit, const AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnit, const std::string& label, int amount, const AdInfo& info);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnit, const AdInfo& info);
  void MusicOff();
  void MusicOn();
  void CheckScriptLinks();
  void CloseAdsError();
  // The seconds until the next load after the `attempt`-th failure in a row.
  static float RetryDelay(int attempt);

  static void RegisterOps(cw::OpRegistrar<AdsController>& r) {
    r.Add("InitializeRewardedAds", &AdsController::InitializeRewardedAds);
    r.Add("LoadRewardedAd", &AdsController::LoadRewardedAd);
    r.Add("MusicOff", &AdsController::MusicOff);
    r.Add("MusicOn", &AdsController::MusicOn);
    r.Add("CloseAdsError", &AdsController::CloseAdsError);
  }
  static void RegisterFields(cw::FieldRegistrar<AdsController>& r);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  RewardedAdNetwork* Network() const;
  cw::Routine FadeOut();
  cw::Routine FadeIn();
  cw::Handle<cw::Component> listener_;
  cw::RoutineHandle fadeOut_, fadeIn_;
  bool initialized_ = false;
  std::string sdkKey_;
};
