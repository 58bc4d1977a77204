// The offices: unlocks by year and price, upgrades, selling cells and their confirmation, the office
// screen's figures, the camera flight between rooms and the rooms' spheres and desks.
#include <cstdint>

#include "design/Creation.h"
#include "shell/AppsController.h"
#include "shell/AppsController.h"
#include "simulation/Employees.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/OfficeModel.h"
#include "simulation/OfficesController.h"
#include "support/Contrast.h"

namespace {

using cw::s3d::Vec3;

struct OfficesTest : MainSceneFixture {
  OfficesController* offices = nullptr;
  Creation* studio = nullptr;

  void EnterGame(const std::function<void(StateStore&)>& prepare = {}) {
    Enter([&](StateStore& s) {
      s.SetInt("CpuOfficeOpened", 1);
      for (int L = 1; L <= 10; ++L) {
        s.SetInt(keys::Indexed("OfficeCapacity", L), L == 1 ? 1 : 4 * (L - 1));
        s.SetLong(keys::Indexed("OfficeRent", L), 1000 * L);
        s.SetLong(keys::Indexed("OfficePrice", L), L == 1 ? 0 : 100'000 * L);
      }
      if (prepare) prepare(s);
    });
    offices = rt->FindObjectOfType<OfficesController>();
    studio = rt->FindObjectOfType<Creation>();
    ASSERT_NE(offices, nullptr);
  }
  // The game with processor 1, "Hiper One", on the processors' first cell: `made` copies of it made
  // and `sold` sold.
  void EnterSelling(int64_t made, int64_t sold) {
    EnterGame([&](StateStore& s) {
      s.SetInt("CpuCell0", 1);
      s.SetInt("CpuCellId0", 1);
      s.SetInt("ProcessorsAmount", 1);
      s.SetString("CpuName1", "Hiper One");
      s.SetLong("CpuCopiesMade1", made);
      s.SetLong("CpuCopiesSold1", sold);
    });
  }
  // Shows office k at once: a second selection ends the camera flight the first one starts.
  void Show(int k) {
    offices->SelectOffice(k);
    offices->SelectOffice(k);
  }
  cw::ui::Text* NewText(const char* name) {
    return rt->scene()->CreateObject(name)->AddComponent<cw::ui::Text>();
  }
};

TEST_F(OfficesTest, OfficesOpenInAnyOrderByYearAndPriceAndGetTheNextMultiplier) {
  EnterGame([](StateStore& s) {
    s.SetInt("year", 2012);
    s.SetLong("Balance", 40'000'000);
    s.SetInt("OSEmployeesAmount", 1);  // hired at the game's first start
  });
  Show(6);  // operating systems
  offices->UnlockOfficeClick();
  EXPECT_EQ(store->GetInt("OSOfficeOpened", 0), 0);  // 2013 has not come
  EXPECT_FALSE(Active("NoMoneyPanel"));
  store->SetInt("year", 2013);
  offices->UnlockOfficeClick();
  EXPECT_EQ(store->GetInt("OSOfficeOpened", 0), 0);  // 40 of 50 million
  EXPECT_TRUE(Active("NoMoneyPanel"));
  store->SetLong("Balance", 60'000'000);
  offices->UnlockOfficeClick();
  EXPECT_EQ(store->GetInt("OSOfficeOpened", 0), 1);
  EXPECT_EQ(store->GetInt("OSOfficeUpgradeMultiplier", 0), 2);
  EXPECT_EQ(store->GetInt("OfficesUnlocked", 0), 1);
  EXPECT_EQ(store->GetLong("Balance", 0), 10'000'000);
  EXPECT_EQ(store->GetLong("OSTotalSpent", 0), 50'000'000);
  // The office's first-start employee starts working.
  EXPECT_EQ(rt->FindObjectOfType<Employees>()->employees[6].size(), 1u);

  store->SetInt("year", 2014);
  store->SetLong("Balance", 200'000'000);
  Show(1);
  offices->UnlockOfficeClick();
  EXPECT_EQ(store->GetInt("GpuOfficeUpgradeMultiplier", 0), 3);
  EXPECT_EQ(store->GetLong("Balance", 0), 50'000'000);
  EXPECT_EQ(store->GetInt("CpuOfficeUpgradeMultiplier", 1), 1);
}

TEST_F(OfficesTest, AClosedOfficeAfterTheSeventhUnlockOpensForNothingAndBreaksNothing) {
  // An edited save: seven offices opened, yet one still closed. There is no eighth price.
  EnterGame([](StateStore& s) {
    s.SetInt("OfficesUnlocked", 7);
    s.SetInt("year", 2030);
  });
  Show(7);
  const int64_t balance = store->GetLong("Balance", 0);
  offices->UnlockOfficeClick();
  offices->AgreeOfficeUnlocked();
  EXPECT_EQ(store->GetInt("LaptopOfficeOpened", 0), 0);
  EXPECT_EQ(store->GetLong("Balance", 0), balance);
}

// The closed office's card is light: its unlock date and price read on it whether met or not, and
// the two states keep their own colours.
TEST_F(OfficesTest, AClosedOfficesDateAndPriceReadOnTheCardMetOrNot) {
  EnterGame([](StateStore& s) {
    s.SetInt("year", 2012);
    s.SetLong("Balance", 40'000'000);
  });
  cw::ui::Text& date = *offices->OfficeLockedDate;
  cw::ui::Text& price = *offices->OfficeLockedPrices.at(0);
  const cw::ui::Color card = offices->OfficeLockedImage->GetComponent<cw::ui::Image>()->color;
  Show(6);
  EXPECT_EQ(date.text, "01.01.2013");
  const cw::ui::Color unmet = date.color;
  EXPECT_EQ(price.color, unmet);
  store->SetInt("year", 2013);
  store->SetLong("Balance", 60'000'000);
  Show(5);
  Show(6);
  const cw::ui::Color met = date.color;
  EXPECT_EQ(price.color, met);
  EXPECT_NE(met, unmet);
  for (cw::ui::Color c : {met, unmet}) EXPECT_GE(cw::test::Contrast(c, card), 4.5f) << c.r << " " << c.g << " " << c.b;
}

TEST_F(OfficesTest, UnlockPricesFollowTheDifficulty) {
  const std::pair<int, std::array<int64_t, 2>> rows[] = {
      {0, {50'000'000, 5'000'000'000}}, {1, {750'000'000, 10'000'000'000}}, {2, {100'000'000, 15'000'000'000}}};
  for (const auto& [difficulty, prices] : rows) {
    EnterGame([d = difficulty](StateStore& s) { s.SetInt("Difficulty", d); });
    EXPECT_EQ(offices->unlockPrices[0], prices[0]) << difficulty;
    EXPECT_EQ(offices->unlockPrices[6], prices[1]) << difficulty;
  }
}

TEST_F(OfficesTest, UpgradesAreScaledByTheOfficesMultiplierAndTheLastLevelSetsTheFlags) {
  EnterGame([](StateStore& s) {
    s.SetLong("Balance", 10'000'000);
    s.SetInt("GpuOfficeOpened", 1);
    s.SetInt("GpuOfficeUpgradeMultiplier", 2);
  });
  offices->SwitchUpgradeOffice(true);  // Cpu to Gpu
  ASSERT_EQ(offices->UpgradeOfficeId, 1);
  offices->UpgradeOffice();
  EXPECT_EQ(store->GetInt("GpuOfficeLevel", 0), 2);
  EXPECT_EQ(store->GetLong("GpuOfficeRent", 0), 2 * 2000);
  EXPECT_EQ(store->GetInt("GpuOfficeCapacity", 0), 4);
  EXPECT_EQ(store->GetLong("Balance", 0), 10'000'000 - 2 * 200'000);

  store->SetInt("GpuOfficeLevel", 9);
  store->SetLong("Balance", 1'000'000);  // level 10 costs 2 × 1,000,000
  offices->UpgradeOffice();
  EXPECT_EQ(store->GetInt("GpuOfficeLevel", 0), 9);
  EXPECT_EQ(store->GetInt("GpuMaxOfficeLevel", 0), 0);
  EXPECT_EQ(store->GetInt("OneMaxOfficeLevel", 0), 0);
  store->SetLong("Balance", 5'000'000);
  offices->UpgradeOffice();
  EXPECT_EQ(store->GetInt("GpuOfficeLevel", 0), 10);
  EXPECT_EQ(store->GetInt("GpuMaxOfficeLevel", 0), 1);
  EXPECT_EQ(store->GetInt("OneMaxOfficeLevel", 0), 1);
  EXPECT_EQ(store->GetInt("AllMaxOfficeLevel", 0), 0);
  offices->UpgradeOffice();  // nothing above 10
  EXPECT_EQ(store->GetLong("Balance", 0), 3'000'000);

  for (const char* k : keys::kKindWords) store->SetInt(keys::OfKind(k, "MaxOfficeLevel"), 1);
  store->SetInt("CpuMaxOfficeLevel", 0);
  store->SetInt("CpuOfficeLevel", 9);
  offices->SwitchUpgradeOffice(false);
  offices->UpgradeOffice();
  EXPECT_EQ(store->GetInt("AllMaxOfficeLevel", 0), 1);
}

TEST_F(OfficesTest, AnEditedLevelOutsideOneToTenIsKeptInRange) {
  EnterGame([](StateStore& s) {
    s.SetInt("CpuOfficeLevel", 42);
    s.SetInt("GpuOfficeLevel", -3);
  });
  EXPECT_EQ(offices->Level(0), 10);
  EXPECT_EQ(offices->Level(1), 1);
  Show(1);
  Show(0);
  const int64_t balance = store->GetLong("Balance", 0);
  offices->UpgradeOffice();
  EXPECT_EQ(store->GetLong("Balance", 0), balance);
  EXPECT_EQ(OfficeModel::SphereScale(42), 0.35f);
  EXPECT_EQ(OfficeModel::SphereScale(0), 1.0f);
}

TEST_F(OfficesTest, TheUpgradeAppWritesItsRentPerMonthInTheGamesLanguage) {
  EnterGame();
  for (size_t i = 0; i < 8; ++i) offices->OfficeUpgradeTexts[i] = NewText("UpgradeText");
  offices->UpgradeOfficeId = -1;
  offices->SwitchUpgradeOffice(true);
  EXPECT_EQ(offices->OfficeUpgradeTexts[2]->text, "Office expenses: 1,000$/month");
  EXPECT_EQ(offices->OfficeUpgradeTexts[7]->text, "Price: 200,000$");
  EXPECT_EQ(offices->OfficeInfoTitles[4], "$/month");
}

TEST_F(OfficesTest, ACellIsBoughtForTheOfficeThatWasClickedWhateverIsShownAtConfirmation) {
  EnterGame([](StateStore& s) {
    s.SetLong("Balance", 60'000'000);
    s.SetInt("GpuOfficeOpened", 1);
  });
  Show(0);
  offices->OnCellClick(1);
  EXPECT_EQ(offices->agreeId, -1);
  offices->SwitchOffice(1);  // the arrows move on while the panel is open
  ASSERT_EQ(offices->selOffice, 1);
  offices->Agree();
  EXPECT_EQ(store->GetInt("CpuCellAvailable1", 0), 1);
  EXPECT_EQ(store->GetInt("GpuCellAvailable1", 0), 0);
  EXPECT_EQ(store->GetLong("CpuTotalSpent", 0), 50'000'000);
  offices->Agree();  // a second press has nothing to confirm
  EXPECT_EQ(store->GetLong("Balance", 0), 10'000'000);

  Show(1);
  offices->OnCellClick(2);
  offices->Agree();  // 150 million are not there: the panel stays
  EXPECT_EQ(store->GetInt("GpuCellAvailable2", 0), 0);
  EXPECT_EQ(offices->agreeId, -2);
}

// Without a ledger nothing that costs money is bought: the upgrade, the cell and the unlock are
// refused, and the log says which purchase went unpaid.
TEST_F(OfficesTest, WithoutALedgerNoPurchaseGoesThroughForFree) {
  EnterGame([](StateStore& s) {
    s.SetLong("Balance", 900'000'000);
    s.SetInt("year", 2030);
  });
  offices->financeControlller = nullptr;
  cw::Log::Capture log;
  Show(0);
  offices->UpgradeOffice();
  EXPECT_EQ(store->GetInt("CpuOfficeLevel", 1), 1);
  offices->OnCellClick(1);
  offices->Agree();
  EXPECT_EQ(store->GetInt("CpuCellAvailable1", 0), 0);
  Show(1);
  offices->AgreeOfficeUnlocked();
  EXPECT_EQ(store->GetInt("GpuOfficeOpened", 0), 0);
  EXPECT_EQ(store->GetLong("Balance", 0), 900'000'000);
  for (const char* what : {"an office upgrade", "a selling cell", "an office"})
    EXPECT_TRUE(log.Contains(std::string("No ledger to pay for ") + what)) << what;
}

TEST_F(OfficesTest, TakingAProductOffACellPutsTheWaitingOneThere) {
  EnterGame([](StateStore& s) {
    s.SetInt("CpuCell0", 1);
    s.SetInt("CpuCellId0", 3);
    s.SetLong("CpuTotalEarnedCell0", 999);
    s.SetInt("ProcessorsAmount", 4);
    s.SetInt("CpuCurrentProjectNeededPoints", 100);
    s.SetInt("CpuCurrentProjectGeneratedPoints", 99);
    s.SetString(keys::Product("Cpu", "Name", 3), "Old chip");
    s.SetString(keys::Product("Cpu", "Name", 4), "New chip");
  });
  Show(0);
  EXPECT_EQ(TextOf("CellName0"), "Old chip");
  EXPECT_EQ(TextOf("CellProfit0"), "999$");
  studio->release.inCells = true;
  studio->release.CellsKey = "Cpu";
  offices->OnCellClick(0);
  EXPECT_EQ(offices->agreeId, 0);
  offices->Agree();
  EXPECT_EQ(store->GetInt("CpuCell0", 0), 1);
  EXPECT_EQ(store->GetInt("CpuCellId0", 0), 4);
  EXPECT_EQ(store->GetLong("CpuTotalEarnedCell0", -1), 0);
  offices->DailyUpdate();  // the view follows the product that took the cell
  EXPECT_EQ(TextOf("CellName0"), "New chip");
  EXPECT_EQ(TextOf("CellProfit0"), "0$");
  EXPECT_FALSE(studio->release.inCells);
  EXPECT_EQ(store->GetInt("CpuCurrentProjectNeededPoints", -1), 0);
  EXPECT_EQ(store->GetInt("TotalDevelopped", 0), 1);

  // A click in another office while a graphics card waits shows the graphics office first.
  studio->release.inCells = true;
  studio->release.CellsKey = "Gpu";
  offices->OnCellClick(1);
  EXPECT_EQ(offices->selOffice, 1);
}

// Taking a product off its cell discards its stock: the question says how much before it happens.
TEST_F(OfficesTest, TheStopSellingQuestionCountsTheCopiesThatWillBeLost) {
  struct Case {
    int64_t made, sold;
    const char* text;
  };
  for (const Case& c : {Case{4'700'000, 1'250'001, "Stop selling Hiper One?\nUnsold copies that will be lost: 3,449,999"},
                        Case{500, 500, "Stop selling Hiper One?"},
                        Case{1'000, INT64_MIN, "Stop selling Hiper One?\nUnsold copies that will be lost: 1,000"},
                        Case{INT64_MIN, 1, "Stop selling Hiper One?"}}) {
    EnterSelling(c.made, c.sold);
    offices->OnCellClick(0);
    EXPECT_TRUE(Active("AgreePanel"));
    EXPECT_EQ(TextOf("AgreeText"), c.text);
    offices->CloseAgree();
  }
}

// The count stands after a label, so no word has to agree with it: every count reads right in
// every language ("1 unsold copies" cannot happen), the label the same whatever the count.
TEST_F(OfficesTest, TheCopiesThatWillBeLostFollowALabelInEveryLanguage) {
  for (int lang : {0, 1, 2, 3, 4, 5, 8}) {
    language = lang;
    std::string label;
    for (int count : {1, 2, 5, 21}) {
      SCOPED_TRACE(std::to_string(lang) + ": " + std::to_string(count) + " copies");
      EnterSelling(count, 0);
      offices->OnCellClick(0);
      const std::string text = TextOf("AgreeText");
      const size_t line = text.find('\n');
      ASSERT_NE(line, std::string::npos) << text;
      const std::string lost = text.substr(line + 1), number = std::to_string(count);
      ASSERT_TRUE(lost.ends_with(": " + number)) << lost;
      const std::string head = lost.substr(0, lost.size() - number.size());
      EXPECT_EQ(head.find_first_of("0123456789{}"), std::string::npos) << lost;
      if (label.empty()) label = head;
      EXPECT_EQ(head, label);
      offices->CloseAgree();
    }
  }
}

TEST_F(OfficesTest, StockAndProgressFigures) {
  EnterGame([](StateStore& s) {
    s.SetInt("GpuCurrentProjectNeededPoints", 3);
    s.SetInt("GpuCurrentProjectGeneratedPoints", 1);
  });
  struct Stock {
    int64_t made, sold;
    float share;
  };
  // Counts below zero (an edited save) are none, at the ends of the range too.
  for (const Stock& c : {Stock{100, 30, 0.7f}, Stock{100, 130, 0}, Stock{0, 5, 0}, Stock{100, -50, 1}, Stock{100, 100, 0},
                         Stock{1, INT64_MIN, 1}, Stock{INT64_MIN, 1, 0}, Stock{-100, 0, 0}, Stock{INT64_MAX, -1, 1}})
    EXPECT_FLOAT_EQ(OfficesController::StockShare(keys::Copies::Held(c.made, c.sold)), c.share) << c.made << " " << c.sold;
  EXPECT_FLOAT_EQ(offices->Progress(1), 0.333f);
  EXPECT_EQ(offices->Progress(2), 0);
}

// The stock bar under a cell shows for a product of which copies were made, read as the stock's
// share: a count below zero (an edited save) is none, so no copies made shows no bar.
TEST_F(OfficesTest, TheStockBarShowsOnlyForCopiesMade) {
  struct Case {
    int64_t made, sold;
    bool shown;
  };
  for (const Case& c : {Case{100, 30, true}, Case{100, -5, true}, Case{0, 0, false}, Case{-1, 0, false}, Case{INT64_MIN, -3, false}}) {
    SCOPED_TRACE(std::to_string(c.made) + " made, " + std::to_string(c.sold) + " sold");
    EnterSelling(c.made, c.sold);
    offices->DailyUpdate();
    cw::GameObject* bar = Named("CopiesBarBackground0");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->activeSelf(), c.shown);
  }
}

// A bar given a new target while it still moves goes there from where it stands: the older
// animation does not carry it past the new target on the way.
TEST_F(OfficesTest, ABarGivenANewTargetMovesOnlyTowardsIt) {
  EnterGame([](StateStore& s) {
    s.SetInt("CpuCurrentProjectNeededPoints", 3);
    s.SetInt("CpuCurrentProjectGeneratedPoints", 1);
  });
  Show(0);
  Frame(60);
  cw::ui::Image* bar = offices->DevelopmentBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.333f);
  store->SetInt("CpuCurrentProjectGeneratedPoints", 3);
  offices->UpdateProgressBar();
  Frame(5);
  store->SetInt("CpuCurrentProjectGeneratedPoints", 2);  // a lower target while the bar still rises
  offices->UpdateProgressBar();
  float before = bar->fillAmount;
  ASSERT_LT(before, 0.667f);
  for (int i = 0; i < 40; ++i) {
    Frame();
    EXPECT_GE(bar->fillAmount, before - 1e-6f) << "frame " << i;
    EXPECT_LE(bar->fillAmount, 0.667f + 1e-6f) << "frame " << i;
    before = bar->fillAmount;
  }
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.667f);
}

// --- the flight -------------------------------------------------------------------------------------------------

int FlightFrames(OfficeFlight& f, Vec3& cam, std::vector<float> dts, int limit, bool& midpoint) {
  int frames = 0;
  midpoint = false;
  for (; f.inAnim && frames < limit; ++frames) {
    const float dt = dts.empty() ? 1.0f / 60 : dts.front();
    if (!dts.empty()) dts.erase(dts.begin());
    if (f.Step(cam, dt) == OfficeFlight::Event::Midpoint) midpoint = true;
  }
  return frames;
}

TEST(OfficeFlight, FliesOutJumpsAndLandsOnItsStartInAboutASecond) {
  for (bool up : {true, false}) {
    OfficeFlight f;
    Vec3 cam{1, 5, -10};
    f.Begin(cam, up);
    bool mid = false;
    const int frames = FlightFrames(f, cam, {}, 600, mid);
    EXPECT_TRUE(mid);
    EXPECT_FALSE(f.inAnim);
    EXPECT_LE(frames, 70);
    EXPECT_EQ(cam, (Vec3{1, 5, -10}));
  }
}

TEST(OfficeFlight, ALongFirstFrameStillEnds) {
  for (float first : {0.25f, 0.4f, 1.5f}) {
    OfficeFlight f;
    Vec3 cam{0, 4, -8};
    f.Begin(cam, true);
    bool mid = false;
    const int frames = FlightFrames(f, cam, {first}, 600, mid);
    EXPECT_FALSE(f.inAnim) << first;
    EXPECT_LE(frames, 90) << first;
    EXPECT_EQ(cam, (Vec3{0, 4, -8})) << first;
  }
}

// --- rooms ---------------------------------------------------------------------------------------------------

struct RoomTest : OfficesTest {
  OfficeModel* room = nullptr;
  void MakeRoom(int desks) {
    cw::GameObject* o = rt->scene()->CreateObject("Room");
    o->AddComponent<cw::s3d::Transform3D>();
    room = o->AddComponent<OfficeModel>();
    room->store = store;
    for (int d = 0; d < desks; ++d) {
      room->Men.push_back(rt->scene()->CreateObject("Man", o));
      room->Women.push_back(rt->scene()->CreateObject("Woman", o));
      room->PointsGeneratePositions.push_back({static_cast<float>(d), 0.8f, 0});
    }
    offices->OfficeModels.assign(10, cw::Handle<OfficeModel>(room));
    offices->selOffice = -1;
    offices->currentModel = {};
    rt->FindObjectOfType<AppsController>()->ClosePC();  // the rooms show in the office view
    Show(0);
  }
  int Spheres() const {
    int n = 0;
    for (auto* c : room->gameObject()->Children()) n += c->name.find("Sphere") != std::string::npos;
    return n;
  }
};

// The development bar at rest on its target still brings the room's floor bar there, and a bar
// given its own target again stays where it is.
TEST_F(RoomTest, TheFloorBarFollowsADevelopmentBarAtRest) {
  EnterGame([](StateStore& s) {
    s.SetInt("CpuCurrentProjectNeededPoints", 4);
    s.SetInt("CpuCurrentProjectGeneratedPoints", 2);
  });
  MakeRoom(1);
  offices->UpdateProgressBar();
  Frame(60);
  cw::ui::Image* bar = offices->DevelopmentBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(room->groundFill, 0.5f);
  room->SetGroundFill(0.1f);  // another office's progress shown on the floor meanwhile
  offices->UpdateProgressBar();
  Frame(60);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(room->groundFill, 0.5f);
  offices->UpdateProgressBar();
  Frame();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(room->groundFill, 0.5f);
}

TEST_F(RoomTest, DesksShowTheStaffByGenderAndNothingInAClosedOffice) {
  EnterGame([](StateStore& s) {
    s.SetInt("CpuOfficeCapacity", 3);
    s.SetInt("CpuEmployeesAmount", 2);
    s.SetInt("CpuEmployeeGender0", 1);
    s.SetInt("GpuOfficeCapacity", 3);
  });
  MakeRoom(3);
  EXPECT_FALSE(room->Men[0]->activeSelf());
  EXPECT_TRUE(room->Women[0]->activeSelf());
  EXPECT_TRUE(room->Men[1]->activeSelf());
  EXPECT_FALSE(room->Men[2]->activeSelf());
  EXPECT_FALSE(room->Women[2]->activeSelf());
  Show(1);  // closed, with its first-start employee
  Show(1);
  for (int d = 0; d < 3; ++d) EXPECT_FALSE(room->Men[static_cast<size_t>(d)]->activeSelf() || room->Women[static_cast<size_t>(d)]->activeSelf());
}

TEST_F(RoomTest, SpheresComeOnlyFromTheShownOfficeAndOnlyFromDesksTheRoomHas) {
  EnterGame([](StateStore& s) {
    s.SetInt("CpuOfficeLevel", 10);
    s.SetInt("CpuOfficeCapacity", 32);
    s.SetInt("Sounds", 1);
  });
  MakeRoom(2);
  rt->windowShown = true;
  offices->GenerateManufacturingPoints("Gpu", 0, 12);
  offices->GenerateResearchPoint("Gpu", 0);
  EXPECT_EQ(Spheres(), 0);
  offices->GenerateManufacturingPoints("Cpu", 5, 12);  // desk 5 is not in this room
  EXPECT_EQ(Spheres(), 0);
  offices->GenerateManufacturingPoints("Cpu", 1, 12);
  ASSERT_EQ(Spheres(), 1);
  cw::GameObject* sphere = room->gameObject()->Children().back();
  EXPECT_FLOAT_EQ(sphere->GetComponent<cw::s3d::Transform3D>()->localScale.x, 12 * 0.03f * 0.35f);
  EXPECT_FLOAT_EQ(sphere->GetComponent<cw::AudioSource>()->volume, 1 - 0.02f * 32);
  EXPECT_FLOAT_EQ(OfficeModel::DestroyVolume(1, 1), 0.98f);
  EXPECT_EQ(OfficeModel::DestroyVolume(32, 0), 0);
  offices->GenerateResearchPoint("Cpu", 0);
  EXPECT_EQ(Spheres(), 2);
  Frame(240);  // the research sphere vanishes at its height; the other waits for a collector
  EXPECT_EQ(Spheres(), 1);
  rt->windowShown = false;  // the window went: what was still flying goes
  Frame();
  EXPECT_EQ(Spheres(), 0);
}

// The staff's day sends its points to the room on screen only, each desk its own sphere.
TEST_F(RoomTest, TheStaffsDayMakesSpheresInTheShownRoomOnly) {
  EnterGame([](StateStore& s) {
    for (const char* K : {"Cpu", "Gpu"}) {
      s.SetInt(std::string(K) + "OfficeOpened", 1);
      s.SetInt(std::string(K) + "EmployeesAmount", 2);
      s.SetInt(std::string(K) + "CurrentProjectNeededPoints", 1000);
      for (int i = 0; i < 2; ++i) s.SetInt(keys::Employee(K, "Learning", i), 1);
    }
  });
  MakeRoom(2);
  rt->windowShown = true;
  auto* staff = rt->FindObjectOfType<Employees>();
  ASSERT_NE(staff, nullptr);
  staff->UpdateEmployeesArray();
  staff->CreationTick();
  EXPECT_EQ(Spheres(), 2);  // the processors' two desks; the graphics office is not shown
  staff->ResearchTick();    // a first day is everyone's research day
  EXPECT_EQ(Spheres(), 4);
  Show(1);
  const int before = Spheres();
  staff->CreationTick();
  EXPECT_EQ(Spheres(), before + 2);
}

// Unseen (no window, or the room hidden behind the desktop), a room makes no spheres, but the
// numbers each sphere would have drawn at its start are drawn at that moment all the same.
TEST_F(RoomTest, UnseenSpheresDrawTheirNumbersWhenTheyWouldHaveStarted) {
  EnterGame([](StateStore& s) { s.SetInt("CpuOfficeCapacity", 2); });
  MakeRoom(2);
  Frame();
  auto drawn = [&](cw::Random expected, int spheres) {  // the game's generator is `spheres` starts on
    float a = 0, b = 0;
    for (int i = 0; i < spheres; ++i) PointSphere::DrawSpeeds(expected, a, b);
    return expected.NextU32() == cw::Random(rt->random()).NextU32();
  };
  cw::Random before = rt->random();
  offices->GenerateManufacturingPoints("Cpu", 0, 12);
  offices->GenerateManufacturingPoints("Cpu", 1, 12);
  offices->GenerateResearchPoint("Cpu", 0);
  EXPECT_EQ(Spheres(), 1);  // one stand-in for both
  EXPECT_TRUE(drawn(before, 0));
  Frame();
  EXPECT_TRUE(drawn(before, 2));
  EXPECT_EQ(Spheres(), 0);

  // a window, but the room behind the desktop: the numbers wait for the room, with one object
  rt->windowShown = true;
  offices->pcMenu->SetActive(true);
  room->gameObject()->SetActive(false);
  before = rt->random();
  for (int day = 0; day < 20; ++day) offices->GenerateManufacturingPoints("Cpu", day % 2, 12);
  Frame(3);
  EXPECT_EQ(Spheres(), 1);
  EXPECT_TRUE(drawn(before, 0));
  offices->pcMenu->SetActive(false);  // the room shows again in the next frame, and they start in the one after
  Frame(2);
  EXPECT_TRUE(drawn(before, 20));
  EXPECT_EQ(Spheres(), 0);
}

}  // namespace

namespace {

TEST_F(OfficesTest, TheScreensControlsReachTheirOperations) {
  EnterGame([](StateStore& s) { s.SetLong("Balance", 60'000'000); });
  rt->FindObjectOfType<AppsController>()->ClosePC();  // from the desktop to the office
  Frame(90);
  Click("Cell1");
  EXPECT_TRUE(Active("AgreePanel"));
  EXPECT_EQ(TextOf("AgreeText"), "Open the second selling cell for 50,000,000$?");
  Click("AgreeYesButton");
  EXPECT_FALSE(Active("AgreePanel"));
  EXPECT_EQ(store->GetInt("CpuCellAvailable1", 0), 1);
  EXPECT_EQ(TextOf("CellName1"), "Nothing on sale");

  // The paid refresh belongs to the candidate tab; the instant search hides it.
  auto* staff = rt->FindObjectOfType<Employees>();
  rt->FindObjectOfType<AppsController>()->OpenTargetApp(5, true);  // the desktop opens app 5 on processors
  Frame(90);
  EXPECT_TRUE(Active("EmployeesPanel"));
  EXPECT_EQ(staff->ChoosenEmployeesListId, 1);
  Click("EmployeeTab0");
  Click("UpdateListButton");
  EXPECT_TRUE(Active("UpdateListPanel"));
  Click("UpdateListNoButton");
  Click("EmployeeTab9");
  EXPECT_FALSE(Active("UpdateListButton"));
  EXPECT_FALSE(Active("OfficeSelector"));
  EXPECT_TRUE(Active("InstantSearchPanel"));
  staff->OpenUpdateList();  // whatever calls it there
  EXPECT_FALSE(Active("UpdateListPanel"));
}

}  // namespace
