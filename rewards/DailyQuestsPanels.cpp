// The quests app, the login-reward panel, the not-enough-gems notice and the completion
// announcement.
#include "platform/ui/PanelToggle.h"
#include "rewards/QuestsPanels.h"
#include "store/CustomMath.h"

using namespace cw::ui;

namespace {

constexpr Color kGem = Rgb(0x7B61FF);
// Marks both today's login tile (through `DailyRewardActiveColor`) and the main prize's trophy and
// bar, so changing it recolours two panels.
constexpr Color kDayActive = Rgb(0xFFD166);

// One quest: its title and gems on top, its progress below; the collect button and the
// checkmark take the gems' place once it is done.
cw::GameObject* QuestRowObject(cw::Scene& s, cw::GameObject* parent) {
  Node cell(s.CreateObject("QuestRow", parent));
  cell.Image("ui/panel-small", palette::PanelAlt);
  // The builder fills the row's widget handles but leaves `id` at 0 and `dailyQuests` empty: a
  // template cannot know which quest it will show, so whoever creates the row has to set both.
  auto* row = cell.object->AddComponent<QuestRow>();
  Node body = cell.FlowColumn("QuestBody", 6, {16, 16, 10, 10});
  Node top = body.FlowRow("QuestTop", 32, 8).Preferred(0, 32);
  // A small preferred width with flexible 1 makes the title take whatever width the fixed-size
  // items leave; long titles shrink, down to size 11, instead of pushing the gems out.
  row->Title = top.Literal("Title", "", style::Body.Size(19).Bold().Align(TextAlign::MiddleLeft).Shrink(11)).Preferred(10, 32).Flexible(1, 0).Get<Text>();
  // The gems to win, their icon inside the text so that both hide together once collected.
  Node reward = top.Literal("Reward", "", style::Body.Size(20).Bold().Tint(kGem).Align(TextAlign::MiddleRight)).Preferred(62, 32);
  // Anchored to the label's right edge with its pivot on the left, the icon lies outside the
  // label's box, from 4 to 32 units past it. The layout does not count it, being a child of the
  // label and not of the row.
  reward.Child("GemIcon").At({1, 0.5f}, 4, 0, 28, 28).Pivot({0, 0.5f}).Image("Icons/gem", kGem).Passive();
  row->Reward = reward.Get<Text>();
  // Empty spacer that keeps the gem icon's place: the row's gap of 8 plus these 24 make the 32
  // units the icon reaches. Resize one and the other has to follow.
  top.Child("GemRoom").Preferred(24, 32);
  row->Checkmark = top.Child("Checkmark").Preferred(32, 32).Image("ui/check", palette::Good).Passive().Active(false).object;
  ButtonNode collect = top.Button("GetRewardImage", "collect", ButtonLook{}.Fill(palette::Good).Label(style::Light.Size(17).Shrink(10)));
  collect.Preferred(130, 32).Active(false);
  // The call goes by name, so it has to match the name added in `QuestRow::RegisterOps`.
  collect.Calls(row, "GetReward");
  row->GetRewardImage = collect.object;
  Node bottom = body.FlowRow("QuestBottom", 22, 10).Preferred(0, 22);
  Node track = bottom.Child("ProgressTrack").Preferred(10, 10).Flexible(1, 0).Image("", Rgb(0xC9D1DE));
  row->ProgressBar = track.Child("ProgressBar").Stretch().Image("", palette::Accent).Fill(FillMethod::Horizontal, 0).Get<Image>();
  row->ProgressText = bottom.Literal("ProgressText", "", style::Muted.Size(17).Align(TextAlign::MiddleRight).Shrink(10)).Preferred(170, 22).Get<Text>();
  return cell.object;
}

}  // namespace

// Builds the app's widgets inside `window` and stores in `q` the handles it later updates; texts
// start empty and bars at 0, to be filled by `q`. Returns the empty row in the head where the
// caller puts the buttons of the games.
cw::GameObject* BuildQuestsApp(cw::GameObject* window, DailyQuests& q) {
  Node area(window);
  Node body = area.FlowColumn("QuestsBody", 12, {40, 40, 18, 18});

  Node head = body.FlowRow("QuestsHead", 40, 12).Preferred(0, 40);
  q.TimeToUpdateText = head.Literal("TimeToUpdateText", "", style::Muted.Size(20).Align(TextAlign::MiddleLeft).Shrink(12)).Preferred(10, 40).Flexible(1, 0).Get<Text>();
  Node games = head.FlowRow("QuestsGames", 40, 10).Preferred(510, 40);
  head.Child("QuestsGemIcon").Preferred(32, 32).Image("Icons/gem", kGem).Passive();
  // Appended, not assigned, because `GemTexts` holds several wallet figures; building the app
  // twice would leave two entries here.
  q.GemTexts.emplace_back(head.Literal("QuestsGemsText", "0", style::Body.Size(26).Bold().Tint(kGem).Align(TextAlign::MiddleLeft)).Preferred(110, 40).Get<Text>());

  // The main prize: a band across the card.
  Node prize = body.Child("DailyPrise").Preferred(0, 84).Image("ui/panel-small", palette::TitleBar);
  Node line = prize.FlowRow("DailyPriseRow", 84, 16);
  // `FlowRow` was given no padding, so it is set on the layout group that call created; the side
  // margins of 20 keep the trophy and the button off the band's edges.
  line.Get<HorizontalLayoutGroup>()->padding = {20, 20, 0, 0};
  line.Child("DailyPriseIcon").Preferred(50, 50).Image("Icons/trophy", kDayActive).Passive();
  Node middle = line.Child("DailyPriseMiddle").Preferred(10, 84).Flexible(1, 0).Vertical(6, {0, 0, 14, 14}).Flow();
  q.DailyPriseTitle = middle.Literal("DailyPriseTitle", "", style::Light.Size(22).Align(TextAlign::MiddleLeft).Shrink(12)).Preferred(0, 28).Get<Text>();
  Node track = middle.Child("DailyPriseTrack").Preferred(0, 10).Image("", palette::Desktop);
  q.DailyPriseProgressBar = track.Child("DailyPriseProgressBar").Stretch().Image("", kDayActive).Fill(FillMethod::Horizontal, 0).Get<Image>();
  q.DailyPriseMoneyText = line.Literal("DailyPriseMoneyText", "", style::Light.Size(24).Tint(palette::Good).Align(TextAlign::MiddleRight)).Preferred(220, 84).Get<Text>();
  Node extras = line.Child("DailyPriseExtras").Preferred(70, 84).Vertical(0, {0, 0, 16, 16}).Flow();
  Node gemLine = extras.Child("DailyPriseGems").Preferred(0, 26).Horizontal(4).Flow();
  gemLine.Get<HorizontalLayoutGroup>()->childAlignment = TextAlign::MiddleCenter;
  gemLine.Child("Icon").Preferred(22, 22).Image("Icons/gem", Rgb(0xB8A9FF)).Passive();
  // Fixed text with no handle kept in `q`: if the gems of the main prize change, this figure has
  // to be changed by hand.
  gemLine.Literal("Text", "50", style::Light.Size(18)).Preferred(36, 26);
  ButtonNode take = line.Button("DailyPriseGetRewardImage", "collect", ButtonLook{}.Fill(palette::Good).Label(style::Light.Size(19).Shrink(11)));
  take.Preferred(150, 48).Active(false);
  take.Calls(&q, "GetMainPrise");
  q.DailyPriseGetRewardImage = take.object;

  Node list = body.Child("QuestsList").Preferred(0, 380);
  // Two columns take 2 x 584 + 16 = 1,184 units across. The eight quests of `kQuestList` make four
  // rows, 4 x 86 + 3 x 10 = 374 high, which just fits the 380 above; a ninth quest would need a
  // fifth row and overflow it.
  list.Cells({584, 86}, {16, 10}, 2, TextAlign::UpperCenter);
  // Only the builder function is stored: no row exists yet, and rows made from it belong under
  // `QuestsParent`.
  q.QuestRowTemplate = QuestRowObject;
  q.QuestsParent = list.object;

  // Without the server's clock the quests cannot count: the cover hides the list and the prize,
  // and leaves the head with the games, which need no clock.
  Node cover = area.Child("NoConnectionPanel").Inset(0, 0, 70, 0).Image("", palette::Panel).Active(false);
  // The cover's top inset of 70 is where the head ends: 18 of padding, 40 of head and 12 of gap.
  // Change one of those in `QuestsBody` and the inset has to move with it.
  Node coverBody = cover.FlowColumn("NoConnectionBody", 14, {200, 200, 110, 100});
  Node icon = coverBody.Child("NoConnectionIconRow").Preferred(0, 90);
  icon.Child("NoConnectionIcon").At({0.5f, 0.5f}, 0, 0, 90, 90).Image("Icons/warning", palette::Warning).Passive();
  coverBody.Key("NoConnectionText", "quests_no_connection", style::Body.Size(28).Shrink(14)).Preferred(0, 130);
  q.NoConnectionPanel = cover.object;
  return games.object;
}

// Builds the seven tiles in day order and appends each one's background, collect label and
// checkmark to the vectors in `q`, so that one index means the same login day in all three and in
// the reward arrays.
void BuildDailyRewardPanel(Kit& k, DailyQuests& q) {
  DialogNode d = k.Dialog("DailyRewardPanel", {980, 480}, "Icons/gift", Tone::Warning);
  q.DailyRewardPanel = d.panel.object;
  q.DailyRewardActiveColor = kDayActive;
  q.DailyRewardColor = palette::PanelAlt;
  Node body = d.card.FlowColumn("DailyRewardBody", 10, {30, 30, 56, 24});
  body.Key("DailyRewardTitle", "daily_reward_title", style::Title).Preferred(0, 40);
  body.Key("DailyRewardText", "daily_reward_text", style::Muted.Align(TextAlign::MiddleCenter)).Preferred(0, 30);
  Node days = body.FlowRow("DailyRewardDays", 236, 12).Preferred(0, 236);
  for (int day = 0; day < 7; ++day) {
    const auto at = static_cast<size_t>(day);
    const std::string n = std::to_string(day + 1);
    // Names and labels count from 1, the call's argument from 0: `day` 2 makes `DailyRewardDay3`,
    // shows "+30" gems and passes 2 to `CollectDailyRewards`.
    Node tile = days.Child("DailyRewardDay" + n).Preferred(118, 236).Image("ui/panel-small", palette::PanelAlt);
    tile.Calls(&q, "CollectDailyRewards", {day});
    q.DailyRewardBackgrounds.emplace_back(tile.Get<Image>());
    Node col = tile.FlowColumn("Body", 4, {6, 6, 12, 10});
    Node label = col.FlowRow("DayLabel", 26, 4).Preferred(0, 26);
    label.Key("DayWord", "daily_reward_day", style::Body.Size(18).Bold().Align(TextAlign::MiddleRight).Shrink(11)).Preferred(70, 26);
    label.Literal("DayNumber", n, style::Body.Size(18).Bold().Align(TextAlign::MiddleLeft)).Preferred(24, 26);
    Node icon = col.Child("GemRow").Preferred(0, 64);
    icon.Child("GemIcon").At({0.5f, 0.5f}, 0, 0, 56, 56).Image("Icons/gem", kGem).Passive();
    col.Literal("Gems", "+" + std::to_string(DailyQuests::DailyRewardGems[at]), style::Body.Size(24).Bold().Tint(kGem)).Preferred(0, 30);
    const int points = DailyQuests::DailyRewardSRP[at];
    // The row is made even on the five days without points, so the collect labels below stay level
    // across the tiles; only the last two days, with 1000 and 5000, put anything in it.
    Node extra = col.FlowRow("Points", 26, 4).Preferred(0, 26);
    if (points > 0) {
      extra.Child("PointsIcon").Preferred(22, 22).Image("Icons/bulb", palette::Warning).Passive();
      extra.Literal("PointsText", "+" + CustomMath::FormatInt(points), style::Body.Size(17).Bold().Tint(palette::Warning).NoWrap()).Preferred(62, 26);
    }
    // Today's tile is the button that collects: it says so.
    Node collect = col.Child("DailyRewardCollect" + n).Preferred(0, 32).Image("ui/pill", palette::Good).Passive().Active(false);
    collect.Key("Label", "collect", style::Light.Size(17).Bold().Shrink(11)).Stretch(2).Passive();
    q.DailyRewardCollectLabels.emplace_back(collect.object);
    // A child of the tile, not of its column, so it takes no room in the layout and its
    // translucent white veils the whole tile. Its size repeats the tile's 118 x 236 and has to
    // change with it.
    Node check = tile.Child("DailyRewardCheckmark" + n).At({0.5f, 0.5f}, 0, 0, 118, 236).Image("ui/panel-small", Rgb(0xFFFFFF, 0.55f)).Active(false);
    check.Child("Check").At({0.5f, 0.5f}, 0, 0, 64, 64).Image("ui/check", palette::Good).Passive();
    q.DailyRewardCheckmarks.emplace_back(check.object);
  }
  ButtonNode close = d.card.Button("DailyRewardCloseButton", "close", ButtonLook{}.Fill(palette::TitleBar).Label(style::Light.Size(18).Shrink(11)));
  // Sits in the card's bottom right corner, outside the column. The tiles end 382 below the top of
  // the 480-high card and the button's top is at 420, so 38 units stay free between them.
  close.At({1, 0}, -24, 16, 140, 44);
  // This panel closes through its own `PanelToggle`, without going through `DailyQuests`.
  close.Calls(d.panel.object->AddComponent<PanelToggle>(), "Close");
}

// The whole notice comes from one message row; its button calls back into `q` by the name
// registered in `RegisterOps`, unlike the login panel's.
void BuildNoGemsPanel(Kit& k, DailyQuests& q) {
  static constexpr MessageRow kNoGems{"NoGemsPanel", "Icons/gem", Tone::Warning, "no_gems_text", "close", {500, 250}};
  q.NoGemsPanel = k.Message(kNoGems, &q, "CloseNoGemsPanel").panel.object;
}

void BuildQuestsPing(Kit& k, DailyQuests& q) {
  // In the top bar, between the date and the balance: a stretch that no control and no figure uses
  // on any screen, so the notice covers nothing and lets every tap through.
  Node ping = k.canvas.Child("PingBG").At({0, 1}, 412, -6, 150, 44).Image("ui/pill", Rgb(0x999999)).Passive().Active(false);
  // The icon, bar and percentage are children of this background, so switching its object on or
  // off shows or hides the whole notice.
  q.PingBG = ping.Get<Image>();
  ping.Child("PingIcon").At({0, 0.5f}, 12, 0, 26, 26).Image("Icons/quests", palette::TextLight).Passive();
  Node track = ping.Child("PingTrack").At({0, 0.5f}, 44, 0, 54, 8).Image("", Rgb(0x000000, 0.25f)).Passive();
  q.PingProgressBar = track.Child("PingProgressBar").Stretch().Image("", Rgb(0x80FF80)).Fill(FillMethod::Horizontal, 0).Passive().Get<Image>();
  q.PingProgressText = ping.Literal("PingProgressText", "", style::Light.Size(20).Bold().Tint(Rgb(0x80FF80)).Shrink(12).NoWrap())
                           .At({1, 0.5f}, -8, 0, 46, 36)
                           .Passive()
                           .Get<Text>();
  // The sounds of the rewards, the quests and the reward games.
  cw::GameObject* sounds = k.scene.CreateObject("QuestsSounds", k.canvas);
  // The sources sit on an object of their own under the canvas, not on the notice, so hiding the
  // notice does not switch them off.
  q.RewardSound = k.Sound(sounds, "RewardSound", "Sounds/approve");
  q.ErrorSound = k.Sound(sounds, "QuestsErrorSound", "Sounds/error");
  q.ClickSound = k.Sound(sounds, "QuestsClickSound", "Sounds/click");
}
