// The menu's remote configuration: the version notice and the player polls, on a configuration
// whose fetches the test ends itself.
#include <gtest/gtest.h>

#include "menu/Polls.h"
#include "platform/core/Log.h"
#include "support/MenuFixture.h"

using namespace cw;
using cw::test::MenuFixture;

namespace {

// Fetches end when the test says so, with the document it gives.
struct ScriptedRemote : RemoteConfig {
  std::vector<int> waiting;
  bool Configured() const override { return true; }
  void StartFetch(int ticket) override { waiting.push_back(ticket); }
  void End(int ticket, const std::optional<std::string>& document) { Deliver(ticket, document, 1700000000); }
};

struct RemoteMenu : MenuFixture {
  ScriptedRemote* remote = nullptr;
  RemoteMenu() {
    auto r = std::make_unique<ScriptedRemote>();
    remote = r.get();
    rt.services().remoteConfig = std::move(r);
    rt.services().app.version = "3.1.9";
  }
  // The menu of a returning player in `language`, its fetch ended with `document`.
  void MenuWith(const std::string& document, int language = 0, int answered = 0) {
    OpenMenuWith([&](StateStore& s) {
      s.SetInt("Language", language);
      s.SetBool("v3.0_shown", true);
      s.SetInt("poll_id", answered);
    });
    ASSERT_FALSE(remote->waiting.empty());
    remote->End(remote->waiting.back(), document);
    for (int i = 0; i < 90; ++i) rt.Frame(1.0f / 60);  // the end is taken up, and a panel fades in
  }
  Polls& ThePolls() const { return *Manager()->GetComponent<Polls>(); }
};

// A whole number beyond 64 bits would read as another one (2^64 - 1 as -1): it is refused and
// its key keeps its default; the numbers at the limits are kept.
TEST(RemoteDocument, WholeNumbersBeyond64BitsAreRefusedNotWrapped) {
  Log::Capture log;
  std::map<std::string, std::string> values;
  ASSERT_TRUE(RemoteConfig::ParseDocument(R"({"max":18446744073709551615,"over":9223372036854775808,)"
                                          R"("top":9223372036854775807,"bottom":-9223372036854775808})",
                                          values));
  EXPECT_EQ(values.count("max"), 0u);
  EXPECT_EQ(values.count("over"), 0u);
  EXPECT_EQ(values["top"], "9223372036854775807");
  EXPECT_EQ(values["bottom"], "-9223372036854775808");
  EXPECT_TRUE(log.Contains("Remote configuration max = 18446744073709551615 is outside the 64-bit range"));
}

// One value the game cannot take (beyond a double, a fraction) is dropped with a line saying so;
// the document's other values stay.
TEST(RemoteDocument, OneBadNumberDropsOnlyItsOwnKey) {
  Log::Capture log;
  std::map<std::string, std::string> values;
  ASSERT_TRUE(RemoteConfig::ParseDocument(R"({"huge":1e400,"app_version":"3.2","poll_id":7,"share":0.5,)"
                                          R"("list":[-1E+999,"1e400"],"is_poll":true,"text":"x 1e400 y"})",
                                          values));
  EXPECT_EQ(values.count("huge"), 0u);
  EXPECT_EQ(values.count("share"), 0u);
  EXPECT_EQ(values["app_version"], "3.2");
  EXPECT_EQ(values["poll_id"], "7");
  EXPECT_EQ(values["is_poll"], "true");
  EXPECT_EQ(values["text"], "x 1e400 y");
  EXPECT_TRUE(log.Contains("Remote configuration huge = 1e400 is beyond the range of a number; it is ignored"));
  EXPECT_TRUE(log.Contains("Remote configuration share = 0.5 is not a whole number; it is ignored"));
  EXPECT_FALSE(RemoteConfig::ParseDocument(R"({"cut":1e400)", values));
}

TEST(VersionValue, PartsAreWeighedAndAPartThatIsNotANumberCountsAsZero) {
  struct Case {
    const char* version;
    int64_t value;
  };
  for (const Case& c : {Case{"3.2", 3200}, Case{"3.1.9", 3190}, Case{"3.1.10", 3200}, Case{"1.2.3.4.5", 1234},
                        Case{"3.1-rc", 3000}, Case{"3.x.1", 3010}, Case{"99999999999.1", 100}, Case{"", 0},
                        Case{"..", 0}})
    EXPECT_EQ(SettingsScript::VersionValue(c.version), c.value) << c.version;
}

TEST_F(RemoteMenu, TheNoticeNamesANewerVersionOnlyWhenOneIsPublished) {
  struct Case {
    const char* own;
    const char* published;
    bool notice;
  };
  for (const Case& c : {Case{"3.1.9", "3.2", true}, Case{"3.2", "3.1.10", false}, Case{"3.1.9", "3.1.9", false},
                        Case{"3.0-beta", "9.0", false}, Case{"3.0alfa", "9.0", false}, Case{"3.1.9", "  ", false},
                        Case{"3.1.9", "4.0-rc", true}}) {
    rt.services().app.version = c.own;
    MenuWith(std::string(R"({"app_version": ")") + c.published + "\"}");
    EXPECT_EQ(Active("NewVersionAvailable"), c.notice) << c.own << " / " << c.published;
    if (c.notice) {
      EXPECT_NE(TextOf("NewVersionText").text.find(c.published), std::string::npos);
    }
  }
}

TEST_F(RemoteMenu, AFailedOrUnconfiguredFetchLeavesTheDefaults) {
  MenuWith("not json");
  EXPECT_FALSE(Active("NewVersionAvailable"));
  EXPECT_EQ(remote->LastFetchStatus(), RemoteConfig::Status::Failure);
  EXPECT_EQ(remote->GetString("app_version"), "3.1.9");
  EXPECT_FALSE(ThePolls().PollAvailable);
}

constexpr const char* kPoll =
    R"({"is_poll": true, "poll_id": 6, "poll_titles": "Best part?|Лучшее?|Bester Teil?",
        "poll_answers": "Design/Research/Sales|Дизайн/Исследования/Продажи|Design/Forschung/Verkauf"})";

TEST_F(RemoteMenu, APollIsOfferedInThePlayersLanguageAndAnsweredInEnglish) {
  MenuWith(kPoll, 1);
  Polls& polls = ThePolls();
  ASSERT_TRUE(polls.PollAvailable);
  EXPECT_TRUE(Active("PollPanel"));  // the menu asked for it before it was known
  EXPECT_EQ(TextOf("PollQuestionText").text, "Лучшее?");
  EXPECT_EQ(TextOf("PollAnswerButton1Text").text, "Исследования");
  EXPECT_TRUE(Active("PollAnswerButton2"));
  EXPECT_FALSE(Active("PollAnswerButton3"));  // three answers, four buttons
  Click("PollAnswerButton1");
  ASSERT_FALSE(ts.analytics->events.empty());
  EXPECT_EQ(ts.analytics->events.back().name, "poll_answer");
  EXPECT_EQ(ts.analytics->events.back().value, "Research");
  EXPECT_EQ(Store().GetInt("poll_id", 0), 6);
}

TEST_F(RemoteMenu, AnAnsweredOrMalformedPollIsNotOffered) {
  struct Case {
    const char* document;
    int language, answered;
  };
  for (const Case& c : {
           Case{kPoll, 0, 6},  // this poll was answered
           Case{kPoll, 8, 0},  // no part for Polish, index 8
           Case{R"({"is_poll": true, "poll_id": 6, "poll_titles": "Q", "poll_answers": "a/b/c/d/e"})", 0, 0},  // 5 > 4 buttons
           Case{R"({"is_poll": true, "poll_id": 6, "poll_titles": "Q|Q", "poll_answers": "a|a/b"})", 1, 0},  // English too short
           Case{R"({"is_poll": false, "poll_id": 6, "poll_titles": "Q", "poll_answers": "a/b"})", 0, 0},
       }) {
    MenuWith(c.document, c.language, c.answered);
    EXPECT_FALSE(ThePolls().PollAvailable) << c.document << " in " << c.language;
    EXPECT_FALSE(Active("PollPanel"));
  }
}

TEST_F(RemoteMenu, AFetchThatEndsAfterItsMenuIsGoneIsNeverTakenUp) {
  OpenMenuWith([](StateStore& s) {
    s.SetInt("Language", 0);
    s.SetBool("v3.0_shown", true);
  });
  const int first = remote->waiting.back();
  OpenMenu();  // a new menu, a new fetch
  const int second = remote->waiting.back();
  ASSERT_NE(first, second);
  remote->End(first, kPoll);
  rt.Frame(1.0f / 60);
  EXPECT_FALSE(ThePolls().PollAvailable);
  remote->End(second, kPoll);
  rt.Frame(1.0f / 60);
  EXPECT_TRUE(ThePolls().PollAvailable);
}

}  // namespace
