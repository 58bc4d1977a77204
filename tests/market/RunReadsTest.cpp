/*
 * Checks the cache that a timeline run puts in front of the store. Get returns a remembered value
 * or calls the reader, and Clear ends the run so that changed values are seen. A counting store
 * shows how often each key really reached it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "market/RunReads.h"

namespace {

// A store stand-in that counts how often each key is read.
struct CountingStore {
  std::map<std::string, int> values;
  std::map<std::string, int> reads;
  // Returns null for an absent key but still counts the read. The reader points into this object,
  // so the object must outlive it.
  auto Reader() {
    return [this](std::string_view k) -> const int* {
      ++reads[std::string(k)];
      auto it = values.find(std::string(k));
      return it == values.end() ? nullptr : &it->second;
    };
  }
};

}  // namespace

TEST(RunReads, ReadsEachKeyOnceUntilClearedAndRemembersAbsentKeys) {
  CountingStore s;
  s.values = {{"CpuCoresValue0", 1}, {"CpuCoresValue1", 2}};
  RunReads<int, 4096> reads;
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_NE(reads.Get("CpuCoresValue1", s.Reader()), nullptr);
    EXPECT_EQ(*reads.Get("CpuCoresValue1", s.Reader()), 2);
    EXPECT_EQ(*reads.Get("CpuCoresValue0", s.Reader()), 1);
    EXPECT_EQ(reads.Get("CpuCoresValue9", s.Reader()), nullptr);
  }
  EXPECT_EQ(s.reads["CpuCoresValue1"], 1);
  EXPECT_EQ(s.reads["CpuCoresValue9"], 1);

  s.values["CpuCoresValue1"] = 7;
  s.values["CpuCoresValue9"] = 9;
  EXPECT_EQ(*reads.Get("CpuCoresValue1", s.Reader()), 2);  // still this run's value
  // From here the changed value and the key that used to be absent must both be read afresh.
  reads.Clear();
  EXPECT_EQ(*reads.Get("CpuCoresValue1", s.Reader()), 7);
  EXPECT_EQ(*reads.Get("CpuCoresValue9", s.Reader()), 9);
}

TEST(RunReads, LongKeysAndKeysBeyondItsRoomAreReadFromTheStoreEveryTime) {
  CountingStore s;
  // Sixty characters are more than the cache keeps for a key, so each pass reads it again.
  const std::string longKey(60, 'k');
  s.values[longKey] = 5;
  for (int n = 0; n < 4000; ++n) s.values["Key" + std::to_string(n)] = n;
  RunReads<int, 4096> reads;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(*reads.Get(longKey, s.Reader()), 5);
    for (int n = 0; n < 4000; ++n) {
      const int* v = reads.Get("Key" + std::to_string(n), s.Reader());
      ASSERT_NE(v, nullptr) << n;
      // Values must be right whether or not the key found room.
      ASSERT_EQ(*v, n) << n;
    }
  }
  EXPECT_EQ(s.reads[longKey], 2);
  EXPECT_EQ(s.reads["Key0"], 1);
  EXPECT_EQ(s.reads["Key3999"], 2);  // the table was full by then
}
