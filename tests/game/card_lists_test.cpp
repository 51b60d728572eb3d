/*
 * Checks the helpers that move cards between stack, pile and hands, and the tables for screen
 * colours and points. The lists count from 1: element 1 is the top of the pile and the next card
 * of the stack, and the count beside each list tells how far it is valid. The tests work on a bare
 * GameState, with no platform or screen.
 */
#include <gtest/gtest.h>

#include "game/game_state.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;

TEST(CardLists, LayingOnAPileOfNCardsPushesEveryCardDownOnePlace) {
  GameState s;
  for (std::int16_t v = 0; v <= 9; ++v) layOnPile(s, card(v, CardColor::Red));
  // The pile of 10 now holds 9 on top down to 0 at the bottom.
  const Card formerTop = s.pile[1];
  const Card formerBottom = s.pile[10];
  const Card laid = card(CardValue::Stop, CardColor::Blue);
  // The former top and bottom were copied before this call, because laying a card moves what
  // stands at elements 1 and 10.
  layOnPile(s, laid);
  EXPECT_EQ(s.pileCount, 11);
  EXPECT_EQ(s.pile[1], laid);
  EXPECT_EQ(s.pile[2], formerTop);
  EXPECT_EQ(s.pile[11], formerBottom);
  EXPECT_EQ(formerBottom.value, 0);
}

TEST(CardLists, TakingFromTheStackGivesElementOneAndClosesUp) {
  GameState s;
  s.deckCount = 3;
  s.deck[1] = card(1, CardColor::Red);
  s.deck[2] = card(2, CardColor::Green);
  s.deck[3] = card(3, CardColor::Blue);
  EXPECT_EQ(takeFromStack(s), card(1, CardColor::Red));
  EXPECT_EQ(s.deckCount, 2);
  EXPECT_EQ(s.deck[1], card(2, CardColor::Green));
  EXPECT_EQ(s.deck[2], card(3, CardColor::Blue));
}

TEST(CardLists, HandsAppendAtTheEndAndCloseGaps) {
  GameState s;
  test::setHand(s, Player::Computer,
                {card(1, CardColor::Red), card(2, CardColor::Red), card(3, CardColor::Red)});
  // Taking out the middle card shows the gap closing: the 3 moves from element 3 to element 2.
  removeFromHand(s, Player::Computer, 2);
  ASSERT_EQ(s.compCount, 2);
  EXPECT_EQ(s.compHand[1].value, 1);
  EXPECT_EQ(s.compHand[2].value, 3);
  // Indices outside the hand change nothing.
  removeFromHand(s, Player::Computer, 0);
  // Index 3 was valid before the first removal and is now one past the count. The count decides,
  // not what the array still holds there.
  removeFromHand(s, Player::Computer, 3);
  EXPECT_EQ(s.compCount, 2);
  EXPECT_EQ(s.humanCount, 0);
}

TEST(CardLists, AHandHoldsAllCardsOfTheDeck) {
  GameState s;
  // The worst case is one hand holding the whole deck. As lists start at element 1, the array
  // needs kDeckSize + 1 elements.
  for (int i = 0; i < kDeckSize; ++i) addToHand(s, Player::Human, card(5, CardColor::Yellow));
  EXPECT_EQ(s.humanCount, kDeckSize);
  EXPECT_EQ(s.humanHand[kDeckSize].value, 5);
}

TEST(Cards, ScreenColoursOfTheFourColours) {
  EXPECT_EQ(screenColorOf(CardColor::Red), 4);
  EXPECT_EQ(screenColorOf(CardColor::Yellow), 14);
  EXPECT_EQ(screenColorOf(CardColor::Green), 2);
  EXPECT_EQ(screenColorOf(CardColor::Blue), 1);
  EXPECT_EQ(screenColorOf(CardColor::BlackWild), 0);
  // 0 stands for no colour and gives the same screen colour as a black card.
  EXPECT_EQ(screenColorOf(0), 0);
}

TEST(Cards, PointsOfCardsLeftInHand) {
  const std::pair<std::int16_t, int> cases[] = {{0, 0},
                                                {7, 7},
                                                {9, 9},
                                                {CardValue::Stop, 20},
                                                {CardValue::SideChange, 20},
                                                {CardValue::ColorChange, 30},
                                                {CardValue::PlusTwo, 40},
                                                {CardValue::PlusFour, 50}};
  // Number cards count their face value, the others a fixed sum: a 7, a Stop and a PlusFour add up
  // to 77.
  for (const auto& [value, points] : cases) EXPECT_EQ(cardPoints(value), points) << value;
}

}  // namespace
}  // namespace zok
