#pragma once
// The game's own stand-in for an advertising network, for a desktop build that has none: its
// "advert" is a short panel of ours with a countdown, after which the reward is paid and a skip
// button closes it. It raises the events in the order a real network does: loaded (a second after
// the request), then on show displayed, revenue paid, (clicked), received reward, hidden. With
// `neverReady` (the setting "local_never_ready") every load fails, so the error path can be played.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "rewards/RewardedAdNetwork.h"

class LocalAdNetwork : public cw::Component, public RewardedAdNetwork {
  CW_COMPONENT(LocalAdNetwork)
 public:
  bool neverReady = false;
  float loadSeconds = 1;
  int countdownSeconds = 5;
  cw::Handle<cw::GameObject> AdvertPanel;
  cw::Handle<cw::ui::Text> AdvertCountdownText;
  cw::Handle<cw::ui::Image> AdvertCountdownBar;
  cw::Handle<cw::GameObject> AdvertSkipButton;

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize(std::function<void()> onInitialized) override;
  void SetRewardedHandlers(RewardedAdEvents events) override { events_ = std::move(events); }
  void LoadRewardedAd(const std::string& adUnit) override;
  bool IsRewardedAdReady(const std::string& adUnit) const override;
  void ShowRewardedAd(const std::string& adUnit) override;

  // The panel's controls.
  void SkipAdvert();
  void ClickAdvert();
  bool showing() const { return showing_; }

  static void RegisterOps(cw::OpRegistrar<LocalAdNetwork>& r) {
    r.Add("SkipAdvert", &LocalAdNetwork::SkipAdvert);
    r.Add("ClickAdvert", &LocalAdNetwork::ClickAdvert);
  }
  static void RegisterFields(cw::FieldRegistrar<LocalAdNetwork>& r);
  void Awake() override;

 private:
  cw::Routine Countdown();
  AdInfo Info() const { return {unit_, "Chipwright", 0}; }
  RewardedAdEvents events_;
  std::string sdkKey_, unit_;
  bool initialized_ = false, loading_ = false, ready_ = false, showing_ = false, rewarded_ = false;
};
