#pragma once
// The start-up sequence from the loading screen to the first shuffled deck.
#include "game/game.hpp"

namespace zok {

// loadGraphics, the title screen, askMelody, loadBadge, the three
// instruction screens, askName and askLevel, which ends with buildDeck: the
// stack holds 108 shuffled cards, melodyOff, playerName, openCards,
// levelName and startTime are set, and remembered (last_answers.hpp).
void runStartUpSequence(Game& g);

// The quick start of a returning player (an addition): loadGraphics, the
// melody answer of the last run (asked when there is none), loadBadge, then
// askName with the last name filled in (Enter keeps it) and askLevel. Both
// sequences remember their answers for the next quick start.
void runReturningStartUp(Game& g);

}  // namespace zok
