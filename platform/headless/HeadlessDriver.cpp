#include "platform/headless/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/core/ComponentCalls.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace cw {

namespace {
struct CommandEntry {
  std::string usage;
  HeadlessDriver::Command fn;
};
std::map<std::string, CommandEntry>& Commands() {
  static std::map<std::string, CommandEntry> m;
  return m;
}

long long ParseCount(const std::string& s, const std::string& what) {
  auto v = num::ParseLong(s);
  if (!v || *v < 0) throw DriverError(what + " must be a whole number >= 0, got '" + s + "'");
  return *v;
}

bool ParseYesNo(const std::string& s, const std::string& usage) {
  if (auto v = num::ParseYesNo(s)) return *v;
  throw DriverError("expected yes/no (on/off), got '" + s + "'; usage: " + usage);
}

std::string Join(const HeadlessDriver::Args& a, size_t from) {
  std::string s;
  for (size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i];
  return s;
}

// The object's name with the panel it belongs to (the canvas's child that holds it).
std::string Describe(GameObject* o) {
  GameObject* panel = o;
  while (panel->parent() && panel->parent()->parent() && !panel->parent()->GetComponent<ui::Canvas>()) panel = panel->parent();
  std::string s = "'" + o->name + "'";
  if (panel != o) s += " of '" + panel->name + "'";
  return s;
}

// A tap where a player would tap the control, through the UI system's own hit test: a control that
// another panel covers, or that nothing of is on the screen, is refused as a player could not press it.
void TapAsAPlayer(HeadlessDriver& d, GameObject* o, const std::string& name) {
  ui::UiSystem ui(d.runtime());
  ui.SetScreenSize(d.screenWidth, d.screenHeight);
  ui.Update();
  ui::Vec2 at;
  // a control in a scrolling list that is scrolled away: scrolled into view first, as a player would
  if (!ui.TapPoint(o, at) && o->activeInHierarchy())
    for (GameObject* p = o->parent(); p; p = p->parent()) {
      auto* list = p->GetComponent<ui::ScrollRect>();
      auto* rect = o->GetComponent<ui::RectTransform>();
      if (!list || !list->content || !rect) continue;
      auto* view = list->viewport ? list->viewport.get() : p->GetComponent<ui::RectTransform>();
      if (!view) continue;
      const ui::UiRect r = rect->worldRect, v = view->worldRect;
      ui::Vec2 d{0, 0};
      if (list->vertical) d.y = r.yMax > v.yMax ? v.yMax - r.yMax : r.yMin < v.yMin ? v.yMin - r.yMin : 0;
      if (list->horizontal) d.x = r.xMin < v.xMin ? v.xMin - r.xMin : r.xMax > v.xMax ? v.xMax - r.xMax : 0;
      list->MoveContent(d);
      ui.Update();
      break;
    }
  if (!ui.TapPoint(o, at)) throw DriverError("cannot click '" + name + "': nothing of it is on the screen to tap (hidden, scrolled away or without a graphic)");
  GameObject* hit = ui.Raycast(at);
  GameObject* receiver = hit;  // the nearest control from the hit upwards takes the tap
  while (receiver && receiver != o && !receiver->GetComponent<ui::Selectable>() && !receiver->GetComponent<ui::EventTrigger>())
    receiver = receiver->parent();
  if (receiver != o) throw DriverError("cannot click '" + name + "': it is covered by " + (hit ? Describe(hit) : std::string("nothing")));
  ui.Tap(ui.CanvasToScreen(at));
}

void RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  using D = HeadlessDriver;
  using A = D::Args;

  D::RegisterCommand("scene", "scene NAME|INDEX", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "scene NAME|INDEX");
    if (!d.runtime().HasScene(a[0])) throw DriverError("no scene named '" + a[0] + "'");
    d.runtime().LoadScene(a[0]);
    d.runtime().Frame(d.frameTime);  // run the start steps
  });
  D::RegisterCommand("click", "click OBJECT", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "click OBJECT");
    GameObject* o = d.RequireObject(a[0]);
    auto* b = o->GetComponent<ui::Button>();
    if (!b) throw DriverError("'" + a[0] + "' is not a button");
    if (!o->activeInHierarchy()) throw DriverError("cannot click '" + a[0] + "': it is inactive");
    if (!ui::CanInteract(*b)) throw DriverError("cannot click '" + a[0] + "': it is not interactable");
    TapAsAPlayer(d, o, a[0]);
  });
  D::RegisterCommand("type", "type OBJECT TEXT", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 99, "type OBJECT TEXT");
    auto* f = d.RequireComponent<ui::InputField>(a[0], "input field");
    if (!ui::CanInteract(*f)) throw DriverError("cannot type into '" + a[0] + "': it is inactive or not interactable");
    f->SetText(Join(a, 1));
    f->EndEdit();
  });
  D::RegisterCommand("select", "select OBJECT N", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 2, "select OBJECT N");
    auto* dd = d.RequireComponent<ui::Dropdown>(a[0], "drop-down list");
    long long n = ParseCount(a[1], "option");
    if (!ui::CanInteract(*dd)) throw DriverError("cannot select in '" + a[0] + "': it is inactive or not interactable");
    if (n >= static_cast<long long>(dd->options.size()))
      throw DriverError("'" + a[0] + "' has " + std::to_string(dd->options.size()) + " options");
    dd->SetValue(static_cast<int>(n));
  });
  D::RegisterCommand("toggle", "toggle OBJECT on|off", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 2, "toggle OBJECT on|off");
    auto* t = d.RequireComponent<ui::Toggle>(a[0], "toggle");
    bool on = ParseYesNo(a[1], "toggle OBJECT on|off");
    if (!ui::CanInteract(*t)) throw DriverError("cannot toggle '" + a[0] + "': it is inactive or not interactable");
    t->SetIsOn(on);
  });
  D::RegisterCommand("frames", "frames N", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "frames N");
    long long n = ParseCount(a[0], "frames");
    for (long long i = 0; i < n; ++i) d.runtime().Frame(d.frameTime);
  });
  D::RegisterCommand("seconds", "seconds S", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "seconds S");
    auto s = num::ParseDouble(a[0]);
    if (!s || !(*s >= 0)) throw DriverError("seconds must be a number >= 0, got '" + a[0] + "'");
    d.runtime().RunSeconds(*s, d.frameTime);
  });
  D::RegisterCommand("expect-text", "expect-text OBJECT TEXT", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 99, "expect-text OBJECT TEXT");
    GameObject* o = d.RequireObject(a[0]);
    std::string actual;
    if (auto* t = o->GetComponent<ui::Text>()) actual = t->text;
    else if (auto* f = o->GetComponent<ui::InputField>()) actual = f->text;
    else throw DriverError("'" + a[0] + "' has no text");
    std::string expected = Join(a, 1);
    if (actual != expected)
      throw ExpectationFailed("expect-text " + a[0] + ": expected \"" + expected + "\", actual \"" + actual + "\"");
  });
  D::RegisterCommand("expect-active", "expect-active OBJECT yes|no", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 2, "expect-active OBJECT yes|no");
    bool want = ParseYesNo(a[1], "expect-active OBJECT yes|no");
    GameObject* o = d.runtime().Find(a[0], true);
    bool actual = o && o->activeInHierarchy();
    if (!o && want) throw ExpectationFailed("expect-active " + a[0] + ": no such object");
    if (actual != want)
      throw ExpectationFailed("expect-active " + a[0] + ": expected " + (want ? "yes" : "no") + ", actual " +
                              (actual ? "yes" : "no"));
  });
  D::RegisterCommand("call", "call [OBJECT] Type.Operation [ARG...]", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 99, "call [OBJECT] Type.Operation [ARG...]");
    size_t opIndex = 0;
    GameObject* object = nullptr;
    auto isOp = [](const std::string& s) {
      auto dot = s.find('.');
      return dot != std::string::npos && dot > 0 && !OpRegistry::Global().ForType(s.substr(0, dot)).empty();
    };
    if (!isOp(a[0])) {
      if (a.size() < 2 || !isOp(a[1]))
        throw DriverError("no registered operation in '" + Join(a, 0) + "'; usage: call [OBJECT] Type.Operation [ARG...]");
      object = d.RequireObject(a[0]);
      opIndex = 1;
    }
    const std::string& full = a[opIndex];
    std::string type = full.substr(0, full.find('.'));
    std::string op = full.substr(full.find('.') + 1);
    Component* target = nullptr;
    if (object) {
      target = ComponentOfType(object, type);
      if (!target) throw DriverError("'" + a[opIndex - 1] + "' has no " + type);
    } else {
      std::vector<Component*> found = d.runtime().FindComponentsByTypeName(type);
      if (found.empty()) throw DriverError("the scene has no " + type);
      if (found.size() > 1) throw DriverError("the scene has " + std::to_string(found.size()) + " " + type + "; name the object");
      target = found[0];
    }
    try {
      OpRegistry::Global().Call(*target, op, D::Args(a.begin() + static_cast<long>(opIndex) + 1, a.end()));
    } catch (const OpError& e) {
      throw DriverError(e.what());
    }
  });
  D::RegisterCommand("pref", "pref KEY VALUE", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 99, "pref KEY VALUE");
    auto& prefs = *d.runtime().services().prefs;
    std::string v = Join(a, 1);
    if (auto iv = num::ParseInt(v)) prefs.SetInt(a[0], *iv);
    else prefs.SetString(a[0], v);
    prefs.Save();
  });
}
}  // namespace

HeadlessDriver::HeadlessDriver(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) { RegisterBuiltins(); }

void HeadlessDriver::RegisterCommand(const std::string& name, const std::string& usage, Command fn) {
  Commands()[name] = {usage, std::move(fn)};
}

HeadlessDriver::Args HeadlessDriver::Tokenize(const std::string& line) {
  Args out;
  std::string cur;
  bool inQuotes = false, have = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuotes) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) cur += line[++i];
      else if (c == '"') inQuotes = false;
      else cur += c;
    } else if (c == '"') {
      inQuotes = have = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (have) out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (inQuotes) throw DriverError("unclosed quote");
  if (have) out.push_back(cur);
  return out;
}

void HeadlessDriver::RequireArgs(const Args& a, size_t min, size_t max, const std::string& usage) {
  if (a.size() < min || a.size() > max) throw DriverError("wrong number of arguments; usage: " + usage);
}

GameObject* HeadlessDriver::RequireObject(const std::string& name) const {
  GameObject* o = rt_.Find(name, true);
  if (!o) throw DriverError("no object named '" + name + "' in scene " + (rt_.scene() ? rt_.scene()->name() : "(none)"));
  return o;
}

void HeadlessDriver::RunUntil(const std::function<bool()>& done, long long maxFrames, const std::string& what) {
  for (long long i = 0; i < maxFrames; ++i) {
    if (done()) return;
    rt_.Frame(frameTime);
  }
  if (!done()) throw DriverError(what + " did not happen within " + std::to_string(maxFrames) + " frames");
}

bool HeadlessDriver::Execute(const std::string& line) {
  Args tokens = Tokenize(line);
  if (tokens.empty() || tokens[0][0] == '#') return true;
  std::string name = tokens[0];
  if (name == "quit") {
    rt_.SendQuit();
    return false;
  }
  auto it = Commands().find(name);
  if (it == Commands().end()) {
    std::string known;
    for (auto& [k, v] : Commands()) known += " " + k;
    throw DriverError("unknown command '" + name + "'; commands:" + known + " quit");
  }
  it->second.fn(*this, Args(tokens.begin() + 1, tokens.end()));
  return true;
}

int HeadlessDriver::Run(std::istream& script) {
  std::string line;
  lineNumber = 0;
  while (std::getline(script, line)) {
    ++lineNumber;
    try {
      if (!Execute(line)) return 0;
    } catch (const ExpectationFailed& e) {
      out_ << "line " << lineNumber << ": " << e.what() << "\n";
      return 1;
    } catch (const DriverError& e) {
      out_ << "line " << lineNumber << ": error: " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      out_ << "line " << lineNumber << ": error: " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace cw
