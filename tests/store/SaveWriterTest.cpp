// The background writer: the same text as a full rebuild after any mix of changes, saves that
// join a waiting one, the wait at quit, and a kill at any moment leaving a whole file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "store/SaveFormat.h"
#include "store/SaveWriter.h"
#include "store/StoreFixture.h"
#include "support/TempDir.h"

using namespace cw;
using cw::test::StoreFixture;

namespace {

// A store on a real folder with the background writer, as the game runs it.
struct WriterFixture : StoreFixture {
  test::TempDir dir;
  LocalDataDir* disk = nullptr;
  void StartRuntime() override {
    auto d = std::make_unique<LocalDataDir>(dir.path);
    disk = d.get();
    ts.services.data = std::move(d);
    ts.services.backgroundWrites = true;
    StoreFixture::StartRuntime();
  }
  std::string Disk(const std::string& name) {
    std::ifstream f(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  // Holds every write at its rename from now until ReleaseTheDisk; counts the renames.
  std::mutex m;
  std::condition_variable cv;
  bool held = false, released = false;
  std::atomic<int> renames{0};
  void HoldTheDisk() {
    disk->beforeRename = [this](const std::string&) {
      std::unique_lock lock(m);
      ++renames;
      held = true;
      cv.notify_all();
      cv.wait(lock, [this] { return released; });
      return true;
    };
  }
  void WaitUntilHeld() {
    std::unique_lock lock(m);
    cv.wait(lock, [this] { return held; });
  }
  void ReleaseTheDisk() {
    {
      std::lock_guard lock(m);
      released = true;
    }
    cv.notify_all();
  }
};

// Random sets, overwrites, erases and clears between saves: after each save the file is what a
// full rebuild of the maps gives, byte for byte, and a reload gives the maps back.
TEST_F(WriterFixture, EachSaveWritesWhatAFullRebuildWrites) {
  StateStore* s = MakeStore();
  std::mt19937 gen(5);
  auto key = [&](int range) { return "K" + std::to_string(gen() % range) + (gen() % 4 == 0 ? "Tail" : ""); };
  for (int round = 0; round < 40; ++round) {
    int changes = round % 10 == 0 ? 3000 : static_cast<int>(gen() % 200);
    for (int i = 0; i < changes; ++i) {
      switch (gen() % 9) {
        case 0: s->SetInt(key(2500), static_cast<int>(gen())); break;
        case 1: s->SetString(key(800), "v" + std::to_string(gen() % 50)); break;
        case 2: s->SetFloat(key(500), static_cast<float>(gen() % 1000) / 7.0f); break;
        case 3: s->SetLong(key(500), static_cast<int64_t>(gen()) << 20); break;
        case 4: s->SetBool(key(300), gen() % 2); break;
        case 5: s->SetColor(key(100), {0.5f, static_cast<float>(gen() % 10) / 10, 0, 1}); break;
        case 6: s->SetVector2(key(100), {static_cast<float>(gen() % 9), -1}); break;
        default: s->DeleteKey(key(2500)); break;
      }
    }
    if (round == 25) s->ints.clear();  // as a restored backup replaces the maps
    // many keys, then most of them erased at once: the writer's copy drops them and renumbers the rest
    if (round == 31)
      for (int k = 0; k < 2500; ++k) s->SetInt("K" + std::to_string(k), k);
    if (round == 33)
      for (int k = 0; k < 2500; ++k)
        if (k % 8 != 0) s->DeleteKey("K" + std::to_string(k));
    ASSERT_TRUE(s->Save());
    s->WaitForWrites();
    const std::string disk = Disk("save.txt"), full = s->SaveText();
    ASSERT_TRUE(disk == full) << "round " << round << ": " << disk.size() << " bytes written, " << full.size()
                              << " rebuilt; " << s->ints.size() << " ints";
  }
  const auto ints = s->ints;
  const auto strings = s->strings;
  const auto colors = s->Colors;
  StateStore* t = NextSceneStore();
  EXPECT_TRUE(t->ints == ints);
  EXPECT_TRUE(t->strings == strings);
  EXPECT_TRUE(t->Colors == colors);
  // The reloaded store's writer starts from the file: a save with one change writes the same.
  t->SetInt("K1", 99);
  t->Save();
  t->WaitForWrites();
  EXPECT_EQ(Disk("save.txt"), t->SaveText());
}

// The first write is held on the disk. Saves meanwhile join a waiting one that writes no file they
// do not, so the main save gets the latest state in fewer writes; a backup or an autosave copy
// keeps the state of its own call.
TEST_F(WriterFixture, SavesWhileOneIsWrittenJoinButEachCopyKeepsItsOwnState) {
  StateStore* s = MakeStore();
  HoldTheDisk();
  s->SetInt("day", 1);
  s->Save();
  WaitUntilHeld();
  const char* copies[] = {"", "/backup.txt", "/autosave.txt", ""};  // days 2 to 5
  for (int day = 2; day <= 5; ++day) {
    s->SetInt("day", day);
    s->Save(false, {}, copies[day - 2]);
  }
  EXPECT_EQ(renames, 1);
  ReleaseTheDisk();
  s->WaitForWrites();
  // save.txt: day 1, days 2 and 3 joined with the backup, day 4 with the autosave, then day 5.
  EXPECT_EQ(renames, 6);
  EXPECT_EQ(Disk("save.txt"), s->SaveText());
  const auto day = [&](const std::string& file) {
    StateStore::SaveObject record;
    std::string error;
    EXPECT_TRUE(savefile::Read(Disk(file), record, error)) << file << ": " << error;
    for (size_t i = 0; i < record.intKeys.size(); ++i)
      if (record.intKeys[i] == "day") return record.intValues[i];
    return -1;
  };
  EXPECT_EQ(day("save.txt"), 5);
  EXPECT_EQ(day("backup.txt"), 3);
  EXPECT_EQ(day("autosave.txt"), 4);
  disk->beforeRename = nullptr;
}

// Days of changes that join one waiting save: keys added then erased, erased then added again,
// and most of a group erased at once, all applied by one write. The file is still what a full
// rebuild of the maps gives.
TEST_F(WriterFixture, SavesJoinedWhileTheDiskIsHeldWriteWhatAFullRebuildWrites) {
  StateStore* s = MakeStore();
  for (int k = 0; k < 3000; ++k) s->SetInt("Old" + std::to_string(k), k);
  s->SetString("Name", "first");
  ASSERT_TRUE(s->Save());
  s->WaitForWrites();
  HoldTheDisk();
  s->SetInt("day", 1);
  s->Save();
  WaitUntilHeld();
  // Each save joins the one waiting behind the held write.
  s->SetInt("Brief", 1);  // added, then erased two saves on
  s->SetString("Zeta", "z");
  s->DeleteKey("Old5");  // erased, then added again
  s->Save();
  s->SetInt("Alpha", 2);
  s->SetInt("Old5", 55);
  s->DeleteKey("Name");
  s->Save();
  s->DeleteKey("Brief");
  for (int k = 0; k < 3000; ++k)
    if (k % 5 != 0 && k != 5) s->DeleteKey("Old" + std::to_string(k));  // the copy compacts the group
  s->SetInt("Middle", 3);
  s->SetString("Name", "again");
  s->Save();
  EXPECT_EQ(renames, 1);
  ReleaseTheDisk();
  s->WaitForWrites();
  EXPECT_EQ(Disk("save.txt"), s->SaveText());
  // and the copy goes on from there: one more day's change
  s->SetInt("Old10", -1);
  s->SetInt("Beta", 4);
  s->Save();
  s->WaitForWrites();
  EXPECT_EQ(Disk("save.txt"), s->SaveText());
  disk->beforeRename = nullptr;
}

// A slow disk: quit still returns only with the latest state on it.
TEST_F(WriterFixture, QuitWaitsForTheWriter) {
  StateStore* s = MakeStore();
  rt->Frame(0.02f);
  disk->beforeRename = [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return true;
  };
  s->SetString("CompanyName", "HiperX");
  s->Save();
  s->SetInt("day", 9);
  rt->SendQuit();
  EXPECT_EQ(Disk("save.txt"), s->SaveText());
  EXPECT_EQ(ts.prefs->GetInt("JsonCreated"), 1);
  disk->beforeRename = nullptr;
}

// The preferences on disk beside the folder, written by the writer's thread after a wait: the disk
// is slow, as a busy machine's is.
struct SlowPreferences : JsonPreferences {
  using JsonPreferences::JsonPreferences;
  PreparedFlush PrepareSave() override {
    PreparedFlush write = JsonPreferences::PrepareSave();
    return [write] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return !write || write();
    };
  }
};

struct SlowPreferencesFixture : WriterFixture {
  void StartRuntime() override {
    ts.prefs = nullptr;
    ts.services.prefs = std::make_unique<SlowPreferences>(dir / "prefs.json");
    WriterFixture::StartRuntime();
  }
};

// A written copy records itself in the preferences with a flush of its own, handed to the writer
// once the copy is on disk: waiting for the writes waits for that flush as well, so the file holds
// the copy's date and balance as soon as the wait returns (the driver's wait-saves relies on it).
TEST_F(SlowPreferencesFixture, WaitingForTheWritesWaitsForTheFlushACopyHandsOn) {
  StateStore* s = MakeStore();
  s->SetInt("day", 14);
  s->SetInt("month", 6);
  s->SetInt("year", 2019);
  s->SetLong("Balance", 4321);
  s->Backup();
  s->WaitForWrites();
  const std::string prefs = Disk("prefs.json");
  EXPECT_NE(prefs.find(R"("BackupDate": "14.06.2019")"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find(R"("BackupCreated": 1)"), std::string::npos) << prefs;
  EXPECT_TRUE(s->writer()->Idle());  // nothing was left for a later frame to settle
}

// Woken by a save on a busy machine, the writer must not take the core the main thread is drawing
// on: it runs nicer than the game.
TEST_F(WriterFixture, TheWriterThreadGivesWayToTheGame) {
  const int game = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (game >= 19) GTEST_SKIP() << "the tests already run at the lowest priority";
  StateStore* s = MakeStore();
  rt->Frame(0.02f);
  std::atomic<int> writer{-100};
  disk->beforeRename = [&](const std::string&) {
    writer = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return true;
  };
  s->SetInt("day", 3);
  s->Save();
  s->WaitForWrites();
  disk->beforeRename = nullptr;
  EXPECT_EQ(writer.load(), std::min(19, game + SaveWriter::kWriterNice));
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), game);  // the game's own is untouched
}

// A scene change saves, waits and loads: the next scene's store reads what was just written,
// however slow the disk.
TEST_F(WriterFixture, TheNextSceneReadsTheSaveItsLoadWaitedFor) {
  StateStore* s = MakeStore();
  disk->beforeRename = [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
  };
  s->SetInt("day", 17);
  bool started = false;
  auto load = [](bool* flag) -> Routine {
    *flag = true;
    co_return;
  };
  EXPECT_TRUE(s->Save(true, load(&started)));
  EXPECT_TRUE(started);
  disk->beforeRename = nullptr;
  EXPECT_EQ(NextSceneStore()->GetInt("day", 0), 17);
}

// A child process saves a changing store over and over and is killed with SIGKILL at a random
// moment; every time the file on disk reads back whole, as one of the states it saved.
TEST(SaveKillTest, AKilledGameLeavesTheOldSaveOrTheNewOneNeverATornOne) {
  test::TempDir dir;
  std::mt19937 gen(11);
  for (int run = 0; run < 12; ++run) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TestServices ts;
      ts.prefs->SetInt("JsonCreated", 1);  // each run goes on from the file the last one left
      ts.services.data = std::make_unique<LocalDataDir>(dir.path);
      ts.services.backgroundWrites = true;
      Runtime rt(std::move(ts.services));
      rt.NewEmptyScene();
      auto* s = rt.scene()->CreateObject("Manager")->AddComponent<StateStore>();
      for (int i = 0; i < 20000; ++i) s->SetInt("Filler" + std::to_string(i), i);
      for (int n = 1;; ++n) {
        // Every state is whole: "Round" and every "Mark" key hold the same number.
        s->SetInt("Round", n);
        for (int k = 0; k < 50; ++k) s->SetInt("Mark" + std::to_string(k), n);
        s->Save();
        rt.Frame(0.016f);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60 + gen() % 140));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream f(dir / "save.txt", std::ios::binary);
    if (!f) continue;  // killed before the first save reached the disk
    std::string text((std::istreambuf_iterator<char>(f)), {});
    StateStore::SaveObject rec;
    std::string error;
    ASSERT_TRUE(savefile::Read(text, rec, error)) << "run " << run << ": " << error;
    int round = -1, marks = 0;
    for (size_t i = 0; i < rec.intKeys.size(); ++i) {
      if (rec.intKeys[i] == "Round") round = rec.intValues[i];
      if (rec.intKeys[i].rfind("Mark", 0) == 0) marks += 1;
    }
    ASSERT_GT(round, 0);
    for (size_t i = 0; i < rec.intKeys.size(); ++i) {
      if (rec.intKeys[i].rfind("Mark", 0) == 0) {
        ASSERT_EQ(rec.intValues[i], round) << rec.intKeys[i];
      }
    }
    EXPECT_EQ(marks, 50);
    EXPECT_EQ(rec.intKeys.size(), 20051u);
  }
}

// Preferences whose first flush is where the process dies: the save is on disk, they are not.
struct DyingPreferences : JsonPreferences {
  using JsonPreferences::JsonPreferences;
  PreparedFlush PrepareSave() override {
    return [] {
      raise(SIGKILL);
      return false;
    };
  }
};

// A brand-new game on a fresh folder is killed during its first save: the save and the
// preferences after it are two files, and whichever of them reached the disk, the next start
// shows the game that was saved. The first runs die exactly between the two writes, the others
// at a random moment.
TEST(SaveKillTest, AKillDuringANewGamesFirstSaveNeverHidesTheGameSaved) {
  test::TempDir dir;
  std::mt19937 gen(23);
  for (int run = 0; run < 16; ++run) {
    const bool betweenTheWrites = run < 3;
    const std::string folder = dir / ("game" + std::to_string(run));
    std::filesystem::create_directories(folder);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TestServices ts;
      ts.services.data = std::make_unique<LocalDataDir>(folder);
      if (betweenTheWrites) ts.services.prefs = std::make_unique<DyingPreferences>(folder + "/prefs.json");
      else ts.services.prefs = std::make_unique<JsonPreferences>(folder + "/prefs.json");
      ts.services.backgroundWrites = true;
      Runtime rt(std::move(ts.services));
      rt.NewEmptyScene();
      auto* s = rt.scene()->CreateObject("Manager")->AddComponent<StateStore>();
      for (int i = 0; i < 20000; ++i) s->SetInt("Filler" + std::to_string(i), i);
      for (int n = 1;; ++n) {
        s->SetInt("Round", n);
        s->Save();
        rt.Frame(0.016f);
      }
    }
    if (!betweenTheWrites) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + gen() % 120));
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream f(folder + "/save.txt", std::ios::binary);
    ASSERT_TRUE(f || !betweenTheWrites) << "run " << run;
    if (!f) continue;  // killed before the first save reached the disk
    std::string text((std::istreambuf_iterator<char>(f)), {});
    StateStore::SaveObject rec;
    std::string error;
    ASSERT_TRUE(savefile::Read(text, rec, error)) << "run " << run << ": " << error;
    int round = -1;
    for (size_t i = 0; i < rec.intKeys.size(); ++i)
      if (rec.intKeys[i] == "Round") round = rec.intValues[i];

    TestServices ts;
    ts.services.data = std::make_unique<LocalDataDir>(folder);
    ts.services.prefs = std::make_unique<JsonPreferences>(folder + "/prefs.json");
    Runtime rt(std::move(ts.services));
    rt.NewEmptyScene();
    auto* s = rt.scene()->CreateObject("Manager")->AddComponent<StateStore>();
    EXPECT_EQ(s->GetInt("Round", -1), round) << "run " << run;
    EXPECT_EQ(s->ints.size(), 20001u) << "run " << run;
    if (betweenTheWrites) {
      EXPECT_FALSE(std::filesystem::exists(folder + "/prefs.json"));
    }
  }
}

}  // namespace
