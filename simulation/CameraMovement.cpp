/*
 * Turns, pans and zooms the scene camera by touch and mouse wheel within limits around its
 * starting pose. ChangeMode cycles the modes, Update turns input into movement, and each user
 * movement ends in Moved, which applies the limits and shows the return button. Start must record
 * the default pose before any of this, because both Clamp and BackToDefault measure from it.
 */
#include "simulation/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"

using cw::s3d::Vec3;

void CameraMovement::RegisterFields(cw::FieldRegistrar<CameraMovement>& r) {
  r.Add("camera", &CameraMovement::camera);
  r.Add("CameraModeButton", &CameraMovement::CameraModeButton);
  r.Add("DefaultPositionButton", &CameraMovement::DefaultPositionButton);
  r.Find("officesController", &CameraMovement::officesController);
}

void CameraMovement::RegisterOps(cw::OpRegistrar<CameraMovement>& r) {
  r.Add("ChangeMode", &CameraMovement::ChangeMode);
  r.Add("FixCamera", &CameraMovement::FixCamera);
  r.Add("BackButtonClick", &CameraMovement::BackButtonClick);
}

void CameraMovement::Awake() {
  if (!store) store = StateStore::instance;
}

void CameraMovement::Start() {
  if (SnowObject) SnowObject->SetActive(store && store->Get(keys::Snow, true));
  if (camera) {
    DefaultPosition = camera->localPosition;
    DefaultRotation = camera->localEulerAngles;
  }
  // Advances the initial flags by one mode and gives the button its matching picture.
  ChangeMode();
}

// Cycles off, turn and pan, zoom, then off again; the pictures are 0, 1 and 2 in that order.
void CameraMovement::ChangeMode() {
  int face;
  if (isOn && zoom) {
    isOn = zoom = false;
    face = 0;
  } else if (!isOn) {
    isOn = true;
    zoom = false;
    // Makes the next touch count as a new one, so an old finger position can't cause a jump.
    LastTouches = 0;
    face = 1;
  } else {
    zoom = true;
    face = 2;
  }
  if (CameraModeButton) CameraModeButton->sprite = ModeButtonSprites[static_cast<size_t>(face)];
}

// Sets the flags of the zoom mode, from which ChangeMode always steps to off.
void CameraMovement::FixCamera() {
  isOn = true;
  zoom = true;
  ChangeMode();
}

void CameraMovement::Moved() {
  if (DefaultPositionButton) DefaultPositionButton->SetActive(true);
  Clamp();
}

void CameraMovement::Clamp() {
  if (!camera) return;
  Vec3 off = camera->localPosition - DefaultPosition;
  const float d = cw::s3d::Length(off);
  // Shortens the offset but keeps its direction: with a limit of 10, an offset of length 20 is
  // halved.
  if (d > MaxDistance) camera->localPosition = DefaultPosition + off * (MaxDistance / d);
  Vec3& e = camera->localEulerAngles;
  e.x = std::clamp(e.x, DefaultRotation.x - MaxPitch, DefaultRotation.x + MaxPitch);
  e.y = std::clamp(e.y, DefaultRotation.y - MaxYaw, DefaultRotation.y + MaxYaw);
}

void CameraMovement::Update() {
  if (!isOn || !camera) return;
  // While this flight runs, input is ignored so the two don't both move the camera.
  if (officesController && officesController->flight.inAnim) return;
  const auto& in = cw::Input::Get();
  const float dt = runtime().time().deltaTime;
  const int n = in.touchCount();
  const auto pos = [&](int i) { return in.GetTouch(i).position; };
  const auto remember = [&] {
    // Stores two fingers at most, the number the gestures below use.
    for (int i = 0; i < std::min(n, 2); ++i) LastTouchPositions[static_cast<size_t>(i)] = pos(i);
  };
  if (in.mouseScrollDelta != 0) {
    camera->localPosition = camera->localPosition + camera->forward() * (in.mouseScrollDelta * WheelSensibility);
    Moved();
  }
  // The first frame of a touch only records where it began, as there is no earlier position to
  // compare with.
  if (LastTouches == 0 && n > 0) {
    LastTouches = n;
    remember();
    if (n >= 2) {
      const auto a = pos(0), b = pos(1);
      LastDistance = std::hypot(a.x - b.x, a.y - b.y);
    }
    return;
  }
  if (n == 1) {
    // After a two-finger gesture LastTouches stays 2, so the finger left behind doesn't turn the
    // camera until all are lifted.
    if (LastTouches == 1) {
      const auto p = pos(0), last = LastTouchPositions[0];
      camera->localEulerAngles = camera->localEulerAngles +
                                 Vec3{(last.y - p.y) * rotationSensibility * dt, (p.x - last.x) * rotationSensibility * dt, 0};
      Moved();
      LastTouches = 1;
    }
    remember();
    return;
  }
  if (n == 2) {
    const auto a = pos(0), b = pos(1);
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    // A second finger has just joined: this frame sets the starting distance and moves nothing.
    if (LastTouches == 1) {
      LastDistance = d;
      remember();
      LastTouches = 2;
      return;
    }
    if (zoom) {
      camera->localPosition = camera->localPosition + camera->forward() * ((d - LastDistance) * ZoomSensibility * dt);
    } else {
      // Panning follows the first finger only, along the camera's own right and up axes.
      const auto last = LastTouchPositions[0];
      const Vec3 P = (camera->right() * (a.x - last.x) + camera->up() * (a.y - last.y)) * (MoveSensibility * dt);
      const float ratio = std::clamp(LerpRatio, 0.0f, 1.0f);
      camera->localPosition = camera->localPosition + P * ratio;
    }
    Moved();
    LastDistance = d;
    LastTouches = 2;
    remember();
    return;
  }
  // With no fingers down this stores 0, which lets the next touch start afresh.
  LastTouches = n;
  remember();
}

void CameraMovement::BackButtonClick() {
  // Switching the mode off first stops Update from working against the return movement.
  FixCamera();
  if (DefaultPositionButton) DefaultPositionButton->SetActive(false);
  // Ends a return still under way, so two routines never pull the camera at once.
  StopCoroutine(back_);
  back_ = StartCoroutine(BackToDefault());
}

cw::Routine CameraMovement::BackToDefault() {
  if (!camera) co_return;
  // Each step is a twentieth of the way. At 0.02 seconds a frame 50 * dt is one step and counter
  // grows by 0.05, so both finish together after about 0.4 seconds.
  const Vec3 stepP = (DefaultPosition - camera->localPosition) * (1.0f / 20);
  const Vec3 stepR = (DefaultRotation - camera->localEulerAngles) * (1.0f / 20);
  float counter = 0;
  // Tested again after each wait, since the camera may be gone by the next frame.
  while (camera) {
    const float dt = runtime().time().deltaTime;
    counter += 2.5f * dt;
    if (counter >= 1) {
      // Lands exactly on the default pose, whatever the frame times added up to.
      camera->localPosition = DefaultPosition;
      camera->localEulerAngles = DefaultRotation;
      co_return;
    }
    camera->localPosition = camera->localPosition + stepP * (50 * dt);
    camera->localEulerAngles = camera->localEulerAngles + stepR * (50 * dt);
    co_await cw::NextFrame;
  }
}
