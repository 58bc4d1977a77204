#include "platform/services/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/PlainFile.h"
#include "platform/services/TempName.h"

namespace cw {
namespace fs = std::filesystem;

namespace {
// Makes `s` hold `size` characters in a buffer of exactly that room, so a text grown to the
// largest read never takes twice its room (a string's own growth may double it).
void GrowTo(std::string& s, size_t size) {
  std::string room;
  room.reserve(size);
  room.assign(s);
  room.resize(size);
  s.swap(room);
}

}  // namespace

// The whole file in one read into a string of its size (a save of a million keys is tens of MB).
// Only a regular file is read: a pipe or a device in its place is refused at once, never waited on.
// One larger than kLargestFileRead is refused before anything is allocated for it, and one that
// grows past it while it is read is refused after at most that and a byte; `tooLarge` tells so.
std::optional<std::string> ReadWholeFile(const std::string& path, bool* tooLarge) {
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

namespace {
thread_local WriteFailure t_lastWriteError;

// Every flush a batch asks for, so that a test sees that it was asked.
int Flush(int fd) {
  if (FileBatch::flushing) FileBatch::flushing(fd);
  return ::fsync(fd);
}

// Flushes a folder's entries, so a rename in it survives a power loss (the old name cannot be
// left pointing at nothing): `name`'s folder inside the folder open at `at` (AT_FDCWD: a path).
void SyncFolder(int at, const std::string& folder) {
  const int fd = folder.empty() && at != AT_FDCWD ? ::fcntl(at, F_DUPFD_CLOEXEC, 0)
                                                   : ::openat(at, folder.empty() ? "." : folder.c_str(),
                                                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (Flush(fd) != 0 && errno != EINVAL) Log::Warning("Cannot flush the folder " + folder + ": " + std::strerror(errno));
  ::close(fd);
}

constexpr const char* kSpareSuffix = ".spare";

// A number for each temporary name drawn, different in each process and at each draw.
uint64_t TempDraw() {
  static std::atomic<uint64_t> made{0};
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         (static_cast<uint64_t>(::getpid()) << 40) ^ (made.fetch_add(1) * 0x9E3779B97F4A7C15ull);
}

// Draws a temporary name beside `name` (TempName.h) and has `make` make the new file under it, or
// link it there, drawing again where the name is taken: the name in `temp`, or false with errno
// set where none can be had.
bool DrawTemp(const std::string& name, std::string& temp, const std::function<bool(const std::string&)>& make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempNameOf(name, TempDraw());
    if (make(temp)) return true;
    if (errno != EEXIST) break;
  }
  temp.clear();
  return false;
}

// Whether the system can give a file made without a name a name later (linkat through
// /proc/self/fd, which a process may do without any privilege).
bool CanNameUnnamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// What a file is, by the folder it is in and its name there.
std::optional<FileIdentity> IdentityAt(int at, const std::string& name) {
  struct stat st {};
  if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return FileIdentity::Of(st);
}

// The spares this game made, by their folder and name: on a disk without room for a new file, the
// one a write made is removed to make room, and never a file it did not make.
class OwnSpares {
 public:
  void Made(int at, const std::string& name) {
    const auto spare = IdentityAt(at, name + kSpareSuffix);
    std::lock_guard lock(mutex_);
    if (spare) made_[Key(at, name)] = *spare;
  }
  // Removes the spare of `name` where it is the one this game made; whether it did.
  bool Remove(int at, const std::string& name) {
    const auto spare = IdentityAt(at, name + kSpareSuffix);
    std::lock_guard lock(mutex_);
    const auto it = made_.find(Key(at, name));
    if (!spare || it == made_.end() || it->second != *spare) return false;
    made_.erase(it);
    return ::unlinkat(at, (name + kSpareSuffix).c_str(), 0) == 0;
  }

 private:
  // The folder by its number (the path where there is none) and the name inside it.
  static std::string Key(int at, const std::string& name) {
    struct stat st {};
    if (at == AT_FDCWD || ::fstat(at, &st) != 0) return name;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/" + name;
  }
  std::mutex mutex_;
  std::map<std::string, FileIdentity> made_;
};
OwnSpares& Spares() {
  static OwnSpares spares;
  return spares;
}

bool WantOfRoom(int err) { return err == ENOSPC || err == EDQUOT; }
}  // namespace

std::function<void(int fd)> FileBatch::flushing;

struct FileBatch::File {
  std::string path;  // as the log names it
  std::string name;  // the file inside `dir`, or its path where there is none
  std::string temp;
  WriteFailure error;
  Options options;
  std::function<bool()> step;  // set for a write done some other way
  int dir = AT_FDCWD;  // the folder written through, its own descriptor
  int fd = -1;
  bool pending = false;  // its text is written and waits for Commit
  bool swapped = false;  // the new file took the name
  bool written = false;

  ~File() {
    if (dir != AT_FDCWD) ::close(dir);
  }
  void Fail(const char* what, int err) {
    error = WriteFailure::System(err);
    Log::Error(what + path + ": " + error.English());
    Drop();
  }
  // Closes the file; the new file goes with it where it has not taken the name.
  void Drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
    temp.clear();
    pending = false;
  }
  // The folder that holds the file, inside `dir` (empty: `dir` itself).
  std::string Folder() const { return fs::path(name).parent_path().string(); }
  // Makes the folders on the way to the file.
  void MakeFolders() const;
  bool Write(const std::vector<std::string_view>& pieces);
  // One try at the new file: 0, or the system's error (the file and its name gone).
  int WriteOnce(const std::vector<std::string_view>& pieces);
  // The new file's temporary name, given where it was made without one.
  bool Name();
  bool Swap();
  // Whether the file that stands under the name (`at`: where it stands now) may be replaced; where it
  // may not, `error` says why.
  bool MayReplace(const std::string& at);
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

// Writes the pieces into a new file of its own. Where the disk has no room for it, the file's
// spare, which holds nothing the game needs, goes (only one this game made) and it is tried once
// more; the file under the name stays whole all along.
bool FileBatch::File::Write(const std::vector<std::string_view>& pieces) {
  MakeFolders();
  int err = WriteOnce(pieces);
  if (WantOfRoom(err) && Spares().Remove(dir, name)) {
    Log::Warning("No room for a new " + path + " (" + std::strerror(err) + "): its spare, the text before the last write, "
                 "is removed to make room");
    err = WriteOnce(pieces);
  }
  if (err == 0) return true;
  Fail("Cannot write ", err);
  return false;
}

int FileBatch::File::WriteOnce(const std::vector<std::string_view>& pieces) {
  const auto failed = [this] {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
    temp.clear();
    return err;
  };
  temp.clear();
  fd = -1;
#if defined(O_TMPFILE)
  // Where the system can, the new file has no name until it is whole and flushed: a game killed
  // meanwhile leaves nothing, and a copy of the folder made meanwhile does not meet it.
  if (CanNameUnnamed()) {
    const std::string folder = Folder();
    fd = ::openat(dir, folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return failed();
  }
#endif
  if (fd < 0 && !DrawTemp(name, temp, [this](const std::string& t) {
        fd = ::openat(dir, t.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd >= 0;
      }))
    return failed();
  ::flock(fd, LOCK_EX);  // a game started meanwhile leaves it be (leftover temporary files)
  ::fchmod(fd, 0644);
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (std::string_view p : pieces)
    if (!p.empty()) left.push_back({const_cast<char*>(p.data()), p.size()});
  size_t next = 0;
  while (next < left.size()) {
    const int count = static_cast<int>(std::min<size_t>(left.size() - next, IOV_MAX));
    ssize_t n = ::writev(fd, left.data() + next, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed();
    }
    auto done = static_cast<size_t>(n);
    while (next < left.size() && done >= left[next].iov_len) done -= left[next++].iov_len;
    if (next < left.size()) {
      left[next].iov_base = static_cast<char*>(left[next].iov_base) + done;
      left[next].iov_len -= done;
    }
  }
#if defined(__linux__)
  // The disk starts on it now, so that the first flush of the batch finds the others done too.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  pending = true;
  return 0;
}

bool FileBatch::File::Name() {
  if (!temp.empty()) return true;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return DrawTemp(name, temp, [this, &self](const std::string& t) {
    return ::linkat(AT_FDCWD, self.c_str(), dir, t.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
}

bool FileBatch::File::MayReplace(const std::string& at) {
  if (!options.replaced) return true;
  const Verdict v = options.replaced(dir, at);
  if (v.Kept()) return true;
  error = v.Failure();
  return false;
}

// The new file takes the file's name in one step, and the file it replaces becomes the spare. A
// file that has stood under the name is never written again, so whoever reads it meanwhile (a
// backup, a sync client, a copy to a slow disk) reads one whole text. The file replaced is the one
// that was judged: one that arrived under the name since (a save a sync client brought in while
// this one was flushed) is asked about once it has traded places, and where it is not the game's,
// the two trade back, so that it stands under its name again as it was, and the new file goes.
// Where the folder cannot trade two names, the file under the name is asked about just before the
// new file is renamed over it, and no spare is kept.
bool FileBatch::File::Swap() {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_EXCHANGE) == 0) {
      if (!MayReplace(temp)) {
        // Traded back: the new file, under the temporary name again, goes (it is only ever ours).
        const auto ours = [this] {
          struct stat held {};
          const auto there = IdentityAt(dir, temp);
          return ::fstat(fd, &held) == 0 && there && *there == FileIdentity::Of(held);
        };
        if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_EXCHANGE) != 0 || !ours()) {
          Log::Error("Cannot put " + path + " back under its name; it stands beside it as " + temp);
          temp.clear();  // kept: never removed
        }
        return false;
      }
      swapped = true;
      // Killed before this, the text before stays under the temporary name, removed at the next start.
      if (::renameat(dir, temp.c_str(), dir, (name + kSpareSuffix).c_str()) != 0) ::unlinkat(dir, temp.c_str(), 0);
      else Spares().Made(dir, name);
      temp.clear();
      return true;
    }
    if (errno != ENOENT) break;
    // No file under the name yet: the new file takes it only where none arrived meanwhile.
    if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0) {
      swapped = true;
      temp.clear();
      return true;
    }
    if (errno != EEXIST) break;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return false;
#endif
  if (!MayReplace(name)) return false;
  if (::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) return false;
  swapped = true;
  temp.clear();
  return true;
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
    if (f->pending && !f->step && Flush(f->fd) != 0) f->Fail("Cannot flush ", errno);
  using FolderId = std::optional<std::pair<dev_t, ino_t>>;
  std::vector<std::pair<const File*, FolderId>> folders;  // one file of each folder swapped into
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
      if (!f.written) f.error = DataDir::LastWriteFailure();
      continue;
    }
    if (!f.Name()) {
      f.Fail("Cannot replace ", errno);
      continue;
    }
    const auto shownTemp = [&f] { return f.path.substr(0, f.path.size() - std::min(f.path.size(), f.name.size())) + f.temp; };
    if (f.options.beforeRename && !f.options.beforeRename(shownTemp())) {
      ::close(f.fd);  // left as a killed game leaves it
      f.fd = -1;
      f.temp.clear();
      f.pending = false;
      f.error = WriteFailure::Text("interrupted");
      continue;
    }
    const auto swap = [&f] { return f.Swap(); };
    if (!(f.options.replace ? f.options.replace(swap) : swap())) {
      if (f.error.empty()) f.Fail("Cannot replace ", errno);
      else f.Drop();  // refused: what stands under the name is not the game's
      continue;
    }
    struct stat placed {};
    if (f.swapped && f.options.placed && ::fstat(f.fd, &placed) == 0) f.options.placed(placed);
    f.Drop();  // flushed already: only the lock goes with it (and a file that never took the name)
    f.written = true;
    // Each folder is flushed once, however many descriptors of it the files hold.
    const std::string folder = f.Folder();
    struct stat st {};
    const FolderId id = ::fstatat(f.dir, folder.empty() ? "." : folder.c_str(), &st, 0) == 0
                            ? FolderId(std::pair(st.st_dev, st.st_ino)) : std::nullopt;
    const auto same = [&](const auto& g) {
      return id && g.second ? *id == *g.second : g.first->dir == f.dir && g.first->Folder() == folder;
    };
    if (std::find_if(folders.begin(), folders.end(), same) == folders.end()) folders.emplace_back(&f, id);
  }
  for (const auto& [f, id] : folders) SyncFolder(f->dir, f->Folder());
}

bool FileBatch::Written(size_t i) const { return i < files_.size() && files_[i]->written; }

std::string FileBatch::Error(size_t i) const { return Failure(i).English(); }

WriteFailure FileBatch::Failure(size_t i) const {
  return i < files_.size() ? files_[i]->error : WriteFailure::Text("no such entry");
}

bool PreparedFlush::operator()() const {
  if (!addTo) return true;
  FileBatch batch;
  const size_t at = addTo(batch, FileBatch::kNone);
  batch.Commit();
  DataDir::SetLastWriteFailure(batch.Failure(at));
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

std::string DataDir::LastWriteError() { return t_lastWriteError.English(); }
WriteFailure DataDir::LastWriteFailure() { return t_lastWriteError; }
void DataDir::SetLastWriteFailure(WriteFailure failure) { t_lastWriteError = std::move(failure); }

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
  if (!v.Kept()) t_lastWriteError = v.Failure();
  return v.Kept();
}

// A text about to be written into the folder some other way: the lease to write it through, or none
// (refused, with the reason told).
std::optional<Admission> AdmitTo(const std::shared_ptr<FolderGuard>& guard, const std::string& name, std::string_view text) {
  Admission a;
  if (!Kept(*guard, a.folder)) return std::nullopt;
  TextDigest d;
  d.Add(text);
  const TextDigest::Value digest = d.Done();
  guard->Wrote(digest);
  if (a.folder.fd() >= 0) {
    a.placed = [guard, name, digest](const struct stat& st) { guard->Placed(name, digest, st); };
    a.replaced = [guard, name](int at, const std::string& now) { return guard->Replaced(name, at, now); };
  }
  return a;
}
}  // namespace

std::optional<Admission> LocalDataDir::Admit(const std::string& name, std::string_view text) {
  return AdmitTo(guard_, name, text);
}

bool LocalDataDir::Held() { return guard_->Held(); }

std::function<int()> LocalDataDir::FolderLender() {
  return [guard = guard_] { return guard->Lend().Release(); };
}

std::function<std::optional<Admission>(std::string_view)> LocalDataDir::Admitter(const std::string& name) {
  return [guard = guard_, name](std::string_view text) { return AdmitTo(guard, name, text); };
}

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
  t_lastWriteError = batch.Failure(at);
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
      t_lastWriteError = WriteFailure::Text("not a name inside the data folder");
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
  const TextDigest::Value digest = text.Done();
  guard_->Wrote(digest);
  FileBatch::Options options;
  options.after = after;
  options.beforeRename = beforeRename;
  // Through the folder the guard judged, so that the folder checked is the folder written.
  options.folder = folder.fd();
  if (folder.fd() >= 0) {
    options.placed = [guard = guard_, file = WithSlash(name).substr(1), digest](const struct stat& st) {
      guard->Placed(file, digest, st);
    };
    options.replaced = [guard = guard_, file = WithSlash(name).substr(1)](int at, const std::string& now) {
      return guard->Replaced(file, at, now);
    };
  }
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

}  // namespace cw
