// chipwright: the game in a window.
#include <cstring>
#include <iostream>
#include <string>

#include "app/GameScenes.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--version") {
      std::cout << "Chipwright " << CW_VERSION << "\n";
      return 0;
    }
    if (a == "--help" || a == "-h") {
      std::cout << "usage: chipwright [--data-dir DIR] [--version] [--help]\n"
                   "Runs Chipwright, a computer-hardware company simulation, in a window.\n";
      return 0;
    }
  }
  std::string dataDir;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--data-dir") == 0) dataDir = argv[i + 1];
  cw::Runtime rt(cw::Services::Real(dataDir), 0);
  cw::RegisterGameScenes(rt);
  rt.LoadScene(cw::kMenuSceneIndex);
  // No window backend yet: run the start scene headless for a moment and say so.
  std::cout << "Chipwright " << CW_VERSION << ": no window backend in this build; ran the start scene headless.\n";
  rt.RunFrames(60);
  rt.SendQuit();
  return 0;
}
