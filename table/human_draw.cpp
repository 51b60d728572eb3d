#include "table/human_draw.hpp"

#include "game/deck.hpp"
#include "table/animations.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

void markDrawn(GameState& s) {
  s.humanHasDrawn = 1;
  s.humanPlaysAgain = 0;
  s.humanMayAnswer = 0;
}

// The row for the new count, with the old cards in place and the new one
// flying from the stack to its place at the end.
void showNewCardArriving(Game& g) {
  GameState& s = g.s;
  layoutHumanHand(g);
  g.p.screen.fillBox(kRowLeft, kHumanRowY, kRowRight, kHumanRowBottom, 0);
  putHandRow(g, Player::Human, s.humanCount - 1, kHumanRowY, PutAction::Pset);
  const int image = s.humanHand[s.humanCount].image;
  const int x = humanCardX(s, s.humanCount);
  dealFlight(g, image, x, kHumanRowY);
  put(g, x, kHumanRowY, cardPicture(g, image), PutAction::Pset);
}

}  // namespace

void humanDrawCard(Game& g, DrawReason reason) {
  GameState& s = g.s;
  hidePointer(g);
  // A skipped draw (nothing to take) counts as the human's draw, so that a
  // turn with nothing to lay still passes.
  if (!stackHasCardToDraw(g)) {
    markDrawn(s);
    showPointer(g);
    return;
  }
  takeStackPictureIfLast(g);
  addToHand(s, Player::Human, s.deck[1]);
  turnUpCard(g, s.humanHand[s.humanCount].image);
  closeUpStack(g);
  g.events.cardDrawn(g, Player::Human, reason, s.humanHand[s.humanCount]);
  showNewCardArriving(g);
  markDrawn(s);
  refillStackIfEmpty(g);
  showPointer(g);
}

}  // namespace zok
