#pragma once
// The builders of the office view: the 3D rooms with their camera, and the office screen laid over
// them (cells, development bar, the strip of other offices, the locked overlay, the confirmation
// and information panels).
#include "platform/core/Scene.h"
#include "platform/ui/Kit.h"

class OfficesController;

namespace cw {
// The camera and the rooms of every level in both colour themes, wired to the offices and the camera
// control of `manager`.
void BuildOfficeRooms(Scene& s, GameObject* manager);
// The office screen under `parent` (the office view of the desktop shell), wired to `offices`.
void BuildOfficeScreen(ui::Kit& k, OfficesController& offices, GameObject* parent);
// The office-upgrade app inside its window's `body`, wired to `offices`.
void BuildOfficeUpgradeApp(ui::Kit& k, OfficesController& offices, GameObject* body);
}  // namespace cw
