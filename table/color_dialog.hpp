#pragma once
// The human's colour choice after a black card, made on the table's colour
// box: the pointer is locked onto the box, every left click shows the next
// colour, the right button alone accepts the colour shown.
#include "game/game.hpp"

namespace zok {

// Modal, without time-out. Enter with the pointer shown; on return
// requestedColor, requestedScreenColor and the top pile card's colour hold the
// choice (1-4), the box shows it, the pointer can reach the whole screen again
// and stands at (320, 350). The mouse reading taken before the call counts as
// the first one, so a right click just before accepts red at once. With one
// card in hand (a black card laid as the last one) red is chosen at once.
void colorDialog(Game& g);

}  // namespace zok
