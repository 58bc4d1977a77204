#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/MenuFixture.h"

using namespace cw;
using cw::test::MenuFixture;

namespace {

struct SaveSlots : MenuFixture {
  std::string Slot(int i) const {
    const std::string n = std::to_string(i);
    return TextOf("SaveTitle" + n).text + "|" + TextOf("SaveDate" + n).text + "|" + TextOf("SaveBalance" + n).text;
  }
  // The menu's store on 9 November 2020 with 777 dollars, the label "09.11.2020|777$".
  void OpenMenuOn9November2020() {
    OpenMenu();
    Store().SetInt("day", 9);
    Store().SetInt("month", 11);
    Store().SetInt("year", 2020);
    Store().SetLong("Balance", 777);
  }
};

TEST_F(SaveSlots, TheListInItsThreeStates) {
  // First run: nothing saved anywhere, the main slot included.
  OpenMenu();
  const std::string empty = Store().SaveStrings[3];
  EXPECT_EQ(Slot(0), Store().SaveStrings[0] + "|" + empty + "|");
  EXPECT_EQ(Slot(1), "|" + empty + "|");
  EXPECT_EQ(Slot(2), "|" + empty + "|");
  // An autosave on 5 March 2015 with 1,234,567 dollars, then a backup without a balance key.
  Store().SetInt("day", 5);
  Store().SetInt("month", 3);
  Store().SetInt("year", 2015);
  Store().SetLong("Balance", 1234567);
  Store().AutoSave();
  Store().DeleteKey("Balance");
  Store().Backup();
  EXPECT_EQ(prefs->GetInt("AutosaveCreated"), 1);
  OpenMenu();
  EXPECT_EQ(Slot(1), Store().SaveStrings[1] + "|05.03.2015|1,234,567$");
  EXPECT_EQ(Slot(2), Store().SaveStrings[2] + "|05.03.2015|0$");
  // The main slot of a store without a balance shows the starting balance.
  EXPECT_EQ(Slot(0), Store().SaveStrings[0] + "|05.03.2015|25,000,000$");
}

// The preferences were lost, the copies were not: the slots come back from the files, with the
// date and balance the files hold. A file that cannot be read leaves its slot empty.
TEST_F(SaveSlots, SlotMarksAreRebuiltFromTheFilesThatExist) {
  OpenMenuOn9November2020();
  Store().AutoSave();
  data->files["/backup.txt"] = "{cut short";
  for (const char* key : {"AutosaveCreated", "AutosaveDate", "AutosaveBalance", "BackupCreated"}) prefs->DeleteKey(key);
  OpenMenu();
  EXPECT_EQ(Slot(1), Store().SaveStrings[1] + "|09.11.2020|777$");
  EXPECT_EQ(Slot(2), "|" + Store().SaveStrings[3] + "|");
  EXPECT_EQ(prefs->GetInt("AutosaveCreated"), 1);
  Store().SaveClick(1);
  EXPECT_TRUE(Active("AttentionPanel"));
}

// The label is written by a flush after the copy, so a kill between them leaves the label of an
// older copy: the slot names the copy it restores.
TEST_F(SaveSlots, ACopysLabelIsTakenFromTheFileItRestores) {
  OpenMenuOn9November2020();
  Store().Backup();
  prefs->SetString("BackupDate", "01.01.2013");
  prefs->SetString("BackupBalance", "5$");
  OpenMenu();
  EXPECT_EQ(Slot(2), Store().SaveStrings[2] + "|09.11.2020|777$");
  EXPECT_EQ(prefs->GetString("BackupDate"), "09.11.2020");
}

TEST_F(SaveSlots, AFilledBackupAsksFirstAndAnEmptyOneOnlyRecordsTheChoice) {
  OpenMenu();
  Store().AutoSave();
  OpenMenu();
  Store().SaveClick(2);
  EXPECT_EQ(Store().selSave, 2);
  EXPECT_FALSE(Active("AttentionPanel"));
  prefs->SetInt("AutosaveCreated", 2);  // filled means 1, the same test the list uses
  Store().SaveClick(1);
  EXPECT_FALSE(Active("AttentionPanel"));
  prefs->SetInt("AutosaveCreated", 1);
  Store().SaveClick(1);
  EXPECT_TRUE(Active("AttentionPanel"));
}

// The preference says a copy was written; the file says whether there is one to restore. A copy
// whose file is gone (or holds no save) shows as empty and a tap opens nothing, whether it went
// before the menu opened or while it was shown; its preferences stay, so the file put back shows
// again.
TEST_F(SaveSlots, ACopyWhoseFileIsGoneShowsEmptyAndIsNotOffered) {
  OpenMenuOn9November2020();
  Store().AutoSave();
  Store().Backup();
  const std::string copy = *data->Read("/autosave.txt");
  const std::string empty = "|" + Store().SaveStrings[3] + "|";
  data->files.erase("/autosave.txt");
  data->files["/backup.txt"] = "{}";
  OpenMenu();
  EXPECT_EQ(Slot(1), empty);
  EXPECT_EQ(Slot(2), empty);
  for (int slot : {1, 2}) {
    Store().SaveClick(slot);
    EXPECT_FALSE(Active("AttentionPanel")) << slot;
    EXPECT_FALSE(Active("RestoreFailedPanel")) << slot;
  }
  EXPECT_EQ(prefs->GetInt("AutosaveCreated"), 1);

  data->files["/autosave.txt"] = copy;
  OpenMenu();
  EXPECT_EQ(Slot(1), Store().SaveStrings[1] + "|09.11.2020|777$");
  data->files.erase("/autosave.txt");  // gone while the menu shows it
  Store().SaveClick(1);
  EXPECT_FALSE(Active("AttentionPanel"));
  EXPECT_EQ(Slot(1), empty);
}

TEST_F(SaveSlots, RestoringABackupReplacesTheRunningGame) {
  OpenMenuWith([](StateStore& s) {
    s.SetInt("GameStarted", 1);
    s.SetLong("Balance", 500);
    s.SetInt("KeptOnlyInBackup", 3);
  });
  Store().Backup();
  Store().DeleteKey("KeptOnlyInBackup");
  Store().SetLong("Balance", 999);
  Store().SetInt("OnlyInRunningGame", 1);
  Store().Save();
  OpenMenu();
  Store().SaveClick(2);
  Click("AgreeSaveButton");
  EXPECT_EQ(Store().GetInt("KeptOnlyInBackup", 0), 3);
  EXPECT_EQ(Store().GetInt("OnlyInRunningGame", 0), 0);
  EXPECT_EQ(Store().GetLong("Balance", 0), 500);
  for (int i = 0; i < 20 && !InMainScene(); ++i) rt.Frame(1.0f / 60);
  EXPECT_TRUE(InMainScene());
  // The main save now holds the restored game.
  const std::string main = *data->Read("/save.txt");
  EXPECT_NE(main.find("KeptOnlyInBackup"), std::string::npos);
  EXPECT_EQ(main.find("OnlyInRunningGame"), std::string::npos);
  EXPECT_NE(main.find("[500]"), std::string::npos);
}

TEST_F(SaveSlots, ARestoredFinishedGameOpensTheNewGamePanel) {
  OpenMenuWith([](StateStore& s) {
    s.SetInt("GameStarted", 1);
    s.SetInt("GameFinished", 1);
  });
  Store().AutoSave();
  OpenMenu();
  Store().SaveClick(1);
  Store().AgreeSave();
  rt.RunFrames(60);
  EXPECT_TRUE(Active("NewGamePanel"));
  EXPECT_FALSE(InMainScene());
}

TEST_F(SaveSlots, ADamagedBackupChangesNothing) {
  OpenMenuWith([](StateStore& s) { s.SetInt("GameStarted", 1); });
  prefs->SetInt("BackupCreated", 1);
  data->files["/backup.txt"] = "{not json";
  const std::string before = *data->Read("/save.txt");
  Store().SaveClick(2);
  Store().AgreeSave();
  rt.RunFrames(10);
  EXPECT_EQ(Store().GetInt("GameStarted", 0), 1);
  EXPECT_TRUE(Active("RestoreFailedPanel"));
  EXPECT_FALSE(InMainScene());
  EXPECT_EQ(*data->Read("/save.txt"), before);
}

TEST_F(SaveSlots, AFailedOrTutorialBackupDoesNotMarkTheSlot) {
  OpenMenu();
  data->failWrites = true;
  Store().Backup();
  EXPECT_FALSE(prefs->HasKey("BackupCreated"));
  EXPECT_FALSE(prefs->HasKey("BackupDate"));
  data->failWrites = false;
  Store().training = true;
  Store().Backup();
  Store().AutoSave();
  EXPECT_FALSE(prefs->HasKey("BackupCreated"));
  EXPECT_FALSE(prefs->HasKey("AutosaveCreated"));
  EXPECT_FALSE(data->Exists("/backup.txt"));
  Store().training = false;
  const int flushes = prefs->saves;
  Store().Backup();
  EXPECT_EQ(prefs->GetInt("BackupCreated"), 1);
  EXPECT_GE(prefs->saves - flushes, 2);  // the slot's own flush comes after the save's
}

// On a full disk the main save still goes through but the copies do not: the player is told once,
// naming the copy, and the slots keep their previous copies.
TEST_F(SaveSlots, ACopyThatCannotBeWrittenIsToldOnce) {
  OpenMenu();
  Store().AutoSave();
  const std::string kept = *data->Read("/autosave.txt");
  data->full = {"/autosave.txt", "/backup.txt"};
  Store().SetInt("day", 17);
  Log::Capture cap;
  Store().AutoSave();
  EXPECT_EQ(*data->Read("/autosave.txt"), kept);
  EXPECT_NE(data->Read("/save.txt")->find("17"), std::string::npos);
  ASSERT_TRUE(Active("DataFolderPanel"));
  EXPECT_EQ(Store().DataFolderText->text,
            "The backup copy mem:/autosave.txt cannot be written (no space is left on the disk). Your game itself is "
            "saved; the copy keeps its previous state until it can be written again.");
  EXPECT_EQ(cap.Count("could not be written"), 1);
  EXPECT_TRUE(cap.Contains("The copy mem:/autosave.txt could not be written (No space left on device)"));
  Store().CloseDataFolderPanel();
  Store().Backup();
  Store().AutoSave();
  EXPECT_FALSE(Active("DataFolderPanel"));
  EXPECT_FALSE(prefs->HasKey("BackupCreated"));
  EXPECT_EQ(cap.Count("could not be written"), 3);
}

// A save that fails for want of room is told as one the game tries again at each save, not as one
// that keeps nothing: the next save that finds room is written.
TEST_F(SaveSlots, ASaveWithNoRoomIsToldThatTheGameTriesAgain) {
  OpenMenu();
  Store().AutoSave();
  const std::string kept = *data->Read("/save.txt");
  data->full = {"/save.txt"};
  Store().SetInt("day", 17);
  Log::Capture cap;
  Store().AutoSave();
  EXPECT_EQ(*data->Read("/save.txt"), kept);
  ASSERT_TRUE(Active("DataFolderPanel"));
  EXPECT_EQ(Store().DataFolderText->text,
            "Your game cannot be saved in mem: (no space is left on the disk). You can play on: the game tries again at "
            "each save, and your game is kept as soon as there is room.");
  Store().CloseDataFolderPanel();
  data->full.clear();
  Store().AutoSave();
  EXPECT_NE(data->Read("/save.txt")->find("17"), std::string::npos);
  EXPECT_FALSE(Active("DataFolderPanel"));
}

TEST_F(SaveSlots, TheBackupMarkBlinksAndTheAutosaveIconOnlyWhenOn) {
  OpenMenu();
  auto* mark = rt.scene()->CreateObject("Mark", nullptr, false)->AddComponent<ui::Image>();
  auto* icon = rt.scene()->CreateObject("Icon", nullptr, false)->AddComponent<ui::Image>();
  Store().BackupCheckmark = mark;
  Store().AutosaveImage = icon;
  Store().AutoSave();
  Store().Backup();
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_TRUE(mark->gameObject()->activeSelf());
  rt.RunFrames(12);  // about 0.2 s in: half way up
  EXPECT_GT(mark->color.a, 0.3f);
  EXPECT_LT(mark->color.a, 0.7f);
  rt.RunSeconds(0.5);
  EXPECT_EQ(mark->color.a, 1.0f);
  rt.RunSeconds(0.7);
  EXPECT_EQ(mark->color.a, 0.0f);
  EXPECT_FALSE(mark->gameObject()->activeSelf());
  Store().SetInt("AutosaveIcon", 1);
  Store().AutoSave();
  EXPECT_TRUE(icon->gameObject()->activeSelf());
}

}  // namespace
