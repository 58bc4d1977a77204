// The player poll: the question over up to four answer buttons, and a way to leave it unanswered.
#include "menu/MenuPanels.h"
#include "menu/Polls.h"

using namespace cw;
using namespace cw::ui;

// Fills the handles and lists that CheckPolls and AnswerPoll work on. The four buttons made here
// are also the most answers a poll may have.
void BuildPollPanel(Kit& k, Polls& polls, Animations& anim) {
  constexpr int kAnswers = 4;
  DialogNode d = k.Dialog("PollPanel", {800, 520});
  polls.PollPanel = d.panel.object;
  polls.PollQuestionText =
      d.card.Literal("PollQuestionText", "", MenuText(26).Bold()).Inset(40, 40, 40, 390).Get<ui::Text>();
  Node answers = d.card.Column("PollAnswers", 12).Inset(80, 80, 150, 110);
  for (int j = 0; j < kAnswers; ++j) {
    const std::string name = "PollAnswerButton" + std::to_string(j);
    ButtonNode b = k.Button(answers, name, "", Tone::Dark, {640, 52}).Calls(&polls, "AnswerPoll", {j});
    Node label = b.Literal(name + "Text", "", MenuText(22, palette::TextLight).Shrink(14)).Passive();
    label.Stretch();
    // Both lists grow in step with j, the number passed to AnswerPoll, so one index means the same
    // answer everywhere.
    polls.PollAnswerButtons.push_back(b.object);
    polls.PollAnswerTexts.push_back(label.Get<ui::Text>());
  }
  Node ways = d.card.Row("PollWays", 52).Bottom(52, 30);
  // Closes without AnswerPoll: no id is stored, and a later check can offer the poll again.
  k.Button(ways, "ClosePollButton", "close", Tone::Secondary, {240, 52}).Calls(&anim, "CloseBlack", {"PollPanel"});
}
