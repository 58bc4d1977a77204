// The quests app's games: the slot machine, the lottery, the two gift calendars and the box view
// a gift opens in, with the buttons that open them in the quests app's head.
#include "platform/ui/PanelToggle.h"
#include "rewards/QuestsPanels.h"
#include "store/CustomMath.h"

using namespace cw::ui;

namespace {

// The gems' colour on the paid play, the lottery prize and the gem gifts.
constexpr Color kGem = Rgb(0x7B61FF);
constexpr Color kGold = Rgb(0xF2C94C);
constexpr Color kReel = Rgb(0x1D2B45);

// The boxes' pictures (tools/sprites/rewards_sprites.py): per box number the width of the body,
// its height and the lid's height with its bow; the lid is 12 units wider than the body.
struct BoxSize {
  int width, body, lid;
};
// Box n sits at index n - 1: box 1 has a 150 by 110 body and a 162 by 62 lid. Both the sprite
// registration and the scaling in GiftTile read this table, so a picture of a new size needs its
// row changed too.
constexpr std::array<BoxSize, 10> kBoxSizes{{{150, 110, 62}, {160, 120, 64}, {170, 110, 62}, {150, 130, 66}, {180, 120, 66},
                                             {200, 140, 70}, {170, 130, 66}, {190, 120, 66}, {200, 140, 70}, {210, 150, 72}}};
// Joins part and number, so part "box" with 3 gives "Gifts/box-3". Registration, calendar tiles
// and box view all build their names here, which keeps them the same.
std::string BoxSprite(const char* part, int n) { return std::string("Gifts/") + part + "-" + std::to_string(n); }

void RegisterBoxSprites() {
  for (int n = 1; n <= 10; ++n) {
    const BoxSize& b = kBoxSizes[static_cast<size_t>(n - 1)];
    RegisterSprite({BoxSprite("box", n), b.width, b.body});
    RegisterSprite({BoxSprite("lid", n), b.width + 12, b.lid});
  }
}

// A game's play controls: the free play (its icon is returned: it turns into the advert's when no
// free play is left), the 15-gem play and the dialog's close button, "Free<game>Button" and so on.
Image* PlayControls(const Kit& k, const Node& controls, const DialogNode& d, const std::string& game, const std::string& icon,
                    const std::string& key, DailyQuests& q, const std::string& op) {
  // Both plays call the same operation; the argument tells them apart, 0 for the free play and 1
  // for the paid one.
  IconLabelNode free = k.IconButton(controls, "Free" + game + "Button", icon, palette::Good, {250, 60}, key);
  free.Calls(&q, op, {0});
  k.IconButton(controls, "Paid" + game + "Button", "Icons/gem", kGem, {180, 60}, "", std::to_string(DailyQuests::kPlayPrice)).Calls(&q, op, {1});
  // BuildRewardGames later fetches this toggle from the panel for the opening buttons, so a game's
  // dialog must pass through here before those buttons are made.
  auto* toggle = d.panel.object->AddComponent<PanelToggle>();
  controls.Button("Close" + game + "Button", "close", ButtonLook{}.Fill(palette::TitleBar).Label(style::Light.Size(20).Shrink(11)))
      .Preferred(180, 60)
      .Calls(toggle, "Close");
  return free.icon.Get<Image>();
}

// A gift of a calendar: a box (body and lid) that hides once opened, its checkmark, and what it
// pays. `caption` names the day.
Node GiftTile(const Node& row, const std::string& name, const GiftDef& gift, const std::string& caption, DailyQuests& q,
              const char* op, int id, std::vector<cw::Handle<cw::GameObject>>& boxes,
              std::vector<cw::Handle<cw::GameObject>>& checks) {
  Node tile = row.Child(name).Preferred(150, 250).Image("ui/panel-small", palette::PanelAlt);
  // The id handed over is also this gift's position in `boxes` and `checks`: 0 to 2 for Christmas,
  // 1 to 6 for New Year.
  tile.Calls(&q, op, {id});
  Node col = tile.FlowColumn(name + "Body", 6, {8, 8, 10, 10});
  if (!caption.empty()) col.Literal(name + "Date", caption, style::Body.Size(20).Bold()).Preferred(0, 26);
  Node stage = col.Child(name + "Stage").Preferred(0, 150);
  // The box number must lie between 1 and 10. A 0 would turn into a huge index after the cast and
  // read outside the table.
  const BoxSize& b = kBoxSizes[static_cast<size_t>(gift.box - 1)];
  // Scales each box so that its lid, the widest part, is 110 wide. Box 1 has a lid of 162, so k is
  // about 0.68 and the body becomes about 102 by 75. Box 4, the tallest after scaling, reaches
  // about 141 with its margin of 8, still inside the stage's 150.
  const float k = 110.0f / static_cast<float>(b.width + 12);
  Node box = stage.Child(name + "Box").Stretch();
  box.Child("Body").At({0.5f, 0}, 0, 8, k * b.width, k * b.body).Pivot({0.5f, 0}).Image(BoxSprite("box", gift.box)).Passive();
  // The lid's lower edge stands exactly on the body's upper edge, because both count up from the
  // same margin of 8.
  box.Child("Lid").At({0.5f, 0}, 0, 8 + k * b.body, k * (b.width + 12), k * b.lid).Pivot({0.5f, 0}).Image(BoxSprite("lid", gift.box)).Passive();
  // The parent of body and lid is stored, so switching off one object hides both. Box and
  // checkmark are appended once per tile, which keeps the two lists in step.
  boxes.emplace_back(box.object);
  Node check = stage.Child(name + "Checkmark").At({0.5f, 0.5f}, 0, 0, 90, 90).Image("ui/check", palette::Good).Passive().Active(false);
  checks.emplace_back(check.object);
  // Indexed by the gift's type, which must be 0 to 3. The order matches BoxRewardSprites in
  // BuildBoxView, so a tile and its opened box show the same icon for a type; change both
  // together.
  static constexpr const char* kIcons[4] = {"Icons/gem", "Icons/ticket", "Icons/spin", "Icons/bulb"};
  static constexpr Color kTints[4] = {kGem, kGold, palette::Warning, palette::Accent};
  Node pays = col.FlowRow(name + "Pays", 30, 6).Preferred(0, 30);
  pays.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  pays.Child("Icon").Preferred(26, 26).Image(kIcons[gift.type], kTints[gift.type]).Passive();
  pays.Literal("Text", "x" + CustomMath::FormatInt(gift.value), style::Body.Size(20).Bold().NoWrap()).Preferred(80, 30);
  return tile;
}

void BuildSlotMachine(Kit& k, DailyQuests& q) {
  DialogNode d = k.Dialog("SlotMachinePanel", {1000, 520}, "Icons/spin", Tone::Warning);
  Node body = d.card.FlowColumn("SlotMachineBody", 14, {30, 30, 56, 24});
  body.Key("SlotMachineTitle", "slot_machine", style::Title).Preferred(0, 40);
  Node middle = body.FlowRow("SlotMachineMiddle", 300, 24).Preferred(0, 300);
  Node reels = middle.Child("SlotMachineReels").Preferred(620, 300).Image("ui/panel", palette::TitleBar).Horizontal(16, {20, 20, 20, 20}).Flow();
  for (int r = 0; r < 3; ++r) {
    const std::string n = std::to_string(r);
    Node reel = reels.Child("Reel" + n).Preferred(180, 260).Image("ui/panel-small", kReel);
    // The picture starts with alpha 0, so the reel looks empty until DailyQuests gives it a
    // colour. Pictures and texts are appended in reel order, making the reel number their index.
    q.SlotMachineImages.emplace_back(reel.Child("SlotMachineImage" + n).At({0.5f, 0.5f}, 0, 30, 120, 120).Image("ui/cross", {1, 1, 1, 0}).Get<Image>());
    Node label = reel.Literal("SlotMachineText" + n, "", style::Light.Size(34).NoWrap()).At({0.5f, 0}, 0, 22, 170, 50).Pivot({0.5f, 0});
    label.Active(false);
    q.SlotMachineTexts.emplace_back(label.Get<Text>());
  }
  // The money prizes as they stand today.
  Node prizes = middle.Child("SlotMachinePrizes").Preferred(296, 300).Image("ui/panel", palette::PanelAlt).Vertical(4, {16, 16, 12, 12}).Flow();
  prizes.Key("SlotMachinePrizesTitle", "slot_machine_prizes", style::Body.Size(20).Bold().Shrink(12)).Preferred(0, 34);
  // Display text only: nothing here draws by these numbers. The first tier reads 20/300, one in
  // fifteen, and the six together make 58 in 300. A change to the real chances must be repeated
  // here.
  static constexpr const char* kOdds[6] = {"20", "15", "10", "6", "5", "2"};
  for (int t = 0; t < 6; ++t) {
    Node line = prizes.FlowRow("PrizeTier" + std::to_string(t), 38, 8).Preferred(0, 38);
    line.Child("Icon").Preferred(28, 28).Image("Icons/coin", palette::Good).Passive();
    // The amounts start empty, and DailyQuests receives the texts in tier order, so index t
    // belongs to the odds in kOdds[t].
    q.SlotMachineMoneyRewardTexts.emplace_back(
        line.Literal("SlotMachineMoneyRewardText" + std::to_string(t), "", style::Body.Size(22).Bold().Align(TextAlign::MiddleLeft).NoWrap()).Preferred(150, 38).Get<Text>());
    line.Literal("Odds", std::string(kOdds[t]) + "/300", style::Muted.Size(16).Align(TextAlign::MiddleRight).NoWrap()).Preferred(70, 38);
  }
  // The play controls, with the way out: both hide while the reels turn.
  Node foot = body.Child("SlotMachineFoot").Preferred(0, 64);
  Node controls = foot.FlowRow("SlotMachineUIObject", 64, 20).Stretch();
  controls.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  q.SlotMachineUIObject = controls.object;
  q.FreeSlotMachineImage = PlayControls(k, controls, d, "SlotMachine", "Icons/spin", "spin", q, "PlaySlotMachine");
  ButtonNode collect = foot.Button("SlotMachineGetRewardObject", "collect", ButtonLook{}.Fill(palette::Good).Label(style::Light.Size(24).Shrink(12)));
  // Starts hidden while the play controls start shown, so a freshly built machine offers a play
  // and not a reward.
  collect.At({0.5f, 0.5f}, 0, 0, 320, 60).Active(false);
  collect.Calls(&q, "GetSlotMachineRewards");
  q.SlotMachineGetRewardObject = collect.object;
  // Sprites and colours are parallel lists of six: index 0 is the grey cross, 1 the coin, 3 the
  // gem. A new symbol needs an entry at the same position in both.
  q.SlotMachineSprites = {"ui/cross", "Icons/coin", "Icons/fans", "Icons/gem", "Icons/ticket", "Icons/spin"};
  q.SlotMachineColors = {Rgb(0x8A94A6), palette::Good, palette::Accent, Rgb(0xB8A9FF), kGold, palette::Warning};
}

void BuildLottery(Kit& k, DailyQuests& q) {
  DialogNode d = k.Dialog("LotteryPanel", {1000, 460}, "Icons/ticket", Tone::Warning);
  Node body = d.card.FlowColumn("LotteryBody", 14, {30, 30, 56, 24});
  body.Key("LotteryTitle", "lottery", style::Title).Preferred(0, 40);
  body.Key("LotteryText", "lottery_text", style::Muted.Align(TextAlign::MiddleCenter)).Preferred(0, 34);
  Node tickets = body.FlowRow("LotteryTickets", 150, 14).Preferred(0, 150);
  tickets.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  // Ticket i passes i to SelectTicket and appends one picture to each of the three lists, so the
  // same number finds its win, lose and frame pictures. All three start with alpha 0 and leave the
  // bare ticket visible.
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    Node t = tickets.Child("Ticket" + n).Preferred(140, 140).Image("Icons/ticket", kGold);
    t.Calls(&q, "SelectTicket", {i});
    q.RewardImages.emplace_back(t.Child("RewardImage" + n).Stretch().Image("Icons/ticket-win", {0.5f, 1, 0.5f, 0}).Passive().Get<Image>());
    q.NotRewardImages.emplace_back(t.Child("NotRewardImage" + n).Stretch().Image("Icons/ticket-lose", {1, 0.3f, 0.3f, 0}).Passive().Get<Image>());
    q.SelectedImages.emplace_back(t.Child("SelectedImage" + n).Stretch().Image("Icons/ticket-frame", {1, 1, 1, 0}).Passive().Get<Image>());
  }
  Node prize = body.FlowRow("LotteryPrize", 34, 8).Preferred(0, 34);
  prize.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  prize.Child("Icon").Preferred(30, 30).Image("Icons/gem", kGem).Passive();
  // The prize is typed in as text, so it does not follow a change of the amount paid elsewhere.
  prize.Literal("Text", "x50", style::Body.Size(24).Bold().Tint(kGem).NoWrap()).Preferred(60, 34);
  Node controls = body.FlowRow("LotteryUIObject", 64, 20).Preferred(0, 64);
  controls.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  q.LotteryUIObject = controls.object;
  q.FreeLotteryImage = PlayControls(k, controls, d, "Lottery", "Icons/ticket", "play", q, "PlayLottery");
}

// A calendar: its dialog "<name>Panel" with a title, a line of text and the row its gifts go in.
Node Calendar(Kit& k, const std::string& name, float width, Tone tone, const std::string& key, cw::Handle<cw::GameObject>& panel) {
  // Nothing here opens the dialog. The panel goes into the caller's handle, through which
  // DailyQuests can reach it.
  DialogNode d = k.Dialog(name + "Panel", {width, 470}, "Icons/gift", tone);
  panel = d.panel.object;
  Node body = d.card.FlowColumn(name + "Body", 12, {30, 30, 56, 24});
  body.Key(name + "Title", key, style::Title).Preferred(0, 40);
  // The line's language key is derived from the title's: "christmas_gifts" leads to
  // "christmas_gifts_text", so each calendar needs both keys.
  body.Key(name + "Text", key + "_text", style::Muted.Align(TextAlign::MiddleCenter)).Preferred(0, 34);
  // Tiles are 150 wide with gaps of 18. Six take 6 * 150 + 5 * 18 = 990, which fits the 1060 left
  // in the New Year dialog after its side padding; a seventh would not.
  Node row = body.FlowRow(name + "Row", 250, 18).Preferred(0, 250);
  row.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  return row;
}

void BuildCalendars(Kit& k, DailyQuests& q) {
  Node xmas = Calendar(k, "ChristmasGifts", 760, Tone::Bad, "christmas_gifts", q.ChristmasGiftsPanel);
  for (int i = 0; i < 3; ++i)
    GiftTile(xmas, "ChristmasGift" + std::to_string(i), kChristmasGifts[static_cast<size_t>(i)], "25.12", q, "ClickChristmasGift", i,
             q.ChristmasGiftBoxes, q.ChristmasGiftCheckmarks);
  Node ny = Calendar(k, "NewYearGifts", 1120, Tone::Good, "new_year_gifts", q.NewYearGiftsPanel);
  // New Year gifts are numbered from 1, so an empty handle fills position 0 in both lists and gift
  // i stays at index i. Code that walks the lists must expect that null entry.
  q.NewYearGiftBoxes.emplace_back(nullptr);
  q.NewYearGiftCheckmarks.emplace_back(nullptr);
  for (int i = 1; i <= 6; ++i) {
    // Gift 1 is dated 02.01 and gift 6 is dated 07.01. The fixed leading zero holds only while i +
    // 1 has one digit.
    const std::string date = "0" + std::to_string(i + 1) + ".01";
    GiftTile(ny, "NewYearGift" + std::to_string(i), kNewYearGifts[static_cast<size_t>(i)], date, q, "ClickNewYearGift", i,
             q.NewYearGiftBoxes, q.NewYearGiftCheckmarks);
  }
}

// The box view: the box in the middle of a dark screen; a tap opens it and, later, closes it.
void BuildBoxView(Kit& k, DailyQuests& q) {
  RegisterBoxSprites();
  Node view = k.Screen("BoxOpenPanel", Rgb(0x0E1626));
  // The click belongs to the whole screen and carries no argument, so BoxClick has to tell an
  // opening tap from a closing one by its own state.
  view.Calls(&q, "BoxClick");
  q.BoxOpenPanel = view.object;
  // A small anchor at the centre; the reward and both box parts are placed by offsets from it and
  // not from the screen's edges.
  Node stage = view.Child("BoxStage").At({0.5f, 0.5f}, 0, 10, 10, 10);
  Node reward = stage.Child("BoxReward").At({0.5f, 0.5f}, 0, -100, 220, 90).Image("ui/pill", Rgb(0xFFFFFF, 0.14f)).Passive().Active(false);
  q.BoxReward = reward.rect;
  q.BoxRewardIcon = reward.Child("BoxRewardIcon").At({0, 0.5f}, 24, 0, 60, 60).Pivot({0, 0.5f}).Image("Icons/gem", palette::TextLight).Passive().Get<Image>();
  // The text starts at 96, which leaves 12 after the icon, whose right edge is at 24 + 60 = 84.
  q.BoxRewardText = reward.Literal("BoxRewardText", "", style::Light.Size(40).NoWrap().Align(TextAlign::MiddleLeft)).Inset(96, 10, 0, 0).Get<Text>();
  q.BoxMainImage = stage.Child("BoxMainImage").At({0.5f, 0.5f}, 0, -60, 160, 120).Image(BoxSprite("box", 1)).Passive().Get<Image>();
  q.BoxCapImage = stage.Child("BoxCapImage").At({0.5f, 0.5f}, 0, 20, 170, 60).Image(BoxSprite("lid", 1)).Passive().Get<Image>();
  // Filled from box 1 upwards with no filler entry, so box n is at index n - 1, unlike the New
  // Year lists.
  for (int n = 1; n <= 10; ++n) {
    q.BoxMainSprites.push_back(BoxSprite("box", n));
    q.BoxCapSprites.push_back(BoxSprite("lid", n));
  }
  // In gift type order, the same as kIcons in GiftTile.
  q.BoxRewardSprites = {"Icons/gem", "Icons/ticket", "Icons/spin", "Icons/bulb"};
  view.Key("BoxHint", "box_tap", style::Light.Size(26).Bold(false).Shrink(14)).At({0.5f, 1}, 0, -90, 900, 50).Pivot({0.5f, 1});
}

}  // namespace

// Builds all the panels first, then the buttons that open them. Without a row the panels still
// exist and are wired to DailyQuests; only the opening buttons are left out.
void BuildRewardGames(Kit& k, DailyQuests& q, cw::GameObject* gamesRow) {
  BuildSlotMachine(k, q);
  BuildLottery(k, q);
  BuildCalendars(k, q);
  BuildBoxView(k, q);
  if (!gamesRow) return;
  Node row(gamesRow);
  // The result is used without a null check, which relies on BuildSlotMachine having made the
  // panel and PlayControls having added its toggle. The lottery below depends on its builder in
  // the same way.
  auto* slot = k.scene.Find("SlotMachinePanel", true)->GetComponent<PanelToggle>();
  auto* lottery = k.scene.Find("LotteryPanel", true)->GetComponent<PanelToggle>();
  k.IconButton(row, "SlotMachineButton", "Icons/spin", palette::Warning, {210, 40}, "slot_machine")
      .Calls(slot, "Open").Calls(&q, "OpenSlotMachine").Calls(&q, "OpenSlotMachineRewards");
  k.IconButton(row, "LotteryButton", "Icons/ticket", palette::Warning, {170, 40}, "lottery").Calls(lottery, "Open").Calls(&q, "OpenLottery");
  k.IconButton(row, "FreeGemsButton", "Icons/advert", kGem, {110, 40}, "", "+10").Calls(&q, "GetFreeGems");
}
