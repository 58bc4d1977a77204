#pragma once
// The operating-system designer's parameters and their step prices: ten parameters with levels
// 0 to 35, whose committed levels are `<stem>Level` in the store.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Object.h"
#include "store/StateStore.h"

class OS : public cw::Component {
  CW_COMPONENT(OS)
 public:
  static constexpr std::array<std::string_view, 10> keys{"OSDesign",          "OSPerformance",  "OSUsability",
                                                         "OSSecurity",        "OSResourceIntensity", "OSStorgaeUsage",
                                                         "OSIntegratedApps",  "OSWebServices",  "OSCompatibility",
                                                         "OSLocalization"};
  static constexpr int kSteps = 35;  // UpgradePrices and ResearchPrices: index L = step from L to L + 1
  static constexpr int64_t UpgradePrices(int L) { return 1'000'000LL * (L + 1); }
  static constexpr int ResearchPrices(int L) { return 10 * L + 5; }

  cw::Handle<StateStore> store;
  std::array<int, 10> values{};  // committed level of each parameter

  void LoadValues() {
    if (!store) return;
    for (size_t j = 0; j < keys.size(); ++j) values[j] = store->GetInt(std::string(keys[j]) + "Level", 0);
  }
  void Awake() override {
    if (!store) store = StateStore::instance;
  }
  void Start() override { LoadValues(); }
};
