#pragma once
// The computer's turn and draw, shown on the table: the table's side of the
// opponent's presenter.
#include "ai/computer_presenter.hpp"
#include "ai/computer_turn.hpp"
#include "game/events.hpp"
#include "game/game.hpp"
#include "table/stack_table.hpp"

namespace zok {

class TableComputerPresenter : public WithTableStack<ComputerPresenter> {
 public:
  void moveStarted(Game& g) override;
  void taunted(Game& g, std::string_view german, int column) override;
  void playTune(Game& g) override;
  void cardLowered(Game& g, int p) override;
  void zokCalled(Game& g) override;
  void cardFlownToPile(Game& g, int p) override;
  void penaltyTune(Game& g, std::int16_t value) override;
  void handRedrawn(Game& g) override;
  void pointerShown(Game& g) override;
  void pointerHidden(Game& g) override;
  void passToned(Game& g) override;
  void arrowTurned(Game& g) override;
  void colorBlinked(Game& g) override;
  void replayTacticBeeped(Game& g) override;
  void chainCompleted(Game& g) override;
  void stackTwitched(Game& g) override;
  void drawnCardFlown(Game& g) override;
};

// A whole turn of the computer, from the move start to the hand-over with
// the arrow turned to the human, or to the computer's last card.
ComputerTurnOutcome computerTurnOnTable(Game& g);

}  // namespace zok
