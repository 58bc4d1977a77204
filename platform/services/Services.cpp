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
// left pointing at nothing).
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL) Log::Warning("Cannot flush the folder " + folder + ": " + std::strerror(errno));
  ::close(fd);
}

constexpr const char* kSpareSuffix = ".spare";

// Opens the spare of `path` for writing, locked, or returns -1 when it cannot serve (it is no
// plain file of its own). Another writer may swap it in while this one waits for the lock: the
// name then holds another file, which is opened again.
int OpenSpare(const std::string& spare, off_t& size) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string why;
    int fd = OpenPlainFile(spare, O_WRONLY | O_CREAT, false, why);
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX);
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::lstat(spare.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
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
}  // namespace

struct FileBatch::File {
  std::string path, temp, error;
  Options options;
  std::function<bool()> step;  // set for a write done some other way
  int fd = -1;
  bool spare = false;    // `temp` is the file's spare (swapped), not a temporary file (renamed)
  bool pending = false;  // its text is written and waits for Commit
  bool written = false;

  void Fail(const char* what, int err) {
    error = std::strerror(err);
    Log::Error(what + path + ": " + error);
    // A spare the failed text tore holds nothing worth keeping, only room on a disk that may be
    // full: it goes (the next write makes it again).
    if (spare && fd >= 0 && !temp.empty()) ::unlink(temp.c_str());
    Drop();
  }
  // Closes the file; a temporary file goes with it, a spare stays for the next write.
  void Drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!spare && !temp.empty()) ::unlink(temp.c_str());
    pending = false;
  }
  bool Write(const std::vector<std::string_view>& pieces);
  bool Swap() const;
};

// Writes the pieces into the spare (or a temporary file), resumed where a short write stopped.
bool FileBatch::File::Write(const std::vector<std::string_view>& pieces) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  off_t old = 0;
  temp = path + kSpareSuffix;
  fd = OpenSpare(temp, old);
  spare = fd >= 0;
  if (!spare) {
    temp = path + ".tmp.XXXXXX";
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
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
  if (spare && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return true;
#endif
  return ::rename(temp.c_str(), path.c_str()) == 0;
}

FileBatch::FileBatch() = default;

FileBatch::~FileBatch() {
  for (auto& f : files_) f->Drop();
}

size_t FileBatch::Add(const std::string& path, const std::vector<std::string_view>& pieces, Options options) {
  auto f = std::make_unique<File>();
  f->path = path;
  f->options = std::move(options);
  f->Write(pieces);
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
  std::vector<std::string> folders;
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
    if (f.options.beforeRename && !f.options.beforeRename(f.temp)) {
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
    const std::string folder = fs::path(f.path).parent_path().string();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const auto& folder : folders) SyncFolder(folder);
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

namespace {
// A temporary file of a FileBatch: "<name>.tmp." and six more characters.
bool IsLeftoverTemp(const std::string& name) {
  size_t at = name.rfind(".tmp.");
  return at != std::string::npos && at > 0 && name.size() - at == 11;
}

// Removes the temporary files a killed game left in `folder`. One that a live process still
// writes is locked by it, and one made in the last minute may be about to be: both stay.
void RemoveLeftoverTemps(const std::string& folder) {
  std::error_code ec;
  const auto recent = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!IsLeftoverTemp(name) || !entry.is_regular_file(ec)) continue;
    auto when = fs::last_write_time(entry.path(), ec);
    if (ec || when > recent) continue;
    int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove(entry.path(), ec);
    ::close(fd);
  }
}
}  // namespace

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

struct LocalDataDir::Life {
  // Recursive: an Admit asked through it may log, and the log asks Held through it too.
  std::recursive_mutex mutex;
  LocalDataDir* dir;
};

LocalDataDir::LocalDataDir(std::string root)
    : root_(std::move(root)), life_(std::make_shared<Life>()) {
  life_->dir = this;
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) Log::Error("Cannot create the data folder " + root_ + ": " + ec.message());
}

LocalDataDir::~LocalDataDir() {
  {
    std::lock_guard guard(life_->mutex);
    life_->dir = nullptr;
  }
  for (int fd : {lockFd_, folderFd_})
    if (fd >= 0) ::close(fd);
}

namespace {
constexpr const char* kLockFile = "/chipwright.lock";
constexpr const char* kLogFile = "/chipwright.log";
constexpr const char* kAnalyticsFile = "/analytics.jsonl";
constexpr const char* kTaken = "another Chipwright took the data folder";

// Whether `fd` is still the file or folder found at `path`.
bool StillAt(int fd, const std::string& path) {
  struct stat held {}, now {};
  return fd >= 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
         held.st_ino == now.st_ino;
}

// The folder's own descriptor, opened for reading (which a folder the game cannot write allows),
// or -1 with errno set.
int OpenFolder(const std::string& root) { return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The lock file's descriptor: made where it can be, opened for reading where the folder or the
// file is read-only, or -1 with `why` set. -1 with errno ENOENT: there is none and none can be made.
// A symbolic link in its place is never followed, so no file outside the folder is locked or made;
// a second name of the file (a snapshot of the folder made of hard links) locks it all the same.
int OpenLockFile(const std::string& path, std::string& why) {
  int fd = OpenPlainFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, true, why);
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
    fd = OpenPlainFile(path, O_RDONLY | O_NOFOLLOW, true, why);
  return fd;
}

// What stands at `path` where the lock file belongs, when that is no file at all ("a folder", "a
// named pipe", "a symbolic link", ...); empty when it is a file or nothing.
std::string InTheWay(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

// A run's mark: "run " and 32 hexadecimal digits, random (the system's source, not the game's
// generator, whose draws stay as they are).
std::string NewMark() {
  unsigned char bytes[16] = {};
  std::ifstream("/dev/urandom", std::ios::binary).read(reinterpret_cast<char*>(bytes), sizeof bytes);
  // Where the source gives nothing, the process and the moment still tell two runs apart.
  const uint64_t now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (size_t i = 0; i < sizeof bytes; ++i)
    bytes[i] ^= static_cast<unsigned char>((i < 8 ? now : static_cast<uint64_t>(::getpid())) >> (8 * (i % 8)));
  std::string mark = "run ";
  for (unsigned char b : bytes) {
    const char* digits = "0123456789abcdef";
    mark += digits[b >> 4];
    mark += digits[b & 15];
  }
  return mark + "\n";
}

// The digest of a text given in pieces, the same however it is cut: eight bytes at a time.
class Digest {
 public:
  void Add(std::string_view s) {
    size_ += s.size();
    size_t i = 0;
    while (held_ > 0 && held_ < 8 && i < s.size()) tail_[held_++] = static_cast<unsigned char>(s[i++]);
    if (held_ == 8) {
      Mix(Word(tail_));
      held_ = 0;
    }
    for (; i + 8 <= s.size(); i += 8) Mix(Word(reinterpret_cast<const unsigned char*>(s.data()) + i));
    while (i < s.size()) tail_[held_++] = static_cast<unsigned char>(s[i++]);
  }
  std::pair<uint64_t, uint64_t> Done() {
    uint64_t last = 0;
    std::memcpy(&last, tail_, held_);
    Mix(last ^ (uint64_t{held_} << 56));
    return {size_, hash_};
  }

 private:
  static uint64_t Word(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  void Mix(uint64_t w) {
    hash_ = (hash_ ^ w) * 0x9FB21C651E98DF25ull;
    hash_ ^= hash_ >> 29;
  }
  uint64_t size_ = 0, hash_ = 0x243F6A8885A308D3ull;
  unsigned char tail_[8] = {};
  size_t held_ = 0;
};

// The digest of a plain file's text, read a block at a time; none when it cannot be read.
std::optional<std::pair<uint64_t, uint64_t>> FileDigest(const std::string& path) {
  std::string why;
  const int fd = OpenPlainFile(path, O_RDONLY | O_NOFOLLOW, true, why);
  if (fd < 0) return std::nullopt;
  Digest d;
  std::string block(1 << 16, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    d.Add(std::string_view(block.data(), static_cast<size_t>(n)));
  }
  ::close(fd);
  return d.Done();
}

int64_t ChangedAt(const struct stat& st) { return int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec; }

// Files of the folder that no folder put back is judged by: the records the game appends to (a
// copy of the folder carries an older part of them), the spares that each hold the text before
// the last write (a copy made while one was written holds half of one) and temporary files.
bool NotAskedAbout(const std::string& name) {
  for (const char* record : {kLogFile, kAnalyticsFile})
    if (name == record || name == std::string(record) + ".1") return true;
  const auto endsWith = [&](std::string_view end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return endsWith(kSpareSuffix) || IsLeftoverTemp(name);
}
}  // namespace

bool LocalDataDir::MarkedOurs(const std::string& path) const {
  if (mark_.empty()) return false;
  std::string why;
  const int fd = OpenPlainFile(path, O_RDONLY | O_NOFOLLOW, true, why);
  if (fd < 0) return false;
  std::string text(mark_.size() + 1, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  ::close(fd);
  return n == static_cast<ssize_t>(mark_.size()) && text.compare(0, mark_.size(), mark_) == 0;
}

void LocalDataDir::WriteMark(int fd) const {
  if (fd < 0 || (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) return;  // a read-only folder: nothing is written
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t n = ::pwrite(fd, mark_.data(), mark_.size(), 0);
    (void)n;  // without its mark the folder is still held; only a copy of it is not taken for ours
  }
}

void LocalDataDir::NoteFound() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    struct stat st {};
    const std::string name = "/" + entry.path().filename().string();
    if (name == kLockFile || NotAskedAbout(name) || ::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    found_.insert({static_cast<uint64_t>(st.st_size), ChangedAt(st)});
  }
}

bool LocalDataDir::OnlyOurs(std::string& whose) const {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    const std::string file = entry.path().filename().string(), name = "/" + file;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0) continue;  // gone meanwhile
    if (name == kLockFile && S_ISREG(st.st_mode)) {
      struct stat held {};
      const bool same = lockFd_ >= 0 && ::fstat(lockFd_, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino;
      if (same || MarkedOurs(entry.path().string())) continue;
      whose = "its chipwright.lock is another game's";
      return false;
    }
    // Something else in the lock file's place holds no lock: the folder's own lock holds the folder.
    if (name == kLockFile) continue;
    if (NotAskedAbout(name)) continue;
    if (!S_ISREG(st.st_mode)) {
      whose = "it holds " + file + ", which this game did not make";
      return false;
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    if (found_.count({size, ChangedAt(st)})) continue;
    const auto text = wrote_.lower_bound({size, 0});
    if (text != wrote_.end() && text->first == size) {
      const auto digest = FileDigest(entry.path().string());
      if (digest && wrote_.count(*digest)) continue;
    }
    whose = "its " + file + " is none that this game wrote";
    return false;
  }
  if (ec) {
    whose = "it cannot be read (" + ec.message() + ")";
    return false;
  }
  return true;
}

bool LocalDataDir::Lock(std::string& error, LockRefusal* refusal) {
  bool tell = false;  // a lock another game holds is the caller's to tell
  bool taken = false;
  LockRefusal told;
  {
    std::lock_guard guard(lockMutex_);
    taken = LockLocked(error, told, tell);
  }
  if (tell) Log::Error(error);
  if (!taken && refusal) *refusal = told;
  return taken;
}

bool LocalDataDir::LockLocked(std::string& error, LockRefusal& refusal, bool& tell) {
  if (taken_) return true;
  refusal.path = root_;
  const std::string cannot = "the data folder " + root_ + " cannot be locked";
  const std::string another = "another Chipwright is running on the data folder " + root_;
  const auto refuse = [&](const std::string& why) {
    error = why.empty() ? another : cannot + " (" + why + ")";
    refusal.what = why.empty() ? "another Chipwright is running on its data folder"
                               : "its data folder cannot be locked (" + why + ")";
  };
  mark_ = NewMark();
  // The folder itself first: every game locks it, whether it can write there or not, so two games
  // on one folder always meet there.
  const int folder = OpenFolder(root_);
  if (folder < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      refuse(std::strerror(errno));
      tell = true;
      return false;
    }
    taken_ = true;  // none could be made (the constructor said why): the first write that makes it takes it
    return true;
  }
  if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
    refuse(errno == EWOULDBLOCK ? "" : std::strerror(errno));
    ::close(folder);
    return false;
  }
  // Then the lock file, which a game of an earlier version locks alone.
  const std::string path = root_ + kLockFile;
  std::string why;
  const int fd = OpenLockFile(path, why);
  if (fd < 0 && errno != ENOENT) {
    // Without it a game of an earlier version could start on the folder: refused as for a lock held.
    if (const std::string thing = InTheWay(path); !thing.empty()) {
      error = "in the data folder " + root_ + ", chipwright.lock is " + thing + ", not a lock file";
      refusal = {"chipwright.lock in its data folder is " + thing + ", not a lock file", path,
                 "Remove it and start the game again; the game then makes a new one."};
    } else {
      refuse("chipwright.lock: " + why);
    }
    tell = true;
    ::close(folder);
    return false;
  }
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    refuse(errno == EWOULDBLOCK ? "" : std::string("chipwright.lock: ") + std::strerror(errno));
    ::close(fd);
    ::close(folder);
    return false;
  }
  taken_ = true;
  folderFd_ = folder;
  lockFd_ = fd;
  WriteMark(lockFd_);
  RemoveLeftoverTemps(root_);
  NoteFound();
  return true;
}

bool LocalDataDir::KeepFolder() {
  std::vector<std::string> said;
  bool kept = false;
  {
    std::lock_guard guard(lockMutex_);
    kept = KeepFolderLocked(said);
  }
  for (const std::string& line : said) Log::Error(line);
  return kept;
}

bool LocalDataDir::KeepFolderLocked(std::vector<std::string>& said) {
  if (!taken_) return true;  // never taken: nothing to keep
  if (lost_) {
    t_lastWriteError = kTaken;
    return false;
  }
  const std::string path = root_ + kLockFile;
  const bool folderHeld = StillAt(folderFd_, root_);
  // A hard-link snapshot of the folder put back holds the very lock file this game holds.
  const bool lockHeld = StillAt(lockFd_, path);
  if (folderHeld && lockHeld) return true;
  // The folder holds another game's saves now. Were it taken back, even once that game has ended,
  // this game's next save would write over them: it keeps nothing there for the rest of its run,
  // and lets go of what it still holds, so that the folder is free for the next game.
  int folder = -1;
  bool made = false;
  const auto lose = [&](const std::string& why) {
    lost_ = true;
    for (int* fd : {&folderFd_, &lockFd_, &folder}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
    t_lastWriteError = kTaken;
    said.push_back("The data folder " + root_ + " is another game's now (" + why +
                   "); nothing is written there while this game runs");
    return false;
  };
  const auto cannot = [&](int err) {
    if (folder >= 0) ::close(folder);
    t_lastWriteError = std::strerror(err);
    said.push_back("The data folder " + root_ + " cannot be locked again (" + t_lastWriteError +
                   "); nothing is written there");
    return false;
  };
  if (!folderHeld) {
    // The folder was removed while the game ran (or could not be made when it started), or another
    // stands in its place: the write makes it where there is none, so it is taken first, or a
    // second game could start on it.
    std::error_code ec;
    made = fs::create_directories(root_, ec);
    folder = OpenFolder(root_);
    if (folder < 0) return true;  // nothing can be written there either: the write itself says why
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      // Unless it is this game's own folder, shown under another number, whose lock it holds.
      if (err != EWOULDBLOCK) return cannot(err);
      ::close(folder);
      folder = -1;
      if (!MarkedOurs(path)) return lose("another game holds it");
    }
  }
  std::string whose;
  if (!OnlyOurs(whose)) return lose(whose);
  if (!lockHeld) {
    // The lock file, made (again) where the folder allows it now.
    std::string why;
    const int fd = OpenPlainFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, true, why);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err != EWOULDBLOCK) return cannot(err);
      if (!MarkedOurs(path)) return lose("another game holds its chipwright.lock");
    } else if (fd >= 0) {
      if (!MarkedOurs(path)) WriteMark(fd);
      if (lockFd_ >= 0) ::close(lockFd_);
      lockFd_ = fd;
    }  // else none can be made: the folder's own lock holds it
  }
  if (folder >= 0) {
    if (folderFd_ >= 0) {
      said.push_back("The data folder " + root_ +
                     (made ? " was removed while the game ran; it is made again and locked"
                           : " was replaced while the game ran by one that holds only this game's files; it is locked "
                             "again"));
      ::close(folderFd_);
    } else {
      said.push_back("The data folder " + root_ + " is made and locked");
    }
    folderFd_ = folder;
  }
  return true;
}

bool LocalDataDir::Admit(std::string_view text) {
  if (!KeepFolder()) return false;
  Digest d;
  d.Add(text);
  std::lock_guard guard(lockMutex_);
  wrote_.insert(d.Done());
  return true;
}

bool LocalDataDir::Held() {
  std::lock_guard guard(lockMutex_);
  return !lost_ && StillAt(folderFd_, root_) && (lockFd_ < 0 || StillAt(lockFd_, root_ + kLockFile));
}

std::function<bool()> LocalDataDir::HeldAsker() {
  return [life = life_] {
    std::lock_guard guard(life->mutex);
    return life->dir && life->dir->Held();
  };
}

std::function<bool(std::string_view)> LocalDataDir::Admitter() {
  return [life = life_](std::string_view text) {
    std::lock_guard guard(life->mutex);
    return life->dir && life->dir->Admit(text);
  };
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

size_t LocalDataDir::AddTo(FileBatch& batch, const std::string& name, const std::vector<std::string_view>& pieces,
                           size_t after) {
  if (!SafeName(name)) {
    Log::Error("Refused to write outside the data folder: " + name);
    return batch.AddStep([] {
      t_lastWriteError = "not a name inside the data folder";
      return false;
    }, after);
  }
  Digest text;
  for (std::string_view p : pieces) text.Add(p);
  if (!KeepFolder()) {
    std::string why = t_lastWriteError;
    return batch.AddStep([why] {
      t_lastWriteError = why;
      return false;
    }, after);
  }
  {
    std::lock_guard guard(lockMutex_);
    wrote_.insert(text.Done());
  }
  FileBatch::Options options;
  options.after = after;
  options.beforeRename = beforeRename;
  return batch.Add(Full(WithSlash(name)), pieces, std::move(options));
}

bool LocalDataDir::Delete(const std::string& name) {
  if (!SafeName(name) || !KeepFolder()) return false;
  std::error_code ec;
  const std::string path = Full(WithSlash(name));
  fs::remove(path + kSpareSuffix, ec);  // the text before it goes with it
  return fs::remove(path, ec);
}

bool LocalDataDir::Rename(const std::string& from, const std::string& to) {
  if (!SafeName(from) || !SafeName(to) || !KeepFolder()) return false;
  std::error_code ec;
  fs::rename(Full(WithSlash(from)), Full(WithSlash(to)), ec);
  if (ec) {
    Log::Error("Cannot rename " + from + " to " + to + ": " + ec.message());
    return false;
  }
  SyncFolder(fs::path(Full(WithSlash(to))).parent_path().string());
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
    if (admit && !admit(*text)) {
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
    return batch.Add(file, {*text}, std::move(options));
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

FileAnalytics::FileAnalytics(std::string path, uint64_t limit, std::function<bool()> mayAppend)
    : path_(std::move(path)), limit_(limit), mayAppend_(std::move(mayAppend)) {
  std::error_code ec;
  if (!path_.empty()) bytes_ = fs::file_size(path_, ec);
  if (ec) bytes_ = 0;
}

void FileAnalytics::Append(const std::string& line) {
  if (path_.empty() || (mayAppend_ && !mayAppend_())) return;
  std::lock_guard lock(mutex_);
  if (bytes_ > 0 && bytes_ + line.size() + 1 > limit_) {
    std::error_code ec;
    fs::rename(path_, path_ + ".1", ec);
    bytes_ = 0;
  }
  // Appended only to a plain file of its own: a link is not followed, a pipe not waited on.
  std::string why;
  const long written = AppendToPlainFile(path_, line + '\n', why);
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
  // What the game appends to the folder stops when the folder is no longer the one it holds (another
  // game's, or none yet): the log then goes to standard error alone.
  const std::function<bool()> held = local->HeldAsker();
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
