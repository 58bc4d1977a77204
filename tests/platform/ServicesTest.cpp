#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/services/TestDoubles.h"
#include "support/LanguageAssets.h"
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
  for (auto& e : std::filesystem::directory_iterator(dir / "config"))
    EXPECT_EQ(e.path().filename(), "prefs.json");  // no temporary file left
  JsonPreferences again(file);
  EXPECT_EQ(again.GetInt("JsonCreated", 0), 1);
  EXPECT_EQ(again.GetString("AutosaveDate"), "01.02.2013");
  EXPECT_EQ(again.GetInt("Missing", -1), -1);
  EXPECT_FALSE(again.HasKey("Missing"));
}

// Every write of the preferences makes a new file beside them: one that a killed game left there
// goes at the next start, however new, and a player's own file beside them stays.
TEST(PreferencesTest, LeftoverTemporaryFilesBesideThemGoAtTheNextStart) {
  test::TempDir dir;
  const std::string file = dir / "prefs.json";
  std::ofstream(file + ".tmp.Ab12Cd") << "{\"ints\":";
  std::ofstream(file + ".tmp.Ef34Gh") << "{\"ints\":";
  std::ofstream(dir / "notes.tmp.backup") << "mine";
  std::filesystem::last_write_time(file + ".tmp.Ab12Cd", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  JsonPreferences p(file);
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp.Ab12Cd"));
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp.Ef34Gh"));
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp.backup"));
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

// A number beyond 32 bits would wrap ("JsonCreated" 4294967296 read as 0): such entries are
// refused, the rest of the file is kept.
TEST(PreferencesTest, IntegersOutside32BitsAreRefusedNotWrapped) {
  test::TempDir dir;
  std::string file = dir / "prefs.json";
  std::ofstream(file) << R"({"ints":{"JsonCreated":4294967297,"Low":-2147483649,"Max":2147483647,"Min":-2147483648,)"
                         R"("Big":18446744073709551615},"strings":{"A":"b"}})";
  Log::Capture cap;
  JsonPreferences p(file);
  EXPECT_FALSE(p.HasKey("JsonCreated"));
  EXPECT_FALSE(p.HasKey("Low"));
  EXPECT_FALSE(p.HasKey("Big"));
  EXPECT_EQ(p.GetInt("Max"), 2147483647);
  EXPECT_EQ(p.GetInt("Min"), -2147483647 - 1);
  EXPECT_EQ(p.GetString("A"), "b");
  EXPECT_TRUE(cap.Contains("JsonCreated = 4294967297 is outside the 32-bit range"));
}

// The preferences are read after the log file is open, so their damage is in chipwright.log; and
// a second process on the same data folder is told it is taken.
TEST(RealServicesTest, PreferencesDamageReachesTheLogAndTheFolderIsLocked) {
  test::TempDir dir;
  std::ofstream(dir / "prefs.json") << "{\"ints\":{\"JsonCreated\":1";
  std::ofstream(dir / "save.txt.tmp.Ab12Cd") << "half a save";  // left by a killed game
  std::filesystem::last_write_time(dir / "save.txt.tmp.Ab12Cd",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // One that a live writer holds, however old, stays; one a game killed just now left goes.
  std::ofstream(dir / "save.txt.tmp.Live12") << "a save in flight";
  std::filesystem::last_write_time(dir / "save.txt.tmp.Live12",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  int writer = ::open((dir / "save.txt.tmp.Live12").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  std::ofstream(dir / "backup.txt.tmp.New123") << "just begun";
  {
    Log::Capture cap;
    Services s = Services::Real(dir.path);
    EXPECT_TRUE(s.dataLockError.empty());
    std::ifstream log(dir / "chipwright.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Preferences file " + dir.path + "/prefs.json is damaged"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.tmp.Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(dir / "save.txt.tmp.Live12"));
    EXPECT_FALSE(std::filesystem::exists(dir / "backup.txt.tmp.New123"));
    ::close(writer);

    LocalDataDir second(dir.path);
    std::string error;
    EXPECT_FALSE(second.Lock(error));
    EXPECT_EQ(error, "another Chipwright is running on the data folder " + dir.path);
  }
  LocalDataDir after(dir.path);
  std::string error;
  EXPECT_TRUE(after.Lock(error)) << error;
  Log::SetFile("");
}

namespace {
// Runs `body` in a child process that a hang cannot keep (it is stopped after five seconds);
// returns whether it answered true, and how long it took.
std::pair<bool, double> InChild(const std::function<bool()>& body) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    Log::SetStderrLevel(LogLevel::Error);
    _exit(body() ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds};
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path);
  return {std::istreambuf_iterator<char>(f), {}};
}
}  // namespace

// A named pipe in place of a data file is refused at once (nobody is at its other end, so a
// blocking open would wait for good); the game goes on as if the file were missing.
TEST(DataFilesTest, APipeInPlaceOfADataFileIsRefusedAtOnce) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& dir)> use;
  };
  const Case cases[] = {
      {"prefs.json", [](const std::string& dir) {
         JsonPreferences p(dir + "/prefs.json");
         p.SetInt("JsonCreated", 1);
         return p.Save() && JsonPreferences(dir + "/prefs.json").GetInt("JsonCreated", 0) == 1;
       }},
      {"autosave.txt", [](const std::string& dir) { return !LocalDataDir(dir).Read("/autosave.txt").has_value(); }},
      {"save.txt.spare", [](const std::string& dir) {
         LocalDataDir d(dir);
         return d.Write("/save.txt", "one") && d.Write("/save.txt", "two") && d.Read("/save.txt") == "two";
       }},
      {"chipwright.log", [](const std::string& dir) {
         Log::Capture cap;
         Log::SetFile(dir + "/chipwright.log");
         Log::Error("a line");
         Log::Error("another");
         Log::SetFile("");
         return cap.Count("cannot be written (not a regular file)") == 1;
       }},
      {"analytics.jsonl", [](const std::string& dir) {
         Log::Capture cap;
         FileAnalytics a(dir + "/analytics.jsonl");
         a.Event("one", "", "");
         a.Event("two", "", "");
         return cap.Count("cannot be written (not a regular file)") == 1;
       }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / c.name).c_str(), 0644), 0);
    auto [ok, seconds] = InChild([&] { return c.use(dir.path); });
    EXPECT_TRUE(ok) << c.name;
    EXPECT_LT(seconds, 1.0) << c.name;
  }
}

namespace {
// The most memory this process has held so far, in MB.
long PeakMemoryMB() {
  rusage use {};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss / 1024;
}
}  // namespace

// A file beyond the largest read is refused unread, nothing allocated for it, by each reader the
// way it takes a damaged one: the data folder's read and the assets' load have none, and the
// preferences start from their defaults with the file kept aside. A file of the largest size is
// still read whole.
TEST(DataFilesTest, AFileBeyondTheLargestReadIsRefusedUnread) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  auto sparse = [&](const std::string& name, uintmax_t size) {
    std::ofstream(dir / name).close();
    fs::resize_file(dir / name, size);  // holes: no disk is used
  };
  const uintmax_t huge = uintmax_t{6} << 30;
  sparse("autosave.txt", kLargestFileRead + 1);
  sparse("prefs.json", huge);
  sparse("lang-0.json", huge);
  const long before = PeakMemoryMB();
  {
    Log::Capture cap;
    EXPECT_FALSE(LocalDataDir(dir.path).Read("/autosave.txt").has_value());
    EXPECT_TRUE(cap.Contains("Refused to read " + dir.path + "/autosave.txt: it holds " +
                             std::to_string(kLargestFileRead + 1) + " bytes, more than 256 MB, far beyond any file "
                             "the game writes; it is taken as damaged and not read"));

    JsonPreferences prefs(dir / "prefs.json");
    EXPECT_EQ(prefs.GetInt("JsonCreated", -1), -1);
    EXPECT_TRUE(cap.Contains("Preferences file " + dir.path + "/prefs.json is too large to be read; starting with defaults"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_EQ(fs::file_size(dir / "prefs.json.damaged"), huge);

    EXPECT_FALSE(Resources(dir.path).LoadText("lang-0").has_value());
    EXPECT_EQ(cap.Count("far beyond any file the game writes"), 3);
  }
  EXPECT_LT(PeakMemoryMB() - before, 64);

  sparse("save.txt", kLargestFileRead);
  EXPECT_EQ(LocalDataDir(dir.path).Read("/save.txt").value_or("").size(), kLargestFileRead);
}

// The log and the analytics record are appended to only as files of their own: a link in their
// place, symbolic or hard, is not followed to what it names, and the game goes on without them.
TEST(DataFilesTest, LinksInPlaceOfTheLogAndTheAnalyticsAreNotFollowed) {
  using Link = void (*)(const std::string& to, const std::string& at);
  const std::pair<Link, const char*> links[] = {
      {[](const std::string& to, const std::string& at) { std::filesystem::create_symlink(to, at); }, "a symbolic link"},
      {[](const std::string& to, const std::string& at) { std::filesystem::create_hard_link(to, at); }, "a hard link"},
  };
  for (const auto& [link, why] : links) {
    test::TempDir dir;
    std::ofstream(dir / "elsewhere") << "kept\n";
    for (const char* name : {"chipwright.log", "analytics.jsonl"}) link(dir / "elsewhere", dir / name);
    Log::Capture cap;
    Log::SetFile(dir / "chipwright.log");
    Log::Error("a line");
    Log::SetFile("");
    FileAnalytics(dir / "analytics.jsonl").Event("opened", "", "");
    EXPECT_EQ(ReadAll(dir / "elsewhere"), "kept\n") << why;
    EXPECT_TRUE(cap.Contains("The log file " + dir.path + "/chipwright.log cannot be written (" + why + ")")) << why;
    EXPECT_TRUE(cap.Contains("The analytics record " + dir.path + "/analytics.jsonl cannot be written (" + why + ")"))
        << why;
    // A plain file is written as before.
    std::filesystem::remove(dir / "chipwright.log");
    Log::SetFile(dir / "chipwright.log");
    Log::Error("a line");
    Log::SetFile("");
    EXPECT_NE(ReadAll(dir / "chipwright.log").find("[error] a line"), std::string::npos) << why;
  }
}

// A lock that cannot be taken at all (a folder, a pipe or a symbolic link in its place) refuses the
// game as a lock held by another game does, so two games cannot share the folder unlocked, and the
// player is told what is in the way. A link is never followed: the file it names, outside the
// folder, is neither locked nor made.
TEST(DataFilesTest, ALockFileThatCannotBeOpenedRefusesTheGame) {
  namespace fs = std::filesystem;
  const std::pair<bool (*)(const std::string&), const char*> cases[] = {
      {[](const std::string& p) { return fs::create_directory(p); }, "a folder"},
      {[](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "a named pipe"},
      {[](const std::string& p) {
         std::ofstream(p + ".outside").close();
         fs::create_symlink(p + ".outside", p);
         return true;
       }, "a symbolic link"},
      {[](const std::string& p) {
         fs::create_symlink(p + ".outside", p);
         return true;
       }, "a symbolic link"},
  };
  for (const auto& [make, what] : cases) {
    test::TempDir outer;
    const std::string root = outer / "data";
    fs::create_directory(root);
    const std::string lock = root + "/chipwright.lock";
    ASSERT_TRUE(make(lock));
    const bool outside = fs::exists(lock + ".outside");
    SCOPED_TRACE(std::string(what) + (outside ? " to a file" : ""));
    LocalDataDir d(root);
    std::string error;
    LockRefusal refusal;
    Log::Capture cap;
    EXPECT_FALSE(d.Lock(error, &refusal));
    EXPECT_EQ(refusal.path, lock);
    EXPECT_EQ(error, "in the data folder " + root + ", chipwright.lock is " + what + ", not a lock file");
    EXPECT_TRUE(cap.Contains(error));
    if (outside) {
      const int fd = ::open((lock + ".outside").c_str(), O_RDONLY);
      EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
      ::close(fd);
    }
    EXPECT_EQ(fs::exists(lock + ".outside"), outside);
    Services s = Services::Real(root);
    Log::SetFile("");
    EXPECT_EQ(s.dataLockError, error);
    EXPECT_EQ(s.StartRefusal(), std::string("Chipwright did not start: chipwright.lock in its data folder is ") + what +
                                    ", not a lock file:\n" + lock +
                                    "\nRemove it and start the game again; the game then makes a new one.");
  }
  // A running game whose folder is made again with a dangling link in it: the save is written, and
  // nothing is made where the link points.
  test::TempDir outer;
  const std::string root = outer / "data";
  LocalDataDir d(root);
  std::string error;
  ASSERT_TRUE(d.Lock(error)) << error;
  fs::remove_all(root);
  fs::create_directory(root);
  fs::create_symlink(outer / "elsewhere", root + "/chipwright.lock");
  EXPECT_TRUE(d.Write("/save.txt", "one"));
  EXPECT_FALSE(fs::exists(outer / "elsewhere"));
}

// A refused start is told in the language the held folder's save chose, where the game has one:
// each refusal in each language, every sentence in that language's words and the path on a line of
// its own, the system's reason in the language's words where it has them and as the system gives it
// otherwise. The English file tells it word for word as the game does without a language, and a
// language that lacks one of a refusal's sentences tells it all in English.
TEST(RealServicesTest, ARefusedStartIsToldWholeInEachLanguage) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  struct Case {
    const char* name;
    Services services;
    std::string named;  // the key of the words for what the refusal names; none: the system's reason as it stands
  };
  const auto refused = [](const std::string& root) {
    Services s = Services::Real(root);
    Log::SetFile("");
    return s;
  };
  std::vector<Case> cases;
  LocalDataDir held(dir / "held");
  std::string error;
  ASSERT_TRUE(held.Lock(error)) << error;
  cases.push_back({"another game holds the folder", refused(dir / "held"), ""});
  fs::create_directories(dir / "folder/chipwright.lock");
  cases.push_back({"a folder in the lock file's place", refused(dir / "folder"), "refusal_in_the_way_folder"});
  fs::create_directory(dir / "pipe");
  ASSERT_EQ(::mkfifo((dir / "pipe/chipwright.lock").c_str(), 0644), 0);
  cases.push_back({"a named pipe in the lock file's place", refused(dir / "pipe"), "refusal_in_the_way_pipe"});
  fs::create_directory(dir / "link");
  fs::create_symlink(dir / "elsewhere", dir / "link/chipwright.lock");
  cases.push_back({"a link in the lock file's place", refused(dir / "link"), "refusal_in_the_way_link"});
  fs::create_symlink(dir / "loop", dir / "loop");
  cases.push_back({"a folder that cannot be opened (a link to itself)", refused(dir / "loop"), ""});
  // and a lock file the game may not open, refused as the guard refuses it
  Services denied;
  const std::string reason = std::string("chipwright.lock: ") + std::strerror(EACCES);
  denied.dataLockError = "the data folder " + (dir / "denied") + " cannot be locked (" + reason + ")";
  denied.dataLockRefusal = {"its data folder cannot be locked (" + reason + ")", dir / "denied",
                            "Start it with --data-dir on another folder.", LockRefusal::Kind::Cannot, reason, EACCES, true};
  cases.push_back({"a lock file that may not be opened", std::move(denied), "write_reason_permission"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LockRefusal& r = c.services.dataLockRefusal;
    ASSERT_FALSE(c.services.dataLockError.empty());
    const std::string english = c.services.StartRefusal();
    EXPECT_NE(english.find("Chipwright did not start: " + r.what + ":\n" + r.path + "\n" + r.remedy), std::string::npos);
    for (int index : {0, 1, 2, 3, 4, 5, 8}) {
      SCOPED_TRACE("language " + std::to_string(index));
      const auto texts = test::ShippedTexts(index);
      const std::string told = c.services.StartRefusal(texts);
      if (index == 0) {  // the system's reason in the game's words where it has them
        std::string words = english;
        const std::string system = std::strerror(EACCES);
        if (c.named == "write_reason_permission") words.replace(words.find(system), system.size(), texts.at(c.named));
        EXPECT_EQ(told, words);
        continue;
      }
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2) << told;
      EXPECT_NE(told.find(":\n" + r.path + "\n"), std::string::npos) << told;
      for (const std::string& left : {std::string("did not start"), r.remedy, std::string("{0}"), std::string("refusal_")})
        EXPECT_EQ(told.find(left), std::string::npos) << told;
      EXPECT_NE(told.find(c.named.empty() ? r.detail : texts.at(c.named)), std::string::npos) << told;
    }
    auto lacking = test::ShippedTexts(2);
    lacking.erase("refusal_did_not_start");
    Log::Capture cap;
    EXPECT_EQ(c.services.StartRefusal(lacking), english);
    EXPECT_TRUE(cap.Contains("[warning] The language chosen lacks the words for why the game did not start"));
  }
}

// A folder removed while the game runs: the next write makes it again with the lock taken again,
// so a second game is refused; one that took the new folder first keeps it, and the first game's
// writes are refused instead of landing beside another game's.
TEST(DataDirTest, AFolderRemovedWhileRunningIsTakenAgainByItsNextWrite) {
  test::TempDir dir;
  const std::string root = dir / "data";
  LocalDataDir first(root);
  std::string error;
  ASSERT_TRUE(first.Lock(error)) << error;
  std::filesystem::remove_all(root);
  Log::Capture cap;
  ASSERT_TRUE(first.Write("/save.txt", "one"));
  EXPECT_TRUE(cap.Contains("made again and locked"));
  LocalDataDir second(root);
  EXPECT_FALSE(second.Lock(error));

  std::filesystem::remove_all(root);
  auto third = std::make_unique<LocalDataDir>(root);
  ASSERT_TRUE(third->Lock(error)) << error;
  EXPECT_FALSE(first.Write("/save.txt", "two"));
  EXPECT_EQ(DataDir::LastWriteError(), "another Chipwright took the data folder");
  EXPECT_FALSE(std::filesystem::exists(root + "/save.txt"));
  EXPECT_TRUE(third->Write("/save.txt", "three"));
  // The folder holds the other game's saves even once that game ends: the first game never takes
  // it back, and it leaves the folder free for the next game.
  third.reset();
  EXPECT_FALSE(first.Write("/save.txt", "four"));
  EXPECT_EQ(DataDir::LastWriteError(), "another Chipwright took the data folder");
  EXPECT_FALSE(first.Delete("/save.txt"));
  EXPECT_FALSE(first.Rename("/save.txt", "/elsewhere.txt"));
  EXPECT_EQ(ReadAll(root + "/save.txt"), "three");
  LocalDataDir fourth(root);
  EXPECT_TRUE(fourth.Lock(error)) << error;
}

// A folder found in place of the one the game holds is taken back where nothing in it says it is
// another's: its lock file is the game's, carries no mark, or the mark of a run that held the folder
// before, and its saves, copies and preferences hold texts the game wrote or found there, whatever
// their times and whatever else lies beside them, unless they are only texts it found, some of which
// it has written over since (the folder as it was before this run, put back). Then the saves go on,
// the folder is held again (a second game is refused), and the log warns of it. Another game's lock
// file, or a file the game may not write over, gives the folder up: the write is refused with the
// true reason, every later one too, the folder stays as it was, and the next game may take it.
TEST(DataDirTest, AFolderPutBackIsTakenBackWhereNothingInItIsAnothersAndRefusedWithTheTrueReason) {
  namespace fs = std::filesystem;
  const auto sh = [](const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; };
  // Another game takes the folder's path once it is removed, and ends.
  const auto anotherGame = [](const std::string& d, bool saves) {
    fs::remove_all(d);
    LocalDataDir other(d);
    std::string error;
    ASSERT_TRUE(other.Lock(error)) << error;
    if (saves) ASSERT_TRUE(other.Write("/save.txt", "other"));
  };
  const auto putBack = [&](const std::string& copy, const std::string& d) { sh("rm -rf " + d + " && mv " + copy + " " + d); };
  // What lies in a folder that no game reads: a file browser's, an editor's, a mount's.
  const auto strays = [&](const std::string& d) {
    for (const char* f : {"Thumbs.db", ".DS_Store", "desktop.ini", "save.txt~"}) std::ofstream(d + "/" + f) << f;
    fs::create_directory(d + "/lost+found");
  };
  const std::string kTaken = ToldText(FolderReason::Taken);
  const std::string kSaves = ToldText(FolderReason::Saves, "save.txt");
  // Another game started on a copy of this folder: its lock file keeps this folder's marks after its own.
  const auto anotherGamesCopy = [&](const std::string& d) {
    sh("cp -a " + d + " " + d + ".other");
    {
      LocalDataDir other(d + ".other");
      std::string error;
      ASSERT_TRUE(other.Lock(error)) << error;
    }
    putBack(d + ".other", d);
  };
  const auto handMade = [](const std::string& d, const char* file, const char* text) {
    fs::remove_all(d);
    fs::create_directory(d);
    std::ofstream(d + "/" + file) << text;
  };
  struct Case {
    const char* what;
    // Turns the game's folder D (which holds "one" in save.txt and autosave.txt) into another.
    std::function<void(const std::string& d)> change;
    std::string refused;  // empty: taken back
  };
  const Case cases[] = {
      {"a hard-link snapshot put back", [&](const std::string& d) { sh("cp -al " + d + " " + d + ".snap"); putBack(d + ".snap", d); }, ""},
      {"moved aside, a hard-link snapshot of it in its place", [&](const std::string& d) { sh("mv " + d + " " + d + ".old && cp -al " + d + ".old " + d); }, ""},
      {"a copy put back", [&](const std::string& d) { sh("cp -a " + d + " " + d + ".copy"); putBack(d + ".copy", d); }, ""},
      {"a copy that kept no times put back, with strays beside it",
       [&](const std::string& d) { sh("cp -r " + d + " " + d + ".copy && touch -d '2001-01-01 00:00:00' " + d + ".copy/*"); putBack(d + ".copy", d); strays(d); }, ""},
      {"a tar of it put back",
       [&](const std::string& d) { sh("tar -C " + d + " -cf " + d + ".tar . && rm -rf " + d + " && mkdir " + d + " && tar -C " + d + " -xf " + d + ".tar"); strays(d); }, ""},
      // The folder as the game found it, which it has written over since: the player's backup, restored.
      {"a copy made before the game's first save, put back after it",
       [&](const std::string& d) { sh("cp -a " + d + ".before " + d + ".copy"); putBack(d + ".copy", d); }, kSaves},
      {"a copy made at the end of the run before, put back", [&](const std::string& d) { sh("cp -r " + d + ".lastrun " + d + ".copy"); putBack(d + ".copy", d); }, kSaves},
      {"a copy from two runs back, put back", [&](const std::string& d) { sh("cp -a " + d + ".tworuns " + d + ".copy"); putBack(d + ".copy", d); }, kSaves},
      {"made again by hand", [](const std::string& d) { fs::remove_all(d); fs::create_directory(d); }, ""},
      {"made again by hand, its save copied in", [&](const std::string& d) { sh("cp " + d + "/save.txt " + d + ".save && rm -rf " + d + " && mkdir " + d + " && mv " + d + ".save " + d + "/save.txt"); }, ""},
      {"another game's, that game ended", [&](const std::string& d) { anotherGame(d, true); }, kTaken},
      {"another game's that never saved, that game ended", [&](const std::string& d) { anotherGame(d, false); }, kTaken},
      {"another game's, started on a copy of this folder", anotherGamesCopy, kTaken},
      // An earlier version's lock file carries no mark: the folder is judged by its saves.
      {"its own files with an earlier version's empty lock file",
       [&](const std::string& d) { sh("cp -a " + d + " " + d + ".copy"); putBack(d + ".copy", d); std::ofstream(d + "/chipwright.lock").close(); }, ""},
      {"a save this game never wrote, and no lock file", [&](const std::string& d) { handMade(d, "save.txt", "elsewhere"); }, kSaves},
      {"a save of the length of the game's, with another text", [&](const std::string& d) { handMade(d, "save.txt", "eno"); }, kSaves},
      {"an empty save this game never wrote", [&](const std::string& d) { handMade(d, "save.txt", ""); },
       ToldText(FolderReason::Unreadable, "save.txt")},
      {"a copy this game never wrote", [&](const std::string& d) { handMade(d, "autosave.txt", "elsewhere"); },
       ToldText(FolderReason::Copies, "autosave.txt")},
      {"preferences this game never wrote", [&](const std::string& d) { handMade(d, "prefs.json", "{}"); },
       ToldText(FolderReason::Preferences, "prefs.json")},
      {"a copy from the middle of the run before, put back", [&](const std::string& d) { sh("cp -a " + d + ".yesterday " + d + ".copy"); putBack(d + ".copy", d); }, kSaves},
      // Its save.txt holds the backup the game found under backup.txt, which is no save it found.
      {"a copy made after the backup of the run before, put back",
       [&](const std::string& d) { sh("cp -a " + d + ".afterbackup " + d + ".copy"); putBack(d + ".copy", d); }, kSaves},
      // It holds only texts this game wrote, if older ones: the game's own.
      {"an older copy made in this run, put back", [&](const std::string& d) { sh("cp -a " + d + ".early " + d + ".copy"); putBack(d + ".copy", d); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string d = dir / "data";
    {
      LocalDataDir earliest(d);  // two runs back
      std::string error;
      ASSERT_TRUE(earliest.Lock(error)) << error;
      ASSERT_TRUE(earliest.Write("/save.txt", "from two runs back"));
    }
    sh("cp -a " + d + " " + d + ".tworuns");
    {
      LocalDataDir earlier(d);  // the run before, with copies made halfway, after its backup and at its end
      std::string error;
      ASSERT_TRUE(earlier.Lock(error)) << error;
      ASSERT_TRUE(earlier.Write("/save.txt", "zero"));
      sh("cp -a " + d + " " + d + ".yesterday");
      ASSERT_TRUE(earlier.Write("/save.txt", "from an earlier run"));
      ASSERT_TRUE(earlier.Write("/backup.txt", "from an earlier run"));
      ASSERT_TRUE(earlier.Write("/prefs.json", "{\"sound\":1}"));
      sh("cp -a " + d + " " + d + ".afterbackup");
      ASSERT_TRUE(earlier.Write("/save.txt", "the last of an earlier run"));
      ASSERT_TRUE(earlier.Write("/prefs.json", "{\"sound\":0}"));
    }
    sh("cp -a " + d + " " + d + ".lastrun");
    LocalDataDir game(d);
    std::string error;
    ASSERT_TRUE(game.Lock(error)) << error;
    sh("cp -a " + d + " " + d + ".before");
    ASSERT_TRUE(game.Write("/autosave.txt", "early"));
    sh("cp -a " + d + " " + d + ".early");
    ASSERT_TRUE(game.Write("/save.txt", "one"));
    ASSERT_TRUE(game.Write("/autosave.txt", "one"));
    c.change(d);
    std::map<std::string, std::string> found;
    for (const auto& e : fs::directory_iterator(d))
      if (e.is_regular_file()) found[e.path().filename()] = ReadAll(e.path());
    Log::Capture cap;
    EXPECT_EQ(game.Write("/save.txt", "two"), c.refused.empty()) << DataDir::LastWriteError();
    if (c.refused.empty()) {
      EXPECT_EQ(ReadAll(d + "/save.txt"), "two");
      EXPECT_EQ(cap.Count("[error]"), 0);
      EXPECT_EQ(cap.Count("[warning] The data folder " + d), 1);
      LocalDataDir second(d);
      EXPECT_FALSE(second.Lock(error));
      EXPECT_EQ(error, "another Chipwright is running on the data folder " + d);
      EXPECT_TRUE(game.Write("/save.txt", "three"));
      EXPECT_TRUE(game.Held());
      continue;
    }
    EXPECT_EQ(DataDir::LastWriteError(), c.refused);
    EXPECT_EQ(cap.Count("[error] The data folder " + d), 1);
    EXPECT_FALSE(game.Write("/autosave.txt", "two"));
    EXPECT_FALSE(game.Delete("/backup.txt"));
    EXPECT_EQ(DataDir::LastWriteError(), c.refused);
    EXPECT_EQ(cap.Count("[error] The data folder " + d), 1);  // said once
    EXPECT_FALSE(game.Held());
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(d))
      if (e.is_regular_file()) after[e.path().filename()] = ReadAll(e.path());
    EXPECT_EQ(after, found);
    LocalDataDir next(d);  // the game let go of it
    EXPECT_TRUE(next.Lock(error)) << error;
  }
}

// Where the file system gives the folder and its lock file a new number at every look (some network
// and FUSE file systems), the game knows its own folder by the lock it holds on it: the saves go on
// without the folder being read back, the log and the analytics record keep their lines, a stray
// file changes nothing, and a second game is still refused.
TEST(DataDirTest, AFolderWhoseNumbersChangeAtEveryLookIsStillTheOneHeld) {
  test::TempDir dir;
  const std::string d = dir / "data";
  LocalDataDir game(d);
  std::string error;
  ASSERT_TRUE(game.Lock(error)) << error;
  uint64_t looks = 0;
  game.guard().seen = [&looks](struct stat& st) { st.st_ino += ++looks; };
  int judged = 0;
  game.guard().judging = [&judged] { ++judged; };
  Log::SetFile(d + "/chipwright.log", game.FolderLender());
  FileAnalytics analytics(d + "/analytics.jsonl", FileAnalytics::kDefaultLimit, game.FolderLender());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(game.Write("/save.txt", "save " + std::to_string(i))) << DataDir::LastWriteError();
    std::ofstream(d + "/Thumbs.db") << i;
    EXPECT_TRUE(game.Held());
    Log::Info("day " + std::to_string(i));
    analytics.Event("day", "n", std::to_string(i));
  }
  Log::SetFile("");
  EXPECT_GT(looks, 0u);
  EXPECT_EQ(judged, 0);
  EXPECT_EQ(ReadAll(d + "/save.txt"), "save 2");
  EXPECT_NE(ReadAll(d + "/chipwright.log").find("day 2"), std::string::npos);
  EXPECT_NE(ReadAll(d + "/analytics.jsonl").find("\"2\""), std::string::npos);
  LocalDataDir second(d);
  EXPECT_FALSE(second.Lock(error));
}

// Files that arrive in the folder the game holds (another machine's saves that a sync client wrote
// under a temporary name and renamed, a save edited where it stands, another game's lock file, even
// one written into the game's own in place) are kept: the write is refused with the true reason and
// the folder stays as it was. The game's own texts put back, a lock file removed, one of an earlier
// run or an earlier version's empty one are the game's own: the saves go on, and the lock file holds
// this run's marks again, so that a later run still knows the player's copy from the run before.
TEST(DataDirTest, FilesArrivingInTheFolderHeldAreWrittenOverOnlyWhereTheyAreTheGamesOwn) {
  namespace fs = std::filesystem;
  // `text` into `file` the way a sync client writes: a file of its own, renamed over the name.
  const auto synced = [](const std::string& d, const std::string& file, const std::string& text) {
    std::ofstream(d + "/.sync.tmp") << text;
    fs::rename(d + "/.sync.tmp", d + "/" + file);
  };
  // `text` written into `file` where it stands, which keeps its number.
  const auto inPlace = [](const std::string& d, const std::string& file, const std::string& text) {
    std::ofstream(d + "/" + file, std::ios::trunc) << text;
  };
  const std::string kSaves = ToldText(FolderReason::Saves, "save.txt");
  const std::string kAnotherMark = "run 0123456789abcdef0123456789abcdef\n";
  struct Case {
    const char* what;
    std::function<void(const std::string& d)> change;
    std::string refused;  // empty: written
  };
  const Case cases[] = {
      {"another machine's saves", [&](const std::string& d) {
         for (const char* f : {"save.txt", "autosave.txt", "backup.txt"}) synced(d, f, "machine B's five days");
       }, kSaves},
      {"another machine's backup alone", [&](const std::string& d) { synced(d, "backup.txt", "B"); },
       ToldText(FolderReason::Copies, "backup.txt")},
      {"the save edited where it stands", [](const std::string& d) { std::ofstream(d + "/save.txt", std::ios::app) << " edited"; }, kSaves},
      {"the save as the game found it, put back", [&](const std::string& d) { synced(d, "save.txt", "found"); }, kSaves},
      {"another game's lock file", [&](const std::string& d) { synced(d, "chipwright.lock", kAnotherMark); }, ToldText(FolderReason::Taken)},
      {"another game's lock file written into the game's own", [&](const std::string& d) { inPlace(d, "chipwright.lock", kAnotherMark); },
       ToldText(FolderReason::Taken)},
      {"the game's own save copied back", [&](const std::string& d) { synced(d, "save.txt", "one"); }, ""},
      {"an older save of this run", [&](const std::string& d) { synced(d, "save.txt", "early"); }, ""},
      {"the lock file removed", [](const std::string& d) { fs::remove(d + "/chipwright.lock"); }, ""},
      {"an earlier version's empty lock file", [&](const std::string& d) { synced(d, "chipwright.lock", ""); }, ""},
      {"the lock file emptied where it stands", [&](const std::string& d) { inPlace(d, "chipwright.lock", ""); }, ""},
      {"the lock file of the run before, copied over it",
       [&](const std::string& d) { fs::copy_file(d + ".before/chipwright.lock", d + "/chipwright.lock", fs::copy_options::overwrite_existing); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string d = dir / "data";
    {
      LocalDataDir before(d);
      std::string error;
      ASSERT_TRUE(before.Lock(error)) << error;
      ASSERT_TRUE(before.Write("/save.txt", "found"));
    }
    fs::copy(d, d + ".before", fs::copy_options::recursive);  // the player's copy from the run before
    auto game = std::make_unique<LocalDataDir>(d);
    std::string error;
    ASSERT_TRUE(game->Lock(error)) << error;
    ASSERT_TRUE(game->Write("/save.txt", "early"));
    ASSERT_TRUE(game->Write("/save.txt", "one"));
    ASSERT_TRUE(game->Write("/autosave.txt", "one"));
    const std::string ownLock = ReadAll(d + "/chipwright.lock");
    c.change(d);
    std::map<std::string, std::string> found;
    for (const auto& e : fs::directory_iterator(d)) found[e.path().filename()] = ReadAll(e.path());
    Log::Capture cap;
    EXPECT_EQ(game->Write("/save.txt", "two"), c.refused.empty()) << DataDir::LastWriteError();
    if (c.refused.empty()) {
      EXPECT_EQ(ReadAll(d + "/save.txt"), "two");
      EXPECT_EQ(cap.Count("[error]"), 0);
      EXPECT_TRUE(game->Held());
      EXPECT_EQ(ReadAll(d + "/chipwright.lock"), ownLock);
      LocalDataDir second(d);
      EXPECT_FALSE(second.Lock(error));
      int judged = 0;  // the game's own write of its lock file asks nothing of the next save
      game->guard().judging = [&judged] { ++judged; };
      EXPECT_TRUE(game->Write("/save.txt", "three"));
      EXPECT_EQ(judged, 0);
      game.reset();
      LocalDataDir later(d);
      ASSERT_TRUE(later.Lock(error)) << error;
      fs::remove_all(d);
      fs::copy(d + ".before", d, fs::copy_options::recursive);
      EXPECT_FALSE(later.Write("/save.txt", "four"));
      EXPECT_EQ(DataDir::LastWriteError(), kSaves);
      continue;
    }
    EXPECT_EQ(DataDir::LastWriteError(), c.refused);
    EXPECT_FALSE(game->Write("/autosave.txt", "two"));
    EXPECT_EQ(cap.Count("[error] The data folder " + d), 1);
    EXPECT_FALSE(game->Held());
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(d)) after[e.path().filename()] = ReadAll(e.path());
    EXPECT_EQ(after, found);
  }
}

// A data folder kept elsewhere behind a symbolic link is the folder the link leads to: its lock
// file removed, the saves go on, the log keeps its lines, and a second game is still refused. A
// folder that cannot be locked (a file system with no locks to give) refuses the write with the
// system's reason, and the next write that can lock it goes on.
TEST(DataDirTest, AFolderBehindALinkIsTheOneHeldAndOneThatCannotBeLockedIsToldWhy) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string d = dir / "disk/data", link = dir / "data";
  fs::create_directories(d);
  fs::create_directory_symlink(d, link);
  LocalDataDir game(link);
  std::string error;
  ASSERT_TRUE(game.Lock(error)) << error;
  ASSERT_TRUE(game.Write("/save.txt", "one"));
  fs::remove(d + "/chipwright.lock");
  Log::SetFile(link + "/chipwright.log", game.FolderLender());
  Log::Capture cap;
  EXPECT_TRUE(game.Write("/save.txt", "two")) << DataDir::LastWriteError();
  Log::Info("a day");
  Log::SetFile("");
  EXPECT_EQ(cap.Count("[error]"), 0);
  EXPECT_TRUE(game.Held());
  EXPECT_EQ(ReadAll(d + "/save.txt"), "two");
  EXPECT_NE(ReadAll(d + "/chipwright.log").find("a day"), std::string::npos);
  LocalDataDir second(link);
  EXPECT_FALSE(second.Lock(error));

  fs::remove_all(d);  // the disk taken away and put back
  fs::create_directory(d);
  game.guard().lockError = [] { return ENOLCK; };
  EXPECT_FALSE(game.Write("/save.txt", "three"));
  EXPECT_EQ(DataDir::LastWriteError(), std::strerror(ENOLCK));
  EXPECT_EQ(cap.Count("[error] The data folder " + link + " cannot be locked again (" + std::strerror(ENOLCK) + ")"), 1);
  EXPECT_FALSE(fs::exists(d + "/save.txt"));
  game.guard().lockError = nullptr;
  EXPECT_TRUE(game.Write("/save.txt", "four")) << DataDir::LastWriteError();
  EXPECT_EQ(ReadAll(d + "/save.txt"), "four");
}

// A write goes into the folder that was judged, through its descriptor: a folder put in its place
// between the check and the swap (here a copy of it, the new file's copy in it too) is left as it
// was, and the next write judges it. While a folder is judged, the log, which asks
// whether the folder is held at every line, waits for nothing.
TEST(DataDirTest, TheFolderJudgedIsTheFolderWrittenAndTheLogNeverWaitsForAJudgement) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string d = dir / "data";
  LocalDataDir game(d);
  std::string error;
  ASSERT_TRUE(game.Lock(error)) << error;
  ASSERT_TRUE(game.Write("/save.txt", "one"));
  ASSERT_TRUE(game.Write("/save.txt", "two"));  // the spare now holds "one"
  game.beforeRename = [&](const std::string& spare) {
    EXPECT_EQ(spare.rfind(d + "/save.txt.tmp.", 0), 0u) << spare;
    EXPECT_EQ(std::system(("cp -a " + d + " " + d + ".copy && mv " + d + " " + d + ".old && mv " + d + ".copy " + d).c_str()), 0);
    return true;
  };
  ASSERT_TRUE(game.Write("/save.txt", "three"));
  game.beforeRename = nullptr;
  EXPECT_EQ(ReadAll(d + ".old/save.txt"), "three");
  EXPECT_EQ(ReadAll(d + "/save.txt"), "two");

  std::atomic<bool> answered{false};
  std::thread asker;
  game.guard().judging = [&] {
    asker = std::thread([&] {
      Log::Info("a line while the folder is judged");
      game.Held();
      answered = true;
    });
    for (int i = 0; i < 500 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(answered) << "the log waited for the judgement";
  };
  Log::SetFile(d + "/chipwright.log", game.FolderLender());
  ASSERT_TRUE(game.Write("/save.txt", "four"));  // the copy holds only the game's texts
  Log::SetFile("");
  asker.join();
  EXPECT_EQ(ReadAll(d + "/save.txt"), "four");
  EXPECT_TRUE(game.Held());
}

// A folder that cannot be made (its path runs through a file) does not keep the game from starting;
// once it can be made, the write that makes it takes it, so a second game is refused.
TEST(DataDirTest, AFolderThatCannotBeMadeIsTakenByTheWriteThatMakesIt) {
  test::TempDir dir;
  std::ofstream(dir / "blocker") << "";
  const std::string root = dir / "blocker/data";
  Services s = Services::Real(root);
  Log::SetFile("");
  EXPECT_EQ(s.dataLockError, "");
  LocalDataDir other(root);  // a second game started meanwhile
  std::string error;
  ASSERT_TRUE(other.Lock(error)) << error;
  EXPECT_FALSE(s.data->Write("/save.txt", "one"));
  std::filesystem::remove(dir / "blocker");
  EXPECT_TRUE(s.data->Write("/save.txt", "two"));
  LocalDataDir second(root);
  EXPECT_FALSE(second.Lock(error));
  EXPECT_EQ(error, "another Chipwright is running on the data folder " + root);
  // The one started meanwhile is refused, and stays refused once the first game ends.
  EXPECT_FALSE(other.Write("/save.txt", "other"));
  s.data.reset();
  EXPECT_FALSE(other.Write("/save.txt", "other"));
  EXPECT_EQ(DataDir::LastWriteError(), "another Chipwright took the data folder");
  EXPECT_EQ(ReadAll(root + "/save.txt"), "two");
}

// Two writers of one file at once each write a file of their own that takes the name, so the file is
// always one whole text, never a mix or an empty one.
TEST(DataDirTest, ConcurrentWritersNeverMixTheirTexts) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  const std::string a(200000, 'a'), b(300000, 'b');
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(d.Write("/save.txt", text));
  };
  std::thread t1(writer, a), t2(writer, b);
  for (int i = 0; i < 200; ++i) {
    auto now = d.Read("/save.txt");
    if (now) {
      EXPECT_TRUE(*now == a || *now == b) << now->size();
    }
  }
  t1.join();
  t2.join();
  std::vector<std::string> files;  // no temporary file left: the file and its spare
  for (auto& e : std::filesystem::directory_iterator(dir.path)) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"save.txt", "save.txt.spare"}));
}

// A text in pieces is the file of the pieces joined: more pieces than one system call takes,
// empty ones among them, and the same through the joining fallback of a folder in memory.
TEST(DataDirTest, PiecesAreWrittenAsTheirJoinedText) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  MemoryDataDir m;
  std::vector<std::string> owned;
  for (int i = 0; i < 3000; ++i) owned.push_back(i % 7 == 0 ? "" : std::to_string(i) + std::string(i % 50, 'x') + ",");
  std::vector<std::string_view> pieces(owned.begin(), owned.end());
  std::string joined;
  for (auto& p : owned) joined += p;
  ASSERT_TRUE(d.WritePieces("/save.txt", pieces));
  ASSERT_TRUE(m.WritePieces("/save.txt", pieces));
  EXPECT_TRUE(d.Read("/save.txt") == joined);
  EXPECT_TRUE(m.Read("/save.txt") == joined);
  EXPECT_FALSE(d.WritePieces("/../escape.txt", pieces));
}

// Under a file-size limit the write fails (EFBIG) instead of the process being killed by SIGXFSZ;
// the old file stays, the reason is kept for the player and no new file is left beside it.
TEST(RealServicesTest, AFileSizeLimitIsAFailedWrite) {
  test::TempDir dir;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::SetStderrLevel(LogLevel::Error);
    Services s = Services::Real(dir.path);
    bool old = s.data->Write("/save.txt", "old");
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool big = s.data->Write("/save.txt", std::string(100000, 'x'));
    bool kept = s.data->Read("/save.txt").value_or("") == "old";
    bool told = DataDir::LastWriteError() == "File too large";
    // The new file goes with the failed write: the folder holds what it held, the old save whole.
    bool asBefore = true;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
      const std::string name = e.path().filename();
      asBefore = asBefore && (name == "save.txt" || name == "chipwright.lock" || name == "chipwright.log");
    }
    _exit(old && !big && kept && told && asBefore ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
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
  EXPECT_TRUE(std::filesystem::exists(dir / "save.txt.spare"));  // "one", the text before
  EXPECT_TRUE(d.Delete("/save.txt"));
  EXPECT_FALSE(d.Exists("/save.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.spare"));  // the older text goes with it
}

TEST(DataDirTest, AKillBeforeTheRenameLeavesTheOldFileReadable) {
  test::TempDir dir;
  LocalDataDir d(dir.path);
  ASSERT_TRUE(d.Write("/save.txt", "old"));
  d.beforeRename = [](const std::string&) { return false; };  // the process dies here
  EXPECT_FALSE(d.Write("/save.txt", "new"));
  EXPECT_EQ(d.Read("/save.txt").value_or(""), "old");
}

// The machine's start: the kernel's boot id, and the clock since then that /proc/uptime shows.
TEST(SystemClockTest, TheBootReadingIsThisStartsIdAndTheClockSinceIt) {
  std::string id;
  std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), id);
  double uptime = -1;
  std::ifstream("/proc/uptime") >> uptime;
  if (id.empty() || uptime < 0) GTEST_SKIP() << "this machine tells no boot id or uptime";
  const auto reading = SystemClock().SinceBoot();
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(reading->id, id);
  EXPECT_NEAR(static_cast<double>(reading->seconds), uptime, 2.0);
  EXPECT_GE(SystemClock().SinceBoot()->seconds, reading->seconds);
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

// The log and the analytics file keep their newest lines within a limit instead of growing all
// game long, and the log never holds a byte that is not printable text.
TEST(LogFileTest, TheLogAndTheAnalyticsKeepTheirNewestLinesWithinALimit) {
  test::TempDir dir;
  const std::string log = dir / "chipwright.log", events = dir / "analytics.jsonl";
  Log::SetFile(log);
  Log::SetFileLimit(2000);
  FileAnalytics analytics(events, 2000);
  for (int i = 0; i < 500; ++i) {
    Log::Info("line " + std::to_string(i));
    analytics.Event("event", "n", std::to_string(i));
  }
  Log::Error("binary \x01\x1B[2J\xFF\xC3( ok \xD0\x9C\xD0\xBE\xD1\x89\xD0\xBD\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C");
  Log::SetFile("");
  Log::SetFileLimit(Log::kDefaultFileLimit);
  for (const std::string& f : {log, events}) {
    EXPECT_LE(std::filesystem::file_size(f), 2000u) << f;
    EXPECT_LE(std::filesystem::file_size(f + ".1"), 2000u) << f;
  }
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("line 499\n"), std::string::npos);
  EXPECT_NE(text.find("[error] binary \\x01\\x1B[2J\\xFF\\xC3( ok \xD0\x9C\xD0\xBE\xD1\x89\xD0\xBD\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C\n"),
            std::string::npos)
      << text;
  std::ifstream ev(events);
  std::string evText((std::istreambuf_iterator<char>(ev)), {});
  EXPECT_NE(evText.find("\"499\""), std::string::npos);
}
