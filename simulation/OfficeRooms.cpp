/*
 * Creates the office view with its camera and a light and a dark room for each level, and hands
 * them to the OfficesController on the manager.
 */
#include "simulation/CameraMovement.h"
#include "simulation/OfficeModel.h"
#include "simulation/OfficeRoom.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"

namespace cw {

void BuildOfficeRooms(Scene& s, GameObject* manager) {
  auto* offices = manager->GetComponent<OfficesController>();
  GameObject* view = s.CreateObject("OfficeView");
  view->AddComponent<s3d::Transform3D>();
  s3d::Camera3D* camera = office_room::BuildCamera(s, view);
  offices->MainCamera = camera->gameObject()->GetComponent<s3d::Transform3D>();
  if (auto* control = manager->GetComponent<CameraMovement>()) control->camera = offices->MainCamera;
  // Levels go in ascending order, so both lists hold level n at index n - 1.
  for (int level = 1; level <= 10; ++level) {
    offices->OfficeModels.push_back(office_room::Build(s, view, level, false));
    offices->DarkOfficeModels.push_back(office_room::Build(s, view, level, true));
  }
}

}  // namespace cw
