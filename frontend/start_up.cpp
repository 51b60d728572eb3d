#include "frontend/start_up.hpp"

#include "frontend/graphics_loader.hpp"
#include "game/deck.hpp"
#include "platform/cp437.hpp"

namespace zok {
namespace {

void setLevel(Game& g, bool beginner) {
  g.s.openCards = beginner ? 1 : 0;
  g.s.levelName = beginner ? "Beginner" : "Profi";
}

}  // namespace

void runStartUpSequence(Game& g) {
  loadGraphics(g);
  // The title screen and the melody question come here.
  loadBadge(g);
  // The instruction screens, the name and the level question come here; until
  // then the level stays as the program start set it.
  setLevel(g, g.s.openCards == 1);
  g.s.startTime = g.p.clock.timeText().substr(0, 5);
  buildDeck(g);
}

void runQuickStartUp(Game& g, const StartUpAnswers& answers) {
  loadGraphics(g);
  loadBadge(g);
  g.s.melodyOff = answers.melodyOff ? 1 : 0;
  g.s.playerName = answers.playerName;
  setLevel(g, answers.beginner);
  g.s.startTime = g.p.clock.timeText().substr(0, 5);
  buildDeck(g);
}

}  // namespace zok
