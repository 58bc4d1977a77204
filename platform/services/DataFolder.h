#pragma once
// The data folder: its files written whole and replaced in one step (FileBatch), read back, and
// guarded, so that the game writes over nothing but its own (FolderGuard).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/services/FolderGuard.h"

namespace cw {

// The largest file the game reads (a save, one of its copies, the preferences, a file of the
// game's own assets). A save of a game played to its end is about 5 MB, and a store of a million
// keys some tens of MB; a file fifty times the first is no file the game wrote, and reading and
// parsing it would take much of a 4 GB address space. One above it is refused unread, the way a
// damaged one is treated (see each reader), and no read allocates more than this and a byte.
inline constexpr size_t kLargestFileRead = size_t{256} << 20;

// Files replaced together, each the way DataDir::Write replaces one: the new text is written into
// a new file of its own, flushed to disk, and then takes the file's name in one step, the folder
// flushed after it; the file it replaces becomes the spare ("save.txt.spare"), which keeps the text
// before. Where the system allows, the new file has no name until it is whole and flushed, and gets
// its temporary name beside the file ("save.txt.tmp.Ab12Cd", TempName.h) only for the swap. A file
// that has stood under the name is never written again, so a reader that holds it open (a backup,
// a sync client) reads one whole text however slowly it reads. Together, every text is written
// before the first flush (which then carries the others' with it), and each folder is flushed once
// after the last swap. The new file is locked (flock) while it is written, so that a game started
// meanwhile leaves it be. Where the disk has no room for a new file, the file's spare that this
// game made goes to make room, and the write is tried once more.
//
// Each entry may wait for an earlier one (by default the first): it is replaced only when that
// one was, so the copies and the preferences that follow a save never outrun it.
class FileBatch {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct Options {
    size_t after = 0;  // the entry this one waits for; kNone, or an index not before this one: none
    // Runs when the text is on disk, before the swap; false stops there, as a kill would (tests).
    std::function<bool(const std::string& tempPath)> beforeRename;
    // Runs the swap itself: calls `swap` and returns its result, or returns true without calling
    // it when the file need not change (a newer text is on disk already). Lets an owner hold its
    // own lock across the swap.
    std::function<bool(const std::function<bool()>& swap)> replace;
    // Where given, the entry is written through this folder (a descriptor the entry takes a copy
    // of): the path passed to Add is then the file's name inside it ("save.txt"), and every open,
    // swap and removal happens in that folder, whatever stands at its path meanwhile.
    int folder = -1;
    // The path that the log and beforeRename name the file by, where the folder is given.
    std::string shownPath;
    // Runs once the new file has taken the name, with what the file is (its number, size, time).
    std::function<void(const struct stat&)> placed;
    // Asks whether the file that stood under the name, now at `at` inside `folder` (the folder
    // written through, or AT_FDCWD), is the one the game may replace (FolderGuard::Replaced). Where
    // it is not, the two trade names back and the entry fails with the verdict's reason.
    std::function<Verdict(int folder, const std::string& at)> replaced;
  };
  FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  ~FileBatch();  // entries never committed leave their files as they were

  // A file (full path, or a name inside Options::folder) to replace with `pieces`, written out at
  // once (the pieces need not outlive the call); returns its index.
  size_t Add(const std::string& path, const std::vector<std::string_view>& pieces, Options options);
  size_t Add(const std::string& path, const std::vector<std::string_view>& pieces) { return Add(path, pieces, Options{}); }
  // A write done some other way (a folder in memory, preferences that are no file), run in its
  // turn among the swaps; DataDir::LastWriteFailure tells why it failed.
  size_t AddStep(std::function<bool()> write, size_t after = 0);
  // Flushes, swaps in order, flushes each folder once. Every entry's outcome is known after it.
  void Commit();
  bool Written(size_t i) const;
  WriteFailure Failure(size_t i) const;  // why entry i was not written
  std::string Error(size_t i) const;     // the same in English ("Permission denied")
  size_t size() const { return files_.size(); }
  // Test seam: sees each flush a batch asks for (a new file's descriptor, or its folder's) before it.
  static std::function<void(int fd)> flushing;

 private:
  struct File;
  std::vector<std::unique_ptr<File>> files_;
};

// A flush of the preferences taken as they are on one thread and done on another (the save
// writer's): either on its own, or as an entry of the writer's batch, replaced with the save.
struct PreparedFlush {
  PreparedFlush() = default;
  // A flush that writes on its own: an entry run in its turn.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&> &&
                                              !std::is_same_v<std::decay_t<F>, PreparedFlush>>>
  PreparedFlush(F write)  // NOLINT(google-explicit-constructor): a plain function is a flush
      : addTo([w = std::function<bool()>(std::move(write))](FileBatch& batch, size_t after) {
          return batch.AddStep(w, after);
        }) {}
  // Adds the flush to `batch`, waiting for entry `after`; returns its index.
  std::function<size_t(FileBatch& batch, size_t after)> addTo;
  explicit operator bool() const { return static_cast<bool>(addTo); }
  // The flush on its own: false when it failed.
  bool operator()() const;
};

// The persistent data directory. Names are appended to the directory unchanged, so the game's
// names begin with "/" ("/save.txt"). Names that would leave the directory are refused.
class DataDir {
 public:
  virtual ~DataDir() = default;
  virtual std::string Root() const = 0;
  // Whether a regular file (or a link to one) is there under the name.
  virtual bool Exists(const std::string& name) const = 0;
  // Whether anything at all stands under the name: a regular file, or something else in its place
  // (a folder, a named pipe, a device, a link that leads nowhere). Nothing is opened.
  virtual bool Occupied(const std::string& name) const { return Exists(name); }
  // The whole file; none when it is missing, is not a regular file, cannot be read or holds more
  // than kLargestFileRead (logged, and not read).
  virtual std::optional<std::string> Read(const std::string& name) const = 0;
  // Writes the whole file: the text goes beside it (LocalDataDir: into a new file, see FileBatch),
  // is flushed, then takes the old file's place in one step, so a failed or interrupted write
  // leaves the old file as it was. False on any failure.
  virtual bool Write(const std::string& name, const std::string& data) = 0;
  // The same, the file's text given as pieces written one after another (a large text built in
  // parts is not joined first). Joins them and calls Write unless a folder does better.
  virtual bool WritePieces(const std::string& name, const std::vector<std::string_view>& pieces);
  // The same write as an entry of `batch`, waiting for entry `after` (see FileBatch); returns its
  // index. A folder whose files are not files of the system writes them in their turn.
  virtual size_t AddTo(FileBatch& batch, const std::string& name, const std::vector<std::string_view>& pieces,
                       size_t after = 0);
  virtual bool Delete(const std::string& name) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  static bool SafeName(const std::string& name);
  // Why the last Write on the calling thread failed, for what the player is told; empty after a
  // successful one. LastWriteError is the same in English ("Permission denied", "File too large").
  static WriteFailure LastWriteFailure();
  static std::string LastWriteError();
  static void SetLastWriteFailure(WriteFailure failure);
};

// A write into the data folder admitted by its guard: the folder to write through (none: by the
// path), and what to tell and ask the guard about the swap (FileBatch::Options: placed, replaced).
struct Admission {
  FolderLease folder;
  std::function<void(const struct stat&)> placed;
  std::function<Verdict(int folder, const std::string& at)> replaced;
};

class LocalDataDir : public DataDir {
 public:
  explicit LocalDataDir(std::string root);
  // $XDG_DATA_HOME/chipwright, else ~/.local/share/chipwright.
  static std::string DefaultRoot();
  std::string Root() const override { return root_; }
  bool Exists(const std::string& name) const override;
  bool Occupied(const std::string& name) const override;
  std::optional<std::string> Read(const std::string& name) const override;
  bool Write(const std::string& name, const std::string& data) override;
  bool WritePieces(const std::string& name, const std::vector<std::string_view>& pieces) override;
  size_t AddTo(FileBatch& batch, const std::string& name, const std::vector<std::string_view>& pieces,
               size_t after = 0) override;
  // Removes the file and its spare.
  bool Delete(const std::string& name) override;
  bool Rename(const std::string& from, const std::string& to) override;
  // Test hook: runs after the new text is on disk, before it replaces the file; returning false
  // stops there, as a kill at that moment would.
  std::function<bool(const std::string& tempPath)> beforeRename;

  // Takes the folder for this process until it ends: a lock on the folder itself and one on
  // "chipwright.lock" inside it (the file a game of an earlier version locks alone), each through
  // a descriptor opened for reading where the game cannot write, so that a read-only folder is held
  // as well. False, with the reason in `error` (and in `refusal`, as the player is told it), when
  // another process holds either, or when the lock file cannot be used; where that is because
  // something else stands in its place (a folder, a pipe, a symbolic link, which is never
  // followed), the refusal's remedy says what to do. A folder
  // that is missing and cannot be made counts as taken: nothing can be written there, and the
  // first write that can make it takes it. Once taken, temporary files that a killed game left
  // behind are removed (never one that a live process may still write).
  // The lock file then holds a mark of this run ("run" and random digits), which a copy of the
  // folder carries along.
  bool Lock(std::string& error, LockRefusal* refusal = nullptr);
  // Before every write, removal or renaming in a taken folder (FolderGuard::Keep). While the folder
  // and its lock file are the ones this game holds, and each save, copy and preferences file in it
  // and the lock file itself is the file the game last saw there, nothing more is done (a lock file
  // written again in place is read again, and another game's mark in it gives the folder up). A file that changed is read: the
  // write goes on where it holds the text the game last wrote or found there, or another this run
  // wrote, and is refused otherwise (another machine's saves a sync brought in, a save edited by
  // hand). A folder found at the path instead (or none, which is made) is locked and taken back
  // where nothing in it says it is another's: its chipwright.lock is the one this game holds, or
  // carries no mark, this run's mark or that of a run that held the folder before, and each of
  // those files in it holds a text this game wrote or found there, whatever its times, unless it
  // holds only texts the game found and has written over some of them since (the folder as it was
  // before this run, put back); no other file is asked about. A folder made again by hand, or a copy
  // or a hard-link snapshot of the game's own folder put back, is so taken back. The write is
  // refused when another game holds the folder or its lock file is another game's, or when a file
  // in it is one the game may not write over, and from then on for as long as this object lives:
  // the folder is that game's (or what the player put back), and this one lets go of it for good.
  // The verdict says why, for the log and for the player.
  Verdict KeepFolder(FolderLease* lease = nullptr);
  // KeepFolder for the file `name` of the folder ("prefs.json") that is written some other way (the
  // preferences with --data-dir), noting `text` as one this game wrote there: the lease to write it
  // through, none where the write is refused (LastWriteFailure says why).
  std::optional<Admission> Admit(const std::string& name, std::string_view text);
  // Whether the folder is still, as it stands, the one this game holds: what the game appends
  // there (the log, the analytics record) goes to it only then. Reads nothing of the files inside.
  bool Held();
  // Lenders of the folder and Admit as functions that may outlive this object (they lend and admit
  // nothing once it is gone), for the log, the analytics record and the preferences: a descriptor
  // of the folder held, which the caller closes, or -1.
  std::function<int()> FolderLender();
  std::function<std::optional<Admission>(std::string_view text)> Admitter(const std::string& name);
  // The files whose texts say whose a folder is, besides chipwright.lock: the saves, their copies,
  // the preferences.
  static const std::vector<std::string>& OwnNames();
  // Test seams of the guard (FolderGuard::seen, FolderGuard::judging).
  FolderGuard& guard() { return *guard_; }
  ~LocalDataDir() override;

 private:
  std::string Full(const std::string& name) const { return root_ + name; }
  std::string root_;
  std::shared_ptr<FolderGuard> guard_;
};

// The whole file at `path` in one read into a string of its size. Only a regular file is read (a
// pipe or a device in its place is refused at once, never waited on); one larger than
// kLargestFileRead is refused (logged), and `tooLarge` tells so.
std::optional<std::string> ReadWholeFile(const std::string& path, bool* tooLarge = nullptr);

}  // namespace cw
