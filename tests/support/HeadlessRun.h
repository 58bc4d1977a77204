#pragma once
// Runs the headless driver binary on a script in its own process, as a player's machine would.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace cw::test {
// Writes `script` into `dir`, runs the driver on it with `dir` as the data folder, and returns its
// exit code; `log` gets the last 2,000 characters of what it printed. `env` ("NAME=value ...") is
// set for the driver alone.
inline int RunHeadless(const TempDir& dir, const std::string& script, std::string& log, const std::string& env = "") {
  std::ofstream(dir / "tour.txt") << script;
  const std::string cmd = (env.empty() ? std::string() : env + " ") + CW_HEADLESS_BIN + " --data-dir " + dir.path + " --seed 3 " +
                          (dir / "tour.txt") + " > " + (dir / "out.txt") + " 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt");
  log.assign(std::istreambuf_iterator<char>(out), {});
  if (log.size() > 2000) log = log.substr(log.size() - 2000);
  return WEXITSTATUS(rc);
}
}  // namespace cw::test
