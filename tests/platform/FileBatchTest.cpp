// Files replaced together: a new file for every write with the one before kept as the spare, the
// entries that wait for the first, and a reader that never sees a text torn.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/TempName.h"
#include "platform/services/WriteReason.h"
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

// Each entry of the folder with its text.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(folder)) found[e.path().filename()] = Text(e.path());
  return found;
}

bool AnyTemporary(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp.") != std::string::npos) return true;
  return false;
}

// Runs `body` in a child process of its own on a fresh disk of `bytes` (a tmpfs mounted where only
// the child sees it) and returns what it says went wrong; "skip" where no such disk can be had.
std::string OnASmallDisk(size_t bytes, const std::function<std::string(const std::string& disk)>& body) {
  test::TempDir dir;
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(out[0]);
    std::string said = "skip";
    if (::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0) {
      Log::SetStderrLevel(LogLevel::Error);
      said = body(dir.path);
    }
    const ssize_t n = ::write(out[1], said.data(), said.size());
    _exit(n == static_cast<ssize_t>(said.size()) ? 0 : 3);
  }
  ::close(out[1]);
  std::string said;
  char block[512];
  for (ssize_t n; (n = ::read(out[0], block, sizeof block)) > 0;) said.append(block, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return said + " (the child ended badly)";
  return said;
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

// Every new file is flushed before it takes its name, and each folder once after the swaps, however
// many files of the batch it holds, so a power loss leaves the last whole save. While it is written
// and flushed, the new file has no name in the folder.
TEST(FileBatchTest, EachNewFileIsFlushedBeforeItsSwapAndEachFolderOnceAfter) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  std::string error;
  ASSERT_TRUE(d.Lock(error)) << error;
  ASSERT_TRUE(d.Write("/save.txt", "zero"));
  struct Flushed {
    bool folder;
    ino_t ino;
    bool named;  // whether a temporary name stood in the folder then
  };
  std::vector<Flushed> flushed;
  FileBatch::flushing = [&](int fd) {
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    flushed.push_back({S_ISDIR(st.st_mode), st.st_ino, AnyTemporary(dir.path)});
  };
  FileBatch batch;
  d.AddTo(batch, "/save.txt", {"one"}, FileBatch::kNone);
  d.AddTo(batch, "/autosave.txt", {"one"});
  d.AddTo(batch, "/backup.txt", {"one"});
  batch.Commit();
  FileBatch::flushing = nullptr;
  ASSERT_TRUE(batch.Written(0) && batch.Written(1) && batch.Written(2));
  ASSERT_EQ(flushed.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(flushed[i].folder);
    EXPECT_FALSE(flushed[i].named) << "a new file had a name before its swap";
  }
  std::vector<ino_t> files{flushed[0].ino, flushed[1].ino, flushed[2].ino}, placed;
  for (const char* name : {"save.txt", "autosave.txt", "backup.txt"}) placed.push_back(Inode(dir / name));
  EXPECT_EQ(files, placed);
  EXPECT_TRUE(flushed[3].folder);
  EXPECT_EQ(flushed[3].ino, Inode(dir.path));
}

// A file that a sync client renames in while the game's new file is flushed stands under the name
// when the new file would take it, and is asked about then. Another machine's keeps its name byte
// for byte, the new file goes, the folder is given up and the player told why; the game's own text
// brought back is written over as ever. The same for each of the game's files, and where none stood.
TEST(FileBatchTest, AFileThatArrivesWhileANewOneIsFlushedKeepsItsName) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::string file;
    bool stood;  // whether the game wrote the file before
    std::string arrives, refused;  // refused: empty where the write goes on
  };
  const Case cases[] = {
      {"another machine's save", "save.txt", true, "machine B's save", ToldText(FolderReason::Saves, "save.txt")},
      {"another machine's autosave", "autosave.txt", true, "machine B's", ToldText(FolderReason::Copies, "autosave.txt")},
      {"another machine's backup where none stood", "backup.txt", false, "machine B's",
       ToldText(FolderReason::Copies, "backup.txt")},
      {"another machine's preferences", "prefs.json", true, "{\"ints\":{}}", ToldText(FolderReason::Preferences, "prefs.json")},
      {"the game's own save brought back", "save.txt", true, "one", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    LocalDataDir game(dir.path);
    std::string error;
    ASSERT_TRUE(game.Lock(error)) << error;
    JsonPreferences prefs(dir / "prefs.json", game.FolderLender());
    prefs.admit = game.Admitter("prefs.json");
    const auto write = [&](const std::string& text) {
      if (c.file != "prefs.json") return game.Write("/" + c.file, text);
      prefs.SetString("Text", text);
      return prefs.Save();
    };
    ASSERT_TRUE(game.Write("/save.txt", "one"));
    if (c.stood) ASSERT_TRUE(write("one"));
    bool arrived = false;
    FileBatch::flushing = [&](int) {
      if (arrived) return;
      arrived = true;
      std::ofstream(dir / ".sync.tmp") << c.arrives;
      fs::rename(dir / ".sync.tmp", dir / c.file);
    };
    Log::Capture cap;
    const bool written = write("two");
    FileBatch::flushing = nullptr;
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(AnyTemporary(dir.path));
    if (c.refused.empty()) {
      EXPECT_TRUE(written) << DataDir::LastWriteError();
      EXPECT_EQ(Text(dir / c.file), "two");
      EXPECT_TRUE(game.Held());
      continue;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(DataDir::LastWriteError(), c.refused);
    EXPECT_EQ(Text(dir / c.file), c.arrives);
    EXPECT_TRUE(cap.Contains("[error] The data folder " + dir.path + " holds a " + c.file));
    EXPECT_FALSE(game.Held());
    const auto before = Contents(dir.path);
    EXPECT_FALSE(game.Write("/save.txt", "three"));
    EXPECT_EQ(Contents(dir.path), before);
  }
}

// On a disk that has room for a save but not for a save and its spare beside the file, the spare
// this game made goes and the save is written; the old save stays whole under its name all along.
// A spare the game did not make stays, and the write fails with the reason; once room is back, the
// next save is written.
TEST(FileBatchTest, ANearlyFullDiskSavesInTheRoomOfTheGamesOwnSpare) {
  const std::string said = OnASmallDisk(64 * 4096, [](const std::string& disk) -> std::string {
    const std::string save(100000, 's');  // 25 pages of the 64
    LocalDataDir d(disk);
    std::string error, wrong;
    if (!d.Lock(error)) return "not locked: " + error;
    const auto expect = [&](bool ok, const std::string& what) {
      if (!ok) wrong += what + "; ";
    };
    expect(d.Write("/save.txt", std::string(save.size(), 'a')), "the first save");
    expect(d.Write("/save.txt", std::string(save.size(), 'b')), "the second save");
    // The save and its spare hold 50 pages: a third save's new file has no room beside them.
    expect(d.Write("/save.txt", std::string(save.size(), 'c')), "the save in the spare's room: " + DataDir::LastWriteError());
    expect(Text(disk + "/save.txt") == std::string(save.size(), 'c'), "the third save on disk");
    expect(d.Write("/save.txt", std::string(save.size(), 'd')), "the fourth save");
    // A spare the game did not make is never removed for room.
    std::filesystem::remove(disk + "/save.txt.spare");
    std::ofstream(disk + "/save.txt.spare") << std::string(save.size(), 'p');
    expect(!d.Write("/save.txt", std::string(save.size(), 'e')), "a save with no room");
    expect(DataDir::LastWriteError() == std::strerror(ENOSPC), "the reason: " + DataDir::LastWriteError());
    expect(Text(disk + "/save.txt") == std::string(save.size(), 'd'), "the old save whole");
    expect(Text(disk + "/save.txt.spare") == std::string(save.size(), 'p'), "the player's spare kept");
    expect(!AnyTemporary(disk), "no temporary left");
    std::filesystem::remove(disk + "/save.txt.spare");
    expect(d.Write("/save.txt", std::string(save.size(), 'f')), "a save once room is back");
    return wrong;
  });
  if (said == "skip") GTEST_SKIP() << "no disk of its own can be mounted here";
  EXPECT_EQ(said, "");
}

// The start removes exactly the names the game's writes make beside its files, whatever their age,
// save one that a live writer holds; a player's own files that merely look alike stay.
TEST(FileBatchTest, TheStartRemovesOnlyTheGamesOwnTemporaryFiles) {
  EXPECT_EQ(TempNameOf("save.txt", 0).size(), std::string("save.txt.tmp.AAAAAA").size());
  const std::vector<std::string> files{"save.txt", "prefs.json"};
  for (uint64_t draw : {uint64_t{0}, uint64_t{61}, uint64_t{0x9E3779B97F4A7C15ull}})
    EXPECT_TRUE(IsTempOf(TempNameOf("save.txt", draw), files)) << TempNameOf("save.txt", draw);
  test::TempDir dir;
  const std::vector<std::string> gone{"save.txt.tmp.Ab12Cd", "prefs.json.tmp.New123"};
  const std::vector<std::string> kept{"save.txt.tmp.Live12", "notes.tmp.backup", "my-map.tmp.v2.png", "a.tmp.123456",
                                      "save.txt.tmp.12345", "save.txt.tmp.Ab-12C", "save.txt.tmp.Ab12Cde", "mine.txt.tmp.Ab12Cd"};
  for (const auto& name : gone) std::ofstream(dir / name) << "x";
  for (const auto& name : kept) std::ofstream(dir / name) << "x";
  const int writer = ::open((dir / "save.txt.tmp.Live12").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  const int folder = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
  RemoveLeftoverTemps(folder, files);
  ::close(folder);
  ::close(writer);
  for (const auto& name : gone) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
}

}  // namespace
