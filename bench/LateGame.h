#pragma once
// The game scene on a store that looks like the 2030s: eight offices of three cells, 400 products,
// 80 employees, the whole timeline and the rival roster; optionally grown to a number of keys with
// the per-product records of a long game, on real files in a temporary folder.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "platform/services/TestDoubles.h"
#include "rewards/DailyQuests.h"
#include "store/Keys.h"
#include "simulation/TimeController.h"
#include "store/StateStore.h"

namespace bench {

// The day's login reward collected, as a player does at once: its dimmed cover would otherwise sit
// over whatever a benchmark means to draw.
inline void CollectLoginReward(cw::Runtime& rt) {
  if (auto* q = rt.FindObjectOfType<DailyQuests>(); q && q->DailyRewardPanel) q->DailyRewardPanel->SetActive(false);
}

// The game scene with every office open at level 10 and 32 people in each, and a balance that
// buys anything; `perOffice(store, kind word)` adds what a benchmark needs of each office.
template <class PerOffice>
std::unique_ptr<cw::Runtime> FullOffices(cw::TestServices& ts, PerOffice&& perOffice) {
  auto rt = std::make_unique<cw::Runtime>(std::move(ts.services), 3);
  cw::RegisterGameScenes(*rt);
  rt->LoadScene("MainScene");
  StateStore* store = StateStore::instance.get();
  store->SetLong("Balance", 4'000'000'000'000);
  store->SetInt("SearchEmployeesAmount", 10);
  for (int k = 0; k < keys::kKinds; ++k) {
    const std::string K = keys::kKindWords[static_cast<size_t>(k)];
    store->SetInt(keys::OfKind(K, "OfficeOpened"), 1);
    store->SetInt(keys::OfKind(K, "OfficeLevel"), 10);
    store->SetInt(keys::OfKind(K, "OfficeCapacity"), 32);
    store->SetInt(keys::OfKind(K, "EmployeesAmount"), 32);
    perOffice(*store, K);
  }
  return rt;
}

inline size_t StoreKeys(StateStore& s) {
  s.SaveText();  // rebuilds the save record
  const auto& o = s.save;
  return o.stringKeys.size() + o.intKeys.size() + o.longKeys.size() + o.floatKeys.size() + o.boolKeys.size() +
         o.ColorKeys.size() + o.Vector2Keys.size();
}

struct LateGame {
  std::string dir;
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  TimeController* clock = nullptr;

  // keys: grow the store to this many keys (0: as it comes); autosaveInterval: days between
  // autosaves (a new game's setting is every day; 0: off); onDisk: saves and settings in real files.
  explicit LateGame(size_t keys = 0, int autosaveInterval = 0, bool onDisk = false) {
    if (onDisk) {
      char tmpl[] = "/tmp/chipwright-bench.XXXXXX";
      dir = mkdtemp(tmpl);
      rt = std::make_unique<cw::Runtime>(cw::Services::Real(dir), 3);
    } else {
      rt = std::make_unique<cw::Runtime>(std::move(ts.services), 3);
    }
    cw::RegisterGameScenes(*rt);
    rt->LoadScene("MainScene");
    store = StateStore::instance.get();
    store->SetLong("Balance", 4'000'000'000'000);
    store->SetInt("year", 2031);
    store->SetInt("SecondOfficeTrainingPassed", 1);
    store->SetInt("AutosaveInterval", autosaveInterval);
    store->SetInt("CompaniesAmount", 20);
    for (int c = 0; c < 20; ++c) store->SetInt(keys::Indexed("CompanyBudjet", c), 5000 + 900 * c);
    for (int i = 0; i < 607; ++i) {
      store->SetInt(keys::Entry("ScriptDate", i), 1 + i * 14);
      store->SetInt(keys::Entry("Type", i), i % 3 == 0 ? 10 + i % 8 : i % 8);
    }
    for (int k = 0; k < keys::kKinds; ++k) {
      const std::string K = keys::kKindWords[static_cast<size_t>(k)];
      store->SetInt(keys::OfKind(K, "OfficeOpened"), 1);
      store->SetLong(keys::OfKind(K, "OfficeRent"), 250'000);
      store->SetLong(keys::OfKind(K, "EmployeesTotalSalary"), 90'000);
      store->SetInt(keys::OfKind(K, "EmployeesAmount"), 10);
      for (int cell = 0; cell < 3; ++cell) store->SetInt(keys::Cell(K, keys::CellField::Id, cell), 40 + cell);
      for (int e = 0; e < 10; ++e) store->SetInt(keys::Product(K, "EmployeeAge", e), 30 + e);
      for (int n = 0; n < 50; ++n) store->SetInt(keys::Product(K, "Price", n), 100 + n);
    }
    // the records a long game leaves: sales, names, ratings and benefits of older products
    size_t have = keys > 0 ? StoreKeys(*store) : 0;
    for (int n = 0; have < keys; ++n, ++have) {
      const std::string K = keys::kKindWords[static_cast<size_t>(n % keys::kKinds)];
      switch (n % 8) {
        case 0: store->SetString(keys::Product(K, "ArchivedName", n), "Product " + std::to_string(n)); break;
        case 1: store->SetFloat(keys::Product(K, "ArchivedRating", n), static_cast<float>(n % 97) / 9.0f); break;
        case 2: store->SetLong(keys::Product(K, "ArchivedBenefit", n), int64_t{n} * 123457); break;
        default: store->SetInt(keys::Product(K, "ArchivedSales", n), n * 37); break;
      }
    }
    rt->Frame(1.0f / 60.0f);
    CollectLoginReward(*rt);
    clock = rt->FindObjectOfType<TimeController>();
    clock->DayStepDone.AddListener([this](int) {
      if (clock->TactSpeed == 0) clock->TimeScaleButton(2);  // the year-end summary read and closed
    });
  }
  ~LateGame() {
    rt.reset();
    if (!dir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }
};

}  // namespace bench
