/*
 * Plays a text script against a runtime with no window, one command a line. Run reads the lines,
 * Execute splits them with Tokenize and looks the first word up in a process-wide command table,
 * and the command acts on the runtime or checks its state. Commands that use controls first aim
 * through the UI system's hit test, so a script cannot press what is hidden or covered. Errors
 * travel as exceptions: ExpectationFailed for a check that did not hold, DriverError for a command
 * that could not be carried out, and Run turns them into exit codes.
 */
#include "platform/headless/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/core/ComponentCalls.h"
#include "platform/core/Numbers.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace cw {

namespace {
struct CommandEntry {
  std::string usage;
  HeadlessDriver::Command fn;
};
// Built on first use, so a command can be registered before a driver exists. The map is sorted,
// which puts the names in the unknown-command message in order.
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

// Stream formatting drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string Decimal(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Puts split words back together with one space between them, so a run of spaces survives only
// inside quotes. A `from` at the end of the arguments gives an empty string.
std::string Join(const HeadlessDriver::Args& a, size_t from) {
  std::string s;
  for (size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i];
  return s;
}

// The object's name with the panel it belongs to (the canvas's child that holds it).
std::string Describe(GameObject* o) {
  // The climb stops below a canvas or below the topmost object: for Canvas/Panel/Row/Label it goes
  // from Label to Row to Panel, and the result is "'Label' of 'Panel'".
  GameObject* panel = o;
  while (panel->parent() && panel->parent()->parent() && !panel->parent()->GetComponent<ui::Canvas>()) panel = panel->parent();
  std::string s = "'" + o->name + "'";
  if (panel != o) s += " of '" + panel->name + "'";
  return s;
}

// An object counts as within itself.
bool Within(const GameObject* c, const GameObject* o) {
  for (; c; c = c->parent())
    if (c == o) return true;
  return false;
}

// The control that takes a pointer going down at `at`: the nearest one from what it hits upwards
// (`o` counts as one).
GameObject* ControlAt(const ui::UiSystem& ui, ui::Vec2 at, const GameObject* o) {
  // Null when the point hits nothing, or when no control lies above what it hits. A control that
  // is not interactable still ends the climb, so it hides the controls above it.
  GameObject* receiver = ui.Raycast(at);
  while (receiver && receiver != o && !receiver->GetComponent<ui::Selectable>() && !receiver->GetComponent<ui::EventTrigger>())
    receiver = receiver->parent();
  return receiver;
}

// Where a player's pointer would go down on `o`, through the UI system's own hit test: a target that
// another panel covers, or that nothing of is on the screen, is refused as a player could not reach
// it. A control (`control`) must itself be the nearest control above what the pointer hits; any
// other target must merely be hit, itself or one of its children.
ui::Vec2 AimAsAPlayer(HeadlessDriver& d, ui::UiSystem& ui, GameObject* o, const std::string& verb, const std::string& name,
                  bool control = true) {
  // The screen size is set and the layout brought up to date before any rectangle is read or hit
  // test made, since earlier commands may have moved or shown things.
  ui.SetScreenSize(d.screenWidth, d.screenHeight);
  ui.Update();
  ui::Vec2 at;
  // a control in a scrolling list that is scrolled away: scrolled into view first, as a player would
  if (!ui.TapPoint(o, at) && o->activeInHierarchy())
    for (GameObject* p = o->parent(); p; p = p->parent()) {
      auto* list = p->GetComponent<ui::ScrollRect>();
      auto* rect = o->GetComponent<ui::RectTransform>();
      // Ancestors that cannot scroll the target are passed over; the nearest usable list is moved
      // once and the search ends there.
      if (!list || !list->content || !rect) continue;
      auto* view = list->viewport ? list->viewport.get() : p->GetComponent<ui::RectTransform>();
      if (!view) continue;
      const ui::UiRect r = rect->worldRect, v = view->worldRect;
      ui::Vec2 d{0, 0};
      // The content moves just far enough to bring the crossed edge to the view's edge: with a
      // view from 0 to 200 and a row from 260 to 300, d.y is 200 - 300 = -100, which puts the row
      // at 160 to 200. When both edges stick out, the top edge wins here and the left edge below.
      if (list->vertical) d.y = r.yMax > v.yMax ? v.yMax - r.yMax : r.yMin < v.yMin ? v.yMin - r.yMin : 0;
      if (list->horizontal) d.x = r.xMin < v.xMin ? v.xMin - r.xMin : r.xMax > v.xMax ? v.xMax - r.xMax : 0;
      list->MoveContent(d);
      ui.Update();
      break;
    }
  // Asked again because scrolling changes the answer; this call also fills `at` with the point
  // after the move.
  if (!ui.TapPoint(o, at))
    throw DriverError("cannot " + verb + " '" + name + "': nothing of it is on the screen to reach (hidden, scrolled away or without a graphic)");
  GameObject* hit = ui.Raycast(at);
  GameObject* receiver = hit;
  if (control) receiver = ControlAt(ui, at, o);
  else
    while (receiver && receiver != o) receiver = receiver->parent();
  // A null receiver ends here too: the climb ran past the root without meeting `o`, so the pointer
  // would land on something else.
  if (receiver != o) throw DriverError("cannot " + verb + " '" + name + "': it is covered by " + (hit ? Describe(hit) : std::string("nothing")));
  return at;
}

// A control a player can use: active, interactable and reachable by the pointer.
void RequireReachable(HeadlessDriver& d, GameObject* o, const ui::Selectable& c, const std::string& verb, const std::string& name) {
  // Activity is checked before the hit test so that the message gives the real cause rather than
  // "nothing of it is on the screen".
  if (!o->activeInHierarchy()) throw DriverError("cannot " + verb + " '" + name + "': it is inactive");
  if (!ui::CanInteract(c)) throw DriverError("cannot " + verb + " '" + name + "': it is not interactable");
  ui::UiSystem ui(d.runtime());
  AimAsAPlayer(d, ui, o, verb, name);
}

void RegisterBuiltins() {
  // Registering replaces an entry of the same name, so without this flag a second driver would
  // undo commands registered over the built-in ones since the first.
  static bool done = false;
  if (done) return;
  done = true;
  using D = HeadlessDriver;
  using A = D::Args;

  D::RegisterCommand("scene", "scene NAME|INDEX", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "scene NAME|INDEX");
    // Checked beforehand so that an unknown scene becomes a script error; the result of LoadScene
    // is not looked at.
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
    ui::UiSystem ui(d.runtime());
    // The aim is in canvas coordinates while Tap takes screen coordinates, hence the conversion.
    // The aim has to come first, as it sets the screen size.
    ui.Tap(ui.CanvasToScreen(AimAsAPlayer(d, ui, o, "click", a[0])));
  });
  D::RegisterCommand("type", "type OBJECT TEXT", [](D& d, const A& a) {
    // Two arguments are the minimum even for an empty text: type OBJECT "" passes an empty token
    // and clears the field.
    D::RequireArgs(a, 2, 99, "type OBJECT TEXT");
    auto* f = d.RequireComponent<ui::InputField>(a[0], "input field");
    RequireReachable(d, f->gameObject(), *f, "type into", a[0]);
    f->SetText(Join(a, 1));
    f->EndEdit();
  });
  D::RegisterCommand("select", "select OBJECT N", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 2, "select OBJECT N");
    auto* dd = d.RequireComponent<ui::Dropdown>(a[0], "drop-down list");
    long long n = ParseCount(a[1], "option");
    RequireReachable(d, dd->gameObject(), *dd, "select in", a[0]);
    // Options count from 0, so a list of three takes 0 to 2. The comparison is made in long long,
    // before the cast to int could cut off a large number.
    if (n >= static_cast<long long>(dd->options.size()))
      throw DriverError("'" + a[0] + "' has " + std::to_string(dd->options.size()) + " options");
    dd->SetValue(static_cast<int>(n));
  });
  D::RegisterCommand("toggle", "toggle OBJECT on|off", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 2, "toggle OBJECT on|off");
    auto* t = d.RequireComponent<ui::Toggle>(a[0], "toggle");
    bool on = ParseYesNo(a[1], "toggle OBJECT on|off");
    RequireReachable(d, t->gameObject(), *t, "toggle", a[0]);
    t->SetIsOn(on);
  });
  D::RegisterCommand("slide", "slide OBJECT VALUE", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 2, "slide OBJECT VALUE");
    auto* sl = d.RequireComponent<ui::Slider>(a[0], "slider");
    auto v = num::ParseDouble(a[1]);
    // The bounds are sorted because a slider may run from a larger minValue to a smaller maxValue.
    // The negated test below also refuses a value that is not a number.
    const float lo = std::min(sl->minValue, sl->maxValue), hi = std::max(sl->minValue, sl->maxValue);
    if (!v || !(*v >= lo && *v <= hi))
      throw DriverError("'" + a[0] + "' takes a value from " + Decimal(lo) + " to " + Decimal(hi) + ", got '" + a[1] + "'");
    GameObject* o = sl->gameObject();
    if (!o->activeInHierarchy()) throw DriverError("cannot slide '" + a[0] + "': it is inactive");
    if (!ui::CanInteract(*sl)) throw DriverError("cannot slide '" + a[0] + "': it is not interactable");
    // The pointer takes the handle where it stands (else the track where it can be reached) and
    // draws it along the track to the point of the value.
    ui::UiSystem ui(d.runtime());
    ui::Vec2 from = AimAsAPlayer(d, ui, o, "slide", a[0]);
    if (sl->handleRect && sl->handleRect->gameObject()->activeInHierarchy()) {
      const ui::Vec2 grip = sl->handleRect->worldRect.center();
      // The handle's centre is used only if the slider is still the nearest control there;
      // otherwise the point found by the aim stands.
      if (ControlAt(ui, grip, o) == o) from = grip;
    }
    const ui::UiRect track = o->GetComponent<ui::RectTransform>()->worldRect;
    // The value's share of the range becomes the same share of the track: 2.5 on a slider from 0
    // to 10 gives 0.25, so a track starting at 100 and 200 wide is released at x = 150. Equal
    // bounds would divide by zero and take 0 instead.
    const float n = sl->maxValue == sl->minValue ? 0 : static_cast<float>((*v - sl->minValue) / (sl->maxValue - sl->minValue));
    const ui::Vec2 to{track.xMin + track.width() * n, from.y};
    ui.Drag(ui.CanvasToScreen(from), ui.CanvasToScreen(to));
  });
  D::RegisterCommand("drag", "drag OBJECT DX DY", [](D& d, const A& a) {
    D::RequireArgs(a, 3, 3, "drag OBJECT DX DY");
    GameObject* o = d.RequireObject(a[0]);
    auto dx = num::ParseDouble(a[1]), dy = num::ParseDouble(a[2]);
    if (!dx || !dy || !std::isfinite(*dx) || !std::isfinite(*dy))
      throw DriverError("drag needs two distances in pixels, got '" + a[1] + "' '" + a[2] + "'");
    if (!o->activeInHierarchy()) throw DriverError("cannot drag '" + a[0] + "': it is inactive");
    ui::UiSystem ui(d.runtime());
    // Passing false lets the target be any object the pointer hits, itself or through a child, not
    // just a control.
    const ui::Vec2 from = ui.CanvasToScreen(AimAsAPlayer(d, ui, o, "drag", a[0], false));
    // A finger's drag takes frames: the game sees it go down, move and come up as it reads its
    // touches each frame (a swipe turns a wizard's page), and the panels see the same presses.
    Input& touches = Input::Get();
    ui.touches = &touches;
    Runtime& rt = d.runtime();
    // The runtime's frame runs before the touches begin a new one, so the game reads a press, move
    // or release in the frame it belongs to. Swapping the two would start a new touch frame before
    // the game had seen the event.
    auto frame = [&] {
      rt.Frame(d.frameTime);
      touches.BeginFrame(rt.time().time);
    };
    touches.BeginFrame(rt.time().time);
    constexpr int kMoves = 5;
    ui.PointerDown(0, from);
    frame();
    for (int i = 1; i <= kMoves; ++i) {
      // With dx = 100 the moves land at 20, 40, 60, 80 and 100 from the start, one a frame. Press
      // and release take a frame as well, seven in all.
      const float t = static_cast<float>(i) / kMoves;
      ui.PointerMove(0, {from.x + static_cast<float>(*dx) * t, from.y + static_cast<float>(*dy) * t});
      frame();
    }
    ui.PointerUp(0, {from.x + static_cast<float>(*dx), from.y + static_cast<float>(*dy)});
    frame();
  });
  D::RegisterCommand("frames", "frames N", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "frames N");
    long long n = ParseCount(a[0], "frames");
    for (long long i = 0; i < n; ++i) d.runtime().Frame(d.frameTime);
  });
  D::RegisterCommand("seconds", "seconds S", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 1, "seconds S");
    auto s = num::ParseDouble(a[0]);
    // Written as a negated >= so that a value that is not a number is refused along with the
    // negative ones.
    if (!s || !(*s >= 0)) throw DriverError("seconds must be a number >= 0, got '" + a[0] + "'");
    d.runtime().RunSeconds(*s, d.frameTime);
  });
  D::RegisterCommand("expect-text", "expect-text OBJECT TEXT", [](D& d, const A& a) {
    // One argument is enough: with no TEXT the expected text is empty.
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
    // Inactive objects are included so that a hidden object and a missing one can be told apart. A
    // missing object satisfies "no" and fails "yes".
    GameObject* o = d.runtime().Find(a[0], true);
    bool actual = o && o->activeInHierarchy();
    if (!o && want) throw ExpectationFailed("expect-active " + a[0] + ": no such object");
    if (actual != want)
      throw ExpectationFailed("expect-active " + a[0] + ": expected " + (want ? "yes" : "no") + ", actual " +
                              (actual ? "yes" : "no"));
  });
  D::RegisterCommand("expect-clear", "expect-clear OBJECT [OTHER...]", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 99, "expect-clear OBJECT [OTHER...]");
    GameObject* o = d.RequireObject(a[0]);
    if (!o->activeInHierarchy()) throw ExpectationFailed("expect-clear " + a[0] + ": it is not shown");
    ui::UiSystem ui(d.runtime());
    ui.SetScreenSize(d.screenWidth, d.screenHeight);
    ui.Update();
    auto rectOf = [](GameObject* x, const std::string& name) {
      auto* r = x->GetComponent<ui::RectTransform>();
      if (!r) throw DriverError("'" + name + "' has no place on the screen");
      return r->worldRect;
    };
    const ui::UiRect area = rectOf(o, a[0]);
    // Offenders are gathered from both checks and reported together. For the objects named in the
    // command, overlapping rectangles are enough, whether or not a pointer could reach them.
    std::vector<std::string> covered;
    for (size_t i = 1; i < a.size(); ++i) {
      GameObject* other = d.RequireObject(a[i]);
      if (!other->activeInHierarchy()) throw ExpectationFailed("expect-clear " + a[0] + ": '" + a[i] + "' is not shown");
      if (!rectOf(other, a[i]).Intersect(area).empty()) covered.push_back(Describe(other));
    }
    // The controls under the object that a player could reach were it not there: each is aimed at
    // in its part under the object, with the object hidden for the moment.
    std::vector<GameObject*> under;
    auto consider = [&](GameObject* c) {
      // The object's own controls, itself included, do not count as covered by it.
      if (Within(c, o)) return;
      auto* r = c->GetComponent<ui::RectTransform>();
      if (r && !r->worldRect.Intersect(area).empty()) under.push_back(c);
    };
    for (auto* c : d.runtime().FindObjectsOfType<ui::Selectable>())
      if (ui::CanInteract(*c)) consider(c->gameObject());
    // An event trigger matters only if something listens for its clicks.
    for (auto* t : d.runtime().FindObjectsOfType<ui::EventTrigger>())
      if (t->onPointerClick.ListenerCount() > 0) consider(t->gameObject());
    if (!under.empty()) {
      // While the object is hidden the hit test sees what lies beneath it. The layout is updated
      // after hiding and again after showing, so later tests match what is active.
      o->SetActive(false);
      ui.Update();
      for (GameObject* c : under) {
        // The aim is the middle of the shared part, not of the control: where a control spans 0 to
        // 100 and the area 60 to 200, x is 80. A control that something else covers at that point
        // is not blamed on this object.
        const ui::Vec2 at = c->GetComponent<ui::RectTransform>()->worldRect.Intersect(area).center();
        if (ControlAt(ui, at, c) == c) covered.push_back(Describe(c));
      }
      o->SetActive(true);
      ui.Update();
    }
    if (!covered.empty()) {
      std::string list;
      for (const auto& c : covered) list += (list.empty() ? "" : ", ") + c;
      throw ExpectationFailed("expect-clear " + a[0] + ": it covers " + list);
    }
  });
  D::RegisterCommand("call", "call [OBJECT] Type.Operation [ARG...]", [](D& d, const A& a) {
    D::RequireArgs(a, 1, 99, "call [OBJECT] Type.Operation [ARG...]");
    size_t opIndex = 0;
    GameObject* object = nullptr;
    // A word is an operation only if the part before its first dot is a type with registered
    // operations, so an object name with a dot in it is still taken as an object.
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
      // Without an object the type must have exactly one component, since picking among several
      // would depend on creation order. Inactive components count too.
      std::vector<Component*> found = d.runtime().FindComponentsByTypeName(type);
      if (found.empty()) throw DriverError("the scene has no " + type);
      if (found.size() > 1) throw DriverError("the scene has " + std::to_string(found.size()) + " " + type + "; name the object");
      target = found[0];
    }
    try {
      // The arguments start after the operation's name: at index 1 without an object, at index 2
      // with one.
      OpRegistry::Global().Call(*target, op, D::Args(a.begin() + static_cast<long>(opIndex) + 1, a.end()));
    } catch (const OpError& e) {
      throw DriverError(e.what());
    }
  });
  D::RegisterCommand("pref", "pref KEY VALUE", [](D& d, const A& a) {
    D::RequireArgs(a, 2, 99, "pref KEY VALUE");
    auto& prefs = *d.runtime().services().prefs;
    std::string v = Join(a, 1);
    // Text that reads as an int is stored as one, so "12" becomes a number and "12 apples" a
    // string.
    if (auto iv = num::ParseInt(v)) prefs.SetInt(a[0], *iv);
    else prefs.SetString(a[0], v);
    prefs.Save();
  });
}
}  // namespace

HeadlessDriver::HeadlessDriver(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) { RegisterBuiltins(); }

// Only the URL opener belongs to `services`; the picker is set through its own function, apart
// from them.
void HeadlessDriver::OpenNothingOutside(Services& services) {
  services.urls = std::make_unique<LoggedUrlOpener>();
  SetPicker(std::make_unique<CancelledImagePicker>());
}

// A name already in the table is replaced. "quit" is handled in Execute before the lookup, so a
// command registered under that name is not reached.
void HeadlessDriver::RegisterCommand(const std::string& name, const std::string& usage, Command fn) {
  Commands()[name] = {usage, std::move(fn)};
}

HeadlessDriver::Args HeadlessDriver::Tokenize(const std::string& line) {
  Args out;
  std::string cur;
  // `have` tells an empty token from no token: a pair of quotes with nothing between them gives an
  // empty argument, while extra blanks give none.
  bool inQuotes = false, have = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuotes) {
      // A backslash escapes only a quote or another backslash, and only inside quotes; elsewhere
      // it is an ordinary character.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) cur += line[++i];
      else if (c == '"') inQuotes = false;
      else cur += c;
    } else if (c == '"') {
      // Quotes do not end a token, so "Ann Lee"x is the single word Ann Leex.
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

// The condition is tested before each frame and once more after the last, so one met by the final
// frame still counts. With maxFrames 0 it is tested once and no frame runs.
void HeadlessDriver::RunUntil(const std::function<bool()>& done, long long maxFrames, const std::string& what) {
  for (long long i = 0; i < maxFrames; ++i) {
    if (done()) return;
    rt_.Frame(frameTime);
  }
  if (!done()) throw DriverError(what + " did not happen within " + std::to_string(maxFrames) + " frames");
}

bool HeadlessDriver::Execute(const std::string& line) {
  Args tokens = Tokenize(line);
  // Blank lines and lines whose first token starts with '#' do nothing; a '#' further along is an
  // ordinary argument.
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

// Returns 0 at the end of the script or on quit, 1 for a failed expectation and 2 for any other
// standard exception. The first failure ends the run.
int HeadlessDriver::Run(std::istream& script) {
  std::string line;
  lineNumber = 0;
  while (std::getline(script, line)) {
    // Blank and comment lines are counted too, so the number in a message matches the script.
    ++lineNumber;
    try {
      // ExpectationFailed is caught ahead of the general handlers to keep its own exit code.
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
