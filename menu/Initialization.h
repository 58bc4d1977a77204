#pragma once
// The start scene's controller: start-up, Play, the new-game set-up and pipeline, the technology
// table writers and the texts the market timeline builds its lines from.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "store/StateStore.h"

class Initialization : public cw::Component {
  CW_COMPONENT(Initialization)
 public:
  cw::Handle<StateStore> store;

  // --- technology tables (technology/) ------------------------------------------------------------
  void InitializeCpu();
  void InitializeGpu();
  void MotherboardsInitialization();
  void RAMInitialization();
  void PowerSupplyInitialization();
  void DisksInitialization();
  void LaptopsInitialization();

  // --- what the market timeline reads (market/) ---------------------------------------------------

  // --- menu, new game and scene loading (menu/) ---------------------------------------------------
};
