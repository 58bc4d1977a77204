// chipwright: the game in a window.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "app/GameScenes.h"
#include "platform/net/CurlMail.h"
#include "platform/net/CurlRemoteConfig.h"
#include "platform/net/CurlServerTime.h"
#include "platform/sdl/Window.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

namespace {
// SIGTERM, SIGINT and SIGHUP end the game the way closing the window does: the quit saves and
// waits for the writer.
volatile std::sig_atomic_t g_stop = 0;
// Only sets the flag, since very little is allowed inside a signal handler. The frame hook added
// in main reads it and asks the runtime to quit.
void OnStopSignal(int) { g_stop = 1; }

void Usage(std::ostream& o) {
  o << "usage: chipwright [--data-dir DIR] [--assets DIR] [--screenshot FILE.png [--frames N]] [--version] [--help]\n"
       "Runs Chipwright, a computer-hardware company simulation, in a window.\n"
       "  --data-dir DIR     saves and settings in DIR (default: the XDG data folder)\n"
       "  --assets DIR       the game's assets folder\n"
       "  --screenshot FILE  saves the window's picture after N frames (default 30) and closes\n";
}
}  // namespace

int main(int argc, char** argv) {
  cw::sdl::WindowOptions options;
  // Read before the options and services are dealt with, so a time counted from it includes that
  // work.
  options.launched = std::chrono::steady_clock::now();
  std::string dataDir, assets;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--version") {
      std::cout << "Chipwright " << CW_VERSION << "\n";
      return 0;
    }
    if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    }
    // An option that comes last without its value matches none of the branches below and ends in
    // the final else: a lone --assets is reported as incomplete and gives 2.
    bool hasValue = i + 1 < argc;
    if (a == "--data-dir" && hasValue) dataDir = argv[++i];
    else if (a == "--assets" && hasValue) assets = argv[++i];
    else if (a == "--screenshot" && hasValue) options.screenshot = argv[++i];
    else if (a == "--frames" && hasValue) {
      try {
        // Zero and negative counts are raised to 1, so -5 means one frame; text that is no number
        // makes std::stoi throw.
        options.screenshotAfterFrames = std::max(1, std::stoi(argv[++i]));
      } catch (const std::exception&) {
        std::cerr << "chipwright: --frames needs a number\n";
        return 2;
      }
    } else {
      std::cerr << "chipwright: unknown or incomplete option " << a << "\n";
      Usage(std::cerr);
      return 2;
    }
  }
  cw::Services services = cw::Services::Real(dataDir, assets);
  if (!services.dataLockError.empty()) {
    // In the language of the game that holds the folder, where its save tells it.
    const std::string refusal = services.StartRefusal(
        LanguageController::SavedTexts(services.data->Root() + StateStore::kSaveFile, *services.resources));
    std::cerr << "chipwright: " << refusal << "\n";
    // A game started from a desktop icon may have no terminal to show the line above.
    cw::sdl::ShowErrorBox("Chipwright", refusal);
    return 1;
  }
  // These three are filled in while services still belongs to main; the runtime takes it over by
  // move just below.
  services.serverTime = cw::net::ServerTimeFromSettings(*services.resources);
  services.remoteConfig = cw::net::RemoteConfigFromSettings(*services.resources);
  // The mail settings follow the data folder: with --data-dir /tmp/a they are read from
  // /tmp/a/mail.json, otherwise from the default file.
  services.mail = cw::net::MailFromSettings(dataDir.empty() ? cw::net::DefaultMailSettingsFile() : dataDir + "/mail.json");
  cw::Runtime rt(std::move(services), 0);
  cw::RegisterGameScenes(rt);
  // Until this line a stop signal ends the process at once by its default action; from here on it
  // only sets the flag.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, OnStopSignal);
  rt.frameHooks.push_back([&rt] {
    if (g_stop) rt.RequestQuit();
  });
  // The index is one that RegisterGameScenes bound, so that call has to come first.
  rt.LoadScene(cw::kMenuSceneIndex);
  return cw::sdl::RunWindow(rt, options);
}
