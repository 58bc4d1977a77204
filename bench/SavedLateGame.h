#pragma once
// A real late game: the scripted player's company on seed 2012, played from its founding to
// 1 January 2034 and saved (about 163,000 keys), then loaded into a game scene of its own with
// the settings the game was played with (the daily autosave on real files). The game is played
// once a process; each SavedLateGame loads a copy of its files.
#include <filesystem>
#include <memory>
#include <string>

#include "LateGame.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDir.h"

namespace bench {

// The folder holding the 2034 save, or "" when the game could not be founded.
inline const std::string& LateSaveFolder() {
  static cw::test::TempDir kept;
  static const std::string dir = [] {
    cw::test::ScriptedGame game(2012);
    if (!game.Ready()) return std::string();
    game.player->Start();
    StateStore& s = *StateStore::instance;
    while (s.GetInt("year", 2012) < 2034) game.rt->Frame(1.0f / 60.0f);
    s.Save();
    s.WaitForWrites();
    game.rt.reset();
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(game.dir.path, ec))
      if (f.is_regular_file()) std::filesystem::copy_file(f.path(), kept.path + "/" + f.path().filename().string(), ec);
    return ec ? std::string() : kept.path;
  }();
  return dir;
}

struct SavedLateGame {
  cw::test::TempDir dir;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  TimeController* clock = nullptr;

  SavedLateGame() {
    const std::string& from = LateSaveFolder();
    if (from.empty()) return;
    std::error_code ec;
    std::filesystem::copy(from, dir.path, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return;
    rt = std::make_unique<cw::Runtime>(cw::Services::Real(dir.path), 3);
    cw::RegisterGameScenes(*rt);
    rt->LoadScene("MainScene");
    store = StateStore::instance.get();
    rt->Frame(1.0f / 60.0f);
    CollectLoginReward(*rt);
    store->SetInt("RandomEventTimer", 1'000'000);  // no event or dilemma stops the days measured
    clock = rt->FindObjectOfType<TimeController>();
    if (!clock || store->GetInt("year", 0) < 2034) {
      clock = nullptr;
      return;
    }
    // The exhibition or the year's summary read and closed; the finale waits for its player (a
    // benchmark that runs into it answers it).
    clock->DayStepDone.AddListener([this](int) {
      if (clock->TactSpeed == 0 && !(clock->WinGamePanel && clock->WinGamePanel->activeSelf())) clock->TimeScaleButton(2);
    });
  }
  // False when the late game could not be played, saved or loaded.
  bool Ready() const { return clock != nullptr; }
};

}  // namespace bench
