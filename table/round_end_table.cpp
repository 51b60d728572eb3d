/*
 * Shows the end of a round on the table by passing the steps of the round-end logic to the melody,
 * drawing and prompt helpers. The presenter is made for one round end and dropped afterwards; the
 * logic decides which steps come and in what order.
 */
#include "table/round_end_table.hpp"

#include "table/animations.hpp"
#include "table/computer_table.hpp"
#include "table/hand_layout.hpp"
#include "table/human_draw.hpp"
#include "table/key_prompt.hpp"
#include "table/presentation.hpp"
#include "table/table_screen.hpp"

namespace zok {

void TableRoundEndPresenter::roundEnding(Game& g) {
  hidePointer(g);
}

void TableRoundEndPresenter::winnerMelody(Game& g, Player winner) {
  if (winner == Player::Computer) {
    melody(g, "MBt160o4l4el2co3l4gao4l2cl4fel1cl4el2co3l4gao4l2cl4fl1d");
  } else {
    melody(g, "mbt220l64o4bagfedcl32o3bagfedcl16o2bagfedco1bagfedc l8dedcdedcdedcdefedcc.");
  }
}

DrawPresenter& TableRoundEndPresenter::penaltyDraw(Player loser) {
  // The result refers to a member of this presenter, so it must not be used after the presenter is
  // gone.
  if (loser == Player::Human) return humanDraw_;
  return computerDraw_;
}

void TableRoundEndPresenter::humanHandRedrawn(Game& g) {
  redrawHumanHandAtRest(g);
}

void TableRoundEndPresenter::positionShown(Game& g) {
  drawStatusPanel(g, StatusItems::PositionAndGames);
}

void TableRoundEndPresenter::computerCardsRevealed(Game& g, RevealPacing pacing) {
  revealCompHand(g, pacing);
}

void TableRoundEndPresenter::escapeMelody(Game& g) {
  melody(g, "MBt120o4l8el4cl8el2f");
}

void TableRoundEndPresenter::waitForPlayer(Game& g) {
  // Keys typed before the prompt would otherwise end it after its first blink.
  discardWaitingKeys(g);
  blinkKeyPrompt(g);
}

void TableRoundEndPresenter::nextRoundScreenCleared(Game& g) {
  g.p.screen.clearScreen();
}

AfterRoundEnd roundEndOnTable(Game& g) {
  TableRoundEndPresenter presenter;
  return roundEnd(g, presenter);
}

}  // namespace zok
