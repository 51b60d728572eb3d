#include "ai/comp_draw.hpp"

#include "game/deck.hpp"

namespace zok {
namespace {

void drawIsOver(GameState& s) {
  s.compTurnEnds = 0;
  s.compPlaysAgain = 0;
  s.compHasDrawn = 1;
}

// Departure: a refill that found only the pile's top card leaves the stack
// empty, and the original would then take a card that is not there (a copy
// of a card still in play, and a count below 0). The draw turns the pile into
// a stack first if cards have been laid since; when there is still nothing to
// take it is skipped.
bool cardToDraw(Game& g) {
  if (g.s.deckCount == 0 && g.s.pileCount > 1) refillStack(g);
  return g.s.deckCount > 0;
}

}  // namespace

void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason) {
  GameState& s = g.s;
  show.pointerHidden(g);
  if (cardToDraw(g)) {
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
