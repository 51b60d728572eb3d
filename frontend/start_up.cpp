/*
 * Runs the start-up steps in order, or sets only their results. The graphics load first because
 * the instruction screens draw from g.pics, and the badge must be loaded before cardValuesScreen
 * puts it.
 */
#include "frontend/start_up.hpp"

#include "frontend/graphics_loader.hpp"
#include "frontend/instruction_screens.hpp"
#include "frontend/settings.hpp"
#include "frontend/title_screen.hpp"

namespace zok {

void runStartUpSequence(Game& g) {
  loadGraphics(g);
  titleScreen(g);
  askMelody(g);
  loadBadge(g);
  cardValuesScreen(g);
  rulesScreen(g);
  controlsScreen(g);
  askName(g);
  askLevel(g);
}

void runQuickStartUp(Game& g, const StartUpAnswers& answers) {
  loadGraphics(g);
  loadBadge(g);
  g.s.melodyOff = answers.melodyOff ? 1 : 0;
  g.s.playerName = answers.playerName;
  chooseLevel(g, answers.beginner);
}

}  // namespace zok
