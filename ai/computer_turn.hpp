#pragma once
// The computer's turn. (Its moves, the selection rules and the planners are
// built here; for now only the outcome the turn dispatch waits for.)
namespace zok {

// How a turn of the computer ends.
enum class ComputerTurnOutcome {
  HumanMoves,   // turnOwner = 2, the arrow points at the human
  ComputerWon,  // the computer's hand is empty: the round ends
};

}  // namespace zok
