/*
 * Grants what the shop sells, whether it is paid in gems or by watching an advert. A gem purchase
 * takes its price and goes straight to ItemBought; an advert purchase leaves its item in rewardId,
 * or sets InstantAdsReward, and waits for Reward. ItemBought pays gems and money at once, while
 * other items open the office choice, which SelectOffice or CloseChooseOfficePanel ends. Between
 * those calls rewardId and paidGems_ hold the open purchase, so both are reset when the choice
 * ends.
 */
#include "rewards/ShopController.h"

#include <algorithm>

#include "platform/core/Numbers.h"
#include "rewards/AdsController.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "simulation/OfficesController.h"
#include "technology/Learning.h"

namespace {

void Play(const cw::Handle<cw::AudioSource>& s) {
  if (s) s->Play();
}

}  // namespace

void ShopController::RegisterFields(cw::FieldRegistrar<ShopController>& r) {
  r.Own("store", &ShopController::store);
  r.Add("ChooseOfficePanel", &ShopController::ChooseOfficePanel);
  r.Add("SuccessSound", &ShopController::SuccessSound);
  r.Add("MoneySound", &ShopController::MoneySound);
  r.Add("ResearchSound", &ShopController::ResearchSound);
  r.Add("ClickSound", &ShopController::ClickSound);
  r.Own("dailyQuests", &ShopController::dailyQuests);
  r.Own("adsController", &ShopController::adsController);
  r.Own("learning", &ShopController::learning);
  r.Own("financeControlller", &ShopController::financeControlller);
  r.Own("officesController", &ShopController::officesController);
}

int ShopController::GemPrice(int id) {
  switch (id) {
    case 6: return 50;
    case 7: return 85;
    case 8: return 150;
    case 9: return 50;
    case 10: return 100;
    case 11: return 200;
    default: return 0;
  }
}

int ShopController::ResearchAmount(int id) {
  switch (id) {
    case 5: return 50;
    case 9: return 250;
    case 10: return 625;
    case 11: return 1250;
    default: return 0;
  }
}

int64_t ShopController::MoneyGrant(int id) const {
  const int64_t balance = store ? store->Get(keys::Balance, 0) : 0;
  switch (id) {
    case 4: return kInstantReward;
    // The fixed sum is a floor: a balance of 80,000,000 gives 40,000,000, but one of 30,000,000
    // gives 25,000,000 and not 15,000,000.
    case 6: return std::max<int64_t>(balance / 2, 25'000'000);
    case 7: return std::max<int64_t>(balance, 50'000'000);
    // The saturating product keeps doubling a huge balance from overflowing.
    case 8: return std::max<int64_t>(cw::num::SaturatingMul(balance, 2), 100'000'000);
    default: return 0;
  }
}

void ShopController::Start() {
  for (auto& p : BuyPanels)
    if (p) p->SetActive(true);
  CloseBuyPanels();
}

void ShopController::CloseBuyPanels() { StartCoroutine(CloseBuyPanelsRoutine()); }

cw::Routine ShopController::CloseBuyPanelsRoutine() {
  // The panels stay active for two fixed steps after Start switches them on, and only then are
  // hidden.
  co_await cw::FixedStep;
  co_await cw::FixedStep;
  for (auto& p : BuyPanels)
    if (p) p->SetActive(false);
}

void ShopController::ShowAdvert() {
  if (adsController) adsController->ShowRewardedAds(this);
}

void ShopController::BuyGemsItem(int id) {
  const int price = GemPrice(id);
  if (!dailyQuests || !dailyQuests->RemoveGems(price)) return;
  // ItemBought zeroes paidGems_ when it opens the office choice, so the price is stored after it.
  // Item 9 ends with rewardId 9 and paidGems_ 50.
  ItemBought(id);
  // An office-choice item keeps what it cost until the office is chosen.
  if (rewardId == id) paidGems_ = price;
}

void ShopController::BuyAdsItem(int id) {
  // A shop advert pays the item asked for: an instant reward whose advert never paid is gone.
  InstantAdsReward = false;
  rewardId = id;
  ShowAdvert();
}

void ShopController::RewardedVideoPanel() {
  InstantAdsReward = true;
  ShowAdvert();
}

void ShopController::Reward(bool b) {
  if (!b) return;
  if (InstantAdsReward) {
    // Cleared before paying, so the flag serves one advert only.
    InstantAdsReward = false;
    if (financeControlller) financeControlller->AddMoney(kInstantReward, InstantRewardKey);
    Play(MoneySound);
    return;
  }
  ItemBought(rewardId);
}

void ShopController::ItemBought(int id) {
  if (id == 2) {
    if (dailyQuests) dailyQuests->AddGems(10);
    Play(SuccessSound);
    return;
  }
  if (const int64_t money = MoneyGrant(id); money > 0) {
    if (financeControlller) financeControlller->AddMoney(money, "N");
    Play(MoneySound);
    return;
  }
  Play(ClickSound);
  if (ChooseOfficePanel) ChooseOfficePanel->SetActive(true);
  rewardId = id;
  paidGems_ = 0;
}

void ShopController::SelectOffice(std::string key) {
  // The amount follows the pending rewardId, not the office: item 10 gives 625 points to whichever
  // office is chosen.
  if (const int amount = ResearchAmount(rewardId); amount > 0 && store) {
    store->AddInt(keys::OfKind(key, "ResearchPoints"), amount);
    if (officesController) officesController->ChangePoints(key, amount, 1);
    if (learning) learning->UpdateResearchPoints();
    Play(ResearchSound);
  }
  if (ChooseOfficePanel) ChooseOfficePanel->SetActive(false);
  rewardId = -1;
  paidGems_ = 0;
}

void ShopController::CloseChooseOfficePanel() {
  // Leaving item 10 returns its 100 gems. An item paid by advert has paidGems_ 0, so nothing comes
  // back.
  if (paidGems_ > 0 && dailyQuests) dailyQuests->AddGems(paidGems_);
  paidGems_ = 0;
  if (ChooseOfficePanel) ChooseOfficePanel->SetActive(false);
  rewardId = -1;
}
