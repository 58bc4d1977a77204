#include "design/Creation.h"

#include "simulation/Kinds.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "simulation/TimeController.h"

void Creation::Awake() {
  if (!store) store = StateStore::instance;
  sim::Wire(*this, timeController);
  sim::Wire(*this, officesController);
}

void Creation::FinishDeveloping(std::string key) {
  if (timeController) timeController->Panel(true);
  for (int k = 0; k < kinds::kCount; ++k)
    if (key == kinds::kWords[static_cast<size_t>(k)] && officesController) officesController->SelectOffice(k);
  if (ChooseCellPanel) ChooseCellPanel->SetActive(true);
  CellsKey = key;
  inCells = true;
}

void Creation::SelectSellingCell() {
  if (CellsKey.empty()) return;
  const std::string& key = CellsKey;
  const int n = store->GetInt(key == "Cpu" ? std::string("ProcessorsAmount") : key + "Amount", 1);
  store->SetInt(kinds::Key(key, "SellingWeeks", n), 0);
  store->SetInt(key + "CurrentProjectNeededPoints", 0);
  store->SetInt(key + "CurrentProjectGeneratedPoints", 0);
  store->DeleteKey(key + "CurrentProjectName");
  store->AddInt("TotalDevelopped", 1);
  store->AddInt(key + "TotalDevelopped", 1);
}

// Popularity comes with the product release; until then a week changes nothing.
void Creation::UpdatePopularity() {}
