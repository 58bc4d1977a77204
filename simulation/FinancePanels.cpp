/*
 * Builds the ledger's notices and dialogs once and hands their objects to the ledger, which fills
 * in the changing texts and decides when each one shows. Control comes back through the buttons:
 * each calls a ledger method by its name as a string, so that name has to match one added in
 * FinanceControlller::RegisterOps. The ledger skips handles that are empty, so a panel not
 * assigned here would stay unseen without an error.
 */
#include "simulation/FinancePanels.h"

#include <cctype>

#include "store/Keys.h"

using namespace cw;
using namespace cw::ui;

namespace {

constexpr MessageRow kNoMoney{.name = "NoMoneyPanel", .icon = "Icons/coin", .tone = Tone::Warning, .textKey = "no_money_text",
                              .closeKey = "no_money_close", .card = {500, 250}, .textSize = 28, .bold = true};
constexpr MessageRow kSellingsFinished{.name = "SellingsFinishedPanel", .icon = "Icons/warning", .tone = Tone::Warning,
                                       .textKey = "", .closeKey = "no_money_close", .card = {600, 280}, .textSize = 22};

const TextStyle kTitle = style::Title.Size(34).Tint(palette::Bad).Shrink(20);

std::string IconOf(std::string kind) {
  // The cast to unsigned char matters: tolower is undefined for negative char values.
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "Icons/" + kind;
}

// A tile for every office: lit for an opened one, grey with "closed" for a closed one. Both sit in
// the kind's slot; the ledger shows one of them.
void BuildOfficeTiles(const Node& strip, FinanceControlller& ledger) {
  Node row = strip.Row("OfficesRow", 96, 10);
  row.Stretch();
  for (int k = 0; k < keys::kKinds; ++k) {
    const std::string kind = keys::kKindWords[static_cast<size_t>(k)];
    const std::string icon = IconOf(kind);
    Node slot = row.Child(kind + "BankruptSlot").Width(92);
    Node b = slot.Child(kind + "BankruptButtons").Stretch().Child(kind + "BankruptButton0");
    b.Stretch().Image("ui/panel-small", palette::Accent).Button();
    b.Child("Icon").At({0.5f, 0.5f}, 0, 0, 60, 60).Image(icon, palette::TextLight).Passive();
    Node o = slot.Child(kind + "BankruptObjects").Stretch().Child(kind + "BankruptObject0");
    o.Stretch().Image("ui/panel-small", Rgb(0xC9D1DE));
    o.Child("Icon").At({0.5f, 0.5f}, 0, 12, 48, 48).Image(icon, Rgb(0x6B768A, 0.55f)).Passive();
    // Left blank until UpdateOffices(true) writes the label into a text it finds among the tile's
    // children; a second text in this tile could receive it instead.
    o.Literal("Text", "", TextStyle{14, palette::TextMuted}.Shrink(9)).Bottom(26, 5);
    // The list index must be the kind index, since UpdateOffices reads the OfficeOpened record of
    // kind k to switch entry k of both lists.
    ledger.BankruptButtons[static_cast<size_t>(k)].push_back(b.object);
    ledger.BankruptObjects[static_cast<size_t>(k)].push_back(o.object);
  }
}

}  // namespace

void BuildFinancePanels(Kit& k, FinanceControlller& ledger) {
  ledger.ErrorSound = k.Sound(k.canvas, "ErrorSound", "Sounds/error");
  // Month-end charges hide this panel again after a failed payment, leaving the bankruptcy dialog
  // to tell the player.
  ledger.NoMoneyPanel = k.Message(kNoMoney).panel.object;

  // Bankruptcy: what happened, the offices, and the three ways on along the card's foot.
  DialogNode bankrupt = k.Dialog("BankruptPanel", {880, 440}, "Icons/warning", Tone::Bad);
  ledger.BankruptPanel = bankrupt.panel.object;
  Node body = bankrupt.card.Column("BankruptBody", 8, {24, 24, 57, 0});
  body.Key("BankruptTitle", "bankrupt_title", kTitle).Height(50);
  body.Key("BankruptText", "bankrupt_text", TextStyle{22, palette::TextMuted}.Shrink(14)).Height(56);
  Node strip = body.Child("OfficesStrip").Height(124).Image("ui/panel", palette::PanelAlt).Passive();
  BuildOfficeTiles(strip, ledger);
  Node ways = bankrupt.card.Row("BankruptWays", 56, 15).Bottom(56, 48);
  // Goes on at once with a balance of 1: 300 is first paid out to 0, a debt of 40 is set to 0,
  // then 1 is added.
  k.Button(ways, "ContinueButton", "bankrupt_continue", Tone::Good).Calls(&ledger, "OpenSandbox");
  // Leads to the same restart, but only when the ad reports Reward(true); until then the dialog
  // stays open.
  k.Button(ways, "ContinueAdButton", "bankrupt_continue_ad").Calls(&ledger, "MonthBankruptDelay");
  // Stores the GameLost flag, so the next Start opens the final dialog again until the game is
  // finished or continued.
  k.Button(ways, "GiveUpButton", "bankrupt_give_up", Tone::Bad).Calls(&ledger, "TotalLoseGame");

  DialogNode lost = k.Dialog("TotalLoseGamePanel", {880, 440}, "Icons/warning", Tone::Bad);
  ledger.TotalLoseGamePanel = lost.panel.object;
  Node lostBody = lost.card.Column("TotalLoseGameBody", 23, {80, 80, 57, 0});
  lostBody.Key("TotalLoseGameTitle", "bankrupt_title", kTitle).Height(50);
  lostBody.Key("TotalLoseGameText", "game_lost_text", TextStyle{26, palette::Text}.Shrink(14)).Height(160);
  Node finish = lost.card.Row("TotalLoseGameWays", 56).Bottom(56, 48);
  k.Button(finish, "FinishGameButton", "game_lost_menu").Calls(&ledger, "FinishGame");

  MessageNode sold = k.Message(kSellingsFinished);
  ledger.SellingsFinishedPanel = sold.panel.object;
  // Kept because the daily sales compose this sentence anew, around the name of the product that
  // ran out.
  ledger.SellingsFinishedText = sold.text.Get<Text>();
  ledger.SellingsFinishedBarCover = k.BarCover(sold).object;
}
