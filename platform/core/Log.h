#pragma once
// The debug log: levels, to standard error and to a log file in the data directory. Tests capture
// the lines with Log::Capture.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

// Lines at or above this level go to standard error (default Warning; CW_LOG_LEVEL=debug|info|...).
void SetStderrLevel(LogLevel level);
// Appends every line (Debug and up) to this file; empty turns the file off. A file grown past
// its limit is moved to "<file>.1" (replacing the older one) and a new one started. Where
// `folder` is given, each line is written through the folder it lends: a descriptor of the folder
// that holds the file (the data folder the game holds), which the log closes after the line, so
// the line reaches that folder whatever stands at its path by then. Where it lends none (-1: the
// folder is not the game's any more, or not yet), the line goes to standard error alone. It is
// asked with no lock of the log's held.
void SetFile(const std::string& path, std::function<int()> folder = {});
constexpr uint64_t kDefaultFileLimit = 4u << 20;
void SetFileLimit(uint64_t bytes);
// The text with each byte that is not part of a printable UTF-8 character (controls, invalid
// sequences) written as "\xNN"; every logged line passes through it.
std::string Printable(std::string_view text);

// Records every line written while it lives (nested captures all record).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::vector<std::string> lines;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
};
}  // namespace Log

}  // namespace cw
