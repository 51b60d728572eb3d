#pragma once
// The three instruction screens of the start-up: what the cards are worth,
// the rules, and the controls with the maker's greeting. Each ends with
// pressAnyKey.
#include "game/game.hpp"

namespace zok {

// Entered on a cleared screen: the +4 picture slides in from (500, 240) to
// rest at (68, 78); six card backs at x 280 turn over one by one into a card
// of each kind, each with its name and points from column 43; the badge at
// (82, 198).
void cardValuesScreen(Game& g);
// "Spielanleitung": four groups of example cards at the left (the third
// crossed out in red) beside 13 lines of rules in big letters, and the line
// about sitting a round out.
void rulesScreen(Game& g);
// The buttons and the colour box with what to do with them, the Escape and
// 300-point lines, and the greeting typed out letter by letter in row 21
// (each letter first a "*" with a rising sweep of tones, then the letter).
void controlsScreen(Game& g);

// The card-turning effect where a card back lies at (x, y): the back taken
// off, the five turn-over frames, a tone of 1000 Hz for one tick. The caller
// then puts the face there.
void turnCardAt(Game& g, int x, int y);

}  // namespace zok
