// Files replaced together: a new file for every write with the one before kept as the spare, the
// entries that wait for the first, and a reader that never sees a text torn.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <utility>
#include <vector>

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

// Every write makes a new file that takes the name, and the file it replaces becomes the spare: no
// file that stood under the name is written again (each, held open, keeps its text), and none is
// left over beside them.
TEST(FileBatchTest, EveryWriteIsANewFileAndTheOneBeforeBecomesTheSpare) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  const std::string file = dir / "save.txt", spare = file + ".spare";
  std::vector<std::pair<int, std::string>> stood;  // each file that stood under the name, open, with its text
  std::string before;
  for (const std::string& text : {std::string(9000, 'a'), std::string("short"), std::string(20000, 'c'), std::string("x")}) {
    ASSERT_TRUE(d.Write("/save.txt", text));
    EXPECT_EQ(Text(file), text);
    if (!before.empty()) EXPECT_EQ(Text(spare), before);
    stood.emplace_back(::open(file.c_str(), O_RDONLY), text);
    before = text;
  }
  for (const auto& [fd, text] : stood) {
    std::string now(30000, '\0');
    now.resize(static_cast<size_t>(std::max<ssize_t>(0, ::pread(fd, now.data(), now.size(), 0))));
    EXPECT_TRUE(now == text) << "a file that stood under the name was written again";
    ::close(fd);
  }
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) files += e.path().filename() != "chipwright.lock";
  EXPECT_EQ(files, 2u);  // the file and its spare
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

// A reader that holds a file open (a backup, a sync client, a copy to a slow disk) while the game
// writes it again and again reads the one whole text it opened, however slowly it reads.
TEST(FileBatchTest, AReaderHoldingAFileOpenReadsOneWholeTextAcrossWrites) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  const std::string first(100000, 'a');
  ASSERT_TRUE(d.Write("/save.txt", first));
  const int reader = ::open((dir / "save.txt").c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  std::string read(first.size(), '\0');
  ASSERT_EQ(::read(reader, read.data(), first.size() / 2), static_cast<ssize_t>(first.size() / 2));
  for (char c : {'b', 'c', 'd'}) ASSERT_TRUE(d.Write("/save.txt", std::string(first.size(), c)));
  ASSERT_EQ(::read(reader, read.data() + first.size() / 2, first.size()), static_cast<ssize_t>(first.size() / 2));
  ::close(reader);
  EXPECT_TRUE(read == first) << "the text read is torn";
  EXPECT_EQ(d.Read("/save.txt").value_or(""), std::string(first.size(), 'd'));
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
