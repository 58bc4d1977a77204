/*
 * Gathers the text keys that a default-built Initialization object holds, adds three more, and
 * looks for each one among the ids of the language JSON files, so a missing text fails with its
 * language number and key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "menu/Initialization.h"

// Every key the timeline's lines are built from is in every language file.
TEST(TimelineTexts, EveryLanguageCarriesTheTimelineKeys) {
  Initialization init;
  std::set<std::string> keys(init.stringKeys.begin(), init.stringKeys.end());
  keys.insert(init.LaptopStringKeys.begin(), init.LaptopStringKeys.end());
  keys.insert({"price", "max_energy_consumption", "init_string.0"});
  for (int n : {0, 1, 2, 3, 4, 5, 8}) {
    std::ifstream in(std::string(CW_DEFAULT_ASSETS_DIR) + "/Languages/lang-" + std::to_string(n) + ".json");
    // Stops at a file that can't be opened, since parsing an empty stream would throw instead of
    // naming the language.
    ASSERT_TRUE(in) << n;
    std::set<std::string> ids;
    const nlohmann::json file = nlohmann::json::parse(in);
    for (const auto& e : file["values"]) ids.insert(e["id"].get<std::string>());
    for (const auto& k : keys) EXPECT_TRUE(ids.count(k)) << "lang-" << n << " lacks " << k;
  }
}
