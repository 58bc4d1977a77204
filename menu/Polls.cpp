/*
 * Offers one poll in the player's language and reports the chosen answer in English. A poll goes
 * on offer when CheckPolls accepts the remote values and fills the panel; ShowPoll called before
 * that only leaves a request, which CheckPolls then honours. Answers are matched by position, so
 * the number of the pressed button picks the English text. AnswerPoll stores the poll's id, and
 * later checks refuse any id up to the stored one.
 */
#include "menu/Polls.h"

#include <algorithm>

#include "menu/Animations.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

// Gives one part more than there are separators and keeps empty ones: "a||b" gives "a", "" and
// "b", and an empty string gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

void Polls::RegisterFields(cw::FieldRegistrar<Polls>& r) {
  r.Add("PollPanel", &Polls::PollPanel);
  r.Add("PollQuestionText", &Polls::PollQuestionText);
  r.Add("PollAnswerButtons", &Polls::PollAnswerButtons);
  r.Add("PollAnswerTexts", &Polls::PollAnswerTexts);
}

void Polls::Start() {
  if (!store) store = StateStore::instance;
}

void Polls::ShowPoll() {
  if (!PollAvailable) {
    show_poll = true;
    return;
  }
  if (Animations::instance) Animations::instance->OpenBlack(PollPanel.get());
  else if (PollPanel) PollPanel->SetActive(true);
}

void Polls::CheckPolls() {
  // Cleared first, so each early return below leaves no poll on offer.
  PollAvailable = false;
  if (!store) store = StateStore::instance;
  if (!store) return;
  auto& remote = *runtime().services().remoteConfig;
  if (!remote.GetBool("is_poll")) return;
  poll_id = static_cast<int>(static_cast<uint32_t>(remote.GetLong("poll_id")));
  // Ids must grow from poll to poll: with 5 stored, 5 and 4 are refused and 6 passes. The default
  // id 0 is refused even with nothing stored.
  if (store->GetInt("poll_id", 0) >= poll_id) return;
  const auto titles = Split(remote.GetString("poll_titles"), '|');
  const auto groups = Split(remote.GetString("poll_answers"), '|');
  const size_t language = store->language < 0 ? 0 : static_cast<size_t>(store->language);
  if (language >= titles.size() || language >= groups.size()) {
    cw::Log::Warning("The poll " + std::to_string(poll_id) + " has no text for language " + std::to_string(language) +
                     "; it is not offered");
    return;
  }
  // Part 0 is the English one. With "Yes/No|Ja/Nein" and language 1, button 1 shows "Nein" and
  // reports "No".
  const auto english = Split(groups[0], '/');
  const auto shown = Split(groups[language], '/');
  const size_t buttons = std::min(PollAnswerButtons.size(), PollAnswerTexts.size());
  const bool blank = std::any_of(shown.begin(), shown.end(), [](const std::string& a) { return a.empty(); });
  if (blank || shown.size() > buttons || english.size() < shown.size()) {
    cw::Log::Warning("The poll " + std::to_string(poll_id) + " has " + std::to_string(shown.size()) + " answers for " +
                     std::to_string(buttons) + " buttons and " + std::to_string(english.size()) +
                     " in English; it is not offered");
    return;
  }
  PollAvailable = true;
  english_answers = english;
  if (PollQuestionText) PollQuestionText->text = titles[language];
  // Spare buttons are hidden: two answers on four buttons leave 2 and 3 inactive.
  for (size_t j = 0; j < PollAnswerButtons.size(); ++j) {
    if (PollAnswerButtons[j]) PollAnswerButtons[j]->SetActive(j < shown.size());
    if (j < shown.size() && j < PollAnswerTexts.size() && PollAnswerTexts[j]) PollAnswerTexts[j]->text = shown[j];
  }
  if (show_poll) ShowPoll();
}

void Polls::AnswerPoll(int id) {
  // PollAvailable drops after the first answer, so a second press reports nothing.
  if (!PollAvailable || id < 0 || static_cast<size_t>(id) >= english_answers.size()) return;
  runtime().services().analytics->Event("poll_answer", "poll_answer", english_answers[id]);
  if (store) store->SetInt("poll_id", poll_id);
  PollAvailable = false;
  if (Animations::instance) Animations::instance->CloseBlack(PollPanel.get());
  else if (PollPanel) PollPanel->SetActive(false);
}
