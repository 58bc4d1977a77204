#include "design/Creation.h"

#include "store/Keys.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "simulation/TimeController.h"

void Creation::Awake() {
  if (!store) store = StateStore::instance;
  sim::Wire(*this, timeController);
  sim::Wire(*this, officesController);
  WireRelease();
}
