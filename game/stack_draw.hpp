#pragma once
// One card from the stack into a hand: the same steps for the human and the
// computer. drawFromStack does the model's work itself and calls a
// DrawPresenter where the table shows the draw.
//
// Order of one draw, with the presenter's calls marked ->:
//                                  -> drawBegan         pointer hidden
//   no card to take (even after turning the pile into a stack): the draw
//   is skipped, only the flags below change
//   the last card: the stack picture taken off, stackEmptied set
//   deck[1] appended to the hand   -> cardTakenUp       at the stack
//   the stack closes up, its counter shown
//   the event cardDrawn            -> cardReachedHand   flown to the row's end
//   the player's draw flags: human humanHasDrawn set, humanPlaysAgain and
//   humanMayAnswer cleared; computer compHasDrawn set, compPlaysAgain and
//   compTurnEnds cleared
//   a stack emptied by the draw refilled from the pile
//                                  -> drawEnded         pointer shown
#include "game/deck.hpp"
#include "game/events.hpp"
#include "game/game.hpp"

namespace zok {

// The stack's own calls (its picture, counter and a refill's shuffle) come
// through the StackPresenter this is.
class DrawPresenter : public StackPresenter {
 public:
  virtual void drawBegan(Game&) {}
  // The drawn card is the last of the hand; the stack still holds it.
  virtual void cardTakenUp(Game&) {}
  virtual void cardReachedHand(Game&) {}
  virtual void drawEnded(Game&) {}
};

void drawFromStack(Game& g, Player player, DrawReason reason, DrawPresenter& show);

}  // namespace zok
