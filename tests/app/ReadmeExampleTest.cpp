// The README's example driver script, taken from the README as written and run in its own process
// from a scratch folder: it must go through whatever the seed, since a newcomer copies it first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

// The indented block of the README that starts with "scene Menu", unindented.
std::string ReadmeScript() {
  std::ifstream f(std::string(CW_SOURCE_DIR) + "/README.md");
  std::string line, script;
  bool in = false;
  while (std::getline(f, line)) {
    if (!in && line == "    scene Menu") in = true;
    if (!in) continue;
    if (!line.starts_with("    ")) break;
    script += line.substr(4) + "\n";
  }
  return script;
}

TEST(ReadmeExample, RunsAsWrittenForAnySeed) {
  const std::string script = ReadmeScript();
  ASSERT_NE(script.find("days 40"), std::string::npos) << script;
  // Seeds 1, 2, 5 and 8 bring an event or a dilemma within the forty days.
  for (int seed : {1, 2, 3, 5, 8}) {
    cw::test::TempDir dir;
    std::ofstream(dir / "example.txt") << script;
    const std::string cmd = "cd " + dir.path + " && " + CW_HEADLESS_BIN + " --seed " + std::to_string(seed) +
                            " example.txt > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    const std::string log((std::istreambuf_iterator<char>(out)), {});
    EXPECT_EQ(WEXITSTATUS(rc), 0) << "seed " << seed << ":\n" << log;
    // a newcomer's first run warns of nothing
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << "seed " << seed << ":\n" << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "state.json")) << seed;
    EXPECT_TRUE(std::filesystem::exists(dir / "game.png")) << seed;
  }
}

}  // namespace
