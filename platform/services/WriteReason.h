#pragma once
// The reasons a write into the data folder fails, as the player is told them: the game's own (whose
// folder it found there, what the folder holds) and the system's commonest. Each has a language
// key; the English text is what the log and the tests read, and what a player is shown where the
// game has no words of its own for a reason.
#include <optional>
#include <string>

namespace cw {

enum class FolderReason {
  Taken,        // another game holds the folder, or its chipwright.lock is another game's
  Saves,        // save.txt holds a save this game did not write: a restart plays it
  Copies,       // a copy (autosave.txt, backup.txt) holds a save this game did not write
  Preferences,  // prefs.json holds preferences this game did not write
  Unreadable,   // one of the saves holds a text this game did not write, empty or unreadable
};

// The English text of a reason, naming `file` where it names one.
std::string ToldText(FolderReason reason, const std::string& file = "");

// A reason as the player is told it in their language: its language key, and the file it names
// (put for "{0}" in the key's text; empty where it names none).
struct ToldReason {
  std::string key;
  std::string file;
};
// The key of a reason the game has words for: one of the texts above, or a system's reason that a
// player meets when a folder cannot be written (a read-only file system, permission denied, no
// space left, a disk quota); none for any other, which is shown as the system gives it.
std::optional<ToldReason> ReasonKeyOf(const std::string& told);

}  // namespace cw
