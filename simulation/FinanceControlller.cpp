#include "simulation/FinanceControlller.h"

#include <algorithm>
#include <climits>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "records/HistoryController.h"
#include "rewards/AdsController.h"
#include "rewards/ShopController.h"
#include "simulation/Factories.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "simulation/TimeController.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

namespace {
using cw::num::SaturatingAdd;

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void FinanceControlller::RegisterOps(cw::OpRegistrar<FinanceControlller>& r) {
  r.Add("AddMoney", &FinanceControlller::AddMoney);
  r.Add("RemoveMoney", &FinanceControlller::RemoveMoney);
  r.Add("AddFans", &FinanceControlller::AddFans);
  r.Add("RemoveFans", &FinanceControlller::RemoveFans);
  r.Add("TotalLoseGame", &FinanceControlller::TotalLoseGame);
  r.Add("FinishGame", &FinanceControlller::FinishGame);
  r.Add("MonthBankruptDelay", &FinanceControlller::MonthBankruptDelay);
  r.Add("OpenSandbox", &FinanceControlller::OpenSandbox);
  r.Add("Reward", &FinanceControlller::Reward);
}

void FinanceControlller::Awake() {
  if (!store) store = StateStore::instance;
  sim::Wire(*this, officesController);
  sim::Wire(*this, shopController);
  sim::Wire(*this, timeController);
  sim::Wire(*this, adsController);
  sim::Wire(*this, historyController);
  sim::Wire(*this, helper);
}

void FinanceControlller::Start() {
  AddMoney(0, "N");
  if (store->GetLong("Balance", 0) <= 0) LoseGame();
  store->SetInt("CpuCellAvailable0", 1);
  store->SetInt("GpuCellAvailable0", 1);
  CheckGameLost();
  UpdateOffices(true);
}

void FinanceControlller::AddSaturating(const std::string& key, int64_t add) {
  store->SetLong(key, SaturatingAdd(store->GetLong(key, 0), add));
}

void FinanceControlller::ChangePoints(const std::string& office, int64_t value, int type) {
  if (officesController) officesController->ChangePoints(office, value, type);
}

void FinanceControlller::UpdateBalanceTexts() {
  const std::string text = CustomMath::FormatInt(store->GetLong("Balance", 0)) + "$";
  for (auto& t : BalanceTexts)
    if (t) t->text = text;
}

void FinanceControlller::AddMoney(int64_t add, std::string office) {
  add = std::max<int64_t>(add, 0);  // a negative credit would be a hidden charge
  AddSaturating("Balance", add);
  ChangePoints(office, add, 0);
  AddSaturating("TotalEarned", add);
  AddSaturating(office + "TotalEarned", add);
  AddSaturating("YearEarned", add);
  UpdateBalanceTexts();
}

bool FinanceControlller::RemoveMoney(int64_t remove, std::string office) {
  // Nothing to pay: a negative "payment" must never credit the balance.
  if (remove <= 0) return true;
  const int64_t balance = store->GetLong("Balance", 0);
  if (balance < remove) {
    if (ErrorSound) ErrorSound->Play();
    Show(NoMoneyPanel, true);
    if (shopController) shopController->InstantRewardKey = office;
    return false;
  }
  store->SetLong("Balance", balance - remove);
  ChangePoints(office, -remove, 0);
  AddSaturating("TotalSpent", remove);
  AddSaturating(office + "TotalSpent", remove);
  AddSaturating("YearSpent", remove);
  UpdateBalanceTexts();
  return true;
}

void FinanceControlller::AddFans(int64_t add, std::string office) {
  if (add < 0) return;
  AddSaturating("Fans", add);
  ChangePoints(office, add, 1);
}

void FinanceControlller::RemoveFans(int64_t remove, std::string office) {
  if (remove < 0) return;
  const int64_t fans = store->GetLong("Fans", 0);
  ChangePoints(office, -std::min(remove, fans), 1);
  store->SetLong("Fans", fans < remove ? 0 : fans - remove);
}

void FinanceControlller::MonthlyFinancesUpdate() {
  for (const char* kind : kinds::kWords) {
    const std::string K = kind;
    if (store->GetInt(K + "OfficeOpened", 0) != 1) continue;
    const int64_t charge = SaturatingAdd(store->GetLong(K + "OfficeRent", 500), store->GetLong(K + "EmployeesTotalSalary", 0));
    if (!RemoveMoney(charge, "n")) {
      RemoveMoney(store->GetLong("Balance", 0), K);
      LoseGame();
      Show(NoMoneyPanel, false);
      return;
    }
  }
  const int64_t rent = store->GetLong("FactoryRent", Factories::DefaultRent(*store));
  if (!RemoveMoney(rent, "n")) {
    RemoveMoney(store->GetLong("Balance", 0), "n");
    store->SetLong("Balance", 0);
    LoseGame();
    Show(NoMoneyPanel, false);
  }
  sim::PushSnapshot(*store, "Month", "MonthsStats", 12);
}

// The daily market sales are written with the selling cells; until then a day sells nothing.
void FinanceControlller::DailyFinancesUpdate() {}

void FinanceControlller::LoseGame() {
  if (timeController) timeController->Panel(true);
  Show(BankruptPanel, true);
}

void FinanceControlller::Continue() {
  Show(BankruptPanel, false);
  store->SetLong("Balance", 0);
  AddMoney(1, "N");
  if (auto& analytics = runtime().services().analytics) analytics->Event("game_lost_continue");
  store->DeleteKey("GameLost");
}

void FinanceControlller::Reward(bool b) {
  if (b) Continue();
}

void FinanceControlller::OpenSandbox() { Continue(); }

void FinanceControlller::MonthBankruptDelay() {
  if (adsController) adsController->ShowRewardedAds(this);
}

void FinanceControlller::TotalLoseGame() {
  store->SetInt("GameLost", 1);
  Show(BankruptPanel, true);
  Show(TotalLoseGamePanel, true);
}

void FinanceControlller::CheckGameLost() {
  if (store->GetInt("GameLost", 0) == 1) TotalLoseGame();
}

void FinanceControlller::FinishGame() {
  // The way to the menu takes a few frames; a second tap must not record the game twice.
  if (finishing_) return;
  finishing_ = true;
  store->SetInt("GameFinished", 1);
  if (store->GetInt("EndGameAnimated", 0) == 0 && historyController) historyController->SaveToHistory();
  if (auto& analytics = runtime().services().analytics) analytics->Event("game_lost");
  store->DeleteKey("GameLost");
  if (helper) helper->MainMenu();
}

void FinanceControlller::UpdateOffices(bool b) {
  for (size_t k = 0; k < kinds::kWords.size(); ++k) {
    const bool open = store->GetInt(std::string(kinds::kWords[k]) + "OfficeOpened", 0) == 1;
    // Each list by its own length: the scene may give a kind more buttons than objects.
    for (auto& o : BankruptObjects[k]) Show(o, !open);
    for (auto& o : BankruptButtons[k]) Show(o, open);
  }
  if (!b) return;
  // The closed-office label, for each widget index the processor buttons have, on every kind's
  // object of that index that the scene holds.
  const std::string closed = LanguageController::GetCapString("closed");
  for (size_t j = 0; j < BankruptButtons[0].size(); ++j)
    for (auto& objects : BankruptObjects)
      if (j < objects.size() && objects[j])
        if (auto* t = objects[j]->GetComponentInChildren<cw::ui::Text>(true)) t->text = closed;
}
