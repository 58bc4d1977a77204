#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace cw::Log {
namespace {
struct State {
  std::mutex mutex;
  LogLevel stderrLevel = LogLevel::Warning;
  std::string file;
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
}  // namespace

void Write(LogLevel level, std::string_view message) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  std::string line = std::string("[") + Name(level) + "] " + std::string(message);
  for (auto* c : s.captures) c->lines.push_back(line);
  if (level >= s.stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
  if (!s.file.empty()) {
    std::ofstream f(s.file, std::ios::app);
    if (f) f << line << '\n';
  }
}

void SetStderrLevel(LogLevel level) {
  std::lock_guard lock(S().mutex);
  S().stderrLevel = level;
}

void SetFile(const std::string& path) {
  std::lock_guard lock(S().mutex);
  S().file = path;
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
