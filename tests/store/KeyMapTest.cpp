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

// Places remembered for keys stay right through inserts (and the rehashes they bring), erases that
// move the last entry into the hole, clears and copies; writes through a place count as changes.
TEST(KeyMapTest, RememberedPlacesFollowTheirKeysThroughErasesClearsAndCopies) {
  KeyMap<int> m;
  std::unordered_map<std::string, int> ref;
  std::unordered_map<std::string, KeyMap<int>::Place> places;
  std::unordered_map<std::string, int> written;  // set since the last TakeChanges
  KeyMap<int>::Changes c;  // filled again each time, as the save reuses its spent sets
  std::unordered_map<uint32_t, std::string> keyOfTag;  // what the changes told, as a save's copy keeps it
  std::mt19937 gen(7);
  for (int step = 0; step < 40000; ++step) {
    std::string key = "RememberedKey" + std::to_string(gen() % 500);
    switch (gen() % 8) {
      case 0:
      case 1:
        m.At(key, places[key]) = step;
        ref[key] = written[key] = step;
        break;
      case 2:
        m[key] = step;
        ref[key] = written[key] = step;
        break;
      case 3:
        EXPECT_EQ(m.erase(key), ref.erase(key)) << key;
        written.erase(key);
        break;
      case 4:
      case 5: {
        const int* v = m.Find(key, places[key]);
        auto it = ref.find(key);
        ASSERT_EQ(v == nullptr, it == ref.end()) << key << " at step " << step;
        if (v) {
          EXPECT_EQ(*v, it->second) << key << " at step " << step;
        }
        break;
      }
      case 6:
        if (gen() % 50 == 0) {
          KeyMap<int> copy = m;  // the copy trusts none of the places found in m
          m = copy;
          m.MarkAllSaved();
          written.clear();
          keyOfTag.clear();  // the copy's keys come again, so a receiver may have lost them
        } else if (gen() % 400 == 0) {
          m.clear();
          ref.clear();
          written.clear();
        }
        break;
      default: {
        m.TakeChanges(c);
        if (c.reset) keyOfTag.clear();
        std::unordered_map<std::string, int> got;
        for (const auto& e : c.set) {
          if (e.at != KeyMap<int>::Changes::kKnown) keyOfTag[e.tag] = c.Key(e);
          ASSERT_TRUE(keyOfTag.count(e.tag)) << "tag " << e.tag << " never told, at step " << step;
          got[keyOfTag[e.tag]] = e.value;
        }
        EXPECT_EQ(got, written) << "at step " << step;
        written.clear();
      }
    }
  }
}

// A broken byte anywhere in a key, in the eight-byte blocks or the tail, files the key under its
// repaired form; a valid non-ASCII key stays as it is.
TEST(KeyMapTest, ABrokenByteAnywhereInAKeyIsRepairedAndAValidKeyIsKept) {
  const std::string plain = "CpuEmployeeXP12ab";  // 17 bytes: two blocks and a tail of one
  for (size_t at = 0; at < plain.size(); ++at) {
    std::string broken = plain;
    broken[at] = '\xff';
    KeyMap<int> m;
    m[broken] = 7;
    const std::string fixed = utf8::Repair(broken);
    ASSERT_NE(fixed, broken);
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.begin()->first, fixed) << at;
    EXPECT_EQ(m.count(broken), 1u) << at;
    EXPECT_EQ(m.count(plain), 0u) << at;
  }
  KeyMap<int> m;
  const std::string cyrillic = "Поиск";
  m[cyrillic] = 1;
  EXPECT_EQ(m.begin()->first, cyrillic);
}
