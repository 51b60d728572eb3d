/*
 * Two bubble sorts over elements 1 to count: colour rising, then value falling within each colour,
 * which relies on equal colours already standing together.
 */
#include "game/hand_order.hpp"

#include <utility>

namespace zok {

void sortHand(CardList& hand, int count) {
  for (int pass = 0; pass < count; ++pass) {
    for (int j = 1; j < count; ++j) {
      if (hand[j + 1].color < hand[j].color) std::swap(hand[j], hand[j + 1]);
    }
  }
  for (int pass = 0; pass < count; ++pass) {
    for (int j = 1; j < count; ++j) {
      if (hand[j + 1].color == hand[j].color && hand[j + 1].value > hand[j].value) {
        std::swap(hand[j], hand[j + 1]);
      }
    }
  }
}

}  // namespace zok
