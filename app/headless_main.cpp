// chipwright-headless: runs the game's scenes with no window and no sound, driven by a script.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessDriver.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"
#ifdef CW_HAVE_SDL
#include "app/WindowCommands.h"
#endif

namespace {
void Usage(std::ostream& o) {
  o << "usage: chipwright-headless [--data-dir DIR] [--assets DIR] [--seed N] [--frame-time S] [SCRIPT]\n"
       "Runs the game without a window, reading commands from SCRIPT or standard input.\n"
       "Without --data-dir a fresh temporary folder is used, so a player's saves are never touched.\n";
}
}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, assets, script;
  unsigned long long seed = 1;
  float frameTime = 1.0f / 60.0f;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value from the next argument and moves i past it, so the loop does not
    // read the value as an option or a script. With nothing left to take, the process exits with
    // 2.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "chipwright-headless: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    try {
      if (a == "--data-dir") dataDir = value("a folder");
      else if (a == "--assets") assets = value("a folder");
      else if (a == "--seed") seed = std::stoull(value("a number"));
      else if (a == "--frame-time") frameTime = std::stof(value("seconds"));
      else if (a == "--help" || a == "-h") {
        Usage(std::cout);
        return 0;
      } else if (!a.empty() && a[0] == '-') {
        std::cerr << "chipwright-headless: unknown option " << a << "\n";
        Usage(std::cerr);
        return 2;
      } else if (script.empty()) script = a;
      else {
        std::cerr << "chipwright-headless: one script only\n";
        return 2;
      }
    } catch (const std::exception&) {
      // std::stoull and std::stof throw on text that does not start with a number and on values
      // out of range. The message can name the option because its value was never stored in a.
      std::cerr << "chipwright-headless: bad value for " << a << "\n";
      return 2;
    }
  }
  // The range is tested and then negated so that NaN, which std::stof can return and which fails
  // both comparisons, is refused as well. 1 passes and 0 does not.
  if (!(frameTime > 0 && frameTime <= 1)) {
    std::cerr << "chipwright-headless: --frame-time must be in (0, 1]\n";
    return 2;
  }
  // Opened before the temporary folder is made, so an unreadable script leaves no folder behind.
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      std::cerr << "chipwright-headless: cannot read " << script << "\n";
      return 2;
    }
  }
  std::string scratch;  // the fresh folder made for this run, removed when it ends
  if (dataDir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "chipwright-headless.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so tmpl holds the real path
    // afterwards.
    if (!mkdtemp(tmpl.data())) {
      std::cerr << "chipwright-headless: cannot make a temporary folder\n";
      return 2;
    }
    // scratch stays empty when --data-dir was given, and the removal at the end goes by it, so the
    // caller's own folder is kept.
    dataDir = scratch = tmpl;
  }
  int code = 0;
  {
    // The inner block destroys the driver, then the runtime, before the folder they work in is
    // removed.
    cw::Services services = cw::Services::Real(dataDir, assets);
    if (!services.dataLockError.empty()) {
      // In the language of the game that holds the folder, where its save tells it.
      const std::string refusal = services.StartRefusal(
          LanguageController::SavedTexts(services.data->Root() + StateStore::kSaveFile, *services.resources));
      std::cerr << "chipwright-headless: " << refusal << "\n";
      return 1;
    }
    // Has to come before the next line, which moves services into the runtime.
    cw::HeadlessDriver::OpenNothingOutside(services);
    cw::Runtime rt(std::move(services), seed);
    cw::RegisterGameScenes(rt);
    cw::RegisterGameDriverCommands();
#ifdef CW_HAVE_SDL
    cw::RegisterWindowDriverCommands();
#endif
    cw::HeadlessDriver driver(rt, std::cout);
    driver.frameTime = frameTime;
    code = driver.Run(script.empty() ? std::cin : static_cast<std::istream&>(file));
  }
  if (!scratch.empty()) {
    cw::Log::SetFile("");
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    // A failed removal is only reported; the exit code stays the one the script's run gave.
    if (ec) std::cerr << "chipwright-headless: cannot remove " << scratch << ": " << ec.message() << "\n";
  }
  return code;
}
