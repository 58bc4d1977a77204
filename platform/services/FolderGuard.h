#pragma once
// The guard of the data folder: which folder the game holds, and whether the folder that stands at
// its path before a write is still that one, or one the game may take back, or another game's.
// LocalDataDir asks it before every write, removal or renaming, and writes through the folder it
// lends, so the folder judged is the folder written.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/WriteReason.h"

namespace cw {

// Why a data folder could not be taken, as the player is told it (Services::StartRefusal): what
// stands in the way, with no path in it, the path it is about (the folder, or what stands in the
// lock file's place), and what to do about it where there is something to do. `kind` says which
// refusal it is, so that it can be told in another language too.
struct LockRefusal {
  enum class Kind { Unknown, Another, Cannot, LockFileInTheWay };
  std::string what, path, remedy;
  Kind kind = Kind::Unknown;
  // What it names: the reason the folder cannot be locked, as `what` gives it, or what stands in
  // the lock file's place ("a folder"); with the system's error number behind a reason (0: none),
  // and whether it is the lock file's.
  std::string detail;
  int error = 0;
  bool lockFile = false;
};

// A descriptor of the data folder the game holds, its own (closed with it), through which one write
// reaches that folder whatever stands at its path by then; -1 where the game holds no folder (one
// that could not be made), and the file is then reached by its path.
class FolderLease {
 public:
  FolderLease() = default;
  explicit FolderLease(int fd) : fd_(fd) {}
  FolderLease(FolderLease&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FolderLease& operator=(FolderLease&& other) noexcept;
  FolderLease(const FolderLease&) = delete;
  FolderLease& operator=(const FolderLease&) = delete;
  ~FolderLease();
  int fd() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// The digest of a text given in pieces, the same however it is cut: its length and 64 bits.
class TextDigest {
 public:
  using Value = std::pair<uint64_t, uint64_t>;
  void Add(std::string_view s);
  Value Done();

 private:
  void Mix(uint64_t w);
  uint64_t size_ = 0, hash_ = 0x243F6A8885A308D3ull;
  unsigned char tail_[8] = {};
  size_t held_ = 0;
};

// Texts of the data folder's files, by their digests: those the game wrote there. Only the texts
// count, not the files' times or numbers, so a copy of the folder made by any tool is recognised.
class OwnTexts {
 public:
  void Note(TextDigest::Value text) { texts_.insert(text); }
  // Whether a text of `size` bytes may be one of them (then the file is read for its digest).
  bool MayHold(uint64_t size) const;
  bool Holds(TextDigest::Value text) const { return texts_.count(text) > 0; }

 private:
  std::set<TextDigest::Value> texts_;
};

// What a file is, as a look at it tells without reading it: where a file under a name still has
// the same, it holds the text it held.
struct FileIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t modified = 0;  // nanoseconds
  static FileIdentity Of(const struct stat& st);
  bool operator==(const FileIdentity&) const = default;
};

// Removes the new files that a killed game's writes left in the folder open at `folder`: the names
// the writer makes beside one of `files` (TempName.h), whatever their age, save one that a live
// process still writes (it holds a lock on it). No other name is touched.
void RemoveLeftoverTemps(int folder, const std::vector<std::string>& files);

// The digest of the plain file `name` inside the folder open at `folder` (AT_FDCWD: a path), read a
// block at a time; none when it cannot be read.
std::optional<TextDigest::Value> FileDigestAt(int folder, const std::string& name);

// What the guard found at the data folder's path before a write, and what follows from it: whether
// the write goes on, the log's line and its level, and the reason the player is told.
struct Verdict {
  enum class Kind {
    Held,       // the folder the game holds: the write goes on, nothing is said
    None,       // no folder is held, and none can be made: the write goes on and fails for its reason
    Locked,     // none could be made when the game started; made now and locked
    Made,       // removed while the game ran; made again and locked
    TakenBack,  // replaced by one that holds only this game's files; locked again
    Another,    // another game holds it, or its chipwright.lock is another game's
    NotOurs,    // it holds a save, copy or preferences file this game may not write over
    Cannot,     // it cannot be locked (the system's reason)
  };
  Kind kind = Kind::Held;
  std::string detail;  // what was found ("its chipwright.lock is another game's"), a file's name, or the system's reason
  // For NotOurs: what the file named holds, as the player is told it; and whether it is a text the
  // game found there and has written over since (the folder as the game found it, put back).
  FolderReason reason = FolderReason::Saves;
  bool writtenOver = false;
  int error = 0;  // for Cannot: the system's error number (none: `detail` says why)

  // Whether the write may go on.
  bool Kept() const { return kind <= Kind::TakenBack; }
  // Whether the folder is another game's for good: nothing more is written there.
  bool Lost() const { return kind == Kind::Another || kind == Kind::NotOurs; }
  // The level of the log's line; none where nothing is said.
  std::optional<LogLevel> Level() const;
  std::string LogLine(const std::string& root) const;
  // Why a write was refused (DataDir::LastWriteFailure); empty when kept.
  WriteFailure Failure() const;
};

class FolderGuard {
 public:
  // `judged` names the files that say whose a folder is besides chipwright.lock (the saves, their
  // copies, the preferences: "save.txt"), in the order a refusal names them; no other file is asked
  // about. chipwright.lock holds this run's mark and those of the runs before it.
  FolderGuard(std::string root, std::vector<std::string> judged);
  ~FolderGuard();
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;

  // Takes the folder for this process (LocalDataDir::Lock says how); false with the reason.
  bool Take(std::string& error, LockRefusal& refusal, bool& tell);
  // Before a write: judges the folder at the path where it is not the one held, or where one of
  // its judged files is not the file the game last saw there, takes it back or gives it up, and logs
  // what it found. Where the write may go on, `lease` (if given) gets the
  // folder to write through.
  Verdict Keep(FolderLease* lease = nullptr);
  // Whether the folder at the path is still the one held, and a lease of it where it is; asks nothing
  // of the files inside and reads none, so the log may ask it at every line.
  FolderLease Lend();
  bool Held() { return Lend().fd() >= 0; }
  // A text about to be written into the folder.
  void Wrote(TextDigest::Value text);
  // The text that now stands under `name` (one of the judged files), written by this game, and
  // what the file is: the next look that finds it so asks nothing more of it.
  void Placed(const std::string& name, TextDigest::Value text, const struct stat& st);
  // Right after a swap: whether the file that stood under `name` (one of the judged files), now at
  // `at` inside `folder`, is one the game may replace: the file judged before the write, or one
  // that holds a text the game may write over there, as Keep asks. One that arrived since and is not
  // the game's gives the folder up as Keep does (the verdict says why), and the caller trades the
  // two back. Where no plain file stands at `at`, nothing is asked.
  Verdict Replaced(const std::string& name, int folder, const std::string& at);
  // Lets go of the folder: nothing more is lent or kept (the folder's owner is gone).
  void Release();

  // Test seams: `seen` sees every identity the guard reads of the folder and of its lock file (to play
  // a file system whose numbers change); `judging` runs while a folder is judged.
  std::function<void(struct stat&)> seen;
  std::function<void()> judging;
  // Where set and not 0, every lock the guard takes while it judges a folder fails with this error
  // (a file system that has no locks to give).
  std::function<int()> lockError;

 private:
  // What the game knows of one of the judged files: what it was when the game last looked, the text
  // it found there when it took the folder, and the text it last placed there. A text found counts
  // only under the name it was found under: a copy's save.txt that holds the backup the game found
  // is no save it found.
  struct Named {
    std::string name;
    std::optional<FileIdentity> seen;
    std::optional<TextDigest::Value> found, last;
  };
  // Whether `text` under `n` in the folder held is the game's own: the text last placed there (at
  // first, the one found there), or any text this run wrote (a save's text stands under save.txt and a copy's name alike).
  bool OwnText(const Named& n, TextDigest::Value text) const { return n.last == text || wrote_.Holds(text); }

  bool SameFile(int fd, int at, const std::string& name, bool followLink);
  bool MarkedOurs(int folder) const;
  bool OursByOwnLock(int folder);
  // Whether the folder at the path is the one held, and whether its lock file is too; under state_
  // (or judging_, which alone changes them).
  bool FolderHeld();
  bool HeldLocked();
  // Whether each judged file of the folder held, and its lock file, is as the game last saw it;
  // under state_.
  bool FilesAsSeen();
  // Notes what the lock file held is now, after the game's own write of it or a judgement that
  // found it the game's; under state_.
  void NoteLock();
  // A lease of the folder held; under state_.
  FolderLease LeaseLocked() const;
  // Closes the descriptors held: the locks go with them.
  void LetGo();
  // Judges the folder at the path, which is not (all) the one held, and takes it where it is the
  // game's own; under judging_.
  Verdict Judge();
  // The first judged file in `folder` that holds a text the game may not write over, as a NotOurs
  // verdict: in the folder held (`held`), any the game neither placed there last nor wrote; in a
  // folder put in its place, any that is none the game wrote or found under its name, or else,
  // where the folder is the one the game found (each text in it is the one found under its name),
  // any the game has written over.
  // What each judged file of a folder taken back is and holds (none where there is none).
  using SeenText = std::pair<std::optional<FileIdentity>, TextDigest::Value>;
  std::optional<Verdict> NotOursIn(int folder, bool held, std::vector<SeenText>* texts);
  // A lock on `fd` (flock, never waiting): 0, or the error.
  int LockOn(int fd) const;
  bool Known(const std::string& mark) const;
  void WriteMark(int fd) const;
  void NoteFound();

  const std::string root_;
  std::vector<Named> named_;
  std::mutex judging_;  // one judgement at a time; never asked by Lend, so the log waits for none
  std::mutex state_;    // what follows, held only for moments
  bool taken_ = false;
  bool released_ = false;
  std::optional<Verdict> lost_;  // the folder is another game's: every later write is refused so
  int folderFd_ = -1;            // the folder's own descriptor, locked
  int lockFd_ = -1;              // chipwright.lock's, locked; none where it cannot be made
  std::optional<FileIdentity> lockSeen_;  // what chipwright.lock was when the game last wrote or judged it
  std::string mark_;             // this run's mark, the first line of chipwright.lock
  std::string lockText_;         // what this run writes into chipwright.lock: its mark, then earlier runs'
  std::set<std::string> marks_;  // the marks of the runs that held the folder before, as the lock file told them
  OwnTexts wrote_;
};

}  // namespace cw
