#pragma once
// Filling the picture stores at start-up: the three graphics data files behind
// a loading screen with a progress bar, the built-in logo and badge.
#include <string_view>

namespace zok {

// The graphics data files, by the names the game opens them by.
inline constexpr std::string_view kCardPicturesFile = "c:/zok/zokdat.dat";
inline constexpr std::string_view kButtonPicturesFile = "C:/zok/weitzok.dat";
inline constexpr std::string_view kPlusFourPictureFile = "C:/ZOK/plusvier.dat";

struct Game;

// Mouse service initialised; loading message and progress frame; one second's
// pause (a key ends it); the 61 card pictures, each followed by one clock tick
// and a red progress block; the turn frames; the buttons and colour box; the
// +4 picture. Ends on a cleared screen with the logo put (Xor) at (300, 220).
// A missing or short file, or a bad number, ends the program (FatalError).
void loadGraphics(Game& g);

// Fills the badge store from the built-in data and clears the screen.
void loadBadge(Game& g);

}  // namespace zok
