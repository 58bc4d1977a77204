// The info app in the game scene: the questions and their search, the app descriptions and the
// feedback form against the test's mail account.
#include <regex>

#include "shell/AppsController.h"
#include "shell/InfoApp.h"
#include "simulation/MainSceneFixture.h"

namespace {

// Works the info app as opened in the game scene. Open leaves it on the page with the feedback
// form, and the tests then fill fields, press buttons and read the rows, texts and panels. Sent
// messages are recorded by the test's mail account, which reports no result until a test calls
// Finish, so the state between sending and the answer can be checked. Waits are played through
// with RunSeconds.
struct Info : MainSceneFixture {
  InfoApp* info = nullptr;
  void Open(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    auto* apps = rt->FindObjectOfType<AppsController>();
    apps->OpenTargetApp(17, false);
    rt->RunSeconds(1);
    // Looked up only after the app has been opened and given a second to run.
    info = rt->FindObjectOfType<InfoApp>();
    ASSERT_NE(info, nullptr);
    info->ShowPage(2);
  }
  // Reads each row's own active flag, not whether its page is visible, so the search can be
  // checked while the form's page is open.
  std::vector<int> ShownRows() const {
    std::vector<int> shown;
    for (auto& r : info->FaqRows)
      if (r->gameObject()->activeSelf()) shown.push_back(r->id);
    return shown;
  }
  // Leaving out the contact clears whatever an earlier call wrote there.
  void Write(const std::string& message, const std::string& contact = "") {
    info->MailBodyInputField->SetText(message);
    info->ContactInformationInputField->SetText(contact);
  }
  void Send() { Click("SendButton"); }
  std::string Status() const { return info->StatusText->text; }
};

TEST_F(Info, TheQuestionsAreSearchedWhateverTheLetterCase) {
  Open();
  ASSERT_EQ(info->FaqRows.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(info->FaqRows[i]->text->text, LanguageController::GetString("faq_question." + std::to_string(i)));
    // A key that comes back unchanged would mean that the question has no answer text.
    EXPECT_NE(LanguageController::GetString("faq_answers." + std::to_string(i)), "faq_answers." + std::to_string(i));
  }
  info->FAQInputField->SetText("SANDBOX");
  EXPECT_EQ(ShownRows(), std::vector<int>{13});
  info->FAQInputField->SetText("zzz no such question");
  EXPECT_TRUE(ShownRows().empty());
  info->FAQInputField->SetText("");
  EXPECT_EQ(ShownRows().size(), 16u);
  // Case must be ignored outside ASCII too. The second search differs from the word only in its
  // fifth letter and must fail.
  EXPECT_TRUE(InfoApp::Matches("Что делает песочница?", "ПЕСОЧ"));
  EXPECT_FALSE(InfoApp::Matches("Что делает песочница?", "песок"));

  // A click moves the highlight from the row that had it and opens the answer.
  info->ShowPage(0);
  // Row 0 starts out highlighted, so its colour is checked as well as that of the clicked row.
  ASSERT_TRUE(info->FaqRows[5]->gameObject()->GetComponent<cw::ui::Button>()->Click());
  EXPECT_EQ(info->FaqRows[0]->image->color, info->DefaultFAQColor);
  EXPECT_EQ(info->FaqRows[5]->image->color, info->HighlitedFAQColor);
  EXPECT_EQ(info->FAQAnswerText->text, LanguageController::GetString("faq_answers.5"));
  info->ClickFaqRow(99);  // no such question: nothing moves
  EXPECT_EQ(info->selectedFAQ, 5);
}

TEST_F(Info, TheAppChooserDescribesEachApp) {
  Open();
  ASSERT_EQ(info->AppNamesDropdown->options.size(), 20u);
  EXPECT_EQ(info->AppNamesDropdown->options[14].text, LanguageController::GetString("app.sandbox"));
  info->AppNamesDropdown->SetValue(14);
  EXPECT_EQ(info->AppDescriptionText->text, LanguageController::GetString("app_info.sandbox"));
}

TEST_F(Info, AMessageGoesOutAsASuggestionAndTheThanksGiveWayToTheFormLater) {
  Open();
  Write("hell");
  EXPECT_FALSE(Active("SendButton"));  // four characters are not a message yet
  Write("hello", "me@example.org");
  EXPECT_TRUE(Active("SendButton"));
  Send();
  ASSERT_EQ(ts.mail->sent.size(), 1u);
  EXPECT_EQ(ts.mail->sent[0].subject, "Suggestion");
  EXPECT_EQ(ts.mail->sent[0].body, "hello\n\n Contact information: me@example.org");
  EXPECT_EQ(Status(), LanguageController::GetString("feedback_sending"));
  EXPECT_TRUE(Active("Panel1"));  // nothing is said to have gone before it has
  EXPECT_FALSE(Active("SendButton"));
  // The button is hidden by now, so its handler is called directly: a second send while the first
  // is under way must add no message.
  info->SendButtonClick();
  EXPECT_EQ(ts.mail->sent.size(), 1u);
  // The result takes effect in the frames that follow, hence the two frames before the checks.
  ts.mail->Finish(true);
  Frame(2);
  EXPECT_TRUE(Active("SentText"));
  EXPECT_FALSE(Active("Panel1"));
  EXPECT_EQ(info->MailBodyInputField->text, "");
  rt->RunSeconds(InfoApp::kSentSeconds + 1);
  EXPECT_FALSE(Active("SentText"));
  EXPECT_TRUE(Active("Panel1"));
}

// Each choice runs its own wait, and a later one does not cancel an earlier one. With choices at 0
// and 100 seconds the form returns at 300 and again at 400; the checks at 301 and 401 fall just
// after each.
TEST_F(Info, EverySubjectChoiceBringsTheFormBack300SecondsLater) {
  Open();
  rt->RunSeconds(InfoApp::kSentSeconds);  // the choice made when the app was built has run out
  // Sets the panels by hand, so the waits can be watched without sending a message.
  auto thanks = [&] {
    info->SentText->SetActive(true);
    info->Panel1->SetActive(false);
  };
  info->SelectSubject(2);
  rt->RunSeconds(100);
  info->SelectSubject(0);
  thanks();
  rt->RunSeconds(201);  // the first choice's wait is over, the second's runs on
  EXPECT_FALSE(Active("SentText"));
  EXPECT_TRUE(Active("Panel1"));
  thanks();
  rt->RunSeconds(100);
  EXPECT_FALSE(Active("SentText"));
  thanks();
  rt->RunSeconds(InfoApp::kSentSeconds + 1);  // nothing left waiting
  EXPECT_TRUE(Active("SentText"));
}

TEST_F(Info, ABugReportCarriesTheSaveWithoutTheComputersPathsOrLeavesItOut) {
  Open([](StateStore& s) {
    s.SetString("BGPath", "/home/player/Pictures/desk.png");
    s.SetString("WallpaperPath", "/home/player/Pictures/wall.png");
    s.SetString("CompanyName", "Hiper X");
  });
  Click("SubjectButton0");
  EXPECT_TRUE(Active("AttachSaveToggle"));
  Write("It froze on the first day");
  Send();
  // One click sends two messages: the report, then the save.
  ASSERT_EQ(ts.mail->sent.size(), 2u);
  std::smatch id;
  const std::string first = ts.mail->sent[0].body;
  // No contact was written, so the save id follows the label directly and ends the body.
  ASSERT_TRUE(std::regex_search(first, id, std::regex("Contact information: Save id: ([0-9]{6})$"))) << first;
  EXPECT_EQ(ts.mail->sent[0].subject, "Bug");
  // The six digits repeated in the subject let the reader match a save to its report.
  EXPECT_EQ(ts.mail->sent[1].subject, "Save " + id[1].str());
  const std::string save = ts.mail->sent[1].body;
  // The company name must survive, which shows that the picture paths are taken out of the save
  // and not the strings as a whole.
  EXPECT_NE(save.find("Hiper X"), std::string::npos);
  EXPECT_EQ(save.find("/home/player"), std::string::npos);
  EXPECT_NE(save.find("stringKeys"), std::string::npos);
  // One call for each of the two messages; the thanks are checked after both have gone.
  ts.mail->Finish(true);
  ts.mail->Finish(true);
  Frame(2);
  EXPECT_TRUE(Active("SentText"));

  // The next report, a minute later, without the save.
  Click("NewMessageButton");
  // Gets past the limit of one message a minute.
  rt->RunSeconds(61);
  Click("SubjectButton0");
  info->AttachSaveToggle->SetIsOn(false);
  Write("Again, without my save");
  Send();
  ASSERT_EQ(ts.mail->sent.size(), 3u);
  EXPECT_EQ(ts.mail->sent[2].body, "Again, without my save\n\n Contact information: ");
  Click("SubjectButton2");
  EXPECT_FALSE(Active("AttachSaveToggle"));
}

TEST_F(Info, AFailedSendIsSaidAndKeepsTheMessageForAnotherTryAMinuteLater) {
  Open();
  Write("Please add a bigger office");
  Send();
  ts.mail->Finish(false);
  Frame(2);
  EXPECT_EQ(Status(), LanguageController::GetString("feedback_failed"));
  EXPECT_TRUE(Active("Panel1"));
  EXPECT_FALSE(Active("SentText"));
  EXPECT_EQ(info->MailBodyInputField->text, "Please add a bigger office");
  rt->RunSeconds(20);
  Send();
  EXPECT_EQ(ts.mail->sent.size(), 1u);  // one a minute
  // About 20 of the 60 seconds have passed, so the status names the 40 that remain. The 41 seconds
  // below bring the total past the minute.
  EXPECT_NE(Status().find("40"), std::string::npos) << Status();
  rt->RunSeconds(41);
  Send();
  EXPECT_EQ(ts.mail->sent.size(), 2u);
}

TEST_F(Info, WithoutAMailAccountTheFormOffersTheMailLink) {
  // Set before Open, so that the app already starts without an account.
  ts.mail->configured = false;
  Open();
  EXPECT_TRUE(Active("NotSetUpPanel"));
  Write("hell");
  EXPECT_FALSE(Active("SendButton"));
  Write("hello there", "me@example.org");
  ASSERT_TRUE(Active("SendButton"));  // at five characters, account or not
  Click("SendButton");
  EXPECT_TRUE(ts.mail->sent.empty());
  ASSERT_EQ(ts.urls->opened.size(), 1u);
  // The link carries the same subject and text as a sent mail, escaped, but without the blank that
  // the mail body has before the contact line.
  EXPECT_EQ(ts.urls->opened[0], "mailto:" + info->contactAddress +
                                    "?subject=Suggestion&body=hello%20there%0A%0AContact%20information%3A%20me%40example.org");
  // An empty address would satisfy the comparison above, so it is ruled out here.
  EXPECT_FALSE(info->contactAddress.empty());
}

// A blank becomes %20 and not a plus sign, while a real plus or ampersand is escaped so that it
// cannot be read as part of the query. Letters outside ASCII are escaped byte by byte in UTF-8: é
// gives %C3%A9.
TEST(MailLink, EscapesLikeAFormWithBlanksAsPercentTwenty) {
  for (auto [in, out] : {std::pair<std::string, std::string>{"", ""}, {"a b+c&d", "a%20b%2Bc%26d"}, {"x.y_z-1*", "x.y_z-1*"},
                         {"é", "%C3%A9"}, {"line\r\nnext", "line%0D%0Anext"}})
    EXPECT_EQ(InfoApp::MyEscapeURL(in), out) << in;
}

}  // namespace
