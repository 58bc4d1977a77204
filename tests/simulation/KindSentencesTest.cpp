// The sentences that carry a product kind's name (the demand events, the news of the best-selling
// prices), drawn by the game in every language for every kind.
//
// A kind's name comes into them as the language file writes it, the plain plural (nominative), with
// its first letter upper case. Placed inside a sentence it would have to take whatever the words
// around it ask: a case after a preposition (German "nach Laufwerken", Russian and Polish cases),
// an article or a contraction (French "d'ordinateurs", Portuguese "do", Spanish "del"), a verb that
// agrees with it (RAM is singular in most languages, the other kinds plural). So each sentence opens
// with the name as a heading before a colon: there the plain form is right in every language, no
// verb agrees with it, and its capital letter starts the text.
#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <vector>

#include "market/News.h"
#include "simulation/MainSceneFixture.h"
#include "simulation/OfficesController.h"
#include "simulation/RandomEvents.h"
#include "store/Keys.h"

namespace {

constexpr std::array<int, 7> kLanguages{0, 1, 2, 3, 4, 5, 8};

// Words after which a plural noun does not keep its plain form (prepositions that govern another
// case, articles and the contractions of a preposition with one), per language.
const std::set<std::string>& Governing(int language) {
  static const std::set<std::string> none, de{"nach", "für", "von", "mit", "über", "zu", "aus", "bei", "an", "auf", "um", "ohne"},
      ru{"на", "по", "о", "об", "для", "от", "из", "у", "к", "с", "в", "без", "до", "при", "про"},
      pl{"w", "na", "po", "o", "dla", "od", "z", "do", "przy", "bez", "u"},
      fr{"de", "du", "des", "le", "la", "les", "à", "au", "aux", "en", "pour", "par"},
      pt{"de", "do", "da", "dos", "das", "o", "a", "os", "as", "por", "pelo", "pela", "pelos", "pelas", "em", "no", "na", "para"},
      es{"de", "del", "el", "la", "los", "las", "a", "al", "por", "para", "en", "con"};
  switch (language) {
    case 1: return ru;
    case 2: return de;
    case 3: return fr;
    case 4: return pt;
    case 5: return es;
    case 8: return pl;
    default: return none;
  }
}

// The word just before `at` in `text`, lower case as far as ASCII goes (the lists hold lower case).
std::string WordBefore(const std::string& text, size_t at) {
  size_t end = at;
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > 0 && text[begin - 1] != ' ') --begin;
  std::string w = text.substr(begin, end - begin);
  std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return w;
}

struct KindSentences : MainSceneFixture {
  RandomEvents* events = nullptr;
  News* news = nullptr;

  void EnterIn(int lang) {
    language = lang;
    Enter([](StateStore& s) {
      s.SetInt("year", 2013);
      // A news entry of the best-selling prices for each kind (types 10 to 17).
      for (int k = 0; k < keys::kKinds; ++k) {
        s.SetInt(keys::Entry("Type", k), 10 + k);
        s.SetInt(keys::Entry("Min", k), 120);
        s.SetInt(keys::Entry("Max", k), 150);
      }
    });
    events = rt->FindObjectOfType<RandomEvents>();
    news = rt->FindObjectOfType<News>();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(news, nullptr);
    Frame(5);
  }
  // Only kind `k` free of a demand event (`timer` its own demand timer), so the event is about it.
  void OnlyKind(int k, int timer) {
    for (int j = 0; j < keys::kKinds; ++j) store->SetInt(keys::OfKind(j, "DemandTimer"), j == k ? timer : 9);
  }
  struct Drawn {
    const char* what;
    std::string text;
  };
  // The sentences drawn about kind k: its demand events and its best-selling prices' news.
  std::vector<Drawn> Sentences(int k) {
    return {
        {"rise", Event([&] {
           OnlyKind(k, 0);
           events->Roll(9990, 0, 0);
         })},
        {"fall", Event([&] {
           OnlyKind(k, 0);
           events->Roll(9980, 0, 0);
         })},
        {"back to normal", Event([&] {
           // its demand event ends today, and no other kind has one
           for (int j = 0; j < keys::kKinds; ++j) store->SetInt(keys::OfKind(j, "DemandTimer"), j == k ? 1 : 0);
           events->DailyUpdate();
         })},
        {"best-selling prices", news->EntryText(k)},
    };
  }
  std::string Event(const std::function<void()>& start) {
    events->RandomEventText->text.clear();
    start();
    std::string text = events->RandomEventText->text;
    events->CloseRandomEvent();
    return text;
  }
};

TEST_F(KindSentences, EveryKindsNameOpensItsSentenceInItsPlainFormInEveryLanguage) {
  for (int lang : kLanguages) {
    EnterIn(lang);
    for (int k = 0; k < keys::kKinds; ++k) {
      const std::string name = LanguageController::GetCapString(OfficesController::OfficeNameKeys[static_cast<size_t>(k)]);
      for (const auto& d : Sentences(k)) {
        SCOPED_TRACE(std::to_string(lang) + ", kind " + std::to_string(k) + ", " + d.what + ": " + d.text);
        const size_t at = d.text.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_EQ(d.text.find('{'), std::string::npos);
        EXPECT_EQ(Governing(lang).count(WordBefore(d.text, at)), 0u) << "after \"" << WordBefore(d.text, at) << "\"";
        // the heading: first, then a colon (French sets a space before it)
        EXPECT_EQ(at, 0u);
        const std::string after = d.text.substr(name.size(), 2);
        EXPECT_TRUE(after.starts_with(":") || after == " :") << after;
      }
    }
  }
}

// English writes the memory kind "RAM", an acronym, wherever the game names it: the sentences
// above, the research and employees apps' tabs.
TEST_F(KindSentences, EnglishNamesTheMemoryKindRAM) {
  EnterIn(0);
  for (const auto& d : Sentences(keys::kRAM)) EXPECT_TRUE(d.text.starts_with("RAM: ")) << d.what << ": " << d.text;
  for (const char* app : {"ResearchPanel", "EmployeesPanel"}) Named(app)->SetActive(true);
  Frame(2);
  for (const char* tab : {"ResearchTabRAM/Label", "EmployeeTabText4"}) EXPECT_EQ(TextOf(tab), "RAM") << tab;
}

}  // namespace
