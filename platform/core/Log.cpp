#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/core/PlainFile.h"

#include <stdio.h>
#include <unistd.h>

namespace cw::Log {
namespace {
struct State {
  std::mutex mutex;
  LogLevel stderrLevel = LogLevel::Warning;
  std::string file;
  std::string name;  // the file's name in its folder, where the folder is lent
  std::function<int()> folder;  // none: the file is reached by its path
  uint64_t fileBytes = 0;  // the file's size as far as this process knows it
  uint64_t fileLimit = kDefaultFileLimit;
  bool fileRefused = false;  // told once that the file cannot be used
  std::vector<Capture*> captures;
  State() {
    if (const char* env = std::getenv("CW_LOG_LEVEL")) {
      std::string v = env;
      if (v == "debug") stderrLevel = LogLevel::Debug;
      else if (v == "info") stderrLevel = LogLevel::Info;
      else if (v == "warning") stderrLevel = LogLevel::Warning;
      else if (v == "error") stderrLevel = LogLevel::Error;
    }
  }
};
State& S() {
  static State s;
  return s;
}
const char* Name(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
// The length of the well-formed UTF-8 character at the start of `s` that is not a control
// character, or 0.
size_t PrintableAt(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c >= 0x20 && c < 0x7F) return 1;
  size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
  if (c == 0xED && b(1) >= 0xA0) return 0;  // a surrogate
  if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
  if (c == 0xF4 && b(1) >= 0x90) return 0;  // beyond U+10FFFF
  if (c == 0xC2 && b(1) < 0xA0) return 0;  // the C1 controls
  return n;
}
// Appends one line to the log file, inside `folder` where one is lent. Something other than a plain
// file in its place (a pipe, a link to elsewhere) is not written to; that is said once, on standard
// error and to the captures.
void AppendToFile(State& s, int folder, const std::string& line) {
  std::string why;
  const long written = folder >= 0 ? AppendToPlainFileAt(folder, s.name, line + '\n', why)
                                   : AppendToPlainFile(s.file, line + '\n', why);
  if (written >= 0) {
    s.fileBytes += static_cast<uint64_t>(written);
    return;
  }
  if (!std::exchange(s.fileRefused, true)) {
    const std::string told = "[warning] The log file " + Printable(s.file) + " cannot be written (" + why +
                             "); the log goes to the error output only";
    for (auto* c : s.captures) c->lines.push_back(told);
    std::fprintf(stderr, "%s\n", told.c_str());
  }
}
}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (size_t n = PrintableAt(text)) {
      out.append(text.substr(0, n));
      text.remove_prefix(n);
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[0]));
    out += hex;
    text.remove_prefix(1);
  }
  return out;
}

void Write(LogLevel level, std::string_view message) {
  auto& s = S();
  // Asked before the log's lock is taken: the answer may need a lock of its own, under which the
  // one who holds it may log.
  std::function<int()> lend;
  {
    std::lock_guard lock(s.mutex);
    lend = s.folder;
  }
  const int folder = lend ? lend() : -1;
  const bool toFile = !lend || folder >= 0;
  std::lock_guard lock(s.mutex);
  std::string line = std::string("[") + Name(level) + "] " + Printable(message);
  for (auto* c : s.captures) c->lines.push_back(line);
  if (level >= s.stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
  if (!s.file.empty() && toFile) {
    // Past its limit the file becomes "<file>.1" (replacing the one before) and a new one starts:
    // the newest lines are kept and the two together stay within twice the limit.
    if (s.fileBytes + line.size() + 1 > s.fileLimit && s.fileBytes > 0) {
      if (folder >= 0) ::renameat(folder, s.name.c_str(), folder, (s.name + ".1").c_str());
      else std::rename(s.file.c_str(), (s.file + ".1").c_str());
      s.fileBytes = 0;
    }
    AppendToFile(s, folder, line);
  }
  if (folder >= 0) ::close(folder);
}

void SetFileLimit(uint64_t bytes) {
  std::lock_guard lock(S().mutex);
  S().fileLimit = bytes;
}

void SetStderrLevel(LogLevel level) {
  std::lock_guard lock(S().mutex);
  S().stderrLevel = level;
}

void SetFile(const std::string& path, std::function<int()> folder) {
  std::lock_guard lock(S().mutex);
  S().file = path;
  S().name = std::filesystem::path(path).filename().string();
  S().folder = std::move(folder);
  S().fileRefused = false;
  std::error_code ec;
  const auto size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
  S().fileBytes = ec ? 0 : size;
}

Capture::Capture() {
  std::lock_guard lock(S().mutex);
  S().captures.push_back(this);
}
Capture::~Capture() {
  std::lock_guard lock(S().mutex);
  std::erase(S().captures, this);
}
bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }
int Capture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace cw::Log
