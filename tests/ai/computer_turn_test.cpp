#include "ai/computer_turn.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ai/ai_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::plusFour;
constexpr std::int16_t kRed = CardColor::Red, kYellow = CardColor::Yellow,
                       kGreen = CardColor::Green, kBlue = CardColor::Blue;
constexpr std::int16_t kStop = CardValue::Stop, kPlusTwo = CardValue::PlusTwo;

class ComputerTurnTest : public ::testing::Test {
 protected:
  ComputerTurnTest() { rig.platform.mouse.mouseInit(); }

  // The computer holds `hand`, the human `humanCards` number cards of yellow
  // and green, the pile is `top`, the stack the rest in table order.
  void position(Card top, std::initializer_list<Card> hand, int humanCards = 5) {
    test::setHand(g.s, Player::Computer, hand);
    g.s.humanCount = 0;
    for (int i = 0; i < humanCards; ++i) {
      addToHand(g.s, Player::Human,
                card(static_cast<std::int16_t>(6 + i % 4), i < 4 ? kGreen : kYellow));
    }
    test::setTop(g.s, top);
    test::stackTheRest(g.s);
  }

  // The card c moves to position k of the stack.
  void stackCardAt(Card c, int k) {
    for (int i = 1; i <= g.s.deckCount; ++i) {
      if (test::kindOf(g.s.deck[i]) == test::kindOf(c)) {
        std::swap(g.s.deck[i], g.s.deck[k]);
        return;
      }
    }
    FAIL() << "no such card in the stack";
  }

  ComputerTurnOutcome turn() {
    FixedRounds rounds(7);
    const ComputerTurnOutcome outcome = computerTurn(g, {show, rounds});
    EXPECT_TRUE(show.illegal.empty()) << "the computer laid a card the rules forbid";
    test::expectAll108Cards(g.s);
    return outcome;
  }

  test::TestRig rig;
  test::EventLog log;
  Game g{rig.platform, log};
  test::RecordingPresenter show;
};

TEST_F(ComputerTurnTest, TwoPlusFoursAnswerAPlusFourWithTheFirstOne) {
  Card second = plusFour();
  second.image = 30;  // the yellow group's PlusFour, told apart by its picture
  Card chosenRed = plusFour();
  chosenRed.color = kRed;
  position(chosenRed, {card(5, kRed), plusFour(), card(2, kBlue), second});
  g.s.plusFourOnComp = true;
  g.s.pendingDraw = 4;
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  ASSERT_EQ(log.played.size(), 1u);
  EXPECT_EQ(log.played[0].rule, kPenaltyAnswerRule);
  EXPECT_EQ(g.s.compCount, 3);
  EXPECT_EQ(g.s.compHand[3].image, 30);
  ASSERT_EQ(show.taunts.size(), 1u);
  EXPECT_EQ(show.taunts[0], std::make_pair(std::string("Tut mir leid ... hi-hi"), 29));
  EXPECT_EQ(g.s.pendingDraw, 8);
  EXPECT_TRUE(g.s.plusFourOnHuman);
  EXPECT_FALSE(g.s.plusFourOnComp);
  EXPECT_EQ(log.colors.size(), 1u);
  EXPECT_EQ(g.s.turnOwner, TurnOwner::Human);
}

TEST_F(ComputerTurnTest, APlusTwoIsAnsweredFromAColourWithASecondCard) {
  position(card(kPlusTwo, kYellow), {card(kPlusTwo, kRed), card(3, kBlue), card(kPlusTwo, kBlue)});
  g.s.plusTwoOnComp = true;
  g.s.pendingDraw = 2;
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  ASSERT_EQ(log.played.size(), 1u);
  EXPECT_EQ(log.played[0].card, card(kPlusTwo, kBlue));
  EXPECT_EQ(show.taunts.at(0), std::make_pair(std::string("Habe ich selbst ...  Ha-ha-ha"), 27));
  EXPECT_EQ(g.s.pendingDraw, 4);
  EXPECT_TRUE(g.s.plusTwoOnHuman);
  EXPECT_FALSE(g.s.plusTwoOnComp);
}

TEST_F(ComputerTurnTest, APlusFourAnswersAPlusTwo) {
  position(card(kPlusTwo, kYellow), {card(5, kRed), plusFour()});
  g.s.plusTwoOnComp = true;
  g.s.pendingDraw = 2;
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  ASSERT_EQ(log.played.size(), 1u);
  EXPECT_EQ(log.played[0].card.value, CardValue::PlusFour);
  EXPECT_EQ(show.taunts.at(0), std::make_pair(std::string("D e n k s t e .....  Ha-ha-ha !"), 25));
  EXPECT_EQ(g.s.pendingDraw, 6);
  EXPECT_TRUE(g.s.plusFourOnHuman);
  EXPECT_FALSE(g.s.plusTwoOnHuman);
  EXPECT_EQ(g.s.requestedColor, kRed);
  // A hand of two: the computer calls ZOK as it answers.
  EXPECT_EQ(log.zokCalls, 1);
}

TEST_F(ComputerTurnTest, APenaltyOfSixIsDrawnCardByCardThenTheHandIsRedrawnReplayCardsFirst) {
  position(card(kPlusTwo, kYellow), {card(5, kRed), card(7, kGreen)});
  stackCardAt(card(kStop, kBlue), 3);
  g.s.plusTwoOnComp = true;
  g.s.pendingDraw = 6;
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  ASSERT_EQ(log.drawn.size(), 6u);
  for (const auto& [reason, c] : log.drawn) EXPECT_EQ(reason, DrawReason::Penalty);
  EXPECT_EQ(show.count("stackTwitched"), 6);
  EXPECT_EQ(show.count("drawnCardFlown"), 6);
  EXPECT_EQ(g.s.compCount, 8);
  EXPECT_EQ(g.s.compHand[1], card(kStop, kBlue));
  EXPECT_TRUE(log.played.empty());
  EXPECT_EQ(show.count("passToned"), 1);
  EXPECT_EQ(show.count("arrowTurned"), 1);
  EXPECT_EQ(g.s.pendingDraw, 0);
  EXPECT_FALSE(g.s.plusTwoOnComp);
  EXPECT_FALSE(g.s.compHasDrawn || g.s.compPlaysAgain || g.s.compTurnEnds);
}

TEST_F(ComputerTurnTest, TheComputerCallsZokFromAHandOfTwoAlsoWithAStop) {
  position(card(4, kRed), {card(kStop, kRed), card(9, kBlue)});
  // After the Stop the computer draws a card it cannot lay and passes.
  stackCardAt(card(2, kGreen), 1);
  turn();
  ASSERT_FALSE(log.played.empty());
  EXPECT_EQ(log.played[0].card, card(kStop, kRed));
  EXPECT_EQ(log.zokCalls, 1);
  EXPECT_EQ(show.count("zokCalled"), 1);
}

TEST_F(ComputerTurnTest, ALastStopEndsTheRoundAtOnce) {
  position(card(4, kRed), {card(kStop, kRed)});
  EXPECT_EQ(turn(), ComputerTurnOutcome::ComputerWon);
  EXPECT_EQ(g.s.compCount, 0);
  EXPECT_EQ(show.count("moveStarted"), 1);
  EXPECT_EQ(show.count("arrowTurned"), 0);
  EXPECT_EQ(g.s.turnOwner, TurnOwner::None);
}

TEST_F(ComputerTurnTest, NothingToLayDrawsOnceAndLaysTheDrawnCard) {
  position(card(4, kRed), {card(9, kBlue)});
  stackCardAt(card(7, kRed), 1);
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  ASSERT_EQ(log.drawn.size(), 1u);
  EXPECT_EQ(log.drawn[0].first, DrawReason::Move);
  ASSERT_EQ(log.played.size(), 1u);
  EXPECT_EQ(log.played[0].card, card(7, kRed));
  EXPECT_EQ(show.count("moveStarted"), 2);
  EXPECT_EQ(show.count("passToned"), 0);
}

TEST_F(ComputerTurnTest, NothingToLayAfterTheDrawIsAPass) {
  position(card(4, kRed), {card(9, kBlue)});
  stackCardAt(card(2, kGreen), 1);
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  EXPECT_EQ(log.drawn.size(), 1u);
  EXPECT_TRUE(log.played.empty());
  EXPECT_EQ(g.s.compCount, 2);
  EXPECT_EQ(show.count("passToned"), 1);
  EXPECT_EQ(g.s.turnOwner, TurnOwner::Human);
}

TEST_F(ComputerTurnTest, AfterAReplayCardTheComputerMayDrawAgain) {
  // Stop, then nothing: one draw; the drawn SideChange lets it move again,
  // and it may draw once more.
  position(card(4, kRed), {card(kStop, kRed), card(9, kBlue), card(8, kBlue)});
  stackCardAt(card(CardValue::SideChange, kRed), 1);
  stackCardAt(card(2, kGreen), 2);
  stackCardAt(card(1, kGreen), 3);
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  ASSERT_GE(log.played.size(), 2u);
  EXPECT_EQ(log.played[0].card, card(kStop, kRed));
  EXPECT_EQ(log.played[1].card, card(CardValue::SideChange, kRed));
  EXPECT_EQ(log.drawn.size(), 2u);
}

// Every card but the top one is in the hands: the stack and the pile have
// nothing to give, so the draw is skipped and the computer passes.
TEST_F(ComputerTurnTest, ADrawWithNoCardLeftIsSkipped) {
  position(card(4, kRed), {card(9, kBlue)});
  while (g.s.deckCount > 0) addToHand(g.s, Player::Human, takeFromStack(g.s));
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  EXPECT_TRUE(log.drawn.empty());
  EXPECT_EQ(g.s.compCount, 1);
  EXPECT_EQ(g.s.deckCount, 0);
}

// The penalty asks for more cards than there are: the two of the stack are
// drawn, the refill finds nothing more, the rest is skipped.
TEST_F(ComputerTurnTest, APenaltyBeyondTheLastCardDrawsWhatThereIs) {
  position(card(kPlusTwo, kYellow), {card(9, kBlue)});
  while (g.s.deckCount > 2) addToHand(g.s, Player::Human, takeFromStack(g.s));
  g.s.plusTwoOnComp = true;
  g.s.pendingDraw = 4;
  EXPECT_EQ(turn(), ComputerTurnOutcome::HumanMoves);
  EXPECT_EQ(log.drawn.size(), 2u);
  EXPECT_EQ(g.s.compCount, 3);
  EXPECT_EQ(g.s.pendingDraw, 0);
}

// Cards laid since an empty refill are turned into a stack at the next draw.
TEST_F(ComputerTurnTest, AnEmptyStackIsRefilledFromCardsLaidSince) {
  position(card(4, kRed), {card(9, kBlue)});
  while (g.s.deckCount > 0) addToHand(g.s, Player::Human, takeFromStack(g.s));
  // The human has laid two cards since.
  layOnPile(g.s, g.s.humanHand[g.s.humanCount]);
  removeFromHand(g.s, Player::Human, g.s.humanCount);
  layOnPile(g.s, card(4, kGreen));
  for (int i = 1; i <= g.s.humanCount; ++i) {
    if (test::kindOf(g.s.humanHand[i]) == test::kindOf(card(4, kGreen))) {
      removeFromHand(g.s, Player::Human, i);
      break;
    }
  }
  turn();
  EXPECT_EQ(log.drawn.size(), 1u);
}

}  // namespace
}  // namespace zok
