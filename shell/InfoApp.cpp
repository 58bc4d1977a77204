/*
 * Fills and drives the questions, apps and feedback pages through widget handles that have to be
 * wired before Initialize runs. Initialize loads the texts, stamps the question rows, then sets up
 * the form and the first page. A press of send builds one or two mails, hands them over and leaves
 * AwaitSent to count the results down in pending_, which blocks another send until it is back at
 * zero. Success swaps the form for the thanks, while a failure keeps the text. Without a
 * configured mail service the same press opens a mailto link.
 */
#include "shell/InfoApp.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "menu/SettingsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"
#include "store/Utf8.h"

namespace {

// Works by character rather than by byte, so letters that take several UTF-8 bytes are lowered
// too. Next moves i forward, which is why the loop has no step of its own.
std::string LowerText(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) utf8::Append(out, utf8::ToLower(utf8::Next(s, i)));
  return out;
}

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// A text value that names a file on the player's computer (a picture from the gallery).
bool DevicePath(const std::string& key, const std::string& value) {
  // Has to come first, because the tests below read value[0].
  if (value.empty()) return false;
  // A key ending in "Path" counts whatever its value looks like; the ending is matched with its
  // capital P.
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, "Path") == 0) return true;
  // For other keys the value decides: "/home/a.png", "~/a.png", "file:a.png" and "C:\a.png" count
  // as paths, "a.png" does not.
  return value[0] == '/' || value[0] == '~' || value.rfind("file:", 0) == 0 || value.find(":\\") != std::string::npos;
}

}  // namespace

void FaqRow::RegisterFields(cw::FieldRegistrar<FaqRow>& r) {
  r.Add("text", &FaqRow::text);
  r.Add("image", &FaqRow::image);
  r.Add("infoApp", &FaqRow::infoApp);
}

void FaqRow::Click() {
  if (infoApp) infoApp->ClickFaqRow(id);
}

bool Feedback::SendEmail(const std::string& subject, const std::string& body) {
  auto* rt = cw::Runtime::Current();
  auto* mail = rt ? rt->services().mail.get() : nullptr;
  if (!mail || !mail->Configured()) return false;
  // True tells the caller that the message was handed over, not that it went out. The outcome
  // comes later through TakeResult, which AwaitSent collects.
  mail->Send({subject, body});
  return true;
}

void InfoApp::RegisterFields(cw::FieldRegistrar<InfoApp>& r) {
  r.Add("FaqRows", &InfoApp::FaqRows);
  r.Add("FAQAnswerText", &InfoApp::FAQAnswerText);
  r.Add("FAQInputField", &InfoApp::FAQInputField);
  r.Add("FAQQuestionsParent", &InfoApp::FAQQuestionsParent);
  r.Add("AppNamesDropdown", &InfoApp::AppNamesDropdown);
  r.Add("AppDescriptionText", &InfoApp::AppDescriptionText);
  r.Add("SubjectBGs", &InfoApp::SubjectBGs);
  r.Add("MailBodyInputField", &InfoApp::MailBodyInputField);
  r.Add("ContactInformationInputField", &InfoApp::ContactInformationInputField);
  r.Add("ContinueButton", &InfoApp::ContinueButton);
  r.Add("SentText", &InfoApp::SentText);
  r.Add("Panel1", &InfoApp::Panel1);
  r.Add("AttachSaveToggle", &InfoApp::AttachSaveToggle);
  r.Add("StatusText", &InfoApp::StatusText);
  r.Add("NotSetUpPanel", &InfoApp::NotSetUpPanel);
  r.Add("Pages", &InfoApp::Pages);
  r.Add("PageTabs", &InfoApp::PageTabs);
}

void InfoApp::Awake() {
  if (!store) store = StateStore::instance;
  contactAddress = LinkFromSettings(runtime().services(), "contact_mail");
}

void InfoApp::Initialize() {
  FAQQuestions.clear();
  FAQAnswers.clear();
  for (int i = 0; i < FAQQuestionsAmount; ++i) {
    FAQQuestions.push_back(LanguageController::GetString("faq_question." + std::to_string(i)));
    FAQAnswers.push_back(LanguageController::GetString("faq_answers." + std::to_string(i)));
  }
  if (AppNamesDropdown) {
    AppNamesDropdown->options.clear();
    for (auto& n : AppNames) AppNamesDropdown->options.push_back({n, ""});
    AppNamesDropdown->RefreshShownValue();
  }
  // Run after the options are filled, so the description matches the entry the dropdown shows.
  OnAppsDropdownValueChanged();
  FaqRows.clear();
  auto* list = FAQQuestionsParent ? FAQQuestionsParent->GetComponent<cw::ui::RowList>() : nullptr;
  if (list) {
    list->Resize(static_cast<size_t>(FAQQuestionsAmount));
    for (int j = 0; j < FAQQuestionsAmount; ++j) {
      // The list's row template must put a FaqRow on its object. The id set here is the index that
      // a click hands back to ClickFaqRow, so it has to equal the position in FAQQuestions and
      // FAQAnswers.
      auto* row = list->Row(static_cast<size_t>(j))->GetComponent<FaqRow>();
      row->infoApp = this;
      row->id = j;
      if (row->text) row->text->text = FAQQuestions[static_cast<size_t>(j)];
      if (row->image) row->image->color = DefaultFAQColor;
      FaqRows.emplace_back(row);
    }
  }
  // The first answer stands open beside its question.
  if (!FaqRows.empty() && FaqRows[0]->image) FaqRows[0]->image->color = HighlitedFAQColor;
  if (FAQAnswerText && !FAQAnswers.empty()) FAQAnswerText->text = FAQAnswers[0];
  auto* mail = runtime().services().mail.get();
  ShowForm(mail && mail->Configured());
  SelectSubject(selSubject);
  ShowPage(0);
}

void InfoApp::ClickFaqRow(int id) {
  if (id < 0 || id >= static_cast<int>(FAQAnswers.size())) return;
  auto paint = [&](int i, cw::ui::Color c) {
    if (i >= 0 && i < static_cast<int>(FaqRows.size()) && FaqRows[static_cast<size_t>(i)] && FaqRows[static_cast<size_t>(i)]->image)
      FaqRows[static_cast<size_t>(i)]->image->color = c;
  };
  // The old row is cleared before the new one is lit. In the other order, a second click on the
  // open question would leave it without its highlight.
  paint(selectedFAQ, DefaultFAQColor);
  selectedFAQ = id;
  paint(id, HighlitedFAQColor);
  if (FAQAnswerText) FAQAnswerText->text = FAQAnswers[static_cast<size_t>(id)];
}

bool InfoApp::Matches(const std::string& question, const std::string& search) {
  return search.empty() || LowerText(question).find(LowerText(search)) != std::string::npos;
}

void InfoApp::FAQInputFieldValueChanged() {
  const std::string search = FAQInputField ? FAQInputField->text : "";
  // Rows are hidden, not removed, so row i stays paired with question i and the ids remain valid.
  // An empty search brings them all back.
  for (size_t i = 0; i < FaqRows.size() && i < FAQQuestions.size(); ++i)
    if (FaqRows[i]) FaqRows[i]->gameObject()->SetActive(Matches(FAQQuestions[i], search));
}

void InfoApp::OnAppsDropdownValueChanged() {
  const int i = AppNamesDropdown ? AppNamesDropdown->value : 0;
  // An index with no description leaves the previous text standing.
  if (AppDescriptionText && i >= 0 && i < static_cast<int>(AppDescriptions.size()))
    AppDescriptionText->text = AppDescriptions[static_cast<size_t>(i)];
}

void InfoApp::OnBodyInputFieldChanged() {
  // Counts characters, not bytes, and spaces count too: "Help" keeps the button hidden, "Help!"
  // shows it. SendButtonClick repeats the same limit.
  Show(ContinueButton, MailBodyInputField && utf8::Length(MailBodyInputField->text) > 4);
}

void InfoApp::SelectSubject(int id) {
  if (id < 0 || id >= static_cast<int>(Subjects.size())) return;
  for (auto& bg : SubjectBGs) Show(bg, false);
  // Indexing is in range because id was checked against Subjects, which has the same three places
  // as SubjectBGs.
  Show(SubjectBGs[static_cast<size_t>(id)], true);
  selSubject = id;
  // Only a bug report can carry the save.
  if (AttachSaveToggle) AttachSaveToggle->gameObject()->SetActive(id == 0);
  // Each choice brings the form back 300 seconds later; earlier ones keep running.
  StartCoroutine(SendDelay());
}

void InfoApp::Status(const std::string& key, const std::string& arg) {
  if (!StatusText) return;
  std::string s = key.empty() ? "" : LanguageController::GetString(key);
  // Only the first {0} is replaced; a text without one is shown as it is and arg is dropped. An
  // empty key clears the line.
  if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, arg);
  StatusText->text = s;
}

void InfoApp::ShowForm(bool mailReady) {
  Show(NotSetUpPanel, !mailReady);
  OnBodyInputFieldChanged();
}

void InfoApp::SendButtonClick() {
  if (pending_ > 0 || !MailBodyInputField) return;
  const std::string message = MailBodyInputField->text;
  if (utf8::Length(message) <= 4) return;
  auto* mail = runtime().services().mail.get();
  if (!mail || !mail->Configured()) {
    // No account of the game's own: the player's mail program sends it.
    ShowForm(false);
    SendEmail();
    return;
  }
  const double now = runtime().time().time;
  // lastSend_ starts at -1e9, so the first message passes at once. Later, with now at 100 and
  // lastSend_ at 75.5, 24.5 seconds have gone and the notice says 36, since 35.5 is rounded up so
  // that it does not promise too short a wait.
  if (now - lastSend_ < kSendInterval) {
    Status("feedback_wait", std::to_string(static_cast<int>(std::ceil(kSendInterval - (now - lastSend_)))));
    return;
  }
  const std::string contact = ContactInformationInputField ? ContactInformationInputField->text : "";
  std::string body = message + "\n\n Contact information: " + contact;
  std::vector<cw::MailMessage> mails;
  if (selSubject == 0) {
    char id[8];
    // Padded to six digits, so 42 becomes 000042. The buffer has room for seven digits and the
    // terminator.
    std::snprintf(id, sizeof id, "%06d", CustomMath::Random(0, 1000000));
    const bool attach = AttachSaveToggle && AttachSaveToggle->isOn && store;
    const std::string save = attach ? WithoutDevicePaths(store->GetSaveString()) : "";
    if (attach && save.empty()) cw::Log::Warning("The bug report goes without the save: there is no readable save to attach");
    // The save travels as a second mail, and the id in both is what ties it to its report. If no
    // save text is left, the report goes alone and carries no id.
    if (!save.empty()) {
      mails.push_back({Subjects[0], body + "Save id: " + id});
      mails.push_back({std::string("Save ") + id, save});
    } else {
      mails.push_back({Subjects[0], body});
    }
  } else {
    mails.push_back({Subjects[static_cast<size_t>(selSubject)], body});
  }
  for (auto& m : mails) Feedback::SendEmail(m.subject, m.body);
  // Counts mails, not reports: a bug report with a save waits for two results. The pair still uses
  // up just one send interval.
  pending_ = static_cast<int>(mails.size());
  failed_ = false;
  lastSend_ = now;
  Show(ContinueButton, false);
  Status("feedback_sending");
  StartCoroutine(AwaitSent());
}

cw::Routine InfoApp::AwaitSent() {
  while (pending_ > 0) {
    co_await cw::NextFrame;
    auto* mail = runtime().services().mail.get();
    if (!mail) co_return;
    // Takes the results that are ready in this frame, then waits for the next. One failed mail
    // marks the whole report as failed, even if its partner went out.
    while (pending_ > 0) {
      auto r = mail->TakeResult();
      if (!r) break;
      --pending_;
      if (!*r) failed_ = true;
    }
  }
  // lastSend_ is not reset on failure, so another try still has to wait out the interval.
  if (failed_) {
    // The message stays in the form for another try.
    Status("feedback_failed");
    OnBodyInputFieldChanged();
    co_return;
  }
  Status("");
  if (MailBodyInputField) MailBodyInputField->SetText("");
  if (ContactInformationInputField) ContactInformationInputField->SetText("");
  OnBodyInputFieldChanged();
  Show(Panel1, false);
  Show(SentText, true);
  // Ends the countdown of an earlier thanks, which could otherwise bring the form back too soon
  // over this one.
  sentDelay_.Stop();
  sentDelay_ = StartCoroutine(SendDelay());
}

cw::Routine InfoApp::SendDelay() {
  co_await cw::WaitSeconds(kSentSeconds);
  Show(SentText, false);
  Show(Panel1, true);
}

// Does at once what SendDelay does after its wait. The fields need no clearing here, as AwaitSent
// emptied them before showing the thanks.
void InfoApp::NewMessage() {
  sentDelay_.Stop();
  Show(SentText, false);
  Show(Panel1, true);
}

void InfoApp::OpenURL(const std::string& s) {
  if (auto& urls = runtime().services().urls) urls->Open(s);
}

std::string InfoApp::MyEscapeURL(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: bytes above 127 would be negative in a signed char, which isalnum
  // does not accept and which would give wrong hex indexes. Each byte of a longer character gets
  // its own escape, so é becomes %C3%A9.
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') out += static_cast<char>(c);
    else if (c == ' ') out += '+';
    else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  std::string spaced;
  // Turns the plus signs that stand for spaces into %20, since a mailto link does not read + as a
  // space. A typed plus is already %2B by now and is not touched: "a b+c" becomes "a+b%2Bc", then
  // "a%20b%2Bc".
  for (char c : out) spaced += c == '+' ? std::string("%20") : std::string(1, c);
  return spaced;
}

void InfoApp::SendEmail() {
  if (contactAddress.empty()) {
    cw::Log::Error("No contact address for the mail link (contact_mail in Settings/links.json)");
    return;
  }
  // What the player has typed goes along, so nothing is typed twice.
  const std::string subject = Subjects[static_cast<size_t>(selSubject)];
  std::string body = MailBodyInputField ? MailBodyInputField->text : "";
  if (ContactInformationInputField && !ContactInformationInputField->text.empty())
    body += "\n\nContact information: " + ContactInformationInputField->text;
  // Subject and body must be escaped, or an & in the player's text would end the body and start a
  // new field.
  OpenURL("mailto:" + contactAddress + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body));
}

// A number outside 0 to 2 hides the three pages and leaves no tab lit.
void InfoApp::ShowPage(int page) {
  for (size_t i = 0; i < Pages.size(); ++i) {
    Show(Pages[i], static_cast<int>(i) == page);
    if (PageTabs[i]) PageTabs[i]->color = static_cast<int>(i) == page ? cw::ui::palette::Accent : cw::ui::palette::TitleBar;
  }
}

std::string InfoApp::WithoutDevicePaths(const std::string& saveText) {
  // With exceptions switched off, unreadable text gives a discarded value. That is not an object,
  // so the check below returns the empty text for it.
  auto j = nlohmann::json::parse(saveText, nullptr, false);
  if (!j.is_object() || !j.contains("stringKeys") || !j.contains("stringValues") || !j["stringKeys"].is_array() ||
      !j["stringValues"].is_array())
    return "";
  auto& keys = j["stringKeys"];
  auto& values = j["stringValues"];
  // The two arrays are parallel, key i naming value i. A path is blanked in place rather than
  // erased, because removing an entry would shift later values onto the wrong keys.
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
    if (keys[i].is_string() && values[i].is_string() && DevicePath(keys[i].get<std::string>(), values[i].get<std::string>()))
      values[i] = "";
  return j.dump();
}
