/*
 * Drives the headless driver's store commands through short text scripts and checks both the exit
 * code and the printed text. Each script first loads a small scene whose only object carries the
 * store, so the commands have one to act on. Output gathers in one stream across runs, so a test
 * that runs several scripts clears it in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/TestDoubles.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

struct StoreDriverFixture : ::testing::Test {
  TestServices ts;
  // Takes the services out of `ts`, so `ts` must be declared first; `ts.data` still reaches the
  // files afterwards.
  Runtime rt{std::move(ts.services)};
  std::ostringstream out;
  HeadlessDriver driver{rt, out};
  void SetUp() override {
    LanguageController::Reset();
    RegisterGameDriverCommands();
    rt.RegisterScene(7, "StoreTest", [](SceneBuilder& b) {
      b.Step([](Scene& s) { s.CreateObject("Manager")->AddComponent<StateStore>(); });
    });
  }
  void TearDown() override { LanguageController::Reset(); }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  }
};

TEST_F(StoreDriverFixture, SetsGetsChecksAndDumpsTheStore) {
  test::TempDir dir;
  EXPECT_EQ(Run("scene StoreTest\n"
                "store set int day 14\n"
                "store set long Balance 25000000\n"
                "store set float MarketMultiplier 1.25\n"
                "store set string CompanyName \"Hiper X\"\n"
                "store set bool Snow true\n"
                "store get int day\n"
                "store get float MarketMultiplier\n"
                "store get string Nope\n"
                "expect-store float MarketMultiplier 1.250\n"
                "expect-store bool Snow 1\n"
                "expect-store string CompanyName Hiper X\n"
                "dump-store " + (dir / "dump.json") + "\n"),
            0)
      << out.str();
  // Only the three gets print; successful sets and expectations stay silent, and the missing key
  // gives "(absent)".
  EXPECT_EQ(out.str(), "14\n1.25\n(absent)\n");
  std::ifstream f(dir / "dump.json");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves later fields free.
  EXPECT_EQ(text.rfind("{\"stringKeys\":[\"CompanyName\"],\"stringValues\":[\"Hiper X\"],\"intKeys\":[\"day\"]", 0), 0u)
      << text;
  EXPECT_EQ(ts.data->files.count("/save.txt"), 0u);  // a dump writes no save
}

TEST_F(StoreDriverFixture, MismatchesAndMisuseAreReported) {
  // A failed expectation returns 1, unlike the 2 for a malformed command below.
  EXPECT_EQ(Run("scene StoreTest\nstore set int day 3\nexpect-store int day 4\n"), 1);
  EXPECT_NE(out.str().find("expected \"4\", actual \"3\""), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(Run("scene StoreTest\nexpect-store long Balance 1\n"), 1);
  EXPECT_NE(out.str().find("actual (absent)"), std::string::npos) << out.str();
  // In turn: a value that is no int, an unknown type, a missing key and an unknown verb.
  for (const char* bad : {"store set int day x", "store set colour k 1", "store get int", "store put int k 1"}) {
    out.str("");
    EXPECT_EQ(Run(std::string("scene StoreTest\n") + bad + "\n"), 2) << bad;
  }
}

}  // namespace
