// The shop app: boosts for gems in a grid, boosts for an advert in a row below, the office choice
// for research points, and the instant advert offer on the not-enough-money notice.
#include "rewards/ShopPanels.h"

#include <cctype>

#include "platform/ui/PanelToggle.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "store/Keys.h"
#include "store/CustomMath.h"

using namespace cw::ui;

namespace {

constexpr Color kGem = Rgb(0x7B61FF);

// One item of the shop: what it grants and how it is paid.
struct ShopItem {
  // The number that BuyGemsItem or BuyAdsItem receives; ShopController's price and grant switches
  // are keyed by it.
  int id;
  const char* icon;
  Color tint;
  const char* titleKey;  // empty: the title is the amount
  const char* amount;    // the amount, or the least money a balance-sized item grants
};
// The amounts are only labels and must be kept equal to what ShopController grants: the floors in
// MoneyGrant for items 6 to 8 and the points in ResearchAmount for 9 to 11. Prices are not
// repeated here, since the buttons ask GemPrice.
constexpr ShopItem kGemItems[] = {
    {6, "Icons/coin", palette::Good, "shop_money_half", "25,000,000$"},
    {7, "Icons/coin", palette::Good, "shop_money_full", "50,000,000$"},
    {8, "Icons/coin", palette::Good, "shop_money_double", "100,000,000$"},
    {9, "Icons/bulb", palette::Accent, "", "+250"},
    {10, "Icons/bulb", palette::Accent, "", "+625"},
    {11, "Icons/bulb", palette::Accent, "", "+1,250"},
};
// These ids do not overlap with the gem items. Item 2 must agree with the 10 gems in ItemBought, 4
// with kInstantReward and 5 with ResearchAmount.
constexpr ShopItem kAdvertItems[] = {
    {2, "Icons/gem", kGem, "", "+10"},
    {4, "Icons/coin", palette::Good, "", "+5,000,000$"},
    {5, "Icons/bulb", palette::Accent, "", "+50"},
};

// A card: the icon on its tile, the title and its second line, and the way to pay on the right.
Node ItemCard(const Node& parent, const ShopItem& item, const std::string& stem, Vec2 size) {
  // The id ends the object's name, so item 9 becomes "GemItem9" and the cards stay distinct.
  const std::string id = std::to_string(item.id);
  Node card = parent.Child(stem + id).Preferred(size.x, size.y).Image("ui/panel", palette::PanelAlt);
  Node line = card.FlowRow(stem + id + "Row", size.y, 14);
  line.Get<HorizontalLayoutGroup>()->padding = {16, 16, 0, 0};
  Node tile = line.Child("IconTile").Preferred(76, 76).Image("ui/panel-small", item.tint);
  tile.Child("Icon").At({0.5f, 0.5f}, 0, 0, 54, 54).Image(item.icon, palette::TextLight).Passive();
  // The texts are the flexible part of the row and take the spare width, which pushes the pay
  // button, added later by the caller, to the right edge.
  Node texts = line.Child("Texts").Preferred(10, 90).Flexible(1, 0).Vertical(2, {0, 0, 4, 4}).Flow();
  const TextStyle big = style::Body.Size(22).Bold().Align(TextAlign::MiddleLeft).Shrink(13);
  const TextStyle small = style::Muted.Size(17).Shrink(11);
  // An empty title key picks the second form. Item 6 shows its title with "at least" and
  // 25,000,000$ beneath, because its grant depends on the balance; item 9 shows +250 as the title
  // and names the points below.
  if (*item.titleKey) {
    texts.Key("Title", item.titleKey, big.Size(20).Shrink(12)).Preferred(0, 44);
    texts.Key("AtLeast", "shop_at_least", small.Size(15)).Preferred(0, 18);
    texts.Literal("AtLeastAmount", item.amount, small.Size(18).Bold().Tint(palette::Good).NoWrap()).Preferred(0, 22);
  } else {
    texts.Literal("Title", item.amount, big.Size(26)).Preferred(0, 44);
    // Comparing through std::string compares the characters; two plain char pointers would compare
    // addresses.
    if (item.icon == std::string("Icons/bulb")) texts.Key("What", "research_points", small).Preferred(0, 24);
    else if (item.icon == std::string("Icons/gem")) texts.Key("What", "shop_gems", small).Preferred(0, 24);
  }
  // Returns the inner row, not the card, so that the caller's button joins the same line as icon
  // and texts.
  return line;
}

std::string IconOf(std::string kind) {
  // Turns a kind such as "Cpu" into "Icons/cpu". The cast to unsigned char is needed because
  // tolower is undefined for negative values other than EOF.
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "Icons/" + kind;
}

}  // namespace

void BuildShopApp(Kit& k, cw::GameObject* window, ShopController& shop, DailyQuests& quests) {
  Node area(window);
  Node body = area.FlowColumn("ShopBody", 12, {40, 40, 20, 20});
  Node head = body.FlowRow("ShopHead", 40, 12).Preferred(0, 40);
  head.Key("ShopGemsTitle", "shop_for_gems", style::Title.Size(26).Align(TextAlign::MiddleLeft)).Preferred(10, 40).Flexible(1, 0);
  head.Child("ShopGemIcon").Preferred(32, 32).Image("Icons/gem", kGem).Passive();
  // Adds this counter to the gem texts DailyQuests holds; the "0" is only its starting text.
  quests.GemTexts.emplace_back(head.Literal("ShopGemsText", "0", style::Body.Size(26).Bold().Tint(kGem).Align(TextAlign::MiddleLeft)).Preferred(110, 40).Get<Text>());
  Node grid = body.Child("ShopGemItems").Preferred(0, 272);
  // Three columns of 388 with gaps of 14 take 1192 in width, and two rows of 130 with a gap of 12
  // take exactly the 272 given to the grid. A seventh item would need a third row and more height.
  grid.Cells({388, 130}, {14, 12}, 3, TextAlign::UpperCenter);
  for (const ShopItem& item : kGemItems) {
    Node line = ItemCard(grid, item, "GemItem", {388, 130});
    // The label comes from the same GemPrice that BuyGemsItem charges, so the two cannot differ.
    k.IconButton(line, "BuyGemsItem" + std::to_string(item.id), "Icons/gem", kGem, {104, 48}, "", std::to_string(ShopController::GemPrice(item.id)))
        .Calls(&shop, "BuyGemsItem", {item.id});
  }
  body.Key("ShopAdvertsTitle", "shop_for_adverts", style::Title.Size(26).Align(TextAlign::MiddleLeft)).Preferred(0, 40);
  Node adverts = body.FlowRow("ShopAdvertItems", 130, 14).Preferred(0, 130);
  for (const ShopItem& item : kAdvertItems) {
    Node line = ItemCard(adverts, item, "AdvertItem", {388, 130});
    k.IconButton(line, "BuyAdsItem" + std::to_string(item.id), "Icons/advert", palette::Warning, {64, 48}, "")
        .Calls(&shop, "BuyAdsItem", {item.id});
  }
}

void BuildShopPanels(Kit& k, ShopController& shop, FinanceControlller& ledger) {
  cw::GameObject* sounds = k.scene.CreateObject("ShopSounds", k.canvas);
  shop.SuccessSound = k.Sound(sounds, "SuccessSound", "Sounds/approve");
  shop.MoneySound = k.Sound(sounds, "MoneySound", "Sounds/buy");
  shop.ResearchSound = k.Sound(sounds, "ResearchSound", "Sounds/upgrade");
  shop.ClickSound = k.Sound(sounds, "ShopClickSound", "Sounds/click");

  // The office choice: one tile per office; leaving it without a choice gives the gems back.
  DialogNode d = k.Dialog("ChooseOfficePanel", {1020, 340}, "Icons/bulb", Tone::Accent);
  // ShopController shows and hides the dialog through this handle, in ItemBought, SelectOffice and
  // CloseChooseOfficePanel.
  shop.ChooseOfficePanel = d.panel.object;
  Node body = d.card.FlowColumn("ChooseOfficeBody", 24, {30, 30, 60, 24});
  body.Key("ChooseOfficeTitle", "choose_office", style::Title.Shrink(16)).Preferred(0, 44);
  Node row = body.FlowRow("ChooseOfficeRow", 104, 14).Preferred(0, 104);
  row.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  for (int i = 0; i < keys::kKinds; ++i) {
    const std::string kind = keys::kKindWords[static_cast<size_t>(i)];
    Node tile = row.Child(kind + "OfficeButton").Preferred(104, 104).Image("ui/panel-small", palette::Accent);
    // Passes the kind word unchanged, as SelectOffice builds the key of the office's research
    // points from it; only the icon name is in lower case.
    tile.Calls(&shop, "SelectOffice", {kind});
    tile.Child("Icon").At({0.5f, 0.5f}, 0, 0, 70, 70).Image(IconOf(kind), palette::TextLight).Passive();
  }
  ButtonNode close = d.card.Button("ChooseOfficeCloseButton", "close", ButtonLook{}.Fill(palette::TitleBar).Label(style::Light.Size(20).Shrink(11)));
  close.At({0.5f, 0}, 0, 24, 220, 56);
  // Goes through the controller and not a plain panel toggle, because closing must also refund the
  // gems and clear the pending item.
  close.Calls(&shop, "CloseChooseOfficePanel");

  // The instant offer, just below the not-enough-money card: an advert for 5,000,000 booked to
  // the office whose payment was refused.
  if (cw::GameObject* notice = ledger.NoMoneyPanel.get()) {
    Node cover(notice);
    const float cardBottom = k.options.cardY - 125;
    IconLabelNode offer = k.IconButton(cover, "InstantRewardButton", "Icons/advert", palette::Warning, {500, 64}, "");
    // The centre lies 56 below the card and half the height is 32, so a gap of 24 remains between
    // them.
    offer.At({0.5f, 0.5f}, 0, cardBottom - 56, 500, 64);
    Node texts = offer.FlowRow("InstantRewardTexts", 64, 8).Inset(70, 16, 0, 0);
    texts.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
    texts.Key("InstantRewardWatch", "watch_advert", style::Light.Size(20).Shrink(12)).Preferred(230, 64).Passive();
    // Formatted from kInstantReward, the constant Reward pays out, so the offer follows a change
    // of the amount.
    texts.Literal("InstantRewardAmount", "+" + CustomMath::Money(ShopController::kInstantReward), style::Light.Size(22).NoWrap()).Preferred(170, 64).Passive();
    // One press asks for the advert and closes the notice. A toggle already on the notice is
    // reused, and one is added only if there is none.
    offer.Calls(&shop, "RewardedVideoPanel").Calls(notice->GetComponent<PanelToggle>() ? notice->GetComponent<PanelToggle>() : notice->AddComponent<PanelToggle>(), "Close");
  }
}
