#pragma once
// The info app (app 17): frequently asked questions with a search and an answer pane, a
// description of every app, and a feedback form that mails the player's message to us.
//
// The mail goes through the game's mail service on a worker (platform/services/Mail.h). The form
// says when it is sending, when a message has gone and when it failed (the text then stays for a
// retry); one message may leave a minute. Without a mail account the form offers a mail link
// instead. A bug report may carry the player's save, which the form says, with the paths of
// files on the player's computer taken out.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Build.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class InfoApp;

// One question row of the list.
class FaqRow : public cw::Component {
  CW_COMPONENT(FaqRow)
 public:
  cw::Handle<cw::ui::Text> text;
  cw::Handle<cw::ui::Image> image;
  cw::Handle<InfoApp> infoApp;
  int id = 0;
  void Click();
  static void RegisterOps(cw::OpRegistrar<FaqRow>& r) { r.Add("Click", &FaqRow::Click); }
  static void RegisterFields(cw::FieldRegistrar<FaqRow>& r);
};

// Hands one message to the game's mail service. False when there is none set up.
class Feedback {
 public:
  static bool SendEmail(const std::string& subject, const std::string& body);
};

class InfoApp : public cw::Component {
  CW_COMPONENT(InfoApp)
 public:
  // One message a minute at most.
  static constexpr double kSendInterval = 60;
  // How long the thanks stays before the form comes back.
  static constexpr float kSentSeconds = 300;

  int FAQQuestionsAmount = 16;
  std::vector<std::string> FAQQuestions, FAQAnswers;
  std::vector<cw::Handle<FaqRow>> FaqRows;
  int selectedFAQ = 0;
  cw::ui::Color DefaultFAQColor{1, 1, 1, 1}, HighlitedFAQColor{0.8f, 0.88f, 1, 1};
  cw::Handle<cw::ui::Text> FAQAnswerText;
  cw::Handle<cw::ui::InputField> FAQInputField;
  cw::Handle<cw::GameObject> FAQQuestionsParent;  // with the RowList that stamps the rows
  std::vector<std::string> AppNames, AppDescriptions;
  cw::Handle<cw::ui::Dropdown> AppNamesDropdown;
  cw::Handle<cw::ui::Text> AppDescriptionText;
  std::array<std::string, 3> Subjects{"Bug", "Suggestion", "Other"};
  int selSubject = 1;
  std::array<cw::Handle<cw::GameObject>, 3> SubjectBGs{};
  cw::Handle<cw::ui::InputField> MailBodyInputField, ContactInformationInputField;
  cw::Handle<cw::GameObject> ContinueButton;
  cw::Handle<cw::GameObject> SentText, Panel1;
  cw::Handle<StateStore> store;
  // The form's own notices: the save attachment choice (bug reports only), what is happening to
  // the message (sending, failed, wait), and the mail link shown when mail is not set up.
  cw::Handle<cw::ui::Toggle> AttachSaveToggle;
  cw::Handle<cw::ui::Text> StatusText;
  cw::Handle<cw::GameObject> NotSetUpPanel;
  std::string contactAddress;
  // The pages of the app: questions, apps, feedback.
  std::array<cw::Handle<cw::GameObject>, 3> Pages{};
  std::array<cw::Handle<cw::ui::Image>, 3> PageTabs{};

  void Initialize();
  void ClickFaqRow(int id);
  void FAQInputFieldValueChanged();
  void OnAppsDropdownValueChanged();
  void OnBodyInputFieldChanged();
  void SelectSubject(int id);
  void SendButtonClick();
  cw::Routine SendDelay();
  void OpenURL(const std::string& s);
  void SendEmail();
  static std::string MyEscapeURL(const std::string& url);
  void ShowPage(int page);
  // Back from the thanks to an empty form.
  void NewMessage();

  // The save as it is attached to a bug report: every string value that names a file on the
  // player's computer emptied. Empty when the text is not a save.
  static std::string WithoutDevicePaths(const std::string& saveText);
  // Whether `question` is shown for the search text (letter case ignored on both sides).
  static bool Matches(const std::string& question, const std::string& search);
  bool sending() const { return pending_ > 0; }

  static void RegisterOps(cw::OpRegistrar<InfoApp>& r) {
    r.Add("Initialize", &InfoApp::Initialize);
    r.Add("ClickFaqRow", &InfoApp::ClickFaqRow);
    r.Add("FAQInputFieldValueChanged", &InfoApp::FAQInputFieldValueChanged);
    r.Add("OnAppsDropdownValueChanged", &InfoApp::OnAppsDropdownValueChanged);
    r.Add("OnBodyInputFieldChanged", &InfoApp::OnBodyInputFieldChanged);
    r.Add("SelectSubject", &InfoApp::SelectSubject);
    r.Add("SendButtonClick", &InfoApp::SendButtonClick);
    r.Add("OpenURL", &InfoApp::OpenURL);
    r.Add("SendEmail", static_cast<void (InfoApp::*)()>(&InfoApp::SendEmail));
    r.Add("ShowPage", &InfoApp::ShowPage);
    r.Add("NewMessage", &InfoApp::NewMessage);
  }
  static void RegisterFields(cw::FieldRegistrar<InfoApp>& r);
  void Awake() override;

 private:
  void Status(const std::string& key, const std::string& arg = "");
  void ShowForm(bool mailReady);
  cw::Routine AwaitSent();
  int pending_ = 0;
  bool failed_ = false;
  double lastSend_ = -1e9;
  cw::RoutineHandle sentDelay_;
};
