#pragma once
// The desktop (`pcMenuPanel`) with its 28 app slots, the taskbar with the fast-access bar and the
// clock, the gem button, and the office view (`Object3D`) behind it.
#include "platform/core/Object.h"
#include "platform/ui/Kit.h"

class AppsController;

// On the office view's screen layer: the 3D rooms beneath are shown exactly while it is, so the
// desktop never draws an office nobody sees.
class OfficeViewLink : public cw::Component {
  CW_COMPONENT(OfficeViewLink)
 public:
  static void RegisterFields(cw::FieldRegistrar<OfficeViewLink>& r) { r.Add("view", &OfficeViewLink::view); }
  cw::Handle<cw::GameObject> view;
  void OnEnable() override { Switch(true); }
  void OnDisable() override { Switch(false); }

 private:
  void Switch(bool on) {
    if (view && !view->destroyed()) view->SetActive(on);
  }
};

namespace shell {
// Returns the desktop, on which the widgets and the assistant are placed.
cw::GameObject* BuildAppsDesktop(cw::ui::Kit& k, AppsController& apps);
}  // namespace shell
