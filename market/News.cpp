#include "market/News.h"

#include <algorithm>

#include "simulation/Kinds.h"

namespace {
// Kinds whose rival releases are kept per company for the laptop configurator.
bool KeepsRivalComponents(int kind) { return kind == 0 || kind == 1 || kind == 3 || kind == 5 || kind == 6; }
}  // namespace

void News::Awake() {
  if (!store) store = StateStore::instance;
}

void News::Start() {
  if (store) maxNew = store->GetInt("MaxNew", 0);
  UpdateWidget();
}

void News::AddNew(int type) {
  if (!store) return;
  const int m = store->GetInt("MaxNew", maxNew);
  if (store->GetInt("Notifications3", 0) == 1) {
    if (NewsPing) NewsPing->SetActive(true);
    if (store->GetInt("NotificationSound3", 0) == 1 && NotificationSound) NotificationSound->Play();
  }
  if (type >= 0 && type < kinds::kCount) {
    const std::string kind = kinds::kWords[type];
    const std::string costKey = kinds::Key(kind, "ProductionCost");
    store->SetInt(costKey, std::max(store->GetInt(costKey, 1), store->GetInt(kinds::Key("TimeNewProductionCost", m), 0)));
    if (KeepsRivalComponents(type)) {
      const int c = store->GetInt(kinds::Key("TimeNewCompany", m), 0);
      const std::string countKey = kinds::Key(kind, "CompanyComponents", c);
      const int j = store->GetInt(countKey, 0);
      store->SetInt(kind + "Company" + std::to_string(c) + "NewId" + std::to_string(j), m);
      store->SetInt(countKey, j + 1);
    }
  }
  store->AddInt("UnreadNews", 1);
  UpdateWidget();
  maxNew = m + 1;
  store->SetInt("MaxNew", maxNew);
}

void News::UpdateWidget() {
  if (store && UnreadNewsText) UnreadNewsText->text = std::to_string(store->GetInt("UnreadNews", 0));
}
