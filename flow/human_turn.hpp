#pragma once
// The human's turn, one pass at a time: the turn dispatch runs a pass while
// the human moves. The pass reads the mouse and the keyboard and turns what
// it reads into the model's moves (game/human_turn.hpp); the table's
// presenter shows them. A pass polls the mouse several times and reacts to
// at most one click per region, in this order:
//   the pending penalty: drawn at once without an answer card
//   the pointer: the magnifier shows the card under it
//   a click on a card: laid if legal, a wild card's colour asked for
//   the ZOK button, the Weiter button and the draw stack
//   the end: the automatic draw and pass, the hand-over, Escape, the idle effect
// Clicks are read from the button state of each poll, so a button still held
// when the next pass polls counts again; only a refused card waits for the
// button's release.
#include "game/game.hpp"
#include "game/human_turn.hpp"

namespace zok {

PassEnd humanTurnPass(Game& g, HumanTurnPresenter& show);

}  // namespace zok
