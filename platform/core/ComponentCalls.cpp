/*
 * Finds a component by its type name and runs a named operation on it through the global registry.
 */
#include "platform/core/ComponentCalls.h"

#include "platform/core/Log.h"
#include "platform/core/Ops.h"

namespace cw {

Component* ComponentOfType(const GameObject* object, const std::string& type) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (c->Alive() && type == c->TypeName()) return c.get();
  return nullptr;
}

bool CallOnObject(GameObject* object, const std::string& type, const std::string& op, const std::vector<std::string>& args) {
  Component* c = ComponentOfType(object, type);
  if (!c) return false;
  // A throwing operation ends here, so the caller gets the same false as for a missing component,
  // but with a log line.
  try {
    OpRegistry::Global().Call(*c, op, args);
    return true;
  } catch (const std::exception& e) {
    Log::Error("Call of " + type + "." + op + " failed: " + e.what());
    return false;
  }
}

}  // namespace cw
