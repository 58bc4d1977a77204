// The quests app's games: the slot machine, the lottery and the two gift calendars with their box
// view, and the adverts that pay for a play or for gems.
#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Sprites.h"
#include "rewards/AdsController.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"

namespace {

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// Takes a handle to a component and switches the whole object that carries it.
template <class C>
void Show(const cw::Handle<C>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void Paint(const cw::Handle<cw::ui::Image>& i, cw::ui::Color c) {
  if (i) i->color = c;
}

// A band of reel values [from, to] that pays one amount.
struct Band {
  // The highest value of the band; its lowest is one above the previous band's, so the bands must
  // stay in ascending order.
  int to;
  int64_t amount;
};
// The amounts here are tiers, indexes into SlotMachineDefaultRewards, not money.
constexpr std::array<Band, 6> kMoneyBands{{{77, 0}, {92, 1}, {102, 2}, {108, 3}, {113, 4}, {115, 5}}};
constexpr std::array<Band, 6> kFanBands{{{135, 500}, {150, 1000}, {160, 2500}, {166, 5000}, {171, 10000}, {173, 25000}}};
constexpr std::array<Band, 11> kGemBands{
    {{193, 1}, {208, 2}, {218, 3}, {226, 5}, {231, 10}, {236, 15}, {241, 20}, {244, 25}, {246, 30}, {248, 40}, {249, 50}}};

// The first band whose end reaches v wins: money value 100 passes 77 and 92, stops at 102 and
// gives tier 2.
template <size_t N>
int64_t Pick(const std::array<Band, N>& bands, int v) {
  for (const Band& b : bands)
    if (v <= b.to) return b.amount;
  return bands.back().amount;
}

// Has a label for each amount in kFanBands. An amount added there needs a case here too, or it
// would read "25k".
std::string FanLabel(int64_t fans) {
  switch (fans) {
    case 500: return "500";
    case 1000: return "1k";
    case 2500: return "2,5k";
    case 5000: return "5k";
    case 10000: return "10k";
    default: return "25k";
  }
}

// The reward games' colours: a chosen ticket's mark, a winning and a losing ticket, at alpha a.
constexpr cw::ui::Color Chosen(float a) { return {1, 1, 1, a}; }
constexpr cw::ui::Color Winning(float a) { return {0.5f, 1, 0.5f, a}; }
constexpr cw::ui::Color Losing(float a) { return {1, 0.3f, 0.3f, a}; }

}  // namespace

// Splits the reel values: 58 to 115 money, 116 to 173 fans, 174 to 249 gems, 250 to 274 a ticket,
// 275 to 299 a spin, and all others nothing. The limits must agree with the last ends of the band
// tables.
SlotPrize SlotPrizeOf(int v) {
  using K = SlotPrize::Kind;
  if (v < 58 || v > 299) return {};
  if (v <= 115) return {K::Money, static_cast<int>(Pick(kMoneyBands, v)), 0};
  if (v <= 173) return {K::Fans, 0, Pick(kFanBands, v)};
  if (v <= 249) return {K::Gems, 0, Pick(kGemBands, v)};
  if (v <= 274) return {K::Ticket, 0, 1};
  return {K::Spin, 0, 1};
}

// --- adverts ------------------------------------------------------------------------------------------

void DailyQuests::GetFreeGems() {
  // adId tells Reward what the advert was watched for: 0 for gems, 1 for the slot machine, 2 for
  // the lottery. It has to be set before the advert is shown.
  adId = 0;
  ShowAdvert();
}

void DailyQuests::ShowAdvert() {
  if (adsController) adsController->ShowRewardedAds(this);
}

// Called with the outcome of an advert; false pays nothing. The games are started directly, not
// through their Play methods, because the advert has already paid and TakePlay would charge again.
void DailyQuests::Reward(bool b) {
  if (!b || !store) return;
  if (RewardSound) RewardSound->Play();
  switch (adId) {
    case 0: AddGems(10); break;
    case 1: StartSlotMachine(); break;
    case 2: StartLottery(); break;
    default: break;
  }
}

// --- the slot machine ---------------------------------------------------------------------------------

// A play of one of the games: free with a free play left, else after an advert; any other id
// pays 15 gems. True when the play starts now.
bool DailyQuests::TakePlay(int id, const char* freeKey, int advert) {
  if (id == 0) {
    if (store->GetInt(freeKey, 0) < 1) {
      // The play is not lost by returning false here: Reward starts the game that adId names once
      // the advert has paid.
      adId = advert;
      ShowAdvert();
      return false;
    }
    store->AddInt(freeKey, -1);
    return true;
  }
  return RemoveGems(kPlayPrice);
}

void DailyQuests::PlaySlotMachine(int id) {
  // TakePlay comes last in the test because it spends a free play or gems, which must not happen
  // while a spin or an uncollected prize blocks the start.
  if (!store || spinning_ || collecting_ || !TakePlay(id, "SlotMachine", 1)) return;
  StartSlotMachine();
  if (ClickSound) ClickSound->Play();
}

void DailyQuests::StartSlotMachine() {
  // Tested again because Reward comes here without passing through PlaySlotMachine.
  if (spinning_ || collecting_) return;
  SlotMachineEnumerator();
}

void DailyQuests::SlotMachineEnumerator() {
  spinning_ = true;
  StartCoroutine(SlotMachineRoutine());
}

cw::Routine DailyQuests::SlotMachineRoutine() {
  Show(SlotMachineUIObject, false);
  auto& random = runtime().random();
  // Each reel gets its own number of steps, so the reels stop at different times.
  for (int& steps : stLeft) steps = random.Range(10, 25);
  for (;;) {
    for (int r = 0; r < 3; ++r) {
      const auto at = static_cast<size_t>(r);
      // A finished reel keeps its last value and adds no wait. The value left in rew is both the
      // one on show and the one GetSlotMachineRewards pays.
      if (stLeft[at] <= 0) continue;
      --stLeft[at];
      rew[at] = random.Range(0, 300);
      UpdateSlotMachineReward(r);
      co_await cw::WaitSeconds{random.Range(0.04f, 0.15f)};
    }
    if (std::all_of(stLeft.begin(), stLeft.end(), [](int s) { return s <= 0; })) break;
  }
  // There is no suspension between these two lines, so no new spin can slip in before the prize is
  // marked as waiting.
  spinning_ = false;
  collecting_ = true;
  Show(SlotMachineGetRewardObject, true);
}

// The prize of tier t in millions, growing with the offices and the years of play. A base of 3
// with 2 offices unlocked in 2014 gives 3 * 3 * 3 = 27. An unknown tier or a missing store gives
// 0.
int64_t DailyQuests::SlotMachineMoney(int t) const {
  if (!store || t < 0 || t >= static_cast<int>(SlotMachineDefaultRewards.size())) return 0;
  const int64_t offices = static_cast<int64_t>(store->Get(keys::OfficesUnlocked, 0)) + 1;
  const int64_t years = static_cast<int64_t>(store->Get(keys::year, 2012)) - 2011;
  return cw::num::SaturatingMul(cw::num::SaturatingMul(SlotMachineDefaultRewards[static_cast<size_t>(t)], offices), years);
}

// Shows money through SlotMachineMoney, the same sum the payout uses, so the reel and the payment
// agree as long as offices and year stay the same.
std::string DailyQuests::SlotMachineLabel(int v) const {
  const SlotPrize p = SlotPrizeOf(v);
  switch (p.kind) {
    case SlotPrize::Kind::Nothing: return "---";
    case SlotPrize::Kind::Money: return std::to_string(SlotMachineMoney(p.tier)) + "m";
    case SlotPrize::Kind::Fans: return FanLabel(p.amount);
    case SlotPrize::Kind::Gems: return "x" + std::to_string(p.amount);
    default: return "x1";
  }
}

void DailyQuests::UpdateSlotMachineReward(int id) {
  if (id < 0 || id > 2) return;
  const auto at = static_cast<size_t>(id);
  const int v = rew[at];
  // The prize's kind is also the index into the sprites and colours, so those lists must follow
  // the order of SlotPrize::Kind.
  const auto k = static_cast<size_t>(SlotPrizeOf(v).kind);
  if (at < SlotMachineTexts.size() && SlotMachineTexts[at]) {
    Show(SlotMachineTexts[at], true);
    SlotMachineTexts[at]->text = SlotMachineLabel(v);
  }
  if (at < SlotMachineImages.size() && SlotMachineImages[at]) {
    if (k < SlotMachineSprites.size()) SlotMachineImages[at]->sprite = SlotMachineSprites[k];
    if (k < SlotMachineColors.size()) SlotMachineImages[at]->color = SlotMachineColors[k];
  }
}

void DailyQuests::GetSlotMachineRewards() {
  if (!store || !collecting_) return;
  // Cleared before paying, so a second press on the collect button finds nothing to collect.
  collecting_ = false;
  // Each reel pays on its own; the three need not match.
  for (int v : rew) {
    const SlotPrize p = SlotPrizeOf(v);
    switch (p.kind) {
      case SlotPrize::Kind::Money:
        // The tier's amount is in millions: a label of "27m" pays 27,000,000.
        if (financeControlller) financeControlller->AddMoney(cw::num::SaturatingMul(SlotMachineMoney(p.tier), 1'000'000), "N");
        break;
      case SlotPrize::Kind::Fans:
        if (financeControlller) financeControlller->AddFans(p.amount, "N");
        break;
      case SlotPrize::Kind::Gems: AddGems(static_cast<int>(p.amount)); break;
      case SlotPrize::Kind::Ticket: store->Add(keys::Lottery, 1); break;
      case SlotPrize::Kind::Spin: store->Add(keys::SlotMachine, 1); break;
      case SlotPrize::Kind::Nothing: break;
    }
  }
  // The play is counted when its prize is collected, before UpdateQuests, so that the quests see
  // the new count.
  store->AddInt("SlotMachinePlays", 1);
  UpdateQuests();
  OpenSlotMachine();
  Show(SlotMachineUIObject, true);
  Show(SlotMachineGetRewardObject, false);
}

void DailyQuests::OpenSlotMachine() {
  // Clears the reels for the next play: texts hidden, images made fully transparent.
  // UpdateSlotMachineReward brings each back with its first step.
  for (auto& t : SlotMachineTexts) Show(t, false);
  for (auto& i : SlotMachineImages) Paint(i, {1, 1, 1, 0});
  // The button shows the advert sprite when no free spin is left, or when there are too few
  // sprites to read index 5.
  if (FreeSlotMachineImage && store)
    FreeSlotMachineImage->sprite = store->Get(keys::SlotMachine, 0) < 1 || SlotMachineSprites.size() < 6 ? AdsSprite : SlotMachineSprites[5];
}

void DailyQuests::OpenSlotMachineRewards() {
  // Fills the prize table with what each tier would pay now, so it has to run again after the year
  // or the offices change.
  for (size_t t = 0; t < SlotMachineMoneyRewardTexts.size(); ++t)
    if (SlotMachineMoneyRewardTexts[t]) SlotMachineMoneyRewardTexts[t]->text = std::to_string(SlotMachineMoney(static_cast<int>(t))) + "m";
}

// --- the lottery ----------------------------------------------------------------------------------------

void DailyQuests::PlayLottery(int id) {
  // As with the slot machine, the charge is the last test, so a draw in progress costs nothing.
  if (!store || drawing_ || !TakePlay(id, "Lottery", 2)) return;
  StartLottery();
  if (ClickSound) ClickSound->Play();
}

void DailyQuests::StartLottery() {
  if (drawing_) return;
  LotteryEnumerator();
}

void DailyQuests::LotteryEnumerator() {
  drawing_ = true;
  StartCoroutine(LotteryRoutine());
}

void DailyQuests::OpenLottery() {
  // An alpha of 0 hides all three marks on each of the six tickets, while the colours stay ready
  // for the fade in LotteryRoutine.
  for (size_t i = 0; i < 6; ++i) {
    if (i < SelectedImages.size()) Paint(SelectedImages[i], Chosen(0));
    if (i < RewardImages.size()) Paint(RewardImages[i], Winning(0));
    if (i < NotRewardImages.size()) Paint(NotRewardImages[i], Losing(0));
  }
  if (FreeLotteryImage && store)
    FreeLotteryImage->sprite = store->Get(keys::Lottery, 0) < 1 || SlotMachineSprites.size() < 5 ? AdsSprite : SlotMachineSprites[4];
}

void DailyQuests::SelectTicket(int id) {
  // Only the first pick of a draw counts: -1 means none yet, and LotteryRoutine resumes as soon as
  // it changes.
  if (inLottery && selTicket == -1 && id >= 0 && id <= 5) selTicket = id;
}

cw::Routine DailyQuests::LotteryRoutine() {
  inLottery = true;
  // Reset before the wait, or the previous draw's ticket would be taken as this one's choice.
  selTicket = -1;
  Show(LotteryUIObject, false);
  while (selTicket == -1) co_await cw::FixedStep;
  // The winner is drawn only after the player has picked.
  const int w = runtime().random().Range(0, 6);
  // Fades the marks in at 0.85 alpha a second, about 1.2 seconds in all. The winner turns green
  // and the other five red, and the chosen ticket gets its white mark as well.
  for (float a = 0; a <= 1; a += 0.85f * runtime().time().deltaTime) {
    for (int i = 0; i < 6; ++i) {
      const auto at = static_cast<size_t>(i);
      if (i == selTicket && at < SelectedImages.size()) Paint(SelectedImages[at], Chosen(a));
      if (i == w) {
        if (at < RewardImages.size()) Paint(RewardImages[at], Winning(a));
      } else if (at < NotRewardImages.size()) {
        Paint(NotRewardImages[at], Losing(a));
      }
    }
    co_await cw::NextFrame;
  }
  co_await cw::WaitSeconds{1.5f};
  // A win pays 50 gems; a loss only plays the error sound.
  if (selTicket == w) {
    AddGems(50);
    if (RewardSound) RewardSound->Play();
  } else if (ErrorSound) {
    ErrorSound->Play();
  }
  Show(LotteryUIObject, true);
  // The marks are wiped before drawing_ is released, so a new draw starts on clean tickets.
  OpenLottery();
  drawing_ = false;
  if (store) store->AddInt("LotteryPlays", 1);
  UpdateQuests();
}

// --- the gift calendars -----------------------------------------------------------------------------------

namespace {
}  // namespace

// Offers the calendar that fits the UTC date, if any: Christmas on 25 December until all three
// gifts are taken, New Year from 2 to 7 January. Does nothing while the date is unknown.
void DailyQuests::CheckNewYear() {
  if (!store || !dateTime) return;
  const cw::UtcFields d = cw::UtcFromSeconds(*dateTime);
  if (d.month == 12 && d.day == 25 && !store->GetBool("ChristmasGiftsCollected", false)) {
    Show(ChristmasGiftsPanel, true);
    UpdateChristmasGifts();
  } else if (d.month == 1 && d.day >= 2 && d.day <= 7 && !store->GetBool("NewYearGiftCollected6", false) &&
             !store->GetBool(keys::Indexed("NewYearGiftCollected", d.day - 1), false)) {
    Show(NewYearGiftsPanel, true);
    UpdateNewYearGifts();
  }
}

namespace {
// Shows for each gift in [from, to) either its closed box or its check mark. The gift's number is
// used directly as the list index, so for New Year, which starts at 1, entry 0 is left alone.
void ShowGifts(StateStore& store, const char* family, int from, int to, const std::vector<cw::Handle<cw::GameObject>>& boxes,
               const std::vector<cw::Handle<cw::GameObject>>& checks) {
  for (int i = from; i < to; ++i) {
    const bool opened = store.GetBool(keys::Indexed(family, i), false);
    const auto at = static_cast<size_t>(i);
    if (at < boxes.size()) Show(boxes[at], !opened);
    if (at < checks.size()) Show(checks[at], opened);
  }
}
}  // namespace

void DailyQuests::UpdateChristmasGifts() {
  if (store) ShowGifts(*store, "ChristmasGiftCollected", 0, 3, ChristmasGiftBoxes, ChristmasGiftCheckmarks);
}

void DailyQuests::UpdateNewYearGifts() {
  if (store) ShowGifts(*store, "NewYearGiftCollected", 1, 7, NewYearGiftBoxes, NewYearGiftCheckmarks);
}

void DailyQuests::ClickNewYearGift(int id) {
  if (!store || !dateTime || id < 1 || id > 6 || isBoxAnim) return;
  const cw::UtcFields d = cw::UtcFromSeconds(*dateTime);
  const std::string key = keys::Indexed("NewYearGiftCollected", id);
  // Each New Year gift opens on one day only, gift n on January n + 1: gift 3 on the 4th, and on
  // no other day.
  if (d.month != 1 || d.day != id + 1 || store->GetBool(key, false)) return;
  // OpenGift sets the key itself, so the refresh after it already shows this gift as opened.
  OpenGift(kNewYearGifts[static_cast<size_t>(id)], key);
  UpdateNewYearGifts();
}

void DailyQuests::ClickChristmasGift(int id) {
  if (!store || id < 0 || id > 2 || isBoxAnim) return;
  const std::string key = keys::Indexed("ChristmasGiftCollected", id);
  if (store->GetBool(key, false)) return;
  OpenGift(kChristmasGifts[static_cast<size_t>(id)], key);
  // Run after OpenGift, so the gift just taken is counted. The summary flag stops CheckNewYear
  // from offering the calendar again and lets BoxRoutine close the panel.
  bool all = true;
  for (int i = 0; i < 3; ++i) all = all && store->GetBool(keys::Indexed("ChristmasGiftCollected", i), false);
  if (all) store->SetBool("ChristmasGiftsCollected", true);
  UpdateChristmasGifts();
}

// The gift is marked opened and paid in the same step, so that a quit while its box is still
// opening can neither lose it nor pay it twice; the box view only shows what was paid.
void DailyQuests::OpenGift(const GiftDef& gift, const std::string& key) {
  // Set before OpenBox, which reads both for the reward's icon and text.
  BoxRewardType = gift.type;
  BoxRewardAmount = gift.value;
  OpenBox(gift.box);
  store->SetBool(key, true);
  store->AddInt(BoxRewardKeys[static_cast<size_t>(gift.type)], gift.value);
  // Type 0 is gems. They were added straight to the store, so the gem display has to be refreshed
  // here.
  if (gift.type == 0) UpdateGems();
}

namespace {
// The sprite's own size in pixels, or 160 by 120 when it is unknown or has no area.
cw::ui::Vec2 NativeSize(const std::string& sprite) {
  if (auto info = cw::ui::FindSprite(sprite); info && info->width > 0 && info->height > 0)
    return {static_cast<float>(info->width), static_cast<float>(info->height)};
  return {160, 120};
}
}  // namespace

void DailyQuests::OpenBox(int id) {
  if (transitions) transitions->StartBlackTransition(BoxOpenPanel.get());
  else Show(BoxOpenPanel, true);
  // Box ids count from 1 and sprites from 0; id 0 also takes the first sprite.
  const auto at = static_cast<size_t>(std::max(0, id - 1));
  auto place = [](const cw::Handle<cw::ui::Image>& image, const std::vector<std::string>& sprites, size_t n, float side) {
    if (!image) return cw::ui::Vec2{};
    if (n < sprites.size()) image->sprite = sprites[n];
    auto* rect = cw::ui::EnsureRect(image->gameObject());
    const cw::ui::Vec2 size = NativeSize(image->sprite);
    rect->sizeDelta = size;
    // Moves the image half its height from the centre, so body and cap meet at 0: a body 120 high
    // sits at -60, a cap of the same height at 60.
    rect->anchoredPosition = {0, side * size.y / 2};
    return rect->anchoredPosition;
  };
  const cw::ui::Vec2 body = place(BoxMainImage, BoxMainSprites, at, -1);
  place(BoxCapImage, BoxCapSprites, at, 1);
  // The reward starts hidden, 100 below the body's centre, and BoxRoutine raises it. The place is
  // set anew each time because the last opening moved it.
  if (BoxReward) {
    BoxReward->gameObject()->SetActive(false);
    BoxReward->anchoredPosition = {body.x, body.y - 100};
  }
  const auto type = static_cast<size_t>(BoxRewardType);
  if (BoxRewardIcon && type < BoxRewardSprites.size()) BoxRewardIcon->sprite = BoxRewardSprites[type];
  if (BoxRewardText) BoxRewardText->text = "x" + std::to_string(BoxRewardAmount);
}

void DailyQuests::BoxClick() {
  // The first click starts the animation. Later clicks count only from 3 seconds on, when the
  // reward has finished rising, and then skip the rest of the wait.
  if (!isBoxAnim) {
    f = 0;
    isBoxAnim = true;
    StartCoroutine(BoxRoutine());
  } else if (f >= 3) {
    // BoxRoutine closes the box once f is above 5, which its next step brings about.
    f = 5;
  }
}

// Runs on f, the seconds since the click: up to 2 the cap and body move apart, up to 3 the reward
// rises, then the box rests until f passes 5 and it closes.
cw::Routine DailyQuests::BoxRoutine() {
  while (isBoxAnim) {
    const float dt = runtime().time().deltaTime;
    auto move = [&](const cw::Handle<cw::ui::Image>& image, float speed) {
      // Speeds are in units a second, scaled by the frame's time, so the cap travels about 1000 in
      // its 2 seconds at any frame rate.
      if (image) cw::ui::EnsureRect(image->gameObject())->anchoredPosition.y += speed * dt;
    };
    if (f < 2) {
      move(BoxCapImage, 500);
      move(BoxMainImage, -50);
    } else if (f < 3) {
      if (BoxReward) {
        BoxReward->gameObject()->SetActive(true);
        BoxReward->anchoredPosition.y += 350 * dt;
      }
    } else if (f > 5) {
      if (transitions) transitions->OutBlackTransition(BoxOpenPanel.get());
      else Show(BoxOpenPanel, false);
      // In January the calendar closes after each gift, as a day has just one. The Christmas panel
      // stays open until all three are taken.
      if (dateTime && cw::UtcFromSeconds(*dateTime).month == 1) Show(NewYearGiftsPanel, false);
      else if (store && store->GetBool("ChristmasGiftsCollected", false)) Show(ChristmasGiftsPanel, false);
      // Released only when the box closes, since the gift clicks refuse to open another while it
      // is set.
      isBoxAnim = false;
      break;
    }
    f += dt;
    co_await cw::NextFrame;
  }
}
