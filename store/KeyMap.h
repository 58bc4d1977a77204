#pragma once
// A hash map from string keys to values, laid out for a store of tens of thousands of keys that the
// game reads every day: entries sit densely in one vector, and an open-addressing index of
// (hash, position) pairs finds them with one probe in the common case. The part of the
// std::unordered_map interface the game uses is kept (find, count, operator[], erase, clear, size,
// iteration over key/value pairs); iteration order is insertion order until an erase moves the
// last entry into the hole.
//
// Values change only through operator[] and insert_or_assign (iteration and find are read-only), so
// the map knows which entries changed since the save last asked: TakeChanges hands over those
// entries and the erased keys, in time proportional to the changes, not to the map.
//
// A Place remembers where a key's entry sits, so code that reads and writes the same keys every day
// reaches them without hashing or comparing the key: the place holds while the map has erased
// nothing since (only an erase or a clear moves entries; an insert appends). Each map, and each
// erase, takes a number no other map or erase has had, so a place found in one map is never
// trusted by another.
//
// Keys are valid UTF-8, as the save file needs them: a key with broken byte sequences stands for its
// repaired form (each broken byte read as U+FFFD), in memory as in the file, and the repair is logged
// when such a key is first stored.
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "store/HugePageAllocator.h"
#include "store/KeyBytes.h"
#include "store/Utf8.h"

template <class V>
class KeyMap {
 public:
  using value_type = std::pair<std::string, V>;
  template <class T>
  using Array = std::vector<T, HugePageAllocator<T>>;  // the entries and the index
  using const_iterator = typename Array<value_type>::const_iterator;
  using iterator = const_iterator;

  KeyMap() = default;
  // A copy tells its receiver every key again (see Changes).
  KeyMap(const KeyMap& o)
      : entries_(o.entries_), slots_(o.slots_), changed_(o.changed_), changedList_(o.changedList_),
        erased_(o.erased_), reset_(o.reset_), tags_(o.tags_), freeTags_(o.freeTags_), nextTag_(o.nextTag_),
        telling_(o.telling_ + 1) {}
  KeyMap(KeyMap&& o) noexcept
      : entries_(std::move(o.entries_)), slots_(std::move(o.slots_)), changed_(std::move(o.changed_)),
        changedList_(std::move(o.changedList_)), erased_(std::move(o.erased_)), reset_(o.reset_),
        tags_(std::move(o.tags_)), freeTags_(std::move(o.freeTags_)), nextTag_(o.nextTag_),
        telling_(o.telling_ + 1) {
    o.Moved();
  }
  KeyMap& operator=(const KeyMap& o) {
    if (this != &o) {
      KeyMap copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  KeyMap& operator=(KeyMap&& o) noexcept {
    if (this != &o) {
      entries_ = std::move(o.entries_);
      slots_ = std::move(o.slots_);
      changed_ = std::move(o.changed_);
      changedList_ = std::move(o.changedList_);
      erased_ = std::move(o.erased_);
      reset_ = o.reset_;
      tags_ = std::move(o.tags_);
      freeTags_ = std::move(o.freeTags_);
      nextTag_ = o.nextTag_;
      telling_ = std::max(telling_, o.telling_) + 1;
      epoch_ = NewEpoch();
      o.Moved();
    }
    return *this;
  }

  // Where a key was last found in a map (see the top of the file); starts unknown.
  struct Place {
    uint32_t pos = kEmpty;
    uint64_t epoch = 0;
  };
  // The value of `key`, or null when the map has none; `place` is used and kept up to date.
  // The remembered place is the daily path and stays small enough to inline; the lookup is kept
  // out of line.
  const V* Find(std::string_view key, Place& place) const {
    if (place.epoch == epoch_ && place.pos < entries_.size()) {
      AssertPlace(key, place.pos);
      return &entries_[place.pos].second;
    }
    return FindAgain(key, place);
  }
  // As operator[], through `place`.
  V& At(std::string_view key, Place& place) {
    if (place.epoch == epoch_ && place.pos < entries_.size()) {
      AssertPlace(key, place.pos);
      Mark(place.pos);
      return entries_[place.pos].second;
    }
    return AtAgain(key, place);
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The hash the map files a key under.
  static uint64_t HashOf(std::string_view key) { return Hash(key); }

  const_iterator find(std::string_view key) const {
    long p = Locate(key, Hash(key));
    if (p < 0) {
      std::string fixed;
      if (!Repaired(key, fixed)) return end();
      p = Locate(fixed, Hash(fixed));
    }
    return p < 0 ? end() : begin() + p;
  }
  size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }

  V& operator[](std::string_view key) { return entries_[PosOf(key)].second; }
  void insert_or_assign(std::string_view key, V value) { (*this)[key] = std::move(value); }
  V& operator[](const char* key) { return (*this)[std::string_view(key)]; }
  // As operator[], taking the key's storage when the key is new (a load moves its keys in).
  V& operator[](std::string&& key) {
    uint64_t h = Hash(key);
    long p = Locate(key, h);
    if (p < 0) {
      std::string fixed;
      if (Repaired(key, fixed)) return (*this)[std::string_view(key)];
      return Insert(std::move(key), h, V{});
    }
    Mark(static_cast<uint32_t>(p));
    return entries_[static_cast<size_t>(p)].second;
  }

  size_t erase(std::string_view key) {
    std::string fixed;
    if (Repaired(key, fixed)) return EraseValid(fixed);
    return EraseValid(key);
  }

  // What changed since the last call: the entries set (their values now) and the keys erased, or
  // `reset` when the map was cleared first. A key can stand in both lists (erased, then set again):
  // erasures apply first.
  //
  // Each entry has a number, its tag, that stays with it while it lives (a tag freed by an erase
  // goes to a later key). An entry's key is sent once with its tag, into `keys`; after that the
  // entry comes by its tag alone (`at` kKnown), so a day's changes copy the keys of the new
  // entries only. The receiver keeps which key each tag names; every set taken must reach it, in
  // order. A clear, MarkAllSaved and a copy or move of the map send every key again. A set
  // emptied by Clear keeps its room, and refilling it allocates nothing while the changes fit.
  struct Changes {
    static constexpr size_t kKnown = SIZE_MAX;
    static constexpr uint32_t kNoTag = UINT32_MAX;  // a key sent without a tag (a whole record)
    struct Set {
      size_t at;  // the key's bytes in `keys`, or kKnown
      uint32_t size;
      uint32_t tag;
      V value;
    };
    bool reset = false;
    std::vector<std::string> erased;
    std::string keys;
    std::vector<Set> set;

    std::string_view Key(const Set& s) const { return std::string_view(keys).substr(s.at, s.size); }
    void Add(std::string_view key, V value, uint32_t tag = kNoTag) {
      set.push_back({keys.size(), static_cast<uint32_t>(key.size()), tag, std::move(value)});
      keys.append(key);
    }
    void AddKnown(uint32_t tag, V value) { set.push_back({kKnown, 0, tag, std::move(value)}); }
    size_t Room() const {  // the bytes its buffers hold
      return keys.capacity() + set.capacity() * sizeof(Set) + erased.capacity() * sizeof(std::string);
    }
    void Clear() {
      reset = false;
      erased.clear();
      keys.clear();
      set.clear();
    }
  };
  // Fills `out` (emptied first, its room reused) with the changes.
  void TakeChanges(Changes& out) {
    out.Clear();
    out.reset = reset_;
    out.erased.swap(erased_);
    out.set.reserve(changedList_.size());
    for (uint32_t pos : changedList_)
      if (pos < entries_.size() && changed_[pos]) {
        changed_[pos] = 0;
        Tag& t = tags_[pos];
        if (t.toldIn == telling_) {
          out.AddKnown(t.number, entries_[pos].second);
        } else {
          out.Add(entries_[pos].first, entries_[pos].second, t.number);
          t.toldIn = telling_;
        }
      }
    changedList_.clear();
    reset_ = false;
  }
  // Forgets the changes: the map as it is now is what was saved (or loaded).
  void MarkAllSaved() {
    for (uint32_t pos : changedList_)
      if (pos < changed_.size()) changed_[pos] = 0;
    changedList_.clear();
    erased_.clear();
    reset_ = false;
    ++telling_;
  }
  bool HasChanges() const { return reset_ || !changedList_.empty() || !erased_.empty(); }

 private:
  size_t EraseValid(std::string_view key) {
    if (slots_.empty()) return 0;
    uint64_t h = Hash(key);
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.pos == kEmpty) return 0;
      if (s.hash == static_cast<uint32_t>(h) && keybytes::Same(entries_[s.pos].first, key)) {
        uint32_t pos = s.pos;
        freeTags_.push_back(tags_[pos].number);
        RemoveSlot(i);
        MoveLastInto(pos);
        epoch_ = NewEpoch();
        erased_.emplace_back(key);
        return 1;
      }
    }
  }

 public:

  // Equal when both hold the same keys with equal values, in whatever order.
  bool operator==(const KeyMap& o) const {
    if (size() != o.size()) return false;
    for (auto& [k, v] : entries_) {
      auto it = o.find(k);
      if (it == o.end() || !(it->second == v)) return false;
    }
    return true;
  }

  void clear() {
    epoch_ = NewEpoch();
    entries_.clear();
    slots_.clear();
    changed_.clear();
    changedList_.clear();
    erased_.clear();
    reset_ = true;
    ForgetTags();
  }
  void reserve(size_t n) {
    entries_.reserve(n);
    changed_.reserve(n);
    tags_.reserve(n);
    if (n * 2 > slots_.size()) Rehash(n * 2);
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

  static uint64_t NewEpoch() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  // A moved-from map is empty and trusts no place found before.
  void Moved() {
    entries_.clear();
    slots_.clear();
    changed_.clear();
    changedList_.clear();
    erased_.clear();
    reset_ = false;
    epoch_ = NewEpoch();
    ForgetTags();
  }
  void ForgetTags() {
    tags_.clear();
    freeTags_.clear();
    nextTag_ = 0;
    ++telling_;
  }
  // Debug builds check that a trusted place still holds its key (or the key's repaired form).
  void AssertPlace([[maybe_unused]] std::string_view key, [[maybe_unused]] uint32_t pos) const {
#ifndef NDEBUG
    const std::string& held = entries_[pos].first;
    if (!keybytes::Same(held, key) && (utf8::Valid(key) || held != utf8::Repair(key))) {
      cw::Log::Error("A remembered store place no longer holds \"" + std::string(key) + "\"");
      std::abort();
    }
#endif
  }

  [[gnu::noinline]] const V* FindAgain(std::string_view key, Place& place) const {
    const_iterator it = find(key);
    if (it == end()) return nullptr;
    place = {static_cast<uint32_t>(it - begin()), epoch_};
    return &it->second;
  }
  [[gnu::noinline]] V& AtAgain(std::string_view key, Place& place) {
    place = {PosOf(key), epoch_};
    return entries_[place.pos].second;
  }
  // The place of `key`'s entry, made (with a default value) when the map has none; marked changed.
  uint32_t PosOf(std::string_view key) {
    uint64_t h = Hash(key);
    long p = Locate(key, h);
    if (p < 0) {
      std::string fixed;
      if (Repaired(key, fixed)) {
        h = Hash(fixed);
        p = Locate(fixed, h);
        if (p < 0) {
          cw::Log::Warning("A store key with broken UTF-8 is kept as \"" + fixed + "\"");
          Insert(std::move(fixed), h, V{});
          return static_cast<uint32_t>(entries_.size() - 1);
        }
      } else {
        Insert(std::string(key), h, V{});
        return static_cast<uint32_t>(entries_.size() - 1);
      }
    }
    Mark(static_cast<uint32_t>(p));
    return static_cast<uint32_t>(p);
  }
  // Eight bytes, so a cache line holds eight: the low half of the key's hash, which also gives the
  // slot the key belongs in, and the key's place among the entries.
  struct Slot {
    uint32_t hash = 0;
    uint32_t pos = kEmpty;
  };

  // Eight bytes at a time with a multiply-xorshift step, the tail read as the last eight bytes
  // (overlapping) so no byte loop runs for the usual keys of 8 to 40 characters.
  static uint64_t Hash(std::string_view key) {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xFF51AFD7ED558CCDull);
    auto step = [&h](uint64_t v) {
      h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    };
    if (n >= 8) {
      size_t i = 0;
      for (; i + 8 <= n; i += 8) step(keybytes::Load8(p + i));
      if (i < n) step(keybytes::Load8(p + n - 8));
    } else if (n >= 4) {
      step((uint64_t{keybytes::Load4(p)} << 32) | keybytes::Load4(p + n - 4));
    } else if (n > 0) {
      step((uint64_t{static_cast<unsigned char>(p[0])} << 16) |
           (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) | static_cast<unsigned char>(p[n - 1]));
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
  }

  long Locate(std::string_view key, uint64_t h) const {
    if (slots_.empty()) return -1;
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.pos == kEmpty) return -1;
      if (s.hash == static_cast<uint32_t>(h) && keybytes::Same(entries_[s.pos].first, key))
        return static_cast<long>(s.pos);
    }
  }

  // Whether every byte of `key` is below 0x80, read eight bytes at a time.
  static bool Ascii(std::string_view key) {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t seen = 0;
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      seen |= word;
    }
    for (; n > 0; ++p, --n) seen |= static_cast<unsigned char>(*p);
    return (seen & 0x8080808080808080ULL) == 0;
  }
  // A key with broken UTF-8 gives its repaired form in `fixed`; false for a valid key (the usual,
  // all-ASCII case costs one pass over the bytes, and only after a lookup missed).
  static bool Repaired(std::string_view key, std::string& fixed) {
    if (Ascii(key) || utf8::Valid(key)) return false;
    fixed = utf8::Repair(key);
    return true;
  }

  void Mark(uint32_t pos) {
    if (!changed_[pos]) {
      changed_[pos] = 1;
      changedList_.push_back(pos);
    }
  }

  V& Insert(std::string key, uint64_t h, V value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(16, slots_.size() * 2));
    uint32_t pos = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    changed_.push_back(0);
    uint32_t tag = nextTag_;
    if (freeTags_.empty()) {
      ++nextTag_;
    } else {
      tag = freeTags_.back();
      freeTags_.pop_back();
    }
    tags_.push_back({tag, 0});
    Mark(pos);
    FileSlot(h, pos);
    return entries_.back().second;
  }

  void FileSlot(uint64_t h, uint32_t pos) {
    size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    while (slots_[i].pos != kEmpty) i = (i + 1) & mask;
    slots_[i] = {static_cast<uint32_t>(h), pos};
  }

  void Rehash(size_t want) {
    size_t n = 16;
    while (n < want) n *= 2;
    Array<Slot> old;
    old.swap(slots_);
    slots_.assign(n, Slot{});
    for (auto& s : old)
      if (s.pos != kEmpty) FileSlot(s.hash, s.pos);
  }

  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  void RemoveSlot(size_t i) {
    size_t mask = slots_.size() - 1;
    size_t j = i;
    for (;;) {
      j = (j + 1) & mask;
      if (slots_[j].pos == kEmpty) break;
      size_t home = slots_[j].hash & mask;
      // Move slot j back into the hole at i unless its home lies cyclically in (i, j].
      bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (!homeBetween) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot{};
  }

  // Fills the hole an erase left in the entries with the last entry, and points its slot there.
  void MoveLastInto(uint32_t pos) {
    uint32_t last = static_cast<uint32_t>(entries_.size() - 1);
    if (pos != last) {
      uint64_t h = Hash(entries_[last].first);
      size_t mask = slots_.size() - 1;
      for (size_t i = h & mask;; i = (i + 1) & mask)
        if (slots_[i].pos == last) {
          slots_[i].pos = pos;
          break;
        }
      entries_[pos] = std::move(entries_[last]);
      changed_[pos] = 0;
      if (changed_[last]) Mark(pos);
      tags_[pos] = tags_[last];
    }
    entries_.pop_back();
    changed_.pop_back();
    tags_.pop_back();
  }

  Array<value_type> entries_;
  Array<Slot> slots_;
  // Per entry: changed since the last TakeChanges; the positions marked, in marking order (an
  // entry moved by an erase is marked again at its new place, and stale positions are skipped).
  std::vector<uint8_t> changed_;
  std::vector<uint32_t> changedList_;
  std::vector<std::string> erased_;
  bool reset_ = false;
  // Per entry: its tag, and the round of telling in which its key was sent (0: not yet). A round
  // ends whenever the receiver may have lost the keys (see Changes).
  struct Tag {
    uint32_t number;
    uint32_t toldIn;
  };
  std::vector<Tag> tags_;
  std::vector<uint32_t> freeTags_;
  uint32_t nextTag_ = 0;
  uint32_t telling_ = 1;
  uint64_t epoch_ = NewEpoch();
};
