#pragma once
// What one timeline run has read of the technology tables by key text: the stems the builders
// name directly (CpuCoresValue, ...), titles, units and value texts, some 1,300 keys read several
// thousand times. The store holds tens of thousands of keys, so each of its lookups misses the
// cache, while this fixed table of the keys a run has seen stays small enough to be hot. Keys sit
// inline next to their values, so a hit touches one cache line.
//
// Only keys that do not change while a run lasts belong here (the tables, not the entries the run
// writes). Clear() forgets everything in constant time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/KeyMap.h"

template <class V, size_t kSlots>
class RunReads {
  static_assert((kSlots & (kSlots - 1)) == 0, "a power of two");

 public:
  // The value of `key`, nullptr when the store has none. `read(key)` returns a const V* into the
  // store (nullptr: absent) and runs only the first time a key is asked for. The pointer stays
  // valid until the next call.
  template <class Read>
  const V* Get(std::string_view key, Read&& read) {
    if (key.size() > kKeyBytes) return Spill(read(key));
    if (slots_.empty()) slots_.resize(kSlots);
    const uint64_t h = KeyMap<V>::HashOf(key);
    const size_t mask = kSlots - 1;
    for (size_t i = h & mask, probes = 0; probes < kMaxProbes; i = (i + 1) & mask, ++probes) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        if (used_ >= kSlots / 4 * 3) break;  // full enough: read through from here on
        const V* v = read(key);
        s.generation = generation_;
        s.hash = h;
        s.size = static_cast<uint8_t>(key.size());
        keybytes::Copy(s.key, key.data(), key.size());
        s.found = v != nullptr;
        s.value = v ? *v : V{};
        ++used_;
        return s.found ? &s.value : nullptr;
      }
      if (s.hash == h && s.size == key.size() && keybytes::Same(s.key, key.data(), key.size()))
        return s.found ? &s.value : nullptr;
    }
    return Spill(read(key));
  }

  void Clear() {
    ++generation_;
    used_ = 0;
    if (generation_ == 0) {  // wrapped: old slots could look current again
      for (Slot& s : slots_) s.generation = 0;
      generation_ = 1;
    }
  }

 private:
  static constexpr size_t kMaxProbes = 64;
  static constexpr size_t kKeyBytes = 46;

  struct Slot {
    uint64_t hash = 0;
    uint32_t generation = 0;
    uint8_t size = 0;
    bool found = false;
    char key[kKeyBytes];
    V value{};
  };

  const V* Spill(const V* v) {
    if (!v) return nullptr;
    spill_ = *v;
    return &spill_;
  }

  std::vector<Slot> slots_;
  uint32_t generation_ = 1;
  size_t used_ = 0;
  V spill_{};
};
