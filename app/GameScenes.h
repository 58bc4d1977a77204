#pragma once
// The game's two scenes and the headless driver's game commands.
#include "platform/core/Runtime.h"

namespace cw {
inline constexpr int kMenuSceneIndex = 0;
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr int kMainSceneIndex = 1;
inline constexpr const char* kMainSceneName = "MainScene";

void RegisterGameScenes(Runtime& rt);
// Adds the subsystems' commands (store, days, dump-store ...) to the headless driver.
void RegisterGameDriverCommands();
}  // namespace cw
