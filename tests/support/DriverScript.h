#pragma once
// Headless-driver scripts on a real data folder, run in this process.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/services/TestDoubles.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"
#include "support/TempDir.h"

namespace cw::test {

// Runs `script` on a game with the real services in `dataDir`, opening nothing outside itself as
// the driver does, then quits as a player would; the driver's output goes to `out`. Returns the
// driver's exit code.
inline int RunDriverScript(const std::string& dataDir, const std::string& script, std::string& out, uint64_t seed = 3) {
  Services services = Services::Real(dataDir);
  HeadlessDriver::OpenNothingOutside(services);
  Runtime rt(std::move(services), seed);
  RegisterGameScenes(rt);
  RegisterGameDriverCommands();
  std::ostringstream o;
  HeadlessDriver driver(rt, o);
  std::istringstream in(script);
  int rc = driver.Run(in);
  rt.SendQuit();
  out = o.str();
  Log::SetFile("");
  return rc;
}

// From a first start to the founding of a new company: the language chosen (English unless told),
// no tutorial, the name typed and the difficulty chosen, and the twelve seconds the founding takes.
inline std::string NewGameScript(const std::string& company, int difficulty, int language = 0) {
  return "scene 0\n"
         "seconds 2\n"  // the splash covers the language chooser until it fades
         "click FirstLanguageButton" + std::to_string(language) + "\n"
         "click TrainingNoButton\n"
         "seconds 2\n"
         "click PlayButton\n"
         "seconds 1\n"
         "type CompanyNameInput \"" + company + "\"\n"
         "click ApplyCompanyNameButton\n"
         "seconds 1\n"
         "click DifficultyButton" + std::to_string(difficulty) + "\n"
         "click StartGameButton\n"
         "seconds 12\n";
}

// From the desktop with the studio installed: the processor "Zen One" designed at the first levels,
// started, and the studio closed again.
inline std::string StartZenOneScript() {
  return "click AppBgIcons1\n"
         "seconds 2\n"
         "click CpuCreationButton\n"
         "seconds 1\n"
         "type processorNameInput \"Zen One\"\n"
         "click CpuApplyNameButton\n"
         "click CpuLastPageButton\n"
         "seconds 1\n"
         "click CpuStartDevelopmentButton\n"
         "seconds 2\n"
         "click Canvas/CreationManagerPanel/TitleBar/CloseButton\n"
         "seconds 2\n";
}

// A released product placed on its office's first cell (product 1 of kind word `K`), its press
// rating shown and closed.
inline std::string PlaceOnFirstCellScript(const std::string& K) {
  return "expect-active ChooseCellPanel yes\n"
         "click Cell0\n"
         "seconds 8\n"
         "expect-active RatingPanel yes\n"
         "click CloseRatingButton\n"
         "seconds 1\n"
         "expect-store int " + K + "Cell0 1\n"
         "expect-store int " + K + "CellId0 1\n";
}

// For a script about something else that plays many days: the quiet days that follow an event,
// long enough that no random event or dilemma pauses the game (or moves its money) for the rest
// of the script.
inline std::string QuietEventsScript() { return "store set int RandomEventTimer 1000000\n"; }

// The desktop of a new company (as NewGameScript founds it) with its first login reward closed and
// the events quiet: where most scripts about one feature start.
inline std::string QuietNewGameScript(const std::string& company, int difficulty) {
  return NewGameScript(company, difficulty) + "click DailyRewardCloseButton\n" + QuietEventsScript();
}

// The store a script wrote with `dump-store FILE`, read back into a store of its own for the
// checks after the script; `error` says why the file did not read (then the store is empty).
struct DumpedStore {
  TestServices ts;
  Runtime rt{std::move(ts.services)};
  StateStore& store = *rt.NewEmptyScene().CreateObject("After")->AddComponent<StateStore>();
  std::string error;
  explicit DumpedStore(const std::string& file) {
    std::ifstream f(file);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    StateStore::SaveObject record;
    if (savefile::Read(text, record, error)) store.FillMaps(record);
    else if (error.empty()) error = "unreadable";
  }
};

// `script` played on a game in `dir`, then `days` more days, and the store the game ended with.
// `ok()` fails with the driver's output when the script failed, or with why the store did not read.
struct StoreAfterDays {
  std::string out;
  int rc;
  DumpedStore after;
  StoreAfterDays(const TempDir& dir, const std::string& script, int days, uint64_t seed)
      : rc(RunDriverScript(dir.path, script + "days " + std::to_string(days) + "\ndump-store " + (dir / "after.json") + "\n", out,
                           seed)),
        after(dir / "after.json") {}
  ::testing::AssertionResult ok() const {
    if (rc != 0) return ::testing::AssertionFailure() << "the script failed (" << rc << "):\n" << out;
    if (!after.error.empty()) return ::testing::AssertionFailure() << "the store did not read: " << after.error;
    return ::testing::AssertionSuccess();
  }
};

}  // namespace cw::test
