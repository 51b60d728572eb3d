/*
 * Checks the draw stack through its whole life: filled from the card tables, riffled and shuffled,
 * dealt from, and made anew from the pile. Stack and pile both count from 1, and index 1 is the
 * top card of each, so a draw takes deck[1] and a refill leaves pile[1] where it is. The helpers
 * build stacks whose order or contents can be read back, and compare pixels on the virtual host's
 * screen. The riffle test needs just a bare GameState; the others use the fixture's game, because
 * shuffling also reads the clock and draws.
 */
#include "game/deck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "game/rules.hpp"
#include "game/table_places.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::countColour;

// How many of each (picture, value, colour) the stack holds.
std::map<std::tuple<int, int, int>, int> contents(const GameState& s) {
  // Counting per card makes two stacks equal whenever they hold the same cards in whatever order.
  // A card lost and another doubled would still show, though deckCount stays the same.
  std::map<std::tuple<int, int, int>, int> m;
  for (int i = 1; i <= s.deckCount; ++i) ++m[{s.deck[i].image, s.deck[i].value, s.deck[i].color}];
  return m;
}

// Card i gets value i, so a value read back later tells where that card started. With n = 0 the
// stack is simply empty.
void stackOfValues(GameState& s, int n) {
  s.deckCount = static_cast<std::int16_t>(n);
  for (int i = 1; i <= n; ++i) s.deck[i] = card(static_cast<std::int16_t>(i), CardColor::Red);
}

std::vector<int> stackValues(const GameState& s) {
  std::vector<int> v;
  for (int i = 1; i <= s.deckCount; ++i) v.push_back(s.deck[i].value);
  return v;
}

// A recognisable card back (a filled box) in picture 61.
void giveCardBack(Game& g) {
  // The box covers 40 by 51 pixels, as both corners count. The screen is cleared after the
  // capture, so colour 9 seen later must come from the stored picture. A failed ASSERT leaves this
  // helper, not the test that called it.
  g.p.screen.fillBox(0, 0, 39, 50, 9);
  ASSERT_TRUE(getBlock(g.p.screen, 0, 0, 39, 50, g.pics.cards.slot(Pictures::kCardBackImage)));
  g.p.screen.clearScreen();
}

// Whether the text cells show what printing the text there would show.
bool cellsShow(const Framebuffer& actual, int row, int column, std::string_view text) {
  // Prints the text on a second, empty framebuffer and compares pixel by pixel, so no glyph shapes
  // are written down here. Blanks in the text are compared too, which catches digits left over
  // from a longer number.
  Framebuffer expected;
  Screen screen(expected);
  screen.locate(row, column);
  screen.printText(text);
  // Rows and columns count from 1 and a cell is 8 by 16 pixels: row 13, column 43 starts at x =
  // 336, y = 192.
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
  for (int y = y0; y < y0 + 16; ++y) {
    for (int x = x0; x < x0 + 8 * static_cast<int>(text.size()); ++x) {
      if (actual.at(x, y) != expected.at(x, y)) return false;
    }
  }
  return true;
}

class DeckTest : public test::GameTest {};

TEST_F(DeckTest, UnshuffledStackFollowsTheCardTables) {
  fillStackFromTables(g.s);
  ASSERT_EQ(g.s.deckCount, 108);
  struct Case {
    int position;
    Card expected;
  };
  // Each colour group takes 27 positions and 15 pictures. Position 28 therefore opens the second
  // group with picture 16, and 82 = 3 * 27 + 1 opens the fourth with picture 46. The black cards
  // sit inside the groups, at positions 24 and 27 of the first.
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
  // Per group that is one 0, two each of 1 to 11, one ColorChange, two PlusTwo and one PlusFour: 1
  // + 22 + 1 + 2 + 1 = 27. A value missing from the stack reads as 0 from the map and fails.
  EXPECT_EQ(perValue[0], 4);
  for (int v = 1; v <= 11; ++v) EXPECT_EQ(perValue[v], 8) << v;
  EXPECT_EQ(perValue[CardValue::ColorChange], 4);
  EXPECT_EQ(perValue[CardValue::PlusTwo], 8);
  EXPECT_EQ(perValue[CardValue::PlusFour], 4);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(perColor[c], 25) << c;
  EXPECT_EQ(perColor[CardColor::BlackWild], 4);
  EXPECT_EQ(perColor[CardColor::BlackPlusFour], 4);
}

TEST(Riffle, InterleavesTheHalvesAndKeepsAnOddLastCard) {
  struct Case {
    int n;
    std::vector<int> expected;
  };
  // The second half starts at n / 2 + 1: for 8 cards, 1 2 3 4 and 5 6 7 8 become 1 5 2 6 3 7 4 8.
  // With 5 cards the halves are 1 2 and 3 4, and card 5 stays last.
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
  for (int i = 0; i < 2000; ++i) {
    // Moving the virtual clock before each draw gives every pass another time to draw at, without
    // any real waiting.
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
  shuffleStack(g);
  EXPECT_EQ(g.s.deckCount, 108);
  EXPECT_EQ(contents(g.s), before);
  // Most cards exist twice, so one that lands on its twin's place counts as unmoved. The bound is
  // loose for that reason: at least 79 of the 108 places must show a different card.
  int inPlace = 0;
  for (int i = 1; i <= 108; ++i) inPlace += g.s.deck[i] == unshuffled.deck[i];
  EXPECT_LT(inPlace, 30);
}

TEST_F(DeckTest, SameClockSameShuffle) {
  fillStackFromTables(g.s);
  shuffleStack(g);
  // A second rig brings its own virtual clock, which starts as the first one did. Equal stacks
  // thus mean that the shuffle draws on nothing outside its own game and host.
  test::TestRig otherRig;
  Game other(otherRig.platform);
  fillStackFromTables(other.s);
  shuffleStack(other);
  EXPECT_EQ(stackValues(g.s), stackValues(other.s));
}

TEST_F(DeckTest, ShufflingErasesItsMessageAndNotesTheTime) {
  // Moves the clock on first, so that the time noted at the end can be required to lie above zero.
  rig.host.sleepUntil(rig.host.now() + 100);
  const Framebuffer& fb = rig.host.framebuffer();
  g.p.screen.fillBox(0, 28 * 16, 639, 29 * 16 - 1, 7);
  fillStackFromTables(g.s);
  shuffleStack(g);
  // The message's 26 cells from column 28 on are blank, the rest of the row untouched.
  EXPECT_EQ(countColour(fb, 27 * 8, 28 * 16, 53 * 8 - 1, 29 * 16 - 1, 0), 26 * 8 * 16);
  EXPECT_EQ(countColour(fb, 0, 28 * 16, 27 * 8 - 1, 29 * 16 - 1, 7), 27 * 8 * 16);
  EXPECT_EQ(countColour(fb, 53 * 8, 28 * 16, 639, 29 * 16 - 1, 7), 27 * 8 * 16);
  // Equality holds only if the time is noted at the end of the shuffle, with no waiting after it.
  EXPECT_EQ(g.s.idleSince, g.p.clock.clockSeconds());
  EXPECT_GT(g.s.idleSince, 0);
}

TEST_F(DeckTest, ShufflesOfTinyStacksEnd) {
  for (int n = 0; n <= 3; ++n) {
    stackOfValues(g.s, n);
    shuffleStack(g);
    std::vector<int> values = stackValues(g.s);
    std::sort(values.begin(), values.end());
    std::vector<int> expected;
    for (int i = 1; i <= n; ++i) expected.push_back(i);
    EXPECT_EQ(values, expected) << n;
  }
}

// Every field is first given a value that a new round must not keep. The sums below stand for each
// field being zero, as none of them goes negative.
TEST_F(DeckTest, BuildDeckResetsTheRoundState) {
  GameState& s = g.s;
  s.compCount = 5;
  s.humanCount = 9;
  s.plusTwoOnHuman = s.plusFourOnHuman = s.plusTwoOnComp = s.plusFourOnComp = 1;
  s.pendingDraw = 6;
  s.humanTurnOver = s.humanPlaysAgain = s.humanHasDrawn = s.humanMayAnswer = 1;
  s.compTurnEnds = s.compPlaysAgain = s.compHasDrawn = 1;
  s.turnOwner = TurnOwner::Computer;
  s.humanPoints = 120;
  s.chainInProgress = 1;
  g.p.screen.fillBox(0, 0, 639, 479, 7);
  buildDeck(g);
  EXPECT_EQ(s.deckCount, 108);
  EXPECT_EQ(s.compCount + s.humanCount + s.pendingDraw + s.turnOwner, 0);
  EXPECT_EQ(s.plusTwoOnHuman + s.plusFourOnHuman + s.plusTwoOnComp + s.plusFourOnComp, 0);
  EXPECT_EQ(s.humanTurnOver + s.humanPlaysAgain + s.humanHasDrawn + s.humanMayAnswer, 0);
  EXPECT_EQ(s.compTurnEnds + s.compPlaysAgain + s.compHasDrawn, 0);
  // The match and the computer's chain survive a new deck.
  EXPECT_EQ(s.humanPoints, 120);
  EXPECT_EQ(s.chainInProgress, 1);
  EXPECT_EQ(countColour(rig.host.framebuffer(), 0, 0, 639, 479, 7), 0);
}

TEST_F(DeckTest, RefillFromFortyPileCards) {
  GameState& s = g.s;
  s.deckCount = 0;
  s.pileCount = 0;
  // Laying from 40 down to 1 leaves card i at pile[i], with value i % 10. The top is a 1, so three
  // 1s and four of each other digit go back to the stack, 39 cards in all.
  for (int i = 40; i >= 1; --i)
    layOnPile(s, card(static_cast<std::int16_t>(i % 10), CardColor::Green));
  const Card top = s.pile[1];
  std::map<int, int> beforeValues;
  for (int i = 2; i <= 40; ++i) ++beforeValues[s.pile[i].value];
  refillStack(g);
  EXPECT_EQ(s.deckCount, 39);
  EXPECT_EQ(s.pileCount, 1);
  EXPECT_EQ(s.pile[1], top);
  std::map<int, int> afterValues;
  for (int i = 1; i <= 39; ++i) ++afterValues[s.deck[i].value];
  EXPECT_EQ(afterValues, beforeValues);
  EXPECT_TRUE(cellsShow(rig.host.framebuffer(), 13, 43, " 39"));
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
    // All cases share the fixture's state, so the pile of the case before has to be dropped.
    s.pileCount = 0;
    for (int i = 0; i < c.pile; ++i)
      layOnPile(s, card(static_cast<std::int16_t>(i), CardColor::Blue));
    const Card top = s.pile[1];
    EXPECT_EQ(stackHasCardToDraw(g), c.card) << c.what;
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
  // The wild card goes down first because a refill takes the cards beneath the top one; the red 3
  // stays on the pile.
  layOnPile(s, blueWild);
  layOnPile(s, card(3, CardColor::Red));
  refillStack(g);
  ASSERT_EQ(s.deckCount, 1);
  EXPECT_EQ(s.deck[1].value, CardValue::ColorChange);
  EXPECT_EQ(s.deck[1].color, CardColor::Blue);
  // Dealt again, it counts as a blue card.
  addToHand(s, Player::Computer, takeFromStack(s));
  // One blue and one red card tie, and a tie goes to the later colour, blue. Were the wild card
  // counted as black, red would win by one to none.
  addToHand(s, Player::Computer, card(5, CardColor::Red));
  EXPECT_EQ(mostFrequentColor(s.compHand, s.compCount), CardColor::Blue);
}

TEST_F(DeckTest, TheLastDrawTakesTheStackPictureAndTheShufflePutsItBack) {
  giveCardBack(g);
  const Framebuffer& fb = rig.host.framebuffer();
  GameState& s = g.s;
  putBlock(g.p.screen, kStackPictureX, kCenterRowY, g.pics.cards.slot(Pictures::kCardBackImage),
           PutAction::Pset);
  s.deckCount = 1;
  s.deck[1] = card(4, CardColor::Yellow);
  s.pileCount = 0;
  for (int i = 0; i < 5; ++i) layOnPile(s, card(static_cast<std::int16_t>(i), CardColor::Red));

  // Comes before closeUpStack, while deckCount is still 1: that is how the last card is
  // recognised. The flag it sets tells the later shuffle to put the picture back.
  takeStackPictureIfLast(g);
  EXPECT_EQ(s.stackEmptied, 1);
  EXPECT_EQ(countColour(fb, kStackPictureX, kCenterRowY, kStackPictureX + 39, kCenterRowY + 50, 9),
            0);
  // The card is copied out of deck[1] before closeUpStack moves the rest of the stack up over it.
  addToHand(s, Player::Human, s.deck[1]);
  EXPECT_EQ(closeUpStack(g), card(4, CardColor::Yellow));
  EXPECT_EQ(s.deckCount, 0);
  EXPECT_TRUE(cellsShow(fb, 13, 43, "  0"));

  refillStackIfEmpty(g);
  EXPECT_EQ(s.deckCount, 4);
  EXPECT_EQ(s.stackEmptied, 0);
  EXPECT_EQ(countColour(fb, kStackPictureX, kCenterRowY, kStackPictureX + 39, kCenterRowY + 50, 9),
            40 * 51);
  EXPECT_TRUE(cellsShow(fb, 13, 43, "  4"));
}

TEST_F(DeckTest, AnOrdinaryDrawLeavesTheStackPictureAndNeedsNoRefill) {
  GameState& s = g.s;
  stackOfValues(s, 2);
  takeStackPictureIfLast(g);
  EXPECT_EQ(s.stackEmptied, 0);
  // Closing up moves card 2 to position 1. One card is left, so the refill that follows has
  // nothing to do.
  closeUpStack(g);
  refillStackIfEmpty(g);
  EXPECT_EQ(s.deckCount, 1);
  EXPECT_EQ(s.deck[1].value, 2);
}

}  // namespace
}  // namespace zok
