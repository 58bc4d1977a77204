/*
 * Checks how a StateStore keeps its typed maps, turns them into the save text and gets them back.
 * A typical test fills a store from MakeStore, calls Save, compares the text in the data folder
 * with an expected string, then opens the next scene's store and reads the values again. Loading
 * tests go the other way and plant a save file or preferences before the store is made, because
 * the store reads them as it comes up. The SaveFormatTest cases call the savefile functions
 * directly, with no runtime. Most store tests use a folder in memory whose writes can be made to
 * fail; DiskFixture swaps in a real one for renames, pipes and folders.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "store/TrainingSettings.h"
#include "platform/core/Log.h"
#include "platform/services/ImageHeader.h"
#include "store/SaveFormat.h"
#include "store/SerializableDictionary.h"
#include "store/Utf8.h"
#include "support/TempDir.h"
#include "store/StoreFixture.h"

using namespace cw;
using cw::test::StoreFixture;

namespace {

// Serves both as the exact text a save must produce and as the player's game that loading tests
// plant, so a change here moves both. Member order is fixed, with longKeys sitting between intKeys
// and intValues, and keys are in byte order: "Language" comes before "day" because capitals sort
// first. Tests that expect day 14 or language 1 take them from here.
const char* kExample =
    R"({"stringKeys":["CompanyName"],"stringValues":["HiperX"],"intKeys":["Language","day"],"longKeys":["Balance"],)"
    R"("intValues":[1,14],"floatKeys":["MarketMultiplier"],"floatValues":[1.25],"boolKeys":["Snow"],"boolValues":[1],)"
    R"("longValues":[25000000],"ColorKeys":[],"ColorR":[],"ColorG":[],"ColorB":[],"ColorA":[],"Vector2Keys":[],)"
    R"("Vector2X":[],"Vector2Y":[]})";

// The same members in the same order as the example, each with an empty array. It still counts as
// a save, since the arrays are present, while a bare "{}" does not.
const char* kEmpty =
    R"({"stringKeys":[],"stringValues":[],"intKeys":[],"longKeys":[],"intValues":[],"floatKeys":[],"floatValues":[],)"
    R"("boolKeys":[],"boolValues":[],"longValues":[],"ColorKeys":[],"ColorR":[],"ColorG":[],"ColorB":[],"ColorA":[],)"
    R"("Vector2Keys":[],"Vector2X":[],"Vector2Y":[]})";

// Counts entries, not distinct names: a key held in three maps adds three. Tests use it to show
// that a read inserted nothing or that a load left the store empty.
size_t Entries(const StateStore& s) {
  return s.ints.size() + s.strings.size() + s.floats.size() + s.longs.size() + s.bools.size() + s.Colors.size() +
         s.Vectors.size();
}

// Looks for the save file when the body runs, not when the routine is created, which is how a test
// sees whether the write came before the continuation. It keeps the pointers until then, so what
// they point to must outlive the routine.
Routine Mark(bool* ran, MemoryDataDir* data, bool* fileWasThere) {
  *fileWasThere = data->files.count("/save.txt") > 0;
  *ran = true;
  // This makes the function a coroutine; calling it only builds the routine, and the lines above
  // wait until something starts it.
  co_return;
}

// --- accessors --------------------------------------------------------------------------------------

TEST_F(StoreFixture, MapsAreIndependentAndGettersNeverInsert) {
  StateStore* s = MakeStore();
  // A lookup that used the map's operator[] would return the default too but leave an entry
  // behind, hence the count on the next line.
  EXPECT_EQ(s->GetInt("X", 5), 5);
  EXPECT_EQ(Entries(*s), 0u);

  s->SetInt("X", 1, false);
  s->SetString("X", "text", true);
  // "X" exists as an int and as a string by now, yet the float and long reads still give their
  // defaults: the type chooses the map, and no value is converted from another.
  EXPECT_EQ(s->GetFloat("X", 2), 2);
  EXPECT_EQ(s->GetLong("X", -1), -1);
  EXPECT_EQ(s->GetInt("X", 0), 1);
  EXPECT_EQ(s->GetString("X", ""), "text");
  // Colours and vectors take no default from the caller: an absent colour reads as opaque white
  // and an absent vector as zero.
  EXPECT_EQ(s->GetColor("none"), (StoreColor{1, 1, 1, 1}));
  EXPECT_EQ(s->GetVector2("none"), (StoreVector2{0, 0}));
  EXPECT_EQ(Entries(*s), 2u);

  // The unary plus turns each lambda into a plain function pointer. Without it the lambdas have
  // five different types and the list could not be deduced.
  for (auto* set : {+[](StateStore& st) { st.SetFloat("X", 1); }, +[](StateStore& st) { st.SetLong("X", 1); },
                    +[](StateStore& st) { st.SetBool("X", true); }, +[](StateStore& st) { st.SetColor("X", {}); },
                    +[](StateStore& st) { st.SetVector2("X", {}); }})
    set(*s);
  // The five setters add one "X" each to the int and the string already there, which makes seven.
  // One DeleteKey then has to clear the name from every map, and deleting an unknown key must do
  // nothing.
  EXPECT_EQ(Entries(*s), 7u);
  s->DeleteKey("X");
  s->DeleteKey("never there");
  EXPECT_EQ(Entries(*s), 0u);
}

// A reference reads and writes what a key lookup would, however the map moved meanwhile, and
// counts in the absent-reads list as a plain read or write does.
TEST_F(StoreFixture, ReferencesReadAsLookupsAndNoteAbsentKeys) {
  StateStore* s = MakeStore();
  // Recording has to be on before the first read, as the list gathers keys while they are asked
  // for.
  s->RecordAbsentReads(true);
  StateStore::IntRef i("Level");
  const StateStore::LongRef l("Money");
  const StateStore::FloatRef f("Share");
  EXPECT_EQ(s->GetInt(i, 3), 3);
  EXPECT_EQ(s->GetLong(l, -4), -4);
  EXPECT_EQ(s->GetFloat(f, 0.5f), 0.5f);
  // Each entry is the type, a space and the key, so the same name read as two types would be
  // listed twice. The set sorts them as text: float, int, long.
  EXPECT_EQ(s->AbsentReads(), (std::set<std::string>{"float Share", "int Level", "long Money"}));
  s->SetInt(i, 7);  // a write through the reference answers the read
  EXPECT_EQ(s->AbsentReads(), (std::set<std::string>{"float Share", "long Money"}));
  // "Other" is here only to be erased below, so that the entries shift after the reference has
  // already found "Level" once.
  s->SetInt("Other", 1, false);
  EXPECT_EQ(s->GetInt(i, 0), 7);
  s->DeleteKey("Other");  // an erase moves entries: the reference finds its key again
  s->SetInt("Level", 9, false);
  EXPECT_EQ(s->GetInt(i, 0), 9);
  // With its key gone the reference must fall back to the default 2 and not give the 9 it saw
  // last; that read also puts "int Level" back on the list.
  s->DeleteKey("Level");
  EXPECT_EQ(s->GetInt(i, 2), 2);
  EXPECT_EQ(s->AbsentReads(), (std::set<std::string>{"float Share", "int Level", "long Money"}));
  s->RecordAbsentReads(false);
}

TEST_F(StoreFixture, AddIntIsAPlain32BitAddition) {
  StateStore* s = MakeStore();
  // The third argument is the starting value for an absent key: 10 + 3 gives 13.
  s->AddInt("Y", 3, 10);
  EXPECT_EQ(s->GetInt("Y", 0), 13);
  s->SetInt("Max", std::numeric_limits<int>::max());
  // 2147483647 + 1 has to come out as -2147483648, neither clamped nor widened. Overflow of a
  // signed int is undefined in C++, so the addition must be carried out in a form that wraps.
  s->AddInt("Max", 1);
  EXPECT_EQ(s->GetInt("Max", 0), std::numeric_limits<int>::min());
}

// --- the save file ------------------------------------------------------------------------------------

TEST_F(StoreFixture, WritesTheDocumentedExampleByteForByte) {
  StateStore* s = MakeStore();
  // The values are set in a different order from the file's, "day" before "Language", so the
  // comparison also proves that the writer orders keys by itself.
  s->SetString("CompanyName", "HiperX");
  s->SetInt("day", 14);
  s->SetInt("Language", 1);
  s->SetLong("Balance", 25000000);
  s->SetFloat("MarketMultiplier", 1.25f);
  s->SetBool("Snow", true);
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(File("/save.txt"), kExample);
  // A successful save also marks the preferences and flushes them; the next check counts that
  // flush.
  EXPECT_EQ(ts.prefs->GetInt("JsonCreated"), 1);
  EXPECT_GE(ts.prefs->saves, 1);
}

TEST_F(StoreFixture, AnEmptyStoreWritesEighteenEmptyArraysAndLoadsBackEmpty) {
  // Groups without entries are still written out in full, and loading them must not create
  // entries.
  MakeStore()->Save();
  EXPECT_EQ(File("/save.txt"), kEmpty);
  EXPECT_EQ(Entries(*NextSceneStore()), 0u);
}

TEST_F(StoreFixture, SaveLoadSaveGivesIdenticalText) {
  StateStore* s = MakeStore();
  for (int i = 0; i < 200; ++i) {
    // 7919 shares no factor with 1000, so the 200 keys are distinct but arrive in scrambled order.
    // For i = 1 the result is 919, which is why the checks below read "Key919" and expect 1/4 and
    // the text with number 1.
    std::string k = "Key" + std::to_string(i * 7919 % 1000);
    s->SetInt(k, i * -31);
    // Shifting by 40 bits puts the values well beyond 32 bits, so a long that passed through an
    // int on the way would be caught.
    s->SetLong(k, int64_t(i) << 40);
    s->SetFloat(k, 1.0f / float(i + 3));
    s->SetString(k, "Microсoft №" + std::to_string(i) + " \"quoted\" \\ tab\t");
    s->SetBool(k, i % 3 == 0);
    s->SetColor(k, {0.1f, 0.2f, 0.3f, 0.4f});
    s->SetVector2(k, {-5, 7.5f});
  }
  // The smallest long has no positive counterpart, so a parser that reads the digits first and
  // negates them afterwards would overflow here.
  s->SetLong("Min", std::numeric_limits<int64_t>::min());
  s->Save();
  std::string first = File("/save.txt");
  // 200 keys in seven maps and "Min" make 1401 entries; the reloaded store must have as many.
  size_t count = Entries(*s);

  StateStore* t = NextSceneStore();
  EXPECT_EQ(t->GetColor("Key919"), (StoreColor{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(t->GetVector2("Key919"), (StoreVector2{-5, 7.5f}));
  EXPECT_EQ(t->GetString("Key919", ""), "Microсoft №1 \"quoted\" \\ tab\t");
  EXPECT_EQ(t->GetFloat("Key919", 0), 0.25f);
  EXPECT_EQ(t->GetLong("Min", 0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Entries(*t), count);
  // Writing the loaded state again must give the same bytes. This fails if the key order, the
  // float texts or the string escapes change in a round trip, even where the values compare equal.
  t->Save();
  EXPECT_EQ(File("/save.txt"), first);
}

TEST(SaveFormatTest, FloatsTakeTheShortestTextThatReadsBackExactly) {
  // The rows cover the ends of the float range. The smallest denormal is about 1.4e-45, yet
  // "1e-45" is enough because it reads back to the same float; a third needs eight digits.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1.25f, "1.25"}, {0.1f, "0.1"}, {-0.0f, "-0"}, {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"}, {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (auto& c : cases) {
    std::string s;
    savefile::AppendFloat(s, c.value);
    EXPECT_EQ(s, c.text);
    StateStore::SaveObject rec;
    std::string error;
    ASSERT_TRUE(savefile::Read("{\"floatValues\":[" + s + "]}", rec, error)) << error;
    // The sign is compared separately because -0.0f == 0.0f is true, so the value check alone
    // would let "-0" lose its minus.
    EXPECT_EQ(std::signbit(rec.floatValues[0]), std::signbit(c.value));
    EXPECT_EQ(rec.floatValues[0], c.value) << s;
  }
}

TEST_F(StoreFixture, NonFiniteFloatsAreWrittenAsZeroAndLogged) {
  StateStore* s = MakeStore();
  // JSON has no spelling for NaN or infinity, so writing them as they are would make the whole
  // save unreadable.
  s->SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
  s->SetColor("Sky", {std::numeric_limits<float>::infinity(), 0.5f, 0.5f, 1});
  Log::Capture log;
  s->Save();
  EXPECT_TRUE(log.Contains("Broken"));
  EXPECT_TRUE(log.Contains("Sky"));
  StateStore* t = NextSceneStore();
  // The default 9 tells the cases apart: 0 means the entry was written as zero, 9 would mean it
  // had been dropped. In the colour only the infinite channel is replaced.
  EXPECT_EQ(t->GetFloat("Broken", 9), 0);
  EXPECT_EQ(t->GetColor("Sky").r, 0);
  EXPECT_EQ(t->GetColor("Sky").g, 0.5f);
}

TEST_F(StoreFixture, TextsAreWrittenAsValidUtf8Json) {
  StateStore* s = MakeStore();
  s->SetString("CompanyName0", "Microсoft");           // a Cyrillic letter inside
  // 0xC3 opens a two-byte sequence that "(" does not continue, and 0xFF occurs nowhere in UTF-8.
  // The literal is split before "end" because the "e" would otherwise be read as another hex
  // digit.
  s->SetString("CompanyName", "Bad\xC3(\xFF" "end");  // broken bytes from a typed name
  s->SetString("Ctl", std::string("a\x01" "b\nc", 5));
  s->Save();
  std::string text = File("/save.txt");
  EXPECT_TRUE(utf8::Valid(text));
  EXPECT_NE(text.find("\"Micro\xD1\x81oft\""), std::string::npos);
  EXPECT_NE(text.find("\"a\\u0001b\\nc\""), std::string::npos) << text;
  StateStore* t = NextSceneStore();
  // Each broken byte turns into one replacement character, U+FFFD, and the bracket between them
  // survives.
  EXPECT_EQ(t->GetString("CompanyName", ""), "Bad\xEF\xBF\xBD(\xEF\xBF\xBD" "end");
  EXPECT_EQ(t->GetString("Ctl", ""), std::string("a\x01" "b\nc", 5));
}

TEST(SaveFormatTest, ReadsEscapesSurrogatePairsAndSkipsUnknownMembers) {
  StateStore::SaveObject rec;
  std::string error;
  // One text gathers what a foreign writer may produce: a byte order mark, blanks around names, a
  // nested unknown member, escaped slashes and letters, a character beyond 16 bits as two escapes,
  // and null for an array.
  ASSERT_TRUE(savefile::Read("\xEF\xBB\xBF { \"extra\": {\"a\":[1,{\"b\":null}]},\n \"stringKeys\" : [\"k\\u0441\\/\"],"
                             "\"stringValues\":[\"\\ud83d\\ude00 \\u00e9\"], \"intValues\":[2.9, 1e12, true],"
                             "\"ColorR\":null }",
                             rec, error))
      << error;
  EXPECT_EQ(rec.stringKeys[0], "k\xD1\x81/");
  EXPECT_EQ(rec.stringValues[0], "\xF0\x9F\x98\x80 \xC3\xA9");
  // An int is cut toward zero (2.9 gives 2), held at its bound (1e12 gives the largest int), and
  // true counts as 1.
  EXPECT_EQ(rec.intValues, (std::vector<int>{2, std::numeric_limits<int>::max(), 1}));
  EXPECT_TRUE(rec.ColorR.empty());

  // The rejected texts are, in turn, empty input, an array as the root, a wrong element type in
  // two groups, a missing closing brace, text after the end, and a string that never closes.
  for (const char* bad : {"", "[]", "{\"intValues\":[\"x\"]}", "{\"stringKeys\":[1]}", "{\"intKeys\":[\"a\"]",
                          "{\"intKeys\":[\"a\"]} trailing", "{\"stringKeys\":[\"unterminated]}"}) {
    EXPECT_FALSE(savefile::Read(bad, rec, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// A save file holds the record: every text the game writes reads, and so does a record a tester
// cut down to a few groups; JSON that is something else does not.
TEST(SaveFormatTest, ASaveFileMustHoldTheRecord) {
  StateStore::SaveObject empty;
  const std::string written = savefile::Write(empty);
  // Missing groups, unknown members and more values than keys are accepted; two values for the
  // single key "a" lose nothing that had a name.
  for (const std::string& good : {written, std::string(kExample), std::string(R"({"intKeys":["day"],"intValues":[9]})"),
                                  std::string(R"({"intKeys":["a"],"intValues":[1,2],"stringKeys":[]})"),
                                  std::string(R"({"ColorKeys":[],"extra":{"ints":{}}})")}) {
    StateStore::SaveObject rec;
    std::string error;
    EXPECT_TRUE(savefile::ReadSave(good, rec, error)) << good << ": " << error;
  }
  // Keys without values are refused, since such a load would silently lose entries. Null arrays do
  // not count as arrays of the record, and for colours each channel must reach the number of keys:
  // here only ColorA falls short.
  struct Case {
    const char* text;
    const char* why;
  } bad[] = {
      {R"({"ints":{"JsonCreated":1,"AutosaveCreated":1},"strings":{"AutosaveDate":"05.03.2015"}})",
       "without any array of a save record"},
      {"{}", "without any array of a save record"},
      {R"({"intKeys":null,"stringKeys":null})", "without any array of a save record"},
      {R"({"intKeys":["a","b"],"intValues":[1]})", "intKeys has 2 keys but intValues only 1 values"},
      {R"({"stringKeys":["s"]})", "stringKeys has 1 keys but stringValues only 0 values"},
      {R"({"ColorKeys":["c"],"ColorR":[1],"ColorG":[1],"ColorB":[1]})", "ColorKeys has 1 keys but ColorA only 0 values"},
      {R"({"intKeys":[1],"intValues":[1]})", "expected a string"},
  };
  for (const Case& c : bad) {
    StateStore::SaveObject rec;
    std::string error;
    EXPECT_FALSE(savefile::ReadSave(c.text, rec, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    // A refused text leaves the record empty, even where "a" and "b" had parsed before the
    // shortage showed, so a caller cannot load half a save.
    EXPECT_TRUE(rec.intKeys.empty() && rec.intValues.empty()) << c.text;
  }
}

// Numbers beyond their type are held at its nearest value, whatever their exponent: a float read
// as the largest float or as zero (with its sign), an integer at its bounds or zero; nothing marks
// the save damaged.
TEST(SaveFormatTest, NumbersBeyondTheirTypeAreClampedConsistently) {
  const float big = std::numeric_limits<float>::max();
  // Each text goes through the float, int and long arrays. 1e300 fits a double but not a float,
  // 1e309 fits neither, and "0e999" stays zero however large its exponent.
  struct Case {
    const char* text;
    float asFloat;
    int asInt;
  } cases[] = {
      {"1e39", big, std::numeric_limits<int>::max()},      {"1e309", big, std::numeric_limits<int>::max()},
      {"-1e999", -big, std::numeric_limits<int>::min()},   {"123456e99999", big, std::numeric_limits<int>::max()},
      {"1e-50", 0, 0},                                      {"-0.0001e-400", -0.0f, 0},
      {"1e300", big, std::numeric_limits<int>::max()},      {"0e999", 0, 0},
  };
  for (auto& c : cases) {
    StateStore::SaveObject rec;
    std::string error;
    std::string text = std::string("{\"floatValues\":[") + c.text + "],\"intValues\":[" + c.text + "],\"longValues\":[" +
                       c.text + "]}";
    ASSERT_TRUE(savefile::Read(text, rec, error)) << c.text << ": " << error;
    EXPECT_EQ(rec.floatValues[0], c.asFloat) << c.text;
    EXPECT_EQ(std::signbit(rec.floatValues[0]), std::signbit(c.asFloat)) << c.text;
    EXPECT_EQ(rec.intValues[0], c.asInt) << c.text;
    // For the long only the direction is checked: positive where the int is positive, and zero or
    // below in the other rows.
    EXPECT_EQ(rec.longValues[0] > 0, c.asInt > 0) << c.text;
  }
}

// Keys that differ only in broken byte sequences are one key in memory, as they are in the file:
// the second write replaces the first (and says so), and a reload gives what memory held.
TEST_F(StoreFixture, KeysWithBrokenUtf8AreOneKeyInMemoryAsInTheFile) {
  StateStore* s = MakeStore();
  Log::Capture log;
  // 0xFF, 0xFE and a lone 0xC3 each become U+FFFD, so all three names end as the same key. The
  // string goes into its own map and leaves the int alone.
  s->SetInt("Name\xFF", 1);
  s->SetInt("Name\xFE", 2);
  s->SetString("Name\xC3", "x");
  EXPECT_TRUE(log.Contains("kept as \"Name\xEF\xBF\xBD\""));
  EXPECT_EQ(s->ints.size(), 1u);
  EXPECT_EQ(s->GetInt("Name\xFF", 0), 2);
  EXPECT_EQ(s->GetInt("Name\xEF\xBF\xBD", 0), 2);
  s->Save();
  StateStore* t = NextSceneStore();
  // Lookups and deletes repair the key in the same way as writes, so a broken spelling that was
  // not used before still finds the entry, and "Name\x80" removes it from both maps.
  EXPECT_EQ(t->GetInt("Name\xFE", 0), 2);
  EXPECT_EQ(t->GetString("Name\xFF", ""), "x");
  t->DeleteKey("Name\x80");
  EXPECT_TRUE(t->ints.empty());
  EXPECT_TRUE(t->strings.empty());
}

// --- loading rules -------------------------------------------------------------------------------------

// Whether a game exists is the save's own word: preferences without "JsonCreated" (lost, reset, or
// a kill between the save and their flush) still load it, say so once, and nothing is renamed.
TEST_F(StoreFixture, AnIntactSaveLoadsWhateverThePreferencesSay) {
  ts.data->files["/save.txt"] = kExample;
  Log::Capture log;
  StateStore* s = MakeStore();
  EXPECT_EQ(s->GetString("CompanyName", ""), "HiperX");
  EXPECT_EQ(s->language, 1);
  EXPECT_EQ(StateStore::instance.get(), s);
  // The load leaves a mark in the preferences that the settings were reset, beside the line in the
  // log.
  EXPECT_EQ(ts.prefs->GetInt(StateStore::kSettingsResetPref, 0), 1);
  EXPECT_TRUE(log.Contains("carry no mark of the save"));
  s->SetInt("day", 2);
  // This save writes "JsonCreated", and that is what keeps the next load quiet.
  s->Save();
  EXPECT_EQ(ts.data->files.size(), 1u);  // only save.txt: nothing kept aside or renamed
  EXPECT_EQ(ts.prefs->GetInt("JsonCreated"), 1);

  // Removed so that the last check can tell whether the second load sets it again.
  ts.prefs->DeleteKey(StateStore::kSettingsResetPref);
  StateStore* t = NextSceneStore();  // the preferences know of it now: nothing more to say
  EXPECT_EQ(t->GetInt("day", 0), 2);
  EXPECT_FALSE(ts.prefs->HasKey(StateStore::kSettingsResetPref));
}

// A record in memory (a save file with keys short of their values is kept aside instead: see
// WhatHoldsNoSaveIsKeptAsideAndTheCopiesStay).
TEST_F(StoreFixture, PairsShortArraysDropsLaterDuplicatesAndReadsOnlyOneAsTrue) {
  StateStore::SaveObject record;
  std::string error;
  ASSERT_TRUE(savefile::Read(
      R"({"intKeys":["a","b","a","c"],"intValues":[1,2,3],"boolKeys":["t","two","zero"],"boolValues":[1,2,0],)"
      R"("ColorKeys":["c1","c2"],"ColorR":[0.1,0.2],"ColorG":[0.1,0.2],"ColorB":[0.1],"ColorA":[1,1],)"
      R"("Vector2Keys":["v"],"Vector2X":[3,4],"Vector2Y":[5,6],"stringKeys":["s"]})",
      record, error))
      << error;
  Log::Capture log;
  StateStore* s = MakeStore();
  // The record goes straight into the maps, past the check that would refuse a file with four int
  // keys and three values.
  s->FillMaps(record);
  // The pairs are a=1, b=2 and a=3, with nothing left for "c", so two keys remain and "a" holds 3.
  EXPECT_EQ(s->ints.size(), 2u);
  EXPECT_EQ(s->GetInt("a", 0), 3);  // the later entry wins
  EXPECT_EQ(s->GetInt("c", -1), -1);
  EXPECT_TRUE(s->GetBool("t", false));
  // Only 1 means true. The default here is true, so a false result shows the entry exists and was
  // read as false, not that it was skipped.
  EXPECT_FALSE(s->GetBool("two", true));
  EXPECT_FALSE(s->GetBool("zero", true));
  // The shortest channel sets the number of colours: ColorB has one value, so "c2" is dropped. The
  // spare vector components 4 and 6 have no key and are ignored.
  EXPECT_EQ(s->Colors.size(), 1u);
  EXPECT_EQ(s->GetVector2("v"), (StoreVector2{3, 5}));
  EXPECT_TRUE(s->strings.empty());
  EXPECT_TRUE(log.Contains("intKeys has 4 keys but values for 3"));
  EXPECT_TRUE(log.Contains("ColorKeys has 2 keys but values for 1"));
}

TEST_F(StoreFixture, ADamagedSaveIsMovedAsideBeforeAnySaveCanReplaceIt) {
  ts.prefs->SetInt("JsonCreated", 1);
  ts.data->files["/save.txt"] = "{\"intKeys\":[\"Balance\"";  // cut short
  Log::Capture log;
  StateStore* s = MakeStore();
  EXPECT_EQ(Entries(*s), 0u);
  EXPECT_EQ(File("/save.txt.damaged"), "{\"intKeys\":[\"Balance\"");
  EXPECT_TRUE(log.Contains("damaged"));
  // Without the move this ordinary save would overwrite the only trace of the player's game.
  s->SetInt("day", 1);
  s->Save();
  EXPECT_EQ(File("/save.txt.damaged"), "{\"intKeys\":[\"Balance\"");

  // A second damaged save keeps the first one.
  ts.data->files["/save.txt"] = "garbage";
  NextSceneStore();
  EXPECT_EQ(File("/save.txt.damaged"), "{\"intKeys\":[\"Balance\"");
  // A taken name is not reused; the next file gets a number after it, starting at 2.
  EXPECT_EQ(File("/save.txt.damaged.2"), "garbage");
}

// The old file and "JsonCreated" stay as they were; the scene change still happens, and the next
// scene's store takes the state from memory (once: the scene after it reads the disk again).
TEST_F(StoreFixture, AFailedWriteKeepsTheOldSaveAndPlaysOnInMemory) {
  ts.prefs->SetInt("JsonCreated", 1);
  ts.data->files["/save.txt"] = kExample;
  StateStore* s = MakeStore();
  // Cleared after the load so that a failed save that still set the mark would show up as 1.
  ts.prefs->SetInt("JsonCreated", 0);
  s->SetInt("day", 23);
  ts.data->failWrites = true;
  bool ran = false, fileThere = false;
  Log::Capture log;
  // The result reports the failure, yet the continuation runs: a scene change must not get stuck
  // on a full or locked disk.
  EXPECT_FALSE(s->Save(true, Mark(&ran, ts.data, &fileThere)));
  EXPECT_TRUE(ran);
  EXPECT_EQ(File("/save.txt"), kExample);
  EXPECT_EQ(ts.prefs->GetInt("JsonCreated", 0), 0);
  EXPECT_EQ(ts.prefs->saves, 0);
  EXPECT_TRUE(log.Contains("could not be saved to mem:/save.txt (Permission denied)"));

  StateStore* next = NextSceneStore();
  EXPECT_EQ(next->GetInt("day", 0), 23);
  EXPECT_EQ(next->GetString("CompanyName", ""), "HiperX");
  rt->Frame(0.02f);
  ts.prefs->SetInt("JsonCreated", 1);
  // Day 14 is still the one in the file. Getting 23 here would mean the state in memory had been
  // handed on a second time.
  EXPECT_EQ(NextSceneStore()->GetInt("day", 0), 14);
}

TEST_F(StoreFixture, TheContinuationStartsOnlyAfterTheWriteAndOnlyWhenAsked) {
  StateStore* s = MakeStore();
  bool ran = false, fileThere = false;
  // With false as the first argument the routine is dropped without being started, although the
  // save itself succeeds.
  s->Save(false, Mark(&ran, ts.data, &fileThere));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(s->Save(true, Mark(&ran, ts.data, &fileThere)));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(fileThere);
}

TEST_F(StoreFixture, CopiesGetTheSameText) {
  StateStore* s = MakeStore();
  s->SetInt("day", 3);
  EXPECT_TRUE(s->Save(false, {}, "/backup.txt"));
  EXPECT_EQ(File("/backup.txt"), File("/save.txt"));
  EXPECT_NE(File("/save.txt"), "<none>");
}

TEST_F(StoreFixture, AppEventsSaveEveryTime) {
  MakeStore();
  rt->Frame(0.02f);
  // Counted after the first frame, so that writes made while the scene starts do not blur the sum.
  int before = ts.data->writes;
  // Five events must give five writes: coming back and gaining focus save too, and an unchanged
  // state is no reason to skip one.
  rt->SendPause(true);
  rt->SendPause(false);
  rt->SendFocus(false);
  rt->SendFocus(true);
  rt->SendQuit();
  EXPECT_EQ(ts.data->writes - before, 5);
}

TEST_F(StoreFixture, AnalyticsPropertiesAtMostEvery300SecondsOfFixedSteps) {
  StateStore* s = MakeStore();
  s->SetLong("Balance", 25000000);
  s->SetLong("Fans", 7);
  // 299 seconds stay just under the limit, and 1.1 more bring the total to 300.1. The small excess
  // keeps rounding in the summed steps from deciding the result.
  rt->RunSeconds(299, 0.02f);
  s->Save();
  EXPECT_EQ(ts.analytics->propertyWrites, 0);
  rt->RunSeconds(1.1, 0.02f);
  s->Save();
  EXPECT_EQ(ts.analytics->properties["balance"], "25000000");
  EXPECT_EQ(ts.analytics->properties["fans"], "7");
  s->Save();
  // Two writes are one each for balance and fans. The save right after them adds none, as sending
  // starts a new wait.
  EXPECT_EQ(ts.analytics->propertyWrites, 2);
}

TEST_F(StoreFixture, InstanceReadsEmptyOnceItsStoreIsGone) {
  StateStore* s = MakeStore();
  EXPECT_EQ(StateStore::instance.get(), s);
  // The store goes with its scene, and the shared instance must then read as empty instead of
  // pointing at a destroyed object.
  rt->NewEmptyScene();
  EXPECT_FALSE(StateStore::instance);
}

// --- the tutorial ----------------------------------------------------------------------------------------

struct TutorialFixture : StoreFixture {
  // Sets up a player who has a saved game of their own and has asked for the tutorial, so a test
  // can tell which of the two was loaded and whether the player's file was touched.
  void SetUp() override {
    StoreFixture::SetUp();
    ts.prefs->SetInt("JsonCreated", 1);
    ts.prefs->SetInt("Training", 1);
    ts.data->files["/save.txt"] = kExample;
  }
  StateStore* TutorialStore() {
    // The preference alone does not start the tutorial; the store also needs a prepared save,
    // given here before it loads. That record has no company name, unlike the player's.
    return MakeStore([](StateStore& s) { s.TrainingSaveFile = R"({"intKeys":["Training","Music"],"intValues":[0,0]})"; });
  }
};

TEST_F(TutorialFixture, LoadsThePreparedSaveAndNeverWrites) {
  StateStore* s = TutorialStore();
  EXPECT_TRUE(s->training);
  EXPECT_EQ(s->GetString("CompanyName", "none"), "none");
  // An odd value, so that a save that wrote its usual 1 would be noticed.
  ts.prefs->SetInt("JsonCreated", 7);
  bool ran = false, fileThere = false;
  rt->Frame(0.02f);
  int writes = ts.data->writes;
  // In the tutorial Save does not start the continuation even when asked to, unlike a save that
  // failed to write. Code that leaves the tutorial cannot rely on it for the scene change.
  s->Save(true, Mark(&ran, ts.data, &fileThere));
  rt->SendPause(true);
  rt->SendQuit();
  EXPECT_FALSE(ran);
  EXPECT_EQ(ts.data->writes, writes);
  EXPECT_EQ(ts.prefs->GetInt("JsonCreated"), 7);
  // The save string is the player's file, not the tutorial's state.
  EXPECT_EQ(s->GetSaveString(), kExample);
}

TEST_F(TutorialFixture, CarriesThePlayersSettingsIntoThePreparedSave) {
  GameObject* carrier = rt->scene()->CreateObject("Training Settings");
  auto* carried = carrier->AddComponent<TrainingSettings>();
  rt->Frame(0.02f);  // its start keeps it across scene loads
  rt->NewEmptyScene();
  // An empty prepared save makes this an ordinary store although the preference still asks for the
  // tutorial, so it can stand for the player's menu.
  StateStore* menuStore = MakeStore([](StateStore& s) { s.TrainingSaveFile.clear(); });
  menuStore->SetInt("Language", 2);
  menuStore->SetInt("Theme", 1);
  carried->SaveSettings(menuStore);
  EXPECT_EQ(carried->values, (std::array<int, 5>{0, 2, 1, 1, 1}));

  StateStore* s = NextSceneStore([](StateStore& st) { st.TrainingSaveFile = R"({"intKeys":["AnimSpeed"],"intValues":[2]})"; });
  ASSERT_TRUE(s->training);
  EXPECT_EQ(s->GetInt("Language", -1), 2);
  EXPECT_EQ(s->language, 2);
  EXPECT_EQ(s->GetInt("Music", -1), 1);
  // These are forced to 0 whatever the prepared save says: its AnimSpeed of 2 must not survive.
  for (const char* off : {"AutosaveIcon", "AutoResuming", "AutosaveInterval", "AnimSpeed"}) EXPECT_EQ(s->GetInt(off, -1), 0) << off;
}

TEST_F(TutorialFixture, WithoutAPreparedSaveTheGameIsAnOrdinaryOne) {
  StateStore* s = MakeStore();
  EXPECT_FALSE(s->training);
  EXPECT_EQ(s->GetString("CompanyName", ""), "HiperX");
}

TEST_F(StoreFixture, OnlyOneTrainingSettingsCarrierSurvives) {
  // The 9 marks the first carrier, so the last check can tell which of the two is left. It has to
  // be the older one, since that one holds the settings already collected.
  rt->scene()->CreateObject("Training Settings")->AddComponent<TrainingSettings>()->values[0] = 9;
  rt->Frame(0.02f);
  rt->NewEmptyScene();
  rt->scene()->CreateObject("Training Settings")->AddComponent<TrainingSettings>();
  rt->Frame(0.02f);
  rt->Frame(0.02f);
  auto all = rt->FindObjectsOfType<TrainingSettings>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->values[0], 9);
}

// --- the logo ----------------------------------------------------------------------------------------------

void WritePng(const std::string& path, uint32_t w, uint32_t h) {
  // Just enough of a PNG to state its size: the 8-byte signature and the 25-byte header chunk,
  // with no pixels. The bytes left at zero include the checksum, so the store must accept "ok.png"
  // from its header alone.
  unsigned char png[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG numbers are big-endian: width starts at byte 16 and height at byte 20, so 256 becomes 0,
  // 0, 1, 0.
  for (int k = 0; k < 4; ++k) png[16 + k] = (w >> (24 - 8 * k)) & 0xFF, png[20 + k] = (h >> (24 - 8 * k)) & 0xFF;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(png), sizeof png);
}

TEST_F(StoreFixture, ChoosesTheLogoAndRefusesUnsafeGalleryFiles) {
  test::TempDir dir;
  WritePng(dir / "ok.png", 256, 256);
  WritePng(dir / "huge.png", 5000, 100);
  std::ofstream(dir / "notes.png") << "not a picture";
  // With three logos, 7 and -1 are out of range and fall back to the first. A gallery picture that
  // cannot be used leaves the sprite as it was, and does not fall back to LogoID.
  struct Case {
    int fromGallery;
    int logoId;
    const char* path;  // nullptr: no LogoPath stored
    std::string expected;
  } cases[] = {
      {0, 1, nullptr, "logo1"},
      {0, 7, nullptr, "logo0"},
      {0, -1, nullptr, "logo0"},
      {1, 1, "", "previous"},
      {1, 1, nullptr, "previous"},
      {1, 0, "/ok.png", FileSpriteName(dir.path + "/ok.png")},
      {1, 0, "/huge.png", "previous"},
      {1, 0, "/notes.png", "previous"},
      {1, 0, "/missing.png", "previous"},
  };
  for (auto& c : cases) {
    ts.prefs->SetInt("JsonCreated", 1);
    std::string save = R"({"intKeys":["LogoFromGallery","LogoID"],"intValues":[)" + std::to_string(c.fromGallery) +
                       "," + std::to_string(c.logoId) + "]";
    // A null path leaves the key out of the save, while an empty one stores an empty text; the
    // inner test keeps the folder from being put in front of the empty path.
    if (c.path) save += R"(,"stringKeys":["LogoPath"],"stringValues":[")" + (*c.path ? dir.path + c.path : "") + "\"]";
    rt->NewEmptyScene();
    static_cast<MemoryDataDir*>(rt->services().data.get())->files["/save.txt"] = save + "}";
    StateStore* s = MakeStore([](StateStore& st) {
      st.Logos = {"logo0", "logo1", "logo2"};
      st.LogoSprite = "previous";
    });
    EXPECT_EQ(s->LogoSprite, c.expected) << save;
  }
}

// --- a real data folder ---------------------------------------------------------------------------------------

struct DiskFixture : StoreFixture {
  test::TempDir dir;
  // Borrowed: the services own the folder once it is moved in, so the pointer is good only while
  // they keep it.
  LocalDataDir* disk = nullptr;
  void StartRuntime() override {
    auto d = std::make_unique<LocalDataDir>(dir.path);
    disk = d.get();
    // The folder must be replaced before the base starts the runtime, which works with the
    // services it finds at that point.
    ts.services.data = std::move(d);
    StoreFixture::StartRuntime();
  }
};

TEST_F(DiskFixture, AKillBeforeTheRenameLeavesTheOldSaveReadable) {
  StateStore* s = MakeStore();
  s->SetString("CompanyName", "HiperX");
  ASSERT_TRUE(s->Save());
  s->SetString("CompanyName", "Changed");
  // Returning false stops the write with the new text ready but not yet in the save's place.
  disk->beforeRename = [](const std::string&) { return false; };  // killed here
  EXPECT_FALSE(s->Save());
  disk->beforeRename = nullptr;
  // No scene change was asked for with the failed save, so its state is not carried over in memory
  // and the next store reads the old file.
  EXPECT_EQ(NextSceneStore()->GetString("CompanyName", ""), "HiperX");
}

TEST_F(DiskFixture, AnUnreadableFileOnDiskIsMovedAside) {
  std::ofstream(dir / "save.txt") << "{\"intKeys\":[";
  ts.prefs->SetInt("JsonCreated", 1);
  StateStore* s = MakeStore();
  EXPECT_EQ(Entries(*s), 0u);
  EXPECT_TRUE(disk->Exists("/save.txt.damaged"));
  EXPECT_FALSE(disk->Exists("/save.txt"));
}

// JSON that is no save, or no file at all in the save's place: kept aside under the damaged name as
// it is (a pipe is never opened, so nothing waits for a writer), the start scene is told, and the
// copies stay as they were for the player to restore, after the new state's own save too.
TEST_F(DiskFixture, WhatHoldsNoSaveIsKeptAsideAndTheCopiesStay) {
  namespace fs = std::filesystem;
  // Each case builds its own obstacle at the given path and names the file type that must turn up
  // under the damaged name, which shows that the thing itself was moved and not copied or
  // replaced.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    fs::file_type kept;
  } cases[] = {
      {"the preferences' text",
       [](const std::string& p) { std::ofstream(p) << R"({"ints":{"JsonCreated":1,"AutosaveCreated":1},"strings":{}})"; },
       fs::file_type::regular},
      {"{}", [](const std::string& p) { std::ofstream(p) << "{}"; }, fs::file_type::regular},
      {"keys without their values",
       [](const std::string& p) { std::ofstream(p) << R"({"intKeys":["day","month"],"intValues":[5]})"; },
       fs::file_type::regular},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // An earlier case may have left a folder or a pipe under these names, so whole trees are
    // removed; the error code keeps a missing name from throwing.
    for (const char* f : {"save.txt", "save.txt.damaged", "autosave.txt", "backup.txt"}) fs::remove_all(dir / f, ec);
    ts.prefs->SetInt("JsonCreated", 1);
    // Cleared in each round, or the notice of the previous case would satisfy the check below.
    ts.prefs->DeleteKey(StateStore::kDamagedNoticePref);
    std::ofstream(dir / "autosave.txt") << kExample;
    std::ofstream(dir / "backup.txt") << kEmpty;
    c.make(dir / "save.txt");
    Log::Capture log;
    StateStore* s = NextSceneStore();
    EXPECT_EQ(Entries(*s), 0u);
    // the log names the save and where it went by their whole paths
    const std::string save = dir / "save.txt";
    EXPECT_TRUE(log.Contains(c.kept == fs::file_type::regular ? "The save file " + save + " is damaged ("
                                                              : "The save " + save + " is not a file"));
    EXPECT_TRUE(log.Contains("kept aside and the game starts empty"));
    EXPECT_TRUE(log.Contains("The unreadable save was moved to " + dir / "save.txt.damaged"));
    // The type is asked for without opening anything, so the check itself cannot block on the
    // pipe.
    EXPECT_EQ(fs::symlink_status(dir / "save.txt.damaged").type(), c.kept);
    // The place must be free again: a file cannot be renamed over a folder, so the save below
    // would fail if one were left.
    EXPECT_FALSE(disk->Occupied("/save.txt"));
    // The notice holds the bare file name, while the log lines give the whole path.
    EXPECT_EQ(ts.prefs->GetString(StateStore::kDamagedNoticePref, ""), "save.txt.damaged");
    s->SetInt("day", 2);
    ASSERT_TRUE(s->Save());
    s->WaitForWrites();
    EXPECT_EQ(fs::symlink_status(dir / "save.txt.damaged").type(), c.kept);
    EXPECT_EQ(disk->Read("/autosave.txt").value_or(""), kExample);
    EXPECT_EQ(disk->Read("/backup.txt").value_or(""), kEmpty);
  }
}

// --- the serialisable dictionary ---------------------------------------------------------------------------------

TEST(SerializableDictionaryTest, MirrorsItsPairsAndRefusesUnevenLists) {
  SerializableDictionary<std::string, int> d;
  d["a"] = 1;
  d["b"] = 2;
  // The lists follow the map only when this is called, and the map follows the lists only on
  // OnAfterDeserialize; in between the two sides may differ, as the pushes below show.
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.values, (std::vector<int>{1, 2}));
  d.keys.push_back("c");
  d.values.push_back(3);
  d.OnAfterDeserialize();
  EXPECT_EQ(d.at("c"), 3);
  // Leaves three keys against two values, the counts the message must name.
  d.values.pop_back();
  try {
    d.OnAfterDeserialize();
    // Reached only if nothing was thrown. FAIL records the failure and returns from the test, so
    // the catch below does not swallow it.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
                 "serializable.");
  }
}

}  // namespace
