/*
 * Loads the pictures, stores the given answers straight in the game state and then lets
 * chooseLevel finish.
 */
#include "tests/support/quick_start.hpp"

#include "frontend/graphics_loader.hpp"
#include "frontend/settings.hpp"

namespace zok::test {

void runQuickStartUp(Game& g, const StartUpAnswers& answers) {
  loadGraphics(g);
  loadBadge(g);
  g.s.melodyOff = answers.melodyOff;
  g.s.playerName = answers.playerName;
  chooseLevel(g, answers.beginner);
}

}  // namespace zok::test
