#include "platform/services/WriteReason.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace cw {
namespace {
struct Row {
  FolderReason reason;
  const char* key;
  const char* before;  // the text before the file's name, or the whole text where it names none
  const char* after;   // the text after it; null where it names none
};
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
constexpr SystemRow kSystemRows[] = {
    {EROFS, "write_reason_read_only"},
    {EACCES, "write_reason_permission"},
    {EPERM, "write_reason_permission"},
    {ENOSPC, "write_reason_no_space"},
    {EDQUOT, "write_reason_quota"},
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
}  // namespace

std::string ToldText(FolderReason reason, const std::string& file) {
  for (const Row& r : kRows)
    if (r.reason == reason) return r.after ? r.before + file + r.after : r.before;
  return "";
}

std::optional<ToldReason> ReasonKeyOf(const std::string& told) {
  for (const Row& r : kRows) {
    if (!r.after) {
      if (told == r.before) return ToldReason{r.key, ""};
      continue;
    }
    const size_t outside = std::strlen(r.before) + std::strlen(r.after);
    if (told.size() > outside && StartsWith(told, r.before) && EndsWith(told, r.after))
      return ToldReason{r.key, told.substr(std::strlen(r.before), told.size() - outside)};
  }
  for (const SystemRow& r : kSystemRows)
    if (told == std::strerror(r.error)) return ToldReason{r.key, ""};
  return std::nullopt;
}

}  // namespace cw
