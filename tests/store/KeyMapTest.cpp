#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

#include "store/KeyMap.h"

// Random inserts, overwrites and erases, checked against the standard map after every step: the
// backward-shift erase and the move of the last entry are where an open-addressing map breaks.
TEST(KeyMapTest, AgreesWithTheStandardMapThroughInsertsAndErases) {
  KeyMap<int> m;
  std::unordered_map<std::string, int> ref;
  std::mt19937 gen(3);
  for (int step = 0; step < 60000; ++step) {
    std::string key = "Key" + std::to_string(gen() % 3000);
    int op = static_cast<int>(gen() % 3);
    if (op == 0) {
      m[key] = step;
      ref[key] = step;
    } else if (op == 1) {
      EXPECT_EQ(m.erase(key), ref.erase(key)) << key;
    } else {
      auto it = m.find(key);
      auto rit = ref.find(key);
      ASSERT_EQ(it == m.end(), rit == ref.end()) << key;
      if (it != m.end()) {
        EXPECT_EQ(it->first, key);
        EXPECT_EQ(it->second, rit->second);
      }
    }
    ASSERT_EQ(m.size(), ref.size());
  }
  for (auto& [k, v] : m) EXPECT_EQ(ref.at(k), v);
  KeyMap<int> copy = m;
  EXPECT_TRUE(copy == m);
  copy["Other"] = 1;
  EXPECT_FALSE(copy == m);
  m.clear();
  EXPECT_EQ(m.count("Key1"), 0u);
  m["Key1"] = 5;
  EXPECT_EQ(m.find("Key1")->second, 5);
}
