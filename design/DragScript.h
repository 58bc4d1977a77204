#pragma once
// A drag handle on a design preview: the player drags a logo, a name text or the laptop's camera
// with the pointer, along x, y or both, and the element stays within its bounds (narrowed by half
// its size when the whole element must stay inside). The element sits at the handle's position
// plus `Add`. A drag tells the wizard shell, so the gesture does not also turn the page.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"

class MainSceneUIAnimations;

class DragScript : public cw::Component, public cw::ui::PointerHandler {
  CW_COMPONENT(DragScript)
 public:
  using Vec2 = cw::ui::Vec2;

  bool x = true;
  bool y = true;
  // The bounds hold the whole element, not only its centre.
  bool costSize = false;
  cw::Handle<cw::ui::RectTransform> moveChild;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The bounds as configured, before narrowing.
  float startMinX = 0, startMinY = 0, startMaxX = 0, startMaxY = 0;
  // Element position minus handle position (anchored positions).
  Vec2 Add;
  cw::Handle<cw::ui::RectTransform> rt;
  bool started = false;
  // The handle (and `disableChildren`) is switched off when a drag ends.
  bool disableOnEnd = false;
  std::vector<cw::Handle<cw::GameObject>> disableChildren;
  cw::Handle<MainSceneUIAnimations> animations;
  // Told the element's anchored position after each move of a drag (the studio keeps it).
  std::function<void(Vec2)> onMoved;

  // Sets the bounds as configured (the start bounds follow on the next start).
  void SetBounds(float minx, float miny, float maxx, float maxy) {
    minX = minx;
    minY = miny;
    maxX = maxx;
    maxY = maxy;
  }
  // Takes the handle's rectangle, the offset and the start bounds from the current positions and
  // bounds; the laptop preview calls it again after it changes a handle's bounds.
  void StartC();
  bool OnBeginDrag(cw::ui::PointerEventData& e) override;
  bool OnDrag(cw::ui::PointerEventData& e) override;
  bool OnEndDrag(cw::ui::PointerEventData& e) override;
  // Clamps the element into its bounds (after its size or the bounds changed).
  void CorrectPosition();
  // Puts the handle at `handlePosition` (its parent's anchored space) along its axes and the
  // element after it, clamped; what a drag does at each move.
  void MoveHandle(Vec2 handlePosition);

  static void RegisterOps(cw::OpRegistrar<DragScript>& r);
  static void RegisterFields(cw::FieldRegistrar<DragScript>& r);

 private:
  void Narrow();
  void Clamp();
  // Where the pointer's canvas point lies in the handle's anchored space, from the layout at the
  // drag's start.
  Vec2 grabAnchored_, grabCanvas_;
  float grabScale_ = 1;
};
