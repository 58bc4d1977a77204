#include "platform/ui/Build.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"

namespace cw {

void BuildOfficeScreen(Scene& s, GameObject* manager, GameObject* canvas) {
  auto* offices = manager->GetComponent<OfficesController>();
  // The game opens on the office; the desktop shows over it when the player turns to the computer.
  if (GameObject* desktop = canvas->FindChild("DesktopBackground")) {
    desktop->SetActive(false);
    offices->pcMenu = desktop;
  }
  (void)s;
}

}  // namespace cw
