#pragma once
// Touch control of the 3D office camera.
#include "platform/core/Object.h"

class CameraMovement : public cw::Component {
  CW_COMPONENT(CameraMovement)
 public:
  bool isOn = false;  // the player moves the camera by touch
  bool zoom = false;  // in zoom mode rather than pan mode

  // Switches touch control off.
  void FixCamera() {
    isOn = false;
    zoom = false;
  }
  static void RegisterOps(cw::OpRegistrar<CameraMovement>& r) { r.Add("FixCamera", &CameraMovement::FixCamera); }
};
