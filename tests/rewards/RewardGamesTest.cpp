// The slot machine's prize bands and payouts, the plays' gating by free plays, gems and adverts,
// the lottery draw, and the gift calendars with their box view.
#include "rewards/QuestsFixture.h"

namespace {

struct Games : QuestsFixture {
  std::vector<cw::Handle<cw::GameObject>> xmasBoxes, nyBoxes;

  // `Enter` starts the manager and runs a frame before the objects below exist, so `prepare` can
  // set up the store but must not rely on the panels.
  void EnterGames(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    cw::Scene& s = *rt->scene();
    // Objects start inactive, so a panel found active later was opened by the code under test.
    // Only the slot machine's controls are switched on, because a play has to hide them.
    auto object = [&](const std::string& n) { return cw::Handle<cw::GameObject>(s.CreateObject(n, nullptr, false)); };
    quests->SlotMachineUIObject = object("SlotMachineUIObject");
    quests->SlotMachineUIObject->SetActive(true);
    quests->SlotMachineGetRewardObject = object("SlotMachineGetRewardObject");
    quests->LotteryUIObject = object("LotteryUIObject");
    quests->ChristmasGiftsPanel = object("ChristmasGiftsPanel");
    quests->NewYearGiftsPanel = object("NewYearGiftsPanel");
    quests->BoxOpenPanel = object("BoxOpenPanel");
    // Both lists are indexed by ticket, 0 to 5. The lottery test reads the winner from the first.
    for (int i = 0; i < 6; ++i) {
      quests->RewardImages.emplace_back(cw::ui::Node::Create(s, "Win" + std::to_string(i)).Image("").Get<cw::ui::Image>());
      quests->NotRewardImages.emplace_back(cw::ui::Node::Create(s, "Lose" + std::to_string(i)).Image("").Get<cw::ui::Image>());
    }
    // The index is the day of January less one: box 2 belongs to the 3rd.
    for (int i = 0; i < 7; ++i) {
      quests->NewYearGiftBoxes.push_back(object("NewYearGiftBox" + std::to_string(i)));
      quests->NewYearGiftCheckmarks.push_back(object("NewYearGiftCheckmark" + std::to_string(i)));
    }
    for (int i = 0; i < 3; ++i) {
      quests->ChristmasGiftBoxes.push_back(object("ChristmasGiftBox" + std::to_string(i)));
      quests->ChristmasGiftCheckmarks.push_back(object("ChristmasGiftCheckmark" + std::to_string(i)));
    }
  }
  // The extra frame carries the time past the mark: 0.6 s gives 36 + 1 frames of a sixtieth.
  void Seconds(float s) { Frame(static_cast<int>(s * 60) + 1); }
  // Frames until the reels have stopped.
  void Spin() {
    // The guard stops after 3'600 frames, a minute of game time, so reels that never stop fail the
    // test instead of hanging it.
    for (int guard = 0; quests->SlotMachineSpinning() && guard < 60 * 60; ++guard) Frame();
    ASSERT_FALSE(quests->SlotMachineSpinning());
  }
};

TEST(SlotPrizes, EveryBandEdgePaysItsPrize) {
  using K = SlotPrize::Kind;
  struct Case {
    int v;
    K kind;
    int tier;
    int64_t amount;
  };
  // Values on both sides of a border pin it: 57 pays nothing and 58 money, 115 is the last money
  // value and 116 the first for fans, 249 the last for gems and 250 the first ticket. The tier
  // counts for money alone and is 0 elsewhere; the amount of a money prize stays 0 here because it
  // depends on the game's progress.
  for (const Case& c : {Case{0, K::Nothing, 0, 0}, Case{57, K::Nothing, 0, 0}, Case{58, K::Money, 0, 0}, Case{77, K::Money, 0, 0},
                        Case{78, K::Money, 1, 0}, Case{93, K::Money, 2, 0}, Case{103, K::Money, 3, 0}, Case{113, K::Money, 4, 0},
                        Case{115, K::Money, 5, 0}, Case{116, K::Fans, 0, 500}, Case{136, K::Fans, 0, 1000}, Case{172, K::Fans, 0, 25000},
                        Case{173, K::Fans, 0, 25000}, Case{174, K::Gems, 0, 1}, Case{219, K::Gems, 0, 5}, Case{248, K::Gems, 0, 40},
                        Case{249, K::Gems, 0, 50}, Case{250, K::Ticket, 0, 1}, Case{274, K::Ticket, 0, 1}, Case{275, K::Spin, 0, 1},
                        Case{299, K::Spin, 0, 1}}) {
    const SlotPrize p = SlotPrizeOf(c.v);
    EXPECT_EQ(p.kind, c.kind) << c.v;
    EXPECT_EQ(p.tier, c.tier) << c.v;
    EXPECT_EQ(p.amount, c.amount) << c.v;
  }
  // The widths add up to the 300 values: 58 of nothing, 58 money, 58 fans, 76 gems, 25 and 25.
  int counts[6] = {};
  // The kind's numeric value is the index, so the kinds must stay within 0 to 5 and in the order
  // of the expected counts.
  for (int v = 0; v < 300; ++v) ++counts[static_cast<int>(SlotPrizeOf(v).kind)];
  EXPECT_EQ((std::vector<int>(counts, counts + 6)), (std::vector<int>{58, 58, 58, 76, 25, 25}));
}

TEST_F(Games, MoneyPrizesGrowWithTheOfficesAndTheYear) {
  EnterGames([](StateStore& s) {
    s.SetInt("OfficesUnlocked", 7);
    s.SetInt("year", 2035);
  });
  EXPECT_EQ(quests->SlotMachineMoney(0), 192 * quests->SlotMachineDefaultRewards[0]);
  // Money prizes are counted in millions, hence the "m"; collecting multiplies by 1'000'000.
  EXPECT_EQ(quests->SlotMachineLabel(58), std::to_string(192 * quests->SlotMachineDefaultRewards[0]) + "m");
  EXPECT_EQ(quests->SlotMachineLabel(57), "---");
  // 151 lies in the fans' band and stands for 2'500, shortened with a decimal comma.
  EXPECT_EQ(quests->SlotMachineLabel(151), "2,5k");
  EXPECT_EQ(quests->SlotMachineLabel(249), "x50");
  EXPECT_EQ(quests->SlotMachineLabel(280), "x1");
  // A damaged year cannot wrap the prize round to a negative amount.
  store->SetInt("year", INT32_MAX);
  store->SetInt("OfficesUnlocked", INT32_MAX);
  EXPECT_GT(quests->SlotMachineMoney(5), 0);
}

TEST_F(Games, APaidSpinTurnsEachReelTenTo24StepsThenPaysEveryReelOnCollect) {
  EnterGames([](StateStore& s) { s.SetInt("Gems", 20); });
  // Argument 1 pays with gems, 15 of the 20 here, and 0 asks for a free play.
  quests->PlaySlotMachine(1);
  EXPECT_EQ(store->GetInt("Gems", 0), 5);
  EXPECT_TRUE(quests->SlotMachineSpinning());
  EXPECT_FALSE(Active(quests->SlotMachineUIObject));
  quests->PlaySlotMachine(1);  // no second play while the reels turn
  EXPECT_EQ(store->GetInt("Gems", 0), 5);
  Spin();
  EXPECT_EQ(quests->stLeft, (std::array<int, 3>{0, 0, 0}));
  ASSERT_TRUE(Active(quests->SlotMachineGetRewardObject));

  // The reels stop on random values, so fixed ones replace them before collecting: 58 is money of
  // tier 0, 116 is 500 fans and 174 is one gem, which takes the gems from 5 to 6.
  quests->rew = {58, 116, 174};
  const int64_t balance = store->GetLong("Balance", 0);
  quests->GetSlotMachineRewards();
  EXPECT_EQ(store->GetLong("Balance", 0) - balance, quests->SlotMachineDefaultRewards[0] * 1'000'000);
  EXPECT_EQ(store->GetLong("Fans", 0), 500);
  EXPECT_EQ(store->GetInt("Gems", 0), 6);
  EXPECT_EQ(store->GetInt("SlotMachinePlays", 0), 1);
  EXPECT_TRUE(Active(quests->SlotMachineUIObject));
  EXPECT_FALSE(Active(quests->SlotMachineGetRewardObject));
  quests->GetSlotMachineRewards();  // collected once only
  EXPECT_EQ(store->GetInt("SlotMachinePlays", 0), 1);

  // Three spin values give three free spins; a free spin is used by the next free play.
  store->SetInt("SlotMachine", 1);
  quests->PlaySlotMachine(0);
  EXPECT_EQ(store->GetInt("SlotMachine", -1), 0);
  Spin();
  // All three values lie in the band from 275 to 299, worth one spin each. The count is 0 after
  // the free play, so it ends at 3.
  quests->rew = {275, 299, 280};
  quests->GetSlotMachineRewards();
  EXPECT_EQ(store->GetInt("SlotMachine", 0), 3);
}

TEST_F(Games, PlaysWithoutFreeOnesOrGemsWaitForAnAdvert) {
  EnterGames([](StateStore& s) { s.SetInt("Gems", 10); });
  quests->PlaySlotMachine(1);  // 15 gems asked, 10 held
  EXPECT_FALSE(quests->SlotMachineSpinning());
  EXPECT_TRUE(Active(quests->NoGemsPanel));
  EXPECT_EQ(store->GetInt("Gems", 0), 10);

  quests->PlaySlotMachine(0);  // no free spin: an advert is asked for, nothing plays yet
  // `adId` remembers what the advert is for: 1 the slot machine, 2 the lottery, 0 free gems.
  // `Reward` reports how the advert ended, and only true starts or pays the remembered one.
  EXPECT_EQ(quests->adId, 1);
  EXPECT_FALSE(quests->SlotMachineSpinning());
  quests->Reward(false);
  EXPECT_FALSE(quests->SlotMachineSpinning());
  quests->Reward(true);
  EXPECT_TRUE(quests->SlotMachineSpinning());
  EXPECT_EQ(store->GetInt("Gems", 0), 10);
  // The default of -1 comes back because the key was never written: a play earned by an advert
  // neither adds nor uses a free spin.
  EXPECT_EQ(store->GetInt("SlotMachine", -1), -1);
  Spin();

  quests->PlayLottery(0);
  EXPECT_EQ(quests->adId, 2);
  EXPECT_FALSE(quests->LotteryRunning());
  quests->Reward(true);
  EXPECT_TRUE(quests->LotteryRunning());

  quests->GetFreeGems();
  EXPECT_EQ(quests->adId, 0);
  quests->Reward(true);
  EXPECT_EQ(store->GetInt("Gems", 0), 20);
}

TEST_F(Games, TheLotteryTakesTheFirstTicketChosenAndPaysOnlyTheWinningOne) {
  EnterGames([](StateStore& s) { s.SetInt("Gems", 1000); });
  quests->OpenLottery();
  quests->SelectTicket(3);  // outside a draw
  EXPECT_EQ(quests->selTicket, -1);
  bool won = false, lost = false;
  // The winner is random, so draws repeat until one has won and one has lost, 16 at most. The
  // 1'000 gems at the start pay for them.
  for (int draw = 1; draw <= 16 && !(won && lost); ++draw) {
    quests->PlayLottery(1);
    ASSERT_TRUE(quests->LotteryRunning());
    EXPECT_FALSE(Active(quests->LotteryUIObject));
    Frame(5);  // waits for a ticket
    EXPECT_EQ(quests->selTicket, -1);
    quests->SelectTicket(draw % 6);
    // The second choice comes while the draw already has a ticket and must not replace it.
    quests->SelectTicket((draw + 1) % 6);
    EXPECT_EQ(quests->selTicket, draw % 6);
    Seconds(0.6f);
    int winner = -1;
    // The draw shows its winner by making that ticket's image visible, so the opacity tells which
    // one it was before anything is paid.
    for (int i = 0; i < 6; ++i)
      if (quests->RewardImages[static_cast<size_t>(i)]->color.a > 0) winner = i;
    ASSERT_NE(winner, -1);
    // Read after the price was taken and before the prize, so the difference below is the prize
    // alone.
    const int gems = store->GetInt("Gems", 0);
    Seconds(3);
    ASSERT_FALSE(quests->LotteryRunning());
    EXPECT_TRUE(Active(quests->LotteryUIObject));
    EXPECT_EQ(store->GetInt("LotteryPlays", 0), draw);
    const bool win = winner == draw % 6;
    EXPECT_EQ(store->GetInt("Gems", 0) - gems, win ? 50 : 0);
    (win ? won : lost) = true;
  }
  EXPECT_TRUE(won && lost);
}

TEST_F(Games, CalendarsOpenOnTheirDaysAndOnlyForUnopenedGifts) {
  EnterGames();
  struct Case {
    int month, day;
    bool christmas, newYear;
  };
  for (const Case& c : {Case{12, 25, true, false}, Case{12, 24, false, false}, Case{1, 1, false, false}, Case{1, 2, false, true},
                        Case{1, 7, false, true}, Case{1, 8, false, false}}) {
    // `CheckNewYear` opens a panel, so one left open by the previous case would hide a wrong
    // result.
    quests->ChristmasGiftsPanel->SetActive(false);
    quests->NewYearGiftsPanel->SetActive(false);
    quests->dateTime = Utc(2026, c.month, c.day, 12);
    quests->CheckNewYear();
    EXPECT_EQ(Active(quests->ChristmasGiftsPanel), c.christmas) << c.month << "/" << c.day;
    EXPECT_EQ(Active(quests->NewYearGiftsPanel), c.newYear) << c.month << "/" << c.day;
  }
  quests->NewYearGiftsPanel->SetActive(false);
  // Gift 3 belongs to 4 January, the date set next.
  store->SetBool("NewYearGiftCollected3", true);
  quests->dateTime = Utc(2027, 1, 4, 9);
  quests->CheckNewYear();
  EXPECT_FALSE(Active(quests->NewYearGiftsPanel));  // today's gift is open
  // Gift 4, the one for 5 January, is still unopened here; the flag of gift 6 alone keeps the
  // calendar shut.
  store->SetBool("NewYearGiftCollected6", true);
  quests->dateTime = Utc(2027, 1, 5, 9);
  quests->CheckNewYear();
  EXPECT_FALSE(Active(quests->NewYearGiftsPanel));  // the last gift is open: the calendar is done
  store->SetBool("ChristmasGiftsCollected", true);
  quests->dateTime = Utc(2027, 12, 25, 9);
  quests->CheckNewYear();
  EXPECT_FALSE(Active(quests->ChristmasGiftsPanel));
}

TEST_F(Games, AGiftIsMarkedAndPaidAtTheTapSoAQuitDuringItsBoxLosesNothing) {
  EnterGames();
  quests->dateTime = Utc(2026, 1, 3, 10);
  quests->CheckNewYear();
  // Only the gift of the current day opens. On the 3rd that is index 2, so index 1 is refused
  // although it was never collected.
  quests->ClickNewYearGift(1);  // 2 January's gift on the 3rd
  EXPECT_FALSE(Active(quests->BoxOpenPanel));
  quests->ClickNewYearGift(2);
  EXPECT_TRUE(Active(quests->BoxOpenPanel));
  EXPECT_TRUE(store->GetBool("NewYearGiftCollected2", false));
  EXPECT_EQ(store->GetInt("SpecialResearchPoints", 0), 10'000);  // before the box has even opened
  EXPECT_TRUE(Active(quests->NewYearGiftCheckmarks[2]));
  EXPECT_FALSE(Active(quests->NewYearGiftBoxes[2]));
  EXPECT_EQ(quests->BoxRewardType, 3);
  EXPECT_EQ(quests->BoxRewardAmount, 10'000);
  quests->ClickNewYearGift(2);  // opened: ignored
  EXPECT_EQ(store->GetInt("SpecialResearchPoints", 0), 10'000);

  // The box opens at a tap and closes about five seconds later, or at a tap after three.
  quests->BoxClick();
  // 3.2 s is past the three seconds after which a tap may close the box, but short of its closing
  // by itself.
  Seconds(3.2f);
  EXPECT_TRUE(Active(quests->BoxOpenPanel));
  quests->BoxClick();
  Frame(2);
  EXPECT_FALSE(Active(quests->BoxOpenPanel));
  EXPECT_FALSE(Active(quests->NewYearGiftsPanel));
  EXPECT_EQ(store->GetInt("SpecialResearchPoints", 0), 10'000);  // paid once
}

TEST_F(Games, AllThreeChristmasGiftsOpenOnTheDayThenTheCalendarIsDone) {
  EnterGames();
  quests->dateTime = Utc(2026, 12, 25, 10);
  quests->CheckNewYear();
  // Each row holds the running totals after that gift, as gems, lottery tickets and free spins:
  // the first gives 150 gems, the second 3 tickets, the third 3 spins.
  const int paid[3][3] = {{150, 0, 0}, {150, 3, 0}, {150, 3, 3}};
  for (int i = 0; i < 3; ++i) {
    quests->ClickChristmasGift(i);
    EXPECT_EQ(store->GetInt("Gems", 0), paid[i][0]);
    EXPECT_EQ(store->GetInt("Lottery", 0), paid[i][1]);
    EXPECT_EQ(store->GetInt("SlotMachine", 0), paid[i][2]);
    EXPECT_EQ(store->GetBool("ChristmasGiftsCollected", false), i == 2);
    quests->BoxClick();
    // With no second tap, the wait has to outlast the box's own five seconds.
    Seconds(5.2f);
    EXPECT_FALSE(Active(quests->BoxOpenPanel));
    // The calendar stays open behind the box while gifts remain and closes with the third.
    EXPECT_EQ(Active(quests->ChristmasGiftsPanel), i < 2) << i;
  }
}

}  // namespace
