#pragma once
// What the advertising controller needs of an advertising network: a key, start-up, and for the
// rewarded adverts of one ad unit load, a ready test, show and eight events. The events are raised
// on the main thread.
#include <functional>
#include <string>

struct AdInfo {
  std::string adUnitId;
  std::string network;
  double revenue = 0;
};

struct RewardedAdEvents {
  std::function<void(const std::string& adUnit, const AdInfo&)> loaded;
  std::function<void(const std::string& adUnit, const std::string& error)> loadFailed;
  std::function<void(const std::string& adUnit, const AdInfo&)> displayed;
  std::function<void(const std::string& adUnit, const std::string& error, const AdInfo&)> failedToDisplay;
  std::function<void(const std::string& adUnit, const AdInfo&)> clicked;
  std::function<void(const std::string& adUnit, const AdInfo&)> hidden;
  std::function<void(const std::string& adUnit, const std::string& label, int amount, const AdInfo&)> receivedReward;
  std::function<void(const std::string& adUnit, const AdInfo&)> revenuePaid;
};

class RewardedAdNetwork {
 public:
  virtual ~RewardedAdNetwork() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  // One set of handlers: a second call replaces the first.
  virtual void SetRewardedHandlers(RewardedAdEvents events) = 0;
  virtual void LoadRewardedAd(const std::string& adUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnit) = 0;
};
