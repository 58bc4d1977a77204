#pragma once
// A component that offers a rewarded advert implements this; the advert's reward calls Reward(true).
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void Reward(bool b) = 0;
};
