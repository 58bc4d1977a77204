#pragma once
// Device and outside services behind small interfaces. Each has a real implementation and a test
// double (TestDoubles.h); the runtime owns one of each.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/services/FolderGuard.h"
#include "platform/services/Mail.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServerTime.h"

namespace cw {

// The largest file the game reads (a save, one of its copies, the preferences, a file of the
// game's own assets). A save of a game played to its end is about 5 MB, and a store of a million
// keys some tens of MB; a file fifty times the first is no file the game wrote, and reading and
// parsing it would take much of a 4 GB address space. One above it is refused unread, the way a
// damaged one is treated (see each reader), and no read allocates more than this and a byte.
inline constexpr size_t kLargestFileRead = size_t{256} << 20;

// Files replaced together, each the way DataDir::Write replaces one: the new text is written into
// the file's spare beside it ("save.txt.spare"), flushed to disk, and the spare then takes the
// file's place in one step, the folder flushed after it. The old text becomes the spare, written
// over next time, so a save neither allocates nor frees the file's blocks. Together, every text is
// written before the first flush (which then carries the others' with it), and each folder is
// flushed once after the last swap. A spare that cannot be used gives way to a temporary file of
// its own ("save.txt.tmp.Ab12Cd"), renamed over the file. A file's spare or temporary file is
// locked (flock) while it is written; readers of the file lock it shared while they read.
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
  // turn among the swaps; DataDir::LastWriteError tells why it failed.
  size_t AddStep(std::function<bool()> write, size_t after = 0);
  // Flushes, swaps in order, flushes each folder once. Every entry's outcome is known after it.
  void Commit();
  bool Written(size_t i) const;
  const std::string& Error(size_t i) const;  // why entry i was not written ("Permission denied")
  size_t size() const { return files_.size(); }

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
  // Writes the whole file: the text goes beside it (LocalDataDir: into its spare, see FileBatch),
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
  // Why the last Write on the calling thread failed ("Permission denied", "File too large"), for
  // what the player is told; empty after a successful one.
  static std::string LastWriteError();
  static void SetLastWriteError(std::string error);
};

// Why a data folder could not be taken, as the player is told it (Services::StartRefusal): what
// stands in the way, with no path in it, the path it is about (the folder, or what stands in the
// lock file's place), and what to do about it where there is something to do.
struct LockRefusal {
  std::string what, path, remedy;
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
  // and its lock file are the ones this game holds, nothing more is done. Otherwise the folder
  // found there (or none, which is made) is locked and taken back where nothing in it says it is
  // another's: its chipwright.lock is the one this game holds or carries this run's mark (or the one
  // it found when it took the folder), and each save, copy and preferences file in it holds a text
  // this game wrote there or found there when it took the folder, whatever its times; no other file
  // is asked about. A folder made again by hand, or a copy or a hard-link snapshot of the game's own
  // folder put back, is so taken back. The write is refused when another game holds the folder or
  // its lock file is another game's, or when it holds saves this game did not write, and from then
  // on for as long as this object lives: the folder is that game's (or what the player put back),
  // and this one lets go of it for good. The verdict says why, for the log and for the player.
  Verdict KeepFolder(FolderLease* lease = nullptr);
  // KeepFolder for a file of the folder that is written some other way (the preferences with
  // --data-dir), noting `text` as one this game wrote there: the lease to write it through, none
  // where the write is refused (LastWriteError says why).
  std::optional<FolderLease> Admit(std::string_view text);
  // Whether the folder is still, as it stands, the one this game holds: what the game appends
  // there (the log, the analytics record) goes to it only then. Reads nothing of the files inside.
  bool Held();
  // Lenders of the folder and Admit as functions that may outlive this object (they lend and admit
  // nothing once it is gone), for the log, the analytics record and the preferences: a descriptor
  // of the folder held, which the caller closes, or -1.
  std::function<int()> FolderLender();
  std::function<std::optional<FolderLease>(std::string_view text)> Admitter();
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

// The platform's small preference store for integers and strings, separate from the game store.
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Writes the preferences to disk; false when that failed.
  virtual bool Save() = 0;
  // Takes the preferences as they are now and returns the write of them, which may run later on
  // another thread (the save writer's): Save() is PrepareSave()(). Of several prepared writes, one
  // older than a write already done does nothing.
  virtual PreparedFlush PrepareSave() {
    return [this] { return Save(); };
  }
};

// A JSON file in $XDG_CONFIG_HOME/chipwright (default ~/.config/chipwright), written atomically.
class JsonPreferences : public Preferences {
 public:
  explicit JsonPreferences(std::string file);
  static std::string DefaultFile();
  int GetInt(const std::string& key, int def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  bool Save() override;
  // The file's entry of a batch; none when the same text is on disk already.
  PreparedFlush PrepareSave() override;
  const std::string& file() const { return file_; }
  // Asked before each write, with the text: none refuses it, and the preferences stay as they are
  // in memory (the file lies in a data folder that another game took: LocalDataDir::Admit); a lease
  // of a folder writes the file through it, by its name.
  std::function<std::optional<FolderLease>(std::string_view text)> admit;

 private:
  std::string file_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
  // The file's text as of the last PrepareSave, dropped by any change.
  std::shared_ptr<const std::string> text_;
  // Prepared writes are numbered; the writes themselves take turns and skip an outdated one.
  struct Written;
  std::shared_ptr<Written> written_;
  uint64_t prepared_ = 0;
};

struct LocalDateTime {
  int year = 2012, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The machine's clock since it started, and the id of that start. No setting of the clock moves it,
// though a process may be started with one of its own (a time namespace).
struct BootReading {
  std::string id;
  int64_t seconds = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
  virtual int64_t UnixSeconds() const = 0;
  // Nothing where the machine does not tell its start's id or its clock since then.
  virtual std::optional<BootReading> SinceBoot() const { return std::nullopt; }
};

// The boot clock counts the time the machine sleeps (CLOCK_BOOTTIME); the id is the kernel's
// /proc/sys/kernel/random/boot_id, new at every start.
class SystemClock : public Clock {
 public:
  LocalDateTime Now() const override;
  int64_t UnixSeconds() const override;
  std::optional<BootReading> SinceBoot() const override;
};

// Named events with at most one string parameter, and user properties. Nothing leaves the machine.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Event(const std::string& name, const std::string& param = "", const std::string& value = "") = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// JSON lines in a local file; an empty path records nothing. Past `limit` bytes the file becomes
// "<file>.1" (replacing the older one) and a new one starts, so the newest lines are kept.
class FileAnalytics : public Analytics {
 public:
  static constexpr uint64_t kDefaultLimit = 4u << 20;
  // Where `folder` is given, each line is written through the folder it lends (the data folder the
  // game holds: LocalDataDir::FolderLender), and dropped where it lends none.
  explicit FileAnalytics(std::string path, uint64_t limit = kDefaultLimit, std::function<int()> folder = {});
  void Event(const std::string& name, const std::string& param, const std::string& value) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  void Append(const std::string& line);
  std::string path_;
  uint64_t limit_;
  std::function<int()> folder_;
  std::string name_;  // the file's name in its folder
  uint64_t bytes_ = 0;
  bool refused_ = false;  // told once that the record cannot be written
  std::mutex mutex_;
};

// Opens http, https and mailto addresses in the desktop's handler, spawned without a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;
  static bool Allowed(const std::string& url);
};

class SpawnUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Opens nothing: logs the address it was asked to open. The headless driver's, so a scripted tap on
// a link starts no program outside the game.
class LoggedUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Internet reachability, checked without sending anything: a default route is present.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsOnline() const = 0;
};

// Reads the routing table at most once every few seconds (the game asks every day, and a day can
// pass every frame).
class RouteReachability : public Reachability {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RouteReachability(std::string routeTable = "/proc/net/route", Clock::duration keep = std::chrono::seconds(3),
                             std::function<Clock::time_point()> now = Clock::now)
      : table_(std::move(routeTable)), keep_(keep), now_(std::move(now)) {}
  bool IsOnline() const override;

 private:
  bool ReadTable() const;
  std::string table_;
  Clock::duration keep_;
  std::function<Clock::time_point()> now_;
  mutable bool known_ = false, online_ = false;
  mutable Clock::time_point readAt_{};
};

// Application resources under assets/. Paths are relative and may not leave the folder; a path
// without an extension also matches ".json" and ".txt" files ("Languages/lang-0").
class Resources {
 public:
  explicit Resources(std::string root);
  static std::string DefaultRoot();
  const std::string& root() const { return root_; }
  std::optional<std::string> ResolvePath(const std::string& relative) const;
  std::optional<std::string> LoadText(const std::string& relative) const;

 private:
  std::string root_;
};

struct AppInfo {
  std::string version;
  std::string identifier;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Screen {
  int width = 1280;
  int height = 720;
  Rect safeArea{0, 0, 1280, 720};
  float dpi = 96;
};

struct Services {
  std::unique_ptr<DataDir> data;
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<UrlOpener> urls;
  std::unique_ptr<Reachability> net;
  std::unique_ptr<Resources> resources;
  // The quests' clock source (none set: offline) and the desktop's notifications.
  std::unique_ptr<ServerTime> serverTime;
  std::unique_ptr<Notifications> notifications;
  // The feedback mail (none set up: the info app offers the mail link instead).
  std::unique_ptr<MailSender> mail;
  // The remote configuration (no address: only the defaults the game registers).
  std::unique_ptr<RemoteConfig> remoteConfig = std::make_unique<RemoteConfig>();
  AppInfo app{CW_VERSION, CW_APP_ID};
  // Saves are written on a thread of the store's own. The in-memory test doubles are not made for
  // a second thread, so with them (false) every save is written before Save returns.
  bool backgroundWrites = false;
  // Set by Real() when the data folder cannot be taken (another process holds it, or it cannot be
  // locked): the game says so and stops. `dataLockRefusal` is that as the player is told it.
  std::string dataLockError;
  LockRefusal dataLockRefusal;
  // What the player is told then: what happened, the path on a line of its own, and what to do
  // about it where something is in the way (or else why the game does not start). In English, as
  // no language is known before the game's files are read.
  std::string StartRefusal() const;

  // The real services: data in `dataDir` (default: the XDG data folder), preferences in the XDG
  // config folder (or prefs.json inside `dataDir` when one is given).
  static Services Real(const std::string& dataDir = "", const std::string& assetsDir = "");
};

}  // namespace cw
