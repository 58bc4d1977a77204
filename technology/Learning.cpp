/*
 * Sells research levels for points held in the state store and paints the outcome into the scene's
 * texts. A purchase reads the stored level L and the price of L + 1, stores the new level and the
 * reduced points, and then repaints from the store, so the writes have to precede the painting and
 * the completion checks. The special tab works alike with its own points and fixed prices, and the
 * transfer turns an office's points into special ones. Awake has to find the store first: without
 * it purchases and transfers do nothing.
 */
#include "technology/Learning.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "simulation/Marketing.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"
#include "store/LanguageController.h"

namespace {
std::string Num(long long v) { return std::to_string(v); }
// A text the scene does not supply is skipped, so callers paint without checking their handles.
void Put(cw::Handle<cw::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
// An index past the list is ignored too, which lets a kind have fewer row texts than
// characteristics.
void Put(std::vector<cw::Handle<cw::ui::Text>>& texts, size_t i, const std::string& s) {
  if (i < texts.size()) Put(texts[i], s);
}
void Show(cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// Also guards the index into Rows, which has eight entries.
bool IsOfficeKind(int kind) { return kind >= 0 && kind < 8 && kind != Learning::kOSTab; }
}  // namespace

void TechnologyItem::RegisterFields(cw::FieldRegistrar<TechnologyItem>& r) {
  r.Add("Title", &TechnologyItem::Title);
  r.Add("Level", &TechnologyItem::Level);
  r.Add("Price", &TechnologyItem::Price);
  r.Add("learning", &TechnologyItem::learning);
}

// Does nothing until Learning::Start has linked the row and given it its id.
void TechnologyItem::Click() {
  if (learning) learning->UpgradeLaptopTechnology(id);
}

// Kind 6 has no case, so it gets the same empty span as an id out of range. Loops over the span
// then make no turns and index checks against its size fail.
std::span<const std::string_view> Learning::Stems(int id) {
  switch (id) {
    case 0: return processorStatsNames;
    case 1: return GpuStats;
    case 2: return keys::kResearchMotherboardKeys;
    case 3: return RAMKeys;
    case 4: return PowerSupplyKeys;
    case 5: return ResearchDiskKeys;
    case 7: return keys::kResearchLaptopKeys;
    default: return {};
  }
}

// A store assigned beforehand wins, then one on the same object, then the shared instance. The
// handle can still end up null, hence the checks in the methods below.
void Learning::Awake() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  if (!store) store = StateStore::instance;
}

// The names and titles are filled before anything is painted, because OpenResearch shows
// OfficeNames and SpecialText builds on SpecialTechnologyTitles.
void Learning::Start() {
  for (size_t i = 0; i < kTabs; ++i) OfficeNames[i] = LanguageController::GetCapString(TabNameKeys[i]);
  for (size_t i = 0; i < kSpecials; ++i)
    SpecialTechnologyTitles[i] = LanguageController::GetCapString(SpecialTechnologyTitleKeys[i]) + ": ";
  if (TechnologyItemTemplate && LaptopParent) {
    TechnologyRowTexts& laptop = Rows[7];
    laptop = {};
    LaptopItems.clear();
    for (size_t i = 0; i < keys::kResearchLaptopKeys.size(); ++i) {
      cw::GameObject* o = runtime().Instantiate(TechnologyItemTemplate, LaptopParent.get());
      auto* item = o ? o->GetComponent<TechnologyItem>() : nullptr;
      // A failed stamp still adds null handles to all four lists, so index i keeps meaning
      // characteristic i in each of them.
      LaptopItems.emplace_back(item);
      laptop.levels.emplace_back(item ? item->Level : nullptr);
      laptop.values.emplace_back(item ? item->Title : nullptr);
      laptop.prices.emplace_back(item ? item->Price : nullptr);
      if (!item) continue;
      item->learning = this;
      item->id = static_cast<int>(i);
    }
  }
  OpenResearch(0);
  // The laptop rows must already be stamped here, since painting only fills texts that are in the
  // lists.
  for (int kind = 0; kind < 8; ++kind)
    for (size_t i = 0; i < Stems(kind).size(); ++i) UpdateTechnology(kind, static_cast<int>(i));
  for (int i = 0; i < kSpecials; ++i) UpdateSpecialTechnology(i);
}

bool Learning::Online() const {
  auto& net = runtime().services().net;
  return net && net->IsOnline();
}

// ----- tabs ----------------------------------------------------------------------------------------

void Learning::OpenResearch(int id) {
  if (id < 0 || id >= kTabs) return;
  // The field is public, so it is clamped before it indexes the arrays. Hiding comes before
  // showing: when the same tab is opened again, as OpenApp does, it ends up visible.
  const auto was = static_cast<size_t>(std::clamp(selectedResearch, 0, kTabs - 1));
  Show(SelectedOfficeImages[was], false);
  Show(ResearchObjects[was], false);
  selectedResearch = id;
  const auto at = static_cast<size_t>(id);
  Show(SelectedOfficeImages[at], true);
  Show(ResearchObjects[at], true);
  Put(LabelText, OfficeNames[at]);
  UpdateResearchPoints();
  // The field is emptied first, so that selecting office 0 finds no amount and the preview falls
  // back to the special points just painted by UpdateResearchPoints.
  if (id == kSpecialTab) {
    SetField("");
    SelectPaymentOffice(0);
  }
}

void Learning::UpdateResearchPoints() {
  if (!store || selectedResearch < 0 || selectedResearch >= kTabs) return;
  Put(ResearchPointsText, Num(store->GetInt(keys::ResearchPoints(selectedResearch), 0)));
  if (selectedResearch == kSpecialTab) Put(SpecialResearchPointsText, Num(store->Get(keys::SpecialResearchPoints, 0)));
}

// ----- office technologies -------------------------------------------------------------------------

Learning::RowText Learning::TechnologyText(int kind, int id) const {
  const auto stems = Stems(kind);
  if (!store || id < 0 || static_cast<size_t>(id) >= stems.size()) return {};
  const std::string tech(stems[static_cast<size_t>(id)]);
  // Levels are stored from 0 but shown from 1, and the row offers the next one. With L = 0 it
  // shows the value and price of entry 1 under the label "level 2".
  const int L = store->GetInt(keys::Tech(tech, "Level"), 0);
  const int price = store->GetInt(keys::Tech(tech, "ResearchPrice", L + 1), 0);
  const std::string title = store->GetString(keys::Tech(tech, "Title"), kind == 0 ? "Not Found" : "Not found");
  // An absent price reads as 0 and marks the end of the list: the row keeps its bare title and its
  // price text is emptied.
  if (price <= 0) return {title, LanguageController::GetCapString("maximum"), ""};
  std::string value;
  // Processor values are integers followed by a stored unit, except characteristic 3, whose value
  // is text. Graphics card characteristic 9 is an integer with a fixed "w", and the remaining ones
  // are stored as ready text.
  if (kind == 0 && id == 3)
    value = store->GetString(keys::Tech(tech, "Value", L + 1), "DDR0") + store->GetString(keys::Tech(tech, "Unit"), "");
  else if (kind == 0)
    value = Num(store->GetInt(keys::Tech(tech, "Value", L + 1), 0)) + store->GetString(keys::Tech(tech, "Unit"), "");
  else if (kind == 1 && id == 9)
    value = Num(store->GetInt(keys::Tech(tech, "Value", L + 1), 0)) + "w";
  else
    value = store->GetString(keys::Tech(tech, "Value", L + 1), "");
  return {title + ": " + value, LanguageController::GetCapString("level") + " " + Num(L + 2), Num(price)};
}

void Learning::UpdateTechnology(int kind, int id) {
  if (!IsOfficeKind(kind) || id < 0) return;
  const RowText t = TechnologyText(kind, id);
  TechnologyRowTexts& row = Rows[static_cast<size_t>(kind)];
  const auto at = static_cast<size_t>(id);
  Put(row.values, at, t.value);
  Put(row.levels, at, t.level);
  Put(row.prices, at, t.price);
}

void Learning::UpgradeTechnology(int kind, int id) {
  const auto stems = Stems(kind);
  if (!store || !IsOfficeKind(kind) || id < 0 || static_cast<size_t>(id) >= stems.size()) return;
  const std::string K = OfficeKeys[static_cast<size_t>(kind)];
  const std::string tech(stems[static_cast<size_t>(id)]);
  const int P = store->GetInt(keys::ResearchPoints(kind), 0);
  const int L = store->GetInt(keys::Tech(tech, "Level"), 0);
  const int price = store->GetInt(keys::Tech(tech, "ResearchPrice", L + 1), 0);
  // The first test is needed as well as the second: at the end of a list the price reads 0, which
  // any balance would cover, and the level would climb without end. With P = 120, L = 2 and a
  // price of 50, the purchase stores level 3 and 70 points.
  if (price <= 0 || P < price) return;
  store->AddInt("TechnologiesResearched", 1, 0);
  store->AddInt(keys::OfKind(kind, "TechnologiesResearched"), 1, 0);
  store->SetInt(keys::Tech(tech, "Level"), L + 1);
  store->SetInt(keys::ResearchPoints(kind), P - price);
  UpdateResearchPoints();
  UpdateTechnology(kind, id);
  if (UpgradeSound) UpgradeSound->Play();
  if (officesController) officesController->ChangePoints(K, -price, 1);
  // Runs after the new level is stored, because the check reads it back to see whether another
  // level is on offer.
  CheckAllOfficeTechnologiesLearned(kind);
  if (helper) helper->UpdateResearchPoints(kind);
  AfterPurchase();
}

// Uses the store unchecked; both callers have already returned if it is null. Purchases made
// offline do not count towards the daily number, and the quests are refreshed only after it has
// grown.
void Learning::AfterPurchase() {
  if (!Online()) return;
  store->AddInt("DailyTechnologiesResearched", 1, 0);
  if (auto* quests = gameObject()->GetComponent<DailyQuests>()) quests->UpdateQuests();
}

void Learning::CheckAllOfficeTechnologiesLearned(int id) {
  // The operating system has no rows here: its flag is the designer's alone, and with no counted
  // characteristics this check would set it at once.
  if (!store || !IsOfficeKind(id)) return;
  const keys::Text flag = keys::OfKind(id, "AllTechnologiesResearched");
  // A kind that is already flagged stops here, so the check across all kinds follows only when a
  // flag is newly set.
  if (store->GetInt(flag, 0) != 0) return;
  // Only the leading part of a list counts. For disks that is 7 of 9, so DiskBoxDesign and
  // DiskBoxFont may be unfinished when the flag is set.
  const auto counted = CountedStems(id);
  int done = 0;
  for (std::string_view stem : counted) {
    const std::string tech(stem);
    const int L = store->GetInt(keys::Tech(tech, "Level"), 0);
    // The default of -1 tells a missing next price, which means the characteristic is finished,
    // from a stored one.
    if (store->GetInt(keys::Tech(tech, "ResearchPrice", L + 1), -1) < 0) ++done;
  }
  if (done < static_cast<int>(counted.size())) return;
  store->SetInt(flag, 1);
  CheckAllTechnologiesResearched();
}

void Learning::CheckAllTechnologiesResearched() {
  if (!store) return;
  int flags = 0;
  for (const char* kind : OfficeKeys)
    if (store->GetInt(keys::OfKind(kind, "AllTechnologiesResearched"), 0) == 1) ++flags;
  // Eight flags out of nine names are enough. "Special" is among the names, but the check above
  // refuses its id, so the operating system's flag is needed beside the seven office kinds.
  if (flags >= kTabs - 1) store->Set(keys::AllTechnologiesResearched, 1);
}

// ----- special technologies ------------------------------------------------------------------------

Learning::RowText Learning::SpecialText(int id) const {
  if (!store || id < 0 || id >= kSpecials) return {};
  const auto at = static_cast<size_t>(id);
  const int L = store->GetInt(keys::Indexed("SpecialTechnologyLevel", id), 0);
  const std::string& title = SpecialTechnologyTitles[at];
  // Only the marketing bonus has a top level; the other three can be bought for as long as the
  // points last.
  if (id == 3 && L >= kMarketingMaxLevel) return {title + "100%", LanguageController::GetCapString("maximum"), ""};
  // The text shows what the next level will give: at L = 3 that is "+20%" for the first three and
  // "40%" for marketing. The LL constants widen the sum before it is multiplied.
  const std::string value = id < 3 ? title + "+" + Num(5LL * L + 5) + "%" : title + Num(10LL * L + 10) + "%";
  return {value, LanguageController::GetCapString("level") + " " + Num(L + 2LL),
          Num(SpecialTechnologyUpgradePrices[at])};
}

void Learning::UpdateSpecialTechnology(int id) {
  if (id < 0 || id >= kSpecials) return;
  const RowText t = SpecialText(id);
  const auto at = static_cast<size_t>(id);
  Put(SpecialTechnologyValues[at], t.value);
  Put(SpecialTechnologyLevels[at], t.level);
  Put(SpecialTechnologyPrices[at], t.price);
}

void Learning::UpgradeSpecialTechnology(int id) {
  if (!store || id < 0 || id >= kSpecials) return;
  const int price = SpecialTechnologyUpgradePrices[static_cast<size_t>(id)];
  const keys::Text levelKey = keys::Indexed("SpecialTechnologyLevel", id);
  const int L = store->GetInt(levelKey, 0);
  const int points = store->Get(keys::SpecialResearchPoints, 0);
  if (points < price || (id == 3 && L >= kMarketingMaxLevel)) return;
  if (UpgradeSound) UpgradeSound->Play();
  store->AddInt("TechnologiesResearched", 1, 0);
  store->SetInt(levelKey, L + 1);
  store->Set(keys::SpecialResearchPoints, points - price);
  // Goes before the preview update further down, which copies the painted special points when no
  // amount is typed.
  UpdateResearchPoints();
  UpdateSpecialTechnology(id);
  PaymentInputFieldValueChanged();
  // L is still the level before the purchase, so L + 1 is the one just bought. Going from 0 to 1
  // stores 1.05 for the first three and 1.1 for marketing, in line with the percentages the row
  // offered.
  if (id < 3) {
    store->SetFloat(keys::Indexed("SpecialTechnologyMult", id), static_cast<float>(L + 1) * 0.05f + 1);
  } else {
    // The marketing app reads the multiplier whenever it lists its campaigns.
    store->Set(keys::MarketingMultiplier, static_cast<float>(L + 1) / 10 + 1);
    // The multiplier is already stored at this point, so popularities and prices are refreshed
    // after the change.
    if (auto* m = gameObject()->GetComponent<Marketing>()) {
      m->UpdateMarketingPopularities();
      m->UpdateMarketingPrices();
    }
  }
  AfterPurchase();
}

// ----- the transfer --------------------------------------------------------------------------------

std::optional<int> Learning::ParseAmount(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  // std::from_chars accepts neither leading spaces nor a plus sign, so both are stripped by hand:
  // " +12 " gives 12.
  if (a < b && text[a] == '+') ++a;
  // Covers a blank field and a lone "+".
  if (a == b) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data() + a, text.data() + b, v);
  // Refuses a number too large for int as well as trailing characters, so "12a" is not read as 12.
  if (ec != std::errc{} || end != text.data() + b) return std::nullopt;
  return v;
}

int Learning::SourcePoints() const {
  if (!store) return 0;
  const auto at = static_cast<size_t>(std::clamp(SpecialResearchPointsSelectedOffice, 0, 7));
  return store->GetInt(keys::ResearchPoints(static_cast<int>(at)), 0);
}

// While the flag is up, PaymentInputFieldValueChanged returns at once. A caller that wants the
// preview to follow the new text has to call it afterwards.
void Learning::SetField(const std::string& text) {
  if (!PaymentInputField) return;
  writingField_ = true;
  PaymentInputField->SetText(text);
  writingField_ = false;
}

void Learning::SelectPaymentOffice(int id) {
  // Kind 6 is accepted here, unlike in the purchases: the operating system has no rows, but its
  // points can be transferred.
  if (id < 0 || id >= 8) return;
  Show(SpecialResearchPointsSelectedOfficeImages[static_cast<size_t>(SpecialResearchPointsSelectedOffice)], false);
  SpecialResearchPointsSelectedOffice = id;
  Show(SpecialResearchPointsSelectedOfficeImages[static_cast<size_t>(id)], true);
  Put(PaymentSelectedOfficeResearchPointsText, Num(SourcePoints()));
  // Fits the typed amount to the new office: with 300 in the field and 120 points there, the field
  // becomes 120.
  PaymentInputFieldValueChanged();
}

void Learning::PaymentInputFieldValueChanged() {
  if (writingField_ || !store) return;
  const std::optional<int> typed = PaymentInputField ? ParseAmount(PaymentInputField->text) : std::nullopt;
  // Text that is not a number stays in the field, so it can be cleared and typed anew; the preview
  // then repeats the current special points.
  if (!typed) {
    if (UpdatedSpecialResearchPointsText)
      UpdatedSpecialResearchPointsText->text = SpecialResearchPointsText ? SpecialResearchPointsText->text : "";
    return;
  }
  // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
  // With 120 points, 300 becomes 120 and -5 becomes 0.
  const int amount = std::clamp(*typed, 0, std::max(SourcePoints(), 0));
  SetField(Num(amount));
  // Widened before adding, so the preview cannot overflow; nothing is stored until ApplyPayment.
  Put(UpdatedSpecialResearchPointsText, Num(static_cast<long long>(store->Get(keys::SpecialResearchPoints, 0)) + amount));
}

void Learning::MaxPaymentClick() {
  SetField(Num(std::max(SourcePoints(), 0)));
  PaymentInputFieldValueChanged();
}

void Learning::ApplyPayment() {
  if (!store || !PaymentInputField) return;
  const std::optional<int> typed = ParseAmount(PaymentInputField->text);
  if (!typed) return;
  // The office's points may have fallen since the field was last checked (a random event wipes
  // them): move no more than it holds now, and never past what the special points can hold.
  const int special = store->Get(keys::SpecialResearchPoints, 0);
  // With 2147483600 special points and 200 in the office, the room left is 47, so 47 are moved and
  // the office keeps 153.
  const int amount = std::clamp(*typed, 0, std::max(0, std::min(SourcePoints(), INT_MAX - std::max(special, 0))));
  if (amount > 0) {
    const std::string& K = keys::ResearchPoints(SpecialResearchPointsSelectedOffice);
    store->SetInt(K, store->GetInt(K, 0) - amount);
    store->Set(keys::SpecialResearchPoints, special + amount);
    UpdateResearchPoints();
  }
  // Runs even when nothing moved. It repaints the office's balance and fits the field to what is
  // left: after moving 100 of 120, the field drops from 100 to 20.
  SelectPaymentOffice(SpecialResearchPointsSelectedOffice);
}

// Rows, the row template and the store are not registered here: Awake looks for the store, and
// Start stamps the laptop rows if a template is present.
void Learning::RegisterFields(cw::FieldRegistrar<Learning>& r) {
  r.Add("ResearchPointsText", &Learning::ResearchPointsText);
  r.Add("LabelText", &Learning::LabelText);
  r.Add("SelectedOfficeImages", &Learning::SelectedOfficeImages);
  r.Find("officesController", &Learning::officesController);
  r.Add("UpgradeSound", &Learning::UpgradeSound);
  r.Add("LaptopParent", &Learning::LaptopParent);
  r.Add("LaptopItems", &Learning::LaptopItems);
  r.Add("SpecialResearchPointsText", &Learning::SpecialResearchPointsText);
  r.Add("UpdatedSpecialResearchPointsText", &Learning::UpdatedSpecialResearchPointsText);
  r.Add("SpecialResearchPointsSelectedOfficeImages", &Learning::SpecialResearchPointsSelectedOfficeImages);
  r.Add("PaymentInputField", &Learning::PaymentInputField);
  r.Add("PaymentSelectedOfficeResearchPointsText", &Learning::PaymentSelectedOfficeResearchPointsText);
  r.Find("helper", &Learning::helper);
  r.Add("ResearchObjects", &Learning::ResearchObjects);
  r.Add("SpecialTechnologyValues", &Learning::SpecialTechnologyValues);
  r.Add("SpecialTechnologyLevels", &Learning::SpecialTechnologyLevels);
  r.Add("SpecialTechnologyPrices", &Learning::SpecialTechnologyPrices);
}

// The per-kind methods with one argument are registered; the two-argument pair they forward to is
// not.
void Learning::RegisterOps(cw::OpRegistrar<Learning>& r) {
  r.Add("OpenResearch", &Learning::OpenResearch);
  r.Add("OpenApp", &Learning::OpenApp);
  r.Add("UpdateResearchPoints", &Learning::UpdateResearchPoints);
  r.Add("UpgradeProcessorTechnology", &Learning::UpgradeProcessorTechnology);
  r.Add("UpgradeGpuTechnology", &Learning::UpgradeGpuTechnology);
  r.Add("UpgradeMotherboardTechnology", &Learning::UpgradeMotherboardTechnology);
  r.Add("UpgradeRAMTechnology", &Learning::UpgradeRAMTechnology);
  r.Add("UpgradePowerSupplyTechnology", &Learning::UpgradePowerSupplyTechnology);
  r.Add("UpgradeDiskTechnology", &Learning::UpgradeDiskTechnology);
  r.Add("UpgradeLaptopTechnology", &Learning::UpgradeLaptopTechnology);
  r.Add("UpdateProcessorTechnology", &Learning::UpdateProcessorTechnology);
  r.Add("UpdateGpuTechnology", &Learning::UpdateGpuTechnology);
  r.Add("UpdateMotherboardTechnology", &Learning::UpdateMotherboardTechnology);
  r.Add("UpdateRAMTechnology", &Learning::UpdateRAMTechnology);
  r.Add("UpdatePowerSupplyTechnology", &Learning::UpdatePowerSupplyTechnology);
  r.Add("UpdateDiskTechnology", &Learning::UpdateDiskTechnology);
  r.Add("UpdateLaptopTechnology", &Learning::UpdateLaptopTechnology);
  r.Add("CheckAllOfficeTechnologiesLearned", &Learning::CheckAllOfficeTechnologiesLearned);
  r.Add("CheckAllTechnologiesResearched", &Learning::CheckAllTechnologiesResearched);
  r.Add("UpdateSpecialTechnology", &Learning::UpdateSpecialTechnology);
  r.Add("UpgradeSpecialTechnology", &Learning::UpgradeSpecialTechnology);
  r.Add("SelectPaymentOffice", &Learning::SelectPaymentOffice);
  r.Add("PaymentInputFieldValueChanged", &Learning::PaymentInputFieldValueChanged);
  r.Add("MaxPaymentClick", &Learning::MaxPaymentClick);
  r.Add("ApplyPayment", &Learning::ApplyPayment);
}
