/*
 * Runs the start-up steps in a fixed order on one shared Game. Both sequences load the graphics
 * first and the badge once the melody answer is settled, then end in askNameAndLevel.
 */
#include "frontend/start_up.hpp"

#include <optional>
#include <string>

#include "frontend/graphics_loader.hpp"
#include "frontend/instruction_screens.hpp"
#include "frontend/last_answers.hpp"
#include "frontend/settings.hpp"
#include "frontend/title_screen.hpp"

namespace zok {

namespace {

// The name and the level, remembered for the next quick start.
void askNameAndLevel(Game& g, const std::string& startText) {
  const std::string typed = askName(g, startText);
  askLevel(g);
  // Must follow askLevel, which sets openCards; typed is passed because playerName already has
  // capitals or a special title.
  rememberAnswers(g, {g.s.melodyOff, typed, g.s.openCards});
}

}  // namespace

void runStartUpSequence(Game& g) {
  loadGraphics(g);
  titleScreen(g);
  askMelody(g);
  loadBadge(g);
  cardValuesScreen(g);
  rulesScreen(g);
  controlsScreen(g);
  askNameAndLevel(g, "");
}

void runReturningStartUp(Game& g) {
  loadGraphics(g);
  const std::optional<LastAnswers> last = readLastAnswers(g.p.files);
  if (last) {
    g.s.melodyOff = last->melodyOff;
  } else {
    askMelody(g);
  }
  loadBadge(g);
  askNameAndLevel(g, last ? last->typedName : "");
}

}  // namespace zok
