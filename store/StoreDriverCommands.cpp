// The headless driver's store commands, on StateStore::instance:
//
//   dump-store FILE              the save-file text of the current state ("-": to the output)
//   store set TYPE KEY VALUE     TYPE: int, long, float, string, bool
//   store get TYPE KEY           prints the value, or "(absent)"
//   expect-store TYPE KEY VALUE  exit 1 with the actual value when it differs
#include <fstream>
#include <ostream>

#include "platform/core/Numbers.h"
#include "platform/headless/HeadlessDriver.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"
#include "store/StoreDriverCommands.h"

namespace {

using cw::DriverError;
using cw::HeadlessDriver;
using Args = HeadlessDriver::Args;

StateStore& Store() {
  if (!StateStore::instance) throw DriverError("the current scene has no StateStore");
  return *StateStore::instance;
}

enum class Type { Int, Long, Float, String, Bool };

Type ParseType(const std::string& t) {
  if (t == "int") return Type::Int;
  if (t == "long") return Type::Long;
  if (t == "float") return Type::Float;
  if (t == "string") return Type::String;
  if (t == "bool") return Type::Bool;
  throw DriverError("unknown store type '" + t + "' (int, long, float, string or bool)");
}

// The value, or the driver's error naming what it should have been.
template <class T>
T Required(std::optional<T> v, const std::string& s, const char* what) {
  if (!v) throw DriverError("'" + s + "' is not " + what);
  return *v;
}

bool ParseBool(const std::string& s) { return Required(cw::num::ParseYesNo(s), s, "a bool (true or false)"); }

using cw::num::FloatText;

// The stored value as text, or nothing when the key is absent from that map.
std::optional<std::string> Read(const StateStore& st, Type t, const std::string& key) {
  switch (t) {
    case Type::Int:
      if (auto it = st.ints.find(key); it != st.ints.end()) return std::to_string(it->second);
      break;
    case Type::Long:
      if (auto it = st.longs.find(key); it != st.longs.end()) return std::to_string(it->second);
      break;
    case Type::Float:
      if (auto it = st.floats.find(key); it != st.floats.end()) return FloatText(it->second);
      break;
    case Type::String:
      if (auto it = st.strings.find(key); it != st.strings.end()) return it->second;
      break;
    case Type::Bool:
      if (auto it = st.bools.find(key); it != st.bools.end()) return std::string(it->second ? "true" : "false");
      break;
  }
  return std::nullopt;
}

// The value as the store would print it back ("1.50" -> "1.5", "1" -> "true").
std::string Normalize(Type t, const std::string& v) {
  switch (t) {
    case Type::Int: return std::to_string(Required(cw::num::ParseInt(v), v, "an int"));
    case Type::Long: return std::to_string(Required(cw::num::ParseLong(v), v, "a long"));
    case Type::Float: return FloatText(Required(cw::num::ParseFloat(v), v, "a float"));
    case Type::Bool: return ParseBool(v) ? "true" : "false";
    case Type::String: return v;
  }
  return v;
}

std::string Rest(const Args& a, size_t from) {
  std::string s;
  for (size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i];
  return s;
}

}  // namespace

void RegisterStoreDriverCommands() {
  HeadlessDriver::RegisterCommand("dump-store", "dump-store FILE", [](HeadlessDriver& d, const Args& a) {
    HeadlessDriver::RequireArgs(a, 1, 1, "dump-store FILE");
    std::string text = Store().SaveText();
    if (a[0] == "-") {
      d.out() << text << "\n";
      return;
    }
    std::ofstream f(a[0], std::ios::binary);
    f << text;
    if (!f.flush()) throw DriverError("cannot write " + a[0]);
  });

  // The saves write beside the game in real time, while the driver's frames take none: this waits
  // for them, so what follows a written save (a backup's mark) happens before the next command.
  HeadlessDriver::RegisterCommand("wait-saves", "wait-saves", [](HeadlessDriver&, const Args& a) {
    HeadlessDriver::RequireArgs(a, 0, 0, "wait-saves");
    Store().WaitForWrites();
  });

  HeadlessDriver::RegisterCommand("store", "store set TYPE KEY VALUE | store get TYPE KEY",
                                  [](HeadlessDriver& d, const Args& a) {
    const std::string usage = "store set TYPE KEY VALUE | store get TYPE KEY";
    HeadlessDriver::RequireArgs(a, 3, 99, usage);
    Type t = ParseType(a[1]);
    const std::string& key = a[2];
    StateStore& st = Store();
    if (a[0] == "get") {
      HeadlessDriver::RequireArgs(a, 3, 3, usage);
      d.out() << Read(st, t, key).value_or("(absent)") << "\n";
      return;
    }
    if (a[0] != "set") throw DriverError("usage: " + usage);
    HeadlessDriver::RequireArgs(a, 4, 99, usage);
    std::string v = Rest(a, 3);
    switch (t) {
      case Type::Int: st.SetInt(key, Required(cw::num::ParseInt(v), v, "an int")); break;
      case Type::Long: st.SetLong(key, Required(cw::num::ParseLong(v), v, "a long")); break;
      case Type::Float: st.SetFloat(key, Required(cw::num::ParseFloat(v), v, "a float")); break;
      case Type::String: st.SetString(key, v); break;
      case Type::Bool: st.SetBool(key, ParseBool(v)); break;
    }
  });

  HeadlessDriver::RegisterCommand("expect-store", "expect-store TYPE KEY VALUE", [](HeadlessDriver&, const Args& a) {
    HeadlessDriver::RequireArgs(a, 3, 99, "expect-store TYPE KEY VALUE");
    Type t = ParseType(a[0]);
    std::string want = Normalize(t, Rest(a, 2));
    auto got = Read(Store(), t, a[1]);
    if (!got || *got != want)
      throw cw::ExpectationFailed("store " + a[0] + " " + a[1] + ": expected \"" + want + "\", actual " +
                                  (got ? "\"" + *got + "\"" : std::string("(absent)")));
  });
}
