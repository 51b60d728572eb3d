#include "table/computer_table.hpp"

#include "game/deck.hpp"
#include "game/rules.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "table/table_screen.hpp"

namespace zok {

// Stand-in until the opponent is built: the computer takes what it owes, or
// draws one card, and hands the turn back.
void compDrawCardOnTable(Game& g, DrawReason reason) {
  GameState& s = g.s;
  if (s.deckCount == 0) return;
  hidePointer(g);
  takeStackPictureIfLast(g);
  addToHand(s, Player::Computer, s.deck[1]);
  closeUpStack(g);
  g.events.cardDrawn(g, Player::Computer, reason, s.compHand[s.compCount]);
  redrawCompHandAtRest(g);
  refillStackIfEmpty(g);
  showPointer(g);
}

ComputerTurnOutcome computerTurnOnTable(Game& g) {
  GameState& s = g.s;
  clearPenaltiesLaidBy(s, Player::Computer);
  if (pendingPenaltyOn(s, Player::Computer) != Penalty::None) {
    for (int i = s.pendingDraw; i > 0; --i) compDrawCardOnTable(g, DrawReason::Penalty);
    penaltyTaken(s, Player::Computer);
  } else {
    compDrawCardOnTable(g, DrawReason::Move);
  }
  s.compTurnEnds = s.compPlaysAgain = s.compHasDrawn = 0;
  s.turnOwner = TurnOwner::Human;
  hidePointer(g);
  rotateArrow(g, 0, 180, 20, ArrowPacing::CompHandOver);
  showPointer(g);
  s.idleSince = g.p.clock.clockSeconds();
  return ComputerTurnOutcome::HumanMoves;
}

}  // namespace zok
