/*
 * Turns finger and key events into the state the game reads for one frame. BeginFrame clears what
 * lasted a single frame, then the event methods fill in the new one. Touches sit in one list,
 * looked up by finger id.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace cw {

Input& Input::Get() {
  static Input in;
  return in;
}

Touch* Input::Find(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::BeginFrame(double time) {
  now_ = time;
  std::erase_if(touches_, [this](const Touch& t) {
    bool deferred = std::find(endNextFrame_.begin(), endNextFrame_.end(), t.fingerId) != endNextFrame_.end();
    return !deferred && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
  });
  // Runs before the deferred ends below, so a quick tap reads Began, then Ended with a zero delta.
  for (auto& t : touches_) {
    t.deltaPosition = {0, 0};
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
  }
  for (int id : endNextFrame_)
    if (Touch* t = Find(id)) t->phase = TouchPhase::Ended;
  endNextFrame_.clear();
  down_.clear();
  up_.clear();
  mouseScrollDelta = 0;
}

void Input::FingerDown(int id, ui::Vec2 pos) {
  // Cancelling also drops a pending end, which would otherwise end the new touch at the next
  // frame.
  if (Find(id)) FingerCancel(id);
  std::erase_if(touches_, [id](const Touch& t) { return t.fingerId == id; });
  Touch t;
  t.fingerId = id;
  t.position = pos;
  bool near = std::hypot(pos.x - lastTapPos_.x, pos.y - lastTapPos_.y) <= multiTapDistance;
  // Time counts from the last lift: with the default 0.4 s, a lift at 1.0 and a press nearby at
  // 1.3 give 2, a press at 1.5 gives 1.
  t.tapCount = (now_ - lastTapTime_ <= multiTapSeconds && near) ? lastTapCount_ + 1 : 1;
  t.phase = TouchPhase::Began;
  touches_.push_back(t);
  if (id == 0) mousePosition = pos;
}

void Input::FingerMove(int id, ui::Vec2 pos) {
  if (id == 0) mousePosition = pos;
  Touch* t = Find(id);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  // Adds up over a frame: x going 10, 14, 20 leaves a delta of 10.
  t->deltaPosition = {t->deltaPosition.x + pos.x - t->position.x, t->deltaPosition.y + pos.y - t->position.y};
  t->position = pos;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::FingerUp(int id, ui::Vec2 pos) {
  Touch* t = Find(id);
  if (!t) return;
  FingerMove(id, pos);
  lastTapTime_ = now_;
  lastTapPos_ = pos;
  lastTapCount_ = t->tapCount;
  // a touch that began this frame is seen as began first, and as ended in the next frame
  if (t->phase == TouchPhase::Began) endNextFrame_.push_back(id);
  else t->phase = TouchPhase::Ended;
}

void Input::FingerCancel(int id) {
  if (Touch* t = Find(id)) t->phase = TouchPhase::Canceled;
  std::erase(endNextFrame_, id);
}

void Input::KeyPressed(Key k) {
  // A repeated press of a held key does not count as a new key down.
  if (!held_.count(k)) down_.insert(k);
  held_.insert(k);
}

void Input::KeyReleased(Key k) {
  held_.erase(k);
  up_.insert(k);
}

void Input::Reset() { *this = Input(); }

}  // namespace cw
