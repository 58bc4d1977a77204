#include "store/SaveWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>
#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "store/SaveFormat.h"

// --- the snapshot of a save ----------------------------------------------------------------------

void StoreChanges::Clear() {
  strings.Clear();
  ints.Clear();
  floats.Clear();
  colors.Clear();
  vectors.Clear();
  longs.Clear();
  bools.Clear();
}

size_t StoreChanges::Room() const {
  return strings.Room() + ints.Room() + floats.Room() + colors.Room() + vectors.Room() + longs.Room() + bools.Room();
}

StoreChanges StoreChanges::Take(StateStore& s, StoreChanges c) {
  s.strings.TakeChanges(c.strings);
  s.ints.TakeChanges(c.ints);
  s.floats.TakeChanges(c.floats);
  s.Colors.TakeChanges(c.colors);
  s.Vectors.TakeChanges(c.vectors);
  s.longs.TakeChanges(c.longs);
  s.bools.TakeChanges(c.bools);
  return c;
}

namespace {
template <class V, class F>
void FromArrays(typename KeyMap<V>::Changes& c, std::vector<std::string>& keys, size_t values, F&& value) {
  c.reset = true;
  size_t n = std::min(keys.size(), values), bytes = 0;
  for (size_t i = 0; i < n; ++i) bytes += keys[i].size();
  c.keys.reserve(bytes);
  c.set.reserve(n);
  for (size_t i = 0; i < n; ++i) c.Add(keys[i], value(i));
}
}  // namespace

StoreChanges StoreChanges::FromRecord(StateStore::SaveObject&& r) {
  StoreChanges c;
  FromArrays<std::string>(c.strings, r.stringKeys, r.stringValues.size(),
                          [&](size_t i) { return std::move(r.stringValues[i]); });
  FromArrays<int>(c.ints, r.intKeys, r.intValues.size(), [&](size_t i) { return r.intValues[i]; });
  FromArrays<float>(c.floats, r.floatKeys, r.floatValues.size(), [&](size_t i) { return r.floatValues[i]; });
  size_t colors = std::min({r.ColorR.size(), r.ColorG.size(), r.ColorB.size(), r.ColorA.size()});
  FromArrays<StoreColor>(c.colors, r.ColorKeys, colors,
                         [&](size_t i) { return StoreColor{r.ColorR[i], r.ColorG[i], r.ColorB[i], r.ColorA[i]}; });
  FromArrays<StoreVector2>(c.vectors, r.Vector2Keys, std::min(r.Vector2X.size(), r.Vector2Y.size()),
                           [&](size_t i) { return StoreVector2{r.Vector2X[i], r.Vector2Y[i]}; });
  FromArrays<int64_t>(c.longs, r.longKeys, r.longValues.size(), [&](size_t i) { return r.longValues[i]; });
  FromArrays<bool>(c.bools, r.boolKeys, r.boolValues.size(), [&](size_t i) { return r.boolValues[i] == 1; });
  return c;
}

// --- the sorted copy -------------------------------------------------------------------------------

namespace {

// Eight bytes of a key from `at` as a big-endian number, zero past its end: comparing these
// compares the keys' bytes in order.
inline uint64_t Chunk(const std::string& key, size_t at) {
  uint64_t v = 0;
  if (at + 8 <= key.size()) {
    std::memcpy(&v, key.data() + at, 8);
    return __builtin_bswap64(v);
  }
  for (size_t i = 0; i < 8; ++i) v = (v << 8) | (at + i < key.size() ? static_cast<unsigned char>(key[at + i]) : 0u);
  return v;
}

// Sorts `ids` by their keys in byte order. The first 24 bytes of each key are copied beside its id
// first, so nearly every comparison ends without touching the key where it lies.
void SortByKey(std::vector<uint32_t>& ids, const std::vector<std::string>& keys) {
  auto less = [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; };
  if (std::is_sorted(ids.begin(), ids.end(), less)) return;  // a copy seeded from a file we wrote
  struct Entry {
    uint64_t c0, c1, c2;
    uint32_t id;
  };
  std::vector<Entry> v;
  v.reserve(ids.size());
  for (uint32_t id : ids) v.push_back({Chunk(keys[id], 0), Chunk(keys[id], 8), Chunk(keys[id], 16), id});
  std::sort(v.begin(), v.end(), [&](const Entry& a, const Entry& b) {
    if (a.c0 != b.c0) return a.c0 < b.c0;
    if (a.c1 != b.c1) return a.c1 < b.c1;
    if (a.c2 != b.c2) return a.c2 < b.c2;
    return keys[a.id] < keys[b.id];
  });
  for (size_t i = 0; i < v.size(); ++i) ids[i] = v[i].id;
}

// One array's text ("intKeys", "ColorR", ...): its entries' texts joined by commas in key order,
// with where each entry's text lies, so the next text copies the runs of unchanged entries as they
// stand and writes again only the entries that are new or changed.
struct Column {
  static constexpr uint32_t kNone = UINT32_MAX;
  std::string text;
  std::vector<uint32_t> at, len;  // by id: the entry's text in `text` (at kNone: not in it)
  // The text before last, kept for its room: the next text is built in it, so a write does not
  // map and fault in megabytes of fresh memory for every group it rebuilds.
  std::string spare;

  void Forget() {
    text.clear();
    spare.clear();
    spare.shrink_to_fit();
    at.clear();
    len.clear();
  }

  // Builds the text of `order`; `fresh(id)` tells an entry to write again, `append(out, id)` writes
  // one. Linear in the entries, but an unchanged run costs one copy rather than an append each.
  template <class Fresh, class Append>
  void Rebuild(const std::vector<uint32_t>& order, size_t ids, Fresh&& fresh, Append&& append) {
    if (text.size() >= kNone) Forget();  // past what the offsets hold: written whole every time
    at.resize(ids, kNone);
    len.resize(ids, 0);
    std::string next = std::move(spare);
    next.clear();
    next.reserve(text.size() + text.size() / 16 + 64);
    size_t runFrom = 0, runTo = 0, runAt = 0;  // the old text's bytes waiting to be copied, and where they go
    auto flush = [&] {
      if (runTo > runFrom) next.append(text, runFrom, runTo - runFrom);
      runFrom = runTo = 0;
    };
    for (size_t i = 0; i < order.size(); ++i) {
      const uint32_t id = order[i];
      const uint32_t from = at[id];
      if (from != kNone && !fresh(id)) {
        if (runTo > runFrom && i > 0 && from == runTo + 1) {  // follows the run's last entry and its comma
          runTo = from + len[id];
        } else {
          flush();
          if (i > 0) next += ',';
          runFrom = from;
          runTo = from + len[id];
          runAt = next.size();
        }
        at[id] = static_cast<uint32_t>(runAt + (from - runFrom));
        continue;
      }
      flush();
      if (i > 0) next += ',';
      const size_t start = next.size();
      append(next, id);
      at[id] = static_cast<uint32_t>(start);
      len[id] = static_cast<uint32_t>(next.size() - start);
    }
    flush();
    text.swap(next);
    spare = std::move(next);
  }
};

template <class V>
struct Group {
  using Stored = std::conditional_t<std::is_same_v<V, bool>, uint8_t, V>;  // no std::vector<bool>
  std::vector<std::string> keys;  // by id; ids are never reused until the group is compacted
  std::vector<Stored> values;
  std::vector<uint8_t> alive;
  // by id: one bit for each value array whose text of the entry must be written again
  std::vector<uint8_t> changed;
  KeyMap<uint32_t> ids;
  std::vector<uint32_t> idOfTag;  // the id of each tag the store's map has told (see KeyMap::Changes)
  std::vector<uint32_t> order;  // the live ids in key order, as of the last Settle
  std::vector<uint32_t> fresh;  // ids added since the last Settle
  bool removed = false;         // entries erased since the last Settle
  size_t dead = 0;

  Column keysText;
  std::vector<Column> valueTexts;
  bool keysStale = true;
  std::vector<uint8_t> valuesStale;

  explicit Group(size_t arrays) : valueTexts(arrays), valuesStale(arrays, 1) {}

  void ValuesChanged() { std::fill(valuesStale.begin(), valuesStale.end(), 1); }
  // Every entry's text is written again: the ids changed or the group was emptied.
  void ForgetTexts() {
    keysText.Forget();
    for (auto& c : valueTexts) c.Forget();
    keysStale = true;
    ValuesChanged();
  }

  // Moves the values out of `c`. The key order is brought up to date by Settle, once for all the
  // change sets a write applies: a writer behind the game applies many days at once, and each
  // day's merge into the order would walk the whole group.
  void Apply(typename KeyMap<V>::Changes& c) {
    if (c.reset) {
      keys.clear();
      values.clear();
      alive.clear();
      changed.clear();
      ids.clear();
      idOfTag.clear();
      order.clear();
      fresh.clear();
      removed = false;
      dead = 0;
      ForgetTexts();
    }
    for (auto& k : c.erased) {
      auto it = ids.find(k);
      if (it == ids.end()) continue;
      alive[it->second] = 0;
      ids.erase(k);
      ++dead;
      removed = true;
    }
    using Changes = typename KeyMap<V>::Changes;
    for (auto& e : c.set) {
      uint32_t id = Column::kNone;
      if (e.at == Changes::kKnown) {
        if (e.tag < idOfTag.size()) id = idOfTag[e.tag];
      } else {
        const std::string_view k = c.Key(e);
        auto it = ids.find(k);
        const bool added = it == ids.end();
        if (!added) {
          id = it->second;
        } else {
          id = static_cast<uint32_t>(keys.size());
          ids[k] = id;
          keys.emplace_back(k);
          values.push_back(std::move(e.value));
          alive.push_back(1);
          changed.push_back(0xFF);
          fresh.push_back(id);
        }
        if (e.tag != Changes::kNoTag) {
          if (e.tag >= idOfTag.size()) idOfTag.resize(e.tag + 1, Column::kNone);
          idOfTag[e.tag] = id;
        }
        if (added) continue;
      }
      if (id >= keys.size() || !alive[id]) {
        cw::Log::Error("A saved change names an entry the save never had; the change is dropped");
        continue;
      }
      Stored& old = values[id];
      if (!(old == e.value)) {
        old = std::move(e.value);
        changed[id] = 0xFF;
        ValuesChanged();
      }
    }
    ids.MarkAllSaved();
  }

  // Takes the erased entries out of the key order and merges in the keys added since the last
  // call (those still alive), then compacts the group when most of its ids are dead.
  void Settle() {
    if (removed) std::erase_if(order, [&](uint32_t id) { return !alive[id]; });
    if (removed) std::erase_if(fresh, [&](uint32_t id) { return !alive[id]; });  // added, then erased
    if (removed || !fresh.empty()) {
      keysStale = true;
      ValuesChanged();
    }
    removed = false;
    if (!fresh.empty()) {
      SortByKey(fresh, keys);
      if (order.empty()) {
        order.swap(fresh);
      } else {
        // a day adds a few keys to many: each finds its place by bisection, and the ids between
        // are moved in runs, without comparing every key of the group
        auto less = [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; };
        std::vector<uint32_t> merged;
        merged.reserve(order.size() + fresh.size());
        auto from = order.begin();
        for (uint32_t id : fresh) {
          auto to = std::lower_bound(from, order.end(), id, less);
          merged.insert(merged.end(), from, to);
          merged.push_back(id);
          from = to;
        }
        merged.insert(merged.end(), from, order.end());
        order.swap(merged);
      }
      fresh.clear();
    }
    if (dead > 1024 && dead * 2 > keys.size()) Compact();
  }

  // Drops the erased entries: ids become the positions in key order.
  void Compact() {
    std::vector<uint32_t> newId(keys.size(), Column::kNone);
    for (uint32_t i = 0; i < order.size(); ++i) newId[order[i]] = i;
    for (uint32_t& id : idOfTag)
      if (id != Column::kNone) id = newId[id];
    std::vector<std::string> k;
    std::vector<Stored> v;
    k.reserve(order.size());
    v.reserve(order.size());
    for (uint32_t id : order) {
      k.push_back(std::move(keys[id]));
      v.push_back(std::move(values[id]));
    }
    keys.swap(k);
    values.swap(v);
    alive.assign(keys.size(), 1);
    changed.assign(keys.size(), 0xFF);
    ids.clear();
    ids.reserve(keys.size());
    for (uint32_t i = 0; i < keys.size(); ++i) {
      ids[keys[i]] = i;
      order[i] = i;
    }
    ids.MarkAllSaved();
    dead = 0;
    ForgetTexts();
  }

  const std::string& KeysText() {
    if (keysStale) {
      // a key's text never changes: only the keys not written yet are
      keysText.Rebuild(order, keys.size(), [](uint32_t) { return false; },
                       [&](std::string& out, uint32_t id) { savefile::AppendString(out, keys[id]); });
      keysStale = false;
    }
    return keysText.text;
  }

  // The text of value array `a`, one entry written by append(out, value, key).
  template <class F>
  const std::string& ValuesText(size_t a, F&& append) {
    Column& col = valueTexts[a];
    if (valuesStale[a]) {
      const auto bit = static_cast<uint8_t>(1u << a);
      col.Rebuild(
          order, keys.size(),
          [&](uint32_t id) {
            const bool again = (changed[id] & bit) != 0;
            changed[id] = static_cast<uint8_t>(changed[id] & ~bit);
            return again;
          },
          [&](std::string& out, uint32_t id) {
            changed[id] = static_cast<uint8_t>(changed[id] & ~bit);
            append(out, values[id], keys[id]);
          });
      valuesStale[a] = 0;
    }
    return col.text;
  }
};

}  // namespace

struct SaveWriter::Copy {
  Group<std::string> strings{1};
  Group<int> ints{1};
  Group<float> floats{1};
  Group<StoreColor> colors{4};
  Group<StoreVector2> vectors{2};
  Group<int64_t> longs{1};
  Group<bool> bools{1};

  void Apply(StoreChanges& c) {
    strings.Apply(c.strings);
    ints.Apply(c.ints);
    floats.Apply(c.floats);
    colors.Apply(c.colors);
    vectors.Apply(c.vectors);
    longs.Apply(c.longs);
    bools.Apply(c.bools);
  }
  void Settle() {
    strings.Settle();
    ints.Settle();
    floats.Settle();
    colors.Settle();
    vectors.Settle();
    longs.Settle();
    bools.Settle();
  }

  // The same text savefile::Write gives for the maps' entries in key order, in pieces that point
  // into the copy's texts (valid until the next change): the files are written from them as they
  // stand, without joining them first.
  std::vector<std::string_view> Pieces() {
    Settle();
    using K = std::string_view;
    auto str = [](std::string& o, const std::string& v, K) { savefile::AppendString(o, v); };
    auto integer = [](std::string& o, auto v, K) { savefile::AppendInteger(o, static_cast<int64_t>(v)); };
    auto boolean = [](std::string& o, bool v, K) { o += v ? '1' : '0'; };
    auto flt = [](const char* array) {
      return [array](std::string& o, float v, K key) { savefile::AppendSavedFloat(o, v, array, key); };
    };
    auto channel = [](const char* array, float StoreColor::*c) {
      return [array, c](std::string& o, const StoreColor& v, K key) { savefile::AppendSavedFloat(o, v.*c, array, key); };
    };
    auto axis = [](const char* array, float StoreVector2::*c) {
      return [array, c](std::string& o, const StoreVector2& v, K key) { savefile::AppendSavedFloat(o, v.*c, array, key); };
    };
    const std::string* parts[18] = {
        &strings.KeysText(),
        &strings.ValuesText(0, str),
        &ints.KeysText(),
        &longs.KeysText(),
        &ints.ValuesText(0, integer),
        &floats.KeysText(),
        &floats.ValuesText(0, flt("floatValues")),
        &bools.KeysText(),
        &bools.ValuesText(0, boolean),
        &longs.ValuesText(0, integer),
        &colors.KeysText(),
        &colors.ValuesText(0, channel("ColorR", &StoreColor::r)),
        &colors.ValuesText(1, channel("ColorG", &StoreColor::g)),
        &colors.ValuesText(2, channel("ColorB", &StoreColor::b)),
        &colors.ValuesText(3, channel("ColorA", &StoreColor::a)),
        &vectors.KeysText(),
        &vectors.ValuesText(0, axis("Vector2X", &StoreVector2::x)),
        &vectors.ValuesText(1, axis("Vector2Y", &StoreVector2::y)),
    };
    static const std::array<std::string, 19> kBetween = [] {
      static constexpr const char* kNames[18] = {
          "stringKeys", "stringValues", "intKeys", "longKeys",    "intValues", "floatKeys",   "floatValues", "boolKeys",  "boolValues",
          "longValues", "ColorKeys",    "ColorR",  "ColorG",      "ColorB",    "ColorA",      "Vector2Keys", "Vector2X", "Vector2Y"};
      std::array<std::string, 19> b;
      for (size_t i = 0; i < 18; ++i) b[i] = std::string(i ? "]," : "{") + '"' + kNames[i] + "\":[";
      b[18] = "]}";
      return b;
    }();
    std::vector<std::string_view> pieces;
    pieces.reserve(37);
    for (size_t i = 0; i < 18; ++i) {
      pieces.emplace_back(kBetween[i]);
      pieces.emplace_back(*parts[i]);
    }
    pieces.emplace_back(kBetween[18]);
    return pieces;
  }

  std::string Text() {
    const std::vector<std::string_view> pieces = Pieces();
    size_t size = 0;
    for (auto p : pieces) size += p.size();
    std::string out;
    out.reserve(size);
    for (auto p : pieces) out += p;
    return out;
  }
};

// --- the writer ----------------------------------------------------------------------------------------

SaveWriter::SaveWriter(cw::DataDir& data, bool threaded)
    : data_(data), threaded_(threaded), copy_(std::make_unique<Copy>()) {
  if (threaded_) thread_ = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
  if (!threaded_) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

uint64_t SaveWriter::Submit(Job job) {
  std::unique_lock lock(mutex_);
  uint64_t ticket = ++submitted_;
  if (!threaded_) {
    lock.unlock();
    Outcome o = Write(job);
    o.first = o.ticket = ticket;
    Recycle(job.changes);
    lock.lock();
    outcomes_.push_back(std::move(o));
    finished_ = ticket;
    return ticket;
  }
  // The thread has not taken the last waiting save yet: this one joins it when it writes every
  // file that one would, which then gets the later state a moment sooner. A copy the new save does
  // not write keeps its own state: the new save waits behind it.
  const auto joins = [&job](const Job& waiting) {
    return std::all_of(waiting.files.begin(), waiting.files.end(), [&job](const std::string& f) {
      return std::find(job.files.begin(), job.files.end(), f) != job.files.end();
    });
  };
  if (!waiting_.empty() && joins(waiting_.back().job)) {
    Job& last = waiting_.back().job;
    if (!job.seedText.empty()) {  // a new start replaces what waited
      last.seedText = std::move(job.seedText);
      last.changes.clear();
    }
    for (auto& c : job.changes) last.changes.push_back(std::move(c));
    last.files = std::move(job.files);
    if (job.afterWrite) last.afterWrite = std::move(job.afterWrite);
    waiting_.back().last = ticket;
  } else {
    waiting_.push_back({std::move(job), ticket, ticket});
  }
  lock.unlock();
  wake_.notify_one();
  return ticket;
}

StoreChanges SaveWriter::Spare() {
  std::lock_guard lock(mutex_);
  if (spare_.empty()) return {};
  StoreChanges c = std::move(spare_.back());
  spare_.pop_back();
  spareRoom_ -= std::min(spareRoom_, c.Room());
  return c;
}

void SaveWriter::Recycle(std::vector<StoreChanges>& spent) {
  for (auto& c : spent) c.Clear();
  std::lock_guard lock(mutex_);
  for (auto& c : spent) {
    const size_t room = c.Room();
    if (room > kSpareRoom || spareRoom_ + room > kSparesRoom) continue;
    spareRoom_ += room;
    spare_.push_back(std::move(c));
  }
}

bool SaveWriter::Finished(uint64_t ticket) const {
  std::lock_guard lock(mutex_);
  return finished_ >= ticket;
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return finished_ == submitted_; });
}

bool SaveWriter::Idle() const {
  std::lock_guard lock(mutex_);
  return finished_ == submitted_ && outcomes_.empty();
}

std::vector<SaveWriter::Outcome> SaveWriter::Take() {
  std::lock_guard lock(mutex_);
  std::vector<Outcome> out;
  out.swap(outcomes_);
  return out;
}

std::string SaveWriter::TextForTest() {
  Wait();
  return copy_->Text();
}

void SaveWriter::Run() {
#if defined(__linux__)
  // Below the game's own threads: woken by a save, the writer would otherwise take the CPU the
  // main thread is drawing on (a busy machine has no other free) for the rest of a frame.
  const id_t self = static_cast<id_t>(gettid());
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, self);  // the game's, inherited
  if (errno == 0) setpriority(PRIO_PROCESS, self, std::min(19, nice + kWriterNice));
#endif
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !waiting_.empty() || stop_; });
    if (waiting_.empty()) break;  // stopping, and nothing is waiting
    Waiting w = std::move(waiting_.front());
    waiting_.pop_front();
    const uint64_t last = w.last;
    busy_ = true;
    lock.unlock();
    Outcome o = Write(w.job);
    o.first = w.first;
    o.ticket = last;
    Recycle(w.job.changes);
    w.job = Job{};
    lock.lock();
    outcomes_.push_back(std::move(o));
    finished_ = last;
    busy_ = false;
    idle_.notify_all();
  }
}

SaveWriter::Outcome SaveWriter::Write(Job& job) {
  if (!job.seedText.empty()) {
    StateStore::SaveObject record;
    std::string error;
    if (savefile::Read(job.seedText, record, error)) {
      StoreChanges all = StoreChanges::FromRecord(std::move(record));
      copy_->Apply(all);
    } else {
      StoreChanges empty;
      for (bool* reset : {&empty.strings.reset, &empty.ints.reset, &empty.floats.reset, &empty.colors.reset,
                          &empty.vectors.reset, &empty.longs.reset, &empty.bools.reset})
        *reset = true;
      copy_->Apply(empty);
    }
    std::string().swap(job.seedText);
  }
  for (auto& c : job.changes) copy_->Apply(c);
  Outcome o;
  // The files, then the preferences, each waiting for the first file ("/save.txt"; without it the
  // copies and the mark of a save wait for the next save).
  const std::vector<std::string_view> pieces = job.files.empty() ? std::vector<std::string_view>{} : copy_->Pieces();
  cw::FileBatch batch;
  std::vector<size_t> at;
  for (const auto& f : job.files) at.push_back(data_.AddTo(batch, f, pieces));
  const size_t flush = job.afterWrite ? job.afterWrite.addTo(batch, 0) : cw::FileBatch::kNone;
  batch.Commit();
  o.written = job.files.empty() || batch.Written(at[0]);
  for (size_t i = 0; i < job.files.size(); ++i) {
    if (batch.Written(at[i])) continue;
    o.failedFiles.push_back(job.files[i]);
    if (o.error.empty()) o.error = batch.Failure(at[i]);
    if (i == 0) break;
  }
  if (o.written && flush != cw::FileBatch::kNone) o.afterWriteOk = batch.Written(flush);
  return o;
}
