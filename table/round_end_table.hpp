#pragma once
// The table's side of the round end and of the Escape ending: the winner's
// melody, the penalty draws, the position in the status panel, the
// computer's cards turned face up, the blinking prompt.
#include "ai/comp_draw.hpp"
#include "game/scoring.hpp"
#include "table/computer_table.hpp"
#include "table/human_draw.hpp"
#include "table/stack_table.hpp"

namespace zok {

class TableRoundEndPresenter : public WithTableStack<RoundEndPresenter> {
 public:
  void roundEnding(Game& g) override;
  void winnerMelody(Game& g, Player winner) override;
  DrawPresenter& penaltyDraw(Player loser) override;
  void humanHandRedrawn(Game& g) override;
  void positionShown(Game& g) override;
  void computerCardsRevealed(Game& g, RevealPacing pacing) override;
  void escapeMelody(Game& g) override;
  void waitForPlayer(Game& g) override;
  void nextRoundScreenCleared(Game& g) override;

 private:
  TableHumanTurnPresenter humanDraw_;
  TableComputerPresenter computer_;
  ComputerDrawShow computerDraw_{computer_};
};

// The round end (a hand is empty), shown on the table.
AfterRoundEnd roundEndOnTable(Game& g);

}  // namespace zok
