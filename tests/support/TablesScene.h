#pragma once
// An empty scene with a manager object that holds a store and the start scene's controller, for
// tests and benchmarks that need the technology tables.
#include <memory>

#include "menu/Initialization.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"

// The seven table writers in the order a new game runs them.
inline void WriteTechnologyTables(Initialization& init) {
  init.InitializeCpu();
  init.InitializeGpu();
  init.MotherboardsInitialization();
  init.RAMInitialization();
  init.PowerSupplyInitialization();
  init.DisksInitialization();
  init.LaptopsInitialization();
}

struct TablesScene {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  Initialization* init = nullptr;

  TablesScene() {
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    cw::GameObject* manager = rt->NewEmptyScene().CreateObject("Manager");
    store = manager->AddComponent<StateStore>();
    init = manager->AddComponent<Initialization>();
    init->store = store;
  }

  void WriteAllTables() { WriteTechnologyTables(*init); }
};
