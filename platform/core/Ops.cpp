/*
 * Keeps the table of operations that can be called by name with text arguments, and the
 * conversions from that text to C++ values. OpRegistrar in the header wraps a member function as
 * an invoker and adds it here; Call picks the entry by type, name and argument count and runs it.
 * The invoker converts its arguments through opconv, where unusable text throws OpError before the
 * member function is entered.
 */
#include "platform/core/Ops.h"

#include "platform/core/Numbers.h"
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Runtime.h"

namespace cw {

OpArg::OpArg(float v) : text(num::FloatText(v)) {}

OpRegistry& OpRegistry::Global() {
  static OpRegistry r;
  return r;
}

void OpRegistry::Add(OpInfo info) {
  // The key carries the arity, so "Move/1" and "Move/2" stand side by side, while adding the same
  // type, name and arity again replaces the entry.
  auto key = std::make_pair(info.type, info.name + "/" + std::to_string(info.arity));
  ops_[key] = std::move(info);
}

const OpInfo* OpRegistry::Find(const std::string& type, const std::string& op) const {
  for (auto& [key, info] : ops_)
    if (key.first == type && info.name == op) return &info;
  return nullptr;
}

std::vector<const OpInfo*> OpRegistry::ForType(const std::string& type) const {
  std::vector<const OpInfo*> out;
  for (auto& [key, info] : ops_)
    if (key.first == type) out.push_back(&info);
  return out;
}

void OpRegistry::Call(Component& target, const std::string& op, const std::vector<std::string>& args) const {
  const std::string type = target.TypeName();
  auto it = ops_.find({type, op + "/" + std::to_string(args.size())});
  if (it == ops_.end()) {
    // Asked only after the exact lookup fails, to tell a wrong argument count from an unknown
    // name.
    const OpInfo* any = Find(type, op);
    if (!any) throw OpError("unknown operation " + type + "." + op);
    throw OpError(type + "." + op + " takes " + std::to_string(any->arity) + " argument(s), got " +
                  std::to_string(args.size()));
  }
  it->second.invoke(target, args);
}

namespace opconv {

int ToInt(const std::string& s) {
  long long v = ToLong(s);
  // Parsed wide first: "3000000000" passes ToLong and is refused here instead of wrapping.
  if (v < INT32_MIN || v > INT32_MAX) throw OpError("integer out of range: " + s);
  return static_cast<int>(v);
}

long long ToLong(const std::string& s) {
  if (auto v = num::ParseLong(s)) return *v;
  throw OpError("not an integer: '" + s + "'");
}

float ToFloat(const std::string& s) {
  if (auto v = num::ParseFloat(s)) return *v;
  throw OpError("not a number: '" + s + "'");
}

double ToDouble(const std::string& s) {
  if (auto v = num::ParseDouble(s)) return *v;
  throw OpError("not a number: '" + s + "'");
}

bool ToBool(const std::string& s) {
  if (auto v = num::ParseYesNo(s)) return *v;
  throw OpError("not a flag (true/false): '" + s + "'");
}

GameObject* ToObject(Component& ctx, const std::string& s) {
  if (s.empty() || s == "none" || s == "null") return nullptr;
  GameObject* o = ctx.runtime().Find(s, true);
  if (!o) throw OpError("no object named '" + s + "'");
  return o;
}

}  // namespace opconv
}  // namespace cw
