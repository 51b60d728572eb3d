#include "flow/program.hpp"

#include <memory>

#include "flow/round_loop.hpp"
#include "frontend/big_font.hpp"
#include "frontend/start_up.hpp"
#include "game/game.hpp"

namespace zok {
namespace {

// The settings the start-up questions will ask for; until they exist the
// melodies are on, the level comes from the options.
void applyStartSettings(Game& g, const ProgramOptions& options) {
  g.s.melodyOff = 0;
  g.s.openCards = options.beginnerLevel ? 1 : 0;
  g.s.compBeginsNext = options.firstRoundComputerBegins ? 1 : 0;
}

}  // namespace

int runProgram(Platform& platform, const ProgramOptions& options) {
  platform.screen.setUp();
  // A fresh context: a restart of the program begins with every variable at 0.
  auto game = std::make_unique<Game>(platform);
  Game& g = *game;
  glyphTable();
  applyStartSettings(g, options);
  runStartUpSequence(g);
  startRound(g);
  waitAtTable(g);
  return 0;
}

}  // namespace zok
