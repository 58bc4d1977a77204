#include "platform/ui/Build.h"
#include "simulation/OfficeView.h"
#include "simulation/OfficesController.h"

namespace cw {

void BuildOfficeScreen(ui::Kit& k, OfficesController& offices) {
  // The game opens on the office; the desktop shows over it when the player turns to the computer.
  if (GameObject* desktop = k.canvas.object->FindChild("DesktopBackground")) {
    desktop->SetActive(false);
    offices.pcMenu = desktop;
  }
}

}  // namespace cw
