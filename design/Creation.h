#pragma once
// The design studio. So far it holds the release's hand-over to the offices: a finished product
// waits for a selling cell (`inCells`, kind `CellsKey`) until the player places it.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "store/StateStore.h"

class TimeController;
class OfficesController;

class Creation : public cw::Component {
  CW_COMPONENT(Creation)
 public:
  cw::Handle<StateStore> store;
  cw::Handle<TimeController> timeController;
  cw::Handle<OfficesController> officesController;

  // A finished product waits for a selling cell of office `CellsKey`.
  bool inCells = false;
  std::string CellsKey;
  cw::Handle<cw::GameObject> ChooseCellPanel;

  // The project of office `key` is complete: the game pauses, the office is shown and the product
  // waits for a cell (the copies dialog and the press rating come with the release).
  void FinishDeveloping(std::string key);
  // The waiting product is placed: its project is closed and counted.
  void SelectSellingCell();
  // Weekly popularity of the products on sale and the marketing countdown.
  void UpdatePopularity();

  static void RegisterOps(cw::OpRegistrar<Creation>& r) {
    r.Add("FinishDeveloping", &Creation::FinishDeveloping);
    r.Add("SelectSellingCell", &Creation::SelectSellingCell);
  }
  void Awake() override;
};
