/*
 * Moves a handle and an element tied to it by the offset Add, keeping the element within bounds. A
 * drag stores a pointer-to-anchored mapping at its start, then each move goes through MoveHandle,
 * which places the handle, puts the element after it and clamps both. StartC has to run before
 * Narrow or Clamp, because both rely on what it records.
 */
#include "design/DragScript.h"

#include "design/MainSceneUIAnimations.h"
#include "platform/core/Runtime.h"

using cw::ui::PointerEventData;
using cw::ui::RectTransform;
using cw::ui::Vec2;

namespace {
// The element's size as laid out by its own fields (a point-anchored rectangle is its sizeDelta,
// which a size change sets before the next layout).
Vec2 SizeOf(const RectTransform& r) {
  if (r.anchorMin == r.anchorMax) return {r.sizeDelta.x * r.scale.x, r.sizeDelta.y * r.scale.y};
  // With spread anchors sizeDelta is only the difference from the anchors' span, so the laid-out
  // rectangle gives the size.
  return {r.localRect.width() * r.scale.x, r.localRect.height() * r.scale.y};
}

float Clamped(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
}  // namespace

// The current bounds become the configured ones. With costSize on, a repeated call needs fresh
// bounds first, or Narrow takes the half size off twice.
void DragScript::StartC() {
  if (rt && moveChild) Add = {moveChild->anchoredPosition.x - rt->anchoredPosition.x, moveChild->anchoredPosition.y - rt->anchoredPosition.y};
  startMinX = minX;
  startMinY = minY;
  startMaxX = maxX;
  startMaxY = maxY;
  started = true;
}

// Works from the start bounds, so repeated calls don't add up: -100 to 100 with a width of 40
// gives -80 to 80 each time.
void DragScript::Narrow() {
  if (!costSize || !moveChild) return;
  const Vec2 size = SizeOf(*moveChild);
  minX = startMinX + size.x / 2;
  maxX = startMaxX - size.x / 2;
  minY = startMinY + size.y / 2;
  maxY = startMaxY - size.y / 2;
}

void DragScript::Clamp() {
  if (!moveChild || !rt) return;
  Vec2& at = moveChild->anchoredPosition;
  at = {Clamped(at.x, minX, maxX), Clamped(at.y, minY, maxY)};
  // The handle follows the clamped element back, which keeps Add constant.
  rt->anchoredPosition = {at.x - Add.x, at.y - Add.y};
}

bool DragScript::OnBeginDrag(PointerEventData& e) {
  if (!started) StartC();
  Narrow();
  // The canvas point of the handle's centre and its anchored position come from the same layout,
  // so a pointer point maps into the handle's space for the whole drag.
  if (rt) {
    grabAnchored_ = rt->anchoredPosition;
    grabCanvas_ = rt->worldRect.center();
    const float local = rt->localRect.width();
    // Canvas units per local unit: 200 over 100 gives 2, so 10 canvas units of pointer travel move
    // the handle 5. A zero width falls back to 1 to avoid dividing by zero.
    grabScale_ = local > 0 && rt->worldRect.width() > 0 ? rt->worldRect.width() / local : 1;
  }
  // Offsets count from the handle's centre, so the press itself brings the centre to the pointer.
  OnDrag(e);
  return true;
}

bool DragScript::OnDrag(PointerEventData& e) {
  MoveHandle({grabAnchored_.x + (e.position.x - grabCanvas_.x) / grabScale_,
              grabAnchored_.y + (e.position.y - grabCanvas_.y) / grabScale_});
  return true;
}

void DragScript::MoveHandle(Vec2 handlePosition) {
  if (!started) StartC();
  if (!rt || !moveChild) return;
  if (x) rt->anchoredPosition.x = handlePosition.x;
  if (y) rt->anchoredPosition.y = handlePosition.y;
  moveChild->anchoredPosition = {rt->anchoredPosition.x + Add.x, rt->anchoredPosition.y + Add.y};
  Clamp();
  if (onMoved) onMoved(moveChild->anchoredPosition);
  if (animations) animations->MovePriceSlider();
}

void DragScript::CorrectPosition() {
  if (!started) StartC();
  Narrow();
  Clamp();
}

bool DragScript::OnEndDrag(PointerEventData&) {
  if (!disableOnEnd) return true;
  for (auto& o : disableChildren)
    if (o) o->SetActive(false);
  gameObject()->SetActive(false);
  return true;
}

void DragScript::RegisterFields(cw::FieldRegistrar<DragScript>& r) {
  r.Add("moveChild", &DragScript::moveChild);
  r.Own("rt", &DragScript::rt);
  r.Find("animations", &DragScript::animations);
}

void DragScript::RegisterOps(cw::OpRegistrar<DragScript>& r) {
  r.Add("StartC", &DragScript::StartC);
  r.Add("CorrectPosition", &DragScript::CorrectPosition);
}
