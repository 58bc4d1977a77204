#pragma once
// The shop app. For now: the office that the shop's instant advert reward is booked to.
#include <string>

#include "platform/core/Object.h"

class ShopController : public cw::Component {
  CW_COMPONENT(ShopController)
 public:
  // Set by the ledger to the office whose payment it refused.
  std::string InstantRewardKey = "Cpu";
};
