#pragma once
#include "platform/core/Scene.h"

namespace cw {
// The start scene (build index 0).
void BuildMenuScene(SceneBuilder& b);
}  // namespace cw
