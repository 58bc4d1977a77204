#pragma once
// Touch control of the 3D office camera: off, pan or zoom mode; one finger (or the mouse) turns the
// view, two fingers zoom or pan, the mouse wheel zooms. The camera stays near its starting pose, and
// the back button flies it home.
#include <array>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/ui/Ui.h"
#include "simulation/ClockLinks.h"
#include "store/StateStore.h"

class OfficesController;

class CameraMovement : public cw::Component, public sim::CameraLink {
  CW_COMPONENT(CameraMovement)
 public:
  bool isOn = true;   // the player moves the camera by touch (created on, turned off at start)
  bool zoom = true;   // in zoom mode rather than pan mode
  int LastTouches = 0;
  std::array<cw::ui::Vec2, 2> LastTouchPositions{};
  float LastDistance = 0;
  float rotationSensibility = 6;
  float MoveSensibility = 0.6f;
  float ZoomSensibility = 0.5f;
  float WheelSensibility = 1.2f;  // units per wheel step
  float LerpRatio = 1;
  // How far the camera may go from its default pose.
  float MaxDistance = 9;
  float MaxPitch = 35, MaxYaw = 80;  // degrees either side of the default angles
  cw::s3d::Vec3 DefaultPosition, DefaultRotation;

  cw::Handle<cw::s3d::Transform3D> camera;
  cw::Handle<cw::ui::Image> CameraModeButton;
  std::array<std::string, 3> ModeButtonSprites{"Icons/camera-off", "Icons/camera-pan", "Icons/camera-zoom"};
  cw::Handle<cw::GameObject> DefaultPositionButton;
  cw::Handle<cw::GameObject> SnowObject;
  cw::Handle<OfficesController> officesController;
  cw::Handle<StateStore> store;

  void ChangeMode();
  // Switches touch control off.
  void FixCamera() override;
  void BackButtonClick();
  // Keeps the camera within its limits around the default pose.
  void Clamp();
  bool returning() const { return back_.IsRunning(); }

  static void RegisterOps(cw::OpRegistrar<CameraMovement>& r);
  static void RegisterFields(cw::FieldRegistrar<CameraMovement>& r);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  cw::Routine BackToDefault();
  void Moved();
  cw::RoutineHandle back_;
};
