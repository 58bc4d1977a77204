/*
 * Runs the named operation on the first living component whose type name matches; a thrown
 * standard exception becomes a log line and false, and no further component is tried.
 */
#include "menu/ComponentCalls.h"

#include "platform/core/Log.h"
#include "platform/core/Ops.h"

namespace menu {

bool CallOnObject(cw::GameObject* object, const std::string& type, const std::string& op,
                  const std::vector<std::string>& args) {
  if (!object) return false;
  for (auto& c : object->components()) {
    if (!c->Alive() || type != c->TypeName()) continue;
    try {
      cw::OpRegistry::Global().Call(*c, op, args);
      return true;
    } catch (const std::exception& e) {
      cw::Log::Error("Call of " + type + "." + op + " failed: " + e.what());
      return false;
    }
  }
  return false;
}

}  // namespace menu
