#pragma once
// Operations that controls call, registered by component type and operation name. A button in a
// scene, a test and the headless driver's `call` all go through here, with the arguments as text.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace cw {

struct OpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An argument as a scene or a script gives it.
struct OpArg {
  std::string text;
  OpArg(const char* s) : text(s) {}
  OpArg(std::string s) : text(std::move(s)) {}
  OpArg(int v) : text(std::to_string(v)) {}
  OpArg(long long v) : text(std::to_string(v)) {}
  OpArg(float v);
  OpArg(bool v) : text(v ? "true" : "false") {}
};

using OpInvoker = std::function<void(Component&, const std::vector<std::string>&)>;

struct OpInfo {
  std::string type;
  std::string name;
  int arity = 0;
  OpInvoker invoke;
};

class OpRegistry {
 public:
  static OpRegistry& Global();
  void Add(OpInfo info);
  const OpInfo* Find(const std::string& type, const std::string& op) const;
  std::vector<const OpInfo*> ForType(const std::string& type) const;
  // Calls `op` on `target`; throws OpError with a readable message on any misuse.
  void Call(Component& target, const std::string& op, const std::vector<std::string>& args) const;

 private:
  std::map<std::pair<std::string, std::string>, OpInfo> ops_;
};

namespace opconv {
int ToInt(const std::string& s);
long long ToLong(const std::string& s);
float ToFloat(const std::string& s);
double ToDouble(const std::string& s);
bool ToBool(const std::string& s);
GameObject* ToObject(Component& ctx, const std::string& s);

template <class T>
T Convert(Component& ctx, const std::string& s) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return ToBool(s);
  else if constexpr (std::is_same_v<U, int>) return ToInt(s);
  else if constexpr (std::is_same_v<U, long long> || std::is_same_v<U, long> || std::is_same_v<U, int64_t>)
    return static_cast<U>(ToLong(s));
  else if constexpr (std::is_same_v<U, float>) return ToFloat(s);
  else if constexpr (std::is_same_v<U, double>) return ToDouble(s);
  else if constexpr (std::is_same_v<U, std::string>) return s;
  else if constexpr (std::is_same_v<U, GameObject*>) return ToObject(ctx, s);
  else static_assert(sizeof(U) == 0, "operation argument type not supported");
}
}  // namespace opconv

template <class C>
class OpRegistrar {
 public:
  template <class R, class... P>
  void Add(const std::string& name, R (C::*fn)(P...)) {
    OpInfo info;
    info.type = C::kTypeName;
    info.name = name;
    info.arity = sizeof...(P);
    info.invoke = [fn](Component& c, const std::vector<std::string>& args) {
      Invoke(static_cast<C&>(c), fn, args, std::index_sequence_for<P...>{});
    };
    OpRegistry::Global().Add(std::move(info));
  }

 private:
  template <class R, class... P, size_t... I>
  static void Invoke(C& c, R (C::*fn)(P...), const std::vector<std::string>& args, std::index_sequence<I...>) {
    // Convert every argument before the call, left to right.
    std::tuple<std::remove_cvref_t<P>...> converted{opconv::Convert<P>(c, args[I])...};
    (c.*fn)(std::get<I>(converted)...);
  }
};

}  // namespace cw
