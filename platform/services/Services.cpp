#include "platform/services/Services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <limits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/PlainFile.h"
#include "platform/services/WriteReason.h"

extern char** environ;

namespace cw {
namespace fs = std::filesystem;

namespace {
std::string HomeDir() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "/tmp";
}

std::string XdgDir(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v == '/') return std::string(v) + "/chipwright";
  return HomeDir() + "/" + fallback + "/chipwright";
}

constexpr const char* kLogFile = "/chipwright.log";
constexpr const char* kAnalyticsFile = "/analytics.jsonl";
}  // namespace

std::string LocalDataDir::DefaultRoot() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

// --- preferences ---------------------------------------------------------------------------------

JsonPreferences::JsonPreferences(std::string file, const std::function<int()>& folder) : file_(std::move(file)) {
  if (!folder) {
    // Outside the data folder nobody else clears what a killed game left beside the file.
    const int dir = ::open(fs::path(file_).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      RemoveLeftoverTemps(dir, {fs::path(file_).filename().string()});
      ::close(dir);
    }
  }
  bool tooLarge = false;
  auto text = ReadWholeFile(file_, &tooLarge);
  if (!text && !tooLarge) return;
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Preferences file " + file_ + (tooLarge ? " is too large to be read" : " is damaged") +
               "; starting with defaults");
    if (!folder) {
      std::error_code ec;
      fs::rename(file_, file_ + ".damaged", ec);
      return;
    }
    const FolderLease held(folder());
    const std::string name = fs::path(file_).filename().string();
    if (held.fd() >= 0) ::renameat(held.fd(), name.c_str(), held.fd(), (name + ".damaged").c_str());
    return;
  }
  if (j.contains("ints") && j["ints"].is_object())
    for (auto& [k, v] : j["ints"].items()) {
      if (!v.is_number_integer()) continue;
      // A number beyond 32 bits would wrap into another value ("JsonCreated" 4294967296 into 0).
      bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                         : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                               v.get<int64_t>() <= std::numeric_limits<int>::max();
      if (fits) ints_[k] = static_cast<int>(v.get<int64_t>());
      else Log::Warning("Preference " + k + " = " + v.dump() + " is outside the 32-bit range; it is ignored");
    }
  if (j.contains("strings") && j["strings"].is_object())
    for (auto& [k, v] : j["strings"].items())
      if (v.is_string()) strings_[k] = v.get<std::string>();
}

std::string JsonPreferences::DefaultFile() { return XdgDir("XDG_CONFIG_HOME", ".config") + "/prefs.json"; }

int JsonPreferences::GetInt(const std::string& key, int def) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? def : it->second;
}
std::string JsonPreferences::GetString(const std::string& key, const std::string& def) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? def : it->second;
}
void JsonPreferences::SetInt(const std::string& key, int value) {
  auto [it, added] = ints_.try_emplace(key, value);
  if (!added && it->second == value) return;
  it->second = value;
  text_.reset();
}
void JsonPreferences::SetString(const std::string& key, const std::string& value) {
  auto [it, added] = strings_.try_emplace(key, value);
  if (!added && it->second == value) return;
  it->second = value;
  text_.reset();
}
bool JsonPreferences::HasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }
void JsonPreferences::DeleteKey(const std::string& key) {
  if (ints_.erase(key) + strings_.erase(key) > 0) text_.reset();
}
struct JsonPreferences::Written {
  std::mutex mutex;
  uint64_t last = 0;                         // the newest prepared write on disk
  std::shared_ptr<const std::string> text;  // its text
};

bool JsonPreferences::Save() { return PrepareSave()(); }

PreparedFlush JsonPreferences::PrepareSave() {
  // Every save writes the preferences, which seldom change between saves: their text is made
  // again only after a change, and not written again while the file holds it.
  if (!text_) {
    nlohmann::json j;
    j["ints"] = ints_;
    j["strings"] = strings_;
    text_ = std::make_shared<const std::string>(j.dump(1));
  }
  if (!written_) written_ = std::make_shared<Written>();
  PreparedFlush flush;
  flush.addTo = [text = text_, file = file_, written = written_, number = ++prepared_, admit = admit](FileBatch& batch,
                                                                                                  size_t after) {
    {
      std::lock_guard lock(written->mutex);
      std::error_code ec;
      if (written->text == text && fs::exists(file, ec))
        return batch.AddStep([] { return true; }, after);  // on disk as it stands
    }
    std::optional<Admission> folder;
    if (admit && !(folder = admit(*text))) {
      const WriteFailure why = DataDir::LastWriteFailure();
      return batch.AddStep([why] {
        DataDir::SetLastWriteFailure(why);
        return false;
      }, after);
    }
    FileBatch::Options options;
    options.after = after;
    options.replace = [text, written, number](const std::function<bool()>& swap) {
      std::lock_guard lock(written->mutex);
      if (number < written->last) return true;  // a newer state is on disk already
      if (!swap()) return false;
      written->last = number;
      written->text = text;
      return true;
    };
    if (!folder || folder->folder.fd() < 0) return batch.Add(file, {*text}, std::move(options));
    options.folder = folder->folder.fd();  // the data folder it was admitted to
    options.placed = std::move(folder->placed);
    options.replaced = std::move(folder->replaced);
    options.shownPath = file;
    return batch.Add(fs::path(file).filename().string(), {*text}, std::move(options));
  };
  return flush;
}

// --- clock ---------------------------------------------------------------------------------------

LocalDateTime SystemClock::Now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
int64_t SystemClock::UnixSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

std::optional<BootReading> SystemClock::SinceBoot() const {
  // The id cannot change while the game runs: read once.
  static const std::string id = [] {
    std::string line;
    std::ifstream f("/proc/sys/kernel/random/boot_id");
    std::getline(f, line);
    const bool ok = line.size() == 36 && std::all_of(line.begin(), line.end(), [](unsigned char c) {
      return std::isxdigit(c) || c == '-';
    });
    if (!ok) {
      Log::Info("The machine's boot id cannot be read; the daily quests go by the machine's clock alone");
      return std::string{};
    }
    return line;
  }();
  if (id.empty()) return std::nullopt;
  timespec t{};
  if (clock_gettime(CLOCK_BOOTTIME, &t) != 0 && clock_gettime(CLOCK_MONOTONIC, &t) != 0) return std::nullopt;
  return BootReading{id, static_cast<int64_t>(t.tv_sec)};
}

// --- analytics -----------------------------------------------------------------------------------

FileAnalytics::FileAnalytics(std::string path, uint64_t limit, std::function<int()> folder)
    : path_(std::move(path)), limit_(limit), folder_(std::move(folder)), name_(fs::path(path_).filename().string()) {
  std::error_code ec;
  if (!path_.empty()) bytes_ = fs::file_size(path_, ec);
  if (ec) bytes_ = 0;
}

void FileAnalytics::Append(const std::string& line) {
  if (path_.empty()) return;
  const FolderLease folder(folder_ ? folder_() : -1);
  if (folder_ && folder.fd() < 0) return;
  std::lock_guard lock(mutex_);
  if (bytes_ > 0 && bytes_ + line.size() + 1 > limit_) {
    std::error_code ec;
    if (folder.fd() >= 0) ::renameat(folder.fd(), name_.c_str(), folder.fd(), (name_ + ".1").c_str());
    else fs::rename(path_, path_ + ".1", ec);
    bytes_ = 0;
  }
  // Appended only to a plain file of its own: a link is not followed, a pipe not waited on.
  std::string why;
  const long written = folder.fd() >= 0 ? AppendToPlainFileAt(folder.fd(), name_, line + '\n', why)
                                        : AppendToPlainFile(path_, line + '\n', why);
  if (written >= 0) bytes_ += static_cast<uint64_t>(written);
  else if (!std::exchange(refused_, true)) Log::Warning("The analytics record " + path_ + " cannot be written (" + why + ")");
}
void FileAnalytics::Event(const std::string& name, const std::string& param, const std::string& value) {
  nlohmann::json j{{"event", name}};
  if (!param.empty()) j["params"] = {{param, value}};
  Append(j.dump());
}
void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Append(nlohmann::json{{"user_property", name}, {"value", value}}.dump());
}

// --- URLs ----------------------------------------------------------------------------------------

bool UrlOpener::Allowed(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) {
      for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f) return false;
      return true;
    }
  return false;
}

namespace {
bool Openable(const std::string& url) {
  if (UrlOpener::Allowed(url)) return true;
  Log::Warning("Refused to open a link that is not http, https or mailto");
  return false;
}
}  // namespace

bool SpawnUrlOpener::Open(const std::string& url) {
  if (!Openable(url)) return false;
  // The address is one argument of xdg-open; no shell sees it.
  std::string prog = "xdg-open";
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning(std::string("Cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap it without blocking the game: xdg-open returns quickly once the browser is asked.
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
  return true;
}

bool LoggedUrlOpener::Open(const std::string& url) {
  if (!Openable(url)) return false;
  Log::Info("Link not opened (the headless driver opens nothing outside itself): " + url);
  return true;
}

// --- reachability --------------------------------------------------------------------------------

bool RouteReachability::IsOnline() const {
  if (const char* force = std::getenv("CHIPWRIGHT_OFFLINE"); force && *force == '1') return false;
  const Clock::time_point now = now_();
  if (!known_ || now - readAt_ >= keep_) {
    online_ = ReadTable();
    readAt_ = now;
    known_ = true;
  }
  return online_;
}

bool RouteReachability::ReadTable() const {
  std::ifstream f(table_);
  std::string line;
  std::getline(f, line);  // header
  while (std::getline(f, line)) {
    std::istringstream ss(line);
    std::string iface, dest;
    ss >> iface >> dest;
    if (dest == "00000000" && iface != "lo") return true;
  }
  return false;
}

// --- resources -----------------------------------------------------------------------------------

Resources::Resources(std::string root) : root_(std::move(root)) {}

std::string Resources::DefaultRoot() {
  if (const char* env = std::getenv("CHIPWRIGHT_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (fs::exists(dir / "assets" / "Languages", ec)) return (dir / "assets").string();
      if (fs::exists(dir / "share" / "chipwright" / "assets", ec)) return (dir / "share" / "chipwright" / "assets").string();
    }
  }
  return CW_DEFAULT_ASSETS_DIR;
}

std::optional<std::string> Resources::ResolvePath(const std::string& relative) const {
  if (!DataDir::SafeName(relative) || relative[0] == '/') return std::nullopt;
  std::error_code ec;
  for (const char* ext : {"", ".json", ".txt"}) {
    fs::path p = fs::path(root_) / (relative + ext);
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& relative) const {
  auto p = ResolvePath(relative);
  if (!p) return std::nullopt;
  return ReadWholeFile(*p);
}

// --- the real set ----------------------------------------------------------------------------------

namespace {
// The language keys of a refusal's sentences: the frame ("Chipwright did not start: {0}:", the
// path on the line after it), what stands in the way and what to do about it, by the refusal's
// kind; and the words for what may stand in the lock file's place, as the guard names it.
constexpr const char* kDidNotStartKey = "refusal_did_not_start";
struct RefusalKeys {
  LockRefusal::Kind kind;
  const char* what;
  const char* remedy;
};
constexpr RefusalKeys kRefusalKeys[] = {
    {LockRefusal::Kind::Another, "refusal_another", "refusal_another_remedy"},
    {LockRefusal::Kind::Cannot, "refusal_cannot_lock", "refusal_cannot_lock_remedy"},
    {LockRefusal::Kind::LockFileInTheWay, "refusal_lock_file", "refusal_lock_file_remedy"},
};
constexpr std::pair<const char*, const char*> kInTheWayKeys[] = {
    {"a folder", "refusal_in_the_way_folder"}, {"a named pipe", "refusal_in_the_way_pipe"},
    {"a symbolic link", "refusal_in_the_way_link"}, {"a socket", "refusal_in_the_way_socket"},
    {"a device", "refusal_in_the_way_device"},
};

// `r` in the language of `texts`; none where they lack one of its sentences (or the words for what
// it names), or where it is no refusal the game has sentences for.
std::optional<std::string> RefusalIn(const LockRefusal& r, const std::map<std::string, std::string>& texts) {
  const auto text = [&](const std::string& key) -> std::optional<std::string> {
    const auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  };
  // The sentence's first "{0}" filled in, once: a path or a reason that holds one stays as it is.
  const auto fill = [](std::string sentence, const std::string& value) {
    if (const size_t at = sentence.find("{0}"); at != std::string::npos) sentence.replace(at, 3, value);
    return sentence;
  };
  const auto keys = std::find_if(std::begin(kRefusalKeys), std::end(kRefusalKeys),
                                 [&](const RefusalKeys& k) { return k.kind == r.kind; });
  if (keys == std::end(kRefusalKeys)) return std::nullopt;
  // What the sentence names: the words for what stands in the lock file's place, or the system's
  // reason, in the language's words where the game has them (after "chipwright.lock: " where it
  // is the lock file's reason) and as the system gives it otherwise.
  std::optional<std::string> named = r.detail;
  if (r.kind == LockRefusal::Kind::LockFileInTheWay) {
    named.reset();
    for (const auto& [thing, key] : kInTheWayKeys)
      if (r.detail == thing) named = text(key);
  } else if (r.kind == LockRefusal::Kind::Cannot && r.error != 0) {
    if (const auto told = WriteFailure::System(r.error).Told())
      if (const auto reason = text(told->key)) named = (r.lockFile ? "chipwright.lock: " : "") + *reason;
  }
  const auto frame = text(kDidNotStartKey), what = text(keys->what), remedy = text(keys->remedy);
  if (!frame || !what || !remedy || !named) return std::nullopt;
  return fill(*frame, fill(*what, *named)) + "\n" + r.path + "\n" + *remedy;
}
}  // namespace

std::string Services::StartRefusal(const std::map<std::string, std::string>& texts) const {
  const LockRefusal& r = dataLockRefusal;
  if (!texts.empty() && r.kind != LockRefusal::Kind::Unknown) {
    if (auto told = RefusalIn(r, texts)) return *told;
    Log::Warning("The language chosen lacks the words for why the game did not start; it is told in English");
  }
  const std::string why = r.what.empty() ? dataLockError + "." : r.what + ":\n" + r.path;
  return "Chipwright did not start: " + why + "\n" +
         (r.remedy.empty() ? "It starts only on a data folder that no other game holds, so that two games never "
                             "write over each other's saves."
                           : r.remedy);
}

Services Services::Real(const std::string& dataDir, const std::string& assetsDir) {
  Services s;
  std::string root = dataDir.empty() ? LocalDataDir::DefaultRoot() : dataDir;
  auto local = std::make_unique<LocalDataDir>(root);
  std::string lockError;
  if (!local->Lock(lockError, &s.dataLockRefusal)) s.dataLockError = lockError;
  // What the game appends to the folder goes through the folder it holds, and stops when the folder
  // is no longer the one it holds (another game's, or none yet): the log then goes to standard
  // error alone.
  const std::function<int()> held = local->FolderLender();
  // The log first, so what the preferences say of a damaged file reaches it.
  Log::SetFile(local->Root() + kLogFile, held);
  // Under a file-size limit a write fails with EFBIG instead of ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  s.backgroundWrites = true;
  auto prefs = dataDir.empty() ? std::make_unique<JsonPreferences>(JsonPreferences::DefaultFile())
                               : std::make_unique<JsonPreferences>(local->Root() + "/prefs.json", held);
  // In the data folder, the preferences are one of its files: never written into another game's.
  if (!dataDir.empty()) prefs->admit = local->Admitter("prefs.json");
  s.prefs = std::move(prefs);
  s.analytics = std::make_unique<FileAnalytics>(local->Root() + kAnalyticsFile, FileAnalytics::kDefaultLimit, held);
  s.data = std::move(local);
  s.clock = std::make_unique<SystemClock>();
  s.urls = std::make_unique<SpawnUrlOpener>();
  s.net = std::make_unique<RouteReachability>();
  s.resources = std::make_unique<Resources>(assetsDir.empty() ? Resources::DefaultRoot() : assetsDir);
  s.serverTime = std::make_unique<MachineTime>([] { return SystemClock().UnixSeconds(); });
  s.notifications = std::make_unique<DesktopNotifications>();
  s.mail = std::make_unique<NoMail>();
  return s;
}

}  // namespace cw
