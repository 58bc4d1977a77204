/*
 * Fills and checks component fields through the table their class declares.
 */
#include "platform/core/Fields.h"

#include "platform/core/Log.h"

namespace cw {

void ResolveFields(Component& c, bool log) {
  const FieldTable* t = c.fieldTable();
  if (!t || !t->anyFound) return;
  // Resolving comes before the `log` test, so fields are filled on a quiet pass too.
  for (const FieldInfo& f : t->fields)
    if (f.resolve && !f.resolve(c) && log && !f.mayStayEmpty)
      Log::Warning(std::string(c.TypeName()) + "." + f.name + " found nothing of its type to refer to");
}

std::vector<std::string> UnwiredFields(const Component& c) {
  std::vector<std::string> out;
  const FieldTable* t = c.fieldTable();
  if (!t) return out;
  for (const FieldInfo& f : t->fields) {
    const FieldCount n = f.count(c);
    // Targets leave out the unused leading entries: size 4 with first 1 needs 3 targets.
    const bool sized = f.size == 0 || n.targets + f.first == f.size;
    const bool live = f.sparse ? n.live > 0 : n.targets > 0 && n.live == n.targets;
    if (!live || !sized) out.push_back(std::string(c.TypeName()) + "." + f.name);
  }
  return out;
}

}  // namespace cw
