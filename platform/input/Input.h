#pragma once
// Touches, keys and the mouse as the game reads them each frame. The window backend feeds it (the
// mouse is finger 0); tests feed it directly. Positions are screen pixels with y growing upwards
// from the lower-left corner, as touch positions are reported on phones.
#include <set>
#include <vector>

#include "platform/ui/Ui.h"

namespace cw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  ui::Vec2 position;
  ui::Vec2 deltaPosition;  // since the previous frame
  int tapCount = 1;        // 2 for the second tap of a double tap, and so on
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Back, Return, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, Space };

class Input {
 public:
  // The process's input (one window, one player).
  static Input& Get();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKeyDown(Key k) const { return down_.count(k) > 0; }
  bool GetKey(Key k) const { return held_.count(k) > 0; }
  bool GetKeyUp(Key k) const { return up_.count(k) > 0; }
  // Escape on a keyboard and the phone's back key alike.
  bool BackPressed() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
  ui::Vec2 mousePosition;
  float mouseScrollDelta = 0;

  // --- fed by the backend -----------------------------------------------------------------------
  // Starts a frame: touches that ended go away, the others turn stationary, key presses of the
  // previous frame are forgotten.
  void BeginFrame(double time);
  void FingerDown(int id, ui::Vec2 pos);
  void FingerMove(int id, ui::Vec2 pos);
  void FingerUp(int id, ui::Vec2 pos);
  void FingerCancel(int id);
  void KeyPressed(Key k);
  void KeyReleased(Key k);
  void Reset();

  // Taps closer than this in time and distance count up a touch's tapCount.
  double multiTapSeconds = 0.4;
  float multiTapDistance = 30;

 private:
  Touch* Find(int id);
  std::vector<Touch> touches_;
  std::vector<int> endNextFrame_;  // touches that began and ended within one frame
  std::set<Key> down_, held_, up_;
  double now_ = 0;
  double lastTapTime_ = -1e9;
  ui::Vec2 lastTapPos_;
  int lastTapCount_ = 0;
};

}  // namespace cw
