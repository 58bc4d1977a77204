// The info app: three pages behind tabs.
#include "shell/InfoAppPanel.h"

using namespace cw::ui;

namespace shell {

namespace {

// The position is the page number passed to ShowPage, so the order must match the one in which
// BuildInfoApp fills Pages.
constexpr const char* kTabs[3] = {"info_tab_faq", "info_tab_apps", "info_tab_feedback"};
// Same order as InfoApp::Subjects. Position 0 has to stay the bug report, as InfoApp offers the
// save for that index alone. These keys label the buttons, while the mails carry the strings from
// Subjects.
constexpr const char* kSubjectKeys[3] = {"feedback_bug", "feedback_suggestion", "feedback_other"};

// One question: a tile that takes the tap, its text inside.
cw::GameObject* FaqRowObject(cw::Scene& s, cw::GameObject* parent) {
  Node cell(s.CreateObject("FaqRow", parent));
  cell.Height(58).Image("ui/panel-small", Rgb(0xFFFFFF));
  auto* row = cell.object->AddComponent<FaqRow>();
  cell.Calls(row, "Click");
  // FaqRow needs both handles: Initialize writes the question into the text, and ClickFaqRow
  // recolours the tile through the image.
  row->image = cell.Get<Image>();
  row->text = cell.Literal("Question", "", TextStyle{19, palette::Text, TextAlign::MiddleLeft}.Shrink(12)).Inset(16, 12, 4, 4).Passive().Get<Text>();
  return cell.object;
}

void BuildFaqPage(Kit& k, Node page, InfoApp& info) {
  Node left = page.Child("FaqLeft").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(470, 0);
  InputNode search = k.Input(left, "FAQInputField", "FAQInputFieldHint", "faq_search", {470, 52});
  search.Top(52);
  search.Values(&info, "FAQInputFieldValueChanged");
  info.FAQInputField = search.field();
  // Starts 64 down, which leaves a gap of 12 under the search field of 52.
  Node view = left.Child("FaqView").Inset(0, 0, 64, 0).Masked();
  auto* scroll = view.Add<ScrollRect>();
  Node list = view.Child("FAQQuestionsParent").Top(0).Vertical(6).FitHeight();
  // Just the template is given here. The rows come into being when Initialize resizes the list,
  // which finds this RowList through FAQQuestionsParent.
  list.Add<RowList>()->row = FaqRowObject;
  scroll->content = list.rect;
  scroll->AddIndicator();  // a long list shows that it scrolls
  info.FAQQuestionsParent = list.object;
  // These replace the defaults in InfoApp and have to be set before Initialize paints the rows.
  // The first is the same white that FaqRowObject gives its tile.
  info.DefaultFAQColor = Rgb(0xFFFFFF);
  info.HighlitedFAQColor = Rgb(0xCFE0FA);

  // The left column is 470 wide, so an inset of 494 leaves a gap of 24 between list and answer.
  Node answer = page.Child("FaqAnswer").Inset(494, 0, 0, 0).Image("ui/panel", palette::PanelAlt);
  info.FAQAnswerText =
      answer.Literal("FAQAnswerText", "", TextStyle{22, palette::Text, TextAlign::UpperLeft}.Shrink(14).Spacing(1.15f)).Inset(28, 28, 26, 26).Get<Text>();
}

void BuildAppsPage(Kit& k, Node page, InfoApp& info) {
  Node column = page.Column("AppsColumn", 26, {0, 0, 20, 0}).Centered();
  column.Key("AppsIntro", "info_apps_intro", style::Body.Size(22).Tint(palette::TextMuted).Shrink(13)).Size(900, 40);
  DropdownNode apps = k.Dropdown(column, "AppNamesDropdown", "AppNamesDropdownText", "AppNamesDropdownArrow", {560, 56});
  // The dropdown has no entries yet. Initialize fills it from AppNames and then calls this same
  // handler itself to show the first description.
  apps.Values(&info, "OnAppsDropdownValueChanged");
  apps.dropdown()->visibleItems = 7;
  info.AppNamesDropdown = apps.dropdown();
  Node card = column.Child("AppDescriptionCard").Size(960, 300).Image("ui/panel", palette::PanelAlt);
  info.AppDescriptionText =
      card.Literal("AppDescriptionText", "", TextStyle{24, palette::Text, TextAlign::UpperCenter}.Shrink(14).Spacing(1.15f)).Inset(34, 34, 30, 30).Get<Text>();
}

void BuildFeedbackPage(Kit& k, Node page, InfoApp& info) {
  Node form = page.Child("Panel1").Stretch();
  info.Panel1 = form.object;
  Node column = form.Column("FeedbackColumn", 12).Centered();
  Node subjects = column.Row("Subjects", 56, 16).Size(1100, 56).Align(TextAlign::MiddleLeft);
  subjects.Key("SubjectLabel", "feedback_subject", TextStyle{20, palette::TextMuted, TextAlign::MiddleLeft}.Shrink(12)).Size(200, 56);
  // The loop index serves as the SelectSubject argument and as the place in SubjectBGs, so button,
  // marker and mail subject agree.
  for (int i = 0; i < 3; ++i) {
    ButtonNode b = k.Button(subjects, "SubjectButton" + std::to_string(i), kSubjectKeys[i], Tone::Secondary, {220, 50})
                       .Calls(&info, "SelectSubject", {i});
    b.text()->color = palette::Text;
    // The marker bar starts hidden. SelectSubject, which Initialize calls with the preset subject,
    // switches one on.
    info.SubjectBGs[static_cast<size_t>(i)] =
        b.Child("SubjectBG" + std::to_string(i)).At({0.5f, 0}, 0, -7, 150, 6).Image("ui/pill", palette::Accent).Passive().Active(false).object;
  }
  InputNode body = k.Input(column, "MailBodyInputField", "MailBodyHint", "feedback_message", {1100, 180});
  body.field()->multiLine = true;
  body.field()->characterLimit = 4000;
  // Typed text and hint get the same alignment and insets, so the hint stands where the typing
  // will begin. This box is tall and holds several lines, hence the upper left corner.
  for (Node t : {body.typed, body.placeholder}) {
    t.Get<Text>()->alignment = TextAlign::UpperLeft;
    t.Inset(16, 16, 12, 12);
  }
  body.typed.Get<Text>()->fontSize = 20;
  body.Values(&info, "OnBodyInputFieldChanged");
  info.MailBodyInputField = body.field();
  InputNode contact = k.Input(column, "ContactInformationInputField", "ContactHint", "feedback_contact", {1100, 52});
  contact.field()->characterLimit = 200;
  for (Node t : {contact.typed, contact.placeholder}) t.Get<Text>()->alignment = TextAlign::MiddleLeft;
  info.ContactInformationInputField = contact.field();
  ToggleNode attach = k.Toggle(column, "AttachSaveToggle", "feedback_attach_save", 1100);
  // The attachment starts switched on, so a bug report carries the save unless the player turns it
  // off. For the other subjects SelectSubject hides the toggle and SendButtonClick does not read
  // it.
  attach.toggle()->SetIsOn(true, false);
  info.AttachSaveToggle = attach.toggle();

  Node foot = column.Child("FeedbackFoot").Size(1100, 60);
  // The right inset of 280 keeps the status clear of the send button, which takes 260 at that end.
  info.StatusText = foot.Literal("StatusText", "", TextStyle{20, palette::TextMuted, TextAlign::MiddleLeft}.Shrink(12)).Inset(0, 280, 0, 0).Get<Text>();
  // Without a mail account a note takes the foot, and the send button (above it) hands the
  // message to the player's own mail program.
  Node off = foot.Child("NotSetUpPanel").Stretch().Image("ui/panel-small", Rgb(0xFFF4E5)).Active(false);
  off.Key("NotSetUpText", "feedback_not_set_up", TextStyle{18, palette::Text, TextAlign::MiddleLeft}.Shrink(11)).Inset(16, 290, 0, 0);
  info.NotSetUpPanel = off.object;
  ButtonNode send = k.Button(foot, "SendButton", "feedback_send", Tone::Accent, {260, 56}).Calls(&info, "SendButtonClick");
  // Starts hidden because the message is empty. OnBodyInputFieldChanged shows it once enough is
  // typed, with or without a mail account.
  send.At({1, 0.5f}, 0, 0, 260, 56).Pivot({1, 0.5f}).Active(false);
  info.ContinueButton = send.object;

  // Placed beside Panel1 and not inside it, because the form is switched off while the thanks is
  // shown and would take a child with it.
  Node sent = page.Child("SentText").Stretch().Active(false);
  Node thanks = sent.Column("SentColumn", 26, {0, 0, 120, 0}).Centered();
  thanks.Child("SentIcon").Size(90, 90).Image("ui/check", palette::Good).Passive();
  thanks.Key("SentMessage", "feedback_sent", style::Title.Size(28).Shrink(16)).Size(1000, 60);
  k.Button(thanks, "NewMessageButton", "feedback_new", Tone::Accent, {340, 56}).Calls(&info, "NewMessage");
  info.SentText = sent.object;
}

}  // namespace

// Creates the widgets and stores their handles in info, and must be finished before
// InfoApp::Initialize, which fills them with text.
void BuildInfoApp(Kit& k, cw::GameObject* window, InfoApp& info) {
  Node body(window);
  Node tabs = body.Row("InfoTabs", 52, 14).Top(52, 18);
  for (int i = 0; i < 3; ++i) {
    ButtonNode tab = k.Button(tabs, "InfoTab" + std::to_string(i), kTabs[i], Tone::Dark, {250, 52}).Calls(&info, "ShowPage", {i});
    // ShowPage recolours this image to mark the open tab, so slot i has to belong to page i.
    info.PageTabs[static_cast<size_t>(i)] = tab.Get<Image>();
  }
  // The tabs end at 70, 18 down plus 52 high, so the pages begin 20 below them.
  Node pages = body.Child("InfoPages").Inset(40, 40, 90, 26);
  Node faq = pages.Child("FaqPage").Stretch();
  Node apps = pages.Child("AppsPage").Stretch().Active(false);
  Node feedback = pages.Child("FeedbackPage").Stretch().Active(false);
  // The question page alone starts active, in line with the ShowPage(0) at the end of Initialize.
  info.Pages = {faq.object, apps.object, feedback.object};
  BuildFaqPage(k, faq, info);
  BuildAppsPage(k, apps, info);
  BuildFeedbackPage(k, feedback, info);
}

}  // namespace shell
