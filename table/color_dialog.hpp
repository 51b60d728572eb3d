#pragma once
// The human's colour choice after a black card, made on the table's colour
// box: the pointer is locked onto the box, every left click shows the next
// colour, the right button alone accepts the colour shown. The dialog only
// asks: the caller hands the answer to the model.
#include <cstdint>

#include "game/game.hpp"

namespace zok {

// Modal, without time-out. Enter with the pointer shown; returns the colour
// accepted (1-4), which the box shows; the pointer can reach the whole screen
// again and stands at kPointerHome. The mouse reading taken before the call
// counts as the first one, so a right click just before accepts red at once.
// With one card in hand (a black card laid as the last one) red is chosen at
// once.
std::int16_t colorDialog(Game& g);

// The dialog with the pointer shown for it and hidden again afterwards, as
// the human's play and the deal ask for the colour.
std::int16_t askColorOnTable(Game& g);

}  // namespace zok
