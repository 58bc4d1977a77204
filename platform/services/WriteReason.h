#pragma once
// The reasons a write into the data folder fails, as the player is told them: the game's own (whose
// folder it found there, what the folder holds) and the system's commonest. Each has a language
// key; the English text is what the log and the tests read, and what a player is shown where the
// game has no words of its own for a reason.
#include <optional>
#include <string>
#include <utility>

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

// Why a write into the data folder failed, as a value made where it failed: the guard's reason with
// the file it names, or the system's error number, or, for the few the game makes elsewhere ("not
// a name inside the data folder"), a text of its own. The log's English and the player's words are
// each made from it.
struct WriteFailure {
  std::optional<FolderReason> reason;
  std::string file;  // the file the guard's reason names
  int error = 0;     // the system's error number
  std::string other;

  static WriteFailure Guard(FolderReason reason, std::string file = "") { return {reason, std::move(file), 0, ""}; }
  static WriteFailure System(int error) { return {std::nullopt, "", error, ""}; }
  static WriteFailure Text(std::string text) { return {std::nullopt, "", 0, std::move(text)}; }
  bool empty() const { return !reason && error == 0 && other.empty(); }
  // In English, as the log and the tests read it (the system's reason as the system words it).
  std::string English() const;
  // The key of a reason the game has words for: one of the guard's, or a system's reason that a
  // player meets when a folder cannot be written (a read-only file system, permission denied, no
  // space left, a disk quota); none for any other, which is shown as English() gives it.
  std::optional<ToldReason> Told() const;
  // Whether the next write may well succeed by itself (no room on the disk, the quota used up), so
  // that the game tries again at each save.
  bool Passing() const;
};

}  // namespace cw
