#include "ai/comp_draw.hpp"

#include "game/deck.hpp"

namespace zok {
namespace {

void drawIsOver(GameState& s) {
  s.compTurnEnds = 0;
  s.compPlaysAgain = 0;
  s.compHasDrawn = 1;
}

}  // namespace

void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason) {
  GameState& s = g.s;
  show.pointerHidden(g);
  if (stackHasCardToDraw(g)) {
    addToHand(s, Player::Computer, s.deck[1]);
    takeStackPictureIfLast(g);
    show.stackTwitched(g);
    closeUpStack(g);
    g.events.cardDrawn(g, Player::Computer, reason, s.compHand[s.compCount]);
    show.drawnCardFlown(g);
    drawIsOver(s);
    refillStackIfEmpty(g);
  } else {
    drawIsOver(s);
  }
  show.pointerShown(g);
}

}  // namespace zok
