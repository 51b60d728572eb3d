#include "flow/round_loop.hpp"

#include "flow/human_turn.hpp"
#include "game/cues.hpp"
#include "table/animations.hpp"
#include "table/computer_table.hpp"
#include "table/human_draw.hpp"
#include "table/presenter_pairs.hpp"
#include "table/round_end_table.hpp"
#include "table/spoken_table.hpp"
#include "table/table_screen.hpp"

namespace zok {
namespace {

// Every finished round has a winner, so the rounds won count the rounds played.
int roundNumber(const GameState& s) {
  return s.humanGamesWon + s.compGamesWon + 1;
}

// The computer's turn, entered from the dispatch or from the hand-over.
bool computerWins(Game& g) {
  return computerTurnOnTable(g) == ComputerTurnOutcome::ComputerWon;
}

}  // namespace

void startRound(Game& g) {
  DealVariant variant = DealVariant::HumanBegins;
  if (g.s.compBeginsNext == 1) {
    g.s.compBeginsNext = 0;
    variant = DealVariant::ComputerBegins;
  } else {
    g.s.compBeginsNext = 1;
  }
  dealRoundOnTable(g, variant);
  g.events.roundStarted(g, roundNumber(g.s), variant);
  showPointer(g);
}

void handOverToComputer(Game& g) {
  GameState& s = g.s;
  clearMagnifier(g);
  s.lastHovered = 0;
  s.magnifierCleared = 0;
  s.zokCalled = s.humanTurnOver = s.humanPlaysAgain = s.humanHasDrawn = s.humanMayAnswer = 0;
  hidePointer(g);
  rotateArrow(g, 180, 360, 20, ArrowPacing::HumanHandOver);
  showPointer(g);
}

RoundOutcome playRound(Game& g) {
  TableHumanTurnPresenter table;
  SpokenHumanTurn spoken;
  HumanTurnPresenters humanTable(table, spoken);
  for (;;) {
    if (g.s.turnOwner == TurnOwner::Computer) {
      if (computerWins(g)) return RoundOutcome::HandEmpty;
      continue;
    }
    switch (humanTurnPass(g, humanTable)) {
      case PassEnd::Dispatch:
        break;
      case PassEnd::HandOver:
        handOverToComputer(g);
        if (computerWins(g)) return RoundOutcome::HandEmpty;
        break;
      case PassEnd::RoundEnd:
        return RoundOutcome::HandEmpty;
      case PassEnd::Escape:
        return RoundOutcome::Escape;
    }
  }
}

MatchOutcome playMatch(Game& g) {
  for (;;) {
    startRound(g);
    if (playRound(g) == RoundOutcome::Escape) {
      escapeEndingOnTable(g);
      return MatchOutcome::Aborted;
    }
    if (roundEndOnTable(g) == AfterRoundEnd::MatchOver) return MatchOutcome::Decided;
  }
}

}  // namespace zok
