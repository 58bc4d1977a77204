#pragma once
// The rooms of the 3D office view, built from primitives: one per office level, furnished more
// richly the higher the level, with a desk, a chair and a man and a woman figure per desk place.
#include "platform/core/Scene.h"
#include "platform/scene3d/Scene3D.h"

class OfficeModel;

namespace office_room {
// Desk places of a room of `level` (the new game's level table: 1, 2, 4, 8, 12 … 32).
int Desks(int level);
// Builds the room of `level` (1 .. 10) under `parent`, inactive; `dark` picks the dark colours.
OfficeModel* Build(cw::Scene& s, cw::GameObject* parent, int level, bool dark);
// The camera that looks into every room, as the rooms are framed.
cw::s3d::Camera3D* BuildCamera(cw::Scene& s, cw::GameObject* parent);
}  // namespace office_room
