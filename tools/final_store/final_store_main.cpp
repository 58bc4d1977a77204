// Plays the scripted whole game on one seed (argument, 2012 by default) to 1 January 2035 and
// writes the final store's save text to stdout: two builds that play the same game print the same
// bytes, which is how a change meant only to make the game faster is checked.
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "support/ScriptedPlayer.h"

int main(int argc, char** argv) {
  const uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2012;
  cw::test::ScriptedGame game(seed);
  if (!game.Ready()) {
    std::cerr << "the game could not be founded:\n" << game.log;
    return 1;
  }
  game.player->Start();
  StateStore& s = *StateStore::instance;
  while (s.GetInt("year", 2012) < 2035) game.rt->Frame(1.0f / 60.0f);
  s.WaitForWrites();
  std::cout << s.SaveText();
  return 0;
}
