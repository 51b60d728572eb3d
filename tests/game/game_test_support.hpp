#pragma once
// Cards, hands and a game on the virtual host for the model's tests.
#include <gtest/gtest.h>

#include <initializer_list>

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

class GameTest : public ::testing::Test {
 protected:
  GameTest() { rig.platform.mouse.mouseInit(); }
  TestRig rig;
  Game g{rig.platform};
};

}  // namespace zok::test
