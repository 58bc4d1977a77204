/*
 * Builds the two panels on the kit and hands the RandomEvents component the objects and texts it
 * changes later. The event panel comes whole from one message row, while the dilemma panel is put
 * together from a dialog, a text, a button per slot of DilemmaButtons and a close button. Clicks
 * travel back to the component by operation name.
 */
#include "simulation/RandomEventsPanels.h"

#include <string>

#include "simulation/RandomEvents.h"

using namespace cw;
using namespace cw::ui;

namespace {
constexpr MessageRow kEvent{.name = "RandomEventPanel", .icon = "Icons/news", .tone = Tone::Accent, .textKey = "",
                            .closeKey = "close", .card = {860, 400}};
// The answers' colours: the first two as the question frames them, the channels alike.
constexpr std::array<Tone, 4> kAnswerTones{Tone::Accent, Tone::Secondary, Tone::Accent, Tone::Secondary};
}  // namespace

void BuildRandomEventsPanels(Kit& k, RandomEvents& events) {
  MessageNode e = k.Message(kEvent, &events, "CloseRandomEvent");
  events.RandomEventPanel = e.panel.object;
  events.RandomEventText = e.text.Get<Text>();

  DialogNode d = k.Dialog("DilemmaPanel", {900, 600}, "Icons/info", Tone::Warning);
  events.DilemmaPanel = d.panel.object;
  Node body = d.card.Column("DilemmaBody", 10, {40, 40, 56, 0});
  events.DilemmaText = body.Literal("DilemmaText", "", style::Body.Shrink(15)).Height(190).Get<Text>();
  // The component's array sets the number of buttons; kAnswerTones has four entries, so a longer
  // array needs more tones too.
  for (size_t i = 0; i < events.DilemmaButtons.size(); ++i) {
    const std::string name = "DilemmaButton" + std::to_string(i);
    // The game writes the labels: the buttons follow no key.
    ButtonNode b = k.Button(body, name, "", kAnswerTones[i], {700, 56}).Calls(&events, "DilemmaButtonClick", {static_cast<int>(i)});
    // A copy, so a changed colour stays with this one button.
    TextStyle label = k.options.button.label;
    if (!LightText(kAnswerTones[i])) label.color = palette::Text;
    Node text = b.Literal(name + "Text", "", label).Stretch(8).Passive();
    events.DilemmaButtons[i] = b.object;
    events.DilemmaButtonTexts[i] = text.Get<Text>();
  }
  Node close = d.card.Row("DilemmaWays", 56).Bottom(56, 32);
  // Starts inactive, so the dilemma opens with its answers alone.
  events.DilemmaCloseButton =
      k.Button(close, "DilemmaCloseButton", "close", Tone::Dark, {300, 56}).Calls(&events, "CloseDilemma").Active(false).object;
}
