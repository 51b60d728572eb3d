#pragma once
// The human's turn, one pass at a time: the turn dispatch runs a pass while
// the human moves. A pass polls the mouse several times and reacts to at most
// one click per region, in this order:
//   A  the pending penalty: drawn at once without an answer card
//   B  the pointer: the magnifier shows the card under it
//   C  a click on a card: laid if legal (refused while a penalty can be
//      answered with another card), with its effect and the ZOK penalty
//   D  the ZOK button, the Weiter button and the draw stack
//   E  the automatic draw and pass, the hand-over, Escape, the idle effect
// Clicks are read from the button state of each poll, so a button still held
// when the next pass polls counts again.
#include "game/game.hpp"

namespace zok {

enum class PassEnd {
  Dispatch,  // the pass is over; the turn dispatch runs the next one
  HandOver,  // humanTurnOver: the turn goes to the computer
  RoundEnd,  // a hand is empty
  Escape,    // the Escape key: the match is left
};

PassEnd humanTurnPass(Game& g);

// The hand card whose visible strip holds x (1-based), or 0: card i answers
// from humanHandX + humanHandPitch * (i - 1) (exclusive; card 1 inclusive) to
// humanHandX + humanHandPitch * i (inclusive), so the rightmost card only to
// its leftmost strip of that width.
int humanCardAt(const GameState& s, int x);

}  // namespace zok
