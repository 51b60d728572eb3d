/*
 * Checks the card rules on small hand-built game states: which cards may be laid, what a laid card
 * sets off, how draw penalties pass between the players, the zok call and the end of a round. The
 * tests share no state. A rule with many cases gets a table whose rows run through one loop, with
 * a fresh GameState for each row. The penalty chain plays several moves on one state instead, and
 * there the order matters: lay the card, remove it from the hand, then clear the penalties the
 * next player laid earlier.
 */
#include "game/rules.hpp"

#include <gtest/gtest.h>

#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using namespace CardValue;
using test::card;
using test::colorChange;
using test::plusFour;
using test::setHand;
using test::setTop;
// The numeric order matters to the tests of mostFrequentColor: a tie goes to the higher number,
// and a colour above kBlue marks a card without a colour of its own.
constexpr std::int16_t kRed = CardColor::Red, kYellow = CardColor::Yellow,
                       kGreen = CardColor::Green, kBlue = CardColor::Blue;

// One pair of cards with the verdict expected from both isLegalPlay and hasPlayableCard.
struct LegalityCase {
  const char* name{};
  Card top;
  std::int16_t chosenColor{};  // 0: none chosen
  Card laid;
  bool legal{};
};

TEST(Legality, CardsOnTheTopCard) {
  // The rows mark out one exception. A wild card may go on red 5 and on its own kind, but a black
  // PlusFour is refused on a ColorChange. Once that PlusFour carries the requested green it is
  // legal, because the colour now matches.
  const LegalityCase cases[] = {
      {"green 7 on a ColorChange asking green", colorChange(), kGreen, card(7, kGreen), true},
      {"ColorChange on a ColorChange", colorChange(), kGreen, colorChange(), true},
      {"black PlusFour on a ColorChange", colorChange(), kGreen, plusFour(), false},
      {"red 7 on a ColorChange asking green", colorChange(), kGreen, card(7, kRed), false},
      {"PlusFour carrying green on a green ColorChange", colorChange(), kGreen,
       card(PlusFour, kGreen), true},
      {"blue 5 on red 5", card(5, kRed), 0, card(5, kBlue), true},
      {"red Stop on red 5", card(5, kRed), 0, card(Stop, kRed), true},
      {"ColorChange on red 5", card(5, kRed), 0, colorChange(), true},
      {"PlusFour on red 5", card(5, kRed), 0, plusFour(), true},
      {"blue Stop on red 5", card(5, kRed), 0, card(Stop, kBlue), false},
      {"blue Stop on red Stop", card(Stop, kRed), 0, card(Stop, kBlue), true},
      {"red SideChange on red Stop", card(Stop, kRed), 0, card(SideChange, kRed), true},
      {"blue SideChange on red Stop", card(Stop, kRed), 0, card(SideChange, kBlue), false},
      {"yellow PlusTwo on green PlusTwo", card(PlusTwo, kGreen), 0, card(PlusTwo, kYellow), true},
      {"PlusFour on a PlusFour asking red", plusFour(), kRed, plusFour(), true},
      {"red 3 on a PlusFour asking red", plusFour(), kRed, card(3, kRed), true},
      {"blue 3 on a PlusFour asking red", plusFour(), kRed, card(3, kBlue), false},
  };
  for (const LegalityCase& c : cases) {
    GameState s;
    setTop(s, c.top);
    // Must follow setTop, since the choice is written into the card on top. Coloured top cards
    // have 0 here and skip the call.
    if (c.chosenColor != 0) applyColorChoice(s, c.chosenColor);
    EXPECT_EQ(isLegalPlay(s, c.laid), c.legal) << c.name;
    // With a single card in hand, hasPlayableCard depends on that card alone, so it has to give
    // the same verdict as isLegalPlay.
    setHand(s, Player::Human, {c.laid});
    EXPECT_EQ(hasPlayableCard(s, Player::Human), c.legal) << c.name;
  }
}

TEST(Legality, ThePlayableTestLooksAtTheWholeHand) {
  GameState s;
  setTop(s, card(4, kYellow));
  // None of these shares the yellow or the 4 of the top card, and none is wild. The blue 4 added
  // below matches by value and turns the answer.
  setHand(s, Player::Computer, {card(1, kRed), card(Stop, kBlue), card(9, kGreen)});
  EXPECT_FALSE(hasPlayableCard(s, Player::Computer));
  addToHand(s, Player::Computer, card(4, kBlue));
  EXPECT_TRUE(hasPlayableCard(s, Player::Computer));
  // The human was dealt nothing here, so this also covers the empty hand, which has no playable
  // card.
  EXPECT_FALSE(hasPlayableCard(s, Player::Human));
}

TEST(ColorChoice, WritesTheColourIntoTheTopCard) {
  GameState s;
  setTop(s, plusFour());
  applyColorChoice(s, kYellow);
  EXPECT_EQ(s.requestedColor, kYellow);
  EXPECT_EQ(s.requestedScreenColor, 14);
  // Piles and hands are indexed from 1, so this is the single card setTop placed. It takes the
  // colour but stays a PlusFour, which lets a later card match it by either.
  EXPECT_EQ(s.pile[1].color, kYellow);
  EXPECT_EQ(s.pile[1].value, PlusFour);
}

// Equal counts go to the higher colour number. One red, one green and one yellow card give green.
// Two red and two blue give blue, and a hand with no coloured card is a four-way tie at zero, so
// it gives blue as well.
TEST(ColorChoice, MostFrequentColourPrefersTheLaterColourOnATie) {
  struct Case {
    // An initializer_list does not own its cards. The arrays behind these live as long as the
    // table below, because it is brace-initialised in place; a Case copied somewhere longer-lived
    // would point at dead cards.
    std::initializer_list<Card> hand;
    std::int16_t expected{};
  };
  const Case cases[] = {
      {{card(1, kRed), card(2, kBlue), card(5, kBlue), card(9, kRed), colorChange()}, kBlue},
      {{colorChange(), plusFour()}, kBlue},
      {{}, kBlue},
      {{card(3, kYellow), card(4, kYellow), card(6, kGreen)}, kYellow},
      {{card(3, kRed), card(4, kGreen), card(6, kYellow)}, kGreen},
  };
  for (const Case& c : cases) {
    GameState s;
    setHand(s, Player::Computer, c.hand);
    // Five slots let the colour numbers 1 to 4 serve as indexes directly; slot 0 stays out of the
    // sum below.
    std::array<std::int16_t, 5> counts{};
    EXPECT_EQ(mostFrequentColor(s.compHand, s.compCount, &counts), c.expected);
    int total = 0;
    // Wild cards must not be counted under any colour. The first hand holds five cards, but its
    // ColorChange is left out, so the four counts add up to 4.
    for (const Card& h : c.hand) total += static_cast<int>(h.color <= kBlue);
    EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[4], total);
  }
}

// A colour request ends with the next card laid: requestedColor returns to 0, the value for no
// request, and the pile grows from one card to two.
TEST(LayingACard, ClearsTheRequestedColour) {
  GameState s;
  setTop(s, colorChange());
  applyColorChoice(s, kGreen);
  putOnPile(s, card(7, kGreen));
  EXPECT_EQ(s.requestedColor, 0);
  EXPECT_EQ(s.pileCount, 2);
  EXPECT_EQ(s.pile[2].color, kGreen);  // the wild card keeps its colour below
}

// One laid card, who laid it, and what applyCardEffect should return and write into the state.
// pendingDraw is the number of cards owed when nothing was owed before.
struct EffectCase {
  Card laid;
  Player layer{};
  bool choosesColor{}, movesAgain{};
  int pendingDraw{};
};

TEST(LayingACard, EffectOfEachKindOfCard) {
  const EffectCase cases[] = {
      {card(5, kRed), Player::Human, false, false, 0},
      {card(Stop, kRed), Player::Human, false, true, 0},
      {card(SideChange, kBlue), Player::Computer, false, true, 0},
      {colorChange(), Player::Human, true, false, 0},
      {card(PlusTwo, kGreen), Player::Computer, false, false, 2},
      {plusFour(), Player::Human, true, false, 4},
  };
  for (const EffectCase& c : cases) {
    GameState s;
    // Both flags start as true so that a replay card visibly clears the layer's flag. Starting
    // from false, that check would pass even if nothing happened.
    s.humanHasDrawn = s.compHasDrawn = true;
    const CardEffect effect = applyCardEffect(s, c.layer, c.laid);
    EXPECT_EQ(effect.choosesColor, c.choosesColor) << c.laid.value;
    EXPECT_EQ(effect.movesAgain, c.movesAgain) << c.laid.value;
    EXPECT_EQ(s.pendingDraw, c.pendingDraw) << c.laid.value;
    const bool human = c.layer == Player::Human;
    // Each player has separate flags for the same facts, so the layer picks which one to read. A
    // turn either ends or goes on, hence the two opposite expectations.
    EXPECT_EQ(human ? s.humanTurnOver : s.compTurnEnds, !c.movesAgain) << c.laid.value;
    EXPECT_EQ(human ? s.humanPlaysAgain : s.compPlaysAgain, c.movesAgain) << c.laid.value;
    // After a replay card the layer may draw again.
    EXPECT_EQ(human ? s.humanHasDrawn : s.compHasDrawn, !c.movesAgain) << c.laid.value;
    // The penalty lands on the opponent, never on the layer, and is present exactly when cards are
    // owed.
    EXPECT_EQ(pendingPenaltyOn(s, opponentOf(c.layer)) != Penalty::None, c.pendingDraw > 0);
  }
}

// Lays the card for that player as both turns do.
void lay(GameState& s, Player layer, Card c) {
  // The caller still has to take the card out of the hand afterwards. The card comes in by value,
  // so it stays intact whatever happens to the hand slot it was read from.
  putOnPile(s, c);
  applyCardEffect(s, layer, c);
}

// Plays three penalty cards in a row. The amount adds up from 2 to 4 to 8 while the flag moves to
// the other player each time and takes the kind of the latest card.
TEST(PenaltyChain, TwoTwoFourLeavesEightOnTheHuman) {
  GameState s;
  // Placing the top card this way creates no debt: the final 8 is made up of the three cards laid
  // below, 2 + 2 + 4.
  setTop(s, card(PlusTwo, kRed));
  setHand(s, Player::Human, {card(PlusTwo, kBlue), card(3, kGreen), card(8, kYellow)});
  setHand(s, Player::Computer, {card(PlusTwo, kRed), plusFour(), card(1, kRed)});

  lay(s, Player::Computer, s.compHand[1]);
  removeFromHand(s, Player::Computer, 1);
  // Clears what the human laid on the computer earlier. The penalty the computer has just laid on
  // the human must survive this call, as the next check shows.
  clearPenaltiesLaidBy(s, Player::Human);  // the human's turn begins
  ASSERT_EQ(pendingPenaltyOn(s, Player::Human), Penalty::PlusTwo);
  ASSERT_TRUE(holdsAnswerCard(s, Player::Human));
  lay(s, Player::Human, s.humanHand[1]);
  removeFromHand(s, Player::Human, 1);

  clearPenaltiesLaidBy(s, Player::Computer);  // the computer's turn begins
  ASSERT_EQ(pendingPenaltyOn(s, Player::Human), Penalty::None);
  ASSERT_EQ(pendingPenaltyOn(s, Player::Computer), Penalty::PlusTwo);
  ASSERT_TRUE(holdsAnswerCard(s, Player::Computer));
  // Slot 1 now holds the PlusFour, because removing the PlusTwo moved the later cards down by one.
  lay(s, Player::Computer, s.compHand[1]);
  removeFromHand(s, Player::Computer, 1);

  clearPenaltiesLaidBy(s, Player::Human);
  EXPECT_EQ(s.pendingDraw, 8);
  EXPECT_EQ(pendingPenaltyOn(s, Player::Human), Penalty::PlusFour);
  EXPECT_EQ(pendingPenaltyOn(s, Player::Computer), Penalty::None);
  // Two cards left, neither a PlusFour: the human must take all eight.
  EXPECT_FALSE(holdsAnswerCard(s, Player::Human));
  // Taking the cards settles the whole debt: both the amount and the flag on the human are reset.
  penaltyTaken(s, Player::Human);
  EXPECT_EQ(s.pendingDraw, 0);
  EXPECT_EQ(pendingPenaltyOn(s, Player::Human), Penalty::None);
}

// Laying the answer moves the penalty on at once: before the opponent's turn
// has begun, no flag shows a penalty on the player who answered.
TEST(PenaltyChain, AnAnswerClearsTheAnsweringPlayersFlagsAtOnce) {
  // A penalty already pending on one player, the card that player answers with, and the kind of
  // penalty the opponent should then face.
  struct Case {
    const char* what{};
    Player answering{};
    Penalty pending{};
    Card answer;
    Penalty movedOn{};
  };
  const Player human = Player::Human, computer = Player::Computer;
  const Case cases[] = {
      {"human, PlusTwo on PlusTwo", human, Penalty::PlusTwo, card(PlusTwo, kRed), Penalty::PlusTwo},
      {"human, PlusFour on PlusTwo", human, Penalty::PlusTwo, plusFour(), Penalty::PlusFour},
      {"human, PlusFour on PlusFour", human, Penalty::PlusFour, plusFour(), Penalty::PlusFour},
      {"computer, PlusTwo on PlusTwo", computer, Penalty::PlusTwo, card(PlusTwo, kRed),
       Penalty::PlusTwo},
      {"computer, PlusFour on PlusFour", computer, Penalty::PlusFour, plusFour(),
       Penalty::PlusFour},
  };
  for (const Case& c : cases) {
    GameState s;
    const bool onHuman = c.answering == human;
    // The pending penalty is written straight into the state, as if the opponent had laid it, so
    // that the answer is the first card to go through lay.
    setTop(s, c.pending == Penalty::PlusTwo ? card(PlusTwo, kRed) : plusFour());
    (c.pending == Penalty::PlusTwo ? (onHuman ? s.plusTwoOnHuman : s.plusTwoOnComp)
                                   : (onHuman ? s.plusFourOnHuman : s.plusFourOnComp)) = true;
    s.humanMayAnswer = onHuman;
    s.pendingDraw = c.pending == Penalty::PlusTwo ? 2 : 4;
    lay(s, c.answering, c.answer);
    const Player opponent = onHuman ? computer : human;
    EXPECT_EQ(pendingPenaltyOn(s, c.answering), Penalty::None) << c.what;
    // Holds for the computer's rows too: its answer puts a penalty on the human but does not yet
    // let the human answer. That flag stays off here.
    EXPECT_FALSE(s.humanMayAnswer) << c.what;
    // The penalty passed on takes the kind of the answer, not of the card answered: a PlusFour on
    // a PlusTwo arrives as a PlusFour.
    EXPECT_EQ(pendingPenaltyOn(s, opponent), c.movedOn) << c.what;
  }
}

// A PlusFour answers either penalty, a PlusTwo answers just its own kind, and with no penalty
// pending nothing counts as an answer.
TEST(PenaltyChain, AnswerCards) {
  const Card plusTwo = card(PlusTwo, kGreen);
  EXPECT_TRUE(isAnswerCard(Penalty::PlusTwo, plusTwo));
  EXPECT_TRUE(isAnswerCard(Penalty::PlusTwo, plusFour()));
  EXPECT_FALSE(isAnswerCard(Penalty::PlusFour, plusTwo));
  EXPECT_TRUE(isAnswerCard(Penalty::PlusFour, plusFour()));
  EXPECT_FALSE(isAnswerCard(Penalty::None, plusFour()));
}

TEST(PenaltyChain, OnAPendingPlusFourOnlyThePlusFourMayBeLaid) {
  GameState s;
  setTop(s, plusFour());
  applyColorChoice(s, kGreen);
  s.plusFourOnHuman = true;
  s.pendingDraw = 4;
  // The PlusTwo and the 7 are green like the request, so they would be fine by colour. This
  // separates the ordinary legality rule from the stricter rule while answering.
  setHand(s, Player::Human, {card(PlusTwo, kGreen), plusFour(), card(7, kGreen)});
  ASSERT_TRUE(holdsAnswerCard(s, Player::Human));
  s.humanMayAnswer = true;
  EXPECT_TRUE(isLegalPlay(s, s.humanHand[1]));
  EXPECT_TRUE(refusedWhileAnswering(s, s.humanHand[1]));
  EXPECT_TRUE(refusedWhileAnswering(s, s.humanHand[3]));
  EXPECT_FALSE(refusedWhileAnswering(s, s.humanHand[2]));
  s.humanMayAnswer = false;
  // The refusal depends on humanMayAnswer. The PlusFour penalty is still pending here, yet the
  // same PlusTwo is no longer refused.
  EXPECT_FALSE(refusedWhileAnswering(s, s.humanHand[1]));
}

TEST(PenaltyChain, TheComputersTurnClearsThePenaltiesItLaid) {
  GameState s;
  s.plusTwoOnHuman = s.plusFourOnHuman = s.humanMayAnswer = true;
  // Both sides carry penalties at once, so the test can tell which side a call clears: the one
  // opposite the player passed in.
  s.plusTwoOnComp = true;
  clearPenaltiesLaidBy(s, Player::Computer);
  EXPECT_FALSE(s.plusTwoOnHuman || s.plusFourOnHuman || s.humanMayAnswer);
  EXPECT_TRUE(s.plusTwoOnComp);
  clearPenaltiesLaidBy(s, Player::Human);
  EXPECT_FALSE(s.plusTwoOnComp);
}

// A human hand judged against a red 5, whether the call was already made, and the expected answer
// to the press.
struct ZokCase {
  const char* name{};
  std::initializer_list<Card> hand;
  bool calledBefore{};
  ZokPress expected{};
};

TEST(Zok, PressingTheButton) {
  // The call counts with exactly two cards of which at least one can be laid. Three cards are too
  // early, while one card, two unplayable ones or a second press are ignored.
  const ZokCase cases[] = {
      {"three cards", {card(5, kRed), card(1, kBlue), card(2, kBlue)}, false, ZokPress::TooEarly},
      {"two unplayable cards", {card(1, kBlue), card(2, kGreen)}, false, ZokPress::Ignored},
      {"same value", {card(1, kBlue), card(5, kGreen)}, false, ZokPress::Accepted},
      {"same colour", {card(9, kRed), card(2, kGreen)}, false, ZokPress::Accepted},
      {"a ColorChange", {card(1, kBlue), colorChange()}, false, ZokPress::Accepted},
      {"a PlusFour", {plusFour(), card(2, kGreen)}, false, ZokPress::Accepted},
      {"pressed again", {card(1, kBlue), card(5, kGreen)}, true, ZokPress::Ignored},
      {"one card", {card(5, kGreen)}, false, ZokPress::Ignored},
  };
  for (const ZokCase& c : cases) {
    GameState s;
    setTop(s, card(5, kRed));
    setHand(s, Player::Human, c.hand);
    s.zokCalled = c.calledBefore;
    EXPECT_EQ(pressZok(s), c.expected) << c.name;
    // An accepted press sets the flag, and an ignored second press leaves it set.
    EXPECT_EQ(s.zokCalled, c.expected == ZokPress::Accepted || c.calledBefore) << c.name;
  }
}

// The Stop gives the human another move, but that does not postpone the penalty: it is due as soon
// as one card is left without a call.
TEST(Zok, LayingTheSecondToLastCardWithoutTheCallCostsThreeCards) {
  GameState s;
  setTop(s, card(5, kRed));
  setHand(s, Player::Human, {card(Stop, kRed), card(2, kGreen)});
  lay(s, Player::Human, s.humanHand[1]);
  removeFromHand(s, Player::Human, 1);
  EXPECT_TRUE(s.humanPlaysAgain);
  EXPECT_TRUE(zokPenaltyDue(s));
  EXPECT_EQ(kZokPenaltyCards, 3);
}

TEST(Zok, AfterTheCallTheSecondToLastCardIsFree) {
  GameState s;
  setTop(s, card(5, kRed));
  setHand(s, Player::Human, {card(5, kBlue), card(2, kGreen)});
  // The press has to come while both cards are still in hand, since with one card it would be
  // ignored. The blue 5 matches the red 5 by value, which makes the press acceptable.
  ASSERT_EQ(pressZok(s), ZokPress::Accepted);
  lay(s, Player::Human, s.humanHand[1]);
  removeFromHand(s, Player::Human, 1);
  EXPECT_FALSE(zokPenaltyDue(s));
}

TEST(RoundEnd, TheEmptyHandWinsAndTheOtherIsCounted) {
  GameState s;
  setHand(s, Player::Human, {card(1, kRed)});
  setHand(s, Player::Computer, {card(7, kBlue), card(Stop, kRed), colorChange(), plusFour()});
  // While both hands hold cards there is no winner, so the optional is empty.
  EXPECT_FALSE(roundWinner(s).has_value());
  removeFromHand(s, Player::Human, 1);
  EXPECT_EQ(roundWinner(s), Player::Human);
  // The 7 counts its face value; the Stop, the ColorChange and the PlusFour add the other 100
  // together.
  EXPECT_EQ(handPoints(s, Player::Computer), 107);
  EXPECT_EQ(handPoints(s, Player::Human), 0);
}

}  // namespace
}  // namespace zok
