#pragma once
// The human's draw: drawFromStack for the human, shown on the table.
#include "game/events.hpp"
#include "game/game.hpp"

namespace zok {

// Pointer hidden; the stack picture taken off with the last card; the card
// appended to the hand, turned over at the stack and the stack closed up
// (counter shown); the row laid out for the new count and redrawn without
// the new card, which then flies to its place; humanHasDrawn = 1,
// humanPlaysAgain = 0, humanMayAnswer = 0; a new stack from the pile if the
// stack is empty now; pointer shown. The hand is not sorted here: the caller
// redraws it afterwards.
void humanDrawCard(Game& g, DrawReason reason);

}  // namespace zok
