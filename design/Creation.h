#pragma once
// The design studio.
#include "platform/core/Object.h"
#include "store/StateStore.h"

class Creation : public cw::Component {
  CW_COMPONENT(Creation)
 public:
  cw::Handle<StateStore> store;

  // Weekly popularity of the products on sale and the marketing countdown.
  void UpdatePopularity();

  void Awake() override {
    if (!store) store = StateStore::instance;
  }
};
