// The assistant: its thresholds and dashboard, the daily pings and the keyword chat.
#include "shell/AppsController.h"
#include "shell/VirtualHelper.h"
#include "simulation/MainSceneFixture.h"

namespace {

// Starts the main scene with the assistant switched on, drives it through store keys and direct
// calls, and reads the outcome from its widgets, the sounds played and the logged events. Values
// in the prepare callback are in the store before the helper is looked up; a store change made
// later shows once UpdateResearchPoints, OpenAssistant, DailyUpdate or EnableHelper has run. Chat
// lines go through Answer: an opened app is seen as the last analytics event, a spoken reply in
// AnswerText.
struct Assistant : MainSceneFixture {
  VirtualHelper* helper = nullptr;
  AppsController* apps = nullptr;
  void EnterHelper(const std::function<void(StateStore&)>& prepare = {}) {
    Enter([&](StateStore& s) {
      // Set before prepare runs, so a test can still override it.
      s.SetBool("Helper", true);
      if (prepare) prepare(s);
    });
    helper = rt->FindObjectOfType<VirtualHelper>();
    apps = rt->FindObjectOfType<AppsController>();
    ASSERT_NE(helper, nullptr);
  }
  // The value of the newest event names the app opened last; with no events it is an empty string,
  // which matches no app.
  std::string LastApp() const {
    const auto& e = ts.analytics->events;
    return e.empty() ? "" : e.back().value;
  }
  std::string Answer() const { return helper->AnswerText->text; }
};

TEST_F(Assistant, ThresholdsAreTheCheapestOpenResearchPerOffice) {
  EnterHelper([](StateStore& s) {
    s.SetInt("CpuCoresLevel", 2);
    // The price looked up is the one for the stored level plus one: level 2 reads price 3.
    // HeatReduction has no stored level, counts as 0 and reads price 1. The office's threshold is
    // the lower of the two, 25.
    s.SetInt("CpuCoresResearchPrice3", 40);
    s.SetInt("HeatReductionResearchPrice1", 25);
    s.SetInt("ProcessorBoxDesignResearchPrice1", 5);  // an appearance option: not counted
    s.SetInt("RAMClockResearchPrice1", -7);            // prices of 0 or below are ignored
    s.SetLong("Balance", 3'000'000);
    s.SetInt("OSPerformanceLevel", 1);  // 2,000,000 $ and 15 points to the next step
    for (const char* k : {"OSDesign", "OSUsability", "OSSecurity", "OSResourceIntensity", "OSStorgaeUsage", "OSIntegratedApps",
                          "OSWebServices", "OSCompatibility", "OSLocalization"})
      s.SetInt(keys::Tech(k, "Level"), 34);  // the last step: never counted
  });
  EXPECT_EQ(helper->NeededResearchPoints[0], 25);
  // The RAM office has just the negative price, so nothing counts and its threshold is 0, which
  // stands for nothing left to research.
  EXPECT_EQ(helper->NeededResearchPoints[3], 0);
  EXPECT_EQ(helper->NeededResearchPoints[6], 15);
  // At level 1 the next HeatReduction price would be number 2, which is not stored, so that line
  // drops out and the 40 of CpuCores becomes the cheapest. The threshold is held in the helper and
  // has to be recomputed after the level changes.
  store->SetInt("HeatReductionLevel", 1);
  helper->UpdateResearchPoints(0);
  EXPECT_EQ(helper->NeededResearchPoints[0], 40);
}

TEST_F(Assistant, TheDashboardShowsEachOfficeAndTheUnreadNews) {
  language = 1;
  EnterHelper([](StateStore& s) {
    s.SetInt("GpuOfficeOpened", 1);
    s.SetInt("GpuCurrentProjectNeededPoints", 200);
    s.SetInt("GpuCurrentProjectGeneratedPoints", 50);
    s.SetInt("GpuEmployeesAmount", 3);
    s.SetInt("GpuOfficeCapacity", 5);
    s.SetInt("GpuResearchPoints", 100);
    // With 100 points in hand, the prices 60 and 90 are each affordable and 150 is not, so the
    // research text counts 2. Each price is compared with the full balance; 60 and 90 together
    // would exceed it.
    s.SetInt("GpuClockResearchPrice1", 60);
    s.SetInt("GpuRTXResearchPrice1", 90);
    s.SetInt("GpuMemoryBusResearchPrice1", 150);
    s.SetInt("UnreadNews", 4);
  });
  helper->OpenAssistant();
  EXPECT_FALSE(helper->DisabledPanel->activeSelf());
  // Generated over needed points: 50 / 200 = 0.25.
  EXPECT_FLOAT_EQ(helper->DevelopmentCircles[1]->fillAmount, 0.25f);
  EXPECT_EQ(helper->DevelopmentIcons[1]->color, helper->GreenColor);
  EXPECT_EQ(TextOf("EmployeesTexts1"), "3/5");
  // Three of five places are taken, and an office with free places is marked red.
  EXPECT_EQ(helper->EmployeesCircles[1]->color, helper->RedColor);
  EXPECT_EQ(TextOf("ResearchTexts1"), "2");
  EXPECT_EQ(helper->ResearchCircles[1]->color, helper->BlueColor);
  EXPECT_EQ(TextOf("EmployeesTexts0"), "");  // a closed office
  EXPECT_EQ(helper->DevelopmentCircles[0]->color, helper->GreyColor);
  EXPECT_EQ(TextOf("NewsText"), "Новостей не прочитано: 4");
  // Polish has no line of its own: the text stays as it was.
  store->language = 8;
  // A new count makes the check meaningful: had the text been rewritten in any language, it would
  // show 9 and not the old 4.
  store->SetInt("UnreadNews", 9);
  helper->OpenAssistant();
  EXPECT_EQ(TextOf("NewsText"), "Новостей не прочитано: 4");
  helper->EnableHelper(false);
  EXPECT_TRUE(helper->DisabledPanel->activeSelf());
}

TEST_F(Assistant, ThePingsLightOnTheirConditionsAndGoOut) {
  EnterHelper([](StateStore& s) {
    for (int i = 0; i < 3; ++i) {
      s.SetInt(keys::Indexed("Notifications", i), 1);
      s.SetInt(keys::Indexed("NotificationSound", i), 1);
    }
    s.SetInt("CpuOfficeOpened", 1);
    s.SetInt("CpuOfficeCapacity", 4);
    s.SetInt("CpuEmployeesAmount", 2);
    s.SetInt("RAMEmployeesAmount", 0);  // but its capacity is absent: it never counts
  });
  // Error sounds are counted from here, so those played while the scene started do not matter.
  const int errors = Sounds("Sounds/error");
  // A threshold of 0 would light the research ping by itself. With all of them at 30, the Disk
  // office's 30 points are what lights it, which also shows that reaching the threshold exactly is
  // enough.
  helper->NeededResearchPoints.fill(30);
  store->SetInt("DiskResearchPoints", 30);
  helper->DailyUpdate();
  // The Cpu office is open and has no needed points stored, so it has no project; its 2 employees
  // for 4 places light the second ping.
  EXPECT_TRUE(Active("CreationPing"));
  EXPECT_TRUE(Active("EmployeesPing"));
  EXPECT_TRUE(Active("ResearchPing"));
  EXPECT_EQ(Sounds("Sounds/error") - errors, 2);
  EXPECT_EQ(Sounds("Sounds/bubble"), 1);
  helper->DailyUpdate();  // still lit: no second sound
  EXPECT_EQ(Sounds("Sounds/error") - errors, 2);

  // Each condition is removed in turn: the office now has a project, its places are full at 4 of
  // 4, and 10 Disk points fall short of 30.
  store->SetInt("CpuCurrentProjectNeededPoints", 500);
  store->SetInt("CpuEmployeesAmount", 4);
  store->SetInt("DiskResearchPoints", 10);
  // The research ping stays while any office has nothing left to research.
  helper->NeededResearchPoints[7] = 0;
  helper->DailyUpdate();
  EXPECT_FALSE(Active("CreationPing"));
  EXPECT_FALSE(Active("EmployeesPing"));
  EXPECT_TRUE(Active("ResearchPing"));
  helper->NeededResearchPoints[7] = 30;
  helper->DailyUpdate();
  EXPECT_FALSE(Active("ResearchPing"));

  // Off and on: the research ping stays dark while its flag holds, the others light again.
  store->SetInt("DiskResearchPoints", 30);
  helper->DailyUpdate();
  // Changed after the daily update, so the creation ping is still dark when the helper goes off.
  // That it is lit at the end shows that EnableHelper(true) checks the conditions itself, without
  // waiting for the next day.
  store->SetInt("CpuCurrentProjectNeededPoints", 0);
  helper->EnableHelper(false);
  EXPECT_FALSE(Active("ResearchPing"));
  helper->EnableHelper(true);
  EXPECT_FALSE(Active("ResearchPing"));
  EXPECT_TRUE(Active("CreationPing"));
}

TEST_F(Assistant, TheTogglesStoreTheChannelsWithTheSoundInverted) {
  EnterHelper([](StateStore& s) {
    s.SetInt("Notifications1", 1);
    s.SetInt("NotificationSound1", 1);
  });
  EXPECT_TRUE(helper->NotificationsToggle[1]->isOn);
  // The sound toggle means "silent": a stored 1 shows as off, and switching it on stores 0.
  EXPECT_FALSE(helper->SoundToggles[1]->isOn);
  EXPECT_TRUE(helper->SoundToggles[0]->isOn);  // absent: 0, a silent channel
  helper->NotificationsToggle[3]->SetIsOn(true);
  helper->SoundToggles[1]->SetIsOn(true);
  EXPECT_EQ(store->GetInt("Notifications3", 0), 1);
  // The default of -1 tells a stored 0 from a missing key. Channel 2 holds a 0 as well, although
  // this test never sets it.
  EXPECT_EQ(store->GetInt("NotificationSound1", -1), 0);
  EXPECT_EQ(store->GetInt("NotificationSound2", -1), 0);
}

TEST_F(Assistant, TheChatOpensTheFirstAppWhoseStemItFinds) {
  struct Case {
    const char* line;
    const char* app;
  };
  EnterHelper();
  // Order and case matter here. "marketing please" contains all of "market" and still must not
  // open the shop, an app stem wins over the greeting in "hello, open the news", and the Russian
  // lines in capitals need lower-casing beyond ASCII.
  for (const Case& c : {Case{"show me what I created", "creation"}, Case{"the market", "shop"},
                        Case{"marketing please", "marketing"}, Case{"Операционная СИСТЕМА", "customization"},
                        Case{"ПОКАЖИ НОВОСТИ", "news"}, Case{"hello, open the news", "news"},
                        Case{"Хочу нанять людей", "employees"}}) {
    SCOPED_TRACE(c.line);
    helper->Answer(c.line);
    EXPECT_EQ(LastApp(), c.app);
  }
}

TEST_F(Assistant, SmallTalkAnswersInTheGamesLanguage) {
  for (int lang : {0, 1}) {
    SCOPED_TRACE(lang);
    language = lang;
    EnterHelper();
    // Taken after the scene has started, because the start logs events of its own. The count
    // staying equal proves that small talk opens no app.
    const size_t events = ts.analytics->events.size();
    // The Russian greeting is sent in both languages: the reply follows the game's language, not
    // that of the line. It is one of four, so the test checks membership and not a fixed text.
    helper->Answer("ПРИВЕТ");
    const std::vector<std::string> ru{"Привет!", "Здравствуйте!", "Приветствую вас!", "Как дела?"},
        en{"Hello!", "Hi!", "Hey!", "How are you?"};
    const auto& hello = lang == 1 ? ru : en;
    EXPECT_NE(std::find(hello.begin(), hello.end(), Answer()), hello.end()) << Answer();
    helper->Answer("I love you");
    EXPECT_EQ(Answer(), "Me to!");
    helper->Answer("qwerty");
    EXPECT_EQ(Answer(), lang == 1 ? "Извините, я не знаю такой функции" : "I'm sorry, I don't know this function");
    EXPECT_EQ(ts.analytics->events.size(), events);
  }
}

TEST_F(Assistant, TheSecretCodeTypedBackQuitsAfterFiveSeconds) {
  EnterHelper();
  // Codes whose lower-case form holds a stem open that app instead; draw until one does not.
  std::string code;
  // Each request draws a new code and the last one drawn is what counts, so the loop keeps the
  // code it stops on. The small-talk words are tested too, since a code containing one would get a
  // chat reply and not start the countdown.
  for (int i = 0; i < 50; ++i) {
    helper->Answer("Secret Code");
    code = Answer();
    bool stem = false;
    const std::string lower = assistant::Lower(code);
    for (const auto& k : assistant::kKeywords) stem |= lower.find(k.stem) != std::string::npos;
    for (const char* talk : {"hi", "hey", "hack"}) stem |= lower.find(talk) != std::string::npos;
    if (!stem) break;
  }
  ASSERT_EQ(code.size(), 8u);
  EXPECT_EQ(code, helper->SecretCode);
  for (char ch : code) EXPECT_NE(VirtualHelper::symbols.find(ch), std::string_view::npos);
  // The code is typed back in lower case, so the comparison has to ignore case.
  helper->Answer(assistant::Lower(code));
  EXPECT_EQ(Answer(), "5");
  // The count shows 5 at once and drops each second, so after 4.5 s it stands at 1. The further
  // 0.6 s pass the five-second mark and the quit is requested.
  rt->RunSeconds(4.5);
  EXPECT_EQ(Answer(), "1");
  EXPECT_FALSE(rt->quitRequested());
  rt->RunSeconds(0.6);
  EXPECT_TRUE(rt->quitRequested());
}

// In UTF-8 a Cyrillic letter takes two bytes and lower-casing may change both: П (D0 9F) becomes п
// (D0 BF), but Р (D0 A0) becomes р (D1 80). Working byte by byte would therefore break the match
// with the chat's stems.
TEST(AssistantText, LowerCaseByCharacter) {
  EXPECT_EQ(assistant::Lower("ПРИВЕТ Hello ÄÖ"), "привет hello äö");
  EXPECT_EQ(assistant::Lower("СЕКРЕТНЫЙ КОД"), "секретный код");
}

}  // namespace
