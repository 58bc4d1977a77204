#pragma once
// Opening the game's own files (saves, spares, preferences, the log, the analytics record) so that
// something else put in their place cannot stall or redirect the game: the open never waits (a
// named pipe with nobody at its other end would hold it for good), only a regular file is taken,
// and where asked a symbolic link is refused rather than followed.
#include <string>
#include <string_view>

namespace cw {

// `flags` as for open(2), without O_NONBLOCK (added for the open and cleared after it). Returns
// the descriptor, or -1 with `why` saying what stood in the way ("not a regular file", "a
// symbolic link", or the system's reason).
int OpenPlainFile(const std::string& path, int flags, bool followLinks, std::string& why, int mode = 0644);

// Appends `text` to the plain file at `path`, made when missing; a link in its place is refused.
// Returns the bytes written, or -1 with `why` set when the file cannot be opened.
long AppendToPlainFile(const std::string& path, std::string_view text, std::string& why);

}  // namespace cw
