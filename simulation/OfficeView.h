#pragma once
// The builders of the office view: the 3D rooms with their camera, and the office screen laid over
// them (cells, development bar, the strip of other offices, the locked overlay, the confirmation
// and information panels).
#include "platform/core/Scene.h"

namespace cw {
// The camera and the rooms of every level in both colour themes, wired to the offices and the camera
// control of `manager`.
void BuildOfficeRooms(Scene& s, GameObject* manager);
// The office screen under `canvas`, wired to the offices of `manager`.
void BuildOfficeScreen(Scene& s, GameObject* manager, GameObject* canvas);
}  // namespace cw
