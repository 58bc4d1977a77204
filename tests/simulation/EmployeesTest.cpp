// The staff: salary, first start, the candidate list, hiring, dismissal, the instant search, the
// skill-up offer, the daily work and the yearly ageing.
#include <gmock/gmock.h>

#include "design/Creation.h"
#include "platform/core/Log.h"
#include "simulation/EmployeeNames.h"
#include "simulation/Employees.h"
#include "simulation/MainSceneFixture.h"
#include "technology/Learning.h"

namespace {

// Plays the staff rules in the game's main scene: a test writes offices into the store, enters the
// game, calls Employees or the clock, and reads the results back. EnterGame comes first, since it
// finds the objects the tests call, and state the start must see goes into its prepare function.
// Staff are held twice, as store keys for each slot and as the lists in staff->employees, and the
// two have to agree for open offices. Those lists count offices from 0, while the app's tabs count
// them from 1 and keep 0 for the candidates.
struct EmployeesTest : MainSceneFixture {
  Employees* staff = nullptr;
  Creation* studio = nullptr;

  void EnterGame(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    // Looked up again on every entry, because some tests enter several games and the pointers
    // belong to the scene just loaded.
    staff = rt->FindObjectOfType<Employees>();
    studio = rt->FindObjectOfType<Creation>();
    ASSERT_NE(staff, nullptr);
  }
  // An office with `n` employees of the given skills and age, written as hires write them.
  static void Staff(StateStore& s, const std::string& K, std::vector<Employees::Employee> people) {
    s.SetInt(keys::OfKind(K, "OfficeOpened"), 1);
    s.SetInt(keys::OfKind(K, "EmployeesAmount"), static_cast<int>(people.size()));
    // Room for many hires; a test about a full office lowers this after calling Staff.
    s.SetInt(keys::OfKind(K, "OfficeCapacity"), 32);
    for (size_t i = 0; i < people.size(); ++i) {
      const int n = static_cast<int>(i);
      s.SetString(keys::Employee(K, "Name", n), K + " person " + std::to_string(n));
      s.SetInt(keys::Employee(K, "Age", n), people[i].age);
      s.SetInt(keys::Employee(K, "Manufacturing", n), people[i].dev);
      s.SetInt(keys::Employee(K, "Learning", n), people[i].res);
      // Salaries of 1000, 2000, 3000 and so on do not follow the salary formula. They mark each
      // person, so a test can see who moved to which slot.
      s.SetInt(keys::Employee(K, "Salary", n), 1000 * static_cast<int>(i + 1));
      s.SetInt(keys::Employee(K, "Gender", n), static_cast<int>(i % 2));
      s.SetInt(keys::Employee(K, "Portrait", n), static_cast<int>(i));
    }
  }
  // The "?" tells a key that is absent from a name that was cleared to an empty string.
  std::string Name(const std::string& K, int i) const { return store->GetString(keys::Employee(K, "Name", i), "?"); }
};

TEST_F(EmployeesTest, SalaryFollowsPensionAgeSkillsAndDifficulty) {
  EnterGame();
  struct Case {
    float m;
    int pension;  // 0: absent
    int age, dev, res, salary;
  };
  // The salary is multiplier × ((pension age − age) × 1000 + (both skills together) × 5000). For
  // the first row: 1.5 × (40 × 1000 + 2 × 5000) = 75,000. The last row gives 2 × (−15,000 +
  // 10,000) = −10,000, with no floor at zero.
  const Case cases[] = {
      {1.5f, 0, 25, 1, 1, 75'000},     // the normal-difficulty example
      {1.5f, 65, 18, 10, 10, 220'500}, // young and fully skilled
      {3, 60, 25, 2, 3, 180'000},      // extreme, pension age moved down
      {1, 65, 75, 1, 1, 0},            // ten years past the pension: the skills pay for them
      {2, 65, 80, 1, 1, -10'000},      // further past: stored as computed
  };
  for (const Case& c : cases) {
    store->SetFloat("SalaryMultiplier", c.m);
    // The key is deleted rather than set to 0, so that the fallback of 65 is used.
    if (c.pension) store->SetInt("PensionAge", c.pension);
    else store->DeleteKey("PensionAge");
    EXPECT_EQ(staff->GetSalary(c.dev, c.res, c.age), c.salary) << c.m << " " << c.age;
  }
}

TEST_F(EmployeesTest, TheFirstStartHiresOnePerOfficeAndDrawsAFreeCandidateList) {
  EnterGame([](StateStore& s) {
    // A start without this key is handled as the first one, which hires the initial staff and
    // draws the candidates.
    s.DeleteKey("SearchEmployeesAmount");
    s.SetFloat("SalaryMultiplier", 1.5f);
    s.SetInt("CpuOfficeOpened", 1);
  });
  for (const char* kind : keys::kKindWords) {
    const std::string K = kind;
    ASSERT_EQ(store->GetInt(keys::OfKind(K, "EmployeesAmount"), 0), 1) << K;
    const int age = store->GetInt(keys::OfKind(K, "EmployeeAge0"), 0);
    EXPECT_GE(age, 18);
    EXPECT_LE(age, 61);
    // One employee, so the total is that person's salary. The differing defaults make the check
    // fail if both keys are absent.
    EXPECT_EQ(store->GetLong(keys::OfKind(K, "EmployeesTotalSalary"), 0), store->GetInt(keys::OfKind(K, "EmployeeSalary0"), -1));
    EXPECT_EQ(store->GetInt(keys::OfKind(K, "EmployeeSalary0"), 0),
              staff->GetSalary(store->GetInt(keys::OfKind(K, "EmployeeManufacturing0"), 0), store->GetInt(keys::OfKind(K, "EmployeeLearning0"), 0), age));
  }
  EXPECT_EQ(store->GetInt("SearchEmployeesAmount", 0), 10);
  EXPECT_EQ(store->GetInt("UpdateListPrice", 0), 100'000);
  EXPECT_EQ(store->GetLong("Balance", 0), 1'000'000);  // the first list is free
  EXPECT_EQ(store->GetInt("EmployeesAmount", 0), 0);   // first-start staff are not hires
  // Only the open processor office works.
  EXPECT_EQ(staff->employees[0].size(), 1u);
  // The closed offices have their employee in the store but not in the working lists, so they take
  // no part in the daily work.
  for (size_t k = 1; k < 8; ++k) EXPECT_TRUE(staff->employees[k].empty());
  // No name is ever the last one of its list.
  for (int p = 0; p < 10; ++p) {
    const std::string name = store->GetString(keys::Indexed("SearchEmployeeName", p), "");
    EXPECT_EQ(name.find(employee_names::kFamilies.back()), std::string::npos) << name;
    // The default of −1 makes the check fail for a flag that was not written at all.
    EXPECT_EQ(store->GetInt(keys::Indexed("EmployeeApproved", p), -1), 0);
  }
}

TEST_F(EmployeesTest, EachRefreshCostsAHundredThousandMoreAndAShortBalanceChangesNothing) {
  EnterGame([](StateStore& s) { s.SetLong("Balance", 350'000); });
  staff->UpdateEmployeesSearchList();  // the price is still absent: free
  EXPECT_EQ(store->GetLong("Balance", 0), 350'000);
  // The two paid refreshes cost 100,000 and 200,000, which takes 350,000 down to 50,000.
  staff->UpdateEmployeesSearchList();
  staff->UpdateEmployeesSearchList();
  EXPECT_EQ(store->GetLong("Balance", 0), 50'000);
  EXPECT_EQ(store->GetLong("NTotalSpent", 0), 300'000);  // booked on no office
  const std::string first = store->GetString("SearchEmployeeName0", "");
  // A new list resets this flag to 0, so finding it still set shows that the refused refresh left
  // the list as it was.
  store->SetInt("EmployeeApproved3", 1);
  staff->UpdateEmployeesSearchList();  // 300,000 asked, 50,000 held
  EXPECT_EQ(store->GetInt("UpdateListPrice", 0), 300'000);
  EXPECT_EQ(store->GetString("SearchEmployeeName0", ""), first);
  EXPECT_EQ(store->GetInt("EmployeeApproved3", 0), 1);
  EXPECT_TRUE(Active("NoMoneyPanel"));
}

TEST_F(EmployeesTest, HiringFillsTheNextSlotUpToTheCapacityAndNeverTwice) {
  EnterGame([](StateStore& s) {
    Staff(s, "Cpu", {{30, 2, 2}});
    s.SetInt("CpuOfficeCapacity", 2);
    s.SetInt("CpuEmployeeXP1", 500);  // left by someone dismissed earlier
  });
  staff->UpdateEmployeesSearchList();
  // Tab 0 is the candidate list, and it opens on candidate 0.
  staff->OpenEmployeeList(0);
  staff->MoveEmployeeList(true);  // candidate 1
  ASSERT_EQ(staff->id, 1);
  const std::string name = store->GetString("SearchEmployeeName1", "");
  staff->ApproveEmployee();
  EXPECT_EQ(store->GetInt("CpuEmployeesAmount", 0), 2);
  EXPECT_EQ(Name("Cpu", 1), name);
  EXPECT_EQ(store->GetInt("CpuEmployeeSalary1", -1), store->GetInt("SearchEmployeeSalary1", -2));
  // The 500 left in the slot must go, or the newcomer would start with someone else's experience
  // and be offered a skill too early.
  EXPECT_EQ(store->GetInt("CpuEmployeeXP1", -1), -1);
  // This counts hires over the whole company. The person written by Staff was not hired through
  // the app, so the count is 1.
  EXPECT_EQ(store->GetInt("EmployeesAmount", 0), 1);
  EXPECT_EQ(store->GetLong("CpuEmployeesTotalSalary", 0), 1000 + store->GetInt("CpuEmployeeSalary1", 0));
  EXPECT_EQ(staff->employees[0].size(), 2u);

  // With desks to spare, only the candidate's approved flag can turn the second hire down.
  store->SetInt("CpuOfficeCapacity", 5);
  staff->ApproveEmployee();  // the same candidate again
  EXPECT_EQ(store->GetInt("CpuEmployeesAmount", 0), 2);

  // A closed office holds its first-start employee and one desk: it is full.
  staff->SelectSearchOffice(2);
  store->SetInt("GpuEmployeesAmount", 1);
  // Moves on to a candidate not yet hired, so that the refusal comes from the full office and not
  // from the flag.
  staff->MoveEmployeeList(true);
  staff->ApproveEmployee();
  EXPECT_EQ(store->GetInt("GpuEmployeesAmount", 0), 1);
}

TEST_F(EmployeesTest, DismissalMovesTheOthersUpButLeavesExperienceWithTheSlotAndKeepsTheLastOne) {
  EnterGame([](StateStore& s) {
    Staff(s, "Gpu", {{20, 1, 1}, {21, 2, 2}, {22, 3, 3}, {23, 4, 4}, {24, 5, 5}});
    // Experience 100 to 104 marks the slots, as the ages and salaries mark the people.
    for (int i = 0; i < 5; ++i) s.SetInt(keys::Employee("Gpu", "XP", i), 100 + i);
    s.SetInt("EmployeesAmount", 7);
  });
  staff->OpenEmployeeList(2);
  staff->MoveEmployeeList(true);
  staff->MoveEmployeeList(true);
  ASSERT_EQ(staff->id, 2);
  staff->RemoveEmployee();
  EXPECT_EQ(store->GetInt("GpuEmployeesAmount", 0), 4);
  EXPECT_EQ(store->GetInt("EmployeesAmount", 0), 6);
  EXPECT_EQ(Name("Gpu", 2), "Gpu person 3");
  EXPECT_EQ(Name("Gpu", 3), "Gpu person 4");
  EXPECT_EQ(store->GetInt("GpuEmployeeAge3", 0), 24);
  EXPECT_EQ(store->GetInt("GpuEmployeeSalary2", 0), 4000);
  EXPECT_EQ(store->GetInt("GpuEmployeePortrait3", 0), 4);
  // Person 3 now sits in slot 2 and finds the 102 that belonged to the person dismissed; their own
  // 103 stays in slot 3.
  EXPECT_EQ(store->GetInt("GpuEmployeeXP2", 0), 102);
  EXPECT_EQ(store->GetInt("GpuEmployeeXP3", 0), 103);
  EXPECT_EQ(Name("Gpu", 4), "");
  // The total is that of the four who stay: 3000 went with the person from slot 2.
  EXPECT_EQ(store->GetLong("GpuEmployeesTotalSalary", 0), 1000 + 2000 + 4000 + 5000);
  ASSERT_EQ(staff->employees[1].size(), 4u);
  // The working list has to close the gap as well, since the daily work reads skills from it.
  EXPECT_EQ(staff->employees[1][2].dev, 4);

  // The count alone is set to one, enough to show that an office's last employee cannot be
  // dismissed.
  store->SetInt("GpuEmployeesAmount", 1);
  staff->RemoveEmployee();
  EXPECT_EQ(store->GetInt("GpuEmployeesAmount", 0), 1);
}

TEST_F(EmployeesTest, TheInstantSearchKeepsItsBoundsAndChargesAYearOfSalary) {
  EnterGame([](StateStore& s) {
    Staff(s, "Cpu", {{30, 2, 2}});
    // One person and three desks: after the first hire a desk is still free, so only the money can
    // stop the second.
    s.SetInt("CpuOfficeCapacity", 3);
    s.SetFloat("SalaryMultiplier", 1);
  });
  staff->OpenInstantSearch();
  // From 18 to 65 is 47 steps, so 60 presses run into the bound from wherever the value stood.
  for (int i = 0; i < 60; ++i) staff->UpInstantSearchCharacteristic(0);
  EXPECT_EQ(staff->InstantSearchValues[0], 65);
  for (int i = 0; i < 60; ++i) staff->DownInstantSearchCharacteristic(0);
  EXPECT_EQ(staff->InstantSearchValues[0], 18);
  for (int i = 0; i < 12; ++i) staff->UpInstantSearchCharacteristic(1);
  staff->DownInstantSearchCharacteristic(2);
  EXPECT_EQ(staff->InstantSearchValues[1], 10);
  EXPECT_EQ(staff->InstantSearchValues[2], 1);
  // 18 years old, 10 and 1: (65 - 18) × 1000 + 11 × 5000 = 102,000 a month.
  EXPECT_EQ(staff->InstantSearchSalary, 102'000);
  // Twelve months at 102,000 make 1,224,000, which leaves 76,000 of the 1,300,000 held.
  EXPECT_EQ(staff->InstantSearchPrice, 1'224'000);
  store->SetLong("Balance", 1'300'000);
  staff->EmployInstantly();
  EXPECT_EQ(store->GetLong("Balance", 0), 76'000);
  EXPECT_EQ(store->GetInt("CpuEmployeesAmount", 0), 2);
  EXPECT_EQ(store->GetInt("CpuEmployeeAge1", 0), 18);
  EXPECT_EQ(store->GetInt("CpuEmployeeSalary1", 0), 102'000);
  staff->EmployInstantly();  // 76,000 cannot pay 1,224,000
  EXPECT_EQ(store->GetInt("CpuEmployeesAmount", 0), 2);
}

TEST_F(EmployeesTest, TheInstantSearchFallsBackToProcessorsWhenNoOfficeIsOpen) {
  EnterGame([](StateStore& s) { s.DeleteKey("CpuOfficeOpened"); });
  // Offices count from 1 here. Office 4 is closed and so are all the others, so a search for the
  // next open one has nothing to find.
  staff->InstantSearchOffice = 4;
  staff->OnInstantOfficeChanged();  // used to search for ever
  EXPECT_EQ(staff->InstantSearchOffice, 1);
  store->SetInt("DiskOfficeOpened", 1);
  // From the closed office 1 the search moves on to 6, the disks, now the only open office.
  staff->OnInstantOfficeChanged();
  EXPECT_EQ(staff->InstantSearchOffice, 6);
}

TEST_F(EmployeesTest, ARefreshConfirmedOnTheInstantSearchTabLeavesThatTabAlone) {
  EnterGame();
  staff->OpenInstantSearch();
  staff->UpdateEmployeesSearchList();
  // Tab 9 is the instant search, after the candidates at 0 and the eight offices at 1 to 8. The
  // refresh must not switch away from it.
  EXPECT_EQ(staff->ChoosenEmployeesListId, 9);
  EXPECT_EQ(staff->id, -1);  // no list entry was moved to
  staff->MoveEmployeeList(true);
  EXPECT_EQ(staff->id, -1);
}

TEST_F(EmployeesTest, SetsOfNamesThatCannotBeDrawnFromAreRefused) {
  EnterGame();
  const auto men = staff->MenNames;
  cw::Log::Capture log;
  EXPECT_FALSE(Employees::SetNameList(staff->MenNames, {}, "men"));
  // The last name of a list is never drawn, so a single name leaves nothing to draw and a list
  // needs two.
  EXPECT_FALSE(Employees::SetNameList(staff->MenNames, {"Solo"}, "men"));
  staff->LoadNameLists(R"({"men": [], "women": ["Ada", "Bea", "Spare"], "families": "none"})");
  EXPECT_EQ(staff->MenNames, men);
  EXPECT_EQ(staff->WomenNames, (std::vector<std::string>{"Ada", "Bea", "Spare"}));
  EXPECT_GE(staff->Families.size(), 41u);
  // Two refusals from the direct calls, one for the empty "men" and one for "families", which is
  // not a list.
  EXPECT_EQ(log.Count("cannot be drawn from"), 4);
  staff->LoadNameLists("not json");
  EXPECT_TRUE(log.Contains("not a JSON object"));
  // Only the women's list was replaced, so only gender 1 is checked. "Spare" is last in it and
  // must not turn up.
  for (int i = 0; i < 30; ++i) {
    const auto p = staff->DrawPerson();
    if (p.gender == 1) {
      EXPECT_THAT(p.name, ::testing::AnyOf(::testing::StartsWith("Ada "), ::testing::StartsWith("Bea ")));
    }
  }
}

// --- daily work -------------------------------------------------------------------------------------------

TEST_F(EmployeesTest, ADayAddsDevelopmentSkillPlusTwoAndTheFirstCompleteOfficeFinishes) {
  EnterGame([](StateStore& s) {
    // Skill 3 plus 2 gives 5 points a day, so the processors need two days for their 10. The
    // card's 8 plus 2 completes it on the first.
    Staff(s, "Cpu", {{30, 3, 1}});
    s.SetInt("CpuCurrentProjectNeededPoints", 10);
    Staff(s, "Gpu", {{30, 8, 1}});
    s.SetInt("GpuCurrentProjectNeededPoints", 10);
    Staff(s, "RAM", {{30, 10, 1}});  // no project: skipped
  });
  // The game has to be running, or the pause checked at the end would prove nothing.
  clock->TimeScaleButton(1);
  staff->CreationTick();
  EXPECT_EQ(store->GetInt("CpuCurrentProjectGeneratedPoints", 0), 5);
  EXPECT_EQ(store->GetInt("GpuCurrentProjectGeneratedPoints", 0), 9);  // 10 reached: one below
  EXPECT_EQ(store->GetInt("RAMCurrentProjectGeneratedPoints", -1), -1);
  EXPECT_EQ(studio->release.key, "Gpu");
  staff->CreationTick();  // the processors complete while the card waits for its cell: they wait too
  // 5 + 5 reaches 10, and the points are held one below so that the project completes again on a
  // later day.
  EXPECT_EQ(store->GetInt("CpuCurrentProjectGeneratedPoints", 0), 9);
  EXPECT_EQ(store->GetInt("GpuCurrentProjectGeneratedPoints", 0), 9);
  EXPECT_EQ(studio->release.key, "Gpu");
  // Agreeing the copies and choosing a cell together end the card's release. Until both are done
  // no other product can take its place.
  studio->AgreeCopies();
  ASSERT_TRUE(studio->SelectSellingCell());
  staff->CreationTick();
  EXPECT_EQ(studio->release.key, "Cpu");
  EXPECT_EQ(clock->TactSpeed, 0);  // a finished product pauses the game
}

TEST_F(EmployeesTest, ResearchComesEvery13MinusSkillDaysDoubleWhileIdle) {
  EnterGame([](StateStore& s) {
    // Skill 10 gives a gain every 13 − 10 = 3 days, on days 1, 4, 7, 10 and 13. Two people at 1
    // point each, doubled because the office has no project, make 4 a time.
    Staff(s, "Cpu", {{30, 10, 10}, {30, 10, 10}});
    Staff(s, "Gpu", {{30, 1, 1}});
    // A project keeps this office busy, so its gain is not doubled: 1 point on day 1 and the next
    // 12 days later, on day 13.
    s.SetInt("GpuCurrentProjectNeededPoints", 500);
  });
  std::vector<int> cpu, gpu;
  for (int day = 0; day < 13; ++day) {
    staff->ResearchTick();
    cpu.push_back(store->GetInt("CpuResearchPoints", 0));
    gpu.push_back(store->GetInt("GpuResearchPoints", 0));
  }
  EXPECT_EQ(cpu, (std::vector<int>{4, 4, 4, 8, 8, 8, 12, 12, 12, 16, 16, 16, 20}));
  EXPECT_EQ(gpu, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(store->GetInt("CpuEmployeeXP0", -1), -1);  // fully skilled: no experience counted
  EXPECT_EQ(store->GetInt("GpuEmployeeXP0", 0), 13);
}

TEST_F(EmployeesTest, TheResearchAppsPointsAreRedrawnEveryDayEvenWithoutAGain) {
  // Points wiped from an office without staff, and from one whose researcher is not due today.
  EnterGame([](StateStore& s) {
    Staff(s, "Gpu", {{30, 1, 1}});
    s.SetInt("GpuEmployeeNextResearch0", 5);
    s.SetInt("GpuResearchPoints", 40);
    s.SetInt("RAMResearchPoints", 70);
  });
  auto* learning = rt->FindObjectOfType<Learning>();
  ASSERT_NE(learning, nullptr);
  ASSERT_TRUE(learning->ResearchPointsText);
  // The research app counts its tabs from 0, unlike the staff app: 1 is graphics and 3 is memory.
  for (const auto& [tab, key] : {std::pair{1, "GpuResearchPoints"}, std::pair{3, "RAMResearchPoints"}}) {
    learning->OpenResearch(tab);
    // The text must show the old points first, or the "0" below could have been there all along.
    ASSERT_NE(learning->ResearchPointsText->text, "0") << key;
    store->SetInt(key, 0);
    // Neither office gains anything today, so the new text can only come from a redraw that does
    // not wait for a gain.
    staff->ResearchTick();
    EXPECT_EQ(learning->ResearchPointsText->text, "0") << key;
  }
}

TEST_F(EmployeesTest, OneSkillUpOfferAtATimeAndItRaisesTheSkillAndTheSalary) {
  EnterGame([](StateStore& s) {
    Staff(s, "Cpu", {{18, 3, 4}});
    s.SetInt("CpuEmployeeXP0", 198);
    Staff(s, "Gpu", {{18, 5, 5}});
    s.SetInt("GpuEmployeeXP0", 300);
    s.SetFloat("SalaryMultiplier", 1);
  });
  auto* panel = rt->Find("SkillUpgradePanel", true);
  // The offer needs a panel to open and close, so one is made where the scene has none.
  if (!panel) {
    panel = rt->scene()->CreateObject("SkillUpgradePanel", nullptr, false);
    staff->SkillUpgradePanel = panel;
  }
  staff->ResearchTick();  // day 199 of processors: not yet; graphics is due
  EXPECT_EQ(staff->skillUpgradeKey, "Gpu");
  staff->ResearchTick();  // processors reach 200, but an offer is on screen
  EXPECT_EQ(staff->skillUpgradeKey, "Gpu");
  // Experience goes on counting while the office waits for the panel, so its turn is not lost.
  EXPECT_EQ(store->GetInt("CpuEmployeeXP0", 0), 200);
  staff->UpgradeSkill("Learning");
  EXPECT_EQ(store->GetInt("GpuEmployeeLearning0", 0), 6);
  EXPECT_EQ(store->GetInt("GpuEmployeeXP0", -1), 0);
  // At 18 and with skills 6 and 5 the formula gives 47 × 1000 + 11 × 5000 = 102,000. The salary is
  // worked out anew and the marker value of 1000 is gone.
  EXPECT_EQ(store->GetInt("GpuEmployeeSalary0", 0), 47'000 + 11 * 5000);
  EXPECT_EQ(store->GetLong("GpuEmployeesTotalSalary", 0), 102'000);
  EXPECT_EQ(staff->employees[1][0].res, 6);
  EXPECT_FALSE(panel->activeSelf());
  // The offer is closed now, so the processors, already past 200, get theirs on the next day.
  staff->ResearchTick();
  EXPECT_EQ(staff->skillUpgradeKey, "Cpu");
}

TEST_F(EmployeesTest, TwoDueTheSameDayInOneOfficeAreOfferedOneAfterTheOther) {
  EnterGame([](StateStore& s) {
    Staff(s, "Cpu", {{18, 3, 4}, {18, 5, 5}});
    s.SetInt("CpuEmployeeXP0", 300);
    s.SetInt("CpuEmployeeXP1", 300);
  });
  auto* panel = rt->Find("SkillUpgradePanel", true);
  if (!panel) staff->SkillUpgradePanel = rt->scene()->CreateObject("SkillUpgradePanel", nullptr, false);
  staff->ResearchTick();
  // Both are due, and the lower slot is asked first.
  EXPECT_EQ(staff->skillUpgradeId, 0);
  EXPECT_EQ(store->GetInt("CpuEmployeeXP1", 0), 301);  // counted on while waiting
  staff->UpgradeSkill("Learning");
  // Slot 0 went back to no experience with its upgrade, so the next offer goes to slot 1.
  staff->ResearchTick();
  EXPECT_EQ(staff->skillUpgradeKey, "Cpu");
  EXPECT_EQ(staff->skillUpgradeId, 1);
}

TEST_F(EmployeesTest, AnOfferWhoseOfficeLosesSomeoneClosesAndRaisesNobody) {
  EnterGame([](StateStore& s) {
    Staff(s, "Cpu", {{30, 1, 1}, {40, 2, 2}, {50, 3, 3}});
    // Only slot 2 has enough experience, so the offer is certain to name the person who is about
    // to move.
    s.SetInt("CpuEmployeeXP2", 1000);
  });
  staff->ResearchTick();
  ASSERT_EQ(staff->skillUpgradeKey, "Cpu");
  ASSERT_EQ(staff->skillUpgradeId, 2);
  staff->OpenEmployeeList(1);
  staff->RemoveEmployee();  // slot 0 goes; the offered person moves to slot 1
  staff->UpgradeSkill("Manufacturing");
  // The person offered the upgrade keeps a 3. The offer remembers a slot, not a person, so it is
  // dropped when the slots shift.
  EXPECT_EQ(store->GetInt("CpuEmployeeManufacturing1", 0), 3);
  // Slot 2 was cleared to 0 by the dismissal; an upgrade written to the old slot would leave a 1
  // here.
  EXPECT_EQ(store->GetInt("CpuEmployeeManufacturing2", -1), 0);
  EXPECT_TRUE(staff->skillUpgradeKey.empty());
}

// --- ageing ---------------------------------------------------------------------------------------------------

TEST_F(EmployeesTest, TheYearEndAgesEveryoneAndRetiresThoseAtThePensionAgeButNeverTheLast) {
  struct Case {
    const char* what;
    int pension;
    std::vector<int> ages;
    std::vector<int> after;  // ages of those who stay
    int retired;
  };
  // Everyone turns a year older first, and those then above the pension age go. In the third row
  // 66, 70 and 67 become 67, 71 and 68; the first two retire, and the 68 stays as the last one
  // left.
  const std::vector<Case> cases = {
      {"60 turns 61 and goes, 59 turns 60 and stays", 60, {60, 59}, {60}, 1},
      {"an office's only employee never retires", 60, {70}, {71}, 0},
      {"three past the pension: the last stays", 65, {66, 70, 67}, {68}, 2},
      {"the pension age absent reads as 65", 0, {65, 64, 30}, {65, 31}, 1},
  };
  for (const Case& c : cases) {
    EnterGame([&](StateStore& s) {
      std::vector<Employees::Employee> people;
      for (int a : c.ages) people.push_back({a, 1, 1});
      Staff(s, "Disk", people);
      if (c.pension) s.SetInt("PensionAge", c.pension);
      else s.DeleteKey("PensionAge");
    });
    // The yearly ageing is called on the clock and returns how many retired, but it has to update
    // the store and the working lists of Employees too.
    EXPECT_EQ(clock->EmployeesAgeUpdate(), c.retired) << c.what;
    ASSERT_EQ(store->GetInt("DiskEmployeesAmount", 0), static_cast<int>(c.after.size())) << c.what;
    for (size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(store->GetInt(keys::Employee("Disk", "Age", i), 0), c.after[i]) << c.what;
    EXPECT_EQ(staff->employees[5].size(), c.after.size()) << c.what;
  }
}

// An age reads in the language's own grammar: Russian picks the word by the last digit, except
// 11 to 14; German takes the plain plural.
TEST_F(EmployeesTest, AnAgeReadsWithTheRightWordForYears) {
  // Set before EnterGame, so that the scene starts in this language.
  language = 1;
  EnterGame();
  // 111 and 112 end in 1 and 2 but take the word used for 25, because the exception for 11 to 14
  // looks at the last two digits.
  for (auto [age, text] : {std::pair{21, "21 год"}, {22, "22 года"}, {24, "24 года"}, {25, "25 лет"}, {39, "39 лет"},
                           {40, "40 лет"}, {111, "111 лет"}, {112, "112 лет"}, {61, "61 год"}})
    EXPECT_EQ(std::to_string(age) + " " + staff->YearsWord(age), text);
  language = 2;
  EnterGame();
  EXPECT_EQ("39 " + staff->YearsWord(39), "39 Jahre");
}

// The app's balance is the company's balance of the moment, not of when the app opened.
TEST_F(EmployeesTest, TheBalanceFollowsPaymentsWhileTheAppIsOpen) {
  EnterGame();
  staff->OpenEmployeeList(1);
  EXPECT_EQ(staff->BalanceText->text, "1,000,000$");
  // The payment goes through the ledger with no call to the app in between, so the open list has
  // to pick up the new balance by itself.
  ledger->AddMoney(250'000, "Cpu");
  EXPECT_EQ(staff->BalanceText->text, "1,250,000$");
  ASSERT_TRUE(ledger->RemoveMoney(1'000'000, "Cpu"));
  EXPECT_EQ(staff->BalanceText->text, "250,000$");
}

}  // namespace
