#include "platform/ui/Bind.h"

#include "platform/core/Log.h"

namespace cw::ui {

void BindClick(Button* button, Component* target, const std::string& op, std::vector<OpArg> args) {
  std::vector<std::string> texts;
  for (auto& a : args) texts.push_back(a.text);
  bool found = false;
  for (auto* info : OpRegistry::Global().ForType(target->TypeName()))
    found = found || (info->name == op && info->arity == static_cast<int>(texts.size()));
  if (!found)
    throw OpError(std::string("cannot wire ") + button->gameObject()->name + " to " + target->TypeName() + "." + op +
                  " with " + std::to_string(texts.size()) + " argument(s)");
  Handle<Component> h(target);
  button->onClick.AddListener([h, op, texts] {
    if (Component* c = h.get()) {
      try {
        OpRegistry::Global().Call(*c, op, texts);
      } catch (const std::exception& e) {
        Log::Error(std::string("Button call failed: ") + e.what());
      }
    }
  });
}

}  // namespace cw::ui
