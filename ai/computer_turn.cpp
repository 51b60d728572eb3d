#include "ai/computer_turn.hpp"

#include "ai/card_selection.hpp"
#include "ai/color_choice.hpp"
#include "ai/comp_draw.hpp"
#include "game/rules.hpp"

namespace zok {
namespace {

// The remarks of the penalty answers, with their text columns.
struct Remark {
  std::string_view message;
  int column;
};
constexpr Remark kPlusFourOnPlusFour{"Tut mir leid ... hi-hi", 29};
constexpr Remark kPlusTwoOnPlusTwo{"Habe ich selbst ...  Ha-ha-ha", 27};
constexpr Remark kPlusFourOnPlusTwo{"D e n k s t e .....  Ha-ha-ha !", 25};

int firstOfValue(const GameState& s, std::int16_t value) {
  for (int i = 1; i <= s.compCount; ++i) {
    if (s.compHand[i].value == value) return i;
  }
  return 0;
}

bool hasColorPartner(const GameState& s, int i) {
  for (int j = 1; j <= s.compCount; ++j) {
    if (j != i && s.compHand[j].color == s.compHand[i].color) return true;
  }
  return false;
}

// The PlusTwo that answers: the first one that is not the only card of its
// colour, else the first one at all.
int plusTwoToAnswer(const GameState& s) {
  for (int i = 1; i <= s.compCount; ++i) {
    if (s.compHand[i].value == CardValue::PlusTwo && hasColorPartner(s, i)) return i;
  }
  return firstOfValue(s, CardValue::PlusTwo);
}

void startMove(Game& g, ComputerPresenter& show) {
  GameState& s = g.s;
  clearPenaltiesLaidBy(s, Player::Computer);
  s.zokCalled = false;
  show.moveStarted(g);
}

// The answering card at position p after its remark; the penalty moves on.
MoveEnd layAnswer(Game& g, const Opponent& o, int p, Remark remark) {
  o.show.taunted(g, remark.message, remark.column);
  compPlayCard(g, o, p, kPenaltyAnswerRule);
  return compEndMove(g, o);
}

MoveEnd takePenalty(Game& g, const Opponent& o) {
  GameState& s = g.s;
  for (int k = 0; k < s.pendingDraw; ++k) {
    compDrawCard(g, o.show, DrawReason::Penalty);
    s.compPlaysAgain = true;
    s.compTurnEnds = true;
  }
  drawCompHand(g, o.show);
  penaltyTaken(s, Player::Computer);
  return compEndMove(g, o);
}

MoveEnd answerPlusFour(Game& g, const Opponent& o) {
  GameState& s = g.s;
  const int p = firstOfValue(s, CardValue::PlusFour);
  if (p == 0) return takePenalty(g, o);
  s.plusFourOnComp = false;
  s.plusFourOnHuman = true;
  return layAnswer(g, o, p, kPlusFourOnPlusFour);
}

MoveEnd answerPlusTwo(Game& g, const Opponent& o) {
  GameState& s = g.s;
  if (const int p = plusTwoToAnswer(s); p != 0) {
    s.plusTwoOnComp = false;
    s.plusTwoOnHuman = true;
    return layAnswer(g, o, p, kPlusTwoOnPlusTwo);
  }
  if (const int p = firstOfValue(s, CardValue::PlusFour); p != 0) {
    s.plusTwoOnComp = false;
    s.plusFourOnHuman = true;
    return layAnswer(g, o, p, kPlusFourOnPlusTwo);
  }
  return takePenalty(g, o);
}

// Lays a penalty card's tune and a wild card's colour choice.
void cardEffect(Game& g, const Opponent& o, const Card& c) {
  const CardEffect effect = applyCardEffect(g.s, Player::Computer, c);
  if (c.value == CardValue::PlusTwo || c.value == CardValue::PlusFour) {
    o.show.penaltyTune(g, c.value);
  }
  if (effect.choosesColor) chooseColorPointerShown(g, o.show);
}

// One card for the move (compDrawCard marks the draw), then the computer
// looks at its hand again.
MoveEnd drawAndMoveAgain(Game& g, const Opponent& o) {
  compDrawCard(g, o.show, DrawReason::Move);
  return MoveEnd::MovesAgain;
}

}  // namespace

void compPlayCard(Game& g, const Opponent& o, int p, std::string_view rule) {
  GameState& s = g.s;
  const Card c = s.compHand[p];
  const int n = s.compCount;
  o.show.playTune(g);
  o.show.cardLowered(g, p);
  // From a hand of two the computer calls ZOK itself, whatever it lays.
  if (n == 2) {
    o.show.zokCalled(g);
    g.events.zokCalled(g, Player::Computer);
  }
  o.show.cardFlownToPile(g, p);
  putOnPile(s, c);
  cardEffect(g, o, c);
  removeFromHand(s, Player::Computer, p);
  o.show.handRedrawn(g);
  o.show.pointerShown(g);
  // Reported once the card has left the hand, so that every report sees the
  // 108 cards each in one place; the colour was chosen before.
  g.events.cardPlayed(g, Player::Computer, c, rule);
  if (isWildCard(c)) g.events.colorChosen(g, Player::Computer, s.requestedColor);
}

MoveEnd compEndMove(Game& g, const Opponent& o) {
  GameState& s = g.s;
  if (s.compCount == 0) return MoveEnd::Won;
  if (s.compTurnEnds) return MoveEnd::HandOver;
  if (s.compPlaysAgain) {
    s.compPlaysAgain = false;
    s.compTurnEnds = false;
    s.compHasDrawn = false;
    return MoveEnd::MovesAgain;
  }
  if (!s.compHasDrawn) return drawAndMoveAgain(g, o);
  return MoveEnd::HandOver;  // drawn and still nothing to lay: the pass
}

MoveEnd computerMove(Game& g, const Opponent& o) {
  GameState& s = g.s;
  startMove(g, o.show);
  if (s.plusFourOnComp) return answerPlusFour(g, o);
  if (s.plusTwoOnComp) return answerPlusTwo(g, o);
  const Selection selection = selectCard(g, o);
  switch (selection.outcome) {
    case SelectOutcome::DrawAndRestart:
      return drawAndMoveAgain(g, o);
    case SelectOutcome::Selected:
      compPlayCard(g, o, selection.card, selection.rule);
      break;
    case SelectOutcome::Nothing:
      break;
  }
  return compEndMove(g, o);
}

void handOverToHuman(Game& g, ComputerPresenter& show) {
  GameState& s = g.s;
  const bool passed = s.compHasDrawn && !s.compPlaysAgain && !s.compTurnEnds;
  const bool tookPenalty = s.compHasDrawn && s.compPlaysAgain && s.compTurnEnds;
  // The presenter's tones fall silent with melodies off.
  if (passed || tookPenalty) show.passToned(g);
  show.handRedrawn(g);
  s.compTurnEnds = false;
  s.compPlaysAgain = false;
  s.compHasDrawn = false;
  s.turnOwner = TurnOwner::Human;
  show.arrowTurned(g);
  s.idleSince = g.p.clock.clockSeconds();
}

ComputerTurnOutcome computerTurn(Game& g, const Opponent& o) {
  for (;;) {
    switch (computerMove(g, o)) {
      case MoveEnd::MovesAgain:
        continue;
      case MoveEnd::Won:
        return ComputerTurnOutcome::ComputerWon;
      case MoveEnd::HandOver:
        handOverToHuman(g, o.show);
        return ComputerTurnOutcome::HumanMoves;
    }
  }
}

}  // namespace zok
