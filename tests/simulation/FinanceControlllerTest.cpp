/*
 * Exercises the money ledger in a running main scene: single payments and income, the month end,
 * and the bankruptcy that follows when a due cost cannot be met. Enter fills the store before the
 * scene starts, so a balance of 0 or a stored lost game opens its panels at once. Amounts go
 * through the ledger, which updates the balance together with the totals overall, per year and per
 * key; the tests read these back from the store. Bankruptcy then ends either in continuing with
 * one dollar or in giving up and recording the game.
 */
#include <climits>

#include "platform/core/Log.h"
#include "rewards/ShopController.h"
#include "simulation/MainSceneFixture.h"

namespace {

using Ledger = MainSceneFixture;

TEST_F(Ledger, RefusesAPaymentTheBalanceCannotCover) {
  Enter([](StateStore& s) { s.SetLong("Balance", 999); });
  auto* shop = rt->FindObjectOfType<ShopController>();
  EXPECT_FALSE(ledger->RemoveMoney(1000, "Gpu"));
  EXPECT_EQ(store->GetLong("Balance", 0), 999);
  // The default of -1 comes back, so the refused payment did not even create the total.
  EXPECT_EQ(store->GetLong("TotalSpent", -1), -1);
  EXPECT_EQ(Sounds("Sounds/error"), 1);
  EXPECT_TRUE(Active("NoMoneyPanel"));
  // The refused payment's key is handed to the shop along with the notice.
  EXPECT_EQ(shop->InstantRewardKey, "Gpu");
  // A payment equal to the whole balance is still covered and leaves exactly 0.
  EXPECT_TRUE(ledger->RemoveMoney(999, "Gpu"));
  EXPECT_EQ(store->GetLong("Balance", -1), 0);
  EXPECT_EQ(store->GetLong("GpuTotalSpent", 0), 999);
  EXPECT_EQ(store->GetLong("YearSpent", 0), 999);
  EXPECT_EQ(TextOf("BalanceText"), "0$");
}

// Such amounts count as paid, so RemoveMoney returns true without the error sound. INT64_MIN is
// included because it has no positive counterpart and negating it would overflow.
TEST_F(Ledger, AmountsBelowOneMoveNothing) {
  Enter([](StateStore& s) { s.SetLong("Fans", 10); });
  for (int64_t amount : {int64_t{0}, int64_t{-1}, int64_t{-50'000}, INT64_MIN}) {
    EXPECT_TRUE(ledger->RemoveMoney(amount, "n")) << amount;
    ledger->AddMoney(amount, "N");
    ledger->AddFans(amount, "N");
    ledger->RemoveFans(amount, "N");
    EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000) << amount;
    EXPECT_EQ(store->GetLong("TotalSpent", 0), 0) << amount;
    EXPECT_EQ(store->GetLong("TotalEarned", 0), 0) << amount;
    EXPECT_EQ(store->GetLong("Fans", 0), 10) << amount;
  }
  EXPECT_EQ(Sounds("Sounds/error"), 0);
}

// Each sum is limited on its own: 5 earned leaves the full balance and the overall total at the
// maximum, while the Cpu total, starting empty, takes all 5.
TEST_F(Ledger, TotalsSaturateAtTheLargestValue) {
  Enter([](StateStore& s) {
    s.SetLong("Balance", INT64_MAX);
    s.SetLong("TotalEarned", INT64_MAX - 1);
    s.SetLong("TotalSpent", INT64_MAX - 1);
    s.SetLong("nTotalSpent", INT64_MAX);
    s.SetLong("Fans", INT64_MAX - 2);
  });
  ledger->AddMoney(5, "Cpu");
  EXPECT_EQ(store->GetLong("Balance", 0), INT64_MAX);
  EXPECT_EQ(store->GetLong("TotalEarned", 0), INT64_MAX);
  EXPECT_EQ(store->GetLong("CpuTotalEarned", 0), 5);
  EXPECT_TRUE(ledger->RemoveMoney(10, "n"));
  EXPECT_EQ(store->GetLong("TotalSpent", 0), INT64_MAX);
  EXPECT_EQ(store->GetLong("nTotalSpent", 0), INT64_MAX);
  ledger->AddFans(10, "N");
  EXPECT_EQ(store->GetLong("Fans", 0), INT64_MAX);
  store->SetLong("Fans", 300);
  // Unlike money, fans are not refused when there are too few: 300 less 500 ends at 0.
  ledger->RemoveFans(500, "N");
  EXPECT_EQ(store->GetLong("Fans", -1), 0);
}

// The first office takes 700 + 300 and leaves 400, short of the second office's 500. That 400 is
// drained under the Gpu key and the month end stops there: the factory rent is not booked and no
// monthly snapshot is added.
TEST_F(Ledger, AMonthEndWhoseSecondOfficeCannotPayGoesBankrupt) {
  Enter([](StateStore& s) {
    s.SetLong("Balance", 1400);
    s.SetInt("CpuOfficeOpened", 1);
    s.SetLong("CpuOfficeRent", 700);
    s.SetLong("CpuEmployeesTotalSalary", 300);
    s.SetInt("GpuOfficeOpened", 1);  // rent 500 by default, no staff
    s.SetLong("FactoryRent", 100);
    s.SetInt("MonthsStats", 3);
  });
  // The clock is set running first, so the speed of 0 at the end shows that the bankruptcy stopped
  // it.
  clock->TimeScaleButton(1);
  ledger->MonthlyFinancesUpdate();
  EXPECT_EQ(store->GetLong("nTotalSpent", 0), 1000);
  EXPECT_EQ(store->GetLong("GpuTotalSpent", 0), 400);
  EXPECT_EQ(store->GetLong("Balance", -1), 0);
  EXPECT_EQ(store->GetInt("MonthsStats", 0), 3);
  EXPECT_TRUE(Active("BankruptPanel"));
  EXPECT_FALSE(Active("NoMoneyPanel"));
  EXPECT_EQ(clock->TactSpeed, 0);
}

// The office takes 300 of 800, and the remaining 500 cannot cover the factory's 600. Both amounts
// are booked under the same key, 300 + 500 = 800. In contrast to a failed office payment, the
// month is still recorded, with the drained balance.
TEST_F(Ledger, AFailedFactoryRentDrainsTheBalanceAndStillTakesTheSnapshot) {
  Enter([](StateStore& s) {
    s.SetLong("Balance", 800);
    s.SetInt("RAMOfficeOpened", 1);
    s.SetLong("RAMOfficeRent", 300);
    s.SetLong("FactoryRent", 600);
    s.SetLong("Fans", 42);
  });
  ledger->MonthlyFinancesUpdate();
  EXPECT_EQ(store->GetLong("Balance", -1), 0);
  EXPECT_EQ(store->GetLong("nTotalSpent", 0), 800);
  EXPECT_TRUE(Active("BankruptPanel"));
  EXPECT_EQ(store->GetInt("MonthsStats", 0), 1);
  EXPECT_EQ(store->GetLong("MonthBalance0", -1), 0);
  EXPECT_EQ(store->GetLong("MonthFans0", -1), 42);
}

TEST_F(Ledger, TheFactoryRentDefaultOfAnOldSaveCreditsNothing) {
  // No SalaryMultiplier: the default rent works out at -50,000.
  Enter();
  ledger->MonthlyFinancesUpdate();
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);
  EXPECT_EQ(store->GetLong("nTotalSpent", 0), 0);
  // The first month must not have stored a rent of 0, or the second would not pay the default
  // derived from the new factor: 100,000 x 2 - 50,000 = 150,000.
  store->SetFloat("SalaryMultiplier", 2.0f);
  ledger->MonthlyFinancesUpdate();
  EXPECT_EQ(store->GetLong("nTotalSpent", 0), 150'000);
}

// Months 0 to 12 end with balances 1000 to 1012. The history holds twelve entries, so the last one
// shifts the others down: 1001 moves to index 0 and 1012 takes index 11.
TEST_F(Ledger, TheThirteenthMonthDropsTheOldest) {
  Enter();
  for (int m = 0; m < 13; ++m) {
    store->SetLong("Balance", 1000 + m);
    ledger->MonthlyFinancesUpdate();
  }
  EXPECT_EQ(store->GetInt("MonthsStats", 0), 12);
  EXPECT_EQ(store->GetLong("MonthBalance0", 0), 1001);
  EXPECT_EQ(store->GetLong("MonthBalance11", 0), 1012);
}

TEST_F(Ledger, AScenesStartedWithoutMoneyOpensTheBankruptcyAndContinuesWithOneDollar) {
  Enter([](StateStore& s) { s.SetLong("Balance", 0); });
  EXPECT_TRUE(Active("BankruptPanel"));
  EXPECT_FALSE(Active("TotalLoseGamePanel"));
  EXPECT_EQ(TextOf("CpuBankruptObject0/Text"), "Closed");
  EXPECT_FALSE(Active("CpuBankruptButton0"));
  Click("ContinueButton");
  EXPECT_FALSE(Active("BankruptPanel"));
  EXPECT_EQ(store->GetLong("Balance", 0), 1);
  // The one dollar is booked as income, not just written to the balance.
  EXPECT_EQ(store->GetLong("NTotalEarned", 0), 1);
  EXPECT_EQ(TextOf("BalanceText"), "1$");
  EXPECT_EQ(ts.analytics->Count("game_lost_continue"), 1);
  EXPECT_EQ(clock->TactSpeed, 0);  // stays paused until a speed button
}

// Money that comes in between the notice and the choice leaves through the ledger: the company
// goes on with one dollar and the totals still account for every dollar. A debt is written off.
TEST_F(Ledger, ContinuingBooksTheBalanceItGivesUp) {
  struct Case {
    int64_t atChoice;
    int64_t spent;
  } cases[] = {{0, 0}, {5000, 5000}, {-300, 0}};
  for (const Case& c : cases) {
    Enter([](StateStore& s) { s.SetLong("Balance", 0); });
    ASSERT_TRUE(Active("BankruptPanel"));
    // AddMoney ignores amounts below one, so zero and the debt have to be written straight to the
    // store.
    if (c.atChoice > 0) ledger->AddMoney(c.atChoice, "Cpu");
    else store->SetLong("Balance", c.atChoice);
    // The totals are taken after the money came in, so the differences below belong to the
    // continue button alone. With 5000 in hand it spends 5000 and earns 1.
    const int64_t spent = store->GetLong("TotalSpent", 0), yearSpent = store->GetLong("YearSpent", 0);
    const int64_t earned = store->GetLong("TotalEarned", 0);
    Click("ContinueButton");
    EXPECT_EQ(store->GetLong("Balance", 0), 1) << c.atChoice;
    EXPECT_EQ(store->GetLong("TotalSpent", 0) - spent, c.spent) << c.atChoice;
    EXPECT_EQ(store->GetLong("YearSpent", 0) - yearSpent, c.spent) << c.atChoice;
    EXPECT_EQ(store->GetLong("TotalEarned", 0) - earned, 1) << c.atChoice;
  }
  EXPECT_EQ(Sounds("Sounds/error"), 0);
}

// A click before the advert has loaded shows an error and leaves the bankruptcy open and the
// balance at 0, so the player can try again.
TEST_F(Ledger, ContinuingAfterAnAdvert) {
  Enter([](StateStore& s) { s.SetLong("Balance", 0); });
  Click("ContinueAdButton");  // the first advert is still loading
  EXPECT_TRUE(Active("AdsErrorPanel"));
  EXPECT_EQ(TextOf("AdErrorText"), "Not loaded");
  EXPECT_EQ(Sounds("Sounds/error"), 1);
  EXPECT_TRUE(Active("BankruptPanel"));
  EXPECT_EQ(store->GetLong("Balance", -1), 0);
  Click("AdsErrorCloseButton");
  rt->RunSeconds(1.5);
  Click("ContinueAdButton");
  EXPECT_TRUE(Active("AdvertPanel"));
  EXPECT_TRUE(Active("BankruptPanel"));
  EXPECT_FALSE(Active("AdvertSkipButton"));
  rt->RunSeconds(5.5);
  // The reward arrives while the advert is still on the screen; closing it afterwards is a
  // separate step.
  EXPECT_FALSE(Active("BankruptPanel"));
  EXPECT_EQ(store->GetLong("Balance", 0), 1);
  Click("AdvertSkipButton");
  EXPECT_FALSE(Active("AdvertPanel"));
}

// Being a component, it can be destroyed with its game object while an advert it asked for is
// still running.
class Listener : public cw::Component, public AdsListener {
  CW_COMPONENT(Listener)
 public:
  int rewards = 0;
  void Reward(bool) override { ++rewards; }
};

TEST_F(Ledger, ARewardForAListenerThatIsGoneIsDropped) {
  Enter();
  auto* ads = rt->FindObjectOfType<AdsController>();
  auto* listener = rt->scene()->CreateObject("Listener")->AddComponent<Listener>();
  // Gives the first advert time to load; without the wait it would not open.
  rt->RunSeconds(1.5);
  ads->ShowRewardedAds(listener);
  EXPECT_TRUE(Active("AdvertPanel"));
  // Destroyed after the advert has opened but before its reward is due, so the controller has to
  // notice the loss when it delivers.
  rt->DestroyImmediate(listener->gameObject());
  cw::Log::Capture log;
  rt->RunSeconds(5.5);
  EXPECT_TRUE(log.Contains("Listener is null"));
}

// Giving up only marks the game as lost; the finish button writes the history entry, clears that
// mark and starts loading. The second click must not add another entry.
TEST_F(Ledger, GivingUpRecordsTheGameOnceAndLeavesForTheMenu) {
  Enter([](StateStore& s) {
    s.SetLong("Balance", 0);
    s.SetInt("CpuOfficeOpened", 1);
  });
  Click("GiveUpButton");
  EXPECT_EQ(store->GetInt("GameLost", 0), 1);
  EXPECT_TRUE(Active("TotalLoseGamePanel"));
  Click("FinishGameButton");
  Click("FinishGameButton");
  EXPECT_EQ(store->GetInt("HistorySaves", 0), 1);
  EXPECT_EQ(store->GetInt("Save0Points", -1), 0);  // a lost game, though its open office would score
  EXPECT_EQ(store->GetInt("GameFinished", 0), 1);
  EXPECT_EQ(store->GetInt("GameLost", -1), -1);
  EXPECT_EQ(ts.analytics->Count("game_lost"), 1);
  EXPECT_TRUE(rt->loading());
}

// The lost mark alone reopens both panels, even with money in the balance. With EndGameAnimated
// set, finishing adds no history entry.
TEST_F(Ledger, ALostGameShowsItsPanelsAgainAndAScoredGameIsNotRecordedTwice) {
  Enter([](StateStore& s) {
    s.SetInt("GameLost", 1);
    s.SetInt("EndGameAnimated", 1);
  });
  EXPECT_TRUE(Active("BankruptPanel"));
  EXPECT_TRUE(Active("TotalLoseGamePanel"));
  Click("FinishGameButton");
  EXPECT_EQ(store->GetInt("HistorySaves", 0), 0);
}

}  // namespace
