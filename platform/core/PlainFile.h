#pragma once
// Opening the game's own files (saves, spares, preferences, the log, the analytics record) so that
// something else put in their place cannot stall or redirect the game: the open never waits (a
// named pipe with nobody at its other end would hold it for good), only a regular file is taken,
// and where asked a link is refused rather than followed, a symbolic one or a hard one.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace cw {

// `flags` as for open(2), without O_NONBLOCK (added for the open and cleared after it). Without
// `followLinks` only a file of its own is taken (OwnPlainFile). Returns the descriptor, or -1 with
// `why` saying what stood in the way ("not a regular file", "a symbolic link", "a hard link", or
// the system's reason).
int OpenPlainFile(const std::string& path, int flags, bool followLinks, std::string& why, int mode = 0644);
// The same for `name` inside the folder open at `folder` (openat(2)); AT_FDCWD takes it as a path.
int OpenPlainFileAt(int folder, const std::string& name, int flags, bool followLinks, std::string& why,
                    int mode = 0644);

// Whether `st` is that of a file of its own: a regular file with no second name, so that what is
// written into it reaches no file elsewhere (a hard link from outside the folder would).
bool OwnPlainFile(const struct stat& st);

// Appends `text` to the plain file at `path`, made when missing; a link in its place (symbolic or
// hard) is refused.
// Returns the bytes written, or -1 with `why` set when the file cannot be opened.
long AppendToPlainFile(const std::string& path, std::string_view text, std::string& why);
// The same for `name` inside the folder open at `folder`.
long AppendToPlainFileAt(int folder, const std::string& name, std::string_view text, std::string& why);

}  // namespace cw
