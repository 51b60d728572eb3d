/*
 * Tests the two planners of the computer's chains, planFullChain for the whole hand and
 * planReplayChain for the replay cards. Each test sets a position with hand(), runs a planner and
 * checks the position it returns, where 0 means no chain. Planning may reorder the hand, so at()
 * turns the position into a card before the hand is set anew. FixedRounds takes the clock out of
 * the result; two tests use ReseededRounds to check the clock's part.
 */
#include "ai/chain_planner.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ai/ai_test_support.hpp"

namespace zok {
namespace {

using test::card;
constexpr std::int16_t kRed = CardColor::Red, kGreen = CardColor::Green, kBlue = CardColor::Blue;
constexpr std::int16_t kStop = CardValue::Stop, kSideChange = CardValue::SideChange;

class ChainPlannerTest : public test::GameTest {
 protected:
  void hand(Card top, std::initializer_list<Card> cards) {
    test::setHand(g.s, Player::Computer, cards);
    // For the human just the count is set; no cards are dealt to that hand.
    g.s.humanCount = 5;
    test::setTop(g.s, top);
  }
  // The position planFullChain selects, 0 for none.
  int full(int rounds = 7) {
    FixedRounds fixed(rounds);
    return planFullChain(g, {show, fixed});
  }
  // The hand counts from 1, so the copy runs from slot 1 to one past slot compCount.
  std::vector<Card> handNow() const { return {&g.s.compHand[1], &g.s.compHand[g.s.compCount] + 1}; }
  // The card at a selected position (none: an empty card).
  Card at(int p) const { return p == 0 ? Card{} : g.s.compHand[p]; }

  test::RecordingPresenter show;
};

// The two Stops link by value, but the green 2 shares neither colour nor value with the blue Stop,
// so one card is left over.
TEST_F(ChainPlannerTest, AChainThatCannotTakeTheLastCardIsNoWholeHandChain) {
  hand(card(4, kRed), {card(kStop, kRed), card(kStop, kBlue), card(2, kGreen)});
  EXPECT_EQ(full(), 0);
  EXPECT_EQ(show.count("chainCompleted"), 0);
}

// Red 4, red Stop, blue Stop, blue 7: each card follows by colour or value, and the red Stop is
// the one to lay first.
TEST_F(ChainPlannerTest, TheLastCardOfTheChainsColourCompletesIt) {
  hand(card(4, kRed), {card(kStop, kRed), card(kStop, kBlue), card(7, kBlue)});
  EXPECT_EQ(at(full()), card(kStop, kRed));
  EXPECT_EQ(show.count("chainCompleted"), 1);
}

TEST_F(ChainPlannerTest, AWildCardCompletesAChainOfTheColour) {
  hand(card(4, kRed), {card(kStop, kRed), card(kSideChange, kRed), test::plusFour()});
  EXPECT_EQ(at(full()), card(kStop, kRed));
}

// Only rule C completes: a last card taken because it has the last value is
// in the chain, but the chain does not count.
TEST_F(ChainPlannerTest, ALastCardTakenByItsValueDoesNotComplete) {
  hand(card(4, kRed), {card(kStop, kRed), card(kStop, kBlue)});
  // This first call may reorder the hand, so the next line compares the card and not its position.
  EXPECT_EQ(full(), 0);
  EXPECT_EQ(at(planReplayChain(g, show)), card(kStop, kRed));
  EXPECT_GT(g.s.chains.replayChainLength[2], 1);
  EXPECT_TRUE(g.s.chainInProgress);
}

TEST_F(ChainPlannerTest, WithoutAStartTheRoundsStillReorderTheHand) {
  // Each round turns the hand round by one place, then exchanges by the
  // count: for four cards 1<->4 and 2<->3.
  hand(card(4, kRed), {card(1, kBlue), card(2, kBlue), card(3, kGreen), card(5, kGreen)});
  // The cards 1 2 3 5 turn to 2 3 5 1, and the exchanges of the outer and the inner pair make that
  // 1 5 3 2.
  EXPECT_EQ(full(1), 0);
  const std::vector<Card> expected{card(1, kBlue), card(5, kGreen), card(3, kGreen),
                                   card(2, kBlue)};
  EXPECT_EQ(handNow(), expected);
}

// The hand is set again before planning, so that both runs plan from the same order. No chain can
// take the whole hand, since nothing leads from the Stops or the blue 6 to the green cards.
TEST_F(ChainPlannerTest, TheSameClockGivesTheSameRoundsAndTheSameOrder) {
  const std::initializer_list<Card> cards{card(kStop, kRed), card(kStop, kBlue), card(2, kGreen),
                                          card(6, kBlue), card(8, kGreen)};
  std::vector<std::vector<Card>> orders;
  std::vector<int> rounds;
  for (int run = 0; run < 2; ++run) {
    hand(card(4, kRed), cards);
    rounds.push_back(ReseededRounds::instance().rounds(g, 5));
    hand(card(4, kRed), cards);
    EXPECT_EQ(planFullChain(g, {show, ReseededRounds::instance()}), 0);
    orders.push_back(handNow());
  }
  EXPECT_EQ(rounds[0], rounds[1]);
  EXPECT_EQ(orders[0], orders[1]);
}

TEST_F(ChainPlannerTest, TheRoundsLieBetweenTwiceAndThreeTimesTheCount) {
  for (int i = 0; i < 200; ++i) {
    rig.host.sleepUntil(rig.host.now() + 0.37);
    // The counts run from 2 to 8: for 2 the rounds must be 5 or 6, for 8 from 17 to 24. The sleep
    // gives each draw another clock reading.
    const int n = 2 + i % 7;
    const int r = ReseededRounds::instance().rounds(g, n);
    EXPECT_GE(r, 2 * n + 1);
    EXPECT_LE(r, 3 * n);
  }
}

// The red Stop and the red SideChange can each start and be followed by the other, which makes two
// chains of two; the one from position 2 wins.
TEST_F(ChainPlannerTest, OfEquallyLongReplayChainsTheLaterStartIsTaken) {
  hand(card(4, kRed),
       {card(kStop, kRed), card(kSideChange, kRed), card(9, kBlue), card(3, CardColor::Yellow)});
  EXPECT_EQ(planReplayChain(g, show), 2);
}

TEST_F(ChainPlannerTest, AReplayChainTakingTheLastCardCompletesAndSignals) {
  hand(card(4, kRed), {card(kStop, kRed), card(kStop, kBlue), card(7, kBlue)});
  EXPECT_EQ(planReplayChain(g, show), 1);
  EXPECT_EQ(show.count("chainCompleted"), 1);
}

TEST_F(ChainPlannerTest, AReplayPlannerThatFindsNothingClearsTheChain) {
  hand(card(4, kRed), {card(kStop, kRed), card(9, kBlue)});
  // Set beforehand, so that the test sees the planner clear it.
  g.s.chainInProgress = true;
  EXPECT_EQ(planReplayChain(g, show), 0);
  EXPECT_FALSE(g.s.chainInProgress);
}

}  // namespace
}  // namespace zok
