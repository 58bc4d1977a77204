// Files replaced together: the spare that takes turns with each file, the entries that wait for
// the first, and a read that a writer waits for.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

std::string Text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The file and its spare trade places at every write, so after the first two writes no new file is
// made: the file is always one of the same two, holding the new text, and the spare the one
// before, cut to its length when the new text is shorter.
TEST(FileBatchTest, TheFileAndItsSpareTakeTurns) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  const std::string file = dir / "save.txt", spare = file + ".spare";
  ASSERT_TRUE(d.Write("/save.txt", std::string(9000, 'a')));
  ASSERT_TRUE(d.Write("/save.txt", std::string(9000, 'b')));
  const ino_t first = Inode(spare), second = Inode(file);
  ASSERT_NE(first, 0u);
  ASSERT_NE(first, second);
  const char* texts[] = {"short", "a longer text than the one before", "x"};
  std::string before = std::string(9000, 'b');
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(d.Write("/save.txt", texts[i]));
    EXPECT_EQ(Text(file), texts[i]);
    EXPECT_EQ(Text(spare), before);
    EXPECT_EQ(Inode(file), i % 2 == 0 ? first : second);
    before = texts[i];
  }
}

// The entries that follow the first (the save's copies, the preferences) are replaced only when it
// is; one that fails stops none but those that wait for it. The old files stay whole and the
// failure is logged with its reason.
TEST(FileBatchTest, EntriesWaitForTheOneTheyFollow) {
  test::TempDir dir;
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  const std::string save = dir / "save.txt", copy = dir / "autosave.txt", prefs = dir / "config/prefs.json";
  const std::string bad = dir / "blocker/backup.txt";
  struct Case {
    const char* name;
    bool firstFails, copyFails;
  };
  for (const Case& c : {Case{"all written", false, false}, Case{"the first fails", true, false},
                        Case{"a copy fails", false, true}}) {
    for (const auto& f : {save, copy}) std::ofstream(f) << "old";
    std::filesystem::create_directories(dir / "config");
    std::ofstream(prefs) << "old";
    Log::Capture cap;
    FileBatch batch;
    const size_t first = batch.Add(c.firstFails ? bad : save, {"new"});
    FileBatch::Options waitsForCopy;
    const size_t second = batch.Add(c.copyFails ? bad : copy, {"new"});
    waitsForCopy.after = second;
    const size_t mark = batch.Add(dir / "mark.txt", {"new"}, waitsForCopy);
    const size_t third = batch.Add(prefs, {"new"});
    batch.Commit();
    EXPECT_EQ(batch.Written(first), !c.firstFails) << c.name;
    EXPECT_EQ(batch.Written(second), !c.firstFails && !c.copyFails) << c.name;
    EXPECT_EQ(batch.Written(mark), batch.Written(second)) << c.name;
    EXPECT_EQ(batch.Written(third), !c.firstFails) << c.name;
    EXPECT_EQ(Text(save), c.firstFails ? "old" : "new") << c.name;
    EXPECT_EQ(Text(copy), c.firstFails || c.copyFails ? "old" : "new") << c.name;
    EXPECT_EQ(Text(prefs), c.firstFails ? "old" : "new") << c.name;
    if (c.firstFails || c.copyFails) {
      EXPECT_EQ(batch.Error(c.firstFails ? first : second), "Not a directory") << c.name;
      EXPECT_TRUE(cap.Contains("Cannot write " + bad + ": Not a directory")) << c.name;
    } else {
      EXPECT_TRUE(batch.Error(first).empty());
    }
    std::filesystem::remove(dir / "mark.txt");
  }
}

// A reader still reading a file when the next write makes it the spare: the write after that waits
// for the read to end before writing over it.
TEST(FileBatchTest, AWriteWaitsForAReadOfItsSpare) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  ASSERT_TRUE(d.Write("/save.txt", "one"));
  int reader = ::open((dir / "save.txt").c_str(), O_RDONLY);  // "one", as a read opens it
  ASSERT_EQ(::flock(reader, LOCK_SH), 0);
  ASSERT_TRUE(d.Write("/save.txt", "two"));  // "one" is the spare now
  std::atomic<bool> done{false};
  std::thread writer([&] {
    EXPECT_TRUE(d.Write("/save.txt", "three"));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  char text[8] = {};
  EXPECT_EQ(::pread(reader, text, sizeof text, 0), 3);
  EXPECT_STREQ(text, "one");
  ::close(reader);
  writer.join();
  EXPECT_EQ(d.Read("/save.txt").value_or(""), "three");
}

// The preferences are written when they changed, and again when their file went missing; an
// unchanged state already on disk is not written again.
TEST(FileBatchTest, UnchangedPreferencesAreNotWrittenAgain) {
  test::TempDir dir;
  const std::string file = dir / "prefs.json";
  JsonPreferences p(file);
  p.SetInt("JsonCreated", 1);
  ASSERT_TRUE(p.Save());
  const ino_t written = Inode(file);
  ASSERT_TRUE(p.Save());
  p.SetInt("JsonCreated", 1);  // the same value: no change
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Inode(file), written);
  EXPECT_FALSE(std::filesystem::exists(file + ".spare"));
  p.SetString("AutosaveDate", "02.01.2012");
  ASSERT_TRUE(p.Save());
  EXPECT_NE(Inode(file), written);
  std::filesystem::remove(file);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(JsonPreferences(file).GetString("AutosaveDate"), "02.01.2012");
}

}  // namespace
