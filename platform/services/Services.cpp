#include "platform/services/Services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <limits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/PlainFile.h"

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

// Makes `s` hold `size` characters in a buffer of exactly that room, so a text grown to the
// largest read never takes twice its room (a string's own growth may double it).
void GrowTo(std::string& s, size_t size) {
  std::string room;
  room.reserve(size);
  room.assign(s);
  room.resize(size);
  s.swap(room);
}

// The whole file in one read into a string of its size (a save of a million keys is tens of MB).
// Only a regular file is read: a pipe or a device in its place is refused at once, never waited on.
// One larger than kLargestFileRead is refused before anything is allocated for it, and one that
// grows past it while it is read is refused after at most that and a byte; `tooLarge` tells so.
std::optional<std::string> ReadWholeFile(const std::string& path, bool* tooLarge = nullptr) {
  std::string why;
  int fd = OpenPlainFile(path, O_RDONLY, true, why);
  if (fd < 0) {
    if (why == "not a regular file") Log::Error("Refused to read " + path + ": " + why);
    return std::nullopt;
  }
  auto refuseTooLarge = [&](const std::string& how) -> std::optional<std::string> {
    ::close(fd);
    Log::Error("Refused to read " + path + ": it " + how + " more than " +
               std::to_string(kLargestFileRead >> 20) + " MB, far beyond any file the game writes; it is taken "
               "as damaged and not read");
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  };
  // A saved file becomes its spare when the next text replaces it, and the spare is written over
  // the time after: a writer waits for a read still going on (FileBatch).
  ::flock(fd, LOCK_SH);
  struct stat st {};
  std::string out;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    if (static_cast<uintmax_t>(st.st_size) > kLargestFileRead)
      return refuseTooLarge("holds " + std::to_string(st.st_size) + " bytes,");
    GrowTo(out, static_cast<size_t>(st.st_size) + 1);  // the byte more finds the end in the same read
  }
  size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (done > kLargestFileRead) return refuseTooLarge("grew while it was read to");
      GrowTo(out, std::min(kLargestFileRead + 1, std::max<size_t>(4096, out.size() * 2)));
    }
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return out;
}

thread_local std::string t_lastWriteError;

// Flushes a folder's entries, so a rename in it survives a power loss (the old name cannot be
// left pointing at nothing): `name`'s folder inside the folder open at `at` (AT_FDCWD: a path).
void SyncFolder(int at, const std::string& folder) {
  const int fd = folder.empty() && at != AT_FDCWD ? ::fcntl(at, F_DUPFD_CLOEXEC, 0)
                                                   : ::openat(at, folder.empty() ? "." : folder.c_str(),
                                                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL) Log::Warning("Cannot flush the folder " + folder + ": " + std::strerror(errno));
  ::close(fd);
}

constexpr const char* kSpareSuffix = ".spare";

// Opens the spare `spare` inside the folder open at `at` for writing, locked, or returns -1 when it
// cannot serve (it is no plain file of its own). Another writer may swap it in while this one waits
// for the lock: the name then holds another file, which is opened again.
int OpenSpare(int at, const std::string& spare, off_t& size) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string why;
    int fd = OpenPlainFileAt(at, spare, O_WRONLY | O_CREAT, false, why);
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX);
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::fstatat(at, spare.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      if (!OwnPlainFile(held)) {
        ::close(fd);
        return -1;
      }
      size = held.st_size;
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

// A temporary file of its own beside `name` inside the folder open at `at`: "<name>.tmp." and six
// characters, opened for writing; -1 with errno set where none can be made.
int MakeTemp(int at, const std::string& name, std::string& temp) {
  static std::atomic<uint64_t> made{0};
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t n = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (static_cast<uint64_t>(::getpid()) << 40) ^ (made.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    temp = name + ".tmp.";
    for (int i = 0; i < 6; ++i, n /= 62) temp += letters[n % 62];
    const int fd = ::openat(at, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}
}  // namespace

struct FileBatch::File {
  std::string path;  // as the log names it
  std::string name;  // the file inside `dir`, or its path where there is none
  std::string temp, error;
  Options options;
  std::function<bool()> step;  // set for a write done some other way
  int dir = AT_FDCWD;  // the folder written through, its own descriptor
  int fd = -1;
  bool spare = false;    // `temp` is the file's spare (swapped), not a temporary file (renamed)
  bool pending = false;  // its text is written and waits for Commit
  bool written = false;

  ~File() {
    if (dir != AT_FDCWD) ::close(dir);
  }
  void Fail(const char* what, int err) {
    error = std::strerror(err);
    Log::Error(what + path + ": " + error);
    // A spare the failed text tore holds nothing worth keeping, only room on a disk that may be
    // full: it goes (the next write makes it again).
    if (spare && fd >= 0 && !temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
    Drop();
  }
  // Closes the file; a temporary file goes with it, a spare stays for the next write.
  void Drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!spare && !temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
    pending = false;
  }
  // The folder that holds the file, inside `dir` (empty: `dir` itself).
  std::string Folder() const { return fs::path(name).parent_path().string(); }
  // Makes the folders on the way to the file.
  void MakeFolders() const;
  bool Write(const std::vector<std::string_view>& pieces);
  bool Swap() const;
};

void FileBatch::File::MakeFolders() const {
  std::error_code ec;
  if (dir == AT_FDCWD) {
    fs::create_directories(fs::path(name).parent_path(), ec);
    return;
  }
  std::string made;
  for (const auto& part : fs::path(name).parent_path()) {
    made += (made.empty() ? "" : "/") + part.string();
    ::mkdirat(dir, made.c_str(), 0755);
  }
}

// Writes the pieces into the spare (or a temporary file), resumed where a short write stopped.
bool FileBatch::File::Write(const std::vector<std::string_view>& pieces) {
  MakeFolders();
  off_t old = 0;
  temp = name + kSpareSuffix;
  fd = OpenSpare(dir, temp, old);
  spare = fd >= 0;
  if (!spare) {
    fd = MakeTemp(dir, name, temp);
    if (fd < 0) {
      temp.clear();
      Fail("Cannot write ", errno);
      return false;
    }
    ::flock(fd, LOCK_EX);
  }
  ::fchmod(fd, 0644);
  std::vector<iovec> left;
  left.reserve(pieces.size());
  size_t total = 0;
  for (std::string_view p : pieces)
    if (!p.empty()) {
      left.push_back({const_cast<char*>(p.data()), p.size()});
      total += p.size();
    }
  size_t next = 0;
  while (next < left.size()) {
    const int count = static_cast<int>(std::min<size_t>(left.size() - next, IOV_MAX));
    ssize_t n = ::writev(fd, left.data() + next, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write ", errno);
      return false;
    }
    auto done = static_cast<size_t>(n);
    while (next < left.size() && done >= left[next].iov_len) done -= left[next++].iov_len;
    if (next < left.size()) {
      left[next].iov_base = static_cast<char*>(left[next].iov_base) + done;
      left[next].iov_len -= done;
    }
  }
  // A spare longer than the new text loses its tail.
  if (static_cast<size_t>(old) > total && ::ftruncate(fd, static_cast<off_t>(total)) != 0) {
    Fail("Cannot write ", errno);
    return false;
  }
#if defined(__linux__)
  // The disk starts on it now, so that the first flush of the batch finds the others done too.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  pending = true;
  return true;
}

// The spare and the file trade places; where the folder cannot (or there is no file yet), or for
// a temporary file, it is renamed over the file.
bool FileBatch::File::Swap() const {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  if (spare && ::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_EXCHANGE) == 0) return true;
#endif
  return ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0;
}

FileBatch::FileBatch() = default;

FileBatch::~FileBatch() {
  for (auto& f : files_) f->Drop();
}

size_t FileBatch::Add(const std::string& path, const std::vector<std::string_view>& pieces, Options options) {
  auto f = std::make_unique<File>();
  f->name = path;
  f->path = options.folder >= 0 && !options.shownPath.empty() ? options.shownPath : path;
  const int folder = options.folder >= 0 ? ::fcntl(options.folder, F_DUPFD_CLOEXEC, 0) : AT_FDCWD;
  f->options = std::move(options);
  if (folder == -1) {  // no copy of the folder's descriptor could be had
    f->Fail("Cannot write ", errno);
  } else {
    f->dir = folder;
    f->Write(pieces);
  }
  files_.push_back(std::move(f));
  return files_.size() - 1;
}

size_t FileBatch::AddStep(std::function<bool()> write, size_t after) {
  auto f = std::make_unique<File>();
  f->step = std::move(write);
  f->options.after = after;
  f->pending = true;
  files_.push_back(std::move(f));
  return files_.size() - 1;
}

void FileBatch::Commit() {
  for (auto& f : files_)
    if (f->pending && !f->step && ::fsync(f->fd) != 0) f->Fail("Cannot flush ", errno);
  std::vector<const File*> folders;  // one file of each folder swapped into
  for (size_t i = 0; i < files_.size(); ++i) {
    File& f = *files_[i];
    if (!f.pending) continue;
    const size_t after = f.options.after;
    if (after < i && !files_[after]->written) {  // what it waits for failed: it waits for the next time
      f.error = files_[after]->error;
      f.Drop();
      continue;
    }
    if (f.step) {
      f.pending = false;
      f.written = f.step();
      if (!f.written) f.error = DataDir::LastWriteError();
      continue;
    }
    const auto shownTemp = [&f] { return f.path.substr(0, f.path.size() - std::min(f.path.size(), f.name.size())) + f.temp; };
    if (f.options.beforeRename && !f.options.beforeRename(shownTemp())) {
      ::close(f.fd);  // left as a killed game leaves it
      f.fd = -1;
      f.pending = false;
      f.error = "interrupted";
      continue;
    }
    const auto swap = [&f] { return f.Swap(); };
    if (!(f.options.replace ? f.options.replace(swap) : swap())) {
      f.Fail("Cannot replace ", errno);
      continue;
    }
    ::close(f.fd);  // flushed already: only the lock goes with it
    f.fd = -1;
    f.pending = false;
    f.written = true;
    const auto same = [&f](const File* g) { return g->dir == f.dir && g->Folder() == f.Folder(); };
    if (std::find_if(folders.begin(), folders.end(), same) == folders.end()) folders.push_back(&f);
  }
  for (const File* f : folders) SyncFolder(f->dir, f->Folder());
}

bool FileBatch::Written(size_t i) const { return i < files_.size() && files_[i]->written; }

const std::string& FileBatch::Error(size_t i) const {
  static const std::string kNoEntry = "no such entry";
  return i < files_.size() ? files_[i]->error : kNoEntry;
}

bool PreparedFlush::operator()() const {
  if (!addTo) return true;
  FileBatch batch;
  const size_t at = addTo(batch, FileBatch::kNone);
  batch.Commit();
  DataDir::SetLastWriteError(batch.Error(at));
  return batch.Written(at);
}

// --- data directory ------------------------------------------------------------------------------

bool DataDir::WritePieces(const std::string& name, const std::vector<std::string_view>& pieces) {
  size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  std::string whole;
  whole.reserve(size);
  for (std::string_view p : pieces) whole += p;
  return Write(name, whole);
}

size_t DataDir::AddTo(FileBatch& batch, const std::string& name, const std::vector<std::string_view>& pieces,
                      size_t after) {
  return batch.AddStep([this, name, pieces] { return WritePieces(name, pieces); }, after);
}

std::string DataDir::LastWriteError() { return t_lastWriteError; }
void DataDir::SetLastWriteError(std::string error) { t_lastWriteError = std::move(error); }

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
  guard_ = std::make_shared<FolderGuard>(root_, OwnNames());
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) Log::Error("Cannot create the data folder " + root_ + ": " + ec.message());
}

// The guard may outlive the folder's owner in the log's and the preferences' hands: it lends
// nothing from here on.
LocalDataDir::~LocalDataDir() { guard_->Release(); }

namespace {
constexpr const char* kLogFile = "/chipwright.log";
constexpr const char* kAnalyticsFile = "/analytics.jsonl";
}  // namespace

const std::vector<std::string>& LocalDataDir::OwnNames() {
  static const std::vector<std::string> names{"save.txt", "autosave.txt", "backup.txt", "prefs.json"};
  return names;
}

bool LocalDataDir::Lock(std::string& error, LockRefusal* refusal) {
  bool tell = false;  // a lock another game holds is the caller's to tell
  LockRefusal told;
  const bool taken = guard_->Take(error, told, tell);
  if (tell) Log::Error(error);
  if (!taken && refusal) *refusal = told;
  return taken;
}

Verdict LocalDataDir::KeepFolder(FolderLease* lease) { return guard_->Keep(lease); }

namespace {
// Asks the guard before a write: false, with the reason the player is told as the write's error,
// where it is refused; otherwise `lease` holds the folder to write through.
bool Kept(FolderGuard& guard, FolderLease& lease) {
  const Verdict v = guard.Keep(&lease);
  if (!v.Kept()) t_lastWriteError = v.Told();
  return v.Kept();
}

// A text about to be written into the folder some other way: the lease to write it through, or none
// (refused, with the reason told).
std::optional<FolderLease> AdmitTo(FolderGuard& guard, std::string_view text) {
  FolderLease lease;
  if (!Kept(guard, lease)) return std::nullopt;
  TextDigest d;
  d.Add(text);
  guard.Wrote(d.Done());
  return lease;
}
}  // namespace

std::optional<FolderLease> LocalDataDir::Admit(std::string_view text) { return AdmitTo(*guard_, text); }

bool LocalDataDir::Held() { return guard_->Held(); }

std::function<int()> LocalDataDir::FolderLender() {
  return [guard = guard_] { return guard->Lend().Release(); };
}

std::function<std::optional<FolderLease>(std::string_view)> LocalDataDir::Admitter() {
  return [guard = guard_](std::string_view text) { return AdmitTo(*guard, text); };
}

std::string LocalDataDir::DefaultRoot() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

static std::string WithSlash(const std::string& name) { return name[0] == '/' ? name : "/" + name; }

bool LocalDataDir::Exists(const std::string& name) const {
  if (!SafeName(name)) return false;
  std::error_code ec;
  return fs::is_regular_file(Full(WithSlash(name)), ec);
}

bool LocalDataDir::Occupied(const std::string& name) const {
  if (!SafeName(name)) return false;
  std::error_code ec;
  return fs::exists(fs::symlink_status(Full(WithSlash(name)), ec));
}

std::optional<std::string> LocalDataDir::Read(const std::string& name) const {
  if (!SafeName(name)) return std::nullopt;
  return ReadWholeFile(Full(WithSlash(name)));
}

bool LocalDataDir::Write(const std::string& name, const std::string& data) { return WritePieces(name, {data}); }

bool LocalDataDir::WritePieces(const std::string& name, const std::vector<std::string_view>& pieces) {
  FileBatch batch;
  const size_t at = AddTo(batch, name, pieces, FileBatch::kNone);
  batch.Commit();
  t_lastWriteError = batch.Error(at);
  return batch.Written(at);
}

namespace {
// Where a file of the data folder is reached: inside the folder the game holds (its descriptor and
// the name there), or by its path where it holds none.
struct Reach {
  int at;
  std::string name;
};
Reach ReachOf(const FolderLease& folder, const std::string& root, const std::string& name) {
  return folder.fd() >= 0 ? Reach{folder.fd(), name.substr(1)} : Reach{AT_FDCWD, root + name};
}
}  // namespace

size_t LocalDataDir::AddTo(FileBatch& batch, const std::string& name, const std::vector<std::string_view>& pieces,
                           size_t after) {
  if (!SafeName(name)) {
    Log::Error("Refused to write outside the data folder: " + name);
    return batch.AddStep([] {
      t_lastWriteError = "not a name inside the data folder";
      return false;
    }, after);
  }
  TextDigest text;
  for (std::string_view p : pieces) text.Add(p);
  FolderLease folder;
  if (!Kept(*guard_, folder)) {
    return batch.AddStep([why = t_lastWriteError] {
      t_lastWriteError = why;
      return false;
    }, after);
  }
  guard_->Wrote(text.Done());
  FileBatch::Options options;
  options.after = after;
  options.beforeRename = beforeRename;
  // Through the folder the guard judged, so that the folder checked is the folder written.
  options.folder = folder.fd();
  options.shownPath = Full(WithSlash(name));
  return batch.Add(ReachOf(folder, root_, WithSlash(name)).name, pieces, std::move(options));
}

bool LocalDataDir::Delete(const std::string& name) {
  if (!SafeName(name)) return false;
  FolderLease folder;
  if (!Kept(*guard_, folder)) return false;
  const Reach file = ReachOf(folder, root_, WithSlash(name));
  ::unlinkat(file.at, (file.name + kSpareSuffix).c_str(), 0);  // the text before it goes with it
  return ::unlinkat(file.at, file.name.c_str(), 0) == 0;
}

bool LocalDataDir::Rename(const std::string& from, const std::string& to) {
  if (!SafeName(from) || !SafeName(to)) return false;
  FolderLease folder;
  if (!Kept(*guard_, folder)) return false;
  const Reach a = ReachOf(folder, root_, WithSlash(from)), b = ReachOf(folder, root_, WithSlash(to));
  if (::renameat(a.at, a.name.c_str(), b.at, b.name.c_str()) != 0) {
    Log::Error("Cannot rename " + from + " to " + to + ": " + std::strerror(errno));
    return false;
  }
  SyncFolder(b.at, fs::path(b.name).parent_path().string());
  return true;
}

// --- preferences ---------------------------------------------------------------------------------

JsonPreferences::JsonPreferences(std::string file) : file_(std::move(file)) {
  bool tooLarge = false;
  auto text = ReadWholeFile(file_, &tooLarge);
  if (!text && !tooLarge) return;
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Preferences file " + file_ + (tooLarge ? " is too large to be read" : " is damaged") +
               "; starting with defaults");
    std::error_code ec;
    fs::rename(file_, file_ + ".damaged", ec);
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
    std::optional<FolderLease> folder;
    if (admit && !(folder = admit(*text))) {
      const std::string why = DataDir::LastWriteError();
      return batch.AddStep([why] {
        DataDir::SetLastWriteError(why);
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
    if (!folder || folder->fd() < 0) return batch.Add(file, {*text}, std::move(options));
    options.folder = folder->fd();  // the data folder it was admitted to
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

std::string Services::StartRefusal() const {
  const LockRefusal& r = dataLockRefusal;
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
  auto prefs = std::make_unique<JsonPreferences>(dataDir.empty() ? JsonPreferences::DefaultFile()
                                                                 : local->Root() + "/prefs.json");
  // In the data folder, the preferences are one of its files: never written into another game's.
  if (!dataDir.empty()) prefs->admit = local->Admitter();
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
