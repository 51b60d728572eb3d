#pragma once
// The rounds of a match: the start of a round, the turn dispatch between the
// human's passes and the computer's turns, the hand-over from the human to
// the computer, and the loop from round end to the next round.
#include "game/game.hpp"

namespace zok {

// Deals the next round in the variant compBeginsNext asks for (flipping it),
// draws the table, reports the round and shows the pointer.
void startRound(Game& g);

// The magnifier emptied, the human's turn flags cleared, the arrow turned
// from the human to the computer (pointer hidden meanwhile).
void handOverToComputer(Game& g);

enum class RoundOutcome {
  HandEmpty,  // a hand is empty: the round end follows
  Escape,     // the human pressed Escape
};

// The turn dispatch from the dealt table until a hand is empty or Escape.
RoundOutcome playRound(Game& g);

enum class MatchOutcome {
  Decided,  // a total reached the limit
  Aborted,  // left with Escape (matchAborted = 1)
};

// Rounds from the first deal (buildDeck has run) until the match is decided
// or left: each round dealt, played and scored, with the Escape ending when
// the human leaves.
MatchOutcome playMatch(Game& g);

}  // namespace zok
