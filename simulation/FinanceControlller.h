#pragma once
// The company's ledger: every change of money and fans goes through here, with the company-wide,
// per-office and per-year totals; the month-end charges; bankruptcy and its way out.
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "rewards/AdsListener.h"
#include "store/Keys.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/StateStore.h"

class OfficesController;
class ShopController;
class AdsController;
class HistoryController;

class FinanceControlller : public cw::Component, public AdsListener {
  CW_COMPONENT(FinanceControlller)
 public:
  const std::array<const char*, 8>& OfficeKeys() const { return keys::kKindWords; }
  static constexpr std::array<float, 8> OfficeMultipliers{6, 12.5f, 30, 50, 62.5f, 50, 4, 3.5f};

  std::vector<cw::Handle<cw::ui::Text>> BalanceTexts;
  cw::Handle<cw::AudioSource> ErrorSound;
  cw::Handle<cw::GameObject> NoMoneyPanel;
  cw::Handle<cw::GameObject> BankruptPanel;
  cw::Handle<cw::GameObject> TotalLoseGamePanel;
  // `<Kind>BankruptButtons` and `<Kind>BankruptObjects`, by kind index.
  std::array<std::vector<cw::Handle<cw::GameObject>>, 8> BankruptButtons;
  std::array<std::vector<cw::Handle<cw::GameObject>>, 8> BankruptObjects;
  cw::Handle<cw::GameObject> SellingsFinishedPanel;
  cw::Handle<cw::ui::Text> SellingsFinishedText;
  // The part of the notice's dim over the top bar: shown only while the notice stops the clock.
  cw::Handle<cw::GameObject> SellingsFinishedBarCover;

  cw::Handle<StateStore> store;
  cw::Handle<OfficesController> officesController;
  cw::Handle<ShopController> shopController;
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<AdsController> adsController;
  cw::Handle<HistoryController> historyController;
  sim::Link<sim::HelperLink> helper;

  void AddMoney(int64_t add, std::string office);
  bool RemoveMoney(int64_t remove, std::string office);
  // The one rule for a purchase: `ledger` takes `amount` from the balance for `office`, or refuses as
  // RemoveMoney does; without a ledger nothing that costs money is bought, and the log names `what`.
  static bool Pay(FinanceControlller* ledger, int64_t amount, const std::string& office, const std::string& what);
  void AddFans(int64_t add, std::string office);
  void RemoveFans(int64_t remove, std::string office);
  void MonthlyFinancesUpdate();
  void DailyFinancesUpdate();
  void LoseGame();
  void TotalLoseGame();
  void CheckGameLost();
  void FinishGame();
  void MonthBankruptDelay();
  void Reward(bool b) override;
  void OpenSandbox();
  void UpdateOffices(bool b);
  // Redraws the balance texts now. A payment redraws them at once; the day's sales only mark them,
  // and they are redrawn once, late in the next frame.
  void UpdateBalanceTexts();

  // The keys a day of sales reads and writes, remembered between days (DailyFinancesUpdate).
  struct DayRefs;

  static void RegisterOps(cw::OpRegistrar<FinanceControlller>& r);
  static void RegisterFields(cw::FieldRegistrar<FinanceControlller>& r);
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool balanceChanged_ = false;
  void ChangePoints(const std::string& office, int64_t value, int type);
  void AddSaturating(const std::string& key, int64_t add);
  void AddSaturating(StateStore::LongRef& key, int64_t add);
  void AddSaturating(keys::LongKey key, int64_t add) { AddSaturating(std::string(key.name), add); }
  void Continue();
  bool finishing_ = false;
  std::shared_ptr<DayRefs> day_;
  DayRefs& Day();
};
