#pragma once
// A start at the first round: what the start-up questions would have decided,
// set without their screens.
#include <string>

#include "game/game.hpp"

namespace zok::test {

// What the start-up questions decide, for tests that begin at the first round.
struct StartUpAnswers {
  bool melodyOff = false;
  bool beginner = false;  // level Anfänger: the computer's cards face up
  std::string playerName = "TESTER";
};

// loadGraphics and loadBadge without the screens in between, the answers as
// given (startTime from the clock), then buildDeck.
void runQuickStartUp(Game& g, const StartUpAnswers& answers);

}  // namespace zok::test
