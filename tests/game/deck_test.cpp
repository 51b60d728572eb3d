/*
 * Tests the card stack: its unshuffled order, the shuffle, the start of a new round and the refill
 * from the pile. The tests fill a stack from the tables or with a few numbered cards, run a step
 * and compare the cards by place or by count. A recorder notes each presenter call together with
 * the stack count at that moment, which pins down the order of state changes and display. Stack
 * and pile count from 1, where the next card to draw and the newest pile card lie.
 */
#include "game/deck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;

// How many of each (picture, value, colour) the stack holds.
std::map<std::tuple<int, int, int>, int> contents(const GameState& s) {
  std::map<std::tuple<int, int, int>, int> m;
  for (int i = 1; i <= s.deckCount; ++i) ++m[{s.deck[i].image, s.deck[i].value, s.deck[i].color}];
  return m;
}

// Gives the cards the values 1 to n from the top down, so a value tells the card's old place after
// a move.
void stackOfValues(GameState& s, int n) {
  s.deckCount = static_cast<std::int16_t>(n);
  for (int i = 1; i <= n; ++i) s.deck[i] = card(static_cast<std::int16_t>(i), CardColor::Red);
}

std::vector<int> stackValues(const GameState& s) {
  std::vector<int> v;
  for (int i = 1; i <= s.deckCount; ++i) v.push_back(s.deck[i].value);
  return v;
}

// Notes each call with the stack count and stackEmptied it sees.
class StackRecorder : public StackPresenter {
 public:
  void deckScreenCleared(Game& g) override { note(g, "cleared"); }
  void shuffleBegan(Game& g) override { note(g, "shuffleBegan"); }
  void shuffleEnded(Game& g) override { note(g, "shuffleEnded"); }
  void stackPictureReturned(Game& g) override { note(g, "pictureReturned"); }
  void stackPictureTakenOff(Game& g) override { note(g, "pictureTakenOff"); }
  void stackCountChanged(Game& g) override { note(g, "count"); }

  std::vector<std::string> calls;

 private:
  // The state is read during the call: "count 0 emptied" means that the stack was empty and its
  // picture already off.
  void note(const Game& g, const char* call) {
    calls.push_back(std::string(call) + " " + std::to_string(g.s.deckCount) +
                    (g.s.stackEmptied ? " emptied" : ""));
  }
};

class DeckTest : public test::GameTest {
 protected:
  StackRecorder show;
};

TEST_F(DeckTest, UnshuffledStackFollowsTheCardTables) {
  fillStackFromTables(g.s);
  ASSERT_EQ(g.s.deckCount, 108);
  struct Case {
    int position{};
    Card expected;
  };
  // Each colour group fills 27 places, so group two starts at 28 and group four at 3 * 27 + 1 =
  // 82. A group has fifteen pictures, hence picture 3 * 15 + 1 = 46 for the fourth zero.
  const Case cases[] = {
      {1, {1, 0, 1}},   {24, {13, 12, 5}}, {27, {15, 14, 6}},  {28, {16, 0, 2}},
      {82, {46, 0, 4}}, {100, {55, 9, 4}}, {101, {56, 10, 4}}, {108, {60, 14, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(g.s.deck[c.position], c.expected) << c.position;
}

TEST_F(DeckTest, TheDeckHoldsFourColoursOfTwentySevenCards) {
  fillStackFromTables(g.s);
  std::map<int, int> perValue;
  std::map<int, int> perColor;
  for (int i = 1; i <= 108; ++i) {
    ++perValue[g.s.deck[i].value];
    ++perColor[g.s.deck[i].color];
  }
  EXPECT_EQ(perValue[0], 4);
  for (int v = 1; v <= 11; ++v) EXPECT_EQ(perValue[v], 8) << v;
  EXPECT_EQ(perValue[CardValue::ColorChange], 4);
  EXPECT_EQ(perValue[CardValue::PlusTwo], 8);
  EXPECT_EQ(perValue[CardValue::PlusFour], 4);
  // One zero, two each of 1 to 11 and two PlusTwo cards make 25; the two black cards of each group
  // are counted under their own colours.
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(perColor[c], 25) << c;
  EXPECT_EQ(perColor[CardColor::BlackWild], 4);
  EXPECT_EQ(perColor[CardColor::BlackPlusFour], 4);
}

TEST(Riffle, InterleavesTheHalvesAndKeepsAnOddLastCard) {
  struct Case {
    int n;
    std::vector<int> expected;
  };
  // Five cards split into 1 2 and 3 4, which interleave to 1 3 2 4 while the 5 stays last. With
  // eight, 1 to 4 interleave with 5 to 8.
  const Case cases[] = {
      {5, {1, 3, 2, 4, 5}}, {4, {1, 3, 2, 4}}, {1, {1}}, {0, {}}, {8, {1, 5, 2, 6, 3, 7, 4, 8}}};
  for (const Case& c : cases) {
    GameState s;
    stackOfValues(s, c.n);
    riffleStack(s);
    EXPECT_EQ(stackValues(s), c.expected) << c.n;
  }
}

TEST_F(DeckTest, ThereAreThreeToEightPassesAtAnyTimeOfDay) {
  std::map<int, int> seen;
  // 2000 steps of 7.3 seconds cover about four hours of the clock that the draw depends on.
  for (int i = 0; i < 2000; ++i) {
    rig.host.sleepUntil(rig.host.now() + 7.3);
    const int passes = shufflePassCount(g);
    ASSERT_GE(passes, 3);
    ASSERT_LE(passes, 8);
    ++seen[passes];
  }
  // Every count occurs: the draw is not stuck at one value.
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DeckTest, ShufflingMixesTheSameCards) {
  fillStackFromTables(g.s);
  const auto before = contents(g.s);
  GameState unshuffled = g.s;
  shuffleStack(g, show);
  EXPECT_EQ(g.s.deckCount, 108);
  EXPECT_EQ(contents(g.s), before);
  int inPlace = 0;
  // The values 1 to 11 come twice in each colour, and an equal twin in the old place counts as
  // unmoved, so the limit cannot be zero.
  for (int i = 1; i <= 108; ++i) inPlace += static_cast<int>(g.s.deck[i] == unshuffled.deck[i]);
  EXPECT_LT(inPlace, 30);
}

TEST_F(DeckTest, SameClockSameShuffle) {
  fillStackFromTables(g.s);
  shuffleStack(g, show);
  // The new host's clock starts at the same time as the first one's, which has not been moved on,
  // so both shuffles draw alike.
  test::TestRig otherRig;
  Game other(otherRig.platform);
  fillStackFromTables(other.s);
  shuffleStack(other, show);
  EXPECT_EQ(stackValues(g.s), stackValues(other.s));
}

TEST_F(DeckTest, TheShuffleShowsItselfAndNotesTheTime) {
  rig.host.sleepUntil(rig.host.now() + 100);
  fillStackFromTables(g.s);
  shuffleStack(g, show);
  EXPECT_EQ(show.calls, (std::vector<std::string>{"shuffleBegan 108", "shuffleEnded 108"}));
  EXPECT_EQ(g.s.idleSince, g.p.clock.clockSeconds());
  EXPECT_GT(g.s.idleSince, 0);
}

TEST_F(DeckTest, ShufflesOfTinyStacksEnd) {
  // With so few cards there is little or nothing to split. What matters is that shuffleStack
  // returns and loses no card, so the order is ignored.
  for (int n = 0; n <= 3; ++n) {
    stackOfValues(g.s, n);
    shuffleStack(g, show);
    std::vector<int> values = stackValues(g.s);
    std::sort(values.begin(), values.end());
    std::vector<int> expected;
    for (int i = 1; i <= n; ++i) expected.push_back(i);
    EXPECT_EQ(values, expected) << n;
  }
}

TEST_F(DeckTest, BuildDeckResetsTheRoundState) {
  GameState& s = g.s;
  // These fields are set away from their starting values, so one that buildDeck left alone would
  // show.
  s.compCount = 5;
  s.humanCount = 9;
  s.plusTwoOnHuman = s.plusFourOnHuman = s.plusTwoOnComp = s.plusFourOnComp = true;
  s.pendingDraw = 6;
  s.humanTurnOver = s.humanPlaysAgain = s.humanHasDrawn = s.humanMayAnswer = true;
  s.compTurnEnds = s.compPlaysAgain = s.compHasDrawn = true;
  s.turnOwner = TurnOwner::Computer;
  s.humanPoints = 120;
  s.chainInProgress = true;
  buildDeck(g, show);
  EXPECT_EQ(show.calls.front(), "cleared 108") << "the screen is cleared before the shuffle";
  EXPECT_EQ(s.deckCount, 108);
  EXPECT_EQ(s.compCount + s.humanCount + s.pendingDraw + s.turnOwner, 0);
  EXPECT_FALSE(s.plusTwoOnHuman || s.plusFourOnHuman || s.plusTwoOnComp || s.plusFourOnComp);
  EXPECT_FALSE(s.humanTurnOver || s.humanPlaysAgain || s.humanHasDrawn || s.humanMayAnswer);
  EXPECT_FALSE(s.compTurnEnds || s.compPlaysAgain || s.compHasDrawn);
  // The match and the computer's chain survive a new deck.
  EXPECT_EQ(s.humanPoints, 120);
  EXPECT_TRUE(s.chainInProgress);
}

TEST_F(DeckTest, RefillFromFortyPileCards) {
  GameState& s = g.s;
  s.deckCount = 0;
  s.pileCount = 0;
  // Each card goes on top of the last, so the one laid with i = 1 ends up at pile[1].
  for (int i = 40; i >= 1; --i)
    layOnPile(s, card(static_cast<std::int16_t>(i % 10), CardColor::Green));
  const Card top = s.pile[1];
  std::map<int, int> beforeValues;
  // The top card is left out because it stays on the pile: 39 of the 40 become the stack.
  for (int i = 2; i <= 40; ++i) ++beforeValues[s.pile[i].value];
  refillStack(g, show);
  EXPECT_EQ(s.deckCount, 39);
  EXPECT_EQ(s.pileCount, 1);
  EXPECT_EQ(s.pile[1], top);
  std::map<int, int> afterValues;
  for (int i = 1; i <= 39; ++i) ++afterValues[s.deck[i].value];
  EXPECT_EQ(afterValues, beforeValues);
  EXPECT_EQ(show.calls.front(), "count 39") << "the new count is shown before the shuffle";
}

// Before every draw, of either player: an empty stack is made anew from the
// pile if cards were laid since; with only the pile's top card there is
// nothing to take, and nothing is made up.
TEST_F(DeckTest, ADrawFindsACardOnlyWhereOneIsLeft) {
  struct Case {
    const char* what;
    int stack, pile;
    bool card;
    int stackAfter, pileAfter;
  };
  const Case cases[] = {
      {"cards on the stack", 3, 5, true, 3, 5},
      {"an empty stack, cards laid since", 0, 5, true, 4, 1},
      {"an empty stack, only the pile's top", 0, 1, false, 0, 1},
  };
  for (const Case& c : cases) {
    GameState& s = g.s;
    stackOfValues(s, c.stack);
    s.pileCount = 0;
    for (int i = 0; i < c.pile; ++i)
      layOnPile(s, card(static_cast<std::int16_t>(i), CardColor::Blue));
    const Card top = s.pile[1];
    EXPECT_EQ(stackHasCardToDraw(g, show), c.card) << c.what;
    EXPECT_EQ(s.deckCount, c.stackAfter) << c.what;
    EXPECT_EQ(s.pileCount, c.pileAfter) << c.what;
    EXPECT_EQ(s.pile[1], top) << c.what;
  }
}

TEST_F(DeckTest, ARefilledWildCardKeepsItsChosenColour) {
  GameState& s = g.s;
  s.deckCount = 0;
  s.pileCount = 0;
  Card blueWild = test::colorChange();
  blueWild.color = CardColor::Blue;
  layOnPile(s, blueWild);
  layOnPile(s, card(3, CardColor::Red));
  refillStack(g, show);
  ASSERT_EQ(s.deckCount, 1);
  EXPECT_EQ(s.deck[1].value, CardValue::ColorChange);
  EXPECT_EQ(s.deck[1].color, CardColor::Blue);
  // Dealt again, it counts as a blue card.
  addToHand(s, Player::Computer, takeFromStack(s));
  // One blue and one red card: blue wins here, which it could not if the wild card were left out
  // of the count.
  addToHand(s, Player::Computer, card(5, CardColor::Red));
  EXPECT_EQ(mostFrequentColor(s.compHand, s.compCount), CardColor::Blue);
}

TEST_F(DeckTest, TheLastDrawTakesTheStackPictureAndTheShufflePutsItBack) {
  GameState& s = g.s;
  s.deckCount = 1;
  s.deck[1] = card(4, CardColor::Yellow);
  s.pileCount = 0;
  for (int i = 0; i < 5; ++i) layOnPile(s, card(static_cast<std::int16_t>(i), CardColor::Red));

  // Has to run while the last card still counts: it acts on a deckCount of 1, which closeUpStack
  // then brings to 0.
  takeStackPictureIfLast(g, show);
  EXPECT_TRUE(s.stackEmptied);
  // The card is copied to the hand first, since closing up the stack removes it from place 1.
  addToHand(s, Player::Human, s.deck[1]);
  EXPECT_EQ(closeUpStack(g, show), card(4, CardColor::Yellow));
  EXPECT_EQ(s.deckCount, 0);
  refillStackIfEmpty(g, show);
  EXPECT_EQ(s.deckCount, 4);
  EXPECT_FALSE(s.stackEmptied);
  // stackEmptied stays set through the refill and the shuffle, and is cleared before the call that
  // returns the picture.
  EXPECT_EQ(show.calls, (std::vector<std::string>{"pictureTakenOff 1", "count 0 emptied",
                                                  "count 4 emptied", "shuffleBegan 4 emptied",
                                                  "shuffleEnded 4 emptied", "pictureReturned 4"}));
}

TEST_F(DeckTest, AnOrdinaryDrawLeavesTheStackPictureAndNeedsNoRefill) {
  GameState& s = g.s;
  stackOfValues(s, 2);
  takeStackPictureIfLast(g, show);
  EXPECT_FALSE(s.stackEmptied);
  closeUpStack(g, show);
  refillStackIfEmpty(g, show);
  EXPECT_EQ(show.calls, (std::vector<std::string>{"count 1"}));
  EXPECT_EQ(s.deckCount, 1);
  EXPECT_EQ(s.deck[1].value, 2);
}

}  // namespace
}  // namespace zok
