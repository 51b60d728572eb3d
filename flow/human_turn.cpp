/*
 * Runs the human's turn as short passes over the shared state g.s. The steps mostly tell each
 * other what happened through its flags (humanMayAnswer, humanHasDrawn, humanPlaysAgain,
 * humanTurnOver), and endOfPass turns those into the exit for the caller. A penalty drawn at the
 * start skips the mouse altogether, and a finished turn skips the buttons. Each mouse step polls
 * for itself, so two steps of one pass can see different positions and button states.
 */
#include "flow/human_turn.hpp"

#include "game/cues.hpp"
#include "game/rules.hpp"
#include "game/table_places.hpp"
#include "table/animations.hpp"
#include "table/color_dialog.hpp"
#include "table/hand_layout.hpp"
#include "table/human_draw.hpp"

namespace zok {
namespace {

constexpr int kLeftButton = 1;
constexpr double kIdleSeconds = 30;
constexpr std::string_view kEscapeKey = "\x1b";

void noteActivity(Game& g) {
  g.s.idleSince = g.p.clock.clockSeconds();
}

bool inHandRowHeight(int y) {
  return y >= kHumanRowY && y <= kHumanRowBottom;
}

bool overHandRow(const GameState& s, int x, int y) {
  return inHandRowHeight(y) && x >= s.humanHandX &&
         x <= s.humanHandX + s.humanHandPitch * s.humanCount;
}

// Polls anew; a left click counts only inside the region.
bool leftClickIn(Game& g, const TableRegion& region) {
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  return mouse.mouseButtons == kLeftButton && region.holds(mouse.mouseX, mouse.mouseY);
}

// One card drawn (humanDrawCard marks the draw), the ZOK call lapses with the
// new count, and the hand is redrawn sorted.
void drawOneAndSort(Game& g, DrawReason reason) {
  humanDrawCard(g, reason);
  g.s.zokCalled = 0;
  sortHumanHand(g);
}

// The count is read once, before the first draw, and pendingDraw itself is not reset here; both
// callers go on to sort the hand and call penaltyTaken.
void drawPendingCards(Game& g) {
  for (int i = g.s.pendingDraw; i > 0; --i) humanDrawCard(g, DrawReason::Penalty);
}

// --- A. Start of a pass ----------------------------------------------------

// The pending penalty. True when it has been drawn (the pass goes on at E).
bool penaltyDrawnAtStart(Game& g) {
  GameState& s = g.s;
  s.plusTwoOnComp = 0;
  s.plusFourOnComp = 0;
  // plusFourOnHuman is looked at again in each pass, plusTwoOnHuman only until humanMayAnswer is
  // 1; from then on the human's click decides between answering and drawing.
  if (s.plusFourOnHuman != 1 && (s.humanMayAnswer == 1 || s.plusTwoOnHuman != 1)) return false;
  if (holdsAnswerCard(s, Player::Human)) {
    s.humanMayAnswer = 1;
    return false;
  }
  drawPendingCards(g);
  sortHumanHand(g);
  penaltyTaken(s, Player::Human);
  s.humanTurnOver = 1;
  return true;
}

// --- B. Pointer and magnifier ------------------------------------------------

void followPointer(Game& g) {
  GameState& s = g.s;
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  // magnifierCleared keeps this from being repeated in each pass until a card has been magnified
  // again. A lastHovered of 0 matches no card, so coming back to the same card magnifies it anew.
  if (!overHandRow(s, mouse.mouseX, mouse.mouseY) && s.magnifierCleared == 0) {
    clearMagnifier(g);
    s.magnifierCleared = 1;
    s.lastHovered = 0;
    noteActivity(g);
  }
  mouse.mousePoll();
  if (!inHandRowHeight(mouse.mouseY)) return;
  s.hoveredCard = static_cast<std::int16_t>(humanCardAt(s, mouse.mouseX));
  if (s.hoveredCard == 0 || s.hoveredCard == s.lastHovered) return;
  magnifier(g, s.hoveredCard);
  s.magnifierCleared = 0;
}

// --- C. Laying a card ----------------------------------------------------------

enum class CardClick { None, Laid, Refused };

void zokPenalty(Game& g) {
  sirenAndBlinkZokPenalty(g);
  for (int i = 0; i < kZokPenaltyCards; ++i) humanDrawCard(g, DrawReason::ZokPenalty);
  // The buttons step does nothing once this is set, so the click that laid the card cannot also
  // press a button.
  g.s.humanTurnOver = 1;
  showPointer(g);
}

// The lifted card i flies to the pile and takes effect.
void layCard(Game& g, int i) {
  GameState& s = g.s;
  const Card card = s.humanHand[i];
  pileFlight(g, card.image, humanCardX(s, i), kHumanLiftedY);
  putOnPile(s, card);
  const CardEffect effect = applyCardEffect(s, Player::Human, card);
  if (effect.choosesColor) {
    showPointer(g);
    colorDialog(g);
    hidePointer(g);
  }
  // The card leaves the hand only now: the flight above takes its start from the card's place in
  // the row, and zokPenaltyDue below is asked with the reduced count.
  removeFromHand(s, Player::Human, i);
  s.colorChangeTacticUsed = 0;
  g.events.cardPlayed(g, Player::Human, card, "");
  if (effect.choosesColor) g.events.colorChosen(g, Player::Human, s.requestedColor);
  if (zokPenaltyDue(s)) zokPenalty(g);
}

// None also covers a miss and an illegal card, so the pass goes on to the buttons; Refused alone
// sends humanTurnPass back to the pointer. A left click counts as activity wherever it lands.
CardClick clickCard(Game& g) {
  GameState& s = g.s;
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  if (mouse.mouseButtons != kLeftButton) return CardClick::None;
  noteActivity(g);
  if (!inHandRowHeight(mouse.mouseY)) return CardClick::None;
  const int i = humanCardAt(s, mouse.mouseX);
  if (i == 0) return CardClick::None;
  tone(g, 100, 0.2);
  if (!isLegalPlay(s, s.humanHand[i])) return CardClick::None;
  s.chosenCard = static_cast<std::int16_t>(i);
  liftHumanCardForPlay(g);
  if (refusedWhileAnswering(s, s.humanHand[i])) {
    melody(g, "mbt255L16o4cdefgabbagfedc");
    sortHumanHand(g);
    showPointer(g);
    return CardClick::Refused;
  }
  layCard(g, i);
  sortHumanHand(g);
  showPointer(g);
  return CardClick::Laid;
}

// --- D. Buttons ------------------------------------------------------------------

void takePenalty(Game& g) {
  GameState& s = g.s;
  drawPendingCards(g);
  s.zokCalled = 0;
  s.humanHasDrawn = 1;
  sortHumanHand(g);
  penaltyTaken(s, Player::Human);
  s.humanTurnOver = 1;
}

void zokButton(Game& g) {
  if (!leftClickIn(g, kZokButtonRegion)) return;
  noteActivity(g);
  switch (pressZok(g.s)) {
    case ZokPress::TooEarly:
      showZokTooEarly(g);
      break;
    case ZokPress::Accepted:
      g.events.zokCalled(g, Player::Human);
      blinkZokAccepted(g);
      break;
    case ZokPress::Ignored:
      break;
  }
}

enum class AfterWeiter { DrawStack, EndOfPass };

// The tests run in order of precedence: a penalty to answer, a replay owed, a turn to pass, then a
// plain draw. With humanPlaysAgain at 1, one click clears it and draws; if the turn stays open, a
// later click with humanHasDrawn at 1 passes.
AfterWeiter weiterButton(Game& g) {
  GameState& s = g.s;
  if (!leftClickIn(g, kWeiterButtonRegion)) return AfterWeiter::DrawStack;
  noteActivity(g);
  if (s.humanMayAnswer == 1) {
    takePenalty(g);
    return AfterWeiter::EndOfPass;
  }
  if (s.humanPlaysAgain == 1) {
    s.humanPlaysAgain = 0;
    drawOneAndSort(g, DrawReason::Move);
    return AfterWeiter::EndOfPass;
  }
  if (s.humanHasDrawn == 1) {
    s.humanHasDrawn = 0;
    tone(g, 880, 2);
    s.humanTurnOver = 1;
    s.humanPlaysAgain = 0;
    return AfterWeiter::EndOfPass;
  }
  drawOneAndSort(g, DrawReason::Move);
  return AfterWeiter::DrawStack;
}

void drawStack(Game& g) {
  GameState& s = g.s;
  if (!leftClickIn(g, kDrawStackRegion)) return;
  noteActivity(g);
  if (s.humanMayAnswer == 1) {
    takePenalty(g);
    return;
  }
  if (s.humanPlaysAgain == 1 && s.humanHasDrawn == 0) {
    tone(g, 1200, 2);
    drawOneAndSort(g, DrawReason::Move);
  }
  // Not an else: after a draw just above, only humanHasDrawn having become 1 keeps the same click
  // from drawing again.
  if (s.humanTurnOver == 0 && s.humanHasDrawn == 0) {
    tone(g, 1600, 2);
    drawOneAndSort(g, DrawReason::Move);
  }
}

void buttons(Game& g) {
  if (g.s.humanTurnOver == 1) return;
  zokButton(g);
  if (weiterButton(g) == AfterWeiter::EndOfPass) return;
  drawStack(g);
}

// --- E. End of a pass --------------------------------------------------------------

// Steps 1-4, started again after a forced draw or pass. Returns the exit
// taken, or Dispatch to go on with step 5.
PassEnd handOverOrForcedMoves(Game& g) {
  GameState& s = g.s;
  // Each continue first clears humanPlaysAgain or sets humanTurnOver, which is what ends the loop.
  // Example: a Stop on top and nothing playable draws one card; if that does not fit and
  // humanHasDrawn is 1, the second round sets humanTurnOver and the third returns HandOver.
  for (;;) {
    // Tested before humanTurnOver, so that laying the last card ends the round even when the turn
    // is over too.
    if (s.humanCount == 0) return PassEnd::RoundEnd;
    if (s.humanTurnOver == 1) return PassEnd::HandOver;
    const bool playable = hasPlayableCard(s, Player::Human);
    if (s.humanPlaysAgain == 1 && isReplayCard(topCard(s)) && !playable) {
      // Nothing follows the Stop or SideChange: one card is drawn for it.
      s.humanPlaysAgain = 0;
      drawOneAndSort(g, DrawReason::Automatic);
      continue;
    }
    if (s.humanHasDrawn == 1 && !playable) {
      s.humanTurnOver = 1;
      continue;
    }
    return PassEnd::Dispatch;
  }
}

PassEnd endOfPass(Game& g) {
  GameState& s = g.s;
  if (const PassEnd exit = handOverOrForcedMoves(g); exit != PassEnd::Dispatch) return exit;
  // The automatic draw of an ordinary turn, held back while a penalty may be answered or a replay
  // is owed. The drawn card is judged in the next pass, not here.
  if (!hasPlayableCard(s, Player::Human) && s.humanTurnOver == 0 && s.humanPlaysAgain == 0 &&
      s.humanHasDrawn == 0 && s.humanMayAnswer == 0) {
    tone(g, 1600, 2);
    drawOneAndSort(g, DrawReason::Automatic);
  }
  if (g.p.keyboard.readKey() == kEscapeKey) return PassEnd::Escape;
  // Departure: the time is counted across midnight as the clock's waits
  // count it; a plain difference would be negative after midnight.
  if (Clock::elapsed(s.idleSince, g.p.clock.clockSeconds()) > kIdleSeconds) logoShatter(g);
  // The forced moves above look at the human's hand only, so an empty computer hand is found here.
  if (s.humanCount == 0 || s.compCount == 0) return PassEnd::RoundEnd;
  return PassEnd::Dispatch;
}

}  // namespace

int humanCardAt(const GameState& s, int x) {
  if (x < s.humanHandX) return 0;
  // Strips are tried from the left, and a shared edge belongs to the lower card: with humanHandX
  // 100 and pitch 20, x 120 is card 1 and 121 card 2.
  for (int i = 1; i <= s.humanCount; ++i) {
    if (x <= s.humanHandX + s.humanHandPitch * i) return i;
  }
  return 0;
}

PassEnd humanTurnPass(Game& g) {
  if (!penaltyDrawnAtStart(g)) {
    // A refused card sends the pass back to the pointer.
    do {
      followPointer(g);
    } while (clickCard(g) == CardClick::Refused);
    buttons(g);
  }
  return endOfPass(g);
}

}  // namespace zok
