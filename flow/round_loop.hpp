#pragma once
// The start of a round and, until the turns are built, the wait at the table.
#include "game/game.hpp"

namespace zok {

// Deals the next round in the variant compBeginsNext asks for (flipping it),
// draws the table and shows the pointer.
void startRound(Game& g);

// Keeps the table on the screen with the pointer moving until Escape.
void waitAtTable(Game& g);

}  // namespace zok
