#pragma once
// The order in which the human holds the cards.
#include "game/cards.hpp"

namespace zok {

// Colours in the order red, yellow, green, blue, ColorChange, PlusFour; values
// falling within a colour; equal cards keep their order.
void sortHand(CardList& hand, int count);

}  // namespace zok
