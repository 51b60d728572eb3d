#pragma once
// The computer's turn: a sequence of moves between the hand-over from the
// human and the hand-over back. A move answers a penalty card or takes the
// cards, or selects a card with the rules and lays it, or draws; it ends with
// another move (after a Stop or SideChange, or after the one ordinary draw),
// with the computer's empty hand, or with the hand-over. The procedures change
// the GameState and show themselves through the opponent's presenter.
#include <string_view>

#include "ai/computer_presenter.hpp"
#include "game/game.hpp"

namespace zok {

// How a turn of the computer ends.
enum class ComputerTurnOutcome {
  HumanMoves,   // turnOwner = 2, the arrow points at the human
  ComputerWon,  // the computer's hand is empty: the round ends
};

// How a move ends.
enum class MoveEnd {
  MovesAgain,  // start a new move
  HandOver,    // the turn goes to the human
  Won,         // the computer's hand is empty
};

// The whole turn; returns once the human moves (after the hand-over) or the
// computer has laid its last card.
ComputerTurnOutcome computerTurn(Game& g, const Opponent& o);

// One move: the move start, the answer to a pending PlusFour or PlusTwo (or
// the penalty taken), or the selection with its card laid or its draw.
MoveEnd computerMove(Game& g, const Opponent& o);

// Lays the card at hand position p: its presentation, the computer's own ZOK
// call from a hand of two, the pile, its effect (a colour choice for a wild
// card), the hand closed up and redrawn. rule names why the card was chosen.
void compPlayCard(Game& g, const Opponent& o, int p, std::string_view rule);

// The end of a move: the round won, the hand-over, another move after a
// replay card, or the one ordinary draw (then another move), else the pass.
MoveEnd compEndMove(Game& g, const Opponent& o);

// The hand-over to the human: the pass tones (after a pass or penalty
// cards), the hand redrawn, the flags cleared, turnOwner = 2, the arrow,
// idleSince noted.
void handOverToHuman(Game& g, ComputerPresenter& show);

// The rule name reported for a card laid in answer to a penalty card.
inline constexpr std::string_view kPenaltyAnswerRule = "penalty-answer";

}  // namespace zok
