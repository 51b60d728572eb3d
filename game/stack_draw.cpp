#include "game/stack_draw.hpp"

#include "game/cues.hpp"
#include "game/deck.hpp"

namespace zok {
namespace {

// A skipped draw (nothing to take) counts as a draw too, so that a turn with
// nothing to lay still passes.
void markDrawn(GameState& s, Player player) {
  const TurnFlags turn = turnFlagsOf(s, player);
  turn.hasDrawn = true;
  turn.playsAgain = false;
  // A human's draw gives up the answer to a penalty; the computer's turn
  // goes on after its draw.
  if (player == Player::Human) {
    s.humanMayAnswer = false;
  } else {
    turn.over = false;
  }
}

void takeTopCard(Game& g, Player player, DrawReason reason, DrawPresenter& show) {
  GameState& s = g.s;
  takeStackPictureIfLast(g, show);
  addToHand(s, player, s.deck[1]);
  show.cardTakenUp(g);
  closeUpStack(g, show);
  g.events.cardDrawn(g, player, reason, handOf(s, player)[countOf(s, player)]);
  show.cardReachedHand(g);
}

}  // namespace

void drawFromStack(Game& g, Player player, DrawReason reason, DrawPresenter& show) {
  const PresenterScope drawing(g, show, &DrawPresenter::drawBegan, &DrawPresenter::drawEnded);
  if (!stackHasCardToDraw(g, show)) {
    markDrawn(g.s, player);
    return;
  }
  takeTopCard(g, player, reason, show);
  markDrawn(g.s, player);
  refillStackIfEmpty(g, show);
}

}  // namespace zok
