/*
 * Compares stored game values with a table of targets, records what has been reached and hands out
 * a gem for each claim. SetList splits the table into parallel vectors, Start builds the rows and,
 * outside the menu, starts the repeating check, and CheckAchievements writes the flags that
 * AchievementsVisualUpdate turns into colours and icons. A tapped row comes back through the
 * shared instance to GetAchievementGem. The list index ties it all together: it selects the
 * vectors' entries, the row and the saved flags, so reordering the table would attach saved
 * progress to other achievements.
 */
#include "rewards/Achievements.h"

#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "rewards/GemButtonHost.h"
#include "store/LanguageController.h"

cw::Handle<Achievements> Achievements::instance;

// From the first product to the last year of the story, over money, fans, sales, staff, research,
// offices and the market. Fill values are the targets as the titles show them.
const std::array<AchievementDef, 40> kAchievementList{{
    {"first_product", "", "TotalDevelopped", 0, 1},
    {"first_research", "", "TechnologiesResearched", 0, 1},
    {"gems_100", "100", "Gems", 0, 100},
    {"products_10", "10", "TotalDevelopped", 0, 10},
    {"products_50", "50", "TotalDevelopped", 0, 50},
    {"products_200", "200", "TotalDevelopped", 0, 200},
    {"earned_100m", "100,000,000", "TotalEarned", 2, 100'000'000},
    {"earned_1b", "1,000,000,000", "TotalEarned", 2, 1'000'000'000},
    {"earned_10b", "10,000,000,000", "TotalEarned", 2, 10'000'000'000},
    {"earned_100b", "100,000,000,000", "TotalEarned", 2, 100'000'000'000},
    {"earned_1t", "1,000,000,000,000", "TotalEarned", 2, 1'000'000'000'000},
    {"balance_100m", "100,000,000", "Balance", 2, 100'000'000},
    {"balance_1b", "1,000,000,000", "Balance", 2, 1'000'000'000},
    {"balance_10b", "10,000,000,000", "Balance", 2, 10'000'000'000},
    {"balance_100b", "100,000,000,000", "Balance", 2, 100'000'000'000},
    {"fans_10k", "10,000", "Fans", 2, 10'000},
    {"fans_100k", "100,000", "Fans", 2, 100'000},
    {"fans_1m", "1,000,000", "Fans", 2, 1'000'000},
    {"fans_10m", "10,000,000", "Fans", 2, 10'000'000},
    {"fans_100m", "100,000,000", "Fans", 2, 100'000'000},
    {"copies_100k", "100,000", "TotalCopiesSold", 2, 100'000},
    {"copies_1m", "1,000,000", "TotalCopiesSold", 2, 1'000'000},
    {"copies_10m", "10,000,000", "TotalCopiesSold", 2, 10'000'000},
    {"copies_100m", "100,000,000", "TotalCopiesSold", 2, 100'000'000},
    {"copies_1b", "1,000,000,000", "TotalCopiesSold", 2, 1'000'000'000},
    {"employees_10", "10", "EmployeesAmount", 0, 10},
    {"employees_50", "50", "EmployeesAmount", 0, 50},
    {"employees_200", "200", "EmployeesAmount", 0, 200},
    {"research_10", "10", "TechnologiesResearched", 0, 10},
    {"research_50", "50", "TechnologiesResearched", 0, 50},
    {"research_200", "200", "TechnologiesResearched", 0, 200},
    {"all_research", "", "AllTechnologiesResearched", 0, 1},
    {"offices_3", "3", "OfficesUnlocked", 0, 2},  // the first office is not counted
    {"offices_8", "8", "OfficesUnlocked", 0, 7},
    {"office_top", "", "OneMaxOfficeLevel", 0, 1},
    {"all_offices_top", "", "AllMaxOfficeLevel", 0, 1},
    {"market_x2", "", "MarketMultiplier", 1, 2},
    {"year_2020", "2020", "year", 0, 2020},
    {"year_2028", "2028", "year", 0, 2028},
    {"year_2034", "2034", "year", 0, 2034},
}};

namespace {


// Every "{0}" in `text` replaced by `value`, literally: a stray brace in a translation is text.
std::string Fill(std::string text, const std::string& value) {
  // The search resumes behind the inserted value, so a value that itself held "{0}" could not make
  // the loop run forever.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
  return text;
}

}  // namespace

void AchievementRow::RegisterFields(cw::FieldRegistrar<AchievementRow>& r) {
  r.Add("title", &AchievementRow::title);
  r.Add("icon", &AchievementRow::icon);
  r.Add("bg", &AchievementRow::bg);
}

void AchievementRow::Click() {
  if (Achievements::instance) Achievements::instance->GetAchievementGem(id);
}

void Achievements::RegisterFields(cw::FieldRegistrar<Achievements>& r) {
  r.Add("AchievementIcons", &Achievements::AchievementIcons, 40);
  r.Add("AchievementImages", &Achievements::AchievementImages, 40);
  r.Add("AchievementTitles", &Achievements::AchievementTitles, 40);
  r.Add("AchievementsCollectedText", &Achievements::AchievementsCollectedText);
  r.Add("AchievementsPing", &Achievements::AchievementsPing);
  r.Add("AchievementSound", &Achievements::AchievementSound);
  r.Add("AchievementsParent", &Achievements::AchievementsParent);
  r.Add("appsController", &Achievements::appsController);
  // the menu lists the achievements without the quests, whose gems only the game hands out
  r.OwnWhereThere("dailyQuests", &Achievements::dailyQuests);
}

// Clearing first lets a second call replace the list instead of extending it. The five vectors
// must stay the same length, because the other methods use one index for them all.
void Achievements::SetList(const std::vector<AchievementDef>& list) {
  AchievementKeys.clear();
  AchievementFillValues.clear();
  CharKeys.clear();
  types.clear();
  neededValues.clear();
  for (const AchievementDef& a : list) {
    AchievementKeys.emplace_back(a.key);
    AchievementFillValues.emplace_back(a.fill);
    CharKeys.emplace_back(a.charKey);
    types.push_back(a.type);
    neededValues.push_back(a.needed);
  }
}

void Achievements::Awake() {
  instance = this;
  // A store already assigned is kept; next comes one on the same object, and the shared instance
  // is the last resort.
  if (!store) store = gameObject()->GetComponent<StateStore>();
  if (!store) store = StateStore::instance;
}

void Achievements::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a newer instance that has
  // registered itself in Awake stays reachable.
  if (instance.get() == this) instance = nullptr;
}

void Achievements::Start() {
  if (!appsController)
    for (auto& c : gameObject()->components())
      if (dynamic_cast<GemButtonHost*>(c.get())) appsController = c.get();
  GenerateAchievements();
  // The menu only displays the lifetime record, so the check that unlocks achievements is not
  // started there. inMainMenu must therefore be set before Start runs.
  if (!inMainMenu) TimeChecking();
}

void Achievements::GenerateAchievements() {
  // Sized with nulls before any row exists, so a row that cannot be built leaves a gap at its
  // index instead of shifting the later ones.
  AchievementIcons.assign(AchievementKeys.size(), nullptr);
  AchievementImages.assign(AchievementKeys.size(), nullptr);
  AchievementTitles.assign(AchievementKeys.size(), nullptr);
  if (AchievementRowTemplate) {
    for (int i = 0; i < Count(); ++i) {
      cw::GameObject* o = runtime().Instantiate(AchievementRowTemplate, AchievementsParent.get());
      auto* row = o ? o->GetComponent<AchievementRow>() : nullptr;
      if (!row) continue;
      o->name = "AchievementRow" + std::to_string(i);
      const auto at = static_cast<size_t>(i);
      AchievementIcons[at] = row->icon;
      AchievementImages[at] = row->bg;
      AchievementTitles[at] = row->title;
      // The row passes this id back when tapped; left at its default, it would claim achievement
      // 0.
      row->id = i;
    }
  }
  UpdateLanguage();
  AchievementsVisualUpdate();
}

std::string Achievements::Title(int i) const {
  const auto at = static_cast<size_t>(i);
  const std::string text = LanguageController::GetString("ach." + AchievementKeys[at]);
  // For products_10 the text under "ach.products_10" gets "10" in place of "{0}"; an empty fill
  // leaves the text as it is.
  return AchievementFillValues[at].empty() ? text : Fill(text, AchievementFillValues[at]);
}

void Achievements::UpdateLanguage() {
  // Empty until GenerateAchievements has sized the vectors, which then calls this method itself.
  if (AchievementTitles.empty()) return;
  AchievementsNames.clear();
  for (int i = 0; i < Count(); ++i) {
    AchievementsNames.push_back(Title(i));
    const auto at = static_cast<size_t>(i);
    if (at < AchievementTitles.size() && AchievementTitles[at]) AchievementTitles[at]->text = AchievementsNames.back();
  }
}

void Achievements::AchievementsVisualUpdate() {
  if (!store) return;
  int collected = 0;
  for (int i = 0; i < Count(); ++i) {
    const auto at = static_cast<size_t>(i);
    cw::ui::Image* bg = at < AchievementImages.size() ? AchievementImages[at].get() : nullptr;
    cw::ui::Image* icon = at < AchievementIcons.size() ? AchievementIcons[at].get() : nullptr;
    // The menu reads the lifetime flag and the game scene the current game's flag, so the same
    // index can be lit in one and not in the other.
    const bool on = store->GetInt(keys::Indexed(inMainMenu ? "TotalAchievement" : "Achievement", i), 0) != 0;
    if (!on) {
      if (bg) bg->color = UncollectedColor;
      continue;
    }
    ++collected;
    if (bg) bg->color = CollectedColor;
    if (inMainMenu) continue;
    // An unlocked row has two looks in the game: claimed keeps CollectedColor with the trophy,
    // while unclaimed overrides it with GemColor and the gem.
    if (store->GetInt(keys::Indexed("AchievementGemCollected", i), 0) != 0) {
      if (icon) icon->sprite = AchievementSprite;
    } else {
      if (icon) icon->sprite = GemSprite;
      if (bg) bg->color = GemColor;
    }
  }
  if (AchievementsCollectedText)
    AchievementsCollectedText->text = LanguageController::GetCapString("achievements_collected") + ": " + std::to_string(collected) + " / " +
                                      std::to_string(Count());
}

void Achievements::TimeChecking() {
  if (checking_) return;
  // Set before the routine starts: should the routine end at once, its own reset to false is the
  // last write, and checking can be started again later.
  checking_ = true;
  StartCoroutine(CheckRoutine());
}

cw::Routine Achievements::CheckRoutine() {
  for (;;) {
    // The conditions are tested anew before each check. Year 2034 still passes, which the
    // year_2034 target needs, and 2035 ends the loop.
    if (!store || store->Get(keys::SandboxUsed, 0) == 1 || store->Get(keys::year, 2012) > 2034) break;
    CheckAchievements();
    co_await cw::WaitSeconds{kCheckSeconds};
  }
  checking_ = false;
}

// The type must match how the key is stored, as it selects the store's getter; an absent key reads
// as 0. A MarketMultiplier of 1.9 becomes 1 and so misses its target of 2.
int64_t Achievements::Value(int i) const {
  const auto at = static_cast<size_t>(i);
  switch (types[at]) {
    case 0: return store->GetInt(CharKeys[at], 0);
    // Truncated toward zero; a damaged value reads 0 when it is not a finite number and holds at the
    // 64-bit limits beyond them.
    case 1: return cw::num::SaturatingLong(static_cast<double>(store->GetFloat(CharKeys[at], 0)));
    case 2: return store->GetLong(CharKeys[at], 0);
    default: return 0;
  }
}

void Achievements::CheckAchievements() {
  if (!store) return;
  for (int i = 0; i < Count(); ++i) {
    const std::string unlocked = keys::Indexed("Achievement", i);
    // Reaching the target exactly is enough. Once the flag is set the value is no longer looked
    // at, so a Balance that drops again does not take the achievement back.
    if (store->GetInt(unlocked, 0) != 0 || Value(i) < neededValues[static_cast<size_t>(i)]) continue;
    store->SetInt(unlocked, 1);
    const std::string total = keys::Indexed("TotalAchievement", i);
    // The lifetime flag is separate from the game's own, so unlocking the same achievement in a
    // later game earns a gem again but sends no second analytics event.
    if (store->GetInt(total, 0) == 0) {
      store->SetInt(total, 1);
      if (auto& a = runtime().services().analytics) a->Event("unlock_achievement", "achievement_id", AchievementKeys[static_cast<size_t>(i)]);
    }
    // A negative stored count is treated as 0 first: -3 becomes 1, not -2, so the new gem is
    // counted.
    store->Set(keys::AchievementGems, std::max(0, store->Get(keys::AchievementGems, 0)) + 1);
    UpdateGemButton();
    AchievementPing();
    AchievementsVisualUpdate();
  }
}

void Achievements::GetAchievementGem(int id) {
  if (inMainMenu || !store || id < 0 || id >= Count()) return;
  const std::string collected = keys::Indexed("AchievementGemCollected", id);
  // Only an unlocked, unclaimed achievement gets past here. The claimed flag is written straight
  // after, so a second tap on the row returns at this test and pays nothing.
  if (store->GetInt(keys::Indexed("Achievement", id), 0) != 1 || store->GetInt(collected, 0) != 0) return;
  store->SetInt(collected, 1);
  const auto at = static_cast<size_t>(id);
  // Repaints just this row, giving it the same look AchievementsVisualUpdate would for a claimed
  // one.
  if (at < AchievementIcons.size() && AchievementIcons[at]) AchievementIcons[at]->sprite = AchievementSprite;
  if (at < AchievementImages.size() && AchievementImages[at]) AchievementImages[at]->color = CollectedColor;
  if (dailyQuests) dailyQuests->AddGems(1);
  // Never below nothing: a count that had gone wrong would hide the gem button for later gems.
  store->Set(keys::AchievementGems, std::max(0, store->Get(keys::AchievementGems, 0) - 1));
  UpdateGemButton();
}

// Each comparison adds 0 or 1. With the first three unlocked as 1, 1, 0 and claimed as 1, 0, 0,
// the result is 1. The limit of 3 relies on the surviving achievements staying at the head of the
// table.
int Achievements::GemsAfterNewGame(const StateStore& store) {
  int gems = 0;
  for (int i = 0; i < 3; ++i)
    gems += store.GetInt(keys::Indexed("Achievement", i), 0) == 1 && store.GetInt(keys::Indexed("AchievementGemCollected", i), 0) == 0;
  return gems;
}

void Achievements::UpdateGemButton() {
  // appsController is held as a plain component, so the cast finds the button's interface; an
  // empty handle or another kind of component makes this do nothing.
  if (auto* host = dynamic_cast<GemButtonHost*>(appsController.get())) host->UpdateGemButton();
}

void Achievements::AchievementPing() { StartCoroutine(PingRoutine()); }

cw::Routine Achievements::PingRoutine() {
  if (AchievementSound) AchievementSound->Play();
  if (!AchievementsPing) co_return;
  // Only the notice's opacity changes: its pill keeps the dark colour its light text is read on.
  auto paint = [this](float a) {
    // Tested on each call because the notice may be destroyed while the routine waits between
    // frames.
    if (!AchievementsPing) return;
    AchievementsPing->color.a = a;
    // The notice's icon and text fade with it.
    if (auto* g = AchievementsPing->gameObject()->GetComponent<cw::ui::CanvasGroup>()) g->alpha = a;
  };
  AchievementsPing->gameObject()->SetActive(true);
  co_await cw::NextFrame;
  float a = 0;
  // Opacity rises by 2.5 a second, about 0.4 seconds in all. The test looks one step ahead, so it
  // does not overshoot: with frames of 0.125 seconds it paints 0, 0.3125 and 0.625, and the call
  // after the loop sets exactly 1.
  while (a + 2.5f * runtime().time().deltaTime <= 1) {
    paint(a);
    a += 2.5f * runtime().time().deltaTime;
    co_await cw::NextFrame;
  }
  paint(1);
  co_await cw::WaitSeconds{3};
  // Fades out over about one second, slower than it came in.
  for (a = 1; a >= 0; a -= runtime().time().deltaTime) {
    paint(a);
    co_await cw::NextFrame;
  }
  if (!AchievementsPing) co_return;
  // Hidden before the opacity is put back to 1, so the restored notice does not flash up after its
  // fade.
  AchievementsPing->gameObject()->SetActive(false);
  paint(1);
}
