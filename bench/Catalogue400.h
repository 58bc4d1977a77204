#pragma once
// 400 released products of every kind with full records: texts, money, ratings and colours, for
// the catalogue's benchmarks.
#include <string>

#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "records/ItemsList.h"
#include "shell/AppsController.h"
#include "store/Keys.h"
#include "store/StateStore.h"

namespace bench {

inline constexpr int kProducts = 400;

// A full record for every product: texts, levels with their display texts, money and colours.
inline void Release400(StateStore& s) {
  for (int page = 0; page < catalogue::kPages; ++page) {
    const std::string& K = keys::KindWord(page);
    s.SetInt(keys::Amount(page), kProducts);
    for (int n = 1; n <= kProducts; ++n) {
      s.SetString(keys::Product(K, "Name", n), K + " model " + std::to_string(n));
      s.SetInt(keys::Product(K, "Price", n), 100 + n);
      s.SetInt(keys::Product(K, "ProductionCost", n), 50 + n);
      s.SetLong(keys::Product(K, "CopiesSold", n), 1000L * n);
      s.SetLong(keys::Product(K, "Earned", n), 100000L * n);
      s.SetLong(keys::Product(K, "Benefit", n), 50000L * n);
      s.SetFloat(keys::Product(K, "Rating", n), static_cast<float>(n % 10) + 0.5f);
      s.SetInt(keys::Product(K, "Popularity", n), n % 100);
      for (int c = 0; c < 7; ++c) s.SetFloat(keys::Channel(keys::ProductPart(K, n, "Color", c), 'R'), 0.5f);
    }
  }
}

// The game scene with the 400 products of every kind released and the catalogue open, so each
// frame lays its page out.
struct CatalogueScene {
  cw::TestServices ts;
  cw::Runtime rt{std::move(ts.services), 3};
  ItemsList* list = nullptr;
  CatalogueScene() {
    cw::RegisterGameScenes(rt);
    rt.LoadScene("MainScene");
    StateStore& s = *StateStore::instance;
    s.SetInt("AnimSpeed", 0);
    s.SetLong("Balance", 1'000'000);
    Release400(s);
    rt.RunFrames(3);
    rt.FindObjectOfType<AppsController>()->OpenTargetApp(7, false);
    rt.RunFrames(3);
    list = rt.FindObjectOfType<ItemsList>();
  }
};

}  // namespace bench
