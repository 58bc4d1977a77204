#pragma once
// The staff of the offices. The clock's day routine runs the daily work from here: development
// points first, research points on the next frame.
#include "platform/core/Object.h"
#include "store/StateStore.h"

class Employees : public cw::Component {
  CW_COMPONENT(Employees)
 public:
  cw::Handle<StateStore> store;

  // Development points of every open office's staff towards its running project.
  void CreationTick();
  // Research points of every open office's staff.
  void ResearchTick();

  void Awake() override {
    if (!store) store = StateStore::instance;
  }
};
