#pragma once
// Small parts the simulation's panels share: keyed labels shown capitalised, and the yes/no
// confirmation dialog.
#include <string>

#include "platform/ui/Kit.h"
#include "store/TextLanguage.h"

namespace sim {
// A keyed label shown capitalised ("closed" reads "Closed"), as the game's own texts from
// GetCapString are.
inline cw::ui::Node Capitalised(cw::ui::Node n) {
  if (auto* l = n.object->GetComponent<TextLanguage>()) l->isCap = true;
  return n;
}

// A dialog "<name>Panel" asking a question the game writes into `text`, with a yes button that
// calls `yes` and a no button that calls `no` on `target`.
struct ConfirmNode {
  cw::ui::DialogNode dialog;
  cw::ui::Node text;
};
inline ConfirmNode Confirm(cw::ui::Kit& k, const std::string& name, cw::ui::Vec2 card, const std::string& icon, cw::ui::Tone tone,
                           cw::Component* target, const std::string& yes, const std::string& no) {
  using namespace cw::ui;
  DialogNode d = k.Dialog(name + "Panel", card, icon, tone);
  Node body = d.card.Column(name + "Body", 16, {30, 30, 60, 26});
  Node text = body.Literal(name + "Text", "", style::Body).Height(card.y - 180);
  Node row = body.Row(name + "Buttons", 56, 20);
  k.Button(row, name + "YesButton", "yes", Tone::Good, {210, 56}).Calls(target, yes);
  k.Button(row, name + "NoButton", "no", Tone::Secondary, {210, 56}).Calls(target, no);
  return {d, text};
}
}  // namespace sim
