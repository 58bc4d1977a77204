#pragma once
// The eight offices and their selling cells.
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class OfficesController : public cw::Component {
  CW_COMPONENT(OfficesController)
 public:
  cw::Handle<StateStore> store;
  // The company's fans on the desktop.
  cw::Handle<cw::ui::Text> FansText;

  // The offices' daily refresh.
  void DailyUpdate();
  // A booking of money (type 0) or fans (type 1) for `office`; refreshes the office screen.
  void ChangePoints(std::string office, int64_t value, int type);
  // Refreshes the figures on screen.
  void UpdateStats();

  void Awake() override {
    if (!store) store = StateStore::instance;
  }
  void Start() override { UpdateStats(); }
};
