#pragma once
// The shop app: boosts for gems (money by the balance, research points for an office the player
// chooses) and for watching an advert (gems, money, research points), and the instant advert
// reward of 5,000,000 booked to the office whose payment the ledger last refused.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "rewards/AdsListener.h"
#include "store/StateStore.h"

class AdsController;
class DailyQuests;
class FinanceControlller;
class Learning;
class OfficesController;

class ShopController : public cw::Component, public AdsListener {
  CW_COMPONENT(ShopController)
 public:
  static constexpr int64_t kInstantReward = 5'000'000;

  // The item waiting for an advert's reward or for the office choice; -1 for none.
  int rewardId = -1;
  bool InstantAdsReward = false;
  // Set by the ledger to the office whose payment it refused.
  std::string InstantRewardKey = "Cpu";
  cw::Handle<cw::GameObject> ChooseOfficePanel;
  std::vector<cw::Handle<cw::GameObject>> BuyPanels;
  cw::Handle<cw::AudioSource> SuccessSound, MoneySound, ResearchSound, ClickSound;
  cw::Handle<DailyQuests> dailyQuests;
  cw::Handle<AdsController> adsController;
  cw::Handle<Learning> learning;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<OfficesController> officesController;
  cw::Handle<StateStore> store;

  // The gems item `id` costs (0 for an item that is not sold for gems).
  static int GemPrice(int id);
  // The research points an office-choice item grants (0 for any other item).
  static int ResearchAmount(int id);
  // The money item `id` grants with the balance as it is now (0 for any other item).
  int64_t MoneyGrant(int id) const;

  void BuyGemsItem(int id);
  void BuyAdsItem(int id);
  void RewardedVideoPanel();
  void Reward(bool b) override;
  void ItemBought(int id);
  void SelectOffice(std::string key);
  // The office choice left without a choice: the gems paid for the item come back.
  void CloseChooseOfficePanel();
  void CloseBuyPanels();

  static void RegisterOps(cw::OpRegistrar<ShopController>& r) {
    r.Add("BuyGemsItem", &ShopController::BuyGemsItem);
    r.Add("BuyAdsItem", &ShopController::BuyAdsItem);
    r.Add("RewardedVideoPanel", &ShopController::RewardedVideoPanel);
    r.Add("ItemBought", &ShopController::ItemBought);
    r.Add("SelectOffice", &ShopController::SelectOffice);
    r.Add("CloseChooseOfficePanel", &ShopController::CloseChooseOfficePanel);
    r.Add("CloseBuyPanels", &ShopController::CloseBuyPanels);
  }
  static void RegisterFields(cw::FieldRegistrar<ShopController>& r);
  void Start() override;

 private:
  void ShowAdvert();
  cw::Routine CloseBuyPanelsRoutine();
  int paidGems_ = 0;  // what the item waiting for the office choice cost
};
