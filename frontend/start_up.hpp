#pragma once
// The start-up sequence from the loading screen to the first shuffled deck.
#include <string>

#include "game/game.hpp"

namespace zok {

// loadGraphics, the title screen, askMelody, loadBadge, the three
// instruction screens, askName and askLevel, which ends with buildDeck: the
// stack holds 108 shuffled cards, melodyOff, playerName, openCards,
// levelName and startTime are set.
void runStartUpSequence(Game& g);

// What the start-up questions decide, for tests that begin at the first round.
struct StartUpAnswers {
  bool melodyOff = false;
  bool beginner = false;  // level Anfänger: the computer's cards face up
  std::string playerName = "TESTER";
};

// For tests: loadGraphics and loadBadge without the screens in between, the
// answers as given (startTime from the clock), then buildDeck.
void runQuickStartUp(Game& g, const StartUpAnswers& answers);

}  // namespace zok
