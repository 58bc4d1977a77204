#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/TestDoubles.h"
#include "support/TempDir.h"

using namespace cw;

TEST(PreferencesTest, SurviveARestartAndWriteAtomically) {
  test::TempDir dir;
  std::string file = dir / "config/prefs.json";
  {
    JsonPreferences p(file);
    p.SetInt("JsonCreated", 1);
    p.SetString("AutosaveDate", "01.02.2013");
    ASSERT_TRUE(p.Save());
  }
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  JsonPreferences again(file);
  EXPECT_EQ(again.GetInt("JsonCreated", 0), 1);
  EXPECT_EQ(again.GetString("AutosaveDate"), "01.02.2013");
  EXPECT_EQ(again.GetInt("Missing", -1), -1);
  EXPECT_FALSE(again.HasKey("Missing"));
}

TEST(PreferencesTest, DamagedFileStartsWithDefaultsAndIsKeptAside) {
  test::TempDir dir;
  std::string file = dir / "prefs.json";
  std::ofstream(file) << "{not json";
  Log::Capture cap;
  JsonPreferences p(file);
  EXPECT_EQ(p.GetInt("JsonCreated", 0), 0);
  EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
  EXPECT_TRUE(cap.Contains("damaged"));
}

TEST(DataDirTest, WritesReplaceWholeFilesAndStayInsideTheFolder) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  ASSERT_TRUE(d.Write("/save.txt", "one"));
  ASSERT_TRUE(d.Write("/save.txt", "two"));
  EXPECT_EQ(d.Read("/save.txt").value_or(""), "two");
  EXPECT_TRUE(d.Exists("/save.txt"));
  for (const char* bad : {"/../escape.txt", "/a/../../b", "", "/", "/./x"}) {
    Log::Capture cap;
    EXPECT_FALSE(d.Write(bad, "x")) << bad;
    EXPECT_FALSE(d.Read(bad).has_value()) << bad;
  }
  EXPECT_TRUE(d.Delete("/save.txt"));
  EXPECT_FALSE(d.Exists("/save.txt"));
}

TEST(DataDirTest, AKillBeforeTheRenameLeavesTheOldFileReadable) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  ASSERT_TRUE(d.Write("/save.txt", "old"));
  d.beforeRename = [](const std::string&) { return false; };  // the process dies here
  EXPECT_FALSE(d.Write("/save.txt", "new"));
  EXPECT_EQ(d.Read("/save.txt").value_or(""), "old");
}

TEST(UrlOpenerTest, OnlyWebAndMailLinksWithoutControlCharacters) {
  EXPECT_TRUE(UrlOpener::Allowed("https://example.org/a?b=c"));
  EXPECT_TRUE(UrlOpener::Allowed("http://example.org"));
  EXPECT_TRUE(UrlOpener::Allowed("mailto:someone@example.org?subject=Hi%20there"));
  for (const char* bad : {"file:///etc/passwd", "market://details?id=x", "javascript:alert(1)", "https://",
                          "https://a\nb", "-https://x", "ftp://x"})
    EXPECT_FALSE(UrlOpener::Allowed(bad)) << bad;
}

TEST(ResourcesTest, PathsCannotLeaveTheAssetsFolder) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "Languages");
  std::ofstream(dir / "Languages/lang-0.json") << "{}";
  std::ofstream(dir / "secret.txt") << "x";
  Resources inner(dir / "Languages");
  Resources r(dir.path);
  EXPECT_EQ(r.LoadText("Languages/lang-0").value_or("missing"), "{}");
  EXPECT_FALSE(inner.LoadText("../secret").has_value());
  EXPECT_FALSE(r.LoadText("/etc/passwd").has_value());
  EXPECT_FALSE(r.LoadText("Languages/lang-6").has_value());
}
