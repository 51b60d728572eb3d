#pragma once
// The rounds of a match: the start of a round, the turn dispatch between the
// human's passes and the computer's turns, the hand-over from the human to
// the computer, and the loop from round end to the next round. What the
// match shows goes through one set of presenters: the table's, or any other
// with the same calls.
#include <memory>

#include "ai/computer_presenter.hpp"
#include "game/deal.hpp"
#include "game/game.hpp"
#include "game/human_turn.hpp"
#include "game/scoring.hpp"

namespace zok {

struct MatchPresenters {
  DealPresenter& deal;
  ColorChoice firstCardColor;
  ComputerPresenter& computer;
  HumanTurnPresenter& human;
  RoundEndPresenter& roundEnd;
};

// The table's presenters, for as long as the match lives.
class TableMatchPresenters {
 public:
  TableMatchPresenters();
  ~TableMatchPresenters();
  TableMatchPresenters(const TableMatchPresenters&) = delete;
  TableMatchPresenters& operator=(const TableMatchPresenters&) = delete;
  MatchPresenters& presenters() { return presenters_; }

 private:
  struct Table;
  std::unique_ptr<Table> table_;
  MatchPresenters presenters_;
};

// Deals the next round in the variant compBeginsNext asks for (flipping it),
// draws the table, reports the round and shows the pointer.
void startRound(Game& g, MatchPresenters& show);
void startRound(Game& g);

enum class RoundOutcome {
  HandEmpty,  // a hand is empty: the round end follows
  Escape,     // the human pressed Escape
};

// The turn dispatch from the dealt table until a hand is empty or Escape.
RoundOutcome playRound(Game& g, MatchPresenters& show);
RoundOutcome playRound(Game& g);

enum class MatchOutcome {
  Decided,  // a total reached the limit
  Aborted,  // left with Escape (matchAborted set)
};

// Rounds from the first deal (buildDeck has run) until the match is decided
// or left: each round dealt, played and scored, with the Escape ending when
// the human leaves. Without presenters, on the table.
MatchOutcome playMatch(Game& g, MatchPresenters& show);
MatchOutcome playMatch(Game& g);

}  // namespace zok
