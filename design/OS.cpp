/*
 * Keeps an operating-system design as pending steps and turns it into a development project. Each
 * raise moves four figures together: the count in upgrades, the money in price, the researchPoints
 * and the AddOSPoints. The committed levels stay as they are until CreateClick has taken the
 * payment and written them to the store. LoadValues, which Start runs, must come before the points
 * mean anything; OpenOSApp then picks the panel from the project and office keys without reading
 * the levels again. CancelClick drops the pending part and reloads the committed one.
 */
#include "design/OS.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "simulation/FinanceControlller.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "store/CustomMath.h"
#include "store/Keys.h"
#include "store/LanguageController.h"
#include "technology/Learning.h"

namespace {
// These index Panels, so they have to keep the order in which BuildOSApp makes the three panels.
constexpr int kList = 0, kPriceAndName = 1, kDeveloping = 2;
constexpr int kOS = keys::kOS;

// A parameter's committed level, "<stem>Level", and its level in design n, "<stem><n>".
keys::Text LevelKey(size_t i) { return keys::Tech(OS::keys[i], "Level"); }
keys::Text DesignKey(size_t i, int n) { return keys::Product(kOS, OS::recordFields[i], n); }
// A value other than 0 under this key means that a system is in development: OpenOSApp shows the
// notice for it and CreateClick refuses a second project.
const std::string& NeededKey() { return keys::Project(kOS, keys::ProjectField::NeededPoints); }
// A text of blanks alone comes out empty, which is how CreateClick catches a blank name. The cast
// is needed because std::isspace is undefined for negative char values, which the bytes of
// Cyrillic letters in UTF-8 can be.
std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}
}  // namespace

void OS::RegisterFields(cw::FieldRegistrar<OS>& r) {
  r.Find("financeControlller", &OS::financeControlller);
  r.Find("learning", &OS::learning);
  r.Find("appsController", &OS::appsController);
  r.Add("Panels", &OS::Panels);
  r.Add("OfficeClosedPanel", &OS::OfficeClosedPanel);
  r.Add("OSPanel", &OS::OSPanel);
  r.Add("LevelTexts", &OS::LevelTexts);
  r.Add("UpgradePings", &OS::UpgradePings);
  r.Add("OSPointsText", &OS::OSPointsText);
  r.Add("BalanceText", &OS::BalanceText);
  r.Add("ResearchPointsText", &OS::ResearchPointsText);
  r.Add("OSPointsAddText", &OS::OSPointsAddText);
  r.Add("BalanceRemoveText", &OS::BalanceRemoveText);
  r.Add("ResearchPointsRemoveText", &OS::ResearchPointsRemoveText);
  r.Add("RecommendedPriceText", &OS::RecommendedPriceText);
  r.Add("DevelopmentNameText", &OS::DevelopmentNameText);
  r.Add("OSPriceInput", &OS::OSPriceInput);
  r.Add("OSNameInput", &OS::OSNameInput);
  r.Add("ClickSound", &OS::ClickSound);
  r.Add("ErrorSound", &OS::ErrorSound);
  r.Add("PriceTexts", &OS::PriceTexts);
  r.Add("ResearchPriceTexts", &OS::ResearchPriceTexts);
  r.Add("UpgradePingTexts", &OS::UpgradePingTexts);
}

// The window binds its buttons and the price field by these strings, so a name changed here has to
// change in BuildOSApp's Calls and Values too.
void OS::RegisterOps(cw::OpRegistrar<OS>& r) {
  r.Add("OpenOSApp", &OS::OpenOSApp);
  r.Add("UpgradeClick", &OS::UpgradeClick);
  r.Add("CancelClick", &OS::CancelClick);
  r.Add("ContinueClick", &OS::ContinueClick);
  r.Add("BackClick", &OS::BackClick);
  r.Add("OnPriceInputValueChanged", &OS::OnPriceInputValueChanged);
  r.Add("OnPriceButtonClick", &OS::OnPriceButtonClick);
  r.Add("CreateClick", &OS::CreateClick);
}

void OS::Awake() {
  if (!store) store = StateStore::instance;
  // The row labels follow a change of language at once.
  LanguageController::AddListener(this, [this] {
    // The strings come first, because WriteRow copies them into the row labels.
    Localize();
    for (int id = 0; id < kParameters; ++id) WriteRow(id);
  });
}

void OS::Start() {
  Localize();
  LoadValues();
}

void OS::Localize() {
  for (size_t i = 0; i < strings.size(); ++i) strings[i] = LanguageController::GetCapString(stringKeys[i]);
}

void OS::Play(cw::Handle<cw::AudioSource>& sound) {
  if (sound) sound->Play();
}

// The clamp keeps the result within the range the point formula is meant for, even if committed
// and pending steps together passed 35.
int OS::Level(int id) const {
  const auto i = static_cast<size_t>(id);
  return std::clamp(values[i] + upgrades[i], 0, kMaxLevel);
}

// The pending steps are left alone and shown on top of the committed levels. OSPoints is summed
// afresh from 0, so calling this again does not add up: ten parameters at level 0 always give 10 x
// 5 = 50.
void OS::LoadValues() {
  if (!store) return;
  OSPoints = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    // A level outside 0 to 35 (an edited save) is read as the nearest one.
    values[i] = std::clamp(store->GetInt(LevelKey(i), 0), 0, kMaxLevel);
    WriteRow(static_cast<int>(i));
    sim::Show(UpgradePings[i], upgrades[i] > 0);
    OSPoints += OSPointValues(values[i]);
  }
  WriteTotals();
}

void OS::WriteRow(int id) {
  const auto i = static_cast<size_t>(id);
  const int L = Level(id);
  // At the top level there is no next step, so no price is worked out for it. Below it the label
  // counts from 1: a stored level of 0 reads as 1, with the price of the step from 0 to 1,
  // 1,000,000 and 5 research points.
  if (L >= kMaxLevel) {
    sim::SetText(LevelTexts[i], strings[1]);
    sim::SetText(PriceTexts[i], "");
    sim::SetText(ResearchPriceTexts[i], "-");
  } else {
    sim::SetText(LevelTexts[i], strings[0] + " " + std::to_string(L + 1));
    sim::SetText(PriceTexts[i], CustomMath::Money(UpgradePrices(L)));
    sim::SetText(ResearchPriceTexts[i], CustomMath::FormatInt(ResearchPrices(L)));
  }
  sim::SetText(UpgradePingTexts[i], std::to_string(upgrades[i]));
}

// The committed points and the pending changes, all grouped in thousands.
void OS::WriteTotals() {
  sim::SetText(OSPointsText, CustomMath::FormatInt(OSPoints));
  sim::SetText(OSPointsAddText, AddOSPoints > 0 ? "+" + CustomMath::FormatInt(AddOSPoints) : "");
  sim::SetText(BalanceRemoveText, price > 0 ? "-" + CustomMath::Money(price) : "");
  sim::SetText(ResearchPointsRemoveText, researchPoints > 0 ? "-" + CustomMath::FormatInt(researchPoints) : "");
}

void OS::ShowPanel(int from, int to) {
  cw::GameObject* a = Panels[static_cast<size_t>(from)].get();
  cw::GameObject* b = Panels[static_cast<size_t>(to)].get();
  // The transition needs both panels and a visible starting panel; otherwise the two are simply
  // switched.
  if (appsController && a && b && a->activeInHierarchy()) {
    appsController->ChangeWithBlackTransition(a, b);
    return;
  }
  sim::Show(Panels[static_cast<size_t>(from)], false);
  sim::Show(Panels[static_cast<size_t>(to)], true);
}

void OS::OpenOSApp() {
  if (!store) return;
  sim::SetText(OSPointsText, CustomMath::FormatInt(OSPoints));
  sim::SetText(BalanceText, CustomMath::Money(store->Get(keys::Balance, int64_t{0})));
  sim::SetText(ResearchPointsText, CustomMath::FormatInt(store->GetInt(keys::ResearchPoints(kOS), 0)));
  // The list and the notice exclude each other, and price and name is hidden at each opening, so a
  // player who left the app there starts again at the list with the pending steps intact.
  const bool developing = store->GetInt(NeededKey(), 0) != 0;
  sim::SetText(DevelopmentNameText, store->GetString(keys::Project(kOS, keys::ProjectField::Name), ""));
  sim::Show(Panels[kDeveloping], developing);
  sim::Show(Panels[kList], !developing);
  sim::Show(Panels[kPriceAndName], false);
  sim::Show(OfficeClosedPanel, store->GetInt(keys::OfKind(kOS, "OfficeOpened"), 0) == 0);
}

// The next step is weighed together with what is already pending. With a balance of 2,500,000 and
// one pending step of 1,000,000 on a parameter at level 0, its second step costs 2,000,000; the
// total of 3,000,000 is too much and the raise is refused.
bool OS::CanRaise(int id) const {
  if (!store || id < 0 || id >= kParameters) return false;
  const int L = Level(id);
  return L < kMaxLevel && store->Get(keys::Balance, int64_t{0}) >= price + UpgradePrices(L) &&
         static_cast<int64_t>(store->GetInt(keys::ResearchPoints(kOS), 0)) >= static_cast<int64_t>(researchPoints) + ResearchPrices(L);
}

void OS::UpgradeClick(int id) {
  if (id < 0 || id >= kParameters) {
    cw::Log::Error("There is no operating-system parameter " + std::to_string(id));
    return;
  }
  if (!CanRaise(id)) {
    Play(ErrorSound);
    return;
  }
  Play(ClickSound);
  const auto i = static_cast<size_t>(id);
  // The level is read before the count goes up, since the price tables are indexed by the level a
  // step starts from; read afterwards, it would charge for the following step.
  const int L = Level(id);
  ++upgrades[i];
  price += UpgradePrices(L);
  researchPoints += ResearchPrices(L);
  // Truncation makes the steps uneven (47 to 68 adds 21, 68 to 90 adds 22), so the difference of
  // the two table values is added instead of a fixed amount.
  AddOSPoints += OSPointValues(L + 1) - OSPointValues(L);
  sim::Show(UpgradePings[i], true);
  WriteRow(id);
  WriteTotals();
}

// Resets the figures without touching the screen; the caller has to redraw, as CancelClick does
// through LoadValues.
void OS::ClearPending() {
  price = 0;
  researchPoints = 0;
  AddOSPoints = 0;
  upgrades.fill(0);
}

void OS::CancelClick() {
  Play(ClickSound);
  ClearPending();
  Localize();
  LoadValues();
}

void OS::ContinueClick() {
  // A design of 50 points suggests 2 dollars, and one with every parameter at 35 has 7500 points
  // and suggests 300. Each visit puts this price back in the field and empties the name, whatever
  // was typed before going back.
  const int r = RecommendedPrice(OSPoints + AddOSPoints);
  sim::SetText(RecommendedPriceText, strings[2] + ": " + std::to_string(r) + "$");
  SetPriceField(r);
  if (OSNameInput) OSNameInput->text.clear();
  Play(ClickSound);
  ShowPanel(kList, kPriceAndName);
}

void OS::BackClick() {
  Play(ClickSound);
  ShowPanel(kPriceAndName, kList);
}

int OS::ReadPrice(const std::string& text) {
  const std::optional<int64_t> v = cw::num::ParseLong(Trimmed(text));
  // The number is limited while still 64 bits wide and narrowed afterwards, so a long number
  // cannot wrap into the range: 900 becomes 500 and -5 becomes 0.
  return v ? static_cast<int>(std::clamp<int64_t>(*v, 0, kMaxPrice)) : 0;
}

// The field is written here only: its change handler returns at once while it is being written,
// so writing back the limited price never calls itself again.
void OS::SetPriceField(int value) {
  if (!OSPriceInput) return;
  const std::string text = std::to_string(value);
  if (OSPriceInput->text == text) return;
  writingPrice_ = true;
  OSPriceInput->SetText(text);
  writingPrice_ = false;
}

void OS::OnPriceInputValueChanged() {
  // An empty field is left empty: read as a price it would be 0, and a digit would reappear while
  // the player is clearing the field to type a new one.
  if (writingPrice_ || !OSPriceInput || OSPriceInput->text.empty()) return;
  SetPriceField(ReadPrice(OSPriceInput->text));
}

void OS::OnPriceButtonClick(int add) {
  Play(ClickSound);
  // An empty field counts as 0, and the sum is held within the limits: 495 and +10 give 500, 5 and
  // -10 give 0.
  const int64_t now = OSPriceInput ? ReadPrice(OSPriceInput->text) : 0;
  SetPriceField(static_cast<int>(std::clamp<int64_t>(now + add, 0, kMaxPrice)));
}

void OS::CreateClick() {
  if (!store) return;
  const std::string priceText = OSPriceInput ? Trimmed(OSPriceInput->text) : "";
  const std::string name = OSNameInput ? Trimmed(OSNameInput->text) : "";
  // A second project may not replace the running one, and the office must be open to develop it.
  const bool busy = store->GetInt(NeededKey(), 0) != 0 || store->GetInt(keys::OfKind(kOS, "OfficeOpened"), 0) == 0;
  // The research points may have fallen since the steps were queued (a transfer, a research wipe):
  // they are checked again, as the money is by the payment.
  const bool shortOfPoints = store->GetInt(keys::ResearchPoints(kOS), 0) < researchPoints;
  if (priceText.empty() || name.empty() || busy || shortOfPoints) {
    Play(ErrorSound);
    return;
  }
  // The payment is the last thing that can refuse the design. Nothing has been written before it,
  // so a refusal leaves the pending steps ready for another try.
  if (!FinanceControlller::Pay(financeControlller.get(), price, "OS", "an operating system")) {
    if (!financeControlller) Play(ErrorSound);
    return;
  }

  // Designs are numbered from 1, and the number selects the record that the levels, points, price
  // and name below go into.
  const int n = store->GetInt(keys::Amount(kOS), 0) + 1;
  store->SetInt(keys::Amount(kOS), n);
  int steps = 0, atTop = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    values[i] = std::min(values[i] + upgrades[i], kMaxLevel);
    steps += upgrades[i];
    upgrades[i] = 0;
    // The level is stored twice: as the studio's committed level, which later designs raise, and
    // in record n, which keeps what this system was made with.
    store->SetInt(LevelKey(i), values[i]);
    sim::Show(UpgradePings[i], false);
    store->SetInt(DesignKey(i, n), values[i]);
    if (values[i] == kMaxLevel) ++atTop;
    WriteRow(static_cast<int>(i));
  }
  store->SetInt(keys::ResearchPoints(kOS), store->GetInt(keys::ResearchPoints(kOS), 0) - researchPoints);
  researchPoints = 0;
  price = 0;
  // AddOSPoints is a sum of table differences, so adding it gives the total that LoadValues would
  // work out from the new levels.
  OSPoints += AddOSPoints;
  AddOSPoints = 0;
  WriteTotals();

  store->SetInt(keys::Product(kOS, "Points", n), OSPoints);
  store->SetInt(keys::Product(kOS, "Price", n), ReadPrice(priceText));
  store->SetString(keys::Product(kOS, "Name", n), name);
  // Each parameter gives at least 5 points, so this is at least 50 x 6 = 300 and never the 0 that
  // would mean no project.
  store->SetInt(NeededKey(), OSPoints * 6);
  store->SetInt(keys::Project(kOS, keys::ProjectField::GeneratedPoints), 0);
  store->SetString(keys::Project(kOS, keys::ProjectField::Name), name);
  store->SetInt(keys::OfKind(kOS, "TechUpdates"), steps);
  store->SetInt(keys::OfKind(kOS, "MaxProductionCost"), OSPoints);
  // With all ten parameters at 35, the -1 replaces the step count stored just above, so this has
  // to come after it. The wider check runs while the overall flag is still 0.
  if (atTop == kParameters) {
    store->SetInt(keys::OfKind(kOS, "TechUpdates"), -1);
    store->SetInt(keys::OfKind(kOS, "AllTechnologiesResearched"), 1);
    if (store->Get(keys::AllTechnologiesResearched, 0) == 0 && learning) learning->CheckAllTechnologiesResearched();
  }
  Play(ClickSound);
  if (auto* offices = runtime().FindObjectOfType<OfficesController>(true)) offices->DailyUpdate();
  // Closed only when it is open: a design created from elsewhere leaves the screen as it is.
  if (!OSPanel || !OSPanel->activeInHierarchy()) return;
  if (appsController) appsController->CloseApp(OSPanel.get());
  else sim::Show(OSPanel, false);
}
