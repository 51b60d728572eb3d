#pragma once
// The title screen: the maker's label, two lines of big letters and the logo
// that flies apart and gathers again 30 pixels left and 50 pixels up.
#include "game/game.hpp"

namespace zok {

// Entered with the logo at (300, 220) on a cleared screen. Prints the label
// letter by letter, draws the version and the rule in big letters, cuts the
// logo into its 30 tiles, scatters them for 6 s and gathers them for 5 s,
// one retrace per frame, then clears the screen. Waits for no key and reads
// none, so a key typed meanwhile answers the melody question that follows.
void titleScreen(Game& g);

}  // namespace zok
