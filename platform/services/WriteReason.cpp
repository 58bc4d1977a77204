/*
 * Turns a failed write into words: English for the log, or a language key with a file name for the
 * player. Both paths look at the guard's reason first and at the system's error number after it,
 * with the tables below supplying keys and texts. A failure with neither has no key, and its own
 * text is its English.
 */
#include "platform/services/WriteReason.h"

#include <cerrno>
#include <cstring>

namespace cw {
namespace {
struct Row {
  FolderReason reason;
  const char* key;
  const char* before;  // the text before the file's name, or the whole text where it names none
  const char* after;   // the text after it; null where it names none
};
// A new FolderReason needs a row here; without one ToldText gives an empty text and Told gives
// none.
constexpr Row kRows[] = {
    {FolderReason::Taken, "write_reason_taken", "another Chipwright took the data folder", nullptr},
    {FolderReason::Saves, "write_reason_saves", "the data folder holds saves this game did not write, ",
     " among them; they are kept as they are, and starting the game again plays them"},
    {FolderReason::Copies, "write_reason_copies", "the data folder holds saved copies this game did not write, ",
     " among them; they are kept as they are, and starting the game again offers them among the saved games"},
    {FolderReason::Preferences, "write_reason_preferences", "the data folder holds preferences this game did not write (",
     "); they are kept as they are"},
    {FolderReason::Unreadable, "write_reason_unreadable", "the data folder holds a ",
     " this game did not write, with no save in it that can be read; it is kept as it is"},
};

// The system's reasons the game has words for.
struct SystemRow {
  int error;
  const char* key;
};
// EACCES and EPERM share a key, so the player reads the same words for both.
constexpr SystemRow kSystemRows[] = {
    {EROFS, "write_reason_read_only"},
    {EACCES, "write_reason_permission"},
    {EPERM, "write_reason_permission"},
    {ENOSPC, "write_reason_no_space"},
    {EDQUOT, "write_reason_quota"},
};

}  // namespace

std::string ToldText(FolderReason reason, const std::string& file) {
  for (const Row& r : kRows)
    if (r.reason == reason) return r.after ? r.before + file + r.after : r.before;
  return "";
}

std::string WriteFailure::English() const {
  if (reason) return ToldText(*reason, file);
  if (error != 0) return std::strerror(error);
  return other;
}

std::optional<ToldReason> WriteFailure::Told() const {
  if (reason) {
    for (const Row& r : kRows)
      if (r.reason == *reason) return ToldReason{r.key, r.after ? file : ""};
    return std::nullopt;
  }
  for (const SystemRow& r : kSystemRows)
    if (error != 0 && error == r.error) return ToldReason{r.key, ""};
  return std::nullopt;
}

// A guard's reason or a permission error gives false, since neither clears just by waiting for
// room.
bool WriteFailure::Passing() const { return !reason && (error == ENOSPC || error == EDQUOT); }

}  // namespace cw
