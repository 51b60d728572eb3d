/*
 * Turns the calls of the human's turn into pictures, tones and melodies on the table. Most methods
 * hand over to one helper; the arrival of a drawn card and the hand-over of the turn are put
 * together here from several. Nothing is kept between calls: cards, count and positions come from
 * the game's state, so that state must already fit the step being shown.
 */
#include "table/human_draw.hpp"

#include "table/animations.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "table/table_screen.hpp"

namespace zok {

void TableHumanTurnPresenter::drawBegan(Game& g) {
  hidePointer(g);
}

void TableHumanTurnPresenter::cardTakenUp(Game& g) {
  // The hand is counted from 1 and the count already includes the new card, which therefore lies
  // at index humanCount.
  turnUpCard(g, g.s.humanHand[g.s.humanCount].image);
}

// The row for the new count, with the old cards in place and the new one
// flying from the stack to its place at the end.
void TableHumanTurnPresenter::cardReachedHand(Game& g) {
  GameState& s = g.s;
  layoutHumanHand(g);
  g.p.screen.fillBox(kRowLeft, kHumanRowY, kRowRight, kHumanRowBottom, 0);
  // Stops one short of the count: with 5 cards, 1 to 4 are put and place 5 stays empty for the
  // flight.
  putHandRow(g, Player::Human, s.humanCount - 1, kHumanRowY, PutAction::Pset);
  const int image = s.humanHand[s.humanCount].image;
  const int x = humanCardX(s, s.humanCount);
  dealFlight(g, image, x, kHumanRowY);
  put(g, x, kHumanRowY, cardPicture(g, image), PutAction::Pset);
}

void TableHumanTurnPresenter::drawEnded(Game& g) {
  showPointer(g);
}

void TableHumanTurnPresenter::handRedrawn(Game& g) {
  redrawHumanHandAtRest(g);
}

void TableHumanTurnPresenter::pointerShown(Game& g) {
  showPointer(g);
}

void TableHumanTurnPresenter::cardMagnified(Game& g, int k) {
  magnifier(g, k);
}

void TableHumanTurnPresenter::magnifierCleared(Game& g) {
  clearMagnifier(g);
}

void TableHumanTurnPresenter::cardTouched(Game& g) {
  tone(g, 100, 0.2);
}

void TableHumanTurnPresenter::cardLifted(Game& g, int i) {
  liftHumanCardForPlay(g, i);
}

void TableHumanTurnPresenter::cardRefused(Game& g, int /*i*/) {
  melody(g, "mbt255L16o4cdefgabbagfedc");
}

void TableHumanTurnPresenter::cardFlownToPile(Game& g, int i) {
  // The card must still be at index i of the hand, since its picture and its starting x are both
  // read from there.
  pileFlight(g, g.s.humanHand[i].image, humanCardX(g.s, i), kHumanLiftedY);
}

void TableHumanTurnPresenter::zokPenaltyShown(Game& g) {
  sirenAndBlinkZokPenalty(g);
}

void TableHumanTurnPresenter::zokTooEarly(Game& g) {
  showZokTooEarly(g);
}

void TableHumanTurnPresenter::zokAccepted(Game& g) {
  blinkZokAccepted(g);
}

void TableHumanTurnPresenter::passToned(Game& g) {
  tone(g, 880, 2);
}

void TableHumanTurnPresenter::drawCued(Game& g, DrawCue cue) {
  tone(g, cue == DrawCue::AfterReplayCard ? 1200 : 1600, 2);
}

void TableHumanTurnPresenter::turnHandedOver(Game& g) {
  clearMagnifier(g);
  // The guard lives to the end of the method, so the pointer stays hidden while the arrow turns.
  const PointerHidden hidden(g);
  rotateArrow(g, 180, 360, 20, ArrowPacing::HumanHandOver);
}

}  // namespace zok
