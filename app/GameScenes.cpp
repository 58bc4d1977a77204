#include "app/GameScenes.h"

#include "menu/MenuScene.h"
#include "shell/MainScene.h"
#include "simulation/SimulationDriver.h"

namespace cw {

void RegisterGameScenes(Runtime& rt) {
  rt.RegisterScene(kMenuSceneIndex, kMenuSceneName, BuildMenuScene);
  rt.RegisterScene(kMainSceneIndex, kMainSceneName, BuildMainScene);
}

void RegisterGameDriverCommands() { RegisterSimulationDriverCommands(); }

}  // namespace cw
