#pragma once
// The player polls of the remote configuration: one question in the player's language, offered
// once a menu start until it is answered; the English text of the answer goes to the analytics.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class Polls : public cw::Component {
  CW_COMPONENT(Polls)
 public:
  static inline cw::Handle<Polls> instance;
  cw::Handle<StateStore> store;

  cw::Handle<cw::GameObject> PollPanel;
  cw::Handle<cw::ui::Text> PollQuestionText;
  std::vector<cw::Handle<cw::GameObject>> PollAnswerButtons;
  std::vector<cw::Handle<cw::ui::Text>> PollAnswerTexts;

  std::vector<std::string> english_answers;
  bool PollAvailable = false;
  bool show_poll = false;
  int poll_id = 0;

  void Awake() override { instance = this; }
  void Start() override;

  // Opens the poll when there is one, else opens it as soon as one is found.
  void ShowPoll();
  // Reads the running poll from the active remote configuration. A poll is refused unless the
  // question and the answers have a part for the player's language, the answers fit the buttons and
  // the English part has an answer for each shown one.
  void CheckPolls();
  // Answer button `id` (from 0).
  void AnswerPoll(int id);

  static void RegisterOps(cw::OpRegistrar<Polls>& r) { r.Add("AnswerPoll", &Polls::AnswerPoll); }
  static void RegisterFields(cw::FieldRegistrar<Polls>& r);
};
