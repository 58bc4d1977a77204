#pragma once
// The staff of the eight offices and the employees app: the employee records in the store, the
// candidate list, the instant search, hiring and dismissal, the salary formula, the skill-up of an
// employee and the per-office cache that the daily work reads. The clock's day routine runs the
// daily work from here: development points first, research points on the next frame.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "simulation/ClockLinks.h"
#include "simulation/DayRoutine.h"
#include "simulation/StudioLinks.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class FinanceControlller;
class OfficesController;
class DailyQuests;

class Employees : public cw::Component, public sim::StaffLink {
  CW_COMPONENT(Employees)
 public:
  // Cached copy of one employee, built only from the store.
  struct Employee {
    int age = 20;
    int dev = 1;
    int res = 1;
  };
  // A drawn person: a candidate, a first-start employee or the instant candidate.
  struct Person {
    std::string name;
    int age = 20, gender = 0, dev = 1, res = 1, salary = 0, portrait = 0;
  };

  // List index 0 is the candidate list, 1 to 8 the kinds (kind index + 1).
  static constexpr std::array<const char*, 9> OfficeKeys = keys::With("Search", keys::kKindWords);
  static constexpr std::array<const char*, 10> OfficeStringKeys{
      "search", "processors", "video_cards", "motherboard", "ram", "power_supplies", "disks", "os", "laptops", "instant_search"};
  std::array<std::string, 10> OfficeStrings{"Поиск",  "Процессоры", "Видеокарты", "Материнские платы", "Оперативная память",
                                            "Блоки питания", "Диски", "ОС", "Ноутбуки", "Мгновенный поиск"};
  std::array<std::string, 2> ProgressBarTitles{"Разработка", "Исследование"};
  static constexpr std::array<const char*, 10> Ages{"лет", "год", "года", "года", "года", "лет", "лет", "лет", "лет", "лет"};

  // Per kind (Cpu first): the records of an open office; a closed office's list is empty.
  std::array<std::vector<Employee>, 8> employees;

  // Scene data: the name lists (the last entry of each is never drawn) and the portraits by gender.
  std::vector<std::string> MenNames, WomenNames, Families;
  std::vector<std::string> MenSprites, WomenSprites;
  std::array<cw::ui::Color, 10> BackgroundColors{};

  // --- state of the app ---------------------------------------------------------------------------
  std::array<int, 3> InstantSearchValues{25, 1, 1};  // age, development, research
  int InstantSearchGender = 0;
  std::string InstantSearchName;
  int InstantSearchPortrait = 0;
  int InstantSearchSalary = 0;
  int InstantSearchPrice = 0;
  int InstantSearchOffice = 0;  // list index 1 to 8
  int ChoosenEmployeesListId = 0;
  int SelectedSearchOffice = 1;
  int id = -1;
  // The pending skill-up offer: office kind word and slot; empty key when none is open.
  std::string skillUpgradeKey;
  int skillUpgradeId = -1;
  // An office has finished its project during the current development step.
  bool devFinished = false;

  // --- references -----------------------------------------------------------------------------------
  cw::Handle<StateStore> store;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<OfficesController> officesController;
  // The studio's release, which a finished development goes to.
  cw::Link<sim::ReleaseLink> creation;
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<DailyQuests> dailyQuests;

  // --- the app's objects ------------------------------------------------------------------------------
  cw::Handle<cw::GameObject> FullOfficePanel, LastEmployeePanel, UpdateListPanel, SkillUpgradePanel;
  cw::Handle<cw::GameObject> ApproveButton, RemoveButton, ApprovedImage, RemovedImage;
  cw::Handle<cw::GameObject> UpdateListButton;  // opens UpdateListPanel; candidate tab only
  cw::Handle<cw::GameObject> OfficeSelector;    // the office list hires go to; candidate tab only
  cw::Handle<cw::GameObject> EmployeeCard, InstantSearchPanel;
  std::vector<cw::Handle<cw::ui::Image>> TabHighlights;          // 10
  std::vector<cw::Handle<cw::ui::Image>> SelectorHighlights;     // 8
  cw::Handle<cw::ui::Image> AppBackground;
  cw::Handle<cw::ui::Text> TitleText, BalanceText, UpdateListPriceText, SelectorCapacityText, CounterText;
  cw::Handle<cw::ui::Text> NameText, AgeText, GenderText, SalaryText;
  std::array<cw::Handle<cw::ui::Text>, 2> SkillTexts;  // development, research
  std::array<cw::Handle<cw::ui::Image>, 2> SkillBars;
  cw::Handle<cw::ui::Image> PortraitImage;
  // The instant search.
  cw::Handle<cw::ui::Text> InstantNameText, InstantAgeText, InstantGenderText, InstantSalaryText, InstantPriceText;
  cw::Handle<cw::ui::Text> InstantOfficeText, InstantCapacityText;
  std::array<cw::Handle<cw::ui::Text>, 2> InstantSkillTexts;
  std::array<cw::Handle<cw::ui::Image>, 2> InstantSkillBars;
  cw::Handle<cw::ui::Image> InstantPortraitImage;
  // The skill-up offer.
  cw::Handle<cw::ui::Text> SkillUpgradeName;
  cw::Handle<cw::ui::Image> SkillUpgradeOfficeIcon;
  std::array<cw::Handle<cw::ui::Text>, 2> SkillUpgradeTexts;
  std::array<cw::Handle<cw::ui::Image>, 2> SkillUpgradeBars;
  std::array<cw::Handle<cw::GameObject>, 2> SkillUpgradeButtons;  // development, research
  cw::Handle<cw::AudioSource> ErrorSound, ApproveSound, RemoveSound, ClickSound;

  Employees();

  // --- operations --------------------------------------------------------------------------------------
  int GetSalary(int developing, int research, int age) const;
  void UpdateTotalSalary(std::string key);
  void UpdateEmployeesArray();
  void OpenEmployeeList(int office);
  void OpenInstantSearch();
  void MoveEmployeeList(bool up);
  void SelectSearchOffice(int office);
  void ApproveEmployee();
  void RemoveEmployee();
  void UpdateEmployeesSearchList();
  void UpdateEmployeesListPrice();
  void UpInstantSearchCharacteristic(int which);
  void DownInstantSearchCharacteristic(int which);
  void OnInstantOfficeChanged();
  void UpdateInstantSearch();
  void EmployInstantly();
  void UpgradeSkill(std::string skill);
  // Shows the confirmation of a paid refresh (the candidate tab only).
  void OpenUpdateList();
  // Hides the app's notices and the refresh confirmation.
  void ClosePanels();
  // Closes the skill-up offer without a choice.
  void CloseSkillUpgrade();
  // The roster of office `key` changed (dismissal, retirement): an open skill-up offer for that
  // office no longer names the same person, so it is closed.
  void RosterChanged(const std::string& key);

  // Development points of every open office's staff towards its running project.
  void CreationTick();
  // Research points and experience of every open office's staff.
  void ResearchTick();
  void ResearchTickOf(int kind);  // one kind's share of it
  // At the year end: ages every employee by a year and retires those past the pension age (those
  // behind move up a slot); returns how many retired.
  int EmployeesAgeUpdate() override;

  // A person drawn as the candidate list and the first start draw one.
  Person DrawPerson();
  // Replaces a name list by scene data; a list that cannot be drawn from (fewer than two entries,
  // since the last one is never drawn) is refused and the one in use kept.
  static bool SetNameList(std::vector<std::string>& list, std::vector<std::string> names, const char* what);
  // Reads "Settings/names.json" ({"men": [...], "women": [...], "families": [...]}) when present.
  void LoadNameLists(const std::string& jsonText);
  bool skillUpgradeShown() const;

  // "years" after an age, in the game's language ("21 год", "39 Jahre").
  std::string YearsWord(int age) const;

  static void RegisterOps(cw::OpRegistrar<Employees>& r);
  static void RegisterFields(cw::FieldRegistrar<Employees>& r);
  void Awake() override;
  void Start() override;

 private:
  std::string DrawName(int gender);
  int DrawPortrait(int gender);
  int PensionAge() const;
  void WriteEmployee(const std::string& K, int slot, const Person& p);
  void ShowBalance();
  void Play(cw::Handle<cw::AudioSource>& s);
  void OfferSkillUp(int kind, int slot, const Employee& e);
  void CountQuestHire();
  StateStore::IntRef& SlotKey(int kind, int field, int slot);
  // The first `count` slots' keys of one field, made where missing.
  StateStore::IntRef* SlotKeys(int kind, int field, int count);
  // Keys of an employee slot read every day or whenever the roster is read again, built once per
  // kind and slot: "<K>Employee<field><i>" of the fields below, by their index.
  static constexpr std::array<const char*, 5> kSlotFields{"XP", "NextResearch", "Age", "Manufacturing", "Learning"};
  std::array<std::array<std::vector<StateStore::IntRef>, kSlotFields.size()>, 8> slotKeys_;
  // The offices' project and research points, read every day, and whether they are open and how
  // many they employ.
  struct KindRefs {
    StateStore::IntRef needed, generated, research, opened, amount;
  };
  std::array<KindRefs, 8> kindRefs_;
  KindRefs& RefsOf(int kind);
};
