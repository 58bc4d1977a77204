#pragma once
#include "platform/core/Scene.h"

namespace cw {
// The game scene "MainScene" (build index 1).
void BuildMainScene(SceneBuilder& b);
}  // namespace cw
