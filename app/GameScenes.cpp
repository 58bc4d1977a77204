/*
 * Binds each scene's index and name to its builder function, and passes command registration on to
 * the simulation and store subsystems.
 */
#include "app/GameScenes.h"

#include "menu/MenuScene.h"
#include "shell/MainScene.h"
#include "simulation/SimulationDriver.h"
#include "store/StoreDriverCommands.h"

namespace cw {

void RegisterGameScenes(Runtime& rt) {
  rt.RegisterScene(kMenuSceneIndex, kMenuSceneName, BuildMenuScene);
  rt.RegisterScene(kMainSceneIndex, kMainSceneName, BuildMainScene);
}

void RegisterGameDriverCommands() {
  RegisterSimulationDriverCommands();
  RegisterStoreDriverCommands();
}

}  // namespace cw
