#pragma once
// The high-score file "C:/ZOK/scorev2.dat" and its table.
#include "game/game.hpp"

namespace zok {

// Appends the match's record to the high-score file, then shows the table
// until Escape. The caller then ends the program (matchAborted) or goes on
// to the final screen.
void recordResult(Game& g);

}  // namespace zok
