#pragma once
// The human's turn shown on the table: the table's side of the human-turn
// presenter, with the human's draw.
#include "game/events.hpp"
#include "game/game.hpp"
#include "game/human_turn.hpp"
#include "table/stack_table.hpp"

namespace zok {

class TableHumanTurnPresenter : public WithTableStack<HumanTurnPresenter> {
 public:
  // The draw: pointer hidden; the card turned over at the stack once it is
  // taken up; the row laid out for the new count and redrawn without the
  // new card, which then flies to its place; pointer shown. The hand is not
  // sorted here: the model redraws it afterwards.
  void drawBegan(Game& g) override;
  void cardTakenUp(Game& g) override;
  void cardReachedHand(Game& g) override;
  void drawEnded(Game& g) override;

  void handRedrawn(Game& g) override;
  void pointerShown(Game& g) override;
  void cardMagnified(Game& g, int k) override;
  void magnifierCleared(Game& g) override;
  void cardTouched(Game& g) override;
  void cardLifted(Game& g, int i) override;
  void cardRefused(Game& g, int i) override;
  void cardFlownToPile(Game& g, int i) override;
  void zokPenaltyShown(Game& g) override;
  void zokTooEarly(Game& g) override;
  void zokAccepted(Game& g) override;
  void passToned(Game& g) override;
  void drawCued(Game& g, DrawCue cue) override;
  void turnHandedOver(Game& g) override;
};

}  // namespace zok
