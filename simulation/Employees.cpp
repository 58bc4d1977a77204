/*
 * Creates, hires, shows, ages and removes the staff of the offices, and turns their skills into
 * development and research points each day. Records live in the state store by office key, field
 * and slot; the employees lists are a working copy for the daily steps, so UpdateEmployeesArray
 * must run after a roster or skill change. Hiring fills the first free slot, while firing and
 * retirement move later slots down, which is why an open skill offer is then dropped.
 * ChoosenEmployeesListId tells the screens apart: 0 for candidates, 1 to 8 for offices, 9 for
 * instant search.
 */
#include "simulation/Employees.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "simulation/EmployeeNames.h"
#include "simulation/FinanceControlller.h"
#include "store/Keys.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"
#include "technology/Learning.h"

namespace {

// Candidates use slots 0 to 9 under the Search key. Start stores this number as the list's length,
// and ApproveEmployee turns away an id outside it.
constexpr int kCandidates = 10;
// One past the last office number, so the range checks in MoveEmployeeList and RemoveEmployee
// reject this tab. It also indexes OfficeStrings and BackgroundColors, which therefore need at
// least ten entries.
constexpr int kInstantTab = 9;


using sim::SetText;
using sim::Show;
void SetFill(cw::Handle<cw::ui::Image>& i, float v) {
  if (i) i->fillAmount = v;
}
}  // namespace

// The built-in lists go in first, so names can be drawn even when no names file loads. A record
// saves only the portrait's number, so reordering the portrait lists would change the faces of
// saved staff.
Employees::Employees() {
  MenNames.assign(employee_names::kMen.begin(), employee_names::kMen.end());
  WomenNames.assign(employee_names::kWomen.begin(), employee_names::kWomen.end());
  Families.assign(employee_names::kFamilies.begin(), employee_names::kFamilies.end());
  for (int i = 0; i < employee_names::kPortraits; ++i) {
    MenSprites.push_back("Portraits/man-" + std::to_string(i));
    WomenSprites.push_back("Portraits/woman-" + std::to_string(i));
  }
}

void Employees::RegisterFields(cw::FieldRegistrar<Employees>& r) {
  r.Find("financeControlller", &Employees::financeControlller);
  r.Find("officesController", &Employees::officesController);
  r.Find("creation", &Employees::creation);
  r.Find("timeController", &Employees::timeController);
  r.Find("dailyQuests", &Employees::dailyQuests);
  r.Add("FullOfficePanel", &Employees::FullOfficePanel);
  r.Add("LastEmployeePanel", &Employees::LastEmployeePanel);
  r.Add("UpdateListPanel", &Employees::UpdateListPanel);
  r.Add("SkillUpgradePanel", &Employees::SkillUpgradePanel);
  r.Add("ApproveButton", &Employees::ApproveButton);
  r.Add("RemoveButton", &Employees::RemoveButton);
  r.Add("ApprovedImage", &Employees::ApprovedImage);
  r.Add("RemovedImage", &Employees::RemovedImage);
  r.Add("UpdateListButton", &Employees::UpdateListButton);
  r.Add("OfficeSelector", &Employees::OfficeSelector);
  r.Add("EmployeeCard", &Employees::EmployeeCard);
  r.Add("InstantSearchPanel", &Employees::InstantSearchPanel);
  r.Add("TabHighlights", &Employees::TabHighlights);
  r.Add("SelectorHighlights", &Employees::SelectorHighlights);
  r.Add("AppBackground", &Employees::AppBackground);
  r.Add("TitleText", &Employees::TitleText);
  r.Add("BalanceText", &Employees::BalanceText);
  r.Add("UpdateListPriceText", &Employees::UpdateListPriceText);
  r.Add("SelectorCapacityText", &Employees::SelectorCapacityText);
  r.Add("CounterText", &Employees::CounterText);
  r.Add("NameText", &Employees::NameText);
  r.Add("AgeText", &Employees::AgeText);
  r.Add("GenderText", &Employees::GenderText);
  r.Add("SalaryText", &Employees::SalaryText);
  r.Add("SkillTexts", &Employees::SkillTexts);
  r.Add("SkillBars", &Employees::SkillBars);
  r.Add("PortraitImage", &Employees::PortraitImage);
  r.Add("InstantNameText", &Employees::InstantNameText);
  r.Add("InstantAgeText", &Employees::InstantAgeText);
  r.Add("InstantGenderText", &Employees::InstantGenderText);
  r.Add("InstantSalaryText", &Employees::InstantSalaryText);
  r.Add("InstantPriceText", &Employees::InstantPriceText);
  r.Add("InstantOfficeText", &Employees::InstantOfficeText);
  r.Add("InstantCapacityText", &Employees::InstantCapacityText);
  r.Add("InstantSkillTexts", &Employees::InstantSkillTexts);
  r.Add("InstantSkillBars", &Employees::InstantSkillBars);
  r.Add("InstantPortraitImage", &Employees::InstantPortraitImage);
  r.Add("SkillUpgradeName", &Employees::SkillUpgradeName);
  r.Add("SkillUpgradeOfficeIcon", &Employees::SkillUpgradeOfficeIcon);
  r.Add("SkillUpgradeTexts", &Employees::SkillUpgradeTexts);
  r.Add("SkillUpgradeBars", &Employees::SkillUpgradeBars);
  r.Add("SkillUpgradeButtons", &Employees::SkillUpgradeButtons);
  r.Add("ErrorSound", &Employees::ErrorSound);
  r.Add("ApproveSound", &Employees::ApproveSound);
  r.Add("RemoveSound", &Employees::RemoveSound);
  r.Add("ClickSound", &Employees::ClickSound);
}

// CreationTick and ResearchTick are listed here although the clock also runs them as day steps;
// calling either by name adds another day's worth of points.
void Employees::RegisterOps(cw::OpRegistrar<Employees>& r) {
  r.Add("UpdateEmployeesArray", &Employees::UpdateEmployeesArray);
  r.Add("OpenEmployeeList", &Employees::OpenEmployeeList);
  r.Add("OpenInstantSearch", &Employees::OpenInstantSearch);
  r.Add("MoveEmployeeList", &Employees::MoveEmployeeList);
  r.Add("SelectSearchOffice", &Employees::SelectSearchOffice);
  r.Add("ApproveEmployee", &Employees::ApproveEmployee);
  r.Add("RemoveEmployee", &Employees::RemoveEmployee);
  r.Add("UpdateEmployeesSearchList", &Employees::UpdateEmployeesSearchList);
  r.Add("UpInstantSearchCharacteristic", &Employees::UpInstantSearchCharacteristic);
  r.Add("DownInstantSearchCharacteristic", &Employees::DownInstantSearchCharacteristic);
  r.Add("OnInstantOfficeChanged", &Employees::OnInstantOfficeChanged);
  r.Add("EmployInstantly", &Employees::EmployInstantly);
  r.Add("UpgradeSkill", &Employees::UpgradeSkill);
  r.Add("CloseSkillUpgrade", &Employees::CloseSkillUpgrade);
  r.Add("OpenUpdateList", &Employees::OpenUpdateList);
  r.Add("ClosePanels", &Employees::ClosePanels);
  r.Add("CreationTick", &Employees::CreationTick);
  r.Add("ResearchTick", &Employees::ResearchTick);
}

// Prepares what Start relies on: the store, and the name lists, which must be loaded before Start
// draws the first staff.
void Employees::Awake() {
  if (!store) store = StateStore::instance;
  if (auto& res = runtime().services().resources)
    if (auto text = res->LoadText("Settings/names.json")) LoadNameLists(*text);
  if (timeController) {
    // Both steps capture this. Passing the component as their owner ties them to its life, because
    // the clock runs a step only while its owner lives.
    timeController->OnDay(sim::DayPart::Development, *this, [this] { CreationTick(); });
    timeController->OnDay(sim::DayPart::Research, *this, [this] { ResearchTick(); });
  }
}

void Employees::Start() {
  for (size_t i = 0; i < OfficeStrings.size(); ++i) OfficeStrings[i] = LanguageController::GetCapString(OfficeStringKeys[i]);
  ProgressBarTitles = {LanguageController::GetCapString("development"), LanguageController::GetCapString("researching")};
  UpdateEmployeesListPrice();
  // A candidate count of zero marks a new game. Each office kind then gets one employee in slot 0,
  // whether or not the office is open. Later starts find 10 here and keep the saved people.
  if (store->Get(keys::SearchEmployeesAmount, 0) == 0) {
    for (const char* kind : keys::kKindWords) {
      const std::string K = kind;
      store->SetInt(keys::OfKind(K, "EmployeesAmount"), 1);
      WriteEmployee(K, 0, DrawPerson());
      UpdateTotalSalary(K);
    }
    // The first list takes the same path as a paid refresh: with no price saved it asks for 0, and
    // a successful payment leaves the next price at 100000.
    UpdateEmployeesSearchList();
  }
  store->Set(keys::SearchEmployeesAmount, kCandidates);
  // Zero makes OnInstantOfficeChanged begin its search at office 1. UpdateInstantSearch then steps
  // back and forward again, so the same office stays selected.
  InstantSearchOffice = 0;
  OnInstantOfficeChanged();
  UpdateInstantSearch();
  UpdateEmployeesArray();
}

// --- names ------------------------------------------------------------------------------------------

bool Employees::SetNameList(std::vector<std::string>& list, std::vector<std::string> names, const char* what) {
  // Two is the least that works because DrawName leaves the last entry out: of two names only the
  // first can come up, and of one name none. A refused list leaves the old one untouched.
  if (names.size() < 2) {
    cw::Log::Error(std::string("Employee names: the ") + what + " list has " + std::to_string(names.size()) +
                   " entries and cannot be drawn from; the built-in list stays");
    return false;
  }
  list = std::move(names);
  return true;
}

void Employees::LoadNameLists(const std::string& jsonText) {
  // With exceptions switched off, broken JSON gives a discarded value, which is not an object and
  // so takes the error path below.
  auto doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (!doc.is_object()) {
    cw::Log::Error("Employee names: Settings/names.json is not a JSON object; the built-in lists stay");
    return;
  }
  const std::pair<const char*, std::vector<std::string>*> lists[] = {{"men", &MenNames}, {"women", &WomenNames}, {"families", &Families}};
  for (auto [field, list] : lists) {
    if (!doc.contains(field)) continue;
    std::vector<std::string> names;
    // Anything but an array leaves names empty, so a bad field costs only its own list.
    // Non-strings and empty strings are dropped before the count: an array of "Ann", "" and 5
    // counts as one name and is refused.
    if (doc[field].is_array())
      for (auto& n : doc[field])
        if (n.is_string() && !n.get<std::string>().empty()) names.push_back(n.get<std::string>());
    SetNameList(*list, std::move(names), field);
  }
}

std::string Employees::DrawName(int gender) {
  auto& rnd = runtime().random();
  const auto& first = gender == 0 ? MenNames : WomenNames;
  // The last entry of each list is never drawn.
  const std::string& a = first[static_cast<size_t>(rnd.Range(0, static_cast<int>(first.size()) - 1))];
  // Range leaves out its upper bound, and the bound is already one less than the size: 48 family
  // names give indexes 0 to 46.
  const std::string& b = Families[static_cast<size_t>(rnd.Range(0, static_cast<int>(Families.size()) - 1))];
  return a + " " + b;
}

int Employees::DrawPortrait(int gender) {
  const auto& list = gender == 0 ? MenSprites : WomenSprites;
  // Unlike the names, portraits are drawn from the whole list: eight entries give 0 to 7.
  return runtime().random().Range(0, static_cast<int>(list.size()));
}

// Upper bounds are exclusive, so both skills come out as 1 to 10, gender as 0 or 1, and age, with
// the default pension age of 65, as 18 to 61. Gender must be drawn before the name and portrait,
// and skills and age before the salary, since those depend on them.
Employees::Person Employees::DrawPerson() {
  auto& rnd = runtime().random();
  Person p;
  p.dev = rnd.Range(1, 11);
  p.res = rnd.Range(1, 11);
  p.age = rnd.Range(18, PensionAge() - 3);
  p.gender = rnd.Range(0, 2);
  p.name = DrawName(p.gender);
  p.portrait = DrawPortrait(p.gender);
  p.salary = GetSalary(p.dev, p.res, p.age);
  return p;
}

// --- records ----------------------------------------------------------------------------------------

int Employees::PensionAge() const { return store->Get(keys::PensionAge, 65); }

// Pay rises with skill and with the years left to the pension. With pension age 65 and multiplier
// 1, someone aged 30 with skills 5 and 5 gets 35 x 1000 + 10 x 5000 = 85000 a month. Past the
// pension age the first term turns negative.
int Employees::GetSalary(int developing, int research, int age) const {
  const float m = store->Get(keys::SalaryMultiplier, 1);
  // 32-bit arithmetic as the records have always used; wrapping is left to unsigned maths.
  const int base = static_cast<int>(static_cast<unsigned>(PensionAge() - age) * 1000u +
                                    static_cast<unsigned>(developing + research) * 5000u);
  const float s = m * static_cast<float>(base);
  // Converting a float outside the int range is undefined, so the result is cut to the limits
  // first. A float can hold 2147483648 exactly but not INT32_MAX, hence the comparison with the
  // former.
  if (s >= 2147483648.0f) return INT32_MAX;
  if (s < -2147483648.0f) return INT32_MIN;
  return static_cast<int>(s);
}

// Leaves experience and the research countdown of the slot as they were, and does not touch the
// office's head count or salary total; callers that add staff update those themselves.
void Employees::WriteEmployee(const std::string& K, int slot, const Person& p) {
  store->SetString(keys::Employee(K, "Name", slot), p.name);
  store->SetInt(keys::Employee(K, "Age", slot), p.age);
  store->SetInt(keys::Employee(K, "Gender", slot), p.gender);
  store->SetInt(keys::Employee(K, "Manufacturing", slot), p.dev);
  store->SetInt(keys::Employee(K, "Learning", slot), p.res);
  store->SetInt(keys::Employee(K, "Salary", slot), p.salary);
  store->SetInt(keys::Employee(K, "Portrait", slot), p.portrait);
}

// Recomputes the total from the records, so it must run after the new head count or salary is
// stored. The sum is 64-bit because a single salary may already reach the int limit.
void Employees::UpdateTotalSalary(std::string key) {
  const int n = store->GetInt(keys::OfKind(key, "EmployeesAmount"), 0);
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) sum += store->GetInt(keys::Employee(key, "Salary", i), 0);
  store->SetLong(keys::OfKind(key, "EmployeesTotalSalary"), sum);
}

// Rebuilds the lists of all office kinds from the store. The daily steps use these ages and skills
// instead of reading each record again, so a stale list would give the wrong points.
void Employees::UpdateEmployeesArray() {
  for (int k = 0; k < keys::kKinds; ++k) {
    auto& list = employees[static_cast<size_t>(k)];
    list.clear();
    KindRefs& refs = RefsOf(k);
    // A closed office keeps an empty list, so the daily steps skip it even though its first
    // employee is already in the store.
    if (store->GetInt(refs.opened, 0) == 0) continue;
    const int n = std::max(0, store->GetInt(refs.amount, 0));
    for (int i = 0; i < n; ++i)
      list.push_back({store->GetInt(SlotKey(k, 2, i), 20), store->GetInt(SlotKey(k, 3, i), 1), store->GetInt(SlotKey(k, 4, i), 1)});
  }
}

// --- the app ----------------------------------------------------------------------------------------

void Employees::Play(cw::Handle<cw::AudioSource>& s) {
  if (s) s->Play();
}

void Employees::ShowBalance() { SetText(BalanceText, CustomMath::Money(store->Get(keys::Balance, 0))); }

std::string Employees::YearsWord(int age) const {
  if (store->language == 1) {
    // 11 to 14 take the word of 0 whatever their last digit: 11 лет, 21 год.
    const int tens = ((age % 100) + 100) % 100;
    // The table is indexed by the last digit, so 23 takes entry 3, while 112 leaves 12 and takes
    // entry 0. The double remainder above keeps the index from going negative.
    return Ages[tens >= 11 && tens <= 14 ? 0 : static_cast<size_t>(tens % 10)];
  }
  return LanguageController::GetString("years");
}

// Shows the candidates for 0 or an office's staff for 1 to 8. The chosen list must be set before
// MoveEmployeeList runs, because that picks the record key and the buttons from it.
void Employees::OpenEmployeeList(int office) {
  office = std::clamp(office, 0, 8);
  Show(UpdateListButton, office == 0);
  Show(OfficeSelector, office == 0);
  if (office == 0) SelectSearchOffice(1);
  for (size_t i = 0; i < TabHighlights.size(); ++i)
    if (TabHighlights[i]) TabHighlights[i]->gameObject()->SetActive(static_cast<int>(i) == office);
  Show(InstantSearchPanel, false);
  Show(EmployeeCard, true);
  ChoosenEmployeesListId = office;
  SetText(TitleText, OfficeStrings[static_cast<size_t>(office)]);
  // -1 stands before the first slot, so the upward move at the end lands on slot 0.
  id = -1;
  if (AppBackground) AppBackground->color = BackgroundColors[static_cast<size_t>(office)];
  ShowBalance();
  MoveEmployeeList(true);
}

void Employees::OpenUpdateList() {
  // Only the candidate list can be refreshed for money, so the price question stays closed on the
  // other tabs.
  if (ChoosenEmployeesListId != 0) return;
  UpdateEmployeesListPrice();
  Show(UpdateListPanel, true);
}

void Employees::ClosePanels() {
  Show(FullOfficePanel, false);
  Show(LastEmployeePanel, false);
  Show(UpdateListPanel, false);
}

// Opening the tab ends in UpdateInstantSearch, so a new name, gender and portrait are drawn each
// time, while the age and skills the player has set are kept.
void Employees::OpenInstantSearch() {
  for (size_t i = 0; i < TabHighlights.size(); ++i)
    if (TabHighlights[i]) TabHighlights[i]->gameObject()->SetActive(static_cast<int>(i) == kInstantTab);
  SetText(TitleText, OfficeStrings[kInstantTab]);
  Show(InstantSearchPanel, true);
  Show(EmployeeCard, false);
  // The paid refresh and the office selector belong to the candidate tab.
  Show(UpdateListButton, false);
  Show(OfficeSelector, false);
  Show(UpdateListPanel, false);
  ChoosenEmployeesListId = kInstantTab;
  if (AppBackground) AppBackground->color = BackgroundColors[kInstantTab];
  ShowBalance();
  UpdateInstantSearch();
}

// Steps one card forward or back and redraws it straight from the store, without the employees
// lists, so it can also show candidates and the staff of a closed office.
void Employees::MoveEmployeeList(bool up) {
  // The instant-search tab has no list to move through.
  if (ChoosenEmployeesListId < 0 || ChoosenEmployeesListId > 8) return;
  const bool candidates = ChoosenEmployeesListId == 0;
  const std::string K = OfficeKeys[static_cast<size_t>(ChoosenEmployeesListId)];
  const int count = candidates ? store->Get(keys::SearchEmployeesAmount, 0) : store->GetInt(keys::OfKind(K, "EmployeesAmount"), 0);
  // The move stops at both ends rather than wrapping. It also recovers after a removal: with id 4
  // and only four people left, moving up gives min(5, 3) = 3.
  if (up) id = std::min(id + 1, count - 1);
  else id = std::max(id - 1, 0);
  Play(ClickSound);
  // Moving up in an empty list leaves id at -1. The card then reads slot 0 and falls back on the
  // default values, and the counter shows 0/0.
  const int shown = std::max(id, 0);
  SetText(NameText, store->GetString(keys::Employee(K, "Name", shown), "No name"));
  const int age = store->GetInt(keys::Employee(K, "Age", shown), 20);
  SetText(AgeText, std::to_string(age) + " " + YearsWord(age));
  const int gender = store->GetInt(keys::Employee(K, "Gender", shown), 0);
  SetText(GenderText, LanguageController::GetCapString(gender == 0 ? "male" : "female"));
  const int skills[2] = {store->GetInt(keys::Employee(K, "Manufacturing", shown), 1), store->GetInt(keys::Employee(K, "Learning", shown), 1)};
  for (size_t i = 0; i < 2; ++i) {
    SetText(SkillTexts[i], ProgressBarTitles[i] + ": " + std::to_string(skills[i]) + "/10");
    SetFill(SkillBars[i], static_cast<float>(skills[i]) / 10.0f);
  }
  SetText(SalaryText, CustomMath::FormatInt(store->GetInt(keys::Employee(K, "Salary", shown), 100)) + "$/" + LanguageController::GetString("month"));
  if (PortraitImage) {
    const auto& list = gender == 0 ? MenSprites : WomenSprites;
    const int p = store->GetInt(keys::Employee(K, "Portrait", shown), 0);
    // The saved number is clamped to the list, so a record from a longer portrait list shows the
    // last portrait instead of reading past the end.
    if (!list.empty()) PortraitImage->sprite = list[static_cast<size_t>(std::clamp(p, 0, static_cast<int>(list.size()) - 1))];
  }
  if (!candidates) {
    Show(RemoveButton, true);
    Show(ApproveButton, false);
    Show(ApprovedImage, false);
    Show(RemovedImage, false);
  } else {
    // Hired candidates stay in the list until the next refresh; this flag swaps their button for
    // the hired mark.
    const bool approved = store->GetInt(keys::Indexed("EmployeeApproved", shown), 0) == 1;
    Show(ApprovedImage, approved);
    Show(ApproveButton, !approved);
    Show(RemoveButton, false);
    Show(RemovedImage, false);
  }
  SetText(CounterText, std::to_string(id + 1) + "/" + std::to_string(count));
}

// Picks the office that ApproveEmployee will hire into. Offices count from 1 and the highlights
// from 0, so office 3 lights highlight 2.
void Employees::SelectSearchOffice(int office) {
  office = std::clamp(office, 1, 8);
  for (size_t i = 0; i < SelectorHighlights.size(); ++i)
    if (SelectorHighlights[i]) SelectorHighlights[i]->gameObject()->SetActive(static_cast<int>(i) == office - 1);
  SelectedSearchOffice = office;
  const std::string K = OfficeKeys[static_cast<size_t>(office)];
  SetText(SelectorCapacityText,
          std::to_string(store->GetInt(keys::OfKind(K, "EmployeesAmount"), 1)) + "/" + std::to_string(store->GetInt(keys::OfKind(K, "OfficeCapacity"), 1)));
}

// Both ways of hiring come through here, and a hire made offline does not count towards the daily
// quest.
void Employees::CountQuestHire() {
  auto& net = runtime().services().net;
  if (net && net->IsOnline()) {
    store->AddInt("DailyEmployees", 1);
    if (dailyQuests) dailyQuests->UpdateQuests();
  }
}

// Hires the candidate on show into the selected office. No payment is taken at this point: the
// player pays for refreshing the list, and the salary enters the office's total.
void Employees::ApproveEmployee() {
  if (id < 0 || id >= kCandidates) return;  // no candidate shown yet
  const std::string K = OfficeKeys[static_cast<size_t>(std::clamp(SelectedSearchOffice, 1, 8))];
  const int n = store->GetInt(keys::OfKind(K, "EmployeesAmount"), 0);
  // The capacity is tested before the hired flag, so a full office gives the error panel even for
  // a candidate already taken.
  if (n >= store->GetInt(keys::OfKind(K, "OfficeCapacity"), 1)) {
    Play(ErrorSound);
    Show(FullOfficePanel, true);
    return;
  }
  // A hired candidate cannot be hired twice, whatever control asks.
  if (store->GetInt(keys::Indexed("EmployeeApproved", id), 0) == 1) return;
  Show(ApproveButton, false);
  Show(ApprovedImage, true);
  store->SetInt(keys::Indexed("EmployeeApproved", id), 1);
  Person p;
  p.name = store->GetString(keys::Employee("Search", "Name", id), "No name");
  p.age = store->GetInt(keys::Employee("Search", "Age", id), 20);
  p.gender = store->GetInt(keys::Employee("Search", "Gender", id), 0);
  p.dev = store->GetInt(keys::Employee("Search", "Manufacturing", id), 1);
  p.res = store->GetInt(keys::Employee("Search", "Learning", id), 1);
  p.salary = store->GetInt(keys::Employee("Search", "Salary", id), 0);
  p.portrait = store->GetInt(keys::Employee("Search", "Portrait", id), 0);
  // Staff occupy slots 0 to n - 1, so n is the first free one. The count has to be raised before
  // UpdateEmployeesArray and UpdateTotalSalary, which read only as many slots as it says.
  WriteEmployee(K, n, p);
  store->SetInt(keys::OfKind(K, "EmployeesAmount"), n + 1);
  store->AddInt("EmployeesAmount", 1);
  // The slot may still hold the experience of someone who left; without the key the newcomer
  // starts from 0.
  store->DeleteKey(keys::Employee(K, "XP", n));
  UpdateEmployeesArray();
  UpdateTotalSalary(K);
  if (officesController) officesController->EmployeesUpdate();
  Play(ApproveSound);
  SetText(SelectorCapacityText, std::to_string(n + 1) + "/" + std::to_string(store->GetInt(keys::OfKind(K, "OfficeCapacity"), 1)));
  CountQuestHire();
}

void Employees::RemoveEmployee() {
  if (ChoosenEmployeesListId < 1 || ChoosenEmployeesListId > 8) return;
  const std::string K = OfficeKeys[static_cast<size_t>(ChoosenEmployeesListId)];
  const int a = store->GetInt(keys::OfKind(K, "EmployeesAmount"), 0);
  // An office must keep at least one employee, so the last one cannot be dismissed.
  if (a <= 1) {
    Play(ErrorSound);
    Show(LastEmployeePanel, true);
    return;
  }
  if (id < 0 || id >= a) return;
  Show(RemovedImage, true);
  Show(RemoveButton, false);
  // Copies upwards from the gap so that no record is overwritten before it has been moved. With
  // four people and id 1 the copies are 2 to 1, 3 to 2 and 4 to 3, the last one taking the unused
  // slot past the end.
  for (int s = id; s < a; ++s) sim::CopyEmployeeSlot(*store, K, s + 1, s);
  store->SetInt(keys::OfKind(K, "EmployeesAmount"), a - 1);
  store->AddInt("EmployeesAmount", -1);
  UpdateTotalSalary(K);
  if (officesController) officesController->EmployeesUpdate();
  Play(RemoveSound);
  UpdateEmployeesArray();
  RosterChanged(K);
}

// Replaces all ten candidates for a fee that grows by 100000 with each purchase. If the payment is
// refused, the list, the price and the panel stay as they are.
void Employees::UpdateEmployeesSearchList() {
  const int price = store->Get(keys::UpdateListPrice, 0);
  if (!FinanceControlller::Pay(financeControlller.get(), price, "N", "a new candidate list")) return;
  Play(ClickSound);
  store->Set(keys::UpdateListPrice, price + 100000);
  Show(UpdateListPanel, false);
  ShowBalance();
  UpdateEmployeesListPrice();
  for (int p = 0; p < kCandidates; ++p) {
    WriteEmployee("Search", p, DrawPerson());
    // The flags belong to slots, not people, so without this reset a new candidate would appear as
    // already hired.
    store->SetInt(keys::Indexed("EmployeeApproved", p), 0);
  }
  Show(ApproveButton, false);
  Show(RemoveButton, false);
  // Starts again before the first slot; MoveEmployeeList then shows the first new candidate and
  // brings back the approve button hidden above.
  id = -1;
  MoveEmployeeList(true);
}

void Employees::UpdateEmployeesListPrice() {
  SetText(UpdateListPriceText,
          LanguageController::GetString("update_list") + CustomMath::FormatInt(store->Get(keys::UpdateListPrice, 0)) + "$?");
}

// Index 0 is the age, 1 and 2 are the skills. A successful step also draws a new person through
// UpdateInstantSearch; a step beyond the limit does nothing.
void Employees::UpInstantSearchCharacteristic(int which) {
  if (which < 0 || which > 2) return;
  int& v = InstantSearchValues[static_cast<size_t>(which)];
  // The age may rise to the pension age itself, and the skills to 10.
  if (which == 0 ? v >= PensionAge() : v >= 10) return;
  v += 1;
  Play(ClickSound);
  UpdateInstantSearch();
}

void Employees::DownInstantSearchCharacteristic(int which) {
  if (which < 0 || which > 2) return;
  int& v = InstantSearchValues[static_cast<size_t>(which)];
  // The lower limits, 18 and 1, match the lowest values DrawPerson can draw.
  if (which == 0 ? v <= 18 : v <= 1) return;
  v -= 1;
  Play(ClickSound);
  UpdateInstantSearch();
}

// Turns the chosen age and skills into a complete offer. The gender, name, portrait, salary and
// price are kept in members, because EmployInstantly charges and stores exactly what was shown
// here.
void Employees::UpdateInstantSearch() {
  const int age = InstantSearchValues[0];
  SetText(InstantAgeText, std::to_string(age) + " " + YearsWord(age));
  for (size_t i = 0; i < 2; ++i) {
    const int v = InstantSearchValues[i + 1];
    SetText(InstantSkillTexts[i], ProgressBarTitles[i] + ": " + std::to_string(v) + "/10");
    SetFill(InstantSkillBars[i], static_cast<float>(v) / 10.0f);
  }
  InstantSearchGender = runtime().random().Range(0, 2);
  SetText(InstantGenderText, LanguageController::GetCapString(InstantSearchGender == 0 ? "male" : "female"));
  InstantSearchSalary = GetSalary(InstantSearchValues[1], InstantSearchValues[2], age);
  SetText(InstantSalaryText, CustomMath::FormatInt(InstantSearchSalary) + "$/" + LanguageController::GetString("month"));
  // An instant hire costs a year's salary: 85000 a month makes 1020000. The product is taken in 64
  // bits because a salary above 178956970 times 12 no longer fits an int, and is then cut to the
  // limits.
  InstantSearchPrice = static_cast<int>(std::clamp<int64_t>(int64_t{12} * InstantSearchSalary, INT32_MIN, INT32_MAX));
  SetText(InstantPriceText, CustomMath::Money(InstantSearchPrice));
  InstantSearchName = DrawName(InstantSearchGender);
  SetText(InstantNameText, InstantSearchName);
  InstantSearchPortrait = DrawPortrait(InstantSearchGender);
  if (InstantPortraitImage) {
    const auto& list = InstantSearchGender == 0 ? MenSprites : WomenSprites;
    if (!list.empty()) InstantPortraitImage->sprite = list[static_cast<size_t>(InstantSearchPortrait)];
  }
  // OnInstantOfficeChanged moves on before it looks, so stepping back first keeps the current
  // office: from 3 to 2, then on to 3 again if it is open.
  InstantSearchOffice -= 1;
  OnInstantOfficeChanged();
}

// Selects the next open office after the current one, going from 8 back to 1. The eighth step
// comes back to the starting office, so a single open office stays selected.
void Employees::OnInstantOfficeChanged() {
  // One round over the eight offices at most: a save with no office open falls back to processors.
  int office = InstantSearchOffice;
  bool found = false;
  for (int step = 0; step < 8; ++step) {
    office = office >= 8 ? 1 : office + 1;
    if (store->GetInt(keys::OfKind(OfficeKeys[static_cast<size_t>(office)], "OfficeOpened"), 0) != 0) {
      found = true;
      break;
    }
  }
  InstantSearchOffice = found ? office : 1;
  const std::string K = OfficeKeys[static_cast<size_t>(InstantSearchOffice)];
  SetText(InstantOfficeText, OfficeStrings[static_cast<size_t>(InstantSearchOffice)]);
  ShowBalance();
  SetText(InstantCapacityText,
          std::to_string(store->GetInt(keys::OfKind(K, "EmployeesAmount"), 1)) + "/" + std::to_string(store->GetInt(keys::OfKind(K, "OfficeCapacity"), 1)));
}

// Hires the person on the instant card. The capacity is tested before the payment, so a full
// office costs nothing.
void Employees::EmployInstantly() {
  const std::string K = OfficeKeys[static_cast<size_t>(std::clamp(InstantSearchOffice, 1, 8))];
  const int n = store->GetInt(keys::OfKind(K, "EmployeesAmount"), 1);
  if (n >= store->GetInt(keys::OfKind(K, "OfficeCapacity"), 1)) {
    Show(FullOfficePanel, true);
    return;
  }
  if (!FinanceControlller::Pay(financeControlller.get(), InstantSearchPrice, K, "an instant hire")) return;
  Play(ApproveSound);
  CountQuestHire();
  // The braces fill Person by position, so this order must follow its declaration.
  WriteEmployee(K, n,
                {InstantSearchName, InstantSearchValues[0], InstantSearchGender, InstantSearchValues[1], InstantSearchValues[2],
                 InstantSearchSalary, InstantSearchPortrait});
  store->SetInt(keys::OfKind(K, "EmployeesAmount"), n + 1);
  store->AddInt("EmployeesAmount", 1);
  store->DeleteKey(keys::Employee(K, "XP", n));
  UpdateTotalSalary(K);
  if (officesController) officesController->EmployeesUpdate();
  // Draws the next offer so that the person just hired does not stay on the card. It must follow
  // the new head count, because it also redraws the office's capacity text.
  UpdateInstantSearch();
  ShowBalance();
  UpdateEmployeesArray();
}

// --- skill-up ---------------------------------------------------------------------------------------

bool Employees::skillUpgradeShown() const { return SkillUpgradePanel && SkillUpgradePanel->activeSelf(); }

// Completes the offer opened by OfferSkillUp. The skill name becomes part of a store key, so only
// the two known fields are accepted.
void Employees::UpgradeSkill(std::string skill) {
  if (skill != "Manufacturing" && skill != "Learning") return;
  const std::string K = skillUpgradeKey;
  const int i = skillUpgradeId;
  // No open offer, or one whose slot has gone: nobody is raised.
  if (K.empty() || i < 0 || i >= store->GetInt(keys::OfKind(K, "EmployeesAmount"), 0)) {
    CloseSkillUpgrade();
    return;
  }
  // The ceiling of 10 is kept by OfferSkillUp, which hides the button of a full skill.
  const int raised = store->GetInt(keys::Employee(K, skill, i), 1) + 1;
  store->SetInt(keys::Employee(K, skill, i), raised);
  // Experience starts again from 0, so the next offer needs the whole waiting time.
  store->SetInt(keys::Employee(K, "XP", i), 0);
  const int dev = store->GetInt(keys::Employee(K, "Manufacturing", i), 1);
  const int res = store->GetInt(keys::Employee(K, "Learning", i), 1);
  // The salary is worked out at the present age, so it can fall despite the better skill: 5 and 5
  // at 30 earned 85000, but 6 and 5 at 40 give 25000 + 55000 = 80000 with the default settings.
  store->SetInt(keys::Employee(K, "Salary", i), GetSalary(dev, res, store->GetInt(keys::Employee(K, "Age", i), 20)));
  UpdateTotalSalary(K);
  CloseSkillUpgrade();
  UpdateEmployeesArray();
}

// Ends the offer without touching experience. An employee whose offer is closed unused is still
// over the threshold, so a later research step can offer again.
void Employees::CloseSkillUpgrade() {
  Show(SkillUpgradePanel, false);
  skillUpgradeKey.clear();
  skillUpgradeId = -1;
}

// The offer remembers a slot, and after a removal that slot may hold someone else. Hiring does not
// need this call, because a newcomer goes to the end and moves nobody.
void Employees::RosterChanged(const std::string& key) {
  if (!skillUpgradeKey.empty() && skillUpgradeKey == key) CloseSkillUpgrade();
}

// Opens the panel and remembers whom UpgradeSkill should raise. Here kind counts from 0, unlike
// the screens' office numbers, which start at 1.
void Employees::OfferSkillUp(int kind, int slot, const Employee& e) {
  const std::string K = keys::kKindWords[static_cast<size_t>(kind)];
  Show(SkillUpgradePanel, true);
  const int skills[2] = {e.dev, e.res};
  for (size_t i = 0; i < 2; ++i) {
    SetFill(SkillUpgradeBars[i], static_cast<float>(skills[i]) / 10.0f);
    SetText(SkillUpgradeTexts[i], ProgressBarTitles[i] + ": " + std::to_string(skills[i]) + "/10");
    Show(SkillUpgradeButtons[i], skills[i] < 10);
  }
  SetText(SkillUpgradeName, store->GetString(keys::Employee(K, "Name", slot), "No name"));
  if (SkillUpgradeOfficeIcon && officesController)
    SkillUpgradeOfficeIcon->sprite = officesController->OfficeSprites[static_cast<size_t>(kind)];
  skillUpgradeKey = K;
  skillUpgradeId = slot;
  // The clock stops for an offer only when the PausePanels setting is on; otherwise the days run
  // on behind the panel.
  if (store->Get(keys::PausePanels, false) && timeController) timeController->StopForNotice();
}

// --- daily work -------------------------------------------------------------------------------------

StateStore::IntRef& Employees::SlotKey(int kind, int field, int slot) { return SlotKeys(kind, field, slot + 1)[slot]; }

// Builds the references on first use and keeps them for later days. The pointer holds only until
// the same kind and field need more slots, since growing may move the array.
StateStore::IntRef* Employees::SlotKeys(int kind, int field, int count) {
  auto& made = slotKeys_[static_cast<size_t>(kind)][static_cast<size_t>(field)];
  while (static_cast<int>(made.size()) < count)
    made.emplace_back(keys::Employee(keys::KindWord(kind), kSlotFields[static_cast<size_t>(field)], static_cast<int>(made.size())));
  return made.data();
}

Employees::KindRefs& Employees::RefsOf(int k) {
  KindRefs& r = kindRefs_[static_cast<size_t>(k)];
  // An empty research key means this kind's references have not been built yet. The braces fill
  // KindRefs by position.
  if (r.research.key.empty())
    r = {StateStore::IntRef(keys::Project(k, keys::ProjectField::NeededPoints)),
         StateStore::IntRef(keys::Project(k, keys::ProjectField::GeneratedPoints)), StateStore::IntRef(keys::ResearchPoints(k)),
         StateStore::IntRef(keys::OfKind(keys::KindWord(k), "OfficeOpened")),
         StateStore::IntRef(keys::OfKind(keys::KindWord(k), "EmployeesAmount"))};
  return r;
}

// Adds a year to each employee and retires those whose age before the birthday had reached the
// pension age. At 65, someone stored as 64 becomes 65 and stays, and leaves a year later. Salaries
// are not recalculated here.
int Employees::EmployeesAgeUpdate() {
  int retired = 0;
  const int pension = store->Get(keys::PensionAge, 65);
  for (const char* kind : keys::kKindWords) {
    const std::string K = kind;
    int count = store->GetInt(keys::OfKind(K, "EmployeesAmount"), 0);
    const auto key = [&](const char* field, int i) { return keys::Employee(K, field, i); };
    int j = 0;
    int a;
    do {
      // A slot without a stored age reads -1 and ends the loop, so the walk goes by the records
      // and not by count.
      a = store->GetInt(key("Age", j), -1);
      if (a > 0) store->SetInt(key("Age", j), a + 1);
      // The last employee of an office does not retire, however old. After a retirement j stays
      // put, because the next person now sits in that slot and still has to be aged.
      if (count > 1 && a >= pension) {
        // Those behind move up a slot; experience and research countdown stay with the slot.
        for (int s = j; s < count; ++s) sim::CopyEmployeeSlot(*store, K, s + 1, s);
        count -= 1;
        store->SetInt(keys::OfKind(K, "EmployeesAmount"), count);
        UpdateTotalSalary(K);
        RosterChanged(K);
        if (officesController) officesController->EmployeesUpdate();
        retired += 1;
      } else {
        j += 1;
      }
    } while (a >= 0);
  }
  UpdateEmployeesArray();
  return retired;
}

// Adds a day's development points to each office with a project. At most one office finishes a
// day, and devFinished, cleared here, keeps track of that.
void Employees::CreationTick() {
  devFinished = false;
  for (int k = 0; k < keys::kKinds; ++k) {
    const auto& staff = employees[static_cast<size_t>(k)];
    if (staff.empty()) continue;
    StateStore& data = *store;
    const std::string& K = keys::KindWord(k);
    KindRefs& refs = RefsOf(k);
    const int need = data.GetInt(refs.needed, 0);
    // No points needed means the office has no project, so its staff earn no development points.
    if (need < 1) continue;
    const int generated = data.GetInt(refs.generated, 0);
    // Only the room on screen shows the points; the others only add them up.
    const bool shown = officesController && officesController->ShowsRoomOf(k);
    int sum = 0;
    for (size_t j = 0; j < staff.size(); ++j) {
      // A development skill of 5 gives 7 points a day, and even the lowest skill of 1 gives 3.
      const int amount = staff[j].dev + 2;
      if (shown) officesController->GenerateManufacturingPoints(K, static_cast<int>(j), amount);
      sum += amount;
    }
    if (generated + sum < need) {
      data.SetInt(refs.generated, generated + sum);
    } else {
      // Progress is held one point short: with 95 of 100 and 7 more, 99 is stored. An office that
      // reaches its goal after another has finished today thus gets there again on the next tick.
      data.SetInt(refs.generated, need - 1);
      if (!devFinished) {
        devFinished = true;
        if (creation) creation->FinishDeveloping(K);
      }
    }
  }
}

void Employees::ResearchTick() {
  // The research app's points are redrawn once the day's points are in, gained or not: points
  // taken away by other means (a wiping event) leave the screen the same day.
  for (int k = 0; k < keys::kKinds; ++k) ResearchTickOf(k);
  if (auto* learning = gameObject()->GetComponent<Learning>()) learning->UpdateResearchPoints();
}

// Gives a day's experience to each employee who can still improve and counts down to their next
// research point. The office's gain is gathered in r and stored once at the end.
void Employees::ResearchTickOf(int k) {
  const auto& staff = employees[static_cast<size_t>(k)];
  if (staff.empty()) return;
  const std::string& K = keys::KindWord(k);
  KindRefs& refs = RefsOf(k);
  StateStore& data = *store;
  const int r0 = data.GetInt(refs.research, 0);
  int r = r0;
  const int count = static_cast<int>(staff.size());
  // The two arrays belong to different fields, so fetching the second cannot move the first. Both
  // are made long enough for the whole loop.
  StateStore::IntRef* xpKeys = SlotKeys(k, 0, count);
  StateStore::IntRef* nextKeys = SlotKeys(k, 1, count);
  // Nothing in the loop but an offer opens the skill-up panel, and nothing changes the room on
  // screen or the office's project.
  bool offerShown = skillUpgradeShown();
  const bool roomShown = officesController && officesController->ShowsRoomOf(k);
  int points = 0;  // per research point: two while the office develops nothing, read at the first
  for (int j = 0; j < count; ++j) {
    const Employee& e = staff[static_cast<size_t>(j)];
    // Once both skills are at 10 there is nothing left to raise, so experience stops growing.
    if (e.res < 10 || e.dev < 10) {
      StateStore::IntRef& xpKey = xpKeys[j];
      const int x = data.GetInt(xpKey, 0);
      // The wait grows with age: 20 x 30 - 160 = 440 days at 30, but 240 at 20. With one panel for
      // all, others who are due keep gaining experience and get their turn on a day when it is
      // closed.
      if (x + 1 >= 20 * e.age - 160 && !offerShown) {
        OfferSkillUp(k, j, e);
        offerShown = skillUpgradeShown();
      }
      data.SetInt(xpKey, x + 1);
    }
    StateStore::IntRef& nextKey = nextKeys[j];
    // A slot without a saved countdown reads 0 and falls to -1, so its employee brings a point on
    // the first day.
    int n = data.GetInt(nextKey, 0) - 1;
    if (n <= 0) {
      if (roomShown) officesController->GenerateResearchPoint(K, j);
      // A better research skill shortens the wait: 12 days at skill 1, 3 days at skill 10.
      n = 13 - e.res;
      // Zero means the rate has not been looked up yet, so the project is read at most once per
      // office and not at all on a day without points.
      if (points == 0) points = data.GetInt(refs.needed, 0) < 1 ? 2 : 1;
      r += points;
    }
    data.SetInt(nextKey, n);
  }
  // On a day without a gain nothing is written. The office display is handed the day's gain, not
  // the new total.
  if (r > r0) {
    data.SetInt(refs.research, r);
    if (officesController) officesController->ChangePoints(K, r - r0, 1);
  }
}
