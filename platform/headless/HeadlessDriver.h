#pragma once
// Runs the real scenes without a window, obeying a script of one command a line:
//
//   scene NAME|INDEX            load a scene as the game would and run its start
//   click OBJECT                a player's tap on a button, refused when the button is covered
//                               or not on the screen
//   type OBJECT TEXT            an input field's text, then its end-edit
//   select OBJECT N             a drop-down option
//   toggle OBJECT on|off
//   slide OBJECT VALUE          a slider drawn by the pointer from its handle (or, where the
//                               handle cannot be reached, from its track) to VALUE's point
//   drag OBJECT DX DY           the pointer pressed on the object and drawn DX pixels right and
//                               DY pixels down, in five moves a frame apart, then released: the
//                               panels and the game's touches (swipes) see it as a finger
// Every command that works a control (click to drag) goes through the same hit test: a target
// that is inactive, not interactable, covered by another panel or not on the screen is refused,
// naming what is in the way. A drag target must itself, or one of its children, be under the
// pointer.
//   frames N | seconds S        advance the game
//   expect-text OBJECT TEXT     exit 1 with the actual text when it differs
//   expect-active OBJECT yes|no
//   expect-clear OBJECT [OTHER...]
//                               exit 1 when OBJECT's rectangle lies over a control a player could
//                               reach without it, or over one of the OTHER objects (each shown)
//   call [OBJECT] Type.Operation [ARG...]
//   pref KEY VALUE              a platform preference (integer when it reads as one)
//   quit
//
// Subsystems add their own commands (store, days, dump-store, screenshot ...) with
// RegisterCommand. Objects are named by name or by a slash path from a root. Arguments with spaces
// go in double quotes; "#" starts a comment line.
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace cw {

struct DriverError : std::runtime_error {  // misuse: exit code 2
  using std::runtime_error::runtime_error;
};
struct ExpectationFailed : std::runtime_error {  // a failed expect-...: exit code 1
  using std::runtime_error::runtime_error;
};

class HeadlessDriver {
 public:
  using Args = std::vector<std::string>;
  using Command = std::function<void(HeadlessDriver&, const Args&)>;

  HeadlessDriver(Runtime& rt, std::ostream& out);

  // Makes a driven game open nothing outside itself: a link it is asked to open is logged, not
  // opened, and the picture chooser answers as cancelled. Call on the services before the runtime
  // takes them.
  static void OpenNothingOutside(Services& services);

  // Adds a command for every driver made afterwards.
  static void RegisterCommand(const std::string& name, const std::string& usage, Command fn);

  // Runs a whole script. 0: all went through; 1: an expectation failed; 2: misuse.
  int Run(std::istream& script);
  // Runs one line; throws DriverError or ExpectationFailed. False when the script should stop (quit).
  bool Execute(const std::string& line);

  static Args Tokenize(const std::string& line);

  Runtime& runtime() { return rt_; }
  std::ostream& out() { return out_; }
  float frameTime = 1.0f / 60.0f;
  // The screen a click is aimed on, in pixels.
  int screenWidth = 1280, screenHeight = 720;
  int lineNumber = 0;

  // Helpers for commands.
  GameObject* RequireObject(const std::string& name) const;
  template <class T>
  T* RequireComponent(const std::string& object, const char* what) const {
    GameObject* o = RequireObject(object);
    auto* c = o->GetComponent<T>();
    if (!c) throw DriverError("'" + object + "' has no " + what);
    return c;
  }
  static void RequireArgs(const Args& a, size_t min, size_t max, const std::string& usage);
  // Frames until `done` holds, at most `maxFrames`; DriverError when it never does.
  void RunUntil(const std::function<bool()>& done, long long maxFrames, const std::string& what);

 private:
  Runtime& rt_;
  std::ostream& out_;
};

}  // namespace cw
