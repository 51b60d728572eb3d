#pragma once
// Cards, hands and a game on the virtual host for the model's tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "game/deck.hpp"
#include "game/game.hpp"
#include "tests/support/test_host.hpp"

namespace zok::test {

// A card of that value and colour with the picture the card tables give it
// (black cards take the pictures of the red group).
inline Card card(std::int16_t value, std::int16_t color) {
  const int group = color >= CardColor::Red && color <= CardColor::Blue ? color : 1;
  return {static_cast<std::int16_t>(15 * (group - 1) + value + 1), value, color};
}
inline Card colorChange() {
  return card(CardValue::ColorChange, CardColor::BlackWild);
}
inline Card plusFour() {
  return card(CardValue::PlusFour, CardColor::BlackPlusFour);
}

inline void setHand(GameState& s, Player player, std::initializer_list<Card> cards) {
  countOf(s, player) = 0;
  for (const Card& c : cards) addToHand(s, player, c);
}

// A pile of one card.
inline void setTop(GameState& s, Card top) {
  s.pile[1] = top;
  s.pileCount = 1;
}

// What a card is in the deck's count: a wild card by its value alone (it may
// carry a chosen colour), every other card by value and colour.
inline std::pair<int, int> kindOf(const Card& c) {
  return {c.value, isWildCard(c) ? 0 : c.color};
}

inline std::map<std::pair<int, int>, int> kindsIn(const GameState& s) {
  std::map<std::pair<int, int>, int> kinds;
  auto add = [&](const CardList& list, int count) {
    for (int i = 1; i <= count; ++i) ++kinds[kindOf(list[i])];
  };
  add(s.deck, s.deckCount);
  add(s.compHand, s.compCount);
  add(s.humanHand, s.humanCount);
  add(s.pile, s.pileCount);
  return kinds;
}

// Every card of the deck is somewhere, exactly once.
inline void expectAll108Cards(const GameState& s) {
  EXPECT_EQ(s.deckCount + s.compCount + s.humanCount + s.pileCount, kDeckSize);
  GameState full;
  fillStackFromTables(full);
  EXPECT_EQ(kindsIn(s), kindsIn(full));
}

// The stack gets the cards of the deck that are in no hand and not on the pile.
inline void stackTheRest(GameState& s) {
  GameState full;
  fillStackFromTables(full);
  auto missing = kindsIn(full);
  GameState placed = s;
  placed.deckCount = 0;
  for (const auto& [kind, n] : kindsIn(placed)) missing[kind] -= n;
  s.deckCount = 0;
  for (int i = 1; i <= full.deckCount; ++i) {
    int& left = missing[kindOf(full.deck[i])];
    if (left > 0) {
      --left;
      s.deck[++s.deckCount] = full.deck[i];
    }
  }
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() { rig.platform.mouse.mouseInit(); }
  TestRig rig;
  Game g{rig.platform};
};

}  // namespace zok::test
