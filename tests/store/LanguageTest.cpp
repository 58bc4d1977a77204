/*
 * Tests text lookup, language switching, the labels and fonts that follow the language, and the
 * UTF-8 and core-count helpers. The fixture writes small language files into a temporary folder,
 * starts a runtime on them and adds a StateStore, which loads English. A test then changes
 * language through Switch and reads the result from LanguageController or from a component. The
 * controller's state is static and outlives a runtime, so it is reset around each fixture test.
 * Components added by a test get their texts or fonts in the next Frame call, so checks on those
 * come after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Kit.h"
#include "platform/ui/UiSystem.h"
#include "store/CustomMath.h"
#include "store/FontUpdater.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"
#include "store/TextLanguage.h"
#include "store/Utf8.h"
#include "support/TempDir.h"

using namespace cw;

namespace {

// A runtime whose resources are language files written by the test.
struct LanguageFixture : ::testing::Test {
  test::TempDir assets;
  std::unique_ptr<TestServices> ts;
  std::unique_ptr<Runtime> rt;
  // Not owned: the component belongs to the scene, so a test that makes a new scene has to set
  // this pointer again.
  StateStore* store = nullptr;

  void SetUp() override {
    LanguageController::Reset();
    std::filesystem::create_directories(assets / "Languages");
    // "hello" appears twice and "empty" has no text on purpose, so one file covers duplicates and
    // empty values. The files have to be in place before the store is added below.
    Write(0, R"({"values":[{"id":"hello","value":"Hello"},{"id":"empty","value":""},{"id":"hello","value":"Hi"},)"
             R"({"id":"title","value":"usb-C"}]})");
    Write(1, R"({"values":[{"id":"hello","value":"Привет"},{"id":"title","value":"мОЩНОСТЬ"}]})");
    Write(8, R"({"values":[{"id":"hello","value":"Cześć"}]})");
    ts = std::make_unique<TestServices>(assets.path);
    rt = std::make_unique<Runtime>(std::move(ts->services));
    rt->NewEmptyScene();
    store = rt->scene()->CreateObject("Manager")->AddComponent<StateStore>();  // loads English
  }
  void TearDown() override {
    // The runtime and its components go first, then the static texts, so nothing of this test
    // reaches the next one.
    rt.reset();
    LanguageController::Reset();
  }
  void Write(int index, const std::string& text) {
    std::ofstream(assets / ("Languages/lang-" + std::to_string(index) + ".json")) << text;
  }
  void Switch(int language) {
    // UpdateLanguage takes no argument, so the choice has to be in the store before the call.
    store->language = language;
    LanguageController::UpdateLanguage();
  }
};

TEST(LanguageBeforeLoadTest, LookupsReturnTheKeyAndReportNothing) {
  LanguageController::Reset();
  TestServices ts;
  // Taken before the services move into the runtime, and read through this pointer afterwards.
  auto* analytics = ts.analytics;
  Runtime rt(std::move(ts.services));
  EXPECT_EQ(LanguageController::GetString("main_save"), "main_save");
  // With nothing loaded the key comes back untouched, without the capital that a missing key gets
  // once texts are loaded.
  EXPECT_EQ(LanguageController::GetCapString("main_save"), "main_save");
  EXPECT_FALSE(LanguageController::HasKey("core"));
  EXPECT_EQ(analytics->events.size(), 0u);
}

TEST_F(LanguageFixture, LooksUpReportsMissingKeysAndCapitalisesByCharacter) {
  auto* analytics = static_cast<RecordingAnalytics*>(rt->services().analytics.get());
  EXPECT_EQ(LanguageController::GetString("hello"), "Hi");  // the later duplicate wins
  EXPECT_EQ(LanguageController::GetCapString("empty"), "");
  EXPECT_EQ(LanguageController::GetCapString("title"), "Usb-C");  // the rest keeps its case
  // A key counts as present even when its text is empty, and looking it up is not reported as
  // missing.
  EXPECT_TRUE(LanguageController::HasKey("empty"));
  EXPECT_EQ(analytics->events.size(), 0u);

  // Capturing has to begin before the first failed lookup, because that lookup is the one that
  // logs.
  Log::Capture log;
  EXPECT_EQ(LanguageController::GetCapString("main_save"), "Main_save");
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "localization_error");
  EXPECT_EQ(analytics->events[0].param, "localization_key_not_found");
  EXPECT_EQ(analytics->events[0].value, "main_save");
  EXPECT_TRUE(log.Contains("Localization error (not found): main_save"));
  // Once a run: a text looked up every frame adds no line after the first.
  for (int i = 0; i < 100; ++i) LanguageController::GetString("main_save");
  // A change of language does not make the same missing key reportable again.
  Switch(1);
  LanguageController::GetString("main_save");
  EXPECT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(log.Count("main_save"), 1);

  // The first letter takes two bytes in UTF-8, so capitalising by bytes would miss or break it.
  EXPECT_EQ(LanguageController::GetCapString("title"), "МОЩНОСТЬ");
}

TEST_F(LanguageFixture, AMissingOrBrokenFileFallsBackToEnglishThenKeepsTheTexts) {
  Switch(1);
  // Russian was loaded just before, so "Hi" can only come from a fallback to file 0.
  Switch(6);  // no such file
  EXPECT_EQ(LanguageController::GetString("hello"), "Hi");
  // An entry without a value makes the whole file count as broken.
  Write(2, "{\"values\":[{\"id\":\"hello\"}]}");
  Switch(2);
  EXPECT_EQ(LanguageController::GetString("hello"), "Hi");

  // Loads Russian again, so that texts kept from before can be told from English ones once file 0
  // is gone too.
  Switch(1);
  std::filesystem::remove(assets / "Languages/lang-0.json");
  Log::Capture log;
  Switch(7);
  EXPECT_EQ(LanguageController::GetString("hello"), "Привет");  // the texts loaded before stay
  EXPECT_TRUE(LanguageController::inited);
  EXPECT_TRUE(log.Contains("stay in use"));
}

TEST_F(LanguageFixture, TextsRefreshBeforeListenersAndDestroyedOnesAreSkipped) {
  GameObject* canvas = rt->scene()->CreateObject("Canvas");
  GameObject* label = rt->scene()->CreateObject("Label", canvas);
  auto* text = label->AddComponent<ui::Text>();
  // Set before TextLanguage is added, which takes the size as the upper bound for best fit at
  // once, before any frame runs.
  text->fontSize = 30;
  auto* tl = label->AddComponent<TextLanguage>();
  tl->key = "hello";
  tl->isCap = true;
  EXPECT_TRUE(text->bestFit);
  EXPECT_EQ(text->maxSize, 30);
  rt->Frame(0.02f);
  EXPECT_EQ(text->text, "Hi");

  std::string seen;
  GameObject* listener = rt->scene()->CreateObject("History");
  auto* owner = listener->AddComponent<TextLanguage>();  // any component will do as an owner
  int calls = 0;
  LanguageController::AddListener(owner, [&] {
    // Reads the label from inside the callback: seeing the new text here shows that labels were
    // refreshed before listeners were called.
    seen = text->text;
    ++calls;
  });
  Switch(1);
  EXPECT_EQ(seen, "Привет");
  rt->DestroyImmediate(listener);
  rt->DestroyImmediate(label);
  // Both owners are gone by now, so this switch must leave calls at 1 and the event without
  // listeners.
  Switch(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LanguageController::updateLanguageEvent.ListenerCount(), 0u);
}

TEST_F(LanguageFixture, KitLabelsFollowTheirKeyAsWrittenOrCapitalised) {
  ui::Kit k(*rt->scene(), rt->scene()->CreateObject("Canvas"));
  // Both labels share one key and differ only in their case, so a difference in text comes from
  // that alone.
  ui::Text* plain = k.Label(k.canvas, "Plain", "title", ui::TextStyle{}).Get<ui::Text>();
  ui::Text* capital = k.Label(k.canvas, "Capital", "title", ui::TextStyle{}, ui::Case::Capitalised).Get<ui::Text>();
  rt->Frame(0.02f);
  EXPECT_EQ(plain->text, "usb-C");
  EXPECT_EQ(capital->text, "Usb-C");
  Switch(1);
  EXPECT_EQ(plain->text, "мОЩНОСТЬ");
  EXPECT_EQ(capital->text, "МОЩНОСТЬ");
}

// A row sized by its contents: a label as wide as its words in the language shown, a fixed part
// after it and a flexible one taking the rest, none stretched to the row's height.
TEST_F(LanguageFixture, AFlowRowSizesItsChildrenByTheirContentsInEveryLanguage) {
  cw::GameObject* canvas = rt->scene()->CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  ui::Kit k(*rt->scene(), canvas);
  ui::UiSystem layout(*rt);
  layout.SetScreenSize(1280, 720);
  ui::Node card = k.canvas.Child("Card").At({0.5f, 0.5f}, 0, 0, 600, 200);
  ui::Node column = card.FlowColumn("Column", 10, {20, 20, 10, 10});
  // The preferred width of 0 leaves the row's width to the column; only the height of 50 is asked
  // for.
  ui::Node row = column.FlowRow("Row", 50, 8).Preferred(0, 50);
  ui::Node label = ui::Kit::Label(row, "Greeting", "hello", ui::TextStyle{24}.NoWrap());
  ui::Node fixed = row.Child("Fixed").Preferred(40, 20);
  ui::Node rest = row.Child("Rest").Preferred(0, 30).Flexible(1, 0);
  ui::Node note = column.Literal("Note", "", ui::TextStyle{20});  // as tall as its one line
  rt->Frame(0.02f);
  auto rect = [&](const ui::Node& n) {
    // Lays out again before each reading, so a rectangle reflects the latest language or text.
    layout.Update();
    return n.rect->worldRect;
  };
  // The card's 600 less the column's padding of 20 on either side gives 560.
  const float inner = 600 - 2 * 20;
  float english = 0;
  for (int language : {0, 1}) {
    Switch(language);
    const ui::UiRect r = rect(row), l = rect(label), f = rect(fixed), x = rect(rest);
    const std::string what = "language " + std::to_string(language);
    EXPECT_NEAR(r.width(), inner, 0.01f) << what;
    EXPECT_NEAR(r.height(), 50, 0.01f) << what;
    EXPECT_GT(l.width(), 0) << what;
    // With a label 100 wide, the fixed part runs from 108 to 148 and the flexible one from 156 to
    // 560, all measured from the row's left edge.
    EXPECT_NEAR(l.xMin, r.xMin, 0.01f) << what;
    EXPECT_NEAR(f.xMin, l.xMax + 8, 0.01f) << what;
    EXPECT_NEAR(f.width(), 40, 0.01f) << what;
    EXPECT_NEAR(f.height(), 20, 0.01f) << what;  // its own height, not the row's
    EXPECT_NEAR(x.xMin, f.xMax + 8, 0.01f) << what;
    EXPECT_NEAR(x.xMax, r.xMax, 0.01f) << what;  // the flexible part takes what is left
    EXPECT_NEAR(x.height(), 30, 0.01f) << what;
    // English has to come first in the loop, since the Russian pass compares its width with this
    // one.
    if (language == 0) english = l.width();
    else EXPECT_GT(l.width(), english + 20);  // "Привет" is wider than "Hi": the row follows
  }
  // in the column, a text is as tall as its line and a row as tall as it prefers
  note.Get<ui::Text>()->text = "One line";
  const ui::UiRect n = rect(note);
  // Loose bounds around one line at size 20, as the exact height depends on the font.
  EXPECT_GT(n.height(), 10);
  EXPECT_LT(n.height(), 40);
  // The y axis points up: the note's top lies the column's gap of 10 below the row's bottom.
  EXPECT_NEAR(n.yMax, rect(row).yMin - 10, 0.01f);
  EXPECT_NEAR(n.width(), inner, 0.01f);
}

TEST_F(LanguageFixture, ATextLanguageWithoutATextIsReported) {
  auto* analytics = static_cast<RecordingAnalytics*>(rt->services().analytics.get());
  Log::Capture log;
  auto* tl = rt->scene()->CreateObject("Bare")->AddComponent<TextLanguage>();
  tl->key = "hello";
  rt->Frame(0.02f);
  EXPECT_TRUE(log.Contains("Localization error (no text): Bare"));
  // The store's slot list looks up its own keys at the same start; only the bare text counts here.
  std::vector<std::string> bare;
  for (auto& e : analytics->events)
    if (e.param == "localization_no_text") bare.push_back(e.value);
  // Comparing the whole list also fails if the same object is reported twice.
  EXPECT_EQ(bare, std::vector<std::string>{"Bare"});
  Switch(1);  // and nothing breaks later
}

TEST_F(LanguageFixture, PolishGivesEveryTextThePolishFontAtTheSceneStart) {
  for (int language : {0, 8}) {
    // A fresh scene for each language, because the font is applied when the scene starts.
    rt->NewEmptyScene();
    store = rt->scene()->CreateObject("Manager")->AddComponent<StateStore>();
    // Set directly, without UpdateLanguage: the fonts have to follow the store's value at the
    // start.
    store->language = language;
    // Created inactive, to show that hidden texts get the font as well.
    GameObject* hidden = rt->scene()->CreateObject("Hidden", nullptr, false);
    auto* a = hidden->AddComponent<ui::Text>();
    auto* b = rt->scene()->CreateObject("Shown")->AddComponent<ui::Text>();
    rt->scene()->CreateObject("Fonts")->AddComponent<FontUpdater>();
    rt->Frame(0.02f);
    std::string want = language == 8 ? "DejaVuSerif" : "DejaVuSans";
    EXPECT_EQ(a->font, want);
    EXPECT_EQ(b->font, want);
  }
}

TEST(Utf8Test, CaseMapsLatinPolishAndCyrillicLetters) {
  // Only the first character changes: "ß" stays, having no single-letter capital here, and each
  // broken byte becomes U+FFFD. The literals around \xFF are split because a hex escape would
  // otherwise swallow the "ab" after it.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"école", "École"},          {"łódź ŻÓŁĆ", "Łódź ŻÓŁĆ"},    {"ąĘśŃ", "ĄĘśŃ"},
      {"ёлка", "Ёлка"},            {"їжак Ґанок", "Їжак Ґанок"},  {"ÿ", "Ÿ"},
      {"ßtraße", "ßtraße"},        {"123 ABC", "123 ABC"},        {"", ""},
      {"jeden Tag", "Jeden Tag"},  {"usb-A", "Usb-A"},
      {"\xFF" "ab\xFF", "\xEF\xBF\xBD" "ab\xEF\xBF\xBD"},
  };
  for (auto& c : cases) EXPECT_EQ(utf8::Capitalize(c.in), c.out) << c.in;
  // Mixed alphabets and U+FFFD itself are well-formed; only the byte encoding is judged.
  EXPECT_TRUE(utf8::Valid("Microсoft \xEF\xBF\xBD"));
  EXPECT_FALSE(utf8::Valid("\xC0\xAF"));  // overlong
  EXPECT_FALSE(utf8::Valid("\xED\xA0\x80"));  // a surrogate
}

// The typewriter cuts texts only where a character starts; a broken byte counts as one character.
TEST(Utf8Test, CountsAndCutsByCharacters) {
  // The starts end with the text's byte length, so there is one more of them than characters.
  // "a€😀" has characters of 1, 3 and 4 bytes, giving 0, 1, 4 and the end at 8: length 3.
  struct Case {
    const char* in;
    std::vector<size_t> starts;
  } cases[] = {
      {"", {0}},
      {"ab", {0, 1, 2}},
      {"Очки", {0, 2, 4, 6, 8}},
      {"a€😀", {0, 1, 4, 8}},
      {"\xD0" "a", {0, 1, 2}},        // a lead byte without its continuation
      {"\xE2\x82", {0, 1, 2}},        // a sequence cut short at the end
  };
  for (auto& c : cases) {
    EXPECT_EQ(utf8::CharacterStarts(c.in), c.starts) << c.in;
    EXPECT_EQ(utf8::Length(c.in), c.starts.size() - 1) << c.in;
  }
}

TEST_F(LanguageFixture, CoresWordFollowsTheLanguage) {
  // Replaces file 0 after it was loaded; switching to the language already in use has to read it
  // again.
  Write(0, R"({"values":[{"id":"core","value":"core"},{"id":"cores","value":"cores"}]})");
  Switch(0);
  struct Case {
    int i, lang;
    const char* word;
  } cases[] = {{1, 0, "core"}, {2, 0, "cores"}, {11, 0, "cores"}, {21, 1, "ядро"}, {11, 1, "ядро"},
               {22, 1, "ядра"}, {12, 1, "ядра"}, {25, 1, "ядер"},  {0, 1, "ядер"}};
  // The language is passed in, not taken from the store, which stays at 0: the Russian words come
  // back although the Russian file holds neither key.
  for (auto& c : cases) EXPECT_EQ(CustomMath::CpuCoresUnit(c.i, c.lang), c.word) << c.i << " " << c.lang;
}

}  // namespace
