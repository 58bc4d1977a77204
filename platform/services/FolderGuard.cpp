#include "platform/services/FolderGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/core/PlainFile.h"
#include "platform/services/TempName.h"

namespace cw {
namespace fs = std::filesystem;

FolderLease& FolderLease::operator=(FolderLease&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLease::~FolderLease() {
  if (fd_ >= 0) ::close(fd_);
}

// Eight bytes at a time, so that the pieces' cuts do not matter.
void TextDigest::Add(std::string_view s) {
  const auto word = [](const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  };
  size_ += s.size();
  size_t i = 0;
  while (held_ > 0 && held_ < 8 && i < s.size()) tail_[held_++] = static_cast<unsigned char>(s[i++]);
  if (held_ == 8) {
    Mix(word(tail_));
    held_ = 0;
  }
  for (; i + 8 <= s.size(); i += 8) Mix(word(reinterpret_cast<const unsigned char*>(s.data()) + i));
  while (i < s.size()) tail_[held_++] = static_cast<unsigned char>(s[i++]);
}

TextDigest::Value TextDigest::Done() {
  uint64_t last = 0;
  std::memcpy(&last, tail_, held_);
  Mix(last ^ (uint64_t{held_} << 56));
  return {size_, hash_};
}

void TextDigest::Mix(uint64_t w) {
  hash_ = (hash_ ^ w) * 0x9FB21C651E98DF25ull;
  hash_ ^= hash_ >> 29;
}

FileIdentity FileIdentity::Of(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

bool OwnTexts::MayHold(uint64_t size) const {
  const auto text = texts_.lower_bound({size, 0});
  return text != texts_.end() && text->first == size;
}

std::optional<TextDigest::Value> FileDigestAt(int folder, const std::string& name) {
  std::string why;
  const int fd = OpenPlainFileAt(folder, name, O_RDONLY, true, why);
  if (fd < 0) return std::nullopt;
  TextDigest d;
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

// --- the verdict ---------------------------------------------------------------------------------

std::optional<LogLevel> Verdict::Level() const {
  switch (kind) {
    case Kind::Held:
    case Kind::None: return std::nullopt;
    case Kind::Locked:
    case Kind::Made:
    case Kind::TakenBack: return LogLevel::Warning;
    default: return LogLevel::Error;
  }
}

std::string Verdict::LogLine(const std::string& root) const {
  const std::string folder = "The data folder " + root;
  switch (kind) {
    case Kind::Held:
    case Kind::None: return "";
    case Kind::Locked: return folder + " is made and locked";
    case Kind::Made: return folder + " was removed while the game ran; it is made again and locked";
    case Kind::TakenBack:
      return folder + " was replaced while the game ran by one that holds only this game's files; it is locked again";
    case Kind::Another:
      return folder + " is another game's now (" + detail + "); nothing is written there while this game runs";
    case Kind::NotOurs:
      return folder + " holds a " + detail + " that this game did not write (" +
             (writtenOver ? "it is the one the game found there when it started, and has written over since"
                          : "its " + detail + " is none that this game wrote") +
             "); " + Failure().English() + ", and nothing is written there while this game runs";
    case Kind::Cannot: return folder + " cannot be locked again (" + detail + "); nothing is written there";
  }
  return "";
}

WriteFailure Verdict::Failure() const {
  switch (kind) {
    case Kind::Another: return WriteFailure::Guard(FolderReason::Taken);
    case Kind::NotOurs: return WriteFailure::Guard(reason, detail);
    case Kind::Cannot: return error != 0 ? WriteFailure::System(error) : WriteFailure::Text(detail);
    default: return {};
  }
}

// --- taking the folder ---------------------------------------------------------------------------

namespace {
constexpr const char* kLockName = "chipwright.lock";
}  // namespace

void RemoveLeftoverTemps(int folder, const std::vector<std::string>& files) {
  const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat st {};
    if (!IsTempOf(name, files) || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    // A writer locks its new file for as long as it writes it, a game started meanwhile as well.
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(dir);
}

namespace {

// A folder that cannot be locked, for the system's reason `err`.
Verdict CannotLock(int err) {
  Verdict v{Verdict::Kind::Cannot, std::strerror(err)};
  v.error = err;
  return v;
}

// The folder's own descriptor, opened for reading (which a folder the game cannot write allows),
// or -1 with errno set.
int OpenFolder(const std::string& root) { return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The lock file's descriptor inside `folder`: made where it can be, opened for reading where the
// folder or the file is read-only, or -1 with `why` set. -1 with errno ENOENT: there is none and
// none can be made. A symbolic link in its place is never followed, so no file outside the folder
// is locked or made; a second name of the file (a snapshot of the folder made of hard links) locks
// it all the same.
int OpenLockFile(int folder, std::string& why) {
  int fd = OpenPlainFileAt(folder, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW, true, why);
  if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
    fd = OpenPlainFileAt(folder, kLockName, O_RDONLY | O_NOFOLLOW, true, why);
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

// The start of the file open at `fd`: as much as a mark and a byte more.
std::string MarkIn(int fd) {
  std::string text(64, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// The marks a lock file keeps, its own first, then those of the runs before it.
constexpr size_t kMarksKept = 256;
constexpr size_t kMarkSize = 37;  // "run ", 32 digits and the line's end

// Whether `line` is a mark: "run ", 32 hexadecimal digits and the line's end.
bool IsMark(std::string_view line) {
  return line.size() == kMarkSize && line.substr(0, 4) == "run " && line.back() == '\n' &&
         std::all_of(line.begin() + 4, line.end() - 1, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The marks in `text`, in order: the lines that are marks (anything else in the file, an earlier
// version's empty file included, is no mark).
std::vector<std::string> MarksIn(const std::string& text) {
  std::vector<std::string> marks;
  for (size_t at = 0; at < text.size() && marks.size() < kMarksKept;) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    const std::string_view line(text.data() + at, end + 1 - at);
    if (IsMark(line)) marks.emplace_back(line);
    at = end + 1;
  }
  return marks;
}

// The mark a lock file carries (its first line, where that is a mark); empty where it carries none.
std::string CurrentMark(int fd) {
  const std::string start = MarkIn(fd);
  const std::string_view first = std::string_view(start).substr(0, kMarkSize);
  return IsMark(first) ? std::string(first) : "";
}

// The whole text of the lock file open at `fd`, as much of it as holds the marks kept.
std::string LockTextIn(int fd) {
  std::string text(kMarksKept * kMarkSize + 1, '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  return text;
}

// Whether the folders open at `a` and `b` are one.
bool SameFolder(int a, int b) {
  struct stat x {}, y {};
  return ::fstat(a, &x) == 0 && ::fstat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Whether the plain file `name` in the folder open at `folder` can be opened for reading.
bool Readable(int folder, const std::string& name) {
  std::string why;
  const int fd = OpenPlainFileAt(folder, name, O_RDONLY, true, why);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// What the player is told of a judged file that holds a text this game may not write over.
FolderReason ReasonFor(const std::string& name, const struct stat& st, bool readable) {
  if (name == "prefs.json") return FolderReason::Preferences;
  if (st.st_size == 0 || !readable) return FolderReason::Unreadable;
  return name == "save.txt" ? FolderReason::Saves : FolderReason::Copies;
}

// The verdict on the judged file `name` that holds a text this game may not write over; whether
// it is the text the game found there and has written over since.
Verdict NotOursVerdict(const std::string& name, const struct stat& st, bool readable, bool writtenOver) {
  Verdict v{Verdict::Kind::NotOurs, name};
  v.reason = ReasonFor(name, st, readable);
  v.writtenOver = writtenOver;
  return v;
}

// The lock file inside `folder`, opened only where it is a plain file (never through a link), for
// writing where it can be; -1 otherwise, with errno ENOENT where there is none.
int OpenFoundLockFile(int folder) {
  std::string why;
  const int fd = OpenPlainFileAt(folder, kLockName, O_RDWR | O_NOFOLLOW, true, why);
  if (fd >= 0 || (errno != EROFS && errno != EACCES && errno != EPERM)) return fd;
  return OpenPlainFileAt(folder, kLockName, O_RDONLY | O_NOFOLLOW, true, why);
}
}  // namespace

FolderGuard::FolderGuard(std::string root, std::vector<std::string> judged) : root_(std::move(root)) {
  for (std::string& name : judged) named_.push_back({std::move(name), std::nullopt, std::nullopt, std::nullopt});
}

FolderGuard::~FolderGuard() { Release(); }

void FolderGuard::Release() {
  std::lock_guard one(judging_);
  std::lock_guard state(state_);
  released_ = true;
  LetGo();
}

void FolderGuard::LetGo() {
  for (int* fd : {&lockFd_, &folderFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

FolderLease FolderGuard::LeaseLocked() const { return FolderLease(::fcntl(folderFd_, F_DUPFD_CLOEXEC, 0)); }

int FolderGuard::LockOn(int fd) const {
  if (lockError)
    if (const int err = lockError()) return err;
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

// Whether `fd` is still the file found under `name` in the folder open at `at` (AT_FDCWD: a path):
// through a symbolic link where `followLink` (the data folder, which a player may keep elsewhere
// behind one), never for a file inside it.
bool FolderGuard::SameFile(int fd, int at, const std::string& name, bool followLink) {
  struct stat held {}, now {};
  if (fd < 0 || ::fstat(fd, &held) != 0 || ::fstatat(at, name.c_str(), &now, followLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  if (seen) {
    seen(held);
    seen(now);
  }
  return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

bool FolderGuard::MarkedOurs(int folder) const {
  const int fd = OpenFoundLockFile(folder);
  if (fd < 0) return false;
  const bool ours = CurrentMark(fd) == mark_;
  ::close(fd);
  return ours;
}

bool FolderGuard::Known(const std::string& mark) const { return mark.empty() || mark == mark_ || marks_.count(mark) > 0; }

// Whether the folder at the path is the one this game holds, told by the lock on it rather than by
// its number (which some file systems change from one look to the next): it carries this run's
// mark and cannot be locked, since this game holds it.
bool FolderGuard::OursByOwnLock(int folder) {
  if (!MarkedOurs(folder)) return false;
  // A lock taken here would be on a copy that carries the mark: closing the descriptor lets go of it.
  return ::flock(folder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

bool FolderGuard::FolderHeld() {
  if (folderFd_ < 0) return false;
  if (SameFile(folderFd_, AT_FDCWD, root_, true)) return true;
  const int folder = OpenFolder(root_);
  const bool ours = folder >= 0 && OursByOwnLock(folder);
  if (folder >= 0) ::close(folder);
  return ours;
}

bool FolderGuard::HeldLocked() {
  if (!FolderHeld()) return false;
  if (lockFd_ < 0 || SameFile(lockFd_, folderFd_, kLockName, false)) return true;
  // The lock file under another number: this game's where it carries the mark and is locked.
  const int fd = OpenFoundLockFile(folderFd_);
  const bool ours = fd >= 0 && CurrentMark(fd) == mark_ && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (fd >= 0) ::close(fd);
  return ours;
}

bool FolderGuard::FilesAsSeen() {
  for (Named& n : named_) {
    struct stat st {};
    if (::fstatat(folderFd_, n.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      n.seen.reset();  // gone, or no file: nothing there to write over
      continue;
    }
    if (n.seen != FileIdentity::Of(st)) return false;
  }
  // The lock file keeps its number when it is written in place (a copy over it, a sync client that
  // writes in place): one whose size or time changed is read, for another game's mark.
  struct stat st {};
  return lockFd_ < 0 || (::fstat(lockFd_, &st) == 0 && lockSeen_ == FileIdentity::Of(st));
}

void FolderGuard::NoteLock() {
  struct stat st {};
  lockSeen_.reset();
  if (lockFd_ >= 0 && ::fstat(lockFd_, &st) == 0) lockSeen_ = FileIdentity::Of(st);
}

FolderLease FolderGuard::Lend() {
  std::lock_guard state(state_);
  if (released_ || lost_ || !HeldLocked()) return FolderLease();
  return LeaseLocked();
}

void FolderGuard::Wrote(TextDigest::Value text) {
  std::lock_guard state(state_);
  wrote_.Note(text);
}

void FolderGuard::Placed(const std::string& name, TextDigest::Value text, const struct stat& st) {
  std::lock_guard state(state_);
  for (Named& n : named_)
    if (n.name == name) {
      n.last = text;
      n.seen = FileIdentity::Of(st);
    }
}

void FolderGuard::WriteMark(int fd) const {
  if (fd < 0 || (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) return;  // a read-only folder: nothing is written
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t n = ::pwrite(fd, lockText_.data(), lockText_.size(), 0);
    (void)n;  // without its mark the folder is still held; only a copy of it is not taken for ours
  }
}

// The judged files as the game found them: their texts (which a copy of the folder made before
// the game's next write holds) and what each file is.
void FolderGuard::NoteFound() {
  std::vector<std::pair<std::optional<FileIdentity>, std::optional<TextDigest::Value>>> found;
  for (const Named& n : named_) {
    struct stat st {};
    const bool file = ::fstatat(folderFd_, n.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    found.emplace_back(file ? std::optional(FileIdentity::Of(st)) : std::nullopt,
                       file ? FileDigestAt(folderFd_, n.name) : std::nullopt);
  }
  std::lock_guard state(state_);
  for (size_t i = 0; i < named_.size(); ++i) {
    auto& [seen, text] = found[i];
    named_[i].seen = seen;  // one that cannot be read is the game's to replace, as it found it
    if (!text) continue;
    named_[i].found = named_[i].last = text;
  }
}

bool FolderGuard::Take(std::string& error, LockRefusal& refusal, bool& tell) {
  std::lock_guard one(judging_);
  {
    std::lock_guard state(state_);
    if (taken_) return true;
    refusal.path = root_;
    const std::string cannot = "the data folder " + root_ + " cannot be locked";
    const std::string another = "another Chipwright is running on the data folder " + root_;
    // `err`: the system's error number behind `why`, where there is one; `lockFile`: it is the lock
    // file's ("chipwright.lock: " before the reason).
    const auto refuse = [&](const std::string& why, int err = 0, bool lockFile = false) {
      error = why.empty() ? another : cannot + " (" + why + ")";
      refusal.what = why.empty() ? "another Chipwright is running on its data folder"
                                 : "its data folder cannot be locked (" + why + ")";
      refusal.remedy = why.empty() ? "It starts only on a data folder that no other game holds, so that two games "
                                     "never write over each other's saves. Close the other Chipwright and start "
                                     "this one again, or start it with --data-dir on another folder."
                                   : "Start it with --data-dir on another folder.";
      refusal.kind = why.empty() ? LockRefusal::Kind::Another : LockRefusal::Kind::Cannot;
      refusal.detail = why;
      refusal.error = err;
      refusal.lockFile = lockFile;
      return false;
    };
    mark_ = NewMark();
    lockText_ = mark_;
    // The folder itself first: every game locks it, whether it can write there or not, so two games
    // on one folder always meet there.
    const int folder = OpenFolder(root_);
    if (folder < 0) {
      if (errno != ENOENT && errno != ENOTDIR) {
        tell = true;
        const int err = errno;
        return refuse(std::strerror(err), err);
      }
      taken_ = true;  // none could be made (the constructor said why): the first write that makes it takes it
      return true;
    }
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(folder);
      return refuse(err == EWOULDBLOCK ? "" : std::strerror(err), err == EWOULDBLOCK ? 0 : err);
    }
    // Then the lock file, which a game of an earlier version locks alone.
    const std::string path = root_ + "/" + kLockName;
    std::string why;
    const int fd = OpenLockFile(folder, why);
    const int openError = errno;
    if (fd < 0 && errno != ENOENT) {
      // Without it a game of an earlier version could start on the folder: refused as for a lock held.
      tell = true;
      ::close(folder);
      if (const std::string thing = InTheWay(path); !thing.empty()) {
        error = "in the data folder " + root_ + ", chipwright.lock is " + thing + ", not a lock file";
        refusal = {"chipwright.lock in its data folder is " + thing + ", not a lock file", path,
                   "Remove it and start the game again; the game then makes a new one.",
                   LockRefusal::Kind::LockFileInTheWay, thing};
        return false;
      }
      return refuse("chipwright.lock: " + why, why == std::strerror(openError) ? openError : 0, true);
    }
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      ::close(folder);
      return err == EWOULDBLOCK ? refuse("") : refuse(std::string("chipwright.lock: ") + std::strerror(err), err, true);
    }
    taken_ = true;
    folderFd_ = folder;
    lockFd_ = fd;
    // The runs that held the folder before, newest first: a copy of it from any of them is this
    // game's folder as it was, never another game's.
    if (fd >= 0)
      for (const std::string& mark : MarksIn(LockTextIn(fd)))
        if (marks_.insert(mark).second && marks_.size() < kMarksKept) lockText_ += mark;
    WriteMark(lockFd_);
    NoteLock();
  }
  std::vector<std::string> written;  // the files the game writes, whose new files a killed game may have left
  for (const Named& n : named_) written.push_back(n.name);
  RemoveLeftoverTemps(folderFd_, written);
  NoteFound();
  return true;
}

// --- judging a folder ----------------------------------------------------------------------------

Verdict FolderGuard::Keep(FolderLease* lease) {
  const auto quick = [&]() -> std::optional<Verdict> {
    std::lock_guard state(state_);
    if (released_) return Verdict{Verdict::Kind::Cannot, "the data folder is closed"};
    if (lost_) return *lost_;
    if (!taken_) return Verdict{Verdict::Kind::None, ""};
    if (!HeldLocked() || !FilesAsSeen()) return std::nullopt;
    if (lease) *lease = LeaseLocked();
    return Verdict{};
  };
  if (auto v = quick()) return *v;
  Verdict v;
  {
    std::lock_guard one(judging_);
    if (auto again = quick()) return *again;  // judged meanwhile on another thread
    if (judging) judging();
    v = Judge();
    std::lock_guard state(state_);
    if (v.Lost()) {
      // The folder holds another game's saves now, or what the player put back. Were it taken back,
      // even once that game has ended, this game's next save would write over them: it keeps
      // nothing there for the rest of its run, and lets go of what it still holds, so that the
      // folder is free for the next game.
      lost_ = v;
      LetGo();
    }
    // Where none can be made, the write goes by the path and fails there for its own reason: never
    // into a folder the game held before, which may be gone from the path.
    if (v.Kept() && v.kind != Verdict::Kind::None && lease) *lease = LeaseLocked();
  }
  if (const auto level = v.Level()) Log::Write(*level, v.LogLine(root_));
  return v;
}

Verdict FolderGuard::Replaced(const std::string& name, int folder, const std::string& at) {
  struct stat st {};
  if (::fstatat(folder, at.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return {};
  const auto named = std::find_if(named_.begin(), named_.end(), [&](const Named& n) { return n.name == name; });
  if (named == named_.end()) return {};
  {
    std::lock_guard state(state_);
    if (named->seen == FileIdentity::Of(st)) return {};  // the file judged
  }
  const auto text = FileDigestAt(folder, at);
  Verdict v;
  {
    std::lock_guard state(state_);
    if (text && OwnText(*named, *text)) return {};
    v = NotOursVerdict(name, st, text.has_value(), text && named->found == *text);
  }
  {
    std::lock_guard one(judging_);
    std::lock_guard state(state_);
    if (!lost_) {
      lost_ = v;
      LetGo();
    }
  }
  Log::Write(*v.Level(), v.LogLine(root_));
  return v;
}

std::optional<Verdict> FolderGuard::NotOursIn(int folder, bool held, std::vector<SeenText>* texts) {
  const auto notOurs = [](const Named& n, const struct stat& st, bool readable, bool writtenOver) {
    return NotOursVerdict(n.name, st, readable, writtenOver);
  };
  bool anyNew = false;  // a text this run wrote and did not find under its name
  std::optional<Verdict> writtenOver;
  for (Named& n : named_) {
    struct stat st {};
    if (::fstatat(folder, n.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const FileIdentity seen = FileIdentity::Of(st);
    {
      std::lock_guard state(state_);
      if (held && n.seen == seen) continue;
      // Only a text found under this name or one this run wrote may be the game's (the text last
      // placed here is one of them); another size is read no further.
      const auto size = static_cast<uint64_t>(st.st_size);
      if (!(n.found && n.found->first == size) && !wrote_.MayHold(size)) return notOurs(n, st, Readable(folder, n.name), false);
    }
    const auto text = FileDigestAt(folder, n.name);
    if (!text) {
      if (::fstatat(folder, n.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
      return notOurs(n, st, false, false);
    }
    std::lock_guard state(state_);
    if (held) {
      // In the folder held: what the game last placed there or found there, or a text it wrote.
      if (!OwnText(n, *text)) return notOurs(n, st, true, n.found == *text);
      n.seen = seen;
      n.last = *text;
      continue;
    }
    const bool wrote = wrote_.Holds(*text), found = n.found == *text;
    if (!wrote && !found) return notOurs(n, st, true, false);
    anyNew = anyNew || !found;
    if (!writtenOver && n.last != n.found && *text != n.last) writtenOver = notOurs(n, st, true, true);
    if (texts) (*texts)[static_cast<size_t>(&n - named_.data())] = {seen, *text};
  }
  // A folder that holds only texts the game found, some of which it has written over since, is the
  // folder as it was before this run (a backup put back): what it holds is kept.
  if (!anyNew && writtenOver) return writtenOver;
  return std::nullopt;
}

Verdict FolderGuard::Judge() {
  using Kind = Verdict::Kind;
  // Only this thread changes the descriptors while it judges (under judging_); it takes state_ to
  // change them, for Lend's sake.
  int folder = -1;
  bool made = false;
  bool folderHeld = FolderHeld();
  if (folderHeld) {
    folder = folderFd_;
  } else {
    // The folder was removed while the game ran (or could not be made when it started), or another
    // stands in its place: the write makes it where there is none, so it is taken first, or a
    // second game could start on it.
    std::error_code ec;
    made = fs::create_directories(root_, ec);
    folder = OpenFolder(root_);
    if (folder < 0) return {Kind::None, ""};  // nothing can be written there either: the write says why
    if (const int err = LockOn(folder)) {
      // A lock refused because this game holds it is this game's folder.
      const bool ours = err == EWOULDBLOCK && folderFd_ >= 0 && SameFolder(folder, folderFd_);
      ::close(folder);
      if (!ours)
        return err == EWOULDBLOCK ? Verdict{Kind::Another, "another game holds it"} : CannotLock(err);
      folderHeld = true;
      folder = folderFd_;
    }
  }
  const auto refuse = [&](Verdict v) {
    if (folder != folderFd_) ::close(folder);
    return v;
  };
  // Its lock file: the one this game holds, or one that carries no mark, this run's or that of a
  // run that held the folder before (a copy of the folder, a lock file a sync brought back). One
  // another game holds, or that carries another game's mark, gives the folder up.
  int lockFd = OpenFoundLockFile(folder);
  bool keepHeldLock = false;
  if (lockFd >= 0) {
    const bool same = lockFd_ >= 0 && SameFile(lockFd_, folder, kLockName, false);
    const std::string mark = CurrentMark(lockFd);
    if (const int err = LockOn(lockFd)) {
      ::close(lockFd);
      lockFd = -1;
      if (err != EWOULDBLOCK) return refuse(CannotLock(err));
      // Locked: by this game (the very file, or its own under another number), or by another.
      if (!same && mark != mark_) return refuse({Kind::Another, "another game holds its chipwright.lock"});
      // The very file, written in place with another game's mark.
      if (same && !Known(mark)) return refuse({Kind::Another, "its chipwright.lock is another game's"});
      keepHeldLock = true;
    } else if (!same && !Known(mark)) {
      ::close(lockFd);
      return refuse({Kind::Another, "its chipwright.lock is another game's"});
    }
  }
  std::vector<SeenText> texts(named_.size());
  if (auto v = NotOursIn(folder, folderHeld, &texts)) {
    if (lockFd >= 0) ::close(lockFd);
    return refuse(*v);
  }
  if (lockFd < 0 && !keepHeldLock) {
    // None there (or something else in its place, which holds no lock: the folder's own lock holds
    // the folder): made where the folder allows it now.
    std::string why;
    lockFd = OpenPlainFileAt(folder, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW, true, why);
    if (lockFd >= 0) {
      if (const int err = LockOn(lockFd)) {
        ::close(lockFd);
        return refuse(err == EWOULDBLOCK ? Verdict{Kind::Another, "another game holds its chipwright.lock"}
                                         : CannotLock(err));
      }
    }
  }
  // The lock file kept holds this run's text again, the earlier runs' marks with it, so that a later
  // run still knows a copy of the folder from any of them.
  const int kept = keepHeldLock ? lockFd_ : lockFd;
  if (kept >= 0 && LockTextIn(kept) != lockText_) WriteMark(kept);
  std::lock_guard state(state_);
  if (!keepHeldLock) {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = lockFd;
  }
  NoteLock();
  if (folderHeld) return {};
  const bool first = folderFd_ < 0;
  if (folderFd_ >= 0) ::close(folderFd_);
  folderFd_ = folder;
  // The files of the folder taken back hold texts this game wrote or found: the next look at them
  // asks nothing more of them.
  for (size_t i = 0; i < named_.size(); ++i) {
    named_[i].seen = texts[i].first;
    if (texts[i].first) named_[i].last = texts[i].second;
  }
  return {first ? Kind::Locked : made ? Kind::Made : Kind::TakenBack, ""};
}

}  // namespace cw
