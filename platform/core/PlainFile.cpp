/*
 * Opens a file first and then checks the open descriptor with fstat, so the file judged is the one
 * that will be used. The path versions pass AT_FDCWD to the At versions, and appending goes
 * through the same open with links refused.
 */
#include "platform/core/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cw {

int OpenPlainFile(const std::string& path, int flags, bool followLinks, std::string& why, int mode) {
  return OpenPlainFileAt(AT_FDCWD, path, flags, followLinks, why, mode);
}

int OpenPlainFileAt(int folder, const std::string& name, int flags, bool followLinks, std::string& why, int mode) {
  flags |= O_NONBLOCK | O_CLOEXEC;
  if (!followLinks) flags |= O_NOFOLLOW;
  const int fd = ::openat(folder, name.c_str(), flags, mode);
  if (fd < 0) {
    // Saved at once, since filling `why` may change errno before it is handed back to the caller.
    const int err = errno;
    if (err == ELOOP && !followLinks) why = "a symbolic link";
    else if (err == ENXIO) why = "not a regular file";  // a pipe or socket nobody reads
    else why = std::strerror(err);
    errno = err;
    return -1;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular || (!followLinks && !OwnPlainFile(st))) {
    ::close(fd);
    // A regular file gets here only through OwnPlainFile's refusal, so the link count is what
    // failed.
    why = regular ? "a hard link" : "not a regular file";
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool OwnPlainFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

long AppendToPlainFile(const std::string& path, std::string_view text, std::string& why) {
  return AppendToPlainFileAt(AT_FDCWD, path, text, why);
}

long AppendToPlainFileAt(int folder, const std::string& name, std::string_view text, std::string& why) {
  const int fd = OpenPlainFileAt(folder, name, O_WRONLY | O_APPEND | O_CREAT, false, why);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A failed or empty write ends the loop, so the result may be less than text.size().
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return static_cast<long>(done);
}

}  // namespace cw
