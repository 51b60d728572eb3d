/*
 * Runs a match as nested loops. playMatch deals, plays and scores round after round, while
 * playRound passes the turn back and forth by turnOwner until a hand is empty or the human leaves.
 * What is shown goes through the MatchPresenters handed down; the overloads without them make the
 * table's own set for the length of the call.
 */
#include "flow/round_loop.hpp"

#include <memory>

#include "ai/computer_turn.hpp"
#include "flow/human_turn.hpp"
#include "table/computer_table.hpp"
#include "table/human_draw.hpp"
#include "table/key_prompt.hpp"
#include "table/presenter_pairs.hpp"
#include "table/round_end_table.hpp"
#include "table/spoken_table.hpp"
#include "table/table_screen.hpp"

namespace zok {
namespace {

// Every finished round has a winner, so the rounds won count the rounds played.
int roundNumber(const GameState& s) {
  // With two rounds won by the human and one by the computer, the next is round 4.
  return s.humanGamesWon + s.compGamesWon + 1;
}

// The computer's turn, entered from the dispatch or from the hand-over.
bool computerWins(Game& g, MatchPresenters& show) {
  return computerTurn(g, {show.computer, ReseededRounds::instance()}) ==
         ComputerTurnOutcome::ComputerWon;
}

// The human's passes until the turn leaves it; meanwhile the table reads
// Escape.
PassEnd humanTurn(Game& g, HumanTurnPresenter& show) {
  const AnswersOffered offered(g, AnswerKind::Choice, {"\x1b"});
  // Starting from Dispatch makes the first pass run, and the loop ends only on another value, so
  // the caller never gets Dispatch back.
  PassEnd end = PassEnd::Dispatch;
  while (end == PassEnd::Dispatch) end = humanTurnPass(g, show);
  return end;
}

}  // namespace

// The table's presenters, and the spoken account beside them.
struct TableMatchPresenters::Table {
  TablePresenter deal;
  TableComputerPresenter computer;
  TableHumanTurnPresenter human;
  TableRoundEndPresenter roundEnd;
  SpokenComputerTurn spokenComputer;
  SpokenHumanTurn spokenHuman;
  // The pairs are built from the presenters above, and members are initialised in the order of
  // declaration, so they must stay below them.
  ComputerPresenters computerShown{computer, spokenComputer};
  HumanTurnPresenters humanShown{human, spokenHuman};
};

// presenters_ refers to objects inside *table_, so table_ has to be declared, and thus made,
// first.
TableMatchPresenters::TableMatchPresenters()
    : table_(std::make_unique<Table>()),
      presenters_{table_->deal, chooseFirstCardColorOnTable, table_->computerShown,
                  table_->humanShown, table_->roundEnd} {}

// Defined here because unique_ptr can delete a Table only where the struct is complete.
TableMatchPresenters::~TableMatchPresenters() = default;

void startRound(Game& g, MatchPresenters& show) {
  // The variant is read before the flip: with compBeginsNext false the human begins this round,
  // and the flag turns true for the next.
  const DealVariant variant =
      g.s.compBeginsNext ? DealVariant::ComputerBegins : DealVariant::HumanBegins;
  g.s.compBeginsNext = !g.s.compBeginsNext;
  dealRound(g, variant, show.deal, show.firstCardColor);
  // Reported after the deal, because followers such as the trace read the dealt hands from the
  // game state.
  g.events.roundStarted(g, roundNumber(g.s), variant);
  show.human.pointerShown(g);
}

RoundOutcome playRound(Game& g, MatchPresenters& show) {
  for (;;) {
    if (g.s.turnOwner == TurnOwner::Computer) {
      if (computerWins(g, show)) return RoundOutcome::HandEmpty;
      // The owner is looked up afresh, so the computer moves again if the turn is still its own.
      continue;
    }
    switch (humanTurn(g, show.human)) {
      case PassEnd::Dispatch:
        break;
      case PassEnd::HandOver:
        // The computer's turn follows the hand-over at once, without a look at turnOwner; the loop
        // consults it again only afterwards.
        handOverToComputer(g, show.human);
        if (computerWins(g, show)) return RoundOutcome::HandEmpty;
        break;
      case PassEnd::RoundEnd:
        return RoundOutcome::HandEmpty;
      case PassEnd::Escape:
        return RoundOutcome::Escape;
    }
  }
}

MatchOutcome playMatch(Game& g, MatchPresenters& show) {
  for (;;) {
    startRound(g, show);
    // A round left with Escape goes to escapeEnding and never reaches roundEnd.
    if (playRound(g, show) == RoundOutcome::Escape) {
      escapeEnding(g, show.roundEnd);
      return MatchOutcome::Aborted;
    }
    if (roundEnd(g, show.roundEnd) == AfterRoundEnd::MatchOver) return MatchOutcome::Decided;
  }
}

void startRound(Game& g) {
  TableMatchPresenters table;
  startRound(g, table.presenters());
}

RoundOutcome playRound(Game& g) {
  TableMatchPresenters table;
  return playRound(g, table.presenters());
}

MatchOutcome playMatch(Game& g) {
  // One set of presenters serves all rounds of the match.
  TableMatchPresenters table;
  return playMatch(g, table.presenters());
}

}  // namespace zok
