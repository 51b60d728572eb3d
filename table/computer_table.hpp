#pragma once
// The computer's turn and draw, shown on the table.
#include "ai/computer_turn.hpp"
#include "game/events.hpp"
#include "game/game.hpp"

namespace zok {

// A whole turn of the computer, from the move start to the hand-over with
// the arrow turned to the human, or to the computer's last card.
ComputerTurnOutcome computerTurnOnTable(Game& g);

// One card from the stack into the computer's hand, shown as the computer's
// draw (used by the round end when the computer owes a penalty).
void compDrawCardOnTable(Game& g, DrawReason reason);

}  // namespace zok
