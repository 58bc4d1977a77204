#include "platform/services/Services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream ss;
  ss << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return ss.str();
}

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it over `path`.
bool AtomicWrite(const std::string& path, const std::string& data,
                 const std::function<bool(const std::string&)>& beforeRename) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot write " + path + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Log::Error("Cannot flush " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (beforeRename && !beforeRename(tmp)) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}
}  // namespace

// --- data directory ------------------------------------------------------------------------------

bool DataDir::SafeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::string rest = name[0] == '/' ? name.substr(1) : name;
  if (rest.empty()) return false;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

LocalDataDir::LocalDataDir(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) Log::Error("Cannot create the data folder " + root_ + ": " + ec.message());
}

std::string LocalDataDir::DefaultRoot() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

static std::string WithSlash(const std::string& name) { return name[0] == '/' ? name : "/" + name; }

bool LocalDataDir::Exists(const std::string& name) const {
  if (!SafeName(name)) return false;
  std::error_code ec;
  return fs::is_regular_file(Full(WithSlash(name)), ec);
}

std::optional<std::string> LocalDataDir::Read(const std::string& name) const {
  if (!SafeName(name)) return std::nullopt;
  return ReadWholeFile(Full(WithSlash(name)));
}

bool LocalDataDir::Write(const std::string& name, const std::string& data) {
  if (!SafeName(name)) {
    Log::Error("Refused to write outside the data folder: " + name);
    return false;
  }
  return AtomicWrite(Full(WithSlash(name)), data, beforeRename);
}

bool LocalDataDir::Delete(const std::string& name) {
  if (!SafeName(name)) return false;
  std::error_code ec;
  return fs::remove(Full(WithSlash(name)), ec);
}

bool LocalDataDir::Rename(const std::string& from, const std::string& to) {
  if (!SafeName(from) || !SafeName(to)) return false;
  std::error_code ec;
  fs::rename(Full(WithSlash(from)), Full(WithSlash(to)), ec);
  if (ec) Log::Error("Cannot rename " + from + " to " + to + ": " + ec.message());
  return !ec;
}

// --- preferences ---------------------------------------------------------------------------------

JsonPreferences::JsonPreferences(std::string file) : file_(std::move(file)) {
  auto text = ReadWholeFile(file_);
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Preferences file " + file_ + " is damaged; starting with defaults");
    std::error_code ec;
    fs::rename(file_, file_ + ".damaged", ec);
    return;
  }
  if (j.contains("ints") && j["ints"].is_object())
    for (auto& [k, v] : j["ints"].items())
      if (v.is_number_integer()) ints_[k] = v.get<int>();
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
void JsonPreferences::SetInt(const std::string& key, int value) { ints_[key] = value; }
void JsonPreferences::SetString(const std::string& key, const std::string& value) { strings_[key] = value; }
bool JsonPreferences::HasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }
void JsonPreferences::DeleteKey(const std::string& key) {
  ints_.erase(key);
  strings_.erase(key);
}
bool JsonPreferences::Save() {
  nlohmann::json j;
  j["ints"] = ints_;
  j["strings"] = strings_;
  return AtomicWrite(file_, j.dump(1), nullptr);
}

// --- clock ---------------------------------------------------------------------------------------

LocalDateTime SystemClock::Now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
int64_t SystemClock::UnixSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

// --- analytics -----------------------------------------------------------------------------------

void FileAnalytics::Append(const std::string& line) {
  if (path_.empty()) return;
  std::ofstream f(path_, std::ios::app);
  if (f) f << line << '\n';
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

bool SpawnUrlOpener::Open(const std::string& url) {
  if (!Allowed(url)) {
    Log::Warning("Refused to open a link that is not http, https or mailto");
    return false;
  }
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

Services Services::Real(const std::string& dataDir, const std::string& assetsDir) {
  Services s;
  std::string root = dataDir.empty() ? LocalDataDir::DefaultRoot() : dataDir;
  s.data = std::make_unique<LocalDataDir>(root);
  s.prefs = std::make_unique<JsonPreferences>(dataDir.empty() ? JsonPreferences::DefaultFile()
                                                              : s.data->Root() + "/prefs.json");
  s.clock = std::make_unique<SystemClock>();
  s.analytics = std::make_unique<FileAnalytics>(s.data->Root() + "/analytics.jsonl");
  s.urls = std::make_unique<SpawnUrlOpener>();
  s.net = std::make_unique<RouteReachability>();
  s.resources = std::make_unique<Resources>(assetsDir.empty() ? Resources::DefaultRoot() : assetsDir);
  s.serverTime = std::make_unique<NoServerTime>();
  s.notifications = std::make_unique<DesktopNotifications>();
  Log::SetFile(s.data->Root() + "/chipwright.log");
  return s;
}

}  // namespace cw
