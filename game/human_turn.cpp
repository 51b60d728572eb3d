/*
 * Runs the human's side of a turn in steps linked by flags in GameState. startPass settles a
 * waiting penalty or lets the human answer it, the input handlers lay, call or draw, and
 * finishPass decides whether the turn goes on. Setting humanTurnOver is how a step asks for the
 * hand-over, which finishPass reports and handOverToComputer completes by clearing the flags.
 * Laying a card that needs a colour takes two calls, humanLaysCard and then humanChoosesColor.
 */
#include "game/human_turn.hpp"

#include "game/hand_order.hpp"
#include "game/rules.hpp"

namespace zok {
namespace {

void sortAndRedraw(Game& g, HumanTurnPresenter& show) {
  sortHand(g.s.humanHand, g.s.humanCount);
  show.handRedrawn(g);
}

// One card drawn (the draw marks itself), the ZOK call lapses with the new
// count, and the hand is redrawn sorted.
void drawOneAndSort(Game& g, HumanTurnPresenter& show, DrawReason reason) {
  humanDrawCard(g, show, reason);
  g.s.zokCalled = false;
  sortAndRedraw(g, show);
}

// The number owed is read once, before the first draw. Callers settle the chain with penaltyTaken
// afterwards, not before.
void drawPendingCards(Game& g, HumanTurnPresenter& show) {
  for (int i = g.s.pendingDraw; i > 0; --i) humanDrawCard(g, show, DrawReason::Penalty);
}

void takePenalty(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  drawPendingCards(g, show);
  s.zokCalled = false;
  s.humanHasDrawn = true;
  sortAndRedraw(g, show);
  penaltyTaken(s, Player::Human);
  s.humanTurnOver = true;
}

void zokPenalty(Game& g, HumanTurnPresenter& show) {
  show.zokPenaltyShown(g);
  for (int i = 0; i < kZokPenaltyCards; ++i) humanDrawCard(g, show, DrawReason::ZokPenalty);
  g.s.humanTurnOver = true;
  show.pointerShown(g);
}

// The laid card i leaves the hand and is reported; a hand of one without
// the call owes the ZOK penalty; the hand is redrawn.
void finishLaying(Game& g, HumanTurnPresenter& show, int i, bool choseColor) {
  GameState& s = g.s;
  // Copied before the removal, which moves the next card into place i.
  const Card card = s.humanHand[i];
  removeFromHand(s, Player::Human, i);
  s.colorChangeTacticUsed = false;
  g.events.cardPlayed(g, Player::Human, card, "");
  if (choseColor) g.events.colorChosen(g, Player::Human, s.requestedColor);
  // Comes after the removal so that it judges the count the lay has left, for example 1 after
  // laying from a hand of 2.
  if (zokPenaltyDue(s)) zokPenalty(g, show);
  sortAndRedraw(g, show);
  show.pointerShown(g);
}

// The round end, the hand-over and the forced moves, looked at again after a
// forced draw or pass. Returns the exit taken, or Dispatch to go on with the
// automatic draw.
PassEnd handOverOrForcedMoves(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  // The loop ends because each repeat either clears humanPlaysAgain or sets humanTurnOver. After a
  // Stop with nothing to follow it, one card is drawn and the hand is looked at again: a playable
  // card gives Dispatch, otherwise a hand marked as having drawn is passed on as HandOver.
  for (;;) {
    if (s.humanCount == 0) return PassEnd::RoundEnd;
    if (s.humanTurnOver) return PassEnd::HandOver;
    const bool playable = hasPlayableCard(s, Player::Human);
    if (s.humanPlaysAgain && isReplayCard(topCard(s)) && !playable) {
      // Nothing follows the Stop or SideChange: one card is drawn for it.
      s.humanPlaysAgain = false;
      drawOneAndSort(g, show, DrawReason::Automatic);
      continue;
    }
    if (s.humanHasDrawn && !playable) {
      s.humanTurnOver = true;
      continue;
    }
    return PassEnd::Dispatch;
  }
}

}  // namespace

HumanTurnPresenter& HumanTurnPresenter::silent() {
  static HumanTurnPresenter nobody;
  return nobody;
}

void humanDrawCard(Game& g, HumanTurnPresenter& show, DrawReason reason) {
  drawFromStack(g, Player::Human, reason, show);
}

bool startPass(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  clearPenaltiesLaidBy(s, Player::Human);
  // A PlusFour is looked at on each pass, a PlusTwo just until humanMayAnswer notes that the human
  // holds an answer.
  if (!s.plusFourOnHuman && (s.humanMayAnswer || !s.plusTwoOnHuman)) return false;
  if (holdsAnswerCard(s, Player::Human)) {
    s.humanMayAnswer = true;
    return false;
  }
  // Without an answer card there is nothing to decide, so the cards are drawn at once and true
  // reports that the turn is over.
  drawPendingCards(g, show);
  sortAndRedraw(g, show);
  penaltyTaken(s, Player::Human);
  s.humanTurnOver = true;
  return true;
}

LaidCard humanLaysCard(Game& g, HumanTurnPresenter& show, int i) {
  GameState& s = g.s;
  show.cardTouched(g);
  if (!isLegalPlay(s, s.humanHand[i])) return LaidCard::Illegal;
  s.magnifierCleared = true;
  s.lastHovered = 0;
  show.cardLifted(g, i);
  // A card can fit the pile and still be refused while a penalty waits. It has already been lifted
  // on screen by then, so the hand is redrawn.
  if (refusedWhileAnswering(s, s.humanHand[i])) {
    show.cardRefused(g, i);
    sortAndRedraw(g, show);
    show.pointerShown(g);
    return LaidCard::Refused;
  }
  const Card card = s.humanHand[i];
  show.cardFlownToPile(g, i);
  putOnPile(s, card);
  // On AwaitsColor the card is still in the hand at place i, although putOnPile has already run.
  // finishLaying removes it once the colour is known.
  if (applyCardEffect(s, Player::Human, card).choosesColor) return LaidCard::AwaitsColor;
  finishLaying(g, show, i, false);
  return LaidCard::Laid;
}

// Needs the same i that humanLaysCard got, with the hand unchanged in between, since finishLaying
// removes whatever stands there.
void humanChoosesColor(Game& g, HumanTurnPresenter& show, int i, std::int16_t color) {
  applyColorChoice(g.s, color);
  finishLaying(g, show, i, true);
}

void humanCallsZok(Game& g, HumanTurnPresenter& show) {
  switch (pressZok(g.s)) {
    case ZokPress::TooEarly:
      show.zokTooEarly(g);
      break;
    case ZokPress::Accepted:
      g.events.zokCalled(g, Player::Human);
      show.zokAccepted(g);
      break;
    case ZokPress::Ignored:
      break;
  }
}

// The order of the tests sets the meaning of a press: give in to a penalty, draw instead of
// following a replay card, pass after a draw, or else draw. In an ordinary turn the first press
// therefore draws and a second one passes.
AfterWeiter humanPressesWeiter(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  if (s.humanMayAnswer) {
    takePenalty(g, show);
    return AfterWeiter::EndOfPass;
  }
  if (s.humanPlaysAgain) {
    s.humanPlaysAgain = false;
    drawOneAndSort(g, show, DrawReason::Move);
    return AfterWeiter::EndOfPass;
  }
  if (s.humanHasDrawn) {
    s.humanHasDrawn = false;
    show.passToned(g);
    s.humanTurnOver = true;
    s.humanPlaysAgain = false;
    return AfterWeiter::EndOfPass;
  }
  drawOneAndSort(g, show, DrawReason::Move);
  return AfterWeiter::DrawStack;
}

void humanDrawsFromStack(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  if (s.humanMayAnswer) {
    takePenalty(g, show);
    return;
  }
  if (s.humanPlaysAgain && !s.humanHasDrawn) {
    show.drawCued(g, HumanTurnPresenter::DrawCue::AfterReplayCard);
    drawOneAndSort(g, show, DrawReason::Move);
  }
  // The draw above marks humanHasDrawn, which keeps one click from drawing twice.
  if (!s.humanTurnOver && !s.humanHasDrawn) {
    show.drawCued(g, HumanTurnPresenter::DrawCue::Ordinary);
    drawOneAndSort(g, show, DrawReason::Move);
  }
}

PassEnd finishPass(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  if (const PassEnd exit = handOverOrForcedMoves(g, show); exit != PassEnd::Dispatch) return exit;
  // The new card is not judged here. If it does not fit, the next call finds humanHasDrawn set and
  // ends the turn.
  if (!hasPlayableCard(s, Player::Human) && !s.humanTurnOver && !s.humanPlaysAgain &&
      !s.humanHasDrawn && !s.humanMayAnswer) {
    show.drawCued(g, HumanTurnPresenter::DrawCue::Ordinary);
    drawOneAndSort(g, show, DrawReason::Automatic);
  }
  return PassEnd::Dispatch;
}

void handOverToComputer(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  s.lastHovered = 0;
  s.magnifierCleared = false;
  s.zokCalled = s.humanTurnOver = s.humanPlaysAgain = s.humanHasDrawn = s.humanMayAnswer = false;
  show.turnHandedOver(g);
}

int humanCardAt(const GameState& s, int x) {
  if (x < s.humanHandX) return 0;
  for (int i = 1; i <= s.humanCount; ++i) {
    // Each card owns one pitch, right edge included. With humanHandX 100, pitch 20 and three
    // cards, x 120 gives 1, 121 gives 2 and 161 gives 0.
    if (x <= s.humanHandX + s.humanHandPitch * i) return i;
  }
  return 0;
}

}  // namespace zok
