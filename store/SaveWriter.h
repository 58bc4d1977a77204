#pragma once
// The writer of the save files. A save takes, on the main thread, only what changed in the store's
// maps since the last save (KeyMap::TakeChanges); the writer applies that to its own copy of the
// state, which it keeps in key order, builds the file's text from it and writes the files and the
// preferences' flush as one batch (each file written aside, flushed and swapped in; the copies and
// the preferences after the save). With a thread of its own none of this touches a frame.
//
// A save handed in while an earlier one is still waiting for the thread joins it when it writes
// every file the waiting one would: the thread then applies both changes and writes once, the
// latest state. Otherwise it waits behind it, so that a copy (a backup, an autosave) holds the
// state of its own call and never a later one. Each save gets a ticket; Finished(t) tells when it
// is on disk (or failed), and Take() hands the outcomes to the main thread in order.
//
// The copy is kept sorted group by group, and the text of a group's keys and of its values is kept
// between saves: a save re-sorts only the keys that are new, merges them in, and rebuilds the text
// of a group only when that group changed.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Services.h"
#include "store/KeyMap.h"
#include "store/StateStore.h"

struct StoreChanges {
  KeyMap<std::string>::Changes strings;
  KeyMap<int>::Changes ints;
  KeyMap<float>::Changes floats;
  KeyMap<StoreColor>::Changes colors;
  KeyMap<StoreVector2>::Changes vectors;
  KeyMap<int64_t>::Changes longs;
  KeyMap<bool>::Changes bools;

  // Takes the changes of every map of `store` into `into`, a spent set whose room is reused.
  static StoreChanges Take(StateStore& store, StoreChanges into = {});
  // The whole content of a record as changes onto an empty copy (moves the record's texts), with
  // the pairing rules of StateStore::FillMaps.
  static StoreChanges FromRecord(StateStore::SaveObject&& record);
  // Empties every map's changes, keeping their room.
  void Clear();
  size_t Room() const;  // the bytes its buffers hold
};

class SaveWriter {
 public:
  struct Job {
    // A save-file text the copy starts from, read before the changes (the load's own text).
    std::string seedText;
    std::vector<StoreChanges> changes;  // applied in order
    std::vector<std::string> files;     // "/save.txt" first, then the copies
    // The preferences' flush, replaced after the first file (written with the files, in one
    // batch: see cw::FileBatch).
    cw::PreparedFlush afterWrite;
  };
  struct Outcome {
    uint64_t ticket = 0;  // the last save this write served (earlier ones joined it)
    uint64_t first = 0;   // the first save it served
    bool written = false;  // the first file ("/save.txt") is on disk
    std::vector<std::string> failedFiles;
    cw::WriteFailure error;  // why the first failed file failed
    bool afterWriteOk = true;
  };

  // `threaded` false: every save is written at once on the calling thread (the in-memory test
  // services are not made for two threads).
  SaveWriter(cw::DataDir& data, bool threaded);
  ~SaveWriter();  // writes what is waiting, then stops the thread
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands in a save; returns its ticket. A job with no files only brings the copy up to date.
  uint64_t Submit(Job job);
  bool Finished(uint64_t ticket) const;
  // A change set for the next save to fill: the writer empties the sets it has applied and keeps a
  // few with their room, so a day's save allocates nothing on the game's thread while its changes
  // fit (an empty set while none is spare).
  StoreChanges Spare();
  // Blocks until every save handed in so far is written or failed.
  void Wait();
  // Every save handed in is written (or failed) and its outcome taken: nothing is left to settle.
  bool Idle() const;
  // The outcomes of finished saves since the last call, oldest first.
  std::vector<Outcome> Take();
  bool threaded() const { return threaded_; }
  // How much nicer than the game the writer thread runs (Linux): it gives way to the game's threads.
  static constexpr int kWriterNice = 10;

  // How the text is built, for tests and benchmarks: the copy's text as it stands (the writer must
  // be idle: call Wait first).
  std::string TextForTest();

  struct Copy;  // the sorted copy of the seven maps and its cached texts

 private:
  void Run();
  Outcome Write(Job& job);
  // Empties applied sets and keeps them as spares (not under the lock). While the disk is slow many
  // days' sets wait for one write and come back together, so the spares are bounded by their bytes
  // (kSparesRoom in all), not by their number; a set as big as a whole store's (a load, a new game)
  // is let go instead of kept for good.
  void Recycle(std::vector<StoreChanges>& spent);
  static constexpr size_t kSpareRoom = size_t{1} << 20, kSparesRoom = size_t{8} << 20;

  cw::DataDir& data_;
  const bool threaded_;
  std::unique_ptr<Copy> copy_;

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  struct Waiting {
    Job job;
    uint64_t first = 0, last = 0;  // the tickets it serves
  };
  std::deque<Waiting> waiting_;  // oldest first
  uint64_t submitted_ = 0, finished_ = 0;
  bool busy_ = false, stop_ = false;
  std::vector<Outcome> outcomes_;
  std::vector<StoreChanges> spare_;
  size_t spareRoom_ = 0;  // the bytes the spares hold
  std::thread thread_;
};
