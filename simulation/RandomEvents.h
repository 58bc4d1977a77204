#pragma once
// Random events, dilemmas and the yearly exhibition.
#include "platform/core/Object.h"
#include "store/StateStore.h"

class RandomEvents : public cw::Component {
  CW_COMPONENT(RandomEvents)
 public:
  cw::Handle<StateStore> store;

  // The daily event roll.
  void DailyUpdate();
  // The exhibition on 14 May, in place of that day's roll.
  void OrganiseExhibition();

  void Awake() override {
    if (!store) store = StateStore::instance;
  }
};
