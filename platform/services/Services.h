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

#include "platform/services/DataFolder.h"
#include "platform/services/Mail.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServerTime.h"

namespace cw {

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
  // Where `folder` is given (the data folder that holds the file: LocalDataDir::FolderLender), a
  // damaged file is kept aside through the folder it lends, and left as it is where it lends none.
  explicit JsonPreferences(std::string file, const std::function<int()>& folder = {});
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
  // in memory (the file lies in a data folder that another game took: LocalDataDir::Admit); an
  // admission of a folder writes the file through it, by its name.
  std::function<std::optional<Admission>(std::string_view text)> admit;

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
  // about it where something is in the way (or else why the game does not start). In the language
  // of `texts` (a language file's texts by key: the one the held folder's save chose), or in
  // English where none are given or they lack one of the refusal's sentences.
  std::string StartRefusal(const std::map<std::string, std::string>& texts = {}) const;

  // The real services: data in `dataDir` (default: the XDG data folder), preferences in the XDG
  // config folder (or prefs.json inside `dataDir` when one is given).
  static Services Real(const std::string& dataDir = "", const std::string& assetsDir = "");
};

}  // namespace cw
