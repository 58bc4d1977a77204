/*
 * Fills two dropdowns with translated names, shows the stored value they select and writes a typed
 * number back to it. Char() gives the kind of value and Office() the office, and both the display
 * and the write go through them, so they address the same store key. Awake finds the store that
 * the later calls read. Once the warning is accepted, ApplyValueChange writes, asks components on
 * the store's object to update, and refreshes the display.
 */
#include "shell/Sandbox.h"

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "simulation/OfficesController.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"
#include "technology/Learning.h"

void Sandbox::RegisterFields(cw::FieldRegistrar<Sandbox>& r) {
  r.Add("AchievementsOffPanel", &Sandbox::AchievementsOffPanel);
  r.Add("RAMCreationDesignImages", &Sandbox::RAMCreationDesignImages);
  r.Add("MaxValuePanel", &Sandbox::MaxValuePanel);
  r.Add("OfficeDropdown", &Sandbox::OfficeDropdown);
  r.Add("CharDropdown", &Sandbox::CharDropdown);
  r.Add("ValueInput", &Sandbox::ValueInput);
  r.Add("CurrentValue", &Sandbox::CurrentValue);
}

void Sandbox::Awake() {
  if (!store) store = StateStore::instance;
}

void Sandbox::Start() {
  // The options keep the order of OfficeNameKeys, and Office() uses the chosen position as an
  // index into OfficeKeys, so the two arrays must stay in the same order.
  for (size_t i = 0; i < OfficeStrings.size(); ++i) OfficeStrings[i] = LanguageController::GetCapString(OfficeNameKeys[i]);
  for (size_t i = 0; i < CharStrings.size(); ++i) CharStrings[i] = LanguageController::GetCapString(CharStringKeys[i]);
  curValueEnter = LanguageController::GetCapString("cur_value") + ": ";
  if (OfficeDropdown) {
    OfficeDropdown->options.clear();
    for (auto& s : OfficeStrings) OfficeDropdown->options.push_back({s, ""});
    OfficeDropdown->RefreshShownValue();
  }
  if (CharDropdown) {
    CharDropdown->options.clear();
    for (auto& s : CharStrings) CharDropdown->options.push_back({s, ""});
    CharDropdown->RefreshShownValue();
  }
  // Comes after curValueEnter is translated, because the line it writes begins with that text.
  OnDropdownValueChanged();
  if (AchievementsOffPanel && !Accepted()) AchievementsOffPanel->SetActive(true);
}

void Sandbox::Open() {
  OnDropdownValueChanged();
  if (AchievementsOffPanel) AchievementsOffPanel->SetActive(!Accepted());
}

// Falls back to 0 without a dropdown or for a position outside OfficeKeys, so callers can index
// with the result directly.
int Sandbox::Office() const {
  const int o = OfficeDropdown ? OfficeDropdown->value : 0;
  return o >= 0 && o < static_cast<int>(OfficeKeys.size()) ? o : 0;
}

// 0 is money, 1 research points, 2 fans and 3 gems, in the order of CharStringKeys. The range is
// not checked here; callers return on other values.
int Sandbox::Char() const { return CharDropdown ? CharDropdown->value : 0; }

void Sandbox::OnDropdownValueChanged() {
  if (!store || !CurrentValue) return;
  // The office list matters only for research points.
  if (OfficeDropdown) OfficeDropdown->gameObject()->SetActive(Char() == 1);
  std::string v;
  switch (Char()) {
    case 0: v = CustomMath::Money(store->Get(keys::Balance, 0)); break;
    case 1: v = std::to_string(store->GetInt(keys::OfKind(OfficeKeys[static_cast<size_t>(Office())], "ResearchPoints"), 0)); break;
    case 2: v = CustomMath::FormatInt(store->Get(keys::Fans, 0)); break;
    case 3: v = std::to_string(store->Get(keys::Gems, 0)); break;
    default: return;
  }
  CurrentValue->text = curValueEnter + v;
}

void Sandbox::ApplyValueChange() {
  if (!store || !ValueInput) return;
  // Nothing is changed before the warning has been accepted.
  if (!Accepted()) {
    if (AchievementsOffPanel) AchievementsOffPanel->SetActive(true);
    return;
  }
  const int v = Char();
  const std::string& text = ValueInput->text;
  auto* manager = StateStore::instance ? StateStore::instance->gameObject() : gameObject();
  if (v == 1 || v == 3) {
    auto n = cw::num::ParseInt(text);
    // Text that does not parse brings up the same panel as a number over the limit: 2000000000 is
    // accepted, 2000000001 is not.
    if (!n || *n > kMaxValue) {
      if (MaxValuePanel) MaxValuePanel->SetActive(true);
      return;
    }
    if (v == 1) {
      store->SetInt(keys::OfKind(OfficeKeys[static_cast<size_t>(Office())], "ResearchPoints"), *n);
      if (auto* l = manager->GetComponent<Learning>()) l->UpdateResearchPoints();
    } else {
      store->Set(keys::Gems, *n);
      if (auto* q = manager->GetComponent<DailyQuests>()) q->UpdateGems();
    }
  } else if (v == 0 || v == 2) {
    auto n = cw::num::ParseLong(text);
    if (!n) return;
    store->Set(v == 0 ? keys::Balance : keys::Fans, *n);
    // the balance in the top bar shows the new money at once
    if (auto* ledger = manager->GetComponent<FinanceControlller>(); ledger && v == 0) ledger->UpdateBalanceTexts();
  } else {
    return;
  }
  // Reached after a successful write; the early returns above leave the typed text in the field.
  OnDropdownValueChanged();
  ValueInput->SetText("");
  if (auto* o = manager->GetComponent<OfficesController>()) o->UpdateStats();
}

void Sandbox::ConfirmUsingSandbox() {
  if (store) store->Set(keys::SandboxUsed, 1);
  if (AchievementsOffPanel) AchievementsOffPanel->SetActive(false);
}

// An id other than 0 counts as 1, so id 1 highlights image 1 and dims image 0. Just the tints
// change; the choice is not stored.
void Sandbox::RamDesignTextClick(int id) {
  auto& chosen = RAMCreationDesignImages[id == 0 ? 0 : 1];
  auto& other = RAMCreationDesignImages[id != 0 ? 0 : 1];
  if (chosen) chosen->color = RAMActiveColor;
  if (other) other->color = RAMUnactiveColor;
}
