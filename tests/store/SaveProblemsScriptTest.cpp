// What a player meets when the saves go wrong, through the headless driver on a real folder: a
// data folder that cannot be written, and a save that cannot be read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <iterator>
#include <sstream>
#include <thread>
#include <chrono>

#include "platform/services/DataFolder.h"
#include "platform/services/WriteReason.h"
#include "support/DriverScript.h"
#include "support/LanguageAssets.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

// A game started on 5 March 2015 with 1,234,567 dollars.
const char* kStartedGame =
    R"({"intKeys":["GameStarted","GameFinished","day","month","year","Language"],"intValues":[1,0,5,3,2015,0],)"
    R"("stringKeys":["CompanyName"],"stringValues":["Hiper X"],"longKeys":["Balance"],"longValues":[1234567]})";

// A file of `size` bytes that takes no disk: all holes, never written.
void MakeSparseFile(const std::string& path, uintmax_t size) {
  std::ofstream(path).close();
  std::filesystem::resize_file(path, size);
}
constexpr uintmax_t kSixGB = uintmax_t{6} << 30;

// The most memory this process has held so far, in MB.
long PeakMemoryMB() {
  rusage use {};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss / 1024;
}

// The folder's path runs through a file, so nothing can be made or written there, even by root.
// The new game's rings stop at a panel that names the folder (as it is, though its name holds the
// sentence's own mark for the reason) and the reason, and the game goes on in memory once it is
// closed.
TEST(SaveProblemsScript, AnUnwritableDataFolderIsToldAndTheGamePlaysOnInMemory) {
  test::TempDir dir;
  std::ofstream(dir / "blocker {1}") << "";
  const std::string folder = dir / "blocker {1}/data";
  std::string out;
  ASSERT_EQ(test::RunDriverScript(folder,
                 test::NewGameScript("Hiper X", 2) +
                 "expect-active DataFolderPanel yes\n"
                 "expect-text DataFolderText \"Your game cannot be saved in " +
                     folder +
                     " (Not a directory). You can play on, but nothing will be kept when the game closes.\"\n"
                     "click CloseDataFolderButton\n"
                     "seconds 3\n"
                     "expect-active DateText yes\n"
                     "expect-store string CompanyName Hiper X\n"
                     "expect-store int GameStarted 1\n",
                 out),
            0)
      << out;
}

// A save that cannot be read (cut short), JSON that holds no save (the preferences' text in its
// place, an empty object), something that is no file at all (a named pipe, never opened) and a
// file of gigabytes, far beyond any save (moved aside unread, with no memory taken for it): the
// start scene says once that it was kept aside and offers the automatic backup, whose slot comes
// back from its file; the backup continues the game and its file stays as it was.
TEST(SaveProblemsScript, ADamagedSaveIsToldOnceWithTheBackupOffered) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"6 GB", [](const std::string& p) { MakeSparseFile(p, kSixGB); }},
      {"cut short", [](const std::string& p) { std::ofstream(p) << R"({"intKeys":["GameSta)"; }},
      {"the preferences' text",
       [](const std::string& p) {
         std::ofstream(p) << R"({"ints":{"JsonCreated":1,"AutosaveCreated":1},"strings":{"AutosaveDate":"05.03.2015"}})";
       }},
      {"{}", [](const std::string& p) { std::ofstream(p) << "{}"; }},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::ofstream(dir / "prefs.json") << R"({"ints":{"JsonCreated":1},"strings":{}})";
    c.make(dir / "save.txt");
    std::ofstream(dir / "autosave.txt") << kStartedGame;
    const long memoryBefore = PeakMemoryMB();
    std::string out;
    ASSERT_EQ(test::RunDriverScript(dir.path,
                   "scene 0\n"
                   "seconds 2\n"  // the splash covers the menu until it fades
                   "expect-active DamagedSavePanel yes\n"
                   "expect-text DamagedSaveText \"Your saved game could not be read. It was kept aside as "
                   "\xE2\x80\x9Csave.txt.damaged\xE2\x80\x9D.\"\n"
                   "expect-active RestoreAutoBackupButton yes\n"
                   "expect-text SaveDate1 05.03.2015\n"
                   "expect-text SaveBalance1 1,234,567$\n"
                   "click RestoreAutoBackupButton\n"
                   "seconds 3\n"
                   "expect-active DateText yes\n"
                   "expect-store int day 5\n"
                   "expect-store string CompanyName Hiper X\n",
                   out),
              0)
        << out;
    EXPECT_LT(PeakMemoryMB() - memoryBefore, 512);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "save.txt.damaged")));
    if (std::string(c.name) == "6 GB") EXPECT_EQ(std::filesystem::file_size(dir / "save.txt.damaged"), kSixGB);
    std::ifstream copy(dir / "autosave.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), kStartedGame);

    // Told once: the next start (from the restored game's save) says nothing.
    ASSERT_EQ(test::RunDriverScript(dir.path, "scene 0\nexpect-active DamagedSavePanel no\nexpect-store int day 5\n", out), 0) << out;
  }
}

// A copy or the preferences grown to gigabytes, far beyond anything the game writes, go the way
// their damage goes, unread: the copy's slot shows empty (the file stays; the other copy is
// offered), and the preferences are kept aside with the settings reset and the save shown.
TEST(SaveProblemsScript, AHugeCopyOrPreferencesFileGoesTheWayOfItsDamage) {
  namespace fs = std::filesystem;
  const struct {
    const char* file;
    const char* expect;
    const char* keptAs;
  } cases[] = {
      {"autosave.txt", "expect-text SaveDate1 Empty\nexpect-text SaveDate2 05.03.2015\n", "autosave.txt"},
      {"backup.txt", "expect-text SaveDate1 05.03.2015\nexpect-text SaveDate2 Empty\n", "backup.txt"},
      {"prefs.json",
       "expect-active SettingsResetPanel yes\nexpect-text SaveDate0 05.03.2015\nexpect-text SaveDate1 05.03.2015\n",
       "prefs.json.damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempDir dir;
    std::ofstream(dir / "prefs.json")
        << R"({"ints":{"JsonCreated":1,"AutosaveCreated":1,"BackupCreated":1},"strings":{"AutosaveDate":"05.03.2015",)"
           R"("AutosaveBalance":"1,234,567$","BackupDate":"05.03.2015","BackupBalance":"1,234,567$"}})";
    for (const char* f : {"save.txt", "autosave.txt", "backup.txt"}) std::ofstream(dir / f) << kStartedGame;
    MakeSparseFile(dir / c.file, kSixGB);
    const long memoryBefore = PeakMemoryMB();
    std::string out;
    ASSERT_EQ(test::RunDriverScript(dir.path, std::string("scene 0\nseconds 3\nexpect-active DamagedSavePanel no\n") + c.expect, out), 0)
        << out;
    EXPECT_LT(PeakMemoryMB() - memoryBefore, 512);
    EXPECT_EQ(fs::file_size(dir / c.keptAs), kSixGB);
    std::ifstream log(dir / "chipwright.log");
    const std::string logged(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(logged.find("Refused to read " + dir / c.file + ": it holds 6442450944 bytes, more than 256 MB"),
              std::string::npos)
        << logged;
  }
}

// Where the address space is 4 GB (a 32-bit machine's, or a limit the player's system sets), a
// start with a save of gigabytes keeps it aside and shows the menu, where reading it whole
// ended every start with std::bad_alloc and the save was never moved out of the way.
TEST(SaveProblemsScript, AHugeSaveStartsTheGameInA4GBAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory, so no game "
                  "starts under a 4 GB limit; the normal build runs this";
#endif
  test::TempDir dir;
  std::ofstream(dir / "prefs.json") << R"({"ints":{"JsonCreated":1},"strings":{}})";
  MakeSparseFile(dir / "save.txt", kSixGB);
  std::ofstream(dir / "autosave.txt") << kStartedGame;
  FILE* game = popen(("prlimit --as=4294967296 " + std::string(CW_HEADLESS_BIN) + " --data-dir " + dir.path + " > " +
                      (dir / "out.txt") + " 2>&1")
                         .c_str(),
                     "w");
  ASSERT_NE(game, nullptr);
  fputs("scene 0\nseconds 2\nexpect-active DamagedSavePanel yes\nexpect-active RestoreAutoBackupButton yes\nquit\n", game);
  const int status = pclose(game);
  std::ifstream out(dir / "out.txt");
  const std::string said(std::istreambuf_iterator<char>(out), {});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_EQ(said.find("bad_alloc"), std::string::npos) << said;
  EXPECT_EQ(std::filesystem::file_size(dir / "save.txt.damaged"), kSixGB);
}

// The preferences name an automatic backup whose file is gone: its slot shows empty and a tap opens
// nothing, and a damaged save's panel offers no way to it.
TEST(SaveProblemsScript, AGoneAutosaveLeavesItsSlotEmptyAndIsNotOffered) {
  test::TempDir dir;
  std::ofstream(dir / "prefs.json")
      << R"({"ints":{"JsonCreated":1,"AutosaveCreated":1},"strings":{"AutosaveDate":"05.03.2015",)"
         R"("AutosaveBalance":"1,234,567$"}})";
  std::ofstream(dir / "save.txt") << "{}";
  std::string out;
  ASSERT_EQ(test::RunDriverScript(dir.path,
                                  "scene 0\n"
                                  "seconds 2\n"
                                  "expect-active DamagedSavePanel yes\n"
                                  "expect-active RestoreAutoBackupButton no\n"
                                  "click CloseDamagedSaveButton\n"
                                  "click FirstLanguageButton0\n"
                                  "click TrainingNoButton\n"
                                  "expect-text SaveTitle1\n"
                                  "expect-text SaveDate1 Empty\n"
                                  "expect-text SaveBalance1\n"
                                  "click SaveSlot1\n"
                                  "frames 2\n"
                                  "expect-active AttentionPanel no\n"
                                  "expect-active RestoreFailedPanel no\n",
                                  out),
            0)
      << out;
}

// A started game's save beside preferences that do not know of it (missing, reset to another
// setting, damaged): the menu shows that game, says once that the settings were reset, and keeps
// the save under its own name.
TEST(SaveProblemsScript, AnIntactSaveIsShownWhateverThePreferencesSay) {
  const char* prefsCases[] = {nullptr, R"({"ints":{"Training":0},"strings":{}})", "garbage\x01{"};
  for (const char* prefs : prefsCases) {
    SCOPED_TRACE(prefs ? prefs : "no prefs.json");
    test::TempDir dir;
    if (prefs) std::ofstream(dir / "prefs.json") << prefs;
    std::ofstream(dir / "save.txt") << kStartedGame;
    std::string out;
    ASSERT_EQ(test::RunDriverScript(dir.path,
                                    "scene 0\n"
                                    "seconds 3\n"
                                    "expect-active SettingsResetPanel yes\n"
                                    "expect-active FirstLanguagePanel no\n"
                                    "expect-text SaveDate0 05.03.2015\n"
                                    "expect-text SaveBalance0 1,234,567$\n"
                                    "click CloseSettingsResetButton\n"
                                    "expect-active SettingsResetPanel no\n",
                                    out),
              0)
        << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "save.txt.replaced"));
    // Told once: the next start says nothing and shows the same game.
    ASSERT_EQ(test::RunDriverScript(dir.path,
                                    "scene 0\nseconds 3\nexpect-active SettingsResetPanel no\n"
                                    "expect-text SaveDate0 05.03.2015\n",
                                    out),
              0)
        << out;
  }
}

// A headless game on `folder` that reads its script from the test: started, then given the time
// to make and lock the folder.
FILE* StartFirstGame(const std::string& folder) {
  FILE* first = popen((std::string(CW_HEADLESS_BIN) + " --data-dir " + folder + " > /dev/null 2>&1").c_str(), "w");
  if (!first) return nullptr;
  fputs("scene 0\n", first);
  fflush(first);
  for (int i = 0; i < 200 && !std::filesystem::exists(folder + "/chipwright.lock"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // made, then locked
  return first;
}

// What a second game started on `folder` (through `as`, a command it runs under) says, and its
// exit status.
std::string SecondGameSays(const std::string& folder, int& rc, const std::string& as = "") {
  FILE* second = popen((as + CW_HEADLESS_BIN + " --data-dir " + folder + " 2>&1 < /dev/null").c_str(), "r");
  if (!second) return "";
  std::string said;
  char buf[256];
  while (fgets(buf, sizeof buf, second)) said += buf;
  rc = pclose(second);
  return said;
}

// Starts a second game on `folder` while `first` runs (through `as`, a command it runs under),
// then ends both: the second must refuse, and the first end as its script let it.
void ExpectASecondGameRefused(FILE* first, const std::string& folder, const std::string& as = "") {
  int rc = 0;
  const std::string said = SecondGameSays(folder, rc, as);
  fputs("quit\n", first);
  EXPECT_EQ(pclose(first), 0);
  EXPECT_NE(rc, 0);
  EXPECT_NE(said.find("Chipwright did not start: another Chipwright is running on its data folder:\n" + folder + "\n"),
            std::string::npos)
      << said;
  // and what to do about it
  EXPECT_NE(said.find("Close the other Chipwright and start this one again, or start it with --data-dir on another "
                      "folder.\n"),
            std::string::npos)
      << said;
}

// Two games on one folder would write over each other's saves: the second one says so and stops.
TEST(SaveProblemsScript, ASecondGameOnTheSameFolderRefusesToStart) {
  test::TempDir dir;
  FILE* first = StartFirstGame(dir.path);
  ASSERT_NE(first, nullptr);
  ExpectASecondGameRefused(first, dir.path);
}

// The folder is deleted under a running game: its next save makes it again and holds it, so a
// second game on the folder still refuses to start, and the first game's save is there.
TEST(SaveProblemsScript, AGameKeepsItsFolderWhenTheFolderIsDeletedUnderIt) {
  test::TempDir dir;
  const std::string folder = dir / "data";
  FILE* first = StartFirstGame(folder);
  ASSERT_NE(first, nullptr);
  std::filesystem::remove_all(folder);
  fputs("call StateStore.Backup\nseconds 1\n", first);
  fflush(first);
  for (int i = 0; i < 300 && !std::filesystem::exists(folder + "/backup.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(std::filesystem::exists(folder + "/save.txt"));
  ExpectASecondGameRefused(first, folder);
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  return {std::istreambuf_iterator<char>(f), {}};
}

// What each file and folder in `folder` is and holds.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) found[e.path().string()] = "(not a file)";
    else if (e.file_size() > 1000000) found[e.path().string()] = "(" + std::to_string(e.file_size()) + " bytes)";
    else found[e.path().string()] = ReadFile(e.path());
  }
  return found;
}

// A second game on a folder another game holds tells it in the language the held folder's save
// chose, read from the save as it stands and never written to: German, Russian, Polish; a game
// that wrote its own save there tells it in that save's language. In English where the save does
// not tell: none, one cut short, the preferences' text in its place, a folder or a named pipe there
// (never waited on), a file far too large to read, no language chosen, or one the game has no file
// for.
TEST(SaveProblemsScript, ASecondGameIsRefusedInTheLanguageOfTheHeldFolder) {
  namespace fs = std::filesystem;
  const auto chose = [](const std::string& language) {
    return std::string(R"({"intKeys":["GameStarted","GameFinished","day","month","year")") +
           (language.empty() ? "" : R"(,"Language")") + R"(],"intValues":[1,0,5,3,2015)" +
           (language.empty() ? "" : "," + language) + R"(],"stringKeys":["CompanyName"],"stringValues":["Hiper X"]})";
  };
  struct Case {
    const char* name;
    std::function<void(const std::string& save)> make;
    int language;         // the refusal's language
    bool byGame = false;  // the folder held by a game playing the save, not by the test
  };
  const auto write = [](std::string text) { return [text](const std::string& save) { std::ofstream(save) << text; }; };
  const std::string german = chose("2");
  const std::vector<Case> cases{
      {"German", write(german), 2},
      {"German, held by a game playing it", write(german), 2, true},
      {"Russian", write(chose("1")), 1},
      {"Polish", write(chose("8")), 8},
      {"no save", [](const std::string&) {}, 0},
      {"a German save cut short", write(german.substr(0, german.size() / 2)), 0},
      {"the preferences' text", write(R"({"ints":{"Language":2,"JsonCreated":1},"strings":{}})"), 0},
      {"a folder in the save's place", [](const std::string& save) { fs::create_directories(save + "/Language"); }, 0},
      {"a named pipe in the save's place", [](const std::string& save) { ::mkfifo(save.c_str(), 0644); }, 0},
      {"a file far too large", [](const std::string& save) { MakeSparseFile(save, kSixGB); }, 0},
      {"no language chosen", write(chose("")), 0},
      {"the language not chosen yet", write(chose("-1")), 0},
      {"a language the game has no file for", write(chose("6")), 0},
      {"a language index beyond any", write(chose("2147483647")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string folder = dir / "data";
    fs::create_directory(folder);
    c.make(folder + "/save.txt");
    FILE* game = nullptr;
    std::optional<LocalDataDir> held;
    if (c.byGame) {
      game = StartFirstGame(folder);
      ASSERT_NE(game, nullptr);
    } else {
      std::string error;
      ASSERT_TRUE(held.emplace(folder).Lock(error)) << error;
    }
    const auto before = FolderContents(folder);
    int rc = 0;
    const std::string said = SecondGameSays(folder, rc);
    EXPECT_EQ(WEXITSTATUS(rc), 1) << said;
    if (game) {  // a game playing there writes its log: only the test's own hold shows the folder untouched
      fputs("quit\n", game);
      EXPECT_EQ(pclose(game), 0);
    } else {
      EXPECT_EQ(FolderContents(folder), before);
    }
    const auto texts = test::ShippedTexts(c.language);
    const auto fill = [](std::string text, const std::string& value) { return text.replace(text.find("{0}"), 3, value); };
    EXPECT_NE(said.find("chipwright-headless: " + fill(texts.at("refusal_did_not_start"), texts.at("refusal_another")) +
                        "\n" + folder + "\n" + texts.at("refusal_another_remedy") + "\n"),
              std::string::npos)
        << said;
    if (c.language != 0) {
      EXPECT_EQ(said.find("did not start"), std::string::npos) << said;
    }
  }
}

// Something other than a lock file at chipwright.lock (a folder, a named pipe, a dangling link):
// the game does not start, says what is in the way and to remove it, and makes nothing where the
// link points.
TEST(SaveProblemsScript, SomethingInPlaceOfTheLockFileIsNamedAndTheGameDoesNotStart) {
  namespace fs = std::filesystem;
  const std::pair<const char*, void (*)(const std::string&)> cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a symbolic link", [](const std::string& p) { fs::create_symlink(p + ".outside", p); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    test::TempDir dir;
    const std::string folder = dir / "data", lock = folder + "/chipwright.lock";
    fs::create_directory(folder);
    make(lock);
    FILE* game = popen((std::string(CW_HEADLESS_BIN) + " --data-dir " + folder + " 2>&1 < /dev/null").c_str(), "r");
    ASSERT_NE(game, nullptr);
    std::string said;
    char buf[256];
    while (fgets(buf, sizeof buf, game)) said += buf;
    EXPECT_EQ(WEXITSTATUS(pclose(game)), 1);
    EXPECT_NE(said.find(std::string("chipwright-headless: Chipwright did not start: chipwright.lock in its data folder is ") +
                        what + ", not a lock file:\n" + lock +
                        "\nRemove it and start the game again; the game then makes a new one.\n"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(lock + ".outside"));
  }
}

// Whether `path` appears within thirty seconds (a driver in another process got that far).
bool Appears(const std::string& path) {
  for (int i = 0; i < 1500 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return std::filesystem::exists(path);
}

// A driver on `folder` in a process of its own that reads its script as it is told it, writing what
// it says to `out`.
FILE* StartDriver(const std::string& folder, const std::string& out) {
  return popen((std::string(CW_HEADLESS_BIN) + " --data-dir " + folder + " > " + out + " 2>&1").c_str(), "w");
}
void Tell(FILE* game, const std::string& script) {
  fputs(script.c_str(), game);
  fflush(game);
}
// Two autosaves and a backup, written.
const std::string kSaves = "call StateStore.AutoSave\nseconds 2\ncall StateStore.AutoSave\ncall StateStore.Backup\nwait-saves\n";

// Alpha's folder is removed under it and Bravo, started on the same path, makes it and plays
// there. Alpha's saves are refused, and the player is told; once Bravo has quit, Alpha's saves,
// its backup and its own end still write nothing there, so Bravo's game is in every file.
TEST(SaveProblemsScript, AGameThatLostItsFolderNeverWritesOverTheGameThatTookIt) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string folder = dir / "data";
  const auto start = [&](const char* name) { return StartDriver(folder, dir / name); };
  const auto said = [&](const char* name) { return ReadFile(dir / name); };
  FILE* alpha = start("alpha.txt");
  ASSERT_NE(alpha, nullptr);
  Tell(alpha, test::NewGameScript("Alpha", 2) + "wait-saves\ndump-store " + (dir / "alpha1.json") + "\n");
  ASSERT_TRUE(Appears(dir / "alpha1.json")) << said("alpha.txt");
  ASSERT_NE(ReadFile(folder + "/save.txt").find("Alpha"), std::string::npos);
  fs::remove_all(folder);

  FILE* bravo = start("bravo.txt");
  ASSERT_NE(bravo, nullptr);
  Tell(bravo, test::NewGameScript("Bravo", 2) + "seconds 4\n" + kSaves + "dump-store " + (dir / "bravo1.json") + "\n");
  ASSERT_TRUE(Appears(dir / "bravo1.json")) << said("bravo.txt");
  Tell(alpha, "seconds 2\n" + kSaves +
                  "expect-active DataFolderPanel yes\n"
                  "expect-text DataFolderText \"Your game cannot be saved in " + folder +
                  " (another Chipwright took the data folder). You can play on, but nothing will be kept when the "
                  "game closes.\"\n"
                  "call StateStore.CloseDataFolderPanel\n"
                  "dump-store " + (dir / "alpha2.json") + "\n");
  ASSERT_TRUE(Appears(dir / "alpha2.json")) << said("alpha.txt");
  Tell(bravo, "quit\n");
  EXPECT_EQ(pclose(bravo), 0) << said("bravo.txt");

  // Every file Alpha would write, as Bravo left it (its autosave's spare only where Bravo made one).
  const char* files[] = {"save.txt", "save.txt.spare", "autosave.txt", "backup.txt", "autosave.txt.spare"};
  std::vector<std::string> kept;
  for (const char* f : files) {
    kept.push_back(ReadFile(folder + "/" + f));
    if (kept.size() < std::size(files) || !kept.back().empty())
      EXPECT_NE(kept.back().find("\"Bravo\""), std::string::npos) << f;
  }
  Tell(alpha, "seconds 2\n" + kSaves + "quit\n");
  EXPECT_EQ(pclose(alpha), 0) << said("alpha.txt");
  for (size_t i = 0; i < std::size(files); ++i) {
    const std::string now = ReadFile(folder + "/" + files[i]);
    EXPECT_TRUE(now == kept[i]) << files[i] << (now.find("\"Alpha\"") != std::string::npos ? " holds Alpha's game" : " changed");
  }
  // Alpha let go of the folder: the next game starts there.
  LocalDataDir next(folder);
  std::string error;
  EXPECT_TRUE(next.Lock(error)) << error;
}

// A German game whose folder another game took is told so wholly in German: the panel's sentence
// and the reason in it, with none of the reason's English words left.
TEST(SaveProblemsScript, TheReasonASaveFailedIsToldInThePlayersLanguage) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string folder = dir / "data";
  const auto german = test::ShippedTexts(2);
  ASSERT_TRUE(german.count("data_folder_text") && german.count("write_reason_taken"));
  const std::string reason = german.at("write_reason_taken");
  ASSERT_EQ(reason.find(ToldText(FolderReason::Taken)), std::string::npos) << reason;
  std::string told = german.at("data_folder_text");
  told.replace(told.find("{0}"), 3, folder);
  told.replace(told.find("{1}"), 3, reason);

  FILE* alpha = StartDriver(folder, dir / "alpha.txt");
  ASSERT_NE(alpha, nullptr);
  Tell(alpha, test::NewGameScript("Alpha", 2, 2) + "wait-saves\ndump-store " + (dir / "alpha1.json") + "\n");
  ASSERT_TRUE(Appears(dir / "alpha1.json")) << ReadFile(dir / "alpha.txt");
  fs::remove_all(folder);
  FILE* bravo = StartFirstGame(folder);
  ASSERT_NE(bravo, nullptr);
  Tell(alpha, kSaves + "expect-active DataFolderPanel yes\nexpect-text DataFolderText \"" + told + "\"\ndump-store " +
                  (dir / "alpha2.json") + "\nquit\n");
  ASSERT_TRUE(Appears(dir / "alpha2.json")) << ReadFile(dir / "alpha.txt");
  EXPECT_EQ(pclose(alpha), 0) << ReadFile(dir / "alpha.txt");
  Tell(bravo, "quit\n");
  EXPECT_EQ(pclose(bravo), 0);
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files[e.path().filename()] = ReadFile(e.path());
  return files;
}

// Alpha lost its folder without a save noticing: it stood idle while the folder was removed, or the
// folder could not be made when Alpha and Bravo started. Bravo then made the folder, played there
// and quit, with nobody holding the folder any more. Alpha's next day and saves are refused and it
// writes nothing there (no save, spare, preferences, log or analytics line), so Bravo's folder
// stays as Bravo left it, byte for byte; and it leaves the folder free for the next game.
TEST(SaveProblemsScript, AGameThatLostItsFolderUnawaresLeavesTheOtherGamesFolderAsItWas) {
  namespace fs = std::filesystem;
  for (const bool unmade : {false, true}) {
    SCOPED_TRACE(unmade ? "the folder could not be made when both started" : "the folder removed while Alpha stood idle");
    test::TempDir dir;
    const std::string folder = unmade ? dir / "blocker/data" : dir / "data";
    if (unmade) std::ofstream(dir / "blocker") << "";
    const auto start = [&](const char* name) { return StartDriver(folder, dir / name); };
    const auto said = [&](const char* name) { return ReadFile(dir / name); };
    FILE* alpha = start("alpha.txt");
    ASSERT_NE(alpha, nullptr);
    Tell(alpha, test::NewGameScript("Alpha", 2) + "wait-saves\n" + (unmade ? "click CloseDataFolderButton\nseconds 3\n" : "") +
                    "click DailyRewardCloseButton\n" + test::QuietEventsScript() + "dump-store " + (dir / "alpha1.json") + "\n");
    ASSERT_TRUE(Appears(dir / "alpha1.json")) << said("alpha.txt");
    FILE* bravo = nullptr;
    if (unmade) {
      bravo = start("bravo.txt");
      ASSERT_NE(bravo, nullptr);
      Tell(bravo, "scene 0\nseconds 1\ndump-store " + (dir / "bravo0.json") + "\n");
      ASSERT_TRUE(Appears(dir / "bravo0.json")) << said("bravo.txt");
      fs::remove(dir / "blocker");
    } else {
      ASSERT_NE(ReadFile(folder + "/save.txt").find("\"Alpha\""), std::string::npos);
      fs::remove_all(folder);
      bravo = start("bravo.txt");
      ASSERT_NE(bravo, nullptr);
    }
    Tell(bravo, test::NewGameScript("Bravo", 2) + "seconds 4\n" + kSaves + "quit\n");
    EXPECT_EQ(pclose(bravo), 0) << said("bravo.txt");
    const auto bravos = FolderFiles(folder);
    ASSERT_NE(bravos.count("save.txt"), 0u);
    ASSERT_NE(bravos.at("save.txt").find("\"Bravo\""), std::string::npos);
    ASSERT_NE(bravos.count("prefs.json"), 0u);

    Tell(alpha, "click NormalSpeedButton\ndays 1\n" + kSaves + "dump-store " + (dir / "alpha2.json") + "\n");
    ASSERT_TRUE(Appears(dir / "alpha2.json")) << said("alpha.txt");
    if (!unmade)  // (where the folder could not be made, the panel told of that already)
      Tell(alpha, "expect-active DataFolderPanel yes\n"
                  "expect-text DataFolderText \"Your game cannot be saved in " + folder +
                  " (another Chipwright took the data folder). You can play on, but nothing will be kept when the "
                  "game closes.\"\n");
    Tell(alpha, "call StateStore.CloseDataFolderPanel\n" + kSaves + "quit\n");
    EXPECT_EQ(pclose(alpha), 0) << said("alpha.txt");
    const auto after = FolderFiles(folder);
    for (const auto& [name, text] : after) {
      const auto was = bravos.find(name);
      EXPECT_TRUE(was != bravos.end() && was->second == text)
          << name << (was == bravos.end() ? " is new" : text.find("Alpha") != std::string::npos ? " holds Alpha's game" : " changed");
    }
    EXPECT_EQ(after.size(), bravos.size());
    EXPECT_NE(said("alpha.txt").find("is another game's now"), std::string::npos) << said("alpha.txt");
    LocalDataDir next(folder);
    std::string error;
    EXPECT_TRUE(next.Lock(error)) << error;
  }
}

// A snapshot of the folder made of hard links, put back while the game runs, holds the very lock
// file the game holds: it is the game's own, the saves go on with no panel, and a second game is
// still refused.
TEST(SaveProblemsScript, AHardLinkSnapshotOfTheFolderPutBackKeepsTheSavesGoing) {
  test::TempDir dir;
  const std::string folder = dir / "data";
  FILE* game = StartDriver(folder, dir / "game.txt");
  ASSERT_NE(game, nullptr);
  const auto tell = [&](const std::string& script) { Tell(game, script); };
  tell(test::QuietNewGameScript("Alpha", 2) + "wait-saves\ndump-store " + (dir / "one.json") + "\n");
  ASSERT_TRUE(Appears(dir / "one.json")) << ReadFile(dir / "game.txt");
  const std::string first = ReadFile(folder + "/save.txt");
  ASSERT_EQ(std::system(("cp -al " + folder + " " + folder + ".snap && rm -rf " + folder + " && mv " + folder + ".snap " + folder).c_str()), 0);
  tell("click NormalSpeedButton\ndays 2\ncall StateStore.AutoSave\ncall StateStore.Backup\nwait-saves\nexpect-active DataFolderPanel no\n"
       "dump-store " + (dir / "two.json") + "\n");
  ASSERT_TRUE(Appears(dir / "two.json")) << ReadFile(dir / "game.txt");
  EXPECT_NE(ReadFile(folder + "/save.txt"), first);
  EXPECT_NE(ReadFile(folder + "/backup.txt").find("\"Alpha\""), std::string::npos);
  ExpectASecondGameRefused(game, folder);
  EXPECT_EQ(ReadFile(dir / "game.txt").find("another game's now"), std::string::npos) << ReadFile(dir / "game.txt");
}

// From the start menu into the game the folder's save holds.
const std::string kContinue = "scene 0\nseconds 3\ncall Initialization.OnPlayClick\nseconds 3\nexpect-active DateText yes\n";

// The script lines that expect the data-folder panel to tell, in English, that the game cannot be
// saved in `folder` for `reason`.
std::string ExpectFolderPanel(const std::string& folder, const std::string& reason) {
  return "expect-active DataFolderPanel yes\n"
         "expect-text DataFolderText \"Your game cannot be saved in " + folder + " (" + reason +
         "). You can play on, but nothing will be kept when the game closes.\"\n";
}

// A day played, with two autosaves and a backup.
const std::string kDayAndSaves = "click NormalSpeedButton\ndays 1\n" + kSaves;

// A game played and saved in one run, then continued by a driver that is still running when this
// returns, with a day played and its autosave written; `midway`, where given, runs halfway through
// the first run, after a backup and before `rest` (which the first run plays then), and `between`
// once the first run has ended.
FILE* ContinuedGame(test::TempDir& dir, const std::string& folder, const std::function<void()>& midway = {},
                    const std::function<void()>& between = {}, const std::string& rest = kDayAndSaves) {
  FILE* first = StartDriver(folder, dir / "first.txt");
  if (!first) return nullptr;
  Tell(first, test::QuietNewGameScript("Alpha", 2) + kSaves + "dump-store " + (dir / "first1.json") + "\n");
  EXPECT_TRUE(Appears(dir / "first1.json")) << ReadFile(dir / "first.txt");
  if (midway) midway();
  Tell(first, rest + "quit\n");
  EXPECT_EQ(pclose(first), 0) << ReadFile(dir / "first.txt");
  if (between) between();
  FILE* game = StartDriver(folder, dir / "game.txt");
  if (!game) return nullptr;
  Tell(game, kContinue + "click DailyRewardCloseButton\n" + test::QuietEventsScript() + "click NormalSpeedButton\ndays 1\nwait-saves\ndump-store " +
                 (dir / "one.json") + "\n");
  EXPECT_TRUE(Appears(dir / "one.json")) << ReadFile(dir / "game.txt");
  return game;
}

// A copy of the game's own folder made while it runs by a tool that keeps no exact times (cp -r,
// tar), with a file browser's and a mount's leftovers added, put back: its saves, copies and
// preferences hold texts the game wrote or found when it started, so it is the game's own. The saves
// go on with no panel, the backup from the run before included, and a second game is refused.
TEST(SaveProblemsScript, AGamesOwnFolderCopiedWithoutItsTimesAndPutBackKeepsTheSavesGoing) {
  for (const std::string tool : {"cp -r", "tar", "cp -r, with an earlier version's empty lock file"}) {
    SCOPED_TRACE(tool);
    test::TempDir dir;
    const std::string folder = dir / "data";
    FILE* game = ContinuedGame(dir, folder);
    ASSERT_NE(game, nullptr);
    const std::string copied = tool == "tar"
                                   // (a line the game logs meanwhile is a file changed as tar read it: no error)
                                   ? "{ tar -C " + dir.path + " --warning=no-file-changed -cf " + folder + ".tar data || [ $? = 1 ]; } && rm -rf " +
                                         folder + " && tar -C " + dir.path + " -xf " + folder + ".tar"
                                   : "cp -r " + folder + " " + folder + ".c && " +
                                         (tool == "cp -r" ? "" : ": > " + folder + ".c/chipwright.lock && ") + "rm -rf " + folder +
                                         " && mv " + folder + ".c " + folder;
    ASSERT_EQ(std::system((copied + " && touch " + folder + "/Thumbs.db && mkdir " + folder + "/lost+found").c_str()), 0);
    const std::string before = ReadFile(folder + "/save.txt");
    Tell(game, "days 1\n" + kSaves + "expect-active DataFolderPanel no\ndump-store " + (dir / "two.json") + "\n");
    ASSERT_TRUE(Appears(dir / "two.json")) << ReadFile(dir / "game.txt");
    EXPECT_NE(ReadFile(folder + "/save.txt"), before);
    EXPECT_NE(ReadFile(folder + "/backup.txt").find("\"Alpha\""), std::string::npos);
    ExpectASecondGameRefused(game, folder);
    const std::string said = ReadFile(dir / "game.txt");
    EXPECT_EQ(said.find("[error] The data folder"), std::string::npos) << said;
  }
}

// A copy of the folder from the middle of the run before, put back while the game runs, holds saves
// this game never wrote: the player is told so (not that another game took the folder), the copy
// stays byte for byte as it was put back, and the next start plays it. So is one made after that
// run's last backup, whose save.txt holds the backup the game found under backup.txt.
TEST(SaveProblemsScript, AnOlderCopyOfTheFolderPutBackIsToldTrulyAndKept) {
  for (const bool lastBackup : {false, true}) {
    SCOPED_TRACE(lastBackup ? "made after the last backup of the run before" : "from the middle of the run before");
    test::TempDir dir;
    const std::string folder = dir / "data";
    FILE* game = ContinuedGame(
        dir, folder, [&] { ASSERT_EQ(std::system(("cp -a " + folder + " " + folder + ".yesterday").c_str()), 0); }, {},
        lastBackup ? "click NormalSpeedButton\ndays 1\ncall StateStore.AutoSave\nwait-saves\n" : kDayAndSaves);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(std::system(("rm -rf " + folder + " && mv " + folder + ".yesterday " + folder).c_str()), 0);
    const auto restored = FolderFiles(folder);
    Tell(game, "days 1\n" + kSaves +
                   ExpectFolderPanel(folder, "the data folder holds saves this game did not write, save.txt among them; "
                                             "they are kept as they are, and starting the game again plays them") +
                   "call StateStore.CloseDataFolderPanel\n" + kSaves + "quit\n");
    EXPECT_EQ(pclose(game), 0) << ReadFile(dir / "game.txt");
    EXPECT_EQ(FolderFiles(folder), restored);
    EXPECT_NE(ReadFile(dir / "game.txt").find("its save.txt is none that this game wrote"), std::string::npos)
        << ReadFile(dir / "game.txt");
    std::string out;
    EXPECT_EQ(test::RunDriverScript(folder, kContinue + "dump-store " + (dir / "next.json") + "\n", out), 0) << out;
    const int day = test::DumpedStore(dir / "first1.json").store.GetInt("day", -1);
    EXPECT_EQ(test::DumpedStore(dir / "next.json").store.GetInt("day", -1), day);
    EXPECT_NE(test::DumpedStore(dir / "one.json").store.GetInt("day", -1), day);  // the game that was refused
  }
}

// The folder's saves are read by a slow reader (a backup, a sync client) while the game saves again
// and again: each file read through the descriptor opened before holds one whole save, not half of
// one and half of another.
TEST(SaveProblemsScript, ASaveReadWhileTheGameSavesTwiceIsOneWholeSave) {
  test::TempDir dir;
  const std::string folder = dir / "data";
  FILE* game = StartDriver(folder, dir / "game.txt");
  ASSERT_NE(game, nullptr);
  Tell(game, test::QuietNewGameScript("Alpha", 2) + kSaves + "dump-store " + (dir / "one.json") + "\n");
  ASSERT_TRUE(Appears(dir / "one.json")) << ReadFile(dir / "game.txt");
  struct Reading {
    std::string file, whole, read;
    int fd;
  };
  std::vector<Reading> readings;
  for (const char* f : {"save.txt", "autosave.txt", "backup.txt"}) {
    Reading r{f, ReadFile(folder + "/" + f), "", ::open((folder + "/" + f).c_str(), O_RDONLY)};
    ASSERT_GE(r.fd, 0) << f;
    r.read.resize(r.whole.size());
    ASSERT_EQ(::read(r.fd, r.read.data(), r.whole.size() / 2), static_cast<ssize_t>(r.whole.size() / 2)) << f;
    readings.push_back(std::move(r));
  }
  Tell(game, "click NormalSpeedButton\ndays 1\n" + kSaves + "days 1\n" + kSaves + "dump-store " + (dir / "two.json") + "\n");
  ASSERT_TRUE(Appears(dir / "two.json")) << ReadFile(dir / "game.txt");
  for (Reading& r : readings) {
    const size_t half = r.whole.size() / 2;
    EXPECT_EQ(::read(r.fd, r.read.data() + half, r.whole.size()), static_cast<ssize_t>(r.whole.size() - half)) << r.file;
    ::close(r.fd);
    EXPECT_TRUE(r.read == r.whole) << r.file << " was read torn";
    EXPECT_NE(ReadFile(folder + "/" + r.file), r.whole) << r.file << " was not saved again meanwhile";
  }
  Tell(game, "quit\n");
  EXPECT_EQ(pclose(game), 0) << ReadFile(dir / "game.txt");
}

// The names of the files that say whose the folder is, with their bytes.
std::map<std::string, std::string> OwnFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const char* f : {"save.txt", "autosave.txt", "backup.txt", "prefs.json", "chipwright.lock"})
    if (std::filesystem::exists(folder + "/" + f)) files[f] = ReadFile(folder + "/" + f);
  return files;
}

// The day of the game a start on `folder` continues.
int ContinuedDay(test::TempDir& dir, const std::string& folder) {
  std::string out;
  EXPECT_EQ(test::RunDriverScript(folder, kContinue + "dump-store " + (dir / "next.json") + "\n", out), 0) << out;
  return test::DumpedStore(dir / "next.json").store.GetInt("day", -1);
}

// The folder as it was before this start (a backup made while no game ran, or yesterday's copy
// two runs back), put back while the game runs, holds only saves the game found and wrote over
// since, or saves of an earlier run: the player is told that the folder holds saves this game did not
// write, never that another game took it; the copy is kept byte for byte, and the next start plays it.
TEST(SaveProblemsScript, AnEarlierStateOfTheFolderPutBackIsKeptAndToldTruly) {
  for (const bool twoRunsBack : {false, true}) {
    SCOPED_TRACE(twoRunsBack ? "a copy from two runs back" : "a backup made before this start");
    test::TempDir dir;
    const std::string folder = dir / "data", copy = dir / "data.old";
    FILE* game = ContinuedGame(dir, folder, {}, [&] {
      ASSERT_EQ(std::system(("cp -a " + folder + " " + copy).c_str()), 0);
      if (!twoRunsBack) return;
      std::string out;  // a start that only continued and quit
      EXPECT_EQ(test::RunDriverScript(folder, kContinue, out), 0) << out;
    });
    ASSERT_NE(game, nullptr);
    const int copiedDay = test::DumpedStore(copy + "/save.txt").store.GetInt("day", -1);
    ASSERT_EQ(std::system(("rm -rf " + folder + " && mv " + copy + " " + folder).c_str()), 0);
    const auto restored = FolderFiles(folder);
    Tell(game, "days 2\n" + kSaves + ExpectFolderPanel(folder, ToldText(FolderReason::Saves, "save.txt")) +
                   "call StateStore.CloseDataFolderPanel\n" + kSaves + "quit\n");
    EXPECT_EQ(pclose(game), 0) << ReadFile(dir / "game.txt");
    EXPECT_EQ(FolderFiles(folder), restored);
    EXPECT_NE(ReadFile(dir / "game.txt").find("holds a save.txt that this game did not write"), std::string::npos)
        << ReadFile(dir / "game.txt");
    EXPECT_EQ(ContinuedDay(dir, folder), copiedDay);
  }
}

// Another machine's saves reach the folder while the game runs, as a sync client brings them: each
// written under a temporary name and renamed, in one case with that machine's lock file. The game's
// next save writes over none of them: the player is told why, the files stay as they came, and the
// next start plays the other machine's game.
TEST(SaveProblemsScript, SavesThatArriveInTheFolderHeldAreNeverWrittenOver) {
  for (const bool withLock : {false, true}) {
    SCOPED_TRACE(withLock ? "with the other machine's chipwright.lock" : "the saves alone");
    test::TempDir dir;
    const std::string folder = dir / "data", other = dir / "machine-b";
    std::string out;
    ASSERT_EQ(test::RunDriverScript(other, test::QuietNewGameScript("Bravo", 2) + "click NormalSpeedButton\ndays 5\n" + kSaves, out), 0)
        << out;
    FILE* game = ContinuedGame(dir, folder);
    ASSERT_NE(game, nullptr);
    std::vector<std::string> files{"save.txt", "autosave.txt", "backup.txt"};
    if (withLock) files.push_back("chipwright.lock");
    for (const std::string& f : files)
      ASSERT_EQ(std::system(("cp " + other + "/" + f + " " + folder + "/.syncing && mv " + folder + "/.syncing " + folder + "/" + f).c_str()), 0);
    const auto arrived = OwnFiles(folder);
    Tell(game, "days 1\n" + kSaves +
                   ExpectFolderPanel(folder, withLock ? ToldText(FolderReason::Taken) : ToldText(FolderReason::Saves, "save.txt")) +
                   "call StateStore.CloseDataFolderPanel\n" + kSaves + "quit\n");
    EXPECT_EQ(pclose(game), 0) << ReadFile(dir / "game.txt");
    EXPECT_EQ(OwnFiles(folder), arrived);
    ASSERT_EQ(test::RunDriverScript(folder, kContinue + "expect-store string CompanyName Bravo\n", out), 0) << out;
  }
}

// A data folder kept on another disk behind a symbolic link: its lock file removed while the game
// runs, the saves go on with no panel, and a second game on the link or on the folder is refused.
TEST(SaveProblemsScript, AFolderBehindALinkKeepsItsSavesWhenItsLockFileGoes) {
  test::TempDir dir;
  const std::string folder = dir / "disk/data", link = dir / "data";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directory_symlink(folder, link);
  FILE* game = ContinuedGame(dir, link);
  ASSERT_NE(game, nullptr);
  std::filesystem::remove(folder + "/chipwright.lock");
  const std::string before = ReadFile(folder + "/save.txt");
  Tell(game, "days 2\n" + kSaves + "expect-active DataFolderPanel no\ndump-store " + (dir / "two.json") + "\n");
  ASSERT_TRUE(Appears(dir / "two.json")) << ReadFile(dir / "game.txt");
  EXPECT_NE(ReadFile(folder + "/save.txt"), before);
  EXPECT_EQ(ReadFile(dir / "game.txt").find("another game's now"), std::string::npos) << ReadFile(dir / "game.txt");
  LocalDataDir second(folder);
  std::string error;
  EXPECT_FALSE(second.Lock(error));
  ExpectASecondGameRefused(game, link);
}

// A data folder the game cannot write, with or without the lock file it locked before: the game
// starts all the same, its data-folder panel says that nothing will be kept, and it holds the
// folder, so a second game is refused, one that can write there (and would make the lock file
// the first could not) as well as one that cannot.
TEST(SaveProblemsScript, AReadOnlyFolderStartsTheGameAndIsStillHeld) {
  namespace fs = std::filesystem;
  // A folder's modes do not hold root, so root's game runs without the power to pass them.
  const std::string asPlayer = ::geteuid() == 0 ? "setpriv --inh-caps=-dac_override,-dac_read_search "
                                                  "--bounding-set=-dac_override,-dac_read_search "
                                                : "";
  const struct {
    bool lockFile;
    bool secondWrites;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lockFile ? "with a read-only lock file" : "without a lock file");
    test::TempDir dir;
    const std::string folder = dir / "data";
    fs::create_directory(folder);
    if (c.lockFile) {
      std::ofstream(folder + "/chipwright.lock").close();
      fs::permissions(folder + "/chipwright.lock", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    FILE* first = popen((asPlayer + CW_HEADLESS_BIN + " --data-dir " + folder + " > " + (dir / "first.txt") + " 2>&1").c_str(), "w");
    ASSERT_NE(first, nullptr);
    const std::string started = dir / "started.json";
    fputs((test::NewGameScript("Hiper X", 2) +
           "expect-active DataFolderPanel yes\n"
           "expect-text DataFolderText \"Your game cannot be saved in " + folder +
           " (permission denied). You can play on, but nothing will be kept when the game closes.\"\n"
           "dump-store " + started + "\n")
              .c_str(),
          first);
    fflush(first);
    for (int i = 0; i < 1500 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream out(dir / "first.txt");
    EXPECT_TRUE(fs::exists(started)) << std::string(std::istreambuf_iterator<char>(out), {});
    ExpectASecondGameRefused(first, folder, c.secondWrites ? "" : asPlayer);
    EXPECT_FALSE(fs::exists(folder + "/save.txt"));
    fs::permissions(folder, fs::perms::owner_all);  // for the folder's removal
  }
}

// The folder replaced while the game runs by one it cannot write, with a mount's lost+found in it
// and no lock file: nothing in it is another's, so it is taken, and the player is told the system's
// reason the save failed.
TEST(SaveProblemsScript, AFolderPutInPlaceThatCannotBeWrittenIsToldItsSystemReason) {
  namespace fs = std::filesystem;
  const std::string asPlayer = ::geteuid() == 0 ? "setpriv --inh-caps=-dac_override,-dac_read_search "
                                                  "--bounding-set=-dac_override,-dac_read_search "
                                                : "";
  test::TempDir dir;
  const std::string folder = dir / "data";
  FILE* game = popen((asPlayer + CW_HEADLESS_BIN + " --data-dir " + folder + " > " + (dir / "game.txt") + " 2>&1").c_str(), "w");
  ASSERT_NE(game, nullptr);
  Tell(game, test::QuietNewGameScript("Hiper X", 2) + "wait-saves\ndump-store " + (dir / "one.json") + "\n");
  ASSERT_TRUE(Appears(dir / "one.json")) << ReadFile(dir / "game.txt");
  fs::remove_all(folder);
  fs::create_directories(folder + "/lost+found");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  Tell(game, "call StateStore.AutoSave\nwait-saves\n"
             "expect-active DataFolderPanel yes\n"
             "expect-text DataFolderText \"Your game cannot be saved in " + folder +
             " (permission denied). You can play on, but nothing will be kept when the game closes.\"\n"
             "dump-store " + (dir / "two.json") + "\n");
  ASSERT_TRUE(Appears(dir / "two.json")) << ReadFile(dir / "game.txt");
  ExpectASecondGameRefused(game, folder);
  EXPECT_EQ(ReadFile(dir / "game.txt").find("another game's now"), std::string::npos) << ReadFile(dir / "game.txt");
  fs::permissions(folder, fs::perms::owner_all);  // for the folder's removal
}

}  // namespace
